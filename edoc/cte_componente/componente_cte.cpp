/*
 * Turns a TX2 text into a single CT-e XML and e-mails a CT-e with its PDF and attachments. For the
 * conversion, the record lines are first rewritten into the converter's commands, then run against
 * the 4.00 layout embedded at build time. Signing, sending and querying are forwarded to `spd_`,
 * and the PDF to the printing module. The mail step reads its server, sender and recipients from
 * `emailSettings`, which must be filled before the call. Failures surface as exceptions.
 */
#include "edoc/cte_componente/componente_cte.h"

#include "edoc/nfe_componente/conversor_tx2.h"
#include "edoc/printing/documentos/dacte.h"

#include <dfe/componentes.h>
#include <mail/smtp.h>

#include <QFile>
#include <QFileInfo>

namespace edoc::cte {

namespace {

// The included file supplies the initializer itself, so it must hold nothing but string literal
// text.
const char* const kLayout400 =
#include "layout_cte_400.inc"
    ;

// The record's section lines in the engine's commands. The main section's
// "salvarCTe" comes before the other sections, which belong to the same
// CT-e: the document closes at the end of the text.
QString comandosDoMotor(const QString& tx2) {
    // For example, incluirCTe, campo=1, salvarCTe, incluirX, salvarX becomes INCLUIR, campo=1,
    // INCLUIRPARTE=X, SALVARPARTE=X, SALVAR.
    QStringList saida;
    bool aberto = false;
    for (const QString& bruta : tx2.split(QLatin1Char('\n'))) {
        const QString t = QString(bruta).remove(QLatin1Char('\r')).trimmed();
        const bool abre = t.startsWith(QLatin1String("incluir"), Qt::CaseInsensitive);
        const bool fecha = t.startsWith(QLatin1String("salvar"), Qt::CaseInsensitive);
        // A line with "=" is a field even when its name starts with "incluir" or "salvar", so it
        // is passed on unchanged.
        if ((abre || fecha) && !t.contains(QLatin1Char('='))) {
            const QString quadro = t.mid(abre ? 7 : 6);
            if (quadro.compare(QLatin1String("CTe"), Qt::CaseInsensitive) == 0) {
                // A second main record closes the first one, giving two documents, which
                // `converterTX2CTe` then refuses.
                if (abre && aberto) saida << QStringLiteral("SALVAR");
                if (abre) saida << QStringLiteral("INCLUIR");
                aberto = true;
            } else {
                saida << (abre ? QStringLiteral("INCLUIRPARTE=") : QStringLiteral("SALVARPARTE=")) + quadro;
            }
        } else {
            saida << bruta;
        }
    }
    if (aberto) saida << QStringLiteral("SALVAR");
    return saida.join(QLatin1Char('\n'));
}

QByteArray le(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) throw ErroComponenteCTe(QStringLiteral("Arquivo não encontrado: ") + arquivo);
    return f.readAll();
}

}  // namespace

QString converterTX2CTe(const QString& tx2) {
    const nfe::NotasConvertidas r = nfe::converterTX2PorLayout(comandosDoMotor(tx2), kLayout400, QStringLiteral("CTe"),
                                                               QStringLiteral("http://www.portalfiscal.inf.br/cte"));
    // Zero documents is refused as well as several, so `first()` has an element to return. This
    // raises the converter's error type, not `ErroComponenteCTe`.
    if (r.notas.size() != 1)
        throw nfe::ErroConversao(QStringLiteral("TX2: %1 CT-e no texto; esperado um").arg(r.notas.size()));
    return r.notas.first();
}

QString ComponenteCTeDfe::GerarXMLporTX2(const QString& tx2) { return converterTX2CTe(tx2); }
QString ComponenteCTeDfe::AssinarCT(const QString& xml) { return spd_.AssinarCT(xml); }
QString ComponenteCTeDfe::EnviarCTSincrono(const QString& xml) { return spd_.EnviarCTSincrono(xml); }
QString ComponenteCTeDfe::ConsultarCT(const QString& chave) { return spd_.ConsultarCT(chave); }
QString ComponenteCTeDfe::DiretorioXmlTomadorServico() const { return spd_.DiretorioXmlTomadorServico; }

void ComponenteCTeDfe::ExportarDACTEParaPDF(const QString& xml, const QString& arquivoPdf) {
    impressao::ExportarDACTEParaPDF(xml, arquivoPdf);
}

void ComponenteCTeDfe::EnviarConhecimentoTomadorAnexos(const QString& arquivoXml, const QString& arquivoPdf,
                                                       const QStringList& anexos) {
    const EmailSettings& e = emailSettings;
    mail::Server servidor;
    servidor.host = e.ServidorSmtp.trimmed();
    servidor.port = e.Porta > 0 ? e.Porta : 25;
    servidor.user = e.Usuario;
    // A blank user means an unauthenticated session, and the stored password is then left out.
    servidor.auth = !e.Usuario.trimmed().isEmpty();
    servidor.password = servidor.auth ? e.Senha : QString();
    servidor.caFile = caFile;
    servidor.timeoutMs = timeoutMs;
    servidor.finalReplyMs = timeoutMs;
    mail::Message m;
    m.from = e.EmailRemetente.trimmed();
    // The three lists are split at semicolons and blank pieces dropped: "a; ;b" yields a and b.
    for (const QString& lista : {e.EmailDestinatario, e.CC, e.CCo})
        for (const QString& a : lista.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (!a.trimmed().isEmpty()) m.to << a.trimmed();
    for (const QString& a : m.to)
        if (!mail::addressUsable(a)) throw ErroComponenteCTe(QString::fromUtf8("E-mail inválido: ") + a);
    if (m.to.isEmpty()) throw ErroComponenteCTe(QString::fromUtf8("E-mail sem destinatário"));
    m.subject = e.Assunto;
    m.body = e.Mensagem;
    // `le` throws when a file cannot be opened, so a missing PDF, XML or attachment stops
    // everything before `mail::send`.
    m.attachments.push_back({QFileInfo(arquivoPdf).fileName(), le(arquivoPdf), "application/pdf"});
    m.attachments.push_back({QFileInfo(arquivoXml).fileName(), le(arquivoXml), "application/xml"});
    for (const QString& a : anexos) m.attachments.push_back({QFileInfo(a).fileName(), le(a)});
    mail::send(servidor, m);
}

}  // namespace edoc::cte
