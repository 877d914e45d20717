// The document manager's coupon sends, consults, prints and e-mails.
#include "tests/fakes/document_manager.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace fakes {

namespace {

const QList<Header> kTexto = {{"Content-Type", "text/plain; charset=utf-8"}};

Answer texto(const QByteArray& corpo) { return Answer{200, kTexto, corpo, 0}; }

// A query item of the request whatever its letter case ("chavenota", "ChaveNota").
QString item(const RecordedRequest& r, const QString& nome) {
    // The first match wins. A missing item and an empty one both come back as an empty string.
    for (const auto& [k, v] : r.query.queryItems(QUrl::FullyDecoded))
        if (k.compare(nome, Qt::CaseInsensitive) == 0) return v;
    return {};
}

// The fields of a form body, decoded.
QMap<QString, QString> campos(const QByteArray& corpo) {
    QMap<QString, QString> m;
    // A name sent twice keeps its last value. Decoding turns "%0D%0A" back into line breaks, which
    // the "arquivo" text needs to be matched line by line.
    for (const auto& [k, v] : QUrlQuery(QString::fromLatin1(corpo)).queryItems(QUrl::FullyDecoded)) m[k] = v;
    return m;
}

}  // namespace

// Finds the handler that serves a path at this moment, so that a new route can be laid over it and
// still pass requests on. It must be called before the new route is registered, or the new route
// could find itself and call itself without end. The search runs from the newest route to the
// oldest.
std::function<Answer(const RecordedRequest&)> DocumentManager::rotaAnterior(const QByteArray& method,
                                                                           const QString& subpath) const {
    const QString caminho = prefix() + subpath;
    for (auto it = dinamicas_.crbegin(); it != dinamicas_.crend(); ++it) {
        // A route without a method accepts any verb.
        if (!it->method.isEmpty() && it->method != method) continue;
        QString re = QRegularExpression::escape(it->pattern);
        re.replace(QStringLiteral("\\*"), QStringLiteral(".*")).replace(QStringLiteral("\\?"), QStringLiteral("."));
        if (QRegularExpression(QRegularExpression::anchoredPattern(re)).match(caminho).hasMatch()) return it->make;
    }
    // An empty function tests as false, and callers check that before they pass a request on.
    return {};
}

