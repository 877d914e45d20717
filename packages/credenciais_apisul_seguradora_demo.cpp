// The demo's risk-management credentials (API 2080: the password is the
// setting KARVO_DEMO_MONITORAMENTO_SENHA, default "demo", the integration
// token KARVO_DEMO_APISUL_TOKEN, default 208080) and its insurer's password
// (insurer 2080: KARVO_DEMO_SEGURADORA_SENHA, default "demo"), and the card
// checkout's store password (API 18801: KARVO_DEMO_CHECKOUT_SENHA, default
// "demo", what karvo-fake-checkout takes), stored encrypted under the new
// database's secret key, as a real installation stores them.
#include "secrets/secret.h"
#include "hostdb/demo.h"
#include "hostdb/hostdb.h"

namespace {

// Rows under `onde`; 0 for a database of other scripts, without the table or its columns.
int linhas(hostdb::Session& session, const char* onde) {
    try {
        return session.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(onde)).toInt();
    } catch (const hostdb::Error& e) {
        if (e.code() == 942 || e.code() == 904) return 0;
        throw;
    }
}

QString valor(const char* nome, const char* padrao) {
    return qEnvironmentVariableIsSet(nome) ? qEnvironmentVariable(nome) : QString::fromLatin1(padrao);
}

void gravaCredenciaisDemo(hostdb::Session& session, const QString& dbPath, const QString&) {
    const int apis = linhas(session, "KARVO_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = 2080 AND TOKEN IS NULL");
    const int seguradoras = linhas(session, "KARVO_FIS.SEGURADORA WHERE ID_SEGURADORA = 2080 AND SENHA_WEB_SERVICE IS NULL");
    const int checkout = linhas(session, "KARVO_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = 18801 AND SENHA IS NULL");
    if (apis == 0 && seguradoras == 0 && checkout == 0) return;
    const QByteArray chave = edoc::secretKey(dbPath);
    if (apis > 0)
        session.execute(QStringLiteral("UPDATE KARVO_MAT.INTEGRACAO_API SET SENHA = :s, TOKEN = :t "
                                       " WHERE ID_INTEGRACAO_API = 2080"),
                        {{"s", edoc::encryptSecret(chave, valor("KARVO_DEMO_MONITORAMENTO_SENHA", "demo"))},
                         {"t", edoc::encryptSecret(chave, valor("KARVO_DEMO_APISUL_TOKEN", "208080"))}});
    if (seguradoras > 0)
        session.execute(QStringLiteral("UPDATE KARVO_FIS.SEGURADORA SET SENHA_WEB_SERVICE = :s WHERE ID_SEGURADORA = 2080"),
                        {{"s", edoc::encryptSecret(chave, valor("KARVO_DEMO_SEGURADORA_SENHA", "demo"))}});
    if (checkout > 0)
        session.execute(QStringLiteral("UPDATE KARVO_MAT.INTEGRACAO_API SET SENHA = :s WHERE ID_INTEGRACAO_API = 18801"),
                        {{"s", edoc::encryptSecret(chave, valor("KARVO_DEMO_CHECKOUT_SENHA", "demo"))}});
}

const bool registrado = [] {
    hostdb::registerDemoStep(gravaCredenciaisDemo);
    return true;
}();

}  // namespace
