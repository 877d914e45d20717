// The demo's A1 certificate of company 1 (and 1860): made with each new demo database,
// beside it (0600), with a random password stored encrypted in
// KARVO_NFE.PARAMETROS; valid from a day before creation to 40 days after.
#include "secrets/secret.h"

#include "hostdb/clock.h"
#include "hostdb/demo.h"
#include "hostdb/hostdb.h"

#include <dfe/certificado.h>

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

namespace {

QString senhaAleatoria() {
    static const char kChars[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    QString p;
    for (int i = 0; i < 24; ++i) p += QLatin1Char(kChars[QRandomGenerator::system()->bounded(int(sizeof kChars - 1))]);
    return p;
}

void criaCertificadoDemo(hostdb::Session& session, const QString& dbPath, const QString& cacheFolder) {
    QVariant empresa;
    try {
        empresa = session.scalar(
            "SELECT COUNT(*) FROM KARVO_NFE.PARAMETROS WHERE CODIGO_EMPRESA = 1 AND NVL(MENSAGEIRO, ' ') <> 'M'");
    } catch (const hostdb::Error& e) {
        if (e.code() == 942) return;  // a database of other scripts: no e-document parameters
        throw;
    }
    if (empresa.toInt() == 0) return;
    const QString arquivo = QFileInfo(dbPath).absoluteFilePath() + QStringLiteral(".empresa1.pfx");
    const QString senha = senhaAleatoria();
    const QDateTime agora = hostdb::clock::now();
    const QString chave = cacheFolder.isEmpty() ? QString() : QDir(cacheFolder).filePath("demo-certificado.key");
    dfe::criaPkcs12Autoassinado(arquivo, senha, QStringLiteral("FRIGORIFICO VALE VERDE LTDA:11222333000181"),
                                agora.addDays(-1), agora.addDays(40), chave);
    // The logistics branch issues through the component with the same certificate.
    session.execute("UPDATE KARVO_NFE.PARAMETROS SET CAMINHO_CERTIFICADO = :c, SENHA_CERTIFICADO = :s "
                    "WHERE CODIGO_EMPRESA IN (1, 1860)",
                    {{"c", arquivo}, {"s", edoc::encryptSecret(edoc::secretKey(dbPath), senha)}});
}

const bool registrado = [] {
    hostdb::registerDemoStep(criaCertificadoDemo);
    return true;
}();

}  // namespace
