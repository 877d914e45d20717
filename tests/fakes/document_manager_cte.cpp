// The document manager's CT-e routes: the fake keeps each CT-e's state by key.
#include "tests/fakes/document_manager.h"

#include <QDateTime>
#include <QUrlQuery>

namespace fakes {

// Registers one route for the whole "cte/" branch. The empty method stands for any verb, as
// rotaAnterior reads it, so respostaCTe has to tell the operations apart by path alone.
void DocumentManager::cte() {
    answer({}, QStringLiteral("cte/*"), [this](const RecordedRequest& r) { return respostaCTe(r); });
}

// Finds the state kept for a key or creates it as a copy of padraoCTe, so even a consult of an
// unknown key adds an entry. A later change to padraoCTe does not reach keys already touched. The
// reference points into documentosCTe_, so callers change the stored state directly.
DocumentManager::DocumentoCTe& DocumentManager::documentoCTe(const QString& chave) {
    auto it = documentosCTe_.find(chave);
    if (it == documentosCTe_.end()) it = documentosCTe_.insert(chave, padraoCTe);
    return *it;
}

// Builds one consult line: twelve values by position, each followed by a pipe, then the XML when
// asked for. A value that does not apply is left empty instead of dropped, because the reader can
// only tell the values apart by position.
QString DocumentManager::linhaCTe(const QString& chave, bool comXml) {
    DocumentoCTe& d = documentoCTe(chave);
    const bool autorizado = d.situacao == u"AUTORIZADA";
    // The protocol is made up the first time an authorised CT-e is listed and then stored, so
    // later lines repeat it and it is still there once the state turns to CANCELADA. It is "152"
    // plus the last twelve characters of the key.
    if (autorizado && d.protocolo.isEmpty()) d.protocolo = QStringLiteral("152") + chave.right(12);
    // The number sits at offset 25 of a 44-character key, nine digits long. Going through an
    // integer drops the leading zeros, so "000000123" is listed as "123". A key of any other
    // length gives an empty value.
    const QString numero = chave.size() == 44 ? QString::number(chave.mid(25, 9).toLongLong()) : QString();
    const QString serie = chave.size() == 44 ? QString::number(chave.mid(22, 3).toInt()) : QString();
    const bool cancelado = d.situacao == u"CANCELADA";
    const QStringList campos = {autorizado || cancelado ? d.protocolo : QString(), chave, d.cstat, d.xmotivo,
                                d.situacao, QStringLiteral("0"), QString(), cancelado ? d.dtCancelamento : QString(),
                                autorizado || cancelado ? d.dtAutorizacao : QString(), numero, serie,
                                cancelado ? d.protocoloCancelamento : QString()};
    QString linha = campos.join(u'|') + u'|';
    // The XML comes after the closing pipe, as a thirteenth value. A cancelled CT-e gets none,
    // though its protocol and authorisation date are still listed.
    if (comXml && autorizado && d.xmlNaLinha)
        linha += QStringLiteral("<![CDATA[<cteProc versao=\"4.00\"><CTe><infCte Id=\"CTe") + chave +
                 QStringLiteral("\"/></CTe><protCTe><infProt><nProt>") + d.protocolo +
                 QStringLiteral("</nProt></infProt></protCTe></cteProc>]]>");
    return linha;
}

// Dispatches on the last part of the path. Operations that read the query or the "arquivo" field
// return first; what is left takes its key from the form's "chaveNota". Manager errors are
// exception texts sent with status 200, so a client must read the body to notice them.
Answer DocumentManager::respostaCTe(const RecordedRequest& r) {
    // The 4 skips "cte/", since prefix() is joined straight to the subpath: what follows is
    // "envia", "consulta" and so on.
    const QString op = r.path.mid(prefix().size() + 4);
    const QList<Header> texto = {{"Content-Type", "text/plain; charset=utf-8"}};
    auto ok = [&](const QString& corpo) { return Answer{200, texto, corpo.toUtf8(), 0}; };
    auto erro = [&](const QString& nome, const QString& t) { return ok(QString::fromUtf8(excecao(nome, t))); };
    auto campoForm = [&](const char* nome) {
        const QUrlQuery form(QString::fromLatin1(r.body));
        return form.queryItemValue(QLatin1String(nome), QUrl::FullyDecoded);
    };
    const QString consulta = QString::fromLatin1(r.rawQuery);
    if (op == u"modo") {
        // The certificate and configuration queries must be caught before the mode change below,
        // which would otherwise overwrite modoCTePedido with a value nobody asked for.
        if (consulta.toUpper().startsWith(QLatin1String("GETVENCIMENTOCERTIFICADO")))
            return ok(QDateTime::currentDateTime().addDays(200).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
        if (consulta.compare(QLatin1String("getconfig"), Qt::CaseInsensitive) == 0 ||
            consulta.startsWith(QLatin1String("GetConfig="), Qt::CaseInsensitive))
            return ok(QStringLiteral("[Config]\r\nModoOperacao=") + modoOperacaoCTe +
                      QStringLiteral("\r\nNumeroAutomatico=") + numeroAutomaticoCTe + QStringLiteral("\r\nAMBIENTE=2\r\n"));
        // The mode is recorded before the exception is considered, so a test can see what was
        // asked even when the change is refused.
        modoCTePedido = r.queryValue(QStringLiteral("Modo"));
        if (!modoCTeExcecao.isEmpty()) return erro(modoCTeExcecao, QString::fromUtf8("Modo inválido: ") + modoCTePedido);
        return ok(QStringLiteral("OK|Modo alterado para ") + modoCTePedido);
    }
    if (op == u"status")
        return statusCTe.isEmpty()
                   ? ok(QString::fromUtf8(status(QString::fromUtf8("Homologação"), QStringLiteral("Normal"))))
                   : Answer{200, texto, statusCTe, 0};
    if (op == u"envia") {
        enviosCTe << campoForm("arquivo");
        // Zero makes each send fail; any other number picks one send, counted from 1 because this
        // one is already in enviosCTe. With 2, the first send passes, the second fails and the
        // third passes.
        if (falhaNoEnvioCTe == 0 || falhaNoEnvioCTe == enviosCTe.size()) {
            switch (falhaEnvioCTe) {
            case FalhaEnvio::Excecao:
                return erro(QStringLiteral("EspdManCTeServerException"), QStringLiteral("Servidor da SEFAZ fora do ar"));
            case FalhaEnvio::Demora:
                return Answer{200, texto, "OK", demoraMs};
            case FalhaEnvio::Lixo:
                // The length is given because the bytes include a zero, where a plain C string
                // would end.
                return Answer{200, {}, QByteArray("\x01\xff\x13garbage\x00\x7f", 13), 0};
            case FalhaEnvio::Vazia:
                return Answer{200, texto, {}, 0};
            case FalhaEnvio::Nenhuma:
                break;
            }
        }
        QString lote;
        QStringList chaves;
        QString atual;
        // Walks the file line by line, gathering the text of the current CT-e in atual. The key
        // must come before the "emaildestinatario=" line, which closes the document and stores its
        // text.
        for (const QString& bruta : enviosCTe.last().split(QLatin1Char('\n'))) {
            const QString l = bruta.trimmed();
            if (l.startsWith(QLatin1String("idLote="), Qt::CaseInsensitive)) lote = l.mid(7);
            // Clearing before the append keeps "incluirCTe" as the first line of the stored text
            // and drops the batch header gathered before it.
            if (l == u"incluirCTe") atual.clear();
            atual += l + u'\n';
            if (l.startsWith(QLatin1String("id_3=CTe"), Qt::CaseInsensitive)) chaves << l.mid(8);
            if (l.startsWith(QLatin1String("emaildestinatario="), Qt::CaseInsensitive) && !chaves.isEmpty()) {
                DocumentoCTe& d = documentoCTe(chaves.last());
                d.tx2 = atual;
                ++d.envios;
            }
        }
        if (chaves.isEmpty())
            return erro(QStringLiteral("EspdManCTeTx2Exception"), QStringLiteral("Nenhum CTe no arquivo"));
        // Kept so that a consult by "lote=" can list these keys. A batch id sent again replaces
        // the earlier keys.
        if (!lote.isEmpty()) lotesCTe[lote] = chaves;
        return ok(QStringLiteral("OK|Recebido"));
    }
    if (op == u"consulta") {
        const QString filtro = r.queryValue(QStringLiteral("Filtro"));
        if (filtro.startsWith(QLatin1String("lote="))) {
            QStringList linhas;
            // An unknown batch has no keys, so the answer is an empty text with status 200, not an
            // exception.
            for (const QString& c : lotesCTe.value(filtro.mid(5))) linhas << linhaCTe(c, true);
            return ok(linhas.join(QStringLiteral("\r\n")));
        }
        if (filtro.startsWith(QLatin1String("chave="))) return ok(linhaCTe(filtro.mid(6), true));
        return erro(QStringLiteral("EspdManCTeFiltroException"), QStringLiteral("Filtro desconhecido"));
    }
    if (op == u"xml") {
        const QString chave = r.queryValue(QStringLiteral("ChaveNota"));
        if (documentoCTe(chave).situacao != u"AUTORIZADA")
            return erro(QStringLiteral("EspdManCTeHandleNotFoundException"), QString::fromUtf8("CTe não autorizado"));
        return ok(QStringLiteral("<cteProc versao=\"4.00\"><CTe><infCte Id=\"CTe") + chave +
                  QStringLiteral("\"/></CTe></cteProc>"));
    }
    const QString chave = campoForm("chaveNota");
    DocumentoCTe& d = documentoCTe(chave);
    if (op == u"resolve") {
        // Counted before the exception check, so failed attempts count too; descartes below counts
        // only the discards that succeed.
        ++d.resolves;
        if (!d.resolveExcecao.isEmpty()) return erro(d.resolveExcecao, QString::fromUtf8("O CTe não pôde ser resolvido"));
        d.situacao = d.resolveSituacao;
        if (d.situacao == u"AUTORIZADA") {
            d.cstat = QStringLiteral("100");
            d.xmotivo = QStringLiteral("Autorizado o uso do CT-e");
        }
        return ok(QStringLiteral("OK|") + d.situacao);
    }
    if (op == u"descarta") {
        // descartaExcecao holds the message of the exception, whereas resolveExcecao holds its
        // name.
        if (!d.descartaExcecao.isEmpty()) return erro(QStringLiteral("EspdManCTeException"), d.descartaExcecao);
        ++d.descartes;
        d.situacao.clear();
        return ok(QStringLiteral("OK|Descartado"));
    }
    return Answer{404, {}, "not found", 0};
}

}  // namespace fakes
