// The document manager's MDF-e routes: the fake keeps each manifest's state by key.
#include "tests/fakes/document_manager.h"

#include <QDateTime>
#include <QUrlQuery>

namespace fakes {

namespace {

// A form's fields, decoded.
QMap<QString, QString> campos(const QString& corpo) {
    QMap<QString, QString> m;
    // A name sent twice keeps its last value, and names keep their letter case, so lookups must
    // spell them exactly.
    for (const auto& [k, v] : QUrlQuery(corpo).queryItems(QUrl::FullyDecoded)) m[k] = v;
    return m;
}

}  // namespace

// The catch-all is registered first. It also matches the print paths, and rotaAnterior prefers the
// newest match, so the narrower routes have to come after it.
void DocumentManager::mdfe() {
    answer({}, QStringLiteral("mdfe/*"), [this](const RecordedRequest& r) { return respostaMDFe(r); });
    impressoesMDFe();
}

// "mdfe/imprime": with Url=1 the address of the DAMDFE it serves under
// "mdfe/pdf/" (a one-page PDF naming the key), otherwise "OK" (printed);
// `falhaImpressao` Excecao answers an exception, NaoPdf serves a page that is no PDF.
void DocumentManager::impressoesMDFe() {
    answer("GET", QStringLiteral("mdfe/imprime"), [this](const RecordedRequest& r) {
        // Recorded before any fault, in the form "mdfe?" plus the raw query, so a failed print is
        // seen as well.
        pedidosImpressao << QStringLiteral("mdfe?") + QString::fromUtf8(r.rawQuery);
        if (falhaImpressao == FalhaImpressao::Excecao)
            return Answer{200, {}, excecao(QStringLiteral("EspdManMDFeServerException"),
                                           QString::fromUtf8("MDFe não encontrado")), 0};
        if (r.queryValue(QStringLiteral("Url")) != QLatin1String("1")) return Answer{200, {}, "OK", 0};
        // The address leads to the route below, which reads the key back from the file name.
        return Answer{200, {},
                      (server_.baseUrl().toString() + prefix() + QStringLiteral("mdfe/pdf/") +
                       r.queryValue(QStringLiteral("ChaveNota")) + QStringLiteral(".pdf"))
                          .toUtf8(),
                      0};
    });
    answer("GET", QStringLiteral("mdfe/pdf/*"), [this](const RecordedRequest& r) {
        // Counts each request for a PDF, including those answered with the HTML page.
        ++pdfsBaixados;
        if (falhaImpressao == FalhaImpressao::NaoPdf)
            return Answer{200, {{"Content-Type", "text/html"}}, "<html><body>login</body></html>", 0};
        // Takes the last path segment up to its first dot, so "123.pdf" puts "123" in the
        // document.
        return Answer{200, {{"Content-Type", "application/pdf"}},
                      pdfMinimo(QStringLiteral("DAMDFE ") + r.path.section(u'/', -1).section(u'.', 0, 0)), 0};
    });
}

// Finds a manifest's state or creates it from padraoMDFe. Any lookup can add an entry, and entries
// already made do not follow later changes to the default.
DocumentManager::ManifestoMDFe& DocumentManager::manifestoMDFe(const QString& chave) {
    auto it = manifestosMDFe_.find(chave);
    if (it == manifestosMDFe_.end()) it = manifestosMDFe_.insert(chave, padraoMDFe);
    return *it;
}

// Answers the "mdfe/" operations other than printing. They share the manifests' state: a send
// stores text, an event or a resolve changes the state, and a consult or XML request reads it.
// Exceptions travel with status 200, and an unknown operation gets a 404.
Answer DocumentManager::respostaMDFe(const RecordedRequest& r) {
    // The 5 skips "mdfe/", leaving the operation name.
    const QString op = r.path.mid(prefix().size() + 5);
    const QList<Header> texto = {{"Content-Type", "text/plain; charset=utf-8"}};
    auto ok = [&](const QString& corpo) { return Answer{200, texto, corpo.toUtf8(), 0}; };
    auto erro = [&](const QString& nome, const QString& t) { return ok(QString::fromUtf8(excecao(nome, t))); };
    const QString corpo = QString::fromLatin1(r.body);
    const QString consulta = QString::fromLatin1(r.rawQuery);
    // A text set in statusMDFe is sent byte for byte in place of the standard one.
    if (op == u"status")
        return statusMDFe.isEmpty()
                   ? ok(QString::fromUtf8(
                         "[Status]\r\nAMBIENTE=Homologação|\r\nMODOATUAL=Normal|\r\nNORMAL=107 - Servico em Operacao|"
                         "\r\n[Estatística]\r\nLotes=0"))
                   : Answer{200, texto, statusMDFe, 0};
    if (op == u"modo") {
        // These queries share the path with the mode change and must be caught first, or they
        // would overwrite modoMDFePedido.
        if (consulta.toUpper().startsWith(QLatin1String("GETVENCIMENTOCERTIFICADO")))
            return ok(QDateTime::currentDateTime().addDays(200).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
        if (consulta.startsWith(QLatin1String("GetConfig="), Qt::CaseInsensitive) ||
            consulta.compare(QLatin1String("getconfig"), Qt::CaseInsensitive) == 0)
            return ok(QStringLiteral("[Config]\r\nModoOperacao=NORMAL\r\nNumeroAutomatico=") + numeroAutomaticoMDFe +
                      QStringLiteral("\r\n"));
        modoMDFePedido = r.queryValue(QStringLiteral("Modo"));
        return ok(QStringLiteral("OK|Modo alterado para ") + modoMDFePedido);
    }
    if (op == u"envia") {
        // The send is recorded even if it fails. The faults below return before any manifest is
        // touched, so neither its counter nor its text changes.
        enviosMDFe << campos(corpo).value(QStringLiteral("arquivo"));
        switch (falhaEnvioMDFe) {
        case FalhaEnvio::Excecao:
            return erro(QStringLiteral("EspdManMDFeServerException"), QStringLiteral("Servidor da SEFAZ fora do ar"));
        case FalhaEnvio::Demora:
            return Answer{200, texto, "OK", demoraMs};
        case FalhaEnvio::Lixo:
            return Answer{200, {}, QByteArray("\x01\xff\x13garbage\x00\x7f", 13), 0};
        case FalhaEnvio::Vazia:
            return Answer{200, texto, {}, 0};
        case FalhaEnvio::Nenhuma:
            break;
        }
        QStringList chaves;
        for (const QString& bruta : enviosMDFe.last().split(QLatin1Char('\n'))) {
            const QString l = bruta.trimmed();
            // The 9 skips "id_3=MDFe", so only the key is kept.
            if (l.startsWith(QLatin1String("id_3=MDFe"), Qt::CaseInsensitive)) chaves << l.mid(9);
        }
        // Each manifest's text runs from its frame to the next one.
        const QStringList partes = enviosMDFe.last().split(QStringLiteral("incluirenviMDFe"));
        // The first part is what comes before the first frame, so manifest i has its text in part
        // i + 1. With two manifests there are three parts, and keys 0 and 1 take parts 1 and 2.
        // This relies on one key per frame, in the same order.
        for (int i = 0; i < chaves.size(); ++i) {
            ManifestoMDFe& m = manifestoMDFe(chaves[i]);
            ++m.envios;
            // Splitting removed the frame name, so it is put back. A part that does not exist
            // gives an empty text, not an index error.
            m.tx2 = QStringLiteral("incluirenviMDFe") + partes.value(i + 1);
        }
        // The custom answer comes after the manifests are updated and before the check for an
        // empty file, so it is sent even when no manifest was found.
        if (!respostaEnvioMDFe.isEmpty()) return ok(respostaEnvioMDFe);
        if (chaves.isEmpty())
            return erro(QStringLiteral("EspdManMDFeTx2Exception"), QStringLiteral("Nenhum MDFe no arquivo"));
        QStringList linhas;
        for (const QString& c : chaves) linhas << QStringLiteral("MDFE|") + c + QStringLiteral("|Recebido");
        return ok(linhas.join(QStringLiteral("\r\n")));
    }
    if (op == u"consulta") {
        // Counts refused filters too.
        ++consultasMDFe;
        const QString filtro = r.queryValue(QStringLiteral("Filtro"));
        if (!filtro.startsWith(QLatin1String("chave=")))
            return erro(QStringLiteral("EspdManMDFeFiltroException"), QStringLiteral("Filtro desconhecido"));
        const QString chave = filtro.mid(6);
        ManifestoMDFe& m = manifestoMDFe(chave);
        // A closed or cancelled manifest was authorised before, so it keeps its protocol,
        // authorisation date and XML in the answers.
        const bool autorizado = m.situacao == u"AUTORIZADA" || m.situacao == u"ENCERRADA" || m.situacao == u"CANCELADA";
        // Made up on the first consult that finds it authorised, then stored so that later
        // consults repeat it.
        if (autorizado && m.protocolo.isEmpty()) m.protocolo = QStringLiteral("958") + chave.right(12);
        QStringList l;
        // The caller chooses the fields and their order, in any letter case. Each name gives
        // exactly one value, empty if unknown, so positions stay aligned: "cstat,foo,chave" with
        // cstat "100" gives "100", an empty value and the key.
        for (const QString& c : r.queryValue(QStringLiteral("Campos")).split(u',')) {
            const QString k = c.toLower();
            // Without an authorisation the exception text takes the place of the XML inside the
            // line, while the other fields are still answered.
            if (k == u"xml")
                l << (autorizado ? QStringLiteral("<mdfeProc versao=\"3.00\"><MDFe><infMDFe Id=\"MDFe") + chave +
                                       QStringLiteral("\"/></MDFe></mdfeProc>")
                                 : QString::fromUtf8(excecao(QStringLiteral("EspdManMDFeException"),
                                                             QString::fromUtf8("MDFe sem XML"))));
            else if (k == u"xmlcancdestinatario")
                l << (m.situacao == u"CANCELADA" ? QStringLiteral("<![CDATA[<procCancMDFe versao=\"3.00\"><chMDFe>") +
                                                       chave + QStringLiteral("</chMDFe></procCancMDFe>]]>")
                                                 : QString());
            else if (k == u"nprotenvio")
                l << (autorizado ? m.protocolo : QString());
            else if (k == u"chave")
                l << chave;
            else if (k == u"cstat")
                l << m.cstat;
            else if (k == u"motivo")
                l << m.xmotivo;
            else if (k == u"situacao")
                l << m.situacao;
            else if (k == u"envemail")
                l << QStringLiteral("0");
            else if (k == u"dtcancelamento")
                l << m.dtCancelamento;
            else if (k == u"dtautorizacao")
                l << (autorizado ? m.dtAutorizacao : QString());
            else if (k == u"nmdf")
                l << (chave.size() == 44 ? QString::number(chave.mid(25, 9).toLongLong()) : QString());
            else if (k == u"serie")
                l << (chave.size() == 44 ? QString::number(chave.mid(22, 3).toInt()) : QString());
            else if (k == u"nprotcanc")
                l << m.protocoloCancelamento;
            else if (k == u"dtencerramento")
                l << m.dtEncerramento;
            else if (k == u"nprotenc")
                l << m.protocoloEncerramento;
            else
                l << QString();
        }
        // The values are only separated by pipes; unlike the CT-e line, there is none at the end.
        return ok(l.join(u'|'));
    }
    if (op == u"xml") {
        const QString chave = r.queryValue(QStringLiteral("ChaveNota"));
        // The lookup creates an unknown manifest with the default state, so padraoMDFe decides
        // whether a key never sent has an XML.
        const QString s = manifestoMDFe(chave).situacao;
        if (s != u"AUTORIZADA" && s != u"CANCELADA" && s != u"ENCERRADA")
            return erro(QStringLiteral("EspdManMDFeHandleNotFoundException"), QString::fromUtf8("MDFe não autorizado"));
        return ok(QStringLiteral("<mdfeProc versao=\"3.00\"><MDFe><infMDFe Id=\"MDFe") + chave +
                  QStringLiteral("\"/></MDFe></mdfeProc>"));
    }
    if (op == u"email") {
        QMap<QString, QString> m;
        // The whole body is one encoded list, so it is decoded first and then split into lines.
        for (const QString& l : QUrl::fromPercentEncoding(r.body).split(QStringLiteral("\r\n"))) {
            const qsizetype i = l.indexOf(u'=');
            // Lines without an equals sign, or with nothing before it, are skipped. Later equals
            // signs stay in the value.
            if (i > 0) m[l.left(i)] = l.mid(i + 1);
        }
        // Kept before the exception check, so a test can see an e-mail that was refused.
        emailsMDFe << m;
        if (!emailExcecao.isEmpty()) return erro(QStringLiteral("EspdManMDFeEmailException"), emailExcecao);
        return ok(QStringLiteral("Email enviado com sucesso"));
    }
    if (op == u"cancela" || op == u"encerra" || op == u"inccond") {
        QMap<QString, QString> f = campos(corpo);
        // Adds the operation to the recorded form under a name of its own, since the three events
        // share one list and the form alone does not tell them apart.
        f[QStringLiteral("_evento")] = op;
        eventosMDFe << f;
        ManifestoMDFe& m = manifestoMDFe(f.value(QStringLiteral("ChaveNota")));
        // The event is already recorded, but both faults return before the manifest's state
        // changes. The delayed one even answers "OK".
        if (falhaCancelamento == FalhaCancelamento::Excecao)
            return erro(QStringLiteral("EspdManMDFeEventoException"), QStringLiteral("Evento rejeitado"));
        if (falhaCancelamento == FalhaCancelamento::Demora) return Answer{200, texto, "OK", demoraMs};
        if (op == u"cancela") {
            // Any code but 135 is a refusal: the state stays, and the reply starts with an empty
            // protocol. A code of "220" gives a text beginning "|220|".
            if (cstatCancelamentoMDFe != u"135")
                return ok(QStringLiteral("|") + cstatCancelamentoMDFe +
                          QString::fromUtf8("|Rejeição: Evento de cancelamento fora do prazo"));
            m.situacao = QStringLiteral("CANCELADA");
            m.protocoloCancelamento = QStringLiteral("958") + f.value(QStringLiteral("ChaveNota")).right(12);
            // A fixed time keeps the consult's output the same from run to run.
            m.dtCancelamento = QStringLiteral("28/12/2026 16:40:00");
            return ok(m.protocoloCancelamento + QStringLiteral("|135|Evento registrado e vinculado a MDF-e"));
        }
        if (op == u"encerra") {
            // The closed state still counts as authorised in the consult and XML answers, so the
            // manifest's document stays available.
            m.situacao = QStringLiteral("ENCERRADA");
            m.protocoloEncerramento = QStringLiteral("959") + f.value(QStringLiteral("ChaveNota")).right(12);
            m.dtEncerramento = QStringLiteral("28/12/2026 17:05:00");
            m.xmotivo = QStringLiteral("Evento registrado e vinculado a MDF-e");
            m.cstat = QStringLiteral("135");
            return ok(m.protocoloEncerramento + QStringLiteral("|135|Evento registrado e vinculado a MDF-e"));
        }
        // Adding a driver changes no state; the recorded form is its only trace, and the reply
        // leaves the protocol empty.
        return ok(QStringLiteral("|135|Evento registrado e vinculado a MDF-e"));
    }
    // Here the field starts with a small letter, unlike the events' "ChaveNota", and the map tells
    // the two apart. An operation not known below also creates this entry before its 404.
    const QString chave = campos(corpo).value(QStringLiteral("chaveNota"));
    ManifestoMDFe& m = manifestoMDFe(chave);
    if (op == u"resolve") {
        // Failed attempts count as well, while descartes below grows only when a discard succeeds.
        ++m.resolves;
        if (!m.resolveExcecao.isEmpty()) return erro(m.resolveExcecao, QString::fromUtf8("O MDFe não pôde ser resolvido"));
        // The test sets the outcome in resolveSituacao beforehand. Only an authorised one also
        // updates the code and reason; otherwise those keep their earlier values.
        m.situacao = m.resolveSituacao;
        if (m.situacao == u"AUTORIZADA") {
            m.cstat = QStringLiteral("100");
            m.xmotivo = QStringLiteral("Autorizado o uso do MDF-e");
        }
        return ok(QStringLiteral("OK|") + m.situacao);
    }
    if (op == u"descarta") {
        // This setting is the exception's message under a fixed name, whereas resolveExcecao gives
        // the name and the message is fixed.
        if (!m.descartaExcecao.isEmpty()) return erro(QStringLiteral("EspdManMDFeException"), m.descartaExcecao);
        ++m.descartes;
        // Discarding empties the state but keeps the entry, with its counters and last text. The
        // next lookup finds that entry and does not start again from padraoMDFe.
        m.situacao.clear();
        return ok(QStringLiteral("OK|Descartado"));
    }
    return Answer{404, {}, "not found", 0};
}

}  // namespace fakes
