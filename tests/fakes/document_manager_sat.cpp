// The manager of a register's SAT: CF-e sends, offline consults, cancels and prints.
#include "tests/fakes/document_manager.h"

#include <QRegularExpression>
#include <QUrl>

namespace fakes {

namespace {

const QList<Header> kTexto = {{"Content-Type", "text/plain; charset=utf-8"}};

// Compares names without case and returns the first match, decoded, or a null string when there is
// none.
QString itemSemCaixa(const RecordedRequest& r, const QString& nome) {
    for (const auto& [k, v] : r.query.queryItems(QUrl::FullyDecoded))
        if (k.compare(nome, Qt::CaseInsensitive) == 0) return v;
    return {};
}

}  // namespace

// Wraps a reply already built, so whatever the route changed in the coupons stands even when the
// failure hides the reply. Of the failures, only Demora still delivers the text, after demoraMs.
Answer DocumentManager::respostaSat(const QString& resposta, FalhaSat falha) {
    switch (falha) {
    case FalhaSat::Vazia: return Answer{200, kTexto, {}, 0};
    case FalhaSat::Excecao:
        return Answer{200, kTexto,
                      (QStringLiteral("EXCEPTION") + delimitadorSat + QStringLiteral("EspdManSATException") +
                       delimitadorSat + QString::fromUtf8("SAT não respondeu"))
                          .toUtf8(),
                      0};
    case FalhaSat::Recusa: return Answer{500, {}, "Internal Server Error", 0};
    case FalhaSat::Demora: return Answer{200, kTexto, resposta.toUtf8(), demoraMs};
    case FalhaSat::Lixo: return Answer{200, {}, QByteArray("\x01\xff\x13garbage\x00\x7f", 13), 0};
    case FalhaSat::Nenhuma: break;
    }
    return Answer{200, kTexto, resposta.toUtf8(), 0};
}

void DocumentManager::sat(const QString& delimitador) {
    // The handlers read the member at each request, not this argument, so changing it later
    // changes the answers that follow.
    delimitadorSat = delimitador;
    answer("POST", QStringLiteral("nfce/envia"), [this](const RecordedRequest& r) {
        const QString texto = QUrl::fromPercentEncoding(r.body);
        enviosSat << texto;
        // Multiline mode lets the id sit on any line of the text. Without such a line the id is
        // empty and the send is still answered.
        static const QRegularExpression kId(QStringLiteral("^IdIntegracao=(.*)$"), QRegularExpression::MultilineOption);
        const QString id = kId.match(QString(texto).remove(u'\r')).captured(1).trimmed();
        const QString d = delimitadorSat;
        QString resposta = respostaEnvioSat;
        if (resposta.isEmpty()) {
            // A copy, so a coupon scripted under this id lends its fields without the map being
            // touched yet.
            CupomSat c = cuponsSat.value(id);
            // 22 fixed digits and the id padded to 22 make a key of 44: id 77 ends in twenty zeros
            // and 77. A longer id is not cut and lengthens the key.
            if (c.chave.isEmpty()) c.chave = QStringLiteral("3526121122233300018159") + QString(id).rightJustified(22, u'0');
            // Stored only on success with no failure scripted. After a delayed send, too, a
            // consult finds nothing unless the coupon was there before.
            if (statEnvioSat == u"06000" && falhaEnvioSat == FalhaSat::Nenhuma) cuponsSat[id] = c;
            // The id follows "1000" with no delimiter, so id 77 makes the first field "100077".
            resposta = QStringLiteral("1000") + id + d + c.chave + d + statEnvioSat + d + QStringLiteral("0000") + d +
                       QStringLiteral("Emitido com sucesso");
        }
        return respostaSat(resposta, falhaEnvioSat);
    });
    answer("GET", QStringLiteral("nfce/consultaoffline"), [this](const RecordedRequest& r) {
        consultasSat << QString::fromLatin1(r.rawQuery);
        // "filtro=idintegracao=<id>" is one value holding "=".
        const QString filtro = itemSemCaixa(r, QStringLiteral("filtro"));
        // Takes all after the first "=": "idintegracao=77" gives "77". The name before it is not
        // checked.
        const QString id = filtro.section(u'=', 1);
        QString resposta = respostaConsultaSat;
        if (resposta.isEmpty()) {
            // Checked first because the index operator below would insert an empty coupon for an
            // unknown id.
            if (!cuponsSat.contains(id)) return respostaSat(QStringLiteral("Nenhum registro foi encontrado"), falhaConsultaSat);
            const CupomSat& c = cuponsSat[id];
            const QString d = delimitadorSat;
            // A scripted status overrides the coupon's in this reply only; otherwise a cancelled
            // coupon shows its 07000.
            const QString stat = statConsultaSat.isEmpty() ? c.stat : statConsultaSat;
            resposta = c.chave + d + id + d + stat + d + QStringLiteral("59") + d + c.data + d + c.hora + d + c.numero +
                       d + QStringLiteral("900004019") + d + QStringLiteral("SAT") + d + c.descricao;
        }
        return respostaSat(resposta, falhaConsultaSat);
    });
    answer("POST", QStringLiteral("nfce/cancela"), [this](const RecordedRequest& r) {
        const QString corpo = QUrl::fromPercentEncoding(r.body);
        cancelamentosSat << corpo;
        QString resposta = respostaCancelamentoSat;
        if (resposta.isEmpty()) {
            const QString d = delimitadorSat;
            const QString chave = corpo.section(u'=', 1);
            // Built from the key's last six digits: one ending in 000077 gives "2000000077".
            resposta = QStringLiteral("2000") + chave.right(6) + d + statCancelamentoSat + d +
                       (statCancelamentoSat == u"07000" ? QStringLiteral("Cupom cancelado com sucesso")
                                                        : QString::fromUtf8("Cupom não pode ser cancelado: prazo excedido"));
            // Marks the stored coupon whatever falhaCancelamentoSat says, unlike the send: the
            // client may see an error and then consult a cancelled coupon. A key matching no
            // coupon is still answered as cancelled.
            if (statCancelamentoSat == u"07000")
                for (auto& c : cuponsSat)
                    if (c.chave == chave) c.stat = QStringLiteral("07000");
        }
        return respostaSat(resposta, falhaCancelamentoSat);
    });
    answer("GET", QStringLiteral("nfce/imprime"), [this](const RecordedRequest& r) {
        impressoesSat << QString::fromLatin1(r.rawQuery);
        switch (falhaImpressao) {
        case FalhaImpressao::Excecao:
            return Answer{200, kTexto,
                          (QStringLiteral("EXCEPTION") + delimitadorSat + QStringLiteral("EDocException") + delimitadorSat +
                           QString::fromUtf8("Documento não encontrado"))
                              .toUtf8(),
                          0};
        // Waits a fixed 60000 here, not demoraMs.
        case FalhaImpressao::Demora: return Answer{200, {}, "OK", 60000};
        case FalhaImpressao::Recusa: return Answer{500, {}, "Internal Server Error", 0};
        case FalhaImpressao::Lixo: return Answer{200, {}, QByteArray("\x01\x02\xff garbage \x7f"), 0};
        // OutraOrigem and NaoPdf pass through, as they act later: one on the link below, the other
        // on the download.
        default: break;
        }
        if (itemSemCaixa(r, QStringLiteral("Url")) != u"1") return Answer{200, kTexto, "OK", 0};
        // OutraOrigem keeps the port and changes only the host, enough to make the link's origin
        // differ from the manager's.
        const QString origem = falhaImpressao == FalhaImpressao::OutraOrigem
                                   ? QStringLiteral("http://127.0.0.2:%1").arg(server_.port())
                                   : server_.baseUrl().toString();
        return Answer{200, kTexto,
                      (origem + prefix() + QStringLiteral("sat-pdf/") + itemSemCaixa(r, QStringLiteral("ChaveNota")) +
                       QStringLiteral(".pdf"))
                          .toUtf8(),
                      0};
    });
    answer("GET", QStringLiteral("sat-pdf/*"), [this](const RecordedRequest& r) {
        // Counted before the failure is looked at, so a page sent in place of the PDF counts too.
        ++pdfsBaixados;
        if (falhaImpressao == FalhaImpressao::NaoPdf)
            return Answer{200, {{"Content-Type", "text/html"}}, "<html><body>login</body></html>", 0};
        // The last part of the path up to its first dot: "sat-pdf/3526.pdf" gives "3526". It is
        // not looked up among the coupons, so an unknown key gets a PDF as well.
        const QString chave = r.path.section(u'/', -1).section(u'.', 0, 0);
        return Answer{200, {{"Content-Type", "application/pdf"}}, pdfMinimo(QStringLiteral("CF-e SAT ") + chave), 0};
    });
}

}  // namespace fakes