// Lays the coupon routes over whatever was registered before. Sends, consults and e-mails that
// belong to another kind of note go to the earlier handler, while coupons leave their state in
// cupons_, which the later consults and cancellations use.
void DocumentManager::cupons() {
    // With the multiline option the anchors work on each line of the file, so the identifier may
    // stand anywhere in it. Group 2 is the bare 44-digit key.
    static const QRegularExpression kIdCupom(QStringLiteral("^ID_A03=(NFCE|NFE)([0-9]{44})\\s*$"),
                                             QRegularExpression::MultilineOption);
    for (const char* tipo : {"nfce", "nfe"}) {
        const QString t = QLatin1String(tipo);
        const auto envia = rotaAnterior("POST", t + QStringLiteral("/envia"));
        answer("POST", t + QStringLiteral("/envia"), [this, envia](const RecordedRequest& r) {
            const QString arquivo = campos(r.body).value(QStringLiteral("arquivo"));
            // The match runs on a copy without carriage returns; arquivo keeps its own, and that
            // is the text stored in textosCupom.
            const auto id = kIdCupom.match(QString(arquivo).remove(u'\r'));
            if (!id.hasMatch()) return envia ? envia(r) : Answer{404, {}, "not found", 0};
            // Each fault, and the refusal after the switch, returns before anything is stored, so
            // the coupon stays unknown to later requests.
            switch (falhaEnvioCupom) {
            case FalhaEnvio::Excecao:
                return texto(excecao(QStringLiteral("EspdManNFCeException"), QStringLiteral("Servidor da SEFAZ fora do ar")));
            case FalhaEnvio::Demora: return Answer{200, kTexto, "OK", demoraMs};
            case FalhaEnvio::Lixo: return Answer{200, {}, QByteArray("\x01\xff\x13garbage\x00\x7f", 13), 0};
            case FalhaEnvio::Vazia: return texto({});
            case FalhaEnvio::Nenhuma: break;
            }
            if (recusaEnvioCupom) return Answer{500, {}, "Internal Server Error", 0};
            const QString chave = id.captured(2);
            textosCupom[chave] = arquivo;
            // Sending the same key again reuses the entry and overwrites its outcome. Protocol,
            // date and XML are written only when the outcome is authorised.
            Cupom& c = cupons_[chave];
            c.situacao = desfechoCupom.situacao;
            c.cstat = desfechoCupom.cstat;
            c.xmotivo = desfechoCupom.xmotivo;
            if (c.situacao == u"AUTORIZADA") {
                c.protocolo = QStringLiteral("151") + chave.right(12);
                // A date set in desfechoCupom makes the answer repeatable; without one the current
                // time is used.
                c.dtAutorizacao = desfechoCupom.dtAutorizacao.isEmpty()
                                      ? QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))
                                      : desfechoCupom.dtAutorizacao;
                c.xml = "<![CDATA[<nfeProc versao=\"4.00\"><NFe><infNFe Id=\"NFe" + chave.toLatin1() +
                        "\"/></NFe><protNFe><infProt><nProt>" + c.protocolo.toLatin1() +
                        "</nProt></infProt></protNFe></nfeProc>\\linedelimiter]]>";
            }
            // The answer is the same for an authorised and a rejected coupon, so the outcome can
            // only be learnt from a consult.
            return texto("OK|Lote recebido");
        });
        const auto consulta = rotaAnterior("GET", t + QStringLiteral("/consulta"));
        answer("GET", t + QStringLiteral("/consulta"), [this, consulta, t](const RecordedRequest& r) {
            const QString q = QUrl::fromPercentEncoding(r.rawQuery);
            const QString filtro = item(r, QStringLiteral("Filtro"));
            // Takes the 44 characters after "chave=". With any other filter the key is empty.
            const QString chave = filtro.startsWith(QLatin1String("chave=")) ? filtro.mid(6, 44) : QString();
            // The NF-e road's notes keep their own consults.
            if (t == u"nfe" && !cupons_.contains(chave) && notasNFe_.contains(chave) && consulta) return consulta(r);
            // Recorded before the empty answer is considered, so unanswered consults are seen too.
            // Those handed to the earlier route are not recorded here.
            consultasCupom << q;
            if (consultaVaziaCupom) return texto({});
            return respostaPdv(r);
        });
        const auto email = rotaAnterior("POST", t + QStringLiteral("/email"));
        answer("POST", t + QStringLiteral("/email"), [this, email, t](const RecordedRequest& r) {
            // One field, URL-encoded whole: "EmailDestinatario=…\r\nChaveNota=…".
            const QString lista = QUrl::fromPercentEncoding(r.body);
            QMap<QString, QString> pedido;
            // Both kinds of line break are accepted. The value is everything after the first
            // equals sign, so "Assunto=a=b" gives "a=b".
            for (const QString& l : lista.split(QRegularExpression(QStringLiteral("\r\n|\n")), Qt::SkipEmptyParts))
                pedido[l.section(u'=', 0, 0)] = l.section(u'=', 1);
            const QString chave = pedido.value(QStringLiteral("ChaveNota"));
            if (t == u"nfe" && !cupons_.contains(chave) && notasNFe_.contains(chave) && email) return email(r);
            // The request is kept even when the exception below is answered.
            emails << pedido;
            if (!emailExcecao.isEmpty()) return texto(excecao(QStringLiteral("EspdManEmailException"), emailExcecao));
            return texto("OK|E-mail enviado");
        });
        answer("GET", t + QStringLiteral("/imprime"), [this](const RecordedRequest& r) {
            // The segment before the last tells the two routes apart: a path ending in
            // "nfce/imprime" is recorded as "nfce?" plus the raw query.
            pedidosImpressao << r.path.section(u'/', -2, -2) + u'?' + QString::fromUtf8(r.rawQuery);
            switch (falhaImpressao) {
            case FalhaImpressao::Excecao:
                return texto(excecao(QStringLiteral("EDocException"), QString::fromUtf8("Documento não encontrado")));
            // This delay is a fixed 60000 and does not follow demoraMs.
            case FalhaImpressao::Demora: return Answer{200, {}, "OK", 60000};
            case FalhaImpressao::Recusa: return Answer{500, {}, "Internal Server Error", 0};
            case FalhaImpressao::Lixo: return Answer{200, {}, QByteArray("\x01\x02\xff garbage \x7f"), 0};
            // OutraOrigem and NaoPdf pass through here because they act later, on the address
            // returned and on the download.
            default: break;
            }
            if (item(r, QStringLiteral("url")) != u"1") return texto("OK");
            // OutraOrigem keeps the port but names another loopback host, so the address no longer
            // shares its origin with the server.
            const QString origem = falhaImpressao == FalhaImpressao::OutraOrigem
                                       ? QStringLiteral("http://127.0.0.2:%1").arg(server_.port())
                                       : server_.baseUrl().toString();
            return texto((origem + prefix() + QStringLiteral("cupom-pdf/") + item(r, QStringLiteral("chavenota")) +
                          QStringLiteral(".pdf"))
                             .toUtf8());
        });
    }
    // Serves the addresses handed out by the print routes. Both coupon types share it, so it is
    // registered once, outside the loop.
    answer("GET", QStringLiteral("cupom-pdf/*"), [this](const RecordedRequest& r) {
        ++pdfsBaixados;
        // The page comes with status 200, so only its content type or body shows that it is no
        // PDF. It still counts as a download.
        if (falhaImpressao == FalhaImpressao::NaoPdf)
            return Answer{200, {{"Content-Type", "text/html"}}, "<html><body>login</body></html>", 0};
        const QString chave = r.path.section(u'/', -1).section(u'.', 0, 0);
        return Answer{200, {{"Content-Type", "application/pdf"}}, pdfMinimo(QStringLiteral("DANFE NFC-e ") + chave), 0};
    });
    answer("POST", QStringLiteral("printmanager"), [this](const RecordedRequest& r) {
        printManager << campos(r.body);
        return texto("OK|Documento enviado ao PrintManager");
    });
}

}  // namespace fakes
