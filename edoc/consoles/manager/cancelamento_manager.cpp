/*
 * Cancels electronic invoices and transport documents through the manager's HTTP API while keeping
 * the database in step, and also exports their XML and e-mails them. A cancellation checks the
 * stored state, marks the document as in processing, runs the database procedure in an open
 * transaction, posts to the manager, and then commits or rolls back according to the answer. After
 * the commit a second step stores the cancellation data. The dialog's answers travel in dados, the
 * last message in mensagemCancelamento or mensagemCancelamentoCTe, and everything shown to the
 * user goes through the console_ callbacks.
 */
#include "edoc/consoles/manager/cancelamento_manager.h"

#include "edoc/cte/records/situacoes_cte.h"
#include "edoc/manager_client/cliente_manager.h"
#include "edoc/manager_client/retornos_manager.h"
#include "framework/routines/u_karvo_lookups.h"
#include "framework/routines/utilities.h"

#include <hostdb/hostdb.h>

#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>

namespace edoc::manager {

namespace {

// Oracle mask for the cancellation date sent as text. It has to agree with the Qt format
// "dd/MM/yyyy HH:mm:ss" used when cancelarNFe builds that date itself; minutes are MI here because
// MM already means month.
const char* const kMascara = "dd/MM/YYYY HH24:MI:ss";

// A database Null becomes an empty text, so callers can test isEmpty() without treating Null
// apart.
QString texto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// The fields of a request as "name=value" lines, the whole text encoded.
QString linhasCodificadas(const QList<std::pair<QString, QString>>& campos) {
    // Encoding comes last and covers the line breaks and equals signs too, so the result is a
    // single opaque value. For the pairs (A, 1) and (B, 2) the text before encoding is "A=1", CR
    // LF, "B=2", CR LF. A line break inside a value would start a new line once decoded.
    QString t;
    for (const auto& [nome, valor] : campos) t += nome + u'=' + valor + QStringLiteral("\r\n");
    return CodificaURL(t);
}

// Runs `corpo` in the session's transaction, or in one of its own.
class Transacao {
public:
    // Ownership is decided once, here: if the session already has a transaction open, this object
    // joins it and never begins, commits or rolls back anything. The outer owner then decides the
    // fate of the work.
    explicit Transacao(hostdb::Session& s) : s_(s), propria_(!s.inTransaction()) {
        if (propria_) s_.begin();
    }
    // Covers every exit that called neither commit() nor rollback(), such as an exception or an
    // early return. The inTransaction() test avoids a rollback when the transaction has already
    // ended.
    ~Transacao() {
        if (aberta_ && propria_ && s_.inTransaction()) s_.rollback();
    }
    // aberta_ is cleared only after the session's commit returns, so if that commit throws the
    // destructor still rolls back. In a joined transaction this merely marks the object as
    // finished and nothing becomes permanent yet.
    void commit() {
        if (propria_) s_.commit();
        aberta_ = false;
    }
    // Can be called after commit(): an owned transaction is no longer open by then, so nothing
    // happens. The catch blocks of the cancellations depend on this, because they also catch
    // failures raised after their commit.
    void rollback() {
        if (propria_ && s_.inTransaction()) s_.rollback();
        aberta_ = false;
    }

private:
    hostdb::Session& s_;
    bool propria_;
    // True until commit() or rollback() has run; it tells the destructor whether work is still
    // pending.
    bool aberta_ = true;
};

}  // namespace

// Used before a key is put unencoded into a request path and turned into a file name. An empty
// key, a formatted key with spaces or one with 43 digits fails.
bool chaveValida(const QString& chave) {
    static const QRegularExpression re(QStringLiteral("^[0-9]{44}$"));
    return re.match(chave).hasMatch();
}

// QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed open,
// a short write or a failed commit leaves an earlier file of the same name as it was. The three
// conditions are evaluated in that order and the first failure stops the rest.
void gravaArquivoInteiro(const QString& arquivo, const QByteArray& conteudo) {
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size() || !f.commit())
        throw ErroCancelamento(QString::fromUtf8("Não foi possível gravar o arquivo %1: %2").arg(arquivo, f.errorString()));
}

// Encodes one value only, leaving the field name and the separators to the caller. Encoding a
// whole "name=value" text with it would also encode the equals sign, which is what
// linhasCodificadas does on purpose for its single block.
QString codificaCampo(const QString& valor) { return CodificaURL(valor); }

CancelamentoManager::CancelamentoManager(hostdb::Session& s, ClienteManager& manager,
                                         edoc::cte::SituacoesCTe& situacoesCTe, ConsoleCancelamento console)
    : s_(s), manager_(manager), situacoesCTe_(situacoesCTe), console_(std::move(console)) {}

// The callback is optional, as are aviso, erro and habilitarBotoes. The two consultar callbacks
// are called without such a test, so the console must supply them.
void CancelamentoManager::log(const QString& t, CorLog c) const {
    if (console_.log) console_.log(t, c);
}

