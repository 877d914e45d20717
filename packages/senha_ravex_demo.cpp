// The demo's Ravex password (API 2020): the setting KARVO_DEMO_RAVEX_SENHA
// (default "demo"), stored encrypted under the new database's secret key, as
// a real installation stores it.
#include "secrets/secret.h"
#include "hostdb/demo.h"
#include "hostdb/hostdb.h"

namespace {

void gravaSenhaRavexDemo(hostdb::Session& session, const QString& dbPath, const QString&) {
    int apis = 0;
    try {
        apis = session.scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_MAT.INTEGRACAO_API "
                                             " WHERE ID_INTEGRACAO_API = 2020 AND NOME = 'Ravex'"))
                   .toInt();
    } catch (const hostdb::Error& e) {
        if (e.code() != 942 && e.code() != 904) throw;
    }
    if (apis == 0) return;
    const QString senha = qEnvironmentVariableIsSet("KARVO_DEMO_RAVEX_SENHA")
                              ? qEnvironmentVariable("KARVO_DEMO_RAVEX_SENHA")
                              : QStringLiteral("demo");
    session.execute(QStringLiteral("UPDATE KARVO_MAT.INTEGRACAO_API SET SENHA = :s WHERE ID_INTEGRACAO_API = 2020"),
                    {{"s", edoc::encryptSecret(edoc::secretKey(dbPath), senha)}});
}

const bool registrado = [] {
    hostdb::registerDemoStep(gravaSenhaRavexDemo);
    return true;
}();

}  // namespace
