// The document manager's cancellation, XML export and e-mail routes.
#include "tests/fakes/document_manager.h"

#include <QDateTime>
#include <QUrl>

#include <optional>

namespace fakes {

namespace {

// A body whose whole "name=value" lines were percent-encoded as one text.
QMap<QString, QString> camposLinhas(const QByteArray& corpo) {
    QMap<QString, QString> campos;
    // The body is decoded before it is split, so line breaks sent as "%0A" separate fields here. A
    // "+" stays a plus sign, as percent-decoding does not turn it into a space.
    const QString texto = QUrl::fromPercentEncoding(corpo);
    for (QString linha : texto.split(QLatin1Char('\n'))) {
        if (linha.endsWith(u'\r')) linha.chop(1);
        const qsizetype i = linha.indexOf(u'=');
        // The first "=" ends the name, so "Texto=a=b" gives "Texto" the value "a=b". A line with
        // no "=" or no name is dropped, and a repeated name keeps its last value.
        if (i > 0) campos.insert(linha.left(i), linha.mid(i + 1));
    }
    return campos;
}

}  // namespace

// Registers handlers that read the script members when a request comes in, not now, so a test may
// set `falhaCancelamento`, `emailExcecao` and the like after this call. Since a later route wins,
// the ones here take over the paths they share with nfe() and cte().
void DocumentManager::cancelamentos() {
    const QList<Header> texto = {{"Content-Type", "text/plain; charset=utf-8"}};
    // The lambdas below copy this helper, since they run long after this function has returned.
    auto ok = [texto](const QString& corpo) { return Answer{200, texto, corpo.toUtf8(), 0}; };
    auto agora = [] { return QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")); };
    // A cancel the script makes fail; an empty answer when it goes through.
    auto falha = [this, ok]() -> std::optional<Answer> {
        // `NaoCancela` takes the default branch on purpose: its refusal differs between NF-e and
        // CT-e, so each cancel route words it itself.
        switch (falhaCancelamento) {
        case FalhaCancelamento::Excecao:
            return ok(QString::fromUtf8(excecao(QStringLiteral("EspdManNFeCancelamentoException"),
                                                QString::fromUtf8("Rejeição: Prazo de cancelamento superior ao "
                                                                  "previsto na legislação"))));
        case FalhaCancelamento::Demora:
            return Answer{200, {}, "OK", demoraMs};
        case FalhaCancelamento::Lixo:
            // The length is passed because the bytes hold a NUL, where a text measured by its
            // terminator would end.
            return Answer{200, {}, QByteArray("\x01\xff\x13garbage\x00\x7f", 13), 0};
        default:
            return std::nullopt;
        }
    };

    answer("POST", QStringLiteral("nfe/cancela"), [=, this](const RecordedRequest& r) {
        const QUrlQuery form(QString::fromLatin1(r.body));
        // Kept before the failure check, so a test also sees the cancels that were made to fail.
        pedidosCancelamento << form;
        // Returning here leaves the note untouched: a stalled or garbled cancel does not change
        // what later consults answer.
        if (auto f = falha()) return *f;
        const QString chave = form.queryItemValue(QStringLiteral("ChaveNota"), QUrl::FullyDecoded);
        NotaNFe& n = notaNFe(chave);
        if (falhaCancelamento == FalhaCancelamento::NaoCancela)
            return ok(QStringLiteral("OK|573|Rejeição: Duplicidade de evento"));
        n.situacao = QStringLiteral("CANCELADA");
        n.cstat = QStringLiteral("135");
        n.xmotivo = QStringLiteral("Evento registrado e vinculado a NF-e");
        // The protocol is "135" and the last 12 characters of the key: a key ending in
        // 000000012345 gives "135000000012345".
        n.protocoloCancelamento = QStringLiteral("135") + chave.right(12);
        n.dtCancelamento = agora();
        return ok(QStringLiteral("OK|135|Cancelamento de NF-e homologado"));
    });
    answer("POST", QStringLiteral("cte/cancela"), [=, this](const RecordedRequest& r) {
        const QUrlQuery form(QString::fromLatin1(r.body));
        pedidosCancelamento << form;
        if (auto f = falha()) return *f;
        const QString chave = form.queryItemValue(QStringLiteral("ChaveNota"), QUrl::FullyDecoded);
        DocumentoCTe& d = documentoCTe(chave);
        const QString protocolo = QStringLiteral("135") + chave.right(12);
        // Any status but "135" refuses as well, without `falhaCancelamento` being set. With "573"
        // the reply is "|573|…", its first field empty where a successful cancel puts the
        // protocol, and the CT-e keeps its state.
        if (falhaCancelamento == FalhaCancelamento::NaoCancela || cstatCancelamentoCTe != u"135")
            return ok(QStringLiteral("|") + cstatCancelamentoCTe + QStringLiteral("|Rejeição: Duplicidade de evento"));
        d.situacao = QStringLiteral("CANCELADA");
        d.protocoloCancelamento = protocolo;
        d.dtCancelamento = agora();
        return ok(protocolo + QStringLiteral("|135|Evento registrado e vinculado a CT-e"));
    });

    // The consults of the cancellation XML; other consults as before.
    answer("GET", QStringLiteral("nfe/consulta"), [=, this](const RecordedRequest& r) {
        // This route hides the one nfe() registered, so all other consults have to be handed on to
        // `respostaNFe` here or they would lose their answer.
        if (!r.queryValue(QStringLiteral("Campos")).contains(QLatin1String("xmlcancdestinatario")))
            return respostaNFe(r);
        // The first six characters of the filter are dropped unread and the rest is taken whole as
        // the key, so a filter with a prefix of another length would give a wrong key.
        const QString chave = r.queryValue(QStringLiteral("Filtro")).mid(6);
        // The cancellation XML exists only once the note is CANCELADA, by the cancel route or by a
        // script; until then the reply is an empty body with status 200.
        if (semXmlCancelamento || notaNFe(chave).situacao != u"CANCELADA") return ok(QString());
        return ok(QStringLiteral("<![CDATA[<procCancNFe versao=\"1.00\"><chNFe>") + chave +
                  QStringLiteral("</chNFe></procCancNFe>]]>|"));
    });
    answer("GET", QStringLiteral("cte/consulta"), [=, this](const RecordedRequest& r) {
        if (!r.queryValue(QStringLiteral("Campos")).contains(QLatin1String("xmlctecancelamento")))
            return respostaCTe(r);
        const QString chave = r.queryValue(QStringLiteral("Filtro")).mid(6);
        if (semXmlCancelamento || documentoCTe(chave).situacao != u"CANCELADA") return ok(QString());
        return ok(QStringLiteral("<![CDATA[<procEventoCTe versao=\"4.00\"><chCTe>") + chave +
                  QStringLiteral("</chCTe></procEventoCTe>]]>|"));
    });

    // Shared by both XML routes: `raiz` fills the opening and the closing tag. A cancelled
    // document is still served, as its authorised XML outlives the cancel; any other state gets
    // the exception.
    auto documento = [=](const QString& situacao, const QString& raiz, const QString& chave) {
        if (situacao != u"AUTORIZADA" && situacao != u"CANCELADA")
            return ok(QString::fromUtf8(excecao(QStringLiteral("EspdManHandleNotFoundException"),
                                                QString::fromUtf8("Documento não autorizado"))));
        return ok(QStringLiteral("<%1 versao=\"4.00\"><chave>%2</chave></%1>").arg(raiz, chave));
    };
    answer("GET", QStringLiteral("nfe/xml"), [=, this](const RecordedRequest& r) {
        const QString chave = r.queryValue(QStringLiteral("ChaveNota"));
        return documento(notaNFe(chave).situacao, QStringLiteral("nfeProc"), chave);
    });
    answer("GET", QStringLiteral("cte/xml"), [=, this](const RecordedRequest& r) {
        // The export names the key "chavenota", the send's XML fetch "ChaveNota".
        QString chave = r.queryValue(QStringLiteral("chavenota"));
        if (chave.isEmpty()) chave = r.queryValue(QStringLiteral("ChaveNota"));
        return documento(documentoCTe(chave).situacao, QStringLiteral("cteProc"), chave);
    });

    for (const char* rota : {"nfe/email", "cte/email"})
        answer("POST", QLatin1String(rota), [=, this](const RecordedRequest& r) {
            // Both paths append to the one list in order of arrival, and a request answered with
            // `emailExcecao` is kept too.
            emails << camposLinhas(r.body);
            if (!emailExcecao.isEmpty())
                return ok(QString::fromUtf8(excecao(QStringLiteral("EspdManEmailException"), emailExcecao)));
            return ok(QStringLiteral("OK,Email enviado com sucesso"));
        });

    answer("POST", QStringLiteral("nfse/exportaxml"), [=, this](const RecordedRequest& r) {
        const auto campos = camposLinhas(r.body);
        exportacoesNFSe << campos;
        if (!enderecoExportacaoNFSe.isEmpty()) return ok(enderecoExportacaoNFSe);
        // The prefix starts with "/", so it replaces any path of the base address: an NInicial of
        // 12 gives "/ManagerAPIWeb/arquivos/12.xml" on this same server, which the route below
        // serves.
        return ok(baseUrl()
                      .resolved(QUrl(prefix() + QStringLiteral("arquivos/") + campos.value(QStringLiteral("NInicial")) +
                                     QStringLiteral(".xml")))
                      .toString());
    });
    answer("GET", QStringLiteral("arquivos/*"), [ok](const RecordedRequest& r) {
        // Takes the number back out of the path: the part after the last "/" is "12.xml", and what
        // stands before its first "." is "12".
        return ok(QStringLiteral("<CompNfse><Numero>") + r.path.section(u'/', -1).section(u'.', 0, 0) +
                  QStringLiteral("</Numero></CompNfse>"));
    });
}

}  // namespace fakes
