/*
 * Plays the e-document server behind one gate that checks the sign-in cookie, then the failure set
 * for the route, then the handlers in dinamicas_, and at last leaves the request to the server's
 * fixed routes. pontoDeVenda(), nfe(), emOperacao() and impressoes() each register the handlers of
 * one scenario, which read and change the members when a request comes. Coupons (cupons_) and
 * notes (notasNFe_) are separate tables with separate handlers. Exceptions travel as a 200 whose
 * text starts with EXCEPTION, so a client has to read the body to notice them.
 */
#include "tests/fakes/document_manager.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace fakes {

namespace {

// As the server's routes: '*' any run of characters, '?' one.
bool casa(const QString& pattern, const QString& path) {
    QString re = QRegularExpression::escape(pattern);
    re.replace(QStringLiteral("\\*"), QStringLiteral(".*"));
    re.replace(QStringLiteral("\\?"), QStringLiteral("."));
    return QRegularExpression(QRegularExpression::anchoredPattern(re)).match(path).hasMatch();
}

}  // namespace

DocumentManager::DocumentManager() {
    server_.setGate([this](const RecordedRequest& request) -> std::optional<Answer> {
        // Paths outside the prefix need no cookie and can have no route failure.
        if (!request.path.startsWith(prefix())) return std::nullopt;
        // A cookie_ without a name turns the sign-in check off.
        if (!cookie_.name().isEmpty()) {
            bool assinado = false;
            // parseCookies() expects Set-Cookie lines, one cookie per line. A Cookie header has
            // them all on one, so "a=1; b=2" is split first; otherwise b would be read as an
            // attribute of a.
            const QList<QNetworkCookie> sent =
                QNetworkCookie::parseCookies(request.header("Cookie").replace("; ", "\n"));
            for (const auto& c : sent) assinado = assinado || (c.name() == cookie_.name() && c.value() == cookie_.value());
            if (!assinado) return Answer{401, {}, "not signed in", 0};
        }
        // The key is the exact path after the prefix, with no wildcards and whatever the method.
        const auto falha = falhasRota.constFind(request.path.mid(prefix().size()));
        if (falha != falhasRota.cend()) {
            switch (*falha) {
            case FalhaRota::Excecao:
                return Answer{200, {{"Content-Type", "text/plain; charset=utf-8"}},
                              excecao(QStringLiteral("EspdManServerException"),
                                      QString::fromUtf8("Serviço indisponível no momento")),
                              0};
            case FalhaRota::Recusa:
                return Answer{500, {}, "Internal Server Error", 0};
            case FalhaRota::Demora:
                return Answer{200, {}, "OK", demoraMs};
            case FalhaRota::Lixo:
                // The explicit length carries the body past its embedded NUL.
                return Answer{200, {}, QByteArray("\x01\xff\x13garbage\x00\x7f", 13), 0};
            }
        }
        // The search runs from the last handler added to the first, so a later registration
        // overrides an earlier one that matches the same path. A handler with an empty method
        // takes any method.
        for (auto it = dinamicas_.crbegin(); it != dinamicas_.crend(); ++it) {
            if (!it->method.isEmpty() && it->method != request.method) continue;
            if (casa(it->pattern, request.path)) return it->make(request);
        }
        return std::nullopt;
    });
}

bool DocumentManager::defineFalha(const QString& opcao) {
    static const QMap<QString, FalhaRota> tipos = {{QStringLiteral("excecao"), FalhaRota::Excecao},
                                                   {QStringLiteral("recusa"), FalhaRota::Recusa},
                                                   {QStringLiteral("demora"), FalhaRota::Demora},
                                                   {QStringLiteral("lixo"), FalhaRota::Lixo}};
    // "nfe/status=demora" gives the route "nfe/status" and the failure Demora. All that follows
    // the first "=" is the type, so "a=b=demora" is turned down.
    const QString rota = opcao.section(u'=', 0, 0).trimmed();
    const auto tipo = tipos.constFind(opcao.section(u'=', 1).trimmed());
    // A route with a query could not match, because the gate looks the path up without one. On
    // false, falhasRota is unchanged.
    if (rota.isEmpty() || rota.contains(u'?') || tipo == tipos.cend()) return false;
    falhasRota[rota] = *tipo;
    return true;
}