void CancelamentoManager::aviso(const QString& t) const {
    if (console_.aviso) console_.aviso(t);
}

// Takes a document out of processing after a cancellation that did not go through, but only when
// the manager itself reports it as authorised. Callers must roll back their own transaction first,
// otherwise this update would join it. It runs inside error handling, so it swallows its own
// exceptions and the original error reaches the user.
void CancelamentoManager::reverterAutorizada(const QString& chave, double id, bool cte) {
    try {
        TRetornoManager r;
        if (cte)
            console_.consultarCTe(chave, r, id);
        else
            console_.consultarNFe(chave, r, id);
        // Any other answer, including "C", leaves the row in "P". After a timeout the manager may
        // well have cancelled the document, and setting "A" blindly would contradict it.
        if (r.situacao != u"A") return;
        Transacao t(s_);
        // The condition on "P" keeps this from overwriting a state that another session has set in
        // the meantime.
        s_.execute(cte ? QStringLiteral("UPDATE KARVO_FIS.CTE SET SITUACAO = 'A' WHERE ID_CTE = :id AND SITUACAO = 'P'")
                       : QStringLiteral("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'A' "
                                        "WHERE ID_NOTA_FISCAL = :id AND SITUACAO = 'P'"),
                   {{QStringLiteral("id"), qint64(id)}});
        t.commit();
    } catch (const std::exception&) {
        // The outcome is unknown: the document stays in processing for Resolve.
    }
}

// A blank justification: the document's stored one, else the standard text.
void CancelamentoManager::justificativaPadrao(const QString& sql, double id) {
    // The chosen text is written back to dados, so it is also what the request to the manager
    // sends and what a later database call reuses. Text made only of spaces counts as blank; any
    // other text is kept untrimmed.
    if (!dados.justificativa.trimmed().isEmpty()) return;
    const QString guardada = texto(s_.scalar(sql, {{QStringLiteral("id"), qint64(id)}}));
    dados.justificativa = guardada.isEmpty() ? QString::fromUtf8("Erro na Digitação da Nota Fiscal") : guardada;
}

// ---- NF-e ----

