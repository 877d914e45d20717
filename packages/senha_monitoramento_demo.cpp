// The demo's trip-monitoring web service password of the companies whose
// layout is 'R': the setting KARVO_DEMO_MONITORAMENTO_SENHA (default "demo"),
// stored encrypted under the new database's secret key.
#include "edoc/secret.h"
#include "hostdb/demo.h"
#include "hostdb/hostdb.h"

namespace {

void gravaSenhaMonitoramentoDemo(hostdb::Session& session, const QString& dbPath, const QString&) {
    const QString onde = QStringLiteral(
        "LAYOUT_INTEGRACAO = 'R' AND WEB_SERVICE_URL IS NOT NULL AND WEB_SERVICE_SENHA IS NULL");
    QVariant linhas;
    try {
        linhas = session.scalar("SELECT COUNT(*) FROM KARVO_VEN.PARAMETROS WHERE " + onde);
    } catch (const hostdb::Error& e) {
        // A database of other scripts, without the table or its columns.
        if (e.code() == 942 || e.code() == 904) return;
        throw;
    }
    if (linhas.toInt() == 0) return;
    const QString senha = qEnvironmentVariableIsSet("KARVO_DEMO_MONITORAMENTO_SENHA")
                              ? qEnvironmentVariable("KARVO_DEMO_MONITORAMENTO_SENHA")
                              : QStringLiteral("demo");
    session.execute("UPDATE KARVO_VEN.PARAMETROS SET WEB_SERVICE_SENHA = :s WHERE " + onde,
                    {{"s", edoc::encryptSecret(edoc::secretKey(dbPath), senha)}});
}

const bool registrado = [] {
    hostdb::registerDemoStep(gravaSenhaMonitoramentoDemo);
    return true;
}();

}  // namespace