// A fixed answer becomes a route of the server, which is reached only when no handler in
// dinamicas_ matches.
void DocumentManager::answer(const QByteArray& method, const QString& subpath, const Answer& answer) {
    server_.route(method, prefix() + subpath, answer);
}

// The handler runs per request, so its answer can follow state that changes during the test. It
// comes before a fixed answer for the same path.
void DocumentManager::answer(const QByteArray& method, const QString& subpath,
                             std::function<Answer(const RecordedRequest&)> make) {
    dinamicas_.append({method, prefix() + subpath, std::move(make)});
}

// Here `sefaz` comes before `scan`, while statusNFCe() and statusNFePDV() take them the other way
// round. All are strings, so a swap compiles unnoticed.
QByteArray DocumentManager::status(const QString& ambiente, const QString& modo, const QString& sefaz,
                                   const QString& scan) {
    return (QStringLiteral("[Status]\r\nAMBIENTE=") + ambiente + QStringLiteral("|\r\nMODOATUAL=") + modo +
            QStringLiteral("|\r\nSCAN=\r\n  ") + scan + QStringLiteral("|\r\nNORMAL=\r\n  ") + sefaz +
            QString::fromUtf8("|\r\n[Estatística]\r\nEnviadas=0\r\n"))
        .toUtf8();
}

QByteArray DocumentManager::modo(const QString& modoOperacao) {
    return (QStringLiteral("[Config]\r\nModoOperacao=") + modoOperacao + QStringLiteral("\r\nNumeroAutomatico=0\r\n"))
        .toUtf8();
}

// The separator is fixed to "|". The handler of nfe() builds its own exceptions with
// delimitadorNFe_ instead.
QByteArray DocumentManager::excecao(const QString& nome, const QString& texto) {
    return (QStringLiteral("EXCEPTION|") + nome + u'|' + texto).toUtf8();
}

void DocumentManager::emOperacao(int diasCertificado) {
    answer("GET", "nfe/status", Answer{200, {{"Content-Type", "text/plain; charset=utf-8"}},
                                       status(QString::fromUtf8("Homologação"), QStringLiteral("Normal")), 0});
    // The days are captured by value, as the handler outlives this call. The date is worked out at
    // each request, and a negative number gives a certificate already expired.
    answer("GET", "*/modo", [diasCertificado](const RecordedRequest& r) {
        if (r.rawQuery.toUpper().startsWith("GETVENCIMENTOCERTIFICADO"))
            return Answer{200, {}, QDateTime::currentDateTime().addDays(diasCertificado).toString("dd/MM/yyyy HH:mm:ss").toUtf8(), 0};
        if (r.rawQuery.toLower() == "getconfig") return Answer{200, {}, modo(QStringLiteral("NORMAL")), 0};
        // The mode asked for is echoed but not kept, so a later GetConfig still answers NORMAL.
        const QString m = r.queryValue(QStringLiteral("Modo"));
        if (!m.isEmpty()) return Answer{200, {}, ("OK|" + m).toUtf8(), 0};
        return Answer{200, {}, modo(QStringLiteral("NORMAL")), 0};
    });
}

// "NORMAL=" occurs twice in this text, the first time with nothing of its own after it; `sefaz`
// follows the second.
QByteArray DocumentManager::statusNFCe(const QString& ambiente, const QString& modo, const QString& scan,
                                       const QString& sefaz) {
    // After a line break becomes one blank, "SCAN=" and "NORMAL=" are followed
    // by four characters before their texts.
    return (QStringLiteral("[Status]\r\nAMBIENTE=") + ambiente + QStringLiteral("|\r\nMODOATUAL=") + modo +
            QStringLiteral("|\r\nNORMAL=\r\nSCAN=\r\n   ") + scan + QStringLiteral("|\r\nNORMAL=\r\n   ") + sefaz +
            QString::fromUtf8("|\r\n[Estatística]\r\nEnviadas=0\r\n"))
        .toUtf8();
}

QByteArray DocumentManager::statusNFePDV(const QString& ambiente, const QString& modo, const QString& scan,
                                         const QString& sefaz) {
    // Thirteen characters follow "SCAN=" and "NORMAL=" before their texts.
    return (QStringLiteral("[Status]\r\nAMBIENTE=") + ambiente + QStringLiteral("|\r\nMODOATUAL=") + modo +
            QStringLiteral("|\r\nSCAN=\r\nSituacao:   ") + scan + QStringLiteral("|\r\nNORMAL=\r\nSituacao:   ") + sefaz +
            QString::fromUtf8("|\r\n[Estatística]\r\nEnviadas=0\r\n"))
        .toUtf8();
}