void CancelamentoManager::cancelarNFe(const DocumentoSelecionado& nota, bool nfse) {
    // Ids travel as double and are converted to a 64-bit integer at each bind, so the database
    // compares whole numbers.
    const double id = nota.id;
    auto q = s_.prepare(QStringLiteral(
        "SELECT CHAVE_ACESSO_NFE, NUMERO_DOCUMENTO, SERIE, SITUACAO, JUSTIFICATIVA_CANCELAMENTO, DATA_EMISSAO, "
        "NVL(DATA_CANCELAMENTO, SYSDATE) FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id"));
    q->bind(QStringLiteral("id"), qint64(id));
    q->execute();
    // A missing row and a row in any state other than "A" end in the same warning, before anything
    // is changed.
    if (!q->next() || q->value(3).toString() != u"A") {
        aviso(QString::fromUtf8("Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação "
                                "\"Autorizada\"!"));
        return;
    }
    const QString chave = texto(q->value(0));
    const QString numero = texto(q->value(1));
    const QString serie = texto(q->value(2));
    // The stored cancellation date, or the server's current time when there is none. It is read
    // before the state changes and passed to the procedure below.
    const QVariant dataCancelamento = q->value(6);
    q.reset();
    // The link to an active MDFe is checked only for product invoices, and only if the console
    // supplies the check. The first argument carries an invoice id and the second a CT-e id, with
    // 0 for the one that does not apply.
    if (QString mdfe; !nfse && console_.possuiMDFeAtivo && console_.possuiMDFeAtivo(id, 0, &mdfe)) {
        aviso(QString::fromUtf8("Atenção! A Nota Fiscal não poderá ser cancelada pois está ligada a um MDFe que está "
                                "com a situação \"") +
              mdfe + QStringLiteral("\"!"));
        return;
    }

    {
        // Committed by itself before the document leaves: a second console sees it in processing.
        // Only from 'A': a console that stamped it first keeps it.
        Transacao p(s_);
        // The state was read earlier without a lock, so the row count decides. If two consoles
        // both read "A", the first update returns 1 and the second finds "P" and returns 0, which
        // ends in the warning below.
        const int n = s_.execute(
            QStringLiteral("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = :id AND SITUACAO = 'A'"),
            {{QStringLiteral("id"), qint64(id)}});
        p.commit();
        if (n == 0) {
            aviso(QString::fromUtf8("Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação "
                                    "\"Autorizada\"!"));
            return;
        }
    }
    mensagemCancelamento.clear();
    if (!dados.confirmado) return;

    log(QStringLiteral("Configurando Cancelamento..."));
    Transacao t(s_);
    try {
        // The procedure runs before the request so that a refusal by the database stops the
        // cancellation while the manager still knows nothing of it. It also fills in a blank
        // justification, which the request below needs.
        cancelarNFeBanco(id, dataCancelamento, &nota);
        TRetornoManager resultado;
        if (nfse) {
            const QStringList campos = {
                QStringLiteral("NomeCidade=") + codificaCampo(console_.cidade),
                QStringLiteral("SerieRPS=") + codificaCampo(serie), QStringLiteral("NumRPS=") + codificaCampo(numero),
                QStringLiteral("IDIntegracao=") + QString::number(qint64(id)),
                QStringLiteral("CNPJ=") + codificaCampo(console_.cnpj), QStringLiteral("Grupo=") + codificaCampo(console_.grupo)};
            log(QStringLiteral("Carregando dados Cancelamento..."));
            log(QStringLiteral("Recebendo Retorno..."));
            const QString r = manager_.post(QStringLiteral("/ManagerAPIWeb/nfse/cancela"), campos);
            validaException(r, console_.delimitador);
            resultado = validaRetornoCancelamento(r, chave, id);
            // For service invoices, reaching this point counts as success: the state, protocol and
            // date obtained by the query are replaced by "C", an empty protocol and the server's
            // time. The date must follow kMascara, since it is parsed with that mask later.
            resultado.situacao = QStringLiteral("C");
            resultado.protocoloCancelamento.clear();
            resultado.dataCancelamento = DataHoraServidor().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
            mensagemCancelamento = QStringLiteral("Cancelamento de NFSe feito com sucesso!");
        } else {
            // The values are encoded: a "&" in the justification is text, not a new field.
            const QStringList campos = {QStringLiteral("ChaveNota=") + codificaCampo(chave) +
                                            QStringLiteral("&Justificativa=") + codificaCampo(dados.justificativa),
                                        QStringLiteral("CNPJ=") + codificaCampo(console_.cnpj),
                                        QStringLiteral("Grupo=") + codificaCampo(console_.grupo)};
            log(QStringLiteral("Carregando dados Cancelamento..."));
            log(QStringLiteral("Recebendo Retorno..."));
            const QString r = manager_.post(QStringLiteral("/ManagerAPIWeb/nfe/cancela"), campos);
            validaException(r, console_.delimitador);
            resultado = validaRetornoCancelamento(r, chave, id);
        }
        // The decision rests on the state queried from the manager after the request, not on the
        // text of the reply. Anything but "C" undoes the procedure's work and then tries to return
        // the row from "P" to "A".
        if (resultado.situacao != u"C") {
            t.rollback();
            log(QString(), CorLog::Verde);
            reverterAutorizada(chave, id, false);
        } else {
            // Committed before the XML and protocol are stored, because the manager has already
            // cancelled the document. With an owned transaction, a failure in the next steps no
            // longer undoes the procedure's work.
            t.commit();
            setarSituacaoNFeCancelada(chave, resultado.protocoloCancelamento, resultado.dataCancelamento, id);
            if (console_.cancelarSupplierPay) console_.cancelarSupplierPay(id);
            log(QString(), CorLog::Verde);
        }
        log(mensagemCancelamento, CorLog::Verde);
        mensagemCancelamento.clear();
    } catch (const std::exception& e) {
        const QString m = QString::fromUtf8(e.what());
        // The rollback must precede reverterAutorizada, which would otherwise join this
        // transaction. If the failure came after the commit, there is nothing to roll back, and
        // the row returns to "A" only if the manager still says so.
        t.rollback();
        if (console_.erro)
            console_.erro(console_.utilizaNFe
                              ? QString::fromUtf8("Ocorreu um erro durante o cancelamento da NFe.\rVerifique a mensagem "
                                                  "destacada em vermelho no campo \"Progresso\" !")
                              : QString::fromUtf8("Ocorreu um erro durante o cancelamento da NFe.\rSegue abaixo o erro "
                                                  "retornado.\r") +
                                    m);
        reverterAutorizada(chave, id, false);
        throw ErroCancelamento(m);
    }
}

// Drops the first two delimited fields of the reply and keeps the rest as the message. With "|" as
// delimiter, "10|20|Text|more" leaves "Text|more"; a reply with fewer than two delimiters leaves
// an empty message. The returned state, protocol and date come from a fresh query, not from the
// reply.
TRetornoManager CancelamentoManager::validaRetornoCancelamento(const QString& retorno, const QString& chave, double id) {
    const QString& d = console_.delimitador;
    QString resto = retorno;
    for (int i = 0; i < 2; ++i) {
        const qsizetype p = resto.indexOf(d);
        resto = p < 0 ? QString() : resto.mid(p + d.size());
    }
    mensagemCancelamento = resto;
    TRetornoManager r;
    console_.consultarNFe(chave, r, id);
    return r;
}

