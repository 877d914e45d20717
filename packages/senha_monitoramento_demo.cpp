// The demo's trip-monitoring passwords: the screen's APIs (1841, and 2060 of
// the route planner) and the web service of the companies whose layout is
// 'R'. All are the setting
// KARVO_DEMO_MONITORAMENTO_SENHA (default "demo"), stored encrypted under the
// new database's secret key, as a real installation stores them.
#include "secrets/secret.h"
#include "hostdb/demo.h"
#include "hostdb/hostdb.h"

namespace {

// Rows of `tabela` under `onde`; 0 for a database of other scripts, without
// the table or its columns.
int linhas(hostdb::Session& session, const QString& tabela, const QString& onde) {
    try {
        return session.scalar("SELECT COUNT(*) FROM " + tabela + " WHERE " + onde).toInt();
    } catch (const hostdb::Error& e) {
        if (e.code() == 942 || e.code() == 904) return 0;
        throw;
    }
}

void gravaSenhaMonitoramentoDemo(hostdb::Session& session, const QString& dbPath, const QString&) {
    const QString api = QStringLiteral("ID_INTEGRACAO_API IN (1841, 2060)");
    const QString soap =
        QStringLiteral("LAYOUT_INTEGRACAO = 'R' AND WEB_SERVICE_URL IS NOT NULL AND WEB_SERVICE_SENHA IS NULL");
    const int apis = linhas(session, QStringLiteral("KARVO_MAT.INTEGRACAO_API"), api);
    const int servicos = linhas(session, QStringLiteral("KARVO_VEN.PARAMETROS"), soap);
    if (apis == 0 && servicos == 0) return;
    const QString senha = qEnvironmentVariableIsSet("KARVO_DEMO_MONITORAMENTO_SENHA")
                              ? qEnvironmentVariable("KARVO_DEMO_MONITORAMENTO_SENHA")
                              : QStringLiteral("demo");
    const QVariant cifrada = edoc::encryptSecret(edoc::secretKey(dbPath), senha);
    if (apis > 0) session.execute("UPDATE KARVO_MAT.INTEGRACAO_API SET SENHA = :s WHERE " + api, {{"s", cifrada}});
    if (servicos > 0)
        session.execute("UPDATE KARVO_VEN.PARAMETROS SET WEB_SERVICE_SENHA = :s WHERE " + soap, {{"s", cifrada}});
}

const bool registrado = [] {
    hostdb::registerDemoStep(gravaSenhaMonitoramentoDemo);
    return true;
}();

}  // namespace
