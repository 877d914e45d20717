// The fake manager's authorised NF-e: the note its batch sent, converted by
// the NF-e component's converter, signed with a certificate of the fake's
// own and joined to a protocol, as the manager keeps it.
#include "tests/fakes/document_manager.h"

#include "edoc/nfe/component/conversor_tx2.h"

#include <dfe/assinatura.h>
#include <dfe/certificado.h>

#include <QDir>
#include <QRegularExpression>

namespace fakes {

namespace {

const dfe::CertificadoA1& certificadoDoManager() {
    static const dfe::CertificadoA1 c = [] {
        const QDateTime agora = QDateTime::currentDateTimeUtc();
        dfe::OpcoesCertificado o;
        o.arquivoChave = QDir::temp().filePath(QStringLiteral("karvo-dfe-tests.key"));
        const dfe::ParCertificado par =
            dfe::criaCertificado(QStringLiteral("Manager eDoc de teste"), agora.addDays(-1), agora.addDays(365), o);
        dfe::CertificadoA1 a;
        a.certificadoPem = par.certificadoPem;
        a.chavePem = par.chavePem;
        return a;
    }();
    return c;
}

QString elemento(const QString& xml, const QString& nome) {
    const QRegularExpression re(QStringLiteral("<%1>([^<]*)</%1>").arg(nome));
    return re.match(xml).captured(1);
}

}  // namespace

QString DocumentManager::nfeProcNFe(const QString& chave) {
    NotaNFe& n = notaNFe(chave);
    if (n.protocolo.isEmpty()) n.protocolo = QStringLiteral("151") + chave.right(12);
    const QString esboco = QStringLiteral("<nfeProc versao=\"4.00\"><NFe><infNFe Id=\"NFe") + chave +
                           QStringLiteral("\"/></NFe><protNFe><infProt><nProt>") + n.protocolo +
                           QStringLiteral("</nProt></infProt></protNFe></nfeProc>");
    if (n.tx2.trimmed().isEmpty()) return esboco;
    QString assinada;
    try {
        const QStringList notas = edoc::nfe::converterTX2NFe(n.tx2, QStringLiteral("pl_009")).notas;
        if (notas.size() != 1) throw edoc::nfe::ErroConversao("uma nota esperada");
        assinada = QString::fromUtf8(dfe::assinaXml(notas.first().toUtf8(), QStringLiteral("infNFe"), certificadoDoManager()));
    } catch (const std::exception& e) {
        nfeNaoConvertidas << chave + QStringLiteral(": ") + QString::fromUtf8(e.what());
        return esboco;
    }
    assinada.remove(QRegularExpression(QStringLiteral("^<\\?xml[^>]*\\?>\\s*")));
    // One line, as the consult's line carries it: the signature's line breaks
    // as character references, the same text to a reader.
    assinada.replace(QLatin1Char('\n'), QStringLiteral("&#10;"));
    // Received when authorised, never before the note's issue.
    QDateTime recebido = QDateTime::fromString(n.dtAutorizacao, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    const QDateTime emissao = QDateTime::fromString(elemento(assinada, QStringLiteral("dhEmi")), Qt::ISODate);
    if (!recebido.isValid()) recebido = QDateTime::currentDateTime();
    QString dhRecbto = recebido.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + QStringLiteral("-03:00");
    if (emissao.isValid() && emissao > QDateTime::fromString(dhRecbto, Qt::ISODate))
        dhRecbto = elemento(assinada, QStringLiteral("dhEmi"));
    const QString tpAmb = elemento(assinada, QStringLiteral("tpAmb"));
    return QStringLiteral("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">") + assinada +
           QStringLiteral("<protNFe versao=\"4.00\"><infProt><tpAmb>") + (tpAmb.isEmpty() ? QStringLiteral("2") : tpAmb) +
           QStringLiteral("</tpAmb><verAplic>FAKE-MANAGER-1.0</verAplic><chNFe>") + chave +
           QStringLiteral("</chNFe><dhRecbto>") + dhRecbto + QStringLiteral("</dhRecbto><nProt>") + n.protocolo +
           QStringLiteral("</nProt><digVal>") + elemento(assinada, QStringLiteral("DigestValue")) +
           QStringLiteral("</digVal><cStat>") + n.cstat + QStringLiteral("</cStat><xMotivo>") + n.xmotivo.toHtmlEscaped() +
           QStringLiteral("</xMotivo></infProt></protNFe></nfeProc>");
}

}  // namespace fakes