void CancelamentoManager::setarSituacaoNFeCancelada(const QString& chave, const QString& protocolo, const QString& data,
                                                    double id) {
    const QVariant dataBanco = s_.scalar(
        QStringLiteral("SELECT NVL(DATA_CANCELAMENTO, SYSDATE) FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id"),
        {{QStringLiteral("id"), qint64(id)}});
    // Fetched before the transaction opens, so no transaction of this method waits on the network.
    // An empty result does not stop the cancellation from being recorded.
    const QString xml = buscarXmlCancelamento(chave);
    try {
        Transacao t(s_);
        // No selection row is passed here, so reception and destination can come only from the
        // dialog's values in dados.
        cancelarNFeBanco(id, dataBanco, nullptr);
        s_.execute(QStringLiteral("BEGIN KARVO.PKG_RPL.ENABLE_REPLICATION_MODE; END;"));
        try {
            // The date text comes from the manager's answer and must match the mask. If TO_DATE
            // rejects it, the exception also undoes the procedure call above, since both share
            // this transaction.
            s_.execute(QStringLiteral("UPDATE KARVO_NFE.NOTA_FISCAL SET XML_CANCELAMENTO = :xml, "
                                      "PROTOCOLO_CANCELAMENTO = :protocolo, SITUACAO = 'C', "
                                      "DATA_CANCELAMENTO = TO_DATE(:data, '%1') WHERE ID_NOTA_FISCAL = :id")
                           .arg(QLatin1String(kMascara)),
                       {{QStringLiteral("xml"), xml},
                        {QStringLiteral("protocolo"), protocolo},
                        {QStringLiteral("data"), data},
                        {QStringLiteral("id"), qint64(id)}});
        } catch (...) {
            // The mode is switched off on both paths, whatever was thrown, so the session does not
            // go on working in it. Only then does the exception continue, and the transaction is
            // rolled back as the stack unwinds.
            s_.execute(QStringLiteral("BEGIN KARVO.PKG_RPL.DISABLE_REPLICATION_MODE; END;"));
            throw;
        }
        s_.execute(QStringLiteral("BEGIN KARVO.PKG_RPL.DISABLE_REPLICATION_MODE; END;"));
        t.commit();
    } catch (const std::exception& e) {
        throw ErroCancelamento(QString::fromUtf8(e.what()));
    }
}

// Returns an empty text on any failure instead of throwing, because by then the document is
// already cancelled at the manager and must still be recorded.
QString CancelamentoManager::buscarXmlCancelamento(const QString& chave) {
    try {
        const QString r = manager_.get(
            QStringLiteral("/ManagerAPIWeb/nfe/consulta?limite=1&Campos=xmlcancdestinatario&Visao=TspdNFe&Filtro=chave=") +
            chave);
        validaException(r, console_.delimitador);
        // The reply's first nine characters are skipped, and everything after the closing tag is
        // cut while the tag itself is kept. Without that tag the result is empty rather than a
        // truncated XML.
        const QString resto = r.mid(9);
        const QString fim = QStringLiteral("</procCancNFe>");
        const qsizetype p = resto.indexOf(fim);
        return p < 0 ? QString() : resto.left(p + fim.size());
    } catch (const std::exception&) {
        return QString();
    }
}

// Runs in the caller's transaction and commits nothing. It turns database errors into
// ErroCancelamento with a translated text; other exceptions pass unchanged.
void CancelamentoManager::cancelarNFeBanco(double id, const QVariant& data, const DocumentoSelecionado* linha) {
    try {
        justificativaPadrao(QStringLiteral("SELECT JUSTIFICATIVA_CANCELAMENTO FROM KARVO_NFE.NOTA_FISCAL "
                                           "WHERE ID_NOTA_FISCAL = :id"),
                            id);
        // Reception and destination: Null when neither the dialog nor the row
        // has one; each row's own when the dialog listed several documents.
        auto escolhe = [&](int doDialogo, const QVariant& daLinha) -> QVariant {
            // Null in the row counts as 0, and values below 1 mean "not informed". With 7 in the
            // dialog and 12 in the row, the result is 12 when several documents were listed and 7
            // otherwise; with 0 in both it is Null.
            const int linhaValor = daLinha.isNull() ? 0 : daLinha.toInt();
            if (doDialogo < 1 && linhaValor < 1) return {};
            return dados.variosDocumentosComLeitor ? QVariant(linhaValor) : QVariant(doDialogo);
        };
        const QVariant recepcao = escolhe(dados.id_recepcao_produto, linha ? linha->id_recepcao_produto : QVariant());
        const QVariant destino =
            escolhe(dados.sequencial_pedido_destino, linha ? linha->sequencial_pedido_destino : QVariant());
        s_.execute(QStringLiteral("BEGIN KARVO.PKG_KARVO.SET_USUARIO(USER); END;"));
        s_.execute(QStringLiteral("BEGIN KARVO_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE(:id, :reimprime, :justificativa, :data, "
                                  ":motivo, :recepcao, :destino); END;"),
                   {{QStringLiteral("id"), qint64(id)},
                    {QStringLiteral("reimprime"), dados.reimprime},
                    {QStringLiteral("justificativa"), dados.justificativa},
                    {QStringLiteral("data"), data},
                    {QStringLiteral("motivo"), dados.motivo},
                    {QStringLiteral("recepcao"), recepcao},
                    {QStringLiteral("destino"), destino}});
    } catch (const hostdb::Error& e) {
        throw ErroCancelamento(TraduzMensagemErro(e.text()));
    }
}

