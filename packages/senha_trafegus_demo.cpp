// The demo's Trafegus access (API 2001): its password, the setting
// KARVO_DEMO_TRAFEGUS_SENHA (default "demo"), stored encrypted under the new
// database's secret key, and the service's "X-App-Trafegus" code, the setting
// KARVO_DEMO_TRAFEGUS_X_APP (default "742"), written to the database's
// settings as a real installation keeps it.
#include "secrets/secret.h"
#include "hostdb/demo.h"
#include "hostdb/hostdb.h"

#include <QSettings>

namespace {

void gravaAcessoTrafegusDemo(hostdb::Session& session, const QString& dbPath, const QString&) {
    const QString api = QStringLiteral("ID_INTEGRACAO_API = 2001 AND SENHA IS NULL");
    int apis = 0;
    try {
        apis = session.scalar("SELECT COUNT(*) FROM KARVO_MAT.INTEGRACAO_API WHERE " + api).toInt();
    } catch (const hostdb::Error& e) {
        // A database of other scripts, without the table.
        if (e.code() != 942 && e.code() != 904) throw;
    }
    if (apis == 0) return;
    const auto ambiente = [](const char* nome, const char* padrao) {
        return qEnvironmentVariableIsSet(nome) ? qEnvironmentVariable(nome) : QString::fromLatin1(padrao);
    };
    session.execute("UPDATE KARVO_MAT.INTEGRACAO_API SET SENHA = :s WHERE " + api,
                    {{"s", edoc::encryptSecret(edoc::secretKey(dbPath), ambiente("KARVO_DEMO_TRAFEGUS_SENHA", "demo"))}});
    QSettings s(hostdb::settingsPath(dbPath), QSettings::IniFormat);
    if (!s.contains(QStringLiteral("integracao/trafegus_x_app")))
        s.setValue(QStringLiteral("integracao/trafegus_x_app"), ambiente("KARVO_DEMO_TRAFEGUS_X_APP", "742"));
    s.sync();
}

const bool registrado = [] {
    hostdb::registerDemoStep(gravaAcessoTrafegusDemo);
    return true;
}();

}  // namespace
