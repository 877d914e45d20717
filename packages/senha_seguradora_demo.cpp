// The demo insurer's endorsement-service password: the setting
// KARVO_DEMO_SEGURADORA_SENHA (default "demo"), stored encrypted under the
// new database's secret key, as a real installation stores it.
#include "secrets/secret.h"
#include "hostdb/demo.h"
#include "hostdb/hostdb.h"

namespace {

void gravaSenhaSeguradoraDemo(hostdb::Session& session, const QString& dbPath, const QString&) {
    const QString onde = QStringLiteral("UTILIZA_WEB_SERVICE = 1 AND SENHA_WEB_SERVICE IS NULL AND USUARIO_WEB_SERVICE IS NOT NULL");
    int linhas = 0;
    try {
        linhas = session.scalar("SELECT COUNT(*) FROM KARVO_FIS.SEGURADORA WHERE " + onde).toInt();
    } catch (const hostdb::Error& e) {
        if (e.code() == 942 || e.code() == 904) return;  // a database of other scripts
        throw;
    }
    if (linhas == 0) return;
    const QString senha = qEnvironmentVariableIsSet("KARVO_DEMO_SEGURADORA_SENHA")
                              ? qEnvironmentVariable("KARVO_DEMO_SEGURADORA_SENHA")
                              : QStringLiteral("demo");
    session.execute("UPDATE KARVO_FIS.SEGURADORA SET SENHA_WEB_SERVICE = :s WHERE " + onde,
                    {{"s", edoc::encryptSecret(edoc::secretKey(dbPath), senha)}});
}

const bool registrado = [] {
    hostdb::registerDemoStep(gravaSenhaSeguradoraDemo);
    return true;
}();

}  // namespace
