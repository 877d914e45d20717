// The document manager's cancellation of coupons and voiding of their numbers.
#include "tests/fakes/document_manager.h"

#include <QDateTime>
#include <QUrl>
#include <QUrlQuery>

namespace fakes {

namespace {

const QList<Header> kTexto = {{"Content-Type", "text/plain; charset=utf-8"}};

Answer texto(const QString& corpo, int demoraMs = 0) { return Answer{200, kTexto, corpo.toUtf8(), demoraMs}; }

// The form's fields decoded, in the order sent, repeated names kept.
DocumentManager::Formulario formulario(const QByteArray& corpo) {
    DocumentManager::Formulario f;
    for (const auto& [k, v] : QUrlQuery(QString::fromLatin1(corpo)).queryItems(QUrl::FullyDecoded)) f.append({k, v});
    return f;
}

QString valor(const DocumentManager::Formulario& f, const QString& nome) {
    // Names must match in letter case. The first of repeated fields wins, and a missing one gives
    // an empty string.
    for (const auto& [k, v] : f)
        if (k == nome) return v;
    return {};
}

}  // namespace

// Registers cancelling and voiding for both coupon types. Cancelling changes the same cupons_
// entries that the sends create; voiding only records the form and answers.
void DocumentManager::cancelamentosCupom() {
    for (const char* tipo : {"nfce", "nfe"}) {
        const QString t = QLatin1String(tipo);
        // Looked up before the new route is registered, so that it is the older handler. It may be
        // empty, which the route checks before calling it.
        const auto anterior = rotaAnterior("POST", t + QStringLiteral("/cancela"));
        answer("POST", t + QStringLiteral("/cancela"), [this, anterior, t](const RecordedRequest& r) {
            const Formulario f = formulario(r.body);
            const QString chave = valor(f, QStringLiteral("ChaveNota"));
            // An NF-e note of the consoles keeps its own cancellation.
            if (t == u"nfe" && !cupons_.contains(chave) && notasNFe_.contains(chave) && anterior) return anterior(r);
            cancelamentosCupomPedidos << f;
            // The form is recorded and the hook called before the fault is read, so a test sees
            // forms that go on to fail, and a fault set inside the hook acts on this same request.
            if (aoReceberFormularioCupom) aoReceberFormularioCupom(r.path, f);
            switch (falhaCancelaCupom) {
            // The four faults answered here leave the coupon's state as it was.
            case FalhaCancelaCupom::Excecao:
                return texto(QString::fromUtf8(excecao(QStringLiteral("EspdManNFCeCancelamentoException"),
                                                       QString::fromUtf8("Rejeição: Prazo de cancelamento superior "
                                                                         "ao previsto na legislação"))));
            case FalhaCancelaCupom::Demora: return Answer{200, kTexto, "OK", demoraMs};
            case FalhaCancelaCupom::Lixo: return Answer{200, {}, QByteArray("\x01\xff\x13garbage\x00\x7f", 13), 0};
            case FalhaCancelaCupom::Recusa: return Answer{500, {}, "Internal Server Error", 0};
            default: break;
            }
            // A key never sent gets an entry here, so it can be cancelled without a send. From
            // then on the "nfe" routes treat it as a coupon.
            Cupom& c = cupons_[chave];
            if (falhaCancelaCupom != FalhaCancelaCupom::Nenhuma) {
                // The manager still has it authorised.
                c.situacao = QStringLiteral("AUTORIZADA");
                c.cstat = QStringLiteral("100");
                c.xmotivo = QStringLiteral("Autorizado o uso da NFC-e");
                // A protocol given at the send is kept; only a coupon without one gets a made-up
                // value.
                if (c.protocolo.isEmpty()) c.protocolo = QStringLiteral("151") + chave.right(12);
                if (falhaCancelaCupom == FalhaCancelaCupom::Rejeita)
                    return texto(QStringLiteral("|573|Rejeicao: Duplicidade de evento"), atrasoCancelaCupomMs);
                // The reply reports a registered event although the entry stays authorised, so a
                // client that trusts the reply and one that consults afterwards reach different
                // results.
                return texto(QStringLiteral("135") + chave.right(12) + QStringLiteral("|135|Evento registrado"),
                             atrasoCancelaCupomMs);
            }
            c.situacao = QStringLiteral("CANCELADA");
            c.cstat = QStringLiteral("135");
            c.xmotivo = QStringLiteral("Evento registrado e vinculado a NFC-e");
            // The same number is stored for later consults and sent as the first value of the
            // reply: "135" plus the last twelve characters of the key.
            c.protocoloCancelamento = QStringLiteral("135") + chave.right(12);
            c.dtCancelamento = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
            // The state has already changed when the delayed reply goes out, so a client that
            // stops waiting still finds the coupon cancelled on its next consult.
            return texto(c.protocoloCancelamento + QStringLiteral("|135|Cancelamento de NFC-e homologado"),
                         atrasoCancelaCupomMs);
        });
        answer("POST", t + QStringLiteral("/inutiliza"), [this](const RecordedRequest& r) {
            const Formulario f = formulario(r.body);
            inutilizacoesCupom << f;
            if (aoReceberFormularioCupom) aoReceberFormularioCupom(r.path, f);
            switch (respostaInutilizaCupom) {
            case RespostaInutiliza::Rejeicao:
                return texto(QStringLiteral("|241|rejeicao: um numero da faixa ja foi utilizado"));
            case RespostaInutiliza::Excecao:
                return texto(QString::fromUtf8(excecao(QStringLiteral("EspdManInutilizacaoException"),
                                                       QString::fromUtf8("Faixa de numeração inválida"))));
            case RespostaInutiliza::Homologada: break;
            }
            // The protocol is joined from the form: Ano "26" and NFIni "100" give "15126100". A
            // missing field adds nothing.
            return texto(QStringLiteral("151") + valor(f, QStringLiteral("Ano")) + valor(f, QStringLiteral("NFIni")) +
                         QStringLiteral("|102|Inutilizacao de numero homologado"));
        });
    }
}

}  // namespace fakes
