// The document manager's NFS-e routes: the fake keeps each note's state by
// its integration id, with the handle and RPS it was sent with.
#include "tests/fakes/document_manager.h"

#include <QUrlQuery>

namespace fakes {

namespace {

// Turns a form body into fields. Latin-1 carries each byte over as it is, percent escapes are then
// decoded, and a name sent twice keeps its last value.
QMap<QString, QString> formulario(const QByteArray& corpo) {
    QMap<QString, QString> m;
    for (const auto& [k, v] : QUrlQuery(QString::fromLatin1(corpo)).queryItems(QUrl::FullyDecoded)) m[k] = v;
    return m;
}

// One field encoded whole: name=value lines.
QMap<QString, QString> linhasCodificadas(const QByteArray& corpo) {
    QMap<QString, QString> m;
    // The body is decoded before it is split, so an encoded line break ends a line just as a plain
    // one does. A carriage return left at the end is cut, or it would stay in the value.
    for (QString l : QUrl::fromPercentEncoding(corpo).split(u'\n')) {
        if (l.endsWith(u'\r')) l.chop(1);
        const qsizetype i = l.indexOf(u'=');
        // Lines with no "=" or with nothing before it are dropped. Only the first "=" separates,
        // so "assunto=a=b" gives "a=b".
        if (i > 0) m.insert(l.left(i), l.mid(i + 1));
    }
    return m;
}

// "a=1+and+b=2" as its terms.
QMap<QString, QString> termos(const QString& filtro) {
    QMap<QString, QString> m;
    // Names are lowered for the look-ups in the consult, values keep their case:
    // "NRPS=12+and+serie=A" gives nrps 12 and serie A.
    for (const QString& t : filtro.split(QStringLiteral("+and+"))) m.insert(t.section(u'=', 0, 0).toLower(), t.section(u'=', 1));
    return m;
}

// The first line with the name wins, whatever its case. An absent name gives a null string, which
// adds nothing when joined to another.
QString valor(const QStringList& linhas, const QString& nome) {
    for (const QString& l : linhas)
        if (l.section(u'=', 0, 0).compare(nome, Qt::CaseInsensitive) == 0) return l.section(u'=', 1).trimmed();
    return {};
}

}  // namespace

void DocumentManager::nfse() {
    for (const char* op : {"envia", "resolve", "descarta", "email", "consulta"})
        answer({}, QStringLiteral("nfse/") + QLatin1String(op),
               [this](const RecordedRequest& r) { return respostaNFSe(r); });
}

// Finds the note or creates it from padraoNFSe, so asking for an id is enough to make an entry. An
// id already set in the template is kept.
DocumentManager::NotaNFSe& DocumentManager::notaNFSe(const QString& id) {
    auto it = notasNFSe_.find(id);
    if (it == notasNFSe_.end()) {
        it = notasNFSe_.insert(id, padraoNFSe);
        if (it->idintegracao.isEmpty()) it->idintegracao = id;
    }
    return *it;
}

Answer DocumentManager::respostaNFSe(const RecordedRequest& r) {
    // The 5 is the length of "nfse/", leaving just the operation's name after the prefix.
    const QString op = r.path.mid(prefix().size() + 5);
    const QList<Header> texto = {{"Content-Type", "text/plain; charset=utf-8"}};
    auto ok = [&](const QString& corpo) { return Answer{200, texto, corpo.toUtf8(), 0}; };
    // Exceptions travel with status 200; a client can tell them only by the body.
    auto erro = [&](const QString& nome, const QString& t) { return ok(QString::fromUtf8(excecao(nome, t))); };
    // Comes before the recording, so a refused request leaves no trace in the lists or the notes.
    if (recusaNFSe) return Answer{500, texto, "Internal Server Error", 0};
    // Skips notes not marked conhecida, so a discarded one is no longer found by its handle. The
    // pointer is into the map itself, which lets the discard change the note.
    auto porHandle = [&](const QString& h) -> NotaNFSe* {
        for (NotaNFSe& n : notasNFSe_)
            if (n.conhecida && n.handle == h) return &n;
        return nullptr;
    };
    if (op == u"envia") {
        // Recorded before the failure is chosen: a failed send shows up here, yet stores no note,
        // since each failing case returns ahead of the loop below.
        enviosNFSe << formulario(r.body).value(QStringLiteral("arquivo"));
        if (registroNFSe) registroNFSe(op, enviosNFSe.last());
        switch (falhaEnvioNFSe) {
        case FalhaEnvio::Excecao:
            return erro(QStringLiteral("EspdManNFSeServerException"), QStringLiteral("Prefeitura fora do ar"));
        case FalhaEnvio::Demora:
            return Answer{200, texto, "OK", demoraMs};
        case FalhaEnvio::Lixo:
            // The length is given because the text holds a zero byte, where a plain conversion
            // would stop.
            return Answer{200, {}, QByteArray("\x01\xff\x13garbage|\x00\x7f", 14), 0};
        case FalhaEnvio::Vazia:
            return Answer{200, texto, {}, 0};
        case FalhaEnvio::Nenhuma:
            break;
        }
        QStringList linhas;
        const QStringList registros = enviosNFSe.last().split(QStringLiteral("INCLUIRRPS"));
        // Starts at 1 because piece 0 is whatever stood before the first marker: two RPS split
        // into three pieces.
        for (int i = 1; i < registros.size(); ++i) {
            const QStringList l = registros[i].split(QStringLiteral("\r\n"));
            const QString id = valor(l, QStringLiteral("IDINTEGRACAO"));
            NotaNFSe& n = notaNFSe(id);
            // Joins two alternative names, counting on one of them being absent: 12 and nothing
            // give "12", but 12 and 34 would give "1234".
            const QString nrps = valor(l, QStringLiteral("NUMERORPS")) + valor(l, QStringLiteral("NUMERORT"));
            const QString serie = valor(l, QStringLiteral("SERIERPS")) + valor(l, QStringLiteral("CODIGOSERIERT"));
            // A note scripted as existing keeps its state and its count of sends; it only adds a
            // refusal line, and the other RPS of the file go on.
            if (n.jaExiste) {
                linhas << QString::fromUtf8("EspdManNFSeJaExiste|Já existe RPS com rps(") + nrps +
                              QString::fromUtf8(") e série(") + serie + QStringLiteral(") para este prestador");
                continue;
            }
            ++n.envios;
            n.tx2 = QStringLiteral("INCLUIRRPS") + registros[i];
            n.nrps = nrps;
            n.serie = serie;
            // A handle already there is kept, so a note sent again, even after a discard, answers
            // with the same one.
            if (n.handle.isEmpty()) n.handle = QString::number(proximoHandleNFSe_++);
            n.conhecida = true;
            linhas << n.handle + QStringLiteral("|") + id + QStringLiteral("|Recebida");
        }
        // Tested for null, not empty, so an empty body can be scripted too. It replaces just the
        // answer: the notes above are already stored.
        if (!respostaEnvioNFSe.isNull()) return ok(respostaEnvioNFSe);
        if (linhas.isEmpty()) return erro(QStringLiteral("EspdManNFSeTx2Exception"), QStringLiteral("Nenhum RPS no arquivo"));
        return ok(linhas.join(QStringLiteral("\r\n")));
    }
    if (op == u"resolve") {
        // Recorded only; no note changes state.
        resolvesNFSe << formulario(r.body);
        return ok(QStringLiteral("OK"));
    }
    if (op == u"descarta") {
        const auto campos = formulario(r.body);
        descartesNFSe << campos;
        NotaNFSe* n = porHandle(campos.value(QStringLiteral("handle")));
        if (!n) return erro(QStringLiteral("EspdManNFSeException"), QString::fromUtf8("Handle não encontrado"));
        // A scripted exception leaves the note known and its discards uncounted.
        if (!n->descartaExcecao.isEmpty()) return erro(QStringLiteral("EspdManNFSeException"), n->descartaExcecao);
        ++n->descartes;
        // The note stays in the map but is hidden from handle look-ups and consults until sent
        // again, so discarding it twice gets "not found" the second time.
        n->conhecida = false;
        return ok(QStringLiteral("OK"));
    }
    if (op == u"email") {
        // This body is one encoded block of lines, unlike the form fields of the other posts.
        emailsNFSe << linhasCodificadas(r.body);
        if (registroNFSe) registroNFSe(op, QUrl::fromPercentEncoding(r.body));
        if (!emailExcecaoNFSe.isEmpty()) return erro(QStringLiteral("EspdManNFSeEmailException"), emailExcecaoNFSe);
        return ok(QStringLiteral("OK,Email enviado com sucesso"));
    }
    if (op == u"consulta") {
        const QString filtro = r.queryValue(QStringLiteral("Filtro"));
        consultasNFSe << filtro;
        const auto t = termos(filtro);
        NotaNFSe* n = nullptr;
        // A handle decides alone and the filter's other terms are ignored.
        if (t.contains(QStringLiteral("handle"))) {
            n = porHandle(t.value(QStringLiteral("handle")));
        } else {
            // There is no break, so the last match wins. The map runs in order of id: with ids
            // "10" and "11" sharing number and series, "11" is answered.
            for (NotaNFSe& c : notasNFSe_) {
                if (!c.conhecida) continue;
                if (t.contains(QStringLiteral("idintegracao")) && c.idintegracao == t.value(QStringLiteral("idintegracao")))
                    n = &c;
                else if (t.contains(QStringLiteral("nrps")) && c.nrps == t.value(QStringLiteral("nrps")) &&
                         c.serie == t.value(QStringLiteral("serie")))
                    n = &c;
            }
        }
        if (!n) return ok(QStringLiteral("Nenhum registro encontrado"));
        const QString campos = r.queryValue(QStringLiteral("Campos"));
        // A handle is answered only when asked for by itself; in a longer list it falls to the
        // empty default below.
        if (campos == u"handle") return ok(n->handle);
        const bool autorizada = n->situacao == u"AUTORIZADA" || n->situacao == u"CANCELADA";
        // Made at the first consult that needs it and kept in the note, so later ones repeat it:
        // handle 7 gives "NFS7". A cancelled note counts as authorised and still shows it.
        if (autorizada && n->protocolo.isEmpty()) n->protocolo = QStringLiteral("NFS") + n->handle;
        QStringList l;
        // Fields come back in the order asked, and an unknown name still yields an empty one, so
        // positions hold: "situacao,x,nrps" gives "AUTORIZADA||12".
        for (const QString& c : campos.split(u',')) {
            const QString k = c.toLower();
            l << (k == u"nprotocolo"       ? (autorizada ? n->protocolo : QString())
                  : k == u"idintegracao"   ? n->idintegracao
                  : k == u"motivo"         ? n->motivo
                  : k == u"situacao"       ? n->situacao
                  : k == u"envemail"       ? QStringLiteral("0")
                  : k == u"email"          ? QString()
                  : k == u"dtcancelamento" ? n->dtCancelamento
                  : k == u"dtautorizacao"  ? (autorizada ? n->dtAutorizacao : QString())
                  : k == u"nrps"           ? n->nrps
                  : k == u"serie"          ? n->serie
                  : k == u"nprotcanc"      ? n->nprotcanc
                                           : QString());
        }
        return ok(l.join(u'|'));
    }
    return erro(QStringLiteral("EspdManNFSeException"), QStringLiteral("Caminho desconhecido"));
}

}  // namespace fakes
