// The demo's document-manager password of companies 2 and 3: the setting
// KARVO_DEMO_EDOC_SENHA (default "demo"), stored encrypted under the new
// database's secret key, as a real installation stores it.
#include "edoc/secret.h"
#include "hostdb/demo.h"
#include "hostdb/hostdb.h"

namespace {

void gravaSenhaManagerDemo(hostdb::Session& session, const QString& dbPath, const QString&) {
    QVariant empresas;
    try {
        empresas = session.scalar(
            "SELECT COUNT(*) FROM KARVO_NFE.PARAMETROS WHERE MENSAGEIRO = 'M' AND EDOC_HOST IS NOT NULL");
    } catch (const hostdb::Error& e) {
        if (e.code() == 942 || e.code() == 904) return;  // a database of other scripts
        throw;
    }
    if (empresas.toInt() == 0) return;
    const QString senha = qEnvironmentVariableIsSet("KARVO_DEMO_EDOC_SENHA")
                              ? qEnvironmentVariable("KARVO_DEMO_EDOC_SENHA")
                              : QStringLiteral("demo");
    session.execute("UPDATE KARVO_NFE.PARAMETROS SET EDOC_SENHA = :s WHERE MENSAGEIRO = 'M' AND EDOC_HOST IS NOT NULL",
                    {{"s", edoc::encryptSecret(edoc::secretKey(dbPath), senha)}});
}

const bool registrado = [] {
    hostdb::registerDemoStep(gravaSenhaManagerDemo);
    return true;
}();

}  // namespace
