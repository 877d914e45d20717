// The fake manager's NF-e as it receives them: the note its batch sent,
// converted by the NF-e component's converter, signed with a certificate of
// the fake's own, checked against the schemas and, once authorised, joined
// to a protocol, as the manager keeps it.
#include "tests/fakes/document_manager.h"
#include "tests/fakes/sefaz_falsa.h"

#include "edoc/nfe/component/conversor_tx2.h"

#include <dfe/assinatura.h>
#include <dfe/certificado.h>
#include <dfe/esquema.h>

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

void DocumentManager::recebeTX2NFe(NotaNFe& n) {
    const bool recusadaAntes = !n.recusa.isEmpty();
    n.nfe.clear();
    n.recusa.clear();
    try {
        const QStringList notas = edoc::nfe::converterTX2NFe(n.tx2, QStringLiteral("pl_009")).notas;
        if (notas.size() != 1) throw edoc::nfe::ErroConversao(QStringLiteral("uma nota esperada"));
        QString assinada =
            QString::fromUtf8(dfe::assinaXml(notas.first().toUtf8(), QStringLiteral("infNFe"), certificadoDoManager()));
        assinada.remove(QRegularExpression(QStringLiteral("^<\\?xml[^>]*\\?>\\s*")));
        // Checked in the lot the manager sends it in, as the authority checks it.
        const QString lote = QStringLiteral("<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
                                            "<idLote>1</idLote><indSinc>0</indSinc>") +
                             assinada + QStringLiteral("</enviNFe>");
        const QStringList erros = dfe::validaEsquema(lote.toUtf8(), SefazFalsa::pastaEsquemasPadrao());
        if (!erros.isEmpty()) throw edoc::nfe::ErroConversao(erros.first());
        // One line, as the consult's line carries it: the signature's line
        // breaks as character references, the same text to a reader.
        assinada.replace(QLatin1Char('\n'), QStringLiteral("&#10;"));
        n.nfe = assinada;
    } catch (const std::exception& e) {
        // One field of the consult's line.
        n.recusa = QString::fromUtf8(e.what()).simplified().replace(delimitadorNFe_, QStringLiteral(" "));
    }
    if (!n.recusa.isEmpty()) {
        n.situacao = QStringLiteral("REJEITADA");
        n.cstat = QStringLiteral("225");
        n.xmotivo = QString::fromUtf8("Rejeição: Falha no Schema XML: ") + n.recusa;
    } else if (recusadaAntes) {  // sent again, mended: what a key never scripted gets
        n.situacao = padraoNFe.situacao;
        n.cstat = padraoNFe.cstat;
        n.xmotivo = padraoNFe.xmotivo;
    }
}

QString DocumentManager::nfeProcNFe(const QString& chave) {
    NotaNFe& n = notaNFe(chave);
    if (n.protocolo.isEmpty()) n.protocolo = QStringLiteral("151") + chave.right(12);
    if (n.nfe.isEmpty())
        return QStringLiteral("<nfeProc versao=\"4.00\"><NFe><infNFe Id=\"NFe") + chave +
               QStringLiteral("\"/></NFe><protNFe><infProt><nProt>") + n.protocolo +
               QStringLiteral("</nProt></infProt></protNFe></nfeProc>");
    // Received when authorised, never before the note's issue.
    QDateTime recebido = QDateTime::fromString(n.dtAutorizacao, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    const QDateTime emissao = QDateTime::fromString(elemento(n.nfe, QStringLiteral("dhEmi")), Qt::ISODate);
    if (!recebido.isValid()) recebido = QDateTime::currentDateTime();
    QString dhRecbto = recebido.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + QStringLiteral("-03:00");
    if (emissao.isValid() && emissao > QDateTime::fromString(dhRecbto, Qt::ISODate))
        dhRecbto = elemento(n.nfe, QStringLiteral("dhEmi"));
    const QString tpAmb = elemento(n.nfe, QStringLiteral("tpAmb"));
    return QStringLiteral("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">") + n.nfe +
           QStringLiteral("<protNFe versao=\"4.00\"><infProt><tpAmb>") + (tpAmb.isEmpty() ? QStringLiteral("2") : tpAmb) +
           QStringLiteral("</tpAmb><verAplic>FAKE-MANAGER-1.0</verAplic><chNFe>") + chave +
           QStringLiteral("</chNFe><dhRecbto>") + dhRecbto + QStringLiteral("</dhRecbto><nProt>") + n.protocolo +
           QStringLiteral("</nProt><digVal>") + elemento(n.nfe, QStringLiteral("DigestValue")) +
           QStringLiteral("</digVal><cStat>") + n.cstat + QStringLiteral("</cStat><xMotivo>") + n.xmotivo.toHtmlEscaped() +
           QStringLiteral("</xMotivo></infProt></protNFe></nfeProc>");
}

}  // namespace fakes