// ---- CT-e ----

void CancelamentoManager::cancelarCTe(double id_cte) {
    // The outer joins keep a CT-e whose company or state is not registered, and the time zone then
    // falls back to -03:00. The category join is an inner one, so without a category no row comes
    // back and the document is refused. The last column counts the receivable titles that already
    // have money received.
    auto q = s_.prepare(QStringLiteral(
        "SELECT C.CHAVE_ACESSO, C.NUMERO_DOCUMENTO, C.SITUACAO, C.JUSTIFICATIVA_CANCELAMENTO, "
        "TO_CHAR(NVL(C.DATA_CANCELAMENTO, SYSDATE), 'DD/MM/YYYY HH24:MI:SS'), NVL(UFE.FUSO_HORARIO, '-03:00'), "
        "KARVO.SO_NUMERO(E.CGC), NVL(CAT.DOCUMENTO_EMITIDO_FORA_SISTEMA, 0), "
        "(SELECT COUNT(*) FROM KARVO_FIS.CTE_TITULO_RECEBER T WHERE T.ID_CTE = C.ID_CTE "
        "   AND KARVO_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS(T.SEQUENCIAL_TITULO_RECEBER) > 0) "
        "FROM KARVO_FIS.CTE C "
        "JOIN KARVO_FIS.CATEGORIA_CTE CAT ON CAT.ID_CATEGORIA_CTE = C.ID_CATEGORIA_CTE "
        "LEFT JOIN KARVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA "
        "LEFT JOIN KARVO_MAT.ESTADO UFE ON UFE.UF = E.UF "
        "WHERE C.ID_CTE = :id"));
    q->bind(QStringLiteral("id"), qint64(id_cte));
    q->execute();
    if (!q->next() || q->value(2).toString() != u"A") {
        aviso(QString::fromUtf8("Atenção! Somente é permitido cancelar uma CTe na situação \"Autorizada\"!"));
        return;
    }
    if (QString mdfe; console_.possuiMDFeAtivo && console_.possuiMDFeAtivo(0, id_cte, &mdfe)) {
        aviso(QString::fromUtf8("Atenção! O CTe não poderá ser cancelado pois está ligado a um MDFe que está com a "
                                "situação \"") +
              mdfe + QStringLiteral("\"!"));
        return;
    }
    const QString chave = texto(q->value(0));
    const QString data = texto(q->value(4));
    const QString fuso = texto(q->value(5));
    const QString cnpj = texto(q->value(6));
    const bool foraSistema = q->value(7).toInt() != 0;
    // One title with a received amount is enough to block the cancellation.
    const bool recebido = q->value(8).toInt() > 0;
    q.reset();
    if (recebido) {
        aviso(QString::fromUtf8("Atenção! O CTe não poderá ser cancelado pois possui Título a Receber com "
                                "recebimento!"));
        return;
    }
    // Comes after all the refusals above, so a document turned away by them keeps its authorised
    // state.
    situacoesCTe_.setarSituacaoCTeProcessamento(id_cte);
    mensagemCancelamentoCTe.clear();
    if (!dados.confirmado) return;

    log(QStringLiteral("Configurando Cancelamento..."));
    Transacao t(s_);
    try {
        // The date goes as text: the query formatted it with the same mask that cancelarCTeBanco
        // uses to parse it, so both must change together.
        cancelarCTeBanco(id_cte, data);
        if (foraSistema) {
            // Issued outside the system: nothing to ask the manager.
            t.commit();
            return;
        }
        // The CNPJ is that of the company that issued this CT-e, reduced to digits by the query,
        // and not console_.cnpj as for invoices. The time zone is added to the first entry, next
        // to key and justification.
        const QStringList campos = {QStringLiteral("ChaveNota=") + codificaCampo(chave) +
                                        QStringLiteral("&Justificativa=") + codificaCampo(dados.justificativa) +
                                        QStringLiteral("&fuso=") + codificaCampo(fuso),
                                    QStringLiteral("CNPJ=") + codificaCampo(cnpj),
                                    QStringLiteral("Grupo=") + codificaCampo(console_.grupo)};
        log(QStringLiteral("Carregando dados Cancelamento..."));
        log(QStringLiteral("Recebendo Retorno..."));
        const QString r = manager_.post(QStringLiteral("/ManagerAPIWeb/cte/cancela"), campos);
        validaException(r, console_.delimitador);
        QString codigo;
        // A rejection reported as ErroSituacaoCTe is handled apart: the procedure's work is
        // undone, the manager's message is shown in red, and the method returns normally. Any
        // other exception goes to the outer handler, which calls the error callback and throws
        // again.
        try {
            codigo = validaRetornoCancelamentoCTe(r, id_cte);
        } catch (const edoc::cte::ErroSituacaoCTe&) {
            t.rollback();
            log(QString(), CorLog::Verde);
            log(mensagemCancelamentoCTe, CorLog::Vermelho);
            reverterAutorizada(chave, id_cte, true);
            return;
        }
        // Ends this transaction before the manager is queried again and the XML fetched, so with
        // an owned transaction a failure there does not undo the procedure's work.
        t.commit();
        setarSituacaoCTeCancelado(chave, QStringLiteral("N"), id_cte);
    } catch (const std::exception& e) {
        const QString m = QString::fromUtf8(e.what());
        t.rollback();
        if (console_.erro)
            console_.erro(QString::fromUtf8("Ocorreu um erro durante o cancelamento da CTe.\rVerifique a mensagem "
                                            "destacada em vermelho no campo \"Progresso\" !"));
        // Runs after the rollback for the same reason as for invoices, and changes the row only if
        // the manager still reports it as authorised.
        reverterAutorizada(chave, id_cte, true);
        throw ErroCancelamento(m);
    }
}