// Twelve fields, each closed by "|", and then the XML. join() leaves the last field open, hence
// the extra "|"; without it the XML would run into the cancellation protocol.
QByteArray DocumentManager::linhaConsulta(const QString& chave, const Cupom& c) {
    const QStringList campos = {c.protocolo, chave, c.cstat, c.xmotivo, c.situacao, QStringLiteral("0"), QString(),
                                c.dtCancelamento, c.dtAutorizacao, c.nnf, c.serie, c.protocoloCancelamento};
    return (campos.join(u'|') + u'|').toUtf8() + c.xml;
}

void DocumentManager::pontoDeVenda(const QString& ambiente) {
    ambientePdv_ = ambiente;
    // The empty method lets one handler serve both GET and POST. These patterns also cover paths
    // that emOperacao() answers, and the call made last wins.
    for (const char* tipo : {"nfce/", "nfe/", "cte/"})
        answer({}, QLatin1String(tipo) + QStringLiteral("*"), [this](const RecordedRequest& r) { return respostaPdv(r); });
}

Answer DocumentManager::respostaPdv(const RecordedRequest& r) {
    // The path after the prefix splits at its first slash: "nfce/status" gives the type "nfce" and
    // the operation "status".
    const QString sub = r.path.mid(prefix().size());
    const QString tipo = sub.section(u'/', 0, 0);
    const QString op = sub.section(u'/', 1);
    // Index of modoStatus and modoPedido: 0 for nfce, 1 for nfe. cte has returned before it is
    // used.
    const int i = tipo == u"nfce" ? 0 : 1;
    const QList<Header> texto = {{"Content-Type", "text/plain; charset=utf-8"}};
    auto ok = [&](const QByteArray& corpo) { return Answer{200, texto, corpo, 0}; };
    // The key of a form body "chaveNota=…" or of a filter "chave=…".
    auto chaveDe = [](const QString& t) {
        // Cutting at "+" or "&" comes before decoding, so an encoded "%26" inside the value does
        // not end it. "chaveNota=123&x=1" gives "123", and a text without "chave" gives an empty
        // key.
        const qsizetype p = t.indexOf(QLatin1String("chave"), 0, Qt::CaseInsensitive);
        if (p < 0) return QString();
        QString v = t.mid(t.indexOf(u'=', p) + 1);
        for (const QChar c : {u'+', u'&'})
            if (v.contains(c)) v = v.left(v.indexOf(c));
        return QUrl::fromPercentEncoding(v.toLatin1());
    };
    if (tipo == u"cte")
        return ok((QStringLiteral("[Config]\r\nModoOperacao=") + modoCTe + QStringLiteral("\r\nAMBIENTE=") + ambienteCTe +
                   QStringLiteral("\r\n"))
                      .toUtf8());
    if (op == u"status")
        return ok(i == 0 ? statusNFCe(ambientePdv_, modoStatus[0], QStringLiteral("Desativado"),
                                      QStringLiteral("107 - Servico em Operacao"))
                         : statusNFePDV(ambientePdv_, modoStatus[1], QStringLiteral("Desativado"),
                                        QStringLiteral("107 - Servico em Operacao")));
    if (op == u"modo") {
        const QString q = QString::fromLatin1(r.rawQuery);
        if (q.toUpper().startsWith(QLatin1String("GETVENCIMENTOCERTIFICADO")))
            return ok(QDateTime::currentDateTime().addDays(200).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")).toUtf8());
        if (q.contains(QLatin1String("GetConfig"), Qt::CaseInsensitive))
            return ok((QStringLiteral("[Config]\r\nModoOperacao=") + modoStatus[i] + QStringLiteral("\r\n")).toUtf8());
        if (q.startsWith(QLatin1String("modo="), Qt::CaseInsensitive)) {
            // The mode asked for is noted before a scripted exception, so a test sees it even when
            // refused. modoStatus is not touched: GetConfig and status go on reporting the mode
            // the test has set there.
            modoPedido[i] = QUrl::fromPercentEncoding(q.mid(5).toLatin1());
            if (!modoExcecao.isEmpty()) return ok(excecao(modoExcecao, QString::fromUtf8("Modo inválido: ") + modoPedido[i]));
            return ok(("OK|Modo alterado para " + modoPedido[i]).toUtf8());
        }
        return ok(("OK|" + modoStatus[i]).toUtf8());
    }
    if (op == u"consulta") {
        // The query is decoded as a whole first, so the "=" of the filter is found even when it
        // was sent as "%3D".
        const QString q = QUrl::fromPercentEncoding(r.rawQuery);
        const QString chave = chaveDe(q.mid(q.indexOf(QLatin1String("Filtro="), 0, Qt::CaseInsensitive) + 7));
        // value() returns a default coupon for an unknown key without storing it, so a query
        // leaves the table as it was.
        const Cupom c = cupons_.value(chave);
        // The "&" right after the name means that this field was asked for alone. The body is then
        // just the XML, and empty unless the coupon is authorised.
        if (q.contains(QLatin1String("Campos=xmldestinatario&"), Qt::CaseInsensitive))
            return ok(c.situacao == u"AUTORIZADA" ? c.xml : QByteArray());
        return ok(linhaConsulta(chave, c));
    }
    const QString chave = chaveDe(QString::fromUtf8(r.body));
    if (op == u"resolve") {
        // Unlike the query, this stores a coupon for a key not seen before, and the changes below
        // are written into the table.
        Cupom& c = cupons_[chave];
        // The coupon's own exception goes before the general one. Either leaves the coupon
        // unchanged, so a later resolve can still succeed.
        const QString falha = c.resolveExcecao.isEmpty() ? resolveExcecaoPadrao : c.resolveExcecao;
        if (!falha.isEmpty()) return ok(excecao(falha, QStringLiteral("O documento não pôde ser resolvido agora")));
        c.situacao = c.resolveSituacao;
        if (c.situacao == u"AUTORIZADA") {
            c.cstat = QStringLiteral("100");
            c.xmotivo = QStringLiteral("Autorizado o uso da NF-e");
            // The protocol is made from the key: "151" and its last 12 characters, 15 in all for a
            // 44-digit key.
            c.protocolo = QStringLiteral("151") + chave.right(12);
            c.dtAutorizacao = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
            // The CDATA wrapper is part of the stored value, since linhaConsulta() appends it as
            // it stands.
            c.xml = ("<![CDATA[<nfeProc versao=\"4.00\"><NFe><infNFe Id=\"NFe" + chave.toLatin1() +
                     "\"/></NFe><protNFe><infProt><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>"
                     "</nfeProc>\\linedelimiter]]>");
        } else {
            // Any outcome other than AUTORIZADA is reported with this one rejection, whatever name
            // resolveSituacao holds.
            c.cstat = QStringLiteral("539");
            c.xmotivo = QStringLiteral("Rejeicao: chave de acesso difere da existente");
        }
        return ok(("OK|" + c.situacao).toUtf8());
    }
    if (op == u"descarta") {
        Cupom& c = cupons_[chave];
        // A refused discard is not counted in descartes and leaves the coupon as it was.
        if (!c.descartaExcecao.isEmpty()) return ok(excecao(c.descartaExcecao, QStringLiteral("Descarte recusado")));
        ++c.descartes;
        c.situacao.clear();
        c.cstat.clear();
        c.xmotivo = QStringLiteral("Documento descartado");
        return ok("OK|Descartado");
    }
    if (op == u"email") return ok("OK|E-mail enviado");
    return Answer{404, {}, "not found", 0};
}

}  // namespace fakes

