// A coupon's document printed by the manager, its PDF fetched, previewed or
// printed here, and its e-mail.
#include "edoc/coupons/nfce/cupons_pdv.h"

#include "edoc/shared/diretorio_temp.h"

#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>

#include <stdexcept>

namespace edoc::pdv {

namespace {

const QString kTraco = QStringLiteral("----------------------------------------");

[[noreturn]] void falha(const QString& t) { throw std::runtime_error(t.toStdString()); }

int portaDe(const QUrl& u) { return u.port(u.scheme() == QLatin1String("https") ? 443 : 80); }

}  // namespace

// Only an address on the manager's own scheme, host and port is fetched, and
// only a body that is a PDF is kept: nothing else is opened or printed.
QString CuponsPDV::baixarPdfCupom(const QString& endereco, const QString& chave) {
    // The key becomes the file name further down, so anything but 44 digits is refused before a
    // request is made.
    static const QRegularExpression kChave(QStringLiteral("^[0-9]{44}$"));
    if (!kChave.match(chave).hasMatch())
        falha(QString::fromUtf8("Chave de acesso inválida para o PDF: \"") + chave.left(60) + u'"');
    // The manager may answer with an exception text where an address was expected. validaException
    // gets the first chance to raise it; if it returns, falha still ends the call with the raw
    // text.
    if (endereco.toUpper().contains(QLatin1String("EXCEPTION"))) {
        validaException(endereco);
        falha(endereco.trimmed());
    }
    const QString limpo = endereco.trimmed();
    const QUrl url(limpo, QUrl::StrictMode);
    const QUrl base(manager_->ServerURL());
    // Scheme and host are compared without regard to case, the port with its default filled in. An
    // address carrying a user name or password is refused as well.
    const bool mesma = url.isValid() && base.isValid() && url.userInfo().isEmpty() &&
                       url.scheme().compare(base.scheme(), Qt::CaseInsensitive) == 0 &&
                       url.host().compare(base.host(), Qt::CaseInsensitive) == 0 && portaDe(url) == portaDe(base);
    if (!mesma) falha(QString::fromUtf8("Endereço do PDF recusado (não é do Manager eDoc): ") + limpo.left(200));
    // getBruto takes a path like the other manager calls, so only the path and the query are kept,
    // still percent-encoded.
    QString caminho = url.path(QUrl::FullyEncoded);
    if (url.hasQuery()) caminho += u'?' + url.query(QUrl::FullyEncoded);
    const QByteArray pdf = manager_->getBruto(caminho);
    // Checks the signature at the start of a PDF; an empty body or an error page fails here,
    // before anything is written.
    if (!pdf.startsWith("%PDF-")) falha(QString::fromUtf8("O Manager eDoc não devolveu um PDF em ") + limpo.left(200));
    const QString pasta = GetNomeDiretorioTemp();
    if (pasta.isEmpty()) falha(QString::fromUtf8("A pasta temporária dos documentos não está disponível"));
    // Folder and key are joined without a separator, so the folder name has to end with one.
    const QString arquivo = pasta + chave + QStringLiteral(".pdf");
    // QSaveFile replaces the target only on commit, so a failed write leaves an earlier PDF of the
    // same key intact.
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size() || !f.commit())
        falha(QString::fromUtf8("Não foi possível gravar ") + arquivo);
    return arquivo;
}