// Splits the reply into protocol, code and message; the message keeps any further delimiters. With
// "|" as delimiter, "10|20|Text|more" gives "10", "20" and "Text|more".
QString CancelamentoManager::validaRetornoCancelamentoCTe(const QString& retorno, double id_cte) {
    const QString& d = console_.delimitador;
    const QString protocolo = retorno.section(d, 0, 0);
    const QString codigo = retorno.section(d, 1, 1);
    // Set before the call below, because the caller logs this member when that call throws.
    mensagemCancelamentoCTe = retorno.section(d, 2);
    return situacoesCTe_.validaRetornoCancelamentoCTe(protocolo, codigo, mensagemCancelamentoCTe, dados.justificativa,
                                                      id_cte, QString());
}

// Records the cancellation after the transaction was committed. The date comes from a new query to
// the manager, and the XML may be missing.
void CancelamentoManager::setarSituacaoCTeCancelado(const QString& chave, const QString& tipo, double id_cte) {
    TRetornoManager r;
    console_.consultarCTe(chave, r, id_cte);
    const QString xml = buscarXmlCancelamentoCTe(chave);
    // A missing XML is passed as an empty list, not as a list holding one empty text. The list is
    // local, so the pointer is valid only during the call.
    const QStringList linhas = xml.isEmpty() ? QStringList() : QStringList{xml};
    situacoesCTe_.setarSituacaoCTeCancelado(id_cte, chave, tipo, &linhas, r.dataCancelamento);
}

// Gives an empty text when the request fails or the console has no extractor, so a missing XML
// does not prevent the CT-e from being recorded as cancelled.
QString CancelamentoManager::buscarXmlCancelamentoCTe(const QString& chave) {
    try {
        const QString r = manager_.get(
            QStringLiteral("/ManagerAPIWeb/cte/consulta?limite=1&Campos=xmlctecancelamento&Visao=TspdCTe&Filtro=chave=") +
            chave);
        validaException(r, console_.delimitador);
        return console_.extrairXmlEventoCTe ? console_.extrairXmlEventoCTe(r) : QString();
    } catch (const std::exception&) {
        return QString();
    }
}

// Fills in a blank justification before the procedure runs, which the later request relies on.
// Like its invoice counterpart it leaves the commit to the caller and translates database errors.
void CancelamentoManager::cancelarCTeBanco(double id_cte, const QString& data) {
    try {
        justificativaPadrao(
            QStringLiteral("SELECT JUSTIFICATIVA_CANCELAMENTO FROM KARVO_FIS.CTE WHERE ID_CTE = :id"), id_cte);
        s_.execute(QStringLiteral("BEGIN KARVO.PKG_KARVO.SET_USUARIO(USER); END;"));
        s_.execute(QStringLiteral("BEGIN KARVO_FIS.PKG_CTE.CANCELAR_CTE(:id, TO_DATE(:data, 'DD/MM/YYYY HH24:MI:SS'), "
                                  "'C'); END;"),
                   {{QStringLiteral("id"), qint64(id_cte)}, {QStringLiteral("data"), data}});
    } catch (const hostdb::Error& e) {
        throw ErroCancelamento(TraduzMensagemErro(e.text()));
    }
}

// ---- XML export ----

