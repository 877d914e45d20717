// The demo's risk-management credentials (API 2080): the password is the
// setting KARVO_DEMO_MONITORAMENTO_SENHA (default "demo"), the integration
// token KARVO_DEMO_APISUL_TOKEN (default 208080), both stored encrypted under
// the new database's secret key, as a real installation stores them.
#include "edoc/secret.h"
#include "hostdb/demo.h"
#include "hostdb/hostdb.h"

namespace {

void gravaCredenciaisApisulDemo(hostdb::Session& session, const QString& dbPath, const QString&) {
    int apis = 0;
    try {
        apis = session
                   .scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = 2080 "
                                          "AND TOKEN IS NULL"))
                   .toInt();
    } catch (const hostdb::Error& e) {
        if (e.code() != 942 && e.code() != 904) throw;
    }
    if (apis == 0) return;
    const auto valor = [](const char* nome, const char* padrao) {
        return qEnvironmentVariableIsSet(nome) ? qEnvironmentVariable(nome) : QString::fromLatin1(padrao);
    };
    const QByteArray chave = edoc::secretKey(dbPath);
    session.execute(QStringLiteral("UPDATE KARVO_MAT.INTEGRACAO_API SET SENHA = :s, TOKEN = :t "
                                   " WHERE ID_INTEGRACAO_API = 2080"),
                    {{"s", edoc::encryptSecret(chave, valor("KARVO_DEMO_MONITORAMENTO_SENHA", "demo"))},
                     {"t", edoc::encryptSecret(chave, valor("KARVO_DEMO_APISUL_TOKEN", "208080"))}});
}

const bool registrado = [] {
    hostdb::registerDemoStep(gravaCredenciaisApisulDemo);
    return true;
}();

}  // namespace
