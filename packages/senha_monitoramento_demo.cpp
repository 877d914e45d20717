// The demo's trip-monitoring API password (API 1841): the setting
// KARVO_DEMO_MONITORAMENTO_SENHA (default "demo"), stored encrypted under the
// new database's secret key, as a real installation stores it.
#include "edoc/secret.h"
#include "hostdb/demo.h"
#include "hostdb/hostdb.h"

namespace {

void gravaSenhaMonitoramentoDemo(hostdb::Session& session, const QString& dbPath, const QString&) {
    QVariant linhas;
    try {
        linhas = session.scalar("SELECT COUNT(*) FROM KARVO_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = 1841");
    } catch (const hostdb::Error& e) {
        if (e.code() == 942 || e.code() == 904) return;
        throw;
    }
    if (linhas.toInt() == 0) return;
    const QString senha = qEnvironmentVariableIsSet("KARVO_DEMO_MONITORAMENTO_SENHA")
                              ? qEnvironmentVariable("KARVO_DEMO_MONITORAMENTO_SENHA")
                              : QStringLiteral("demo");
    session.execute("UPDATE KARVO_MAT.INTEGRACAO_API SET SENHA = :s WHERE ID_INTEGRACAO_API = 1841",
                    {{"s", edoc::encryptSecret(edoc::secretKey(dbPath), senha)}});
}

const bool registrado = [] {
    hostdb::registerDemoStep(gravaSenhaMonitoramentoDemo);
    return true;
}();

}  // namespace