void CancelamentoManager::exportarXmlNFe(const DocumentoSelecionado& nota, const QString& caminho, bool nfse) {
    log(QStringLiteral("Recuperando XML"));
    try {
        if (!nfse) {
            if (!chaveValida(nota.chave))
                throw ErroCancelamento(QString::fromUtf8("A nota %1 não tem chave de acesso válida.").arg(nota.numero));
            const QByteArray r = manager_.getBruto(QStringLiteral("/ManagerAPIWeb/nfe/xml?ChaveNota=") + nota.chave);
            // The bytes are decoded only to look for an error reply; the file receives them
            // exactly as they came, so the XML's own encoding is preserved.
            validaException(QString::fromUtf8(r), console_.delimitador);
            gravaArquivoInteiro(QDir(caminho).filePath(nota.chave + QStringLiteral(".xml")), r);
            return;
        }
        const QDate emissao =
            s_.scalar(QStringLiteral("SELECT DATA_EMISSAO FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id"),
                      {{QStringLiteral("id"), qint64(nota.id)}})
                .toDate();
        // The same day is used for both ends of the period, and together with the single number it
        // narrows the export to one invoice. A row without an issue date gives an empty text in
        // both fields.
        const QString dia = emissao.toString(QStringLiteral("dd/MM/yyyy"));
        // The range holds the note's own number alone: the file is named by it.
        const QString lista = linhasCodificadas({{QStringLiteral("DtInicial"), dia},
                                                 {QStringLiteral("DtFinal"), dia},
                                                 {QStringLiteral("NInicial"), nota.numero},
                                                 {QStringLiteral("NFinal"), nota.numero},
                                                 {QStringLiteral("Tipo"), QStringLiteral("EMISSAO")},
                                                 {QStringLiteral("NomeCidade"), QStringLiteral("QUARVEL")},
                                                 {QStringLiteral("URL"), QStringLiteral("1")},
                                                 {QStringLiteral("CNPJ"), console_.cnpj}});
        const QString endereco = manager_.post(QStringLiteral("/ManagerAPIWeb/nfse/exportaxml"), {lista}).trimmed();
        validaException(endereco, console_.delimitador);
        // Only a file of the manager itself is fetched.
        const QUrl url(endereco);
        const QUrl proprio(manager_.ServerURL());
        // Scheme, host and port must all equal those of the configured server. Missing ports take
        // the scheme's default, so an https address without a port matches one that states 443,
        // while one with 8443 is refused.
        if (!url.isValid() || url.scheme() != proprio.scheme() || url.host() != proprio.host() ||
            url.port(url.scheme() == u"https" ? 443 : 80) != proprio.port(proprio.scheme() == u"https" ? 443 : 80) ||
            !url.path().startsWith(QStringLiteral("/ManagerAPIWeb/")))
            throw ErroCancelamento(QString::fromUtf8("Endereço de download recusado: ") + endereco.left(200));
        // Only path and query are passed on, still percent-encoded, so the download goes through
        // manager_ again and escaped characters arrive as the manager wrote them.
        QString caminhoUrl = url.path(QUrl::FullyEncoded);
        if (url.hasQuery()) caminhoUrl += u'?' + url.query(QUrl::FullyEncoded);
        const QByteArray arquivo = manager_.getBruto(caminhoUrl);
        static const QRegularExpression soNumero(QStringLiteral("^[0-9]{1,15}$"));
        // The number becomes the file name, so a value with letters or path separators is refused
        // before anything is written. For example, "1234" gives 1234.xml, while "12/34" raises an
        // error.
        if (!soNumero.match(nota.numero).hasMatch())
            throw ErroCancelamento(QString::fromUtf8("Número de nota inválido: ") + nota.numero);
        gravaArquivoInteiro(QDir(caminho).filePath(nota.numero + QStringLiteral(".xml")), arquivo);
    } catch (const std::exception& e) {
        // The prefixed text is both shown and thrown, so a caller that displays the exception
        // would show it twice. The buttons are re-enabled here only on failure; on success this
        // method does not touch them.
        const QString m = QString::fromUtf8("Problemas ao exportar XML!\r") + QString::fromUtf8(e.what());
        if (console_.erro) console_.erro(m);
        if (console_.habilitarBotoes) console_.habilitarBotoes();
        throw ErroCancelamento(m);
    }
}

void CancelamentoManager::exportarXmlCTe(const QString& chave, const QString& caminho) {
    log(QStringLiteral("Recuperando XML"));
    try {
        // Checked before the request because the key is added to the path without encoding and
        // also names the file.
        if (!chaveValida(chave)) throw ErroCancelamento(QString::fromUtf8("Chave de acesso inválida: ") + chave);
        const QByteArray r = manager_.getBruto(QStringLiteral("/ManagerAPIWeb/cte/xml?Grupo=") + codificaCampo(console_.grupo) +
                                               QStringLiteral("&CNPJ=") + codificaCampo(console_.cnpj) +
                                               QStringLiteral("&chavenota=") + chave);
        validaException(QString::fromUtf8(r), console_.delimitador);
        gravaArquivoInteiro(QDir(caminho).filePath(chave + QStringLiteral(".xml")), r);
    } catch (const std::exception& e) {
        const QString m = QString::fromUtf8("Problemas ao exportar XML!\r") + QString::fromUtf8(e.what());
        if (console_.erro) console_.erro(m);
        if (console_.habilitarBotoes) console_.habilitarBotoes();
        throw ErroCancelamento(m);
    }
}