// FORMA_IMPRESSAO decides how an NFC-e is printed: "E" by the manager's printer, "L" here from the
// PDF, "P" through the print manager. "E" and "P" act only on a reprint ("R"); with "I" they
// return an empty string. An NF-e skips that setting and opens its PDF. A blank key does nothing.
QString CuponsPDV::ImprimirNFe_NFCeManagerEdoc(const QString&, const QString& chave_acesso, TTipoEnvioNFCe TipoEnvio,
                                               const QString& TipoImpressao) {
    const QString chave = chave_acesso.trimmed();
    if (chave.isEmpty()) return {};
    try {
        const QString c = QString::fromLatin1(QUrl::toPercentEncoding(chave));
        if (TipoEnvio != TTipoEnvioNFCe::teNFCE) {
            const QString endereco = manager_->get(QStringLiteral("/ManagerAPIWeb/nfe/imprime?chavenota=") + c +
                                                   QStringLiteral("&url=1&ModoImpressao=PDF"));
            console_->abrirArquivo(baixarPdfCupom(endereco, chave));
            return {};
        }
        const QString forma = parametrosNFCe_.value("FORMA_IMPRESSAO").toString();
        if (forma == u"E" && TipoImpressao == u"R") {
            // Without a configured printer the parameter is left out altogether rather than sent
            // empty.
            const QString impressora = parametrosNFCe_.value("NFCE_IMPRESSORA").toString();
            return manager_->get(QStringLiteral("/ManagerAPIWeb/nfce/imprime?ChaveNota=") + c +
                                 QStringLiteral("&Url=0&ModoImpressao=impressora") +
                                 (impressora.isEmpty() ? QString()
                                                       : QStringLiteral("&Impressora=") +
                                                             QString::fromLatin1(QUrl::toPercentEncoding(impressora))) +
                                 QStringLiteral("&quantidade=1&TextoLivre=SEGUNDA%20VIA"));
        }
        // The only setting that prints both on the send and on a reprint; the reprint adds the
        // "SEGUNDA VIA" text.
        if (forma == u"L") {
            const QString endereco =
                manager_->get(QStringLiteral("/ManagerAPIWeb/nfce/imprime?chavenota=") + c + QStringLiteral("&url=1") +
                              (TipoImpressao == u"R" ? QStringLiteral("&TextoLivre=SEGUNDA%20VIA") : QString()));
            const QString arquivo = baixarPdfCupom(endereco, chave);
            if (!console_->imprimirArquivo(arquivo))
                falha(QString::fromUtf8("O PDF não pôde ser enviado à impressora: ") + arquivo);
            return {};
        }
        if (forma == u"P" && TipoImpressao == u"R") {
            return manager_->post(QStringLiteral("/ManagerAPIWeb/printmanager"),
                                  {QStringLiteral("chave=") + c, QStringLiteral("Visao=TspdNFCe"),
                                   QStringLiteral("sincronizadopm=0"),
                                   QStringLiteral("cnpj=") + parametrosNFCe_.value("CNPJ").toString(),
                                   QStringLiteral("grupo=") + parametrosNFCe_.value("EDOC_GRUPO").toString()});
        }
        return {};
    } catch (const std::exception& e) {
        // Whatever was thrown goes on as a plain runtime_error with the same text, so callers can
        // rely on the message but not on the original exception type.
        falha(QString::fromUtf8(e.what()));
    }
}

// Type "R" makes this a second copy.
void CuponsPDV::ImprimirNFCe(const QString& chave_acesso, FitaCupom*) {
    ImprimirNFe_NFCeManagerEdoc(QString(), chave_acesso, TTipoEnvioNFCe::teNFCE, QStringLiteral("R"));
}

void CuponsPDV::PreviewNFCe(const QString& chave_acesso, FitaCupom* mmFita) {
    RegistrarLogNFCe(kTraco, mmFita, 0);
    RegistrarLogNFCe(QStringLiteral("  Gerando PDF..."), mmFita, 0);
    // The NF-e path's PDF, opened in a normal window.
    ImprimirNFe_NFCeManagerEdoc(QString(), chave_acesso, TTipoEnvioNFCe::TeNFE, QStringLiteral("I"));
    RegistrarLogNFCe(kTraco, mmFita, 0);
}

void CuponsPDV::EnviarEmailNFCe(double, const QString& Emails, const QString& Chave_Acesso, FitaCupom* mmFita,
                                TTipoEnvioNFCe TipoEnvio) {
    // Without recipients nothing is sent and nothing is written to the tape.
    if (Emails.isEmpty()) return;
    RegistrarLogNFCe(kTraco, mmFita, 0);
    RegistrarLogNFCe(QStringLiteral("Enviando e-mail..."), mmFita, 0);
    QString retorno;
    // Captures retorno by reference, so it prints the text as it stands when called, not the empty
    // one it has here. Both the normal and the failing path use it to close the block on the tape.
    auto fim = [&] {
        RegistrarLogNFCe(QStringLiteral("   ") + retorno, mmFita, 0);
        RegistrarLogNFCe(QStringLiteral("   E-mail enviado para: ") + Emails, mmFita, 0);
        RegistrarLogNFCe(kTraco, mmFita, 0);
    };
    try {
        enviarEmailPorChave(Emails, Chave_Acesso, retorno, TipoEnvio != TTipoEnvioNFCe::teNFCE);
        validaException(retorno);
    } catch (...) {
        fim();
        throw;
    }
    fim();
}

}  // namespace edoc::pdv