namespace fakes {

// Takes over every "nfe/" path from handlers and fixed answers registered before, those of
// pontoDeVenda() and emOperacao() included. The delimiter is read at each request.
void DocumentManager::nfe(const QString& delimitador) {
    delimitadorNFe_ = delimitador;
    answer({}, QStringLiteral("nfe/*"), [this](const RecordedRequest& r) { return respostaNFe(r); });
}

// A key seen for the first time gets a copy of padraoNFe, so that default has to be set before the
// first request naming the key; changing it later does not alter notes already stored.
DocumentManager::NotaNFe& DocumentManager::notaNFe(const QString& chave) {
    auto it = notasNFe_.find(chave);
    if (it == notasNFe_.end()) it = notasNFe_.insert(chave, padraoNFe);
    return *it;
}

QString DocumentManager::linhaNFe(const QString& chave, bool comXml) {
    NotaNFe& n = notaNFe(chave);
    const bool autorizada = n.situacao == u"AUTORIZADA";
    // The protocol and date made up here are stored in the note, so repeated queries return the
    // same values.
    if (autorizada && n.protocolo.isEmpty()) n.protocolo = QStringLiteral("151") + chave.right(12);
    if (autorizada && n.dtAutorizacao.isEmpty())
        n.dtAutorizacao = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    // In the 44-digit access key the series takes 3 digits from index 22 and the number 9 from
    // index 25. Going through an integer drops the zeros in front: "000000123" becomes "123".
    const QString nnf = chave.size() == 44 ? QString::number(chave.mid(25, 9).toLongLong()) : QString();
    const QString serie = chave.size() == 44 ? QString::number(chave.mid(22, 3).toInt()) : QString();
    const bool cancelada = n.situacao == u"CANCELADA";
    // The columns follow the order of linhaConsulta(). Protocol and dates depend on the situation,
    // so a rejected note shows them empty even when the note has them set.
    const QStringList campos = {autorizada || cancelada ? n.protocolo : QString(), chave, n.cstat, n.xmotivo, n.situacao,
                                QStringLiteral("0"), QString(), cancelada ? n.dtCancelamento : QString(),
                                autorizada || cancelada ? n.dtAutorizacao : QString(), nnf, serie,
                                cancelada ? n.protocoloCancelamento : QString()};
    QString linha = campos.join(delimitadorNFe_) + delimitadorNFe_;
    // The XML goes after the last delimiter, and only for an authorised note when both the caller
    // and the note ask for it.
    if (comXml && autorizada && n.xmlNaLinha)
        linha += QStringLiteral("<![CDATA[") + nfeProcNFe(chave) + QStringLiteral("]]>");
    return linha;
}

Answer DocumentManager::respostaNFe(const RecordedRequest& r) {
    // The 4 skips "nfe/", which holds because nfe() registers this handler for that pattern alone.
    const QString op = r.path.mid(prefix().size() + 4);
    const QList<Header> texto = {{"Content-Type", "text/plain; charset=utf-8"}};
    auto ok = [&](const QString& corpo) { return Answer{200, texto, corpo.toUtf8(), 0}; };
    auto erro = [&](const QString& nome, const QString& t) {
        return ok(QStringLiteral("EXCEPTION") + delimitadorNFe_ + nome + delimitadorNFe_ + t);
    };
    auto campoForm = [&](const char* nome) {
        // QUrlQuery leaves a "+" as it is, so a blank in the form has to arrive as "%20".
        const QUrlQuery form(QString::fromLatin1(r.body));
        return form.queryItemValue(QLatin1String(nome), QUrl::FullyDecoded);
    };
    if (op == u"modo") {
        const QString q = QString::fromLatin1(r.rawQuery);
        if (q.toUpper().startsWith(QLatin1String("GETVENCIMENTOCERTIFICADO")))
            return ok(QDateTime::currentDateTime().addDays(200).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
        if (q.contains(QLatin1String("getconfig"), Qt::CaseInsensitive))
            return ok(QStringLiteral("[Config]\r\nModoOperacao=") + modoNFe + QStringLiteral("\r\nNumeroAutomatico=") +
                      numeroAutomatico + QStringLiteral("\r\n"));
        const QString m = r.queryValue(QStringLiteral("Modo"));
        // The exception comes before the assignment, so a refused change leaves the old mode in
        // force. An accepted one shows up in later GetConfig and status answers.
        if (!modoNFeExcecao.isEmpty()) return erro(modoNFeExcecao, QString::fromUtf8("Modo inválido: ") + m);
        modoNFe = m;
        return ok(QStringLiteral("OK") + delimitadorNFe_ + QStringLiteral("Modo alterado para ") + m);
    }
    if (op == u"status")
        return ok(QString::fromUtf8(status(QString::fromUtf8("Homologação"), modoNFe == u"NORMAL" ? QStringLiteral("Normal") : modoNFe)));
    if (op == u"envia") {
        // These failures return before the batch is read, so neither the batch nor its notes are
        // recorded.
        switch (falhaEnvio) {
        case FalhaEnvio::Excecao:
            return erro(QStringLiteral("EspdManNFeServerException"), QStringLiteral("Servidor da SEFAZ fora do ar"));
        case FalhaEnvio::Demora:
            return Answer{200, texto, "OK", demoraMs};
        case FalhaEnvio::Lixo:
            return Answer{200, {}, QByteArray("\x01\xff\x13garbage\x00\x7f", 13), 0};
        case FalhaEnvio::Vazia:
            return Answer{200, texto, {}, 0};
        case FalhaEnvio::Nenhuma:
            break;
        }
        const QString arquivo = campoForm("arquivo");
        QString lote;
        QStringList chaves;
        QString atual;
        for (const QString& bruta : arquivo.split(QLatin1Char('\n'))) {
            const QString l = bruta.trimmed();
            if (l.startsWith(QLatin1String("NumLote="))) lote = l.mid(8);
            // Each INCLUIR starts the text anew, so a note's tx2 runs from its INCLUIR to its
            // SALVAR without the batch header before it.
            if (l == u"INCLUIR") atual.clear();
            atual += l + u'\n';
            // The 10 characters of "ID_A03=NFe" are cut off, which leaves the bare key.
            if (l.startsWith(QLatin1String("ID_A03=NFe"))) chaves << l.mid(10);
            // At SALVAR the last key read names the document being closed. A SALVAR before any key
            // is skipped.
            if (l == u"SALVAR" && !chaves.isEmpty()) {
                NotaNFe& n = notaNFe(chaves.last());
                n.tx2 = atual;
                ++n.envios;
                recebeTX2NFe(n);
            }
        }
        // Checked after the loop, so the notes of a batch without a number have been stored and
        // counted by now; only lotes and textosLote stay unchanged.
        if (lote.isEmpty()) return erro(QStringLiteral("EspdManNFeLoteException"), QStringLiteral("Lote sem NumLote"));
        // Sending a batch number again replaces its keys.
        lotes[lote] = chaves;
        textosLote[lote] = arquivo;
        return ok(QStringLiteral("OK") + delimitadorNFe_ + QStringLiteral("Lote ") + lote + QStringLiteral(" recebido"));
    }
    if (op == u"consulta") {
        const QString filtro = r.queryValue(QStringLiteral("Filtro"));
        if (filtro.startsWith(QLatin1String("lote="))) {
            QStringList linhas;
            // An unknown batch has no keys and gives an empty body. Notes marked semLinha are left
            // out, as if the server had no row for them yet.
            for (const QString& c : lotes.value(filtro.mid(5)))
                if (!notaNFe(c).semLinha) linhas << linhaNFe(c, true);
            return ok(linhas.join(QStringLiteral("\r\n")));
        }
        // A query by key returns the row without the XML; the batch query above may include it.
        if (filtro.startsWith(QLatin1String("chave="))) return ok(linhaNFe(filtro.mid(6), false));
        return erro(QStringLiteral("EspdManNFeFiltroException"), QStringLiteral("Filtro desconhecido"));
    }
    if (op == u"xml") {
        const QString chave = r.queryValue(QStringLiteral("ChaveNota"));
        const NotaNFe& n = notaNFe(chave);
        if (n.situacao != u"AUTORIZADA")
            return erro(QStringLiteral("EspdManNFeHandleNotFoundException"), QStringLiteral("Nota não autorizada"));
        return ok(nfeProcNFe(chave));
    }
    const QString chave = campoForm("chaveNota");
    if (op == u"resolve") {
        NotaNFe& n = notaNFe(chave);
        // Counted before the outcome is decided, so failed attempts are included.
        ++n.resolves;
        if (!n.resolveExcecao.isEmpty()) return erro(n.resolveExcecao, QString::fromUtf8("A nota não pôde ser resolvida"));
        // A note with recusa set keeps its situation, however often it is resolved, and the answer
        // still begins with OK.
        if (!n.recusa.isEmpty()) return ok(QStringLiteral("OK") + delimitadorNFe_ + n.situacao);  // refused again
        n.situacao = n.resolveSituacao;
        if (n.situacao == u"AUTORIZADA") {
            n.cstat = QStringLiteral("100");
            n.xmotivo = QStringLiteral("Autorizado o uso da NF-e");
        }
        return ok(QStringLiteral("OK") + delimitadorNFe_ + n.situacao);
    }
    if (op == u"descarta") {
        NotaNFe& n = notaNFe(chave);
        // Only the count changes here; the note keeps its situation, unlike a coupon discarded in
        // respostaPdv().
        ++n.descartes;
        return ok(QStringLiteral("OK") + delimitadorNFe_ + QStringLiteral("Descartado"));
    }
    return Answer{404, {}, "not found", 0};
}

QByteArray DocumentManager::pdfMinimo(const QString& texto) {
    // One page with one line of text; offsets of the cross-reference table computed.
    QByteArray t = texto.toLatin1();
    // The backslash must be escaped first, or those added for the parentheses would be doubled.
    // "a(b" becomes "a\(b".
    t.replace('\\', "\\\\").replace('(', "\\(").replace(')', "\\)");
    const QByteArray conteudo = "BT /F1 12 Tf 72 720 Td (" + t + ") Tj ET";
    QList<QByteArray> objetos = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + QByteArray::number(conteudo.size()) + " >>\nstream\n" + conteudo + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> posicoes;
    for (int i = 0; i < objetos.size(); ++i) {
        // The offset is taken just before the object is written, as the cross-reference table
        // needs the byte where it begins. The header has 9 bytes, so the first is 9.
        posicoes << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objetos[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // The table has one entry more than there are objects, because number 0 is the head of the
    // free list.
    pdf += "xref\n0 " + QByteArray::number(objetos.size() + 1) + "\n0000000000 65535 f \n";
    // Each entry must be exactly 20 bytes: a 10-digit offset, a 5-digit generation, the letter,
    // the blanks and the newline. Dropping the blank before the newline would break that.
    for (qsizetype p : posicoes) pdf += QByteArray::number(p).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objetos.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

void DocumentManager::impressoes() {
    answer("GET", QStringLiteral("pdf/*"), [this](const RecordedRequest& r) {
        ++pdfsBaixados;
        if (falhaImpressao == FalhaImpressao::NaoPdf)
            return Answer{200, {{"Content-Type", "text/html"}}, "<html><body>login</body></html>", 0};
        // The last part of the path up to its first dot: "pdf/123.pdf" gives "123".
        const QString nome = r.path.section(u'/', -1).section(u'.', 0, 0);
        return Answer{200, {{"Content-Type", "application/pdf"}}, pdfMinimo(QStringLiteral("Documento ") + nome), 0};
    });
    answer("GET", QStringLiteral("*/imprime"), [this](const RecordedRequest& r) {
        // Kept before any failure, as the document type and its query: "nfe?ChaveNota=123".
        pedidosImpressao << r.path.section(u'/', -2, -2) + u'?' + QString::fromUtf8(r.rawQuery);
        switch (falhaImpressao) {
            case FalhaImpressao::Excecao:
                return Answer{200, {}, excecao(QStringLiteral("EDocException"), QString::fromUtf8("Documento não encontrado")), 0};
            case FalhaImpressao::Demora: return Answer{200, {}, "OK", 60000};
            case FalhaImpressao::Recusa: return Answer{500, {}, "Internal Server Error", 0};
            case FalhaImpressao::Lixo: return Answer{200, {}, QByteArray("\x01\x02\xff garbage \x7f"), 0};
            default: break;
        }
        // The parameter may be spelled either way and an absent one adds nothing, so the joined
        // text is "1" when one of them asks for the address.
        const QString url = r.queryValue(QStringLiteral("url")) + r.queryValue(QStringLiteral("Url"));
        if (url != QLatin1String("1")) return Answer{200, {}, "OK", 0};
        QString nome = r.queryValue(QStringLiteral("ChaveNota"));
        if (nome.isEmpty()) nome = r.queryValue(QStringLiteral("NumRPS"));
        // Another loopback host with the same port and path, so the address differs from the
        // server's own only in its origin.
        const QString origem = falhaImpressao == FalhaImpressao::OutraOrigem
                                   ? QStringLiteral("http://127.0.0.2:%1").arg(server_.port())
                                   : server_.baseUrl().toString();
        return Answer{200, {}, (origem + prefix() + QStringLiteral("pdf/") + nome + QStringLiteral(".pdf")).toUtf8(), 0};
    });
}

}  // namespace fakes
