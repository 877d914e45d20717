/*
 * Turns a CT-e's TX2 text into XML, passes signing, sending and querying on to the dfe component,
 * and mails the resulting files. The conversion picks one of three layout texts built into the
 * program and leaves the work to the converter shared with the NF-e. Mailing gathers server,
 * recipients and attachments into one message before anything is sent, so a bad address or
 * unreadable file raises first.
 */
#include "edoc/cte/component/componente_cte.h"

#include "edoc/nfe/component/conversor_tx2.h"
#include "edoc/cte/print/dacte.h"

#include <dfe/componentes.h>
#include <mail/smtp.h>

#include <QFile>
#include <QFileInfo>

namespace edoc::cte {

namespace {

const char* const kLayout200 =
#include "layout_cte_200.inc"
    ;
const char* const kLayout300 =
#include "layout_cte_300.inc"
    ;
const char* const kLayout400 =
#include "layout_cte_400.inc"
    ;

// Reads the whole file into memory; any failure to open it, not just absence, raises the same "not
// found" error.
QByteArray le(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) throw ErroComponenteCTe(QStringLiteral("Arquivo não encontrado: ") + arquivo);
    return f.readAll();
}

}  // namespace

QString converterTX2CTe(const QString& tx2) {
    const QString versao = nfe::campoTX2(tx2, QStringLiteral("versao_2"));
    // The match is on the exact text: "4.00" takes kLayout400, while "4.0" or an unknown version
    // falls through to kLayout200 without an error.
    const char* layout = versao == QLatin1String("4.00")   ? kLayout400
                         : versao == QLatin1String("3.00") ? kLayout300
                                                           : kLayout200;
    return nfe::converterUmDocumento(tx2, {layout, QStringLiteral("CTe"), QStringLiteral("CTe"),
                                           QStringLiteral("http://www.portalfiscal.inf.br/cte"), QStringLiteral("CTe"),
                                           QStringLiteral("nCT_12"), QStringLiteral("CT-e")});
}

QString ComponenteCTeDfe::GerarXMLporTX2(const QString& tx2) { return converterTX2CTe(tx2); }
QString ComponenteCTeDfe::AssinarCT(const QString& xml) { return spd_.AssinarCT(xml); }
QString ComponenteCTeDfe::EnviarCTSincrono(const QString& xml) { return spd_.EnviarCTSincrono(xml); }
QString ComponenteCTeDfe::ConsultarCT(const QString& chave) { return spd_.ConsultarCT(chave); }
QString ComponenteCTeDfe::DiretorioXmlTomadorServico() const { return spd_.DiretorioXmlTomadorServico; }

void ComponenteCTeDfe::ExportarDACTEParaPDF(const QString& xml, const QString& arquivoPdf) {
    impressao::ExportarDACTEParaPDF(xml, arquivoPdf);
}

void enviarEmailAnexos(const EmailSettings& e, const QList<AnexoEmail>& anexos, const QString& caFile, int timeoutMs) {
    mail::Server servidor;
    servidor.host = e.ServidorSmtp.trimmed();
    // A port of zero or below becomes 25.
    servidor.port = e.Porta > 0 ? e.Porta : 25;
    servidor.user = e.Usuario;
    // A user name that is empty or only spaces means no login, and the password is then left out
    // as well.
    servidor.auth = !e.Usuario.trimmed().isEmpty();
    servidor.password = servidor.auth ? e.Senha : QString();
    servidor.caFile = caFile;
    servidor.timeoutMs = timeoutMs;
    servidor.finalReplyMs = timeoutMs;
    mail::Message m;
    m.from = e.EmailRemetente.trimmed();
    // Blank entries are dropped and the rest trimmed, so "a; ;b" adds a and b.
    for (const QString& lista : {e.EmailDestinatario, e.CC, e.CCo})
        for (const QString& a : lista.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (!a.trimmed().isEmpty()) m.to << a.trimmed();
    for (const QString& a : m.to)
        if (!mail::addressUsable(a)) throw ErroComponenteCTe(QString::fromUtf8("E-mail inválido: ") + a);
    if (m.to.isEmpty()) throw ErroComponenteCTe(QString::fromUtf8("E-mail sem destinatário"));
    m.subject = e.Assunto;
    m.body = e.Mensagem;
    // The else belongs to the inner if: an attachment without a type is built without that member,
    // leaving the default to the mail layer.
    for (const AnexoEmail& a : anexos)
        if (a.tipo.isEmpty())
            m.attachments.push_back({QFileInfo(a.arquivo).fileName(), le(a.arquivo)});
        else
            m.attachments.push_back({QFileInfo(a.arquivo).fileName(), le(a.arquivo), a.tipo});
    mail::send(servidor, m);
}

void ComponenteCTeDfe::EnviarConhecimentoTomadorAnexos(const QString& arquivoXml, const QString& arquivoPdf,
                                                       const QStringList& anexos) {
    // The PDF goes first, then the XML; further attachments follow in the caller's order with an
    // empty type.
    QList<AnexoEmail> todos{{arquivoPdf, "application/pdf"}, {arquivoXml, "application/xml"}};
    for (const QString& a : anexos) todos.append({a, {}});
    enviarEmailAnexos(emailSettings, todos, caFile, timeoutMs);
}

}  // namespace edoc::cte