// ---- e-mail ----

QStringList CancelamentoManager::emails(double id_entidade) {
    QStringList r;
    auto q = s_.prepare(QStringLiteral("SELECT EMAIL FROM KARVO_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = :id "
                                       "AND TIPO_MAIL = 'FA' ORDER BY ID_ENTIDADE_EMAIL"));
    q->bind(QStringLiteral("id"), qint64(id_entidade));
    q->execute();
    while (q->next())
        if (!q->value(0).toString().trimmed().isEmpty()) r << q->value(0).toString().trimmed();
    return r;
}

// Sends one request per address. The first failure ends the loop, so later addresses get nothing
// while earlier ones have already been served. Errors are logged in red and not thrown, so the
// caller cannot tell from the call whether sending worked.
void CancelamentoManager::enviarEmail(const char* rota, const QString& assunto, const QString& corpo,
                                      const QString& chave, const QString& destinatario, const QString& numero,
                                      double id_entidade, const QString& vazio, const QString& sufixo) {
    log(QStringLiteral("Configurando envio de email..."));
    log(QString::fromUtf8("Carregando parâmetros..."));
    try {
        const QStringList enderecos = emails(id_entidade);
        // Without addresses this message is the only outcome: the loop below has nothing to go
        // through and no error is raised.
        if (enderecos.isEmpty()) log(vazio, CorLog::Vermelho);
        for (const QString& e : enderecos) {
            // Built anew for each address, since the recipient is part of the encoded block. The
            // block goes as a single list entry, not as separate fields.
            const QString lista = linhasCodificadas({{QStringLiteral("EmailDestinatario"), e},
                                                     {QStringLiteral("ChaveNota"), chave},
                                                     {QStringLiteral("EmailCCo"), QString()},
                                                     {QStringLiteral("EmailCC"), QString()},
                                                     {QStringLiteral("Assunto"), assunto},
                                                     {QStringLiteral("Texto"), corpo},
                                                     {QStringLiteral("AnexaPDF"), QStringLiteral("1")}});
            log(QStringLiteral("Enviando email..."));
            const QString r = manager_.post(QLatin1String(rota), {lista});
            log(QStringLiteral("Recuperando retorno..."));
            validaException(r, console_.delimitador);
            // The success marker is taken out of the reply and the caller's suffix completes the
            // sentence. For invoice 12, "OK,Enviado" is logged as "Enviado! Nota: 12 !
            // Destinatário :" followed by the recipient.
            log(QString(r).remove(QStringLiteral("OK,")) + sufixo, CorLog::Verde);
        }
    } catch (const std::exception& e) {
        if (console_.habilitarBotoes) console_.habilitarBotoes();
        log(QString::fromUtf8(e.what()), CorLog::Vermelho);
    }
}

// Supplies the invoice route and texts. The recipient's name appears only in the log messages; the
// addresses are looked up by id_entidade.
void CancelamentoManager::enviarEmailNFe(const QString& chave, const QString& destinatario, const QString& numero,
                                         double id_entidade) {
    enviarEmail("/ManagerAPIWeb/nfe/email", QString::fromUtf8("NOTA FISCAL ELETRÔNICA : ") + numero,
                QString::fromUtf8("Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica"), chave, destinatario, numero,
                id_entidade,
                QString::fromUtf8("Não  existe email cadastrado para destinatário: ") + destinatario +
                    QStringLiteral(", nota :") + numero,
                QStringLiteral("! Nota: ") + numero + QString::fromUtf8(" ! Destinatário :") + destinatario);
}

// Same sending path as for invoices with the CT-e route and wording, so a change in enviarEmail
// affects both.
void CancelamentoManager::enviarEmailCTe(const QString& chave, const QString& destinatario, const QString& numero,
                                         double id_entidade) {
    enviarEmail("/ManagerAPIWeb/cte/email",
                QString::fromUtf8("Envio de Conhecimento Transporte Eletrônico CT-e: ") + numero,
                QString::fromUtf8("Segue em anexo o XML e o PDF do Conhecimento Transporte Eletrônico"), chave,
                destinatario, numero, id_entidade,
                QString::fromUtf8("Não existe email cadastrado para destinatário: ") + destinatario +
                    QStringLiteral(", cte :") + numero,
                QStringLiteral("! CTe: ") + numero + QString::fromUtf8(" ! Destinatário :") + destinatario);
}

}  // namespace edoc::manager
