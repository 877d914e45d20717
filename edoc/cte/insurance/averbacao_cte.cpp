/*
 * Sends CT-es to the insurer's client for endorsement or cancellation and records the outcome in
 * the insurance tables. averbarSeguroCTe handles the CT-es it is given and then those that
 * selecionarCTeAverbacaoPendente finds still pending. For each one, processarAverbacoesCTe checks
 * the stored XML, calls the client and passes the result to gravarRetornoAverbacao, which writes
 * it in one transaction. A refused result is stored as 'P', the state from which a later run can
 * pick it up. Progress and errors go to the console's log.
 */
#include "edoc/cte/insurance/averbacao_cte.h"

#include "framework/routines/clausula_in.h"

#include <data/query.h>
#include <hostdb/clock.h>
#include <hostdb/hostdb.h>

#include <QDateTime>

namespace edoc::seguro {

using edoc::cte::CorLog;

namespace {

// Per CT-e of the company the lowest carrier insurance row left pending after
// an endorsement, at an insurer that retries them within its days.
constexpr const char* kPendentes = R"(/*Q_CtePendenteAverbacaoSeguro*/
SELECT C.ID_CTE, S.ID_CTE_SEGURO
  FROM KARVO_FIS.CTE C, KARVO_FIS.CTE_SEGURO S, KARVO_FIS.SEGURADORA G
 WHERE C.SITUACAO = 'C'
   AND C.CODIGO_EMPRESA = NVL(:EMPRESA, KARVO.PKG_KARVO.GET_EMPRESA)
   AND S.ID_CTE_SEGURO = (SELECT MIN(X.ID_CTE_SEGURO)
                            FROM KARVO_FIS.CTE_SEGURO X
                           WHERE X.ID_CTE = C.ID_CTE
                             AND X.RESPONSAVEL_SEGURO = 4
                             AND X.SITUACAO_AVERBACAO = 'P'
                             AND X.XML_RETORNO_AVERBACAO IS NOT NULL)
   AND G.ID_SEGURADORA = S.ID_SEGURADORA
   AND G.BO_ENVIAR_AVERBACAO_PENDENTE = 1
   AND ABS(TRUNC(SYSDATE) - TRUNC(C.DATA_EMISSAO)) <= NVL(G.NUMERO_DIA_ENVIO, 0)
 ORDER BY C.ID_CTE)";

QString erroTexto(const std::exception& e) { return QString::fromUtf8(e.what()); }

// An endorsement sends the authorised CT-e's XML, a cancellation its
// cancellation XML: a CT-e without it is not sent.
constexpr const char* kComXmlAutorizado =
    "SELECT COUNT(*) FROM KARVO_FIS.CTE WHERE ID_CTE = :ID_CTE AND SITUACAO = 'A' AND ARQUIVO_CTE IS NOT NULL";
constexpr const char* kComXmlCancelamento =
    "SELECT COUNT(*) FROM KARVO_FIS.CTE WHERE ID_CTE = :ID_CTE AND XML_CANCELAMENTO IS NOT NULL";

}  // namespace

// processarAverbacoesCTe throws this text before calling the client for a CT-e, and
// averbarSeguroCTe writes it to the log.
QString semClienteAverbacao() {
    return QString::fromUtf8("Averbação Seguro: nenhum cliente de averbação da seguradora está instalado; "
                             "nada foi enviado nem gravado.");
}

// The query is kept as a pointer and reopened later, so it must outlive this object. In the
// console, log is called without a test and has to be set. The other callbacks are tested first
// and may be left empty.
AverbacaoCTe::AverbacaoCTe(hostdb::Session& session, TQuery* Q_CTeSelecionado, ConsoleAverbacao console)
    : session_(session), selecionado_(Q_CTeSelecionado), console_(std::move(console)) {}

// Errors derived from std::exception end here as a red log line, so a failed endorsement does not
// undo or stop the caller's work on the CT-e. An error in the given CT-es also skips the pending
// ones of this run.
void AverbacaoCTe::averbarSeguroCTe(TQuery* ctes, bool atualizarStatus) {
    // Called on success and on failure alike, because the loop over ctes leaves that query at its
    // end.
    auto remarca = [&] {
        if (console_.remarcarSelecaoCTe) console_.remarcarSelecaoCTe(ctes);
    };
    try {
        if (atualizarStatus && console_.atualizarStatusCTe && ctes && ctes->Active() && !ctes->IsEmpty())
            console_.atualizarStatusCTe();
        processarAverbacoesCTe(ctes);
        // The pending CT-es are selected after the first pass has stored its results. A
        // cancellation refused a moment ago can therefore be tried again at once if it meets the
        // conditions of kPendentes.
        processarAverbacoesCTe(selecionarCTeAverbacaoPendente());
        remarca();
    } catch (const std::exception& e) {
        remarca();
        console_.log(erroTexto(e) + QString::fromUtf8(" O CT-e em si foi processado; só a averbação do seguro não "
                                                      "foi feita."),
                     CorLog::Vermelho);
    }
}

void AverbacaoCTe::processarAverbacoesCTe(TQuery* ctes) {
    // A null or closed query means there is nothing to do and is not an error.
    if (!ctes || !ctes->Active()) return;
    for (ctes->First(); !ctes->Eof(); ctes->Next()) {
        // The CT-e's own state picks the operation: 'C' asks for a cancellation, any other value
        // for an endorsement.
        const bool cancelamento = ctes->FieldByName(QStringLiteral("SITUACAO"))->AsString() == u"C";
        const QString rotulo =
            cancelamento ? QString::fromUtf8("Cancelamento Averbação") : QStringLiteral("Averbado");
        const double id_cte = ctes->FieldByName(QStringLiteral("ID_CTE"))->AsFloat();
        const QString inicio = QString::fromUtf8("Averbação Seguro. CTe ");
        // A CT-e without its XML is logged and skipped, and the loop goes on. A client that is
        // absent or throws ends the whole loop instead.
        if (!temXmlParaEnvio(id_cte, cancelamento)) {
            console_.log(inicio + ctes->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString() +
                             QString::fromUtf8(cancelamento ? " não enviado: o CT-e não tem o XML do cancelamento."
                                                            : " não enviado: o CT-e não tem o XML autorizado."),
                         CorLog::Preto);
            continue;
        }
        ClienteAverbacao* cliente = clienteAverbacao();
        if (!cliente) throw std::runtime_error(semClienteAverbacao().toStdString());
        TXMLAverbacao r;
        try {
            r = cliente->AverbaCTe(session_, cancelamento ? kOperacaoCancelamento : kOperacaoAverbacao, id_cte);
        } catch (const std::exception& e) {
            // The CT-e number is added here because the caller logs the text without knowing which
            // document failed.
            throw std::runtime_error((inicio + ctes->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString() +
                                      QStringLiteral(": ") + erroTexto(e) +
                                      QLatin1Char('.'))
                                         .toStdString());
        }
        switch (r.tipoRetorno) {
        case trAverbado:
            console_.log(QString(), CorLog::Verde);
            // Stored before the success line is logged. If the database refuses the result, the
            // exception leaves first and no success is reported.
            gravarRetornoAverbacao(r, cancelamento, id_cte);
            console_.log(inicio + r.NumDoc + QLatin1Char(' ') + rotulo +
                             QString::fromUtf8(" com Sucesso! Protocolo Averbação: ") + r.ProtocoloAverbacao,
                         CorLog::Verde);
            break;
        case trErroAverbacao:
            console_.log(QString(), CorLog::Vermelho);
            gravarRetornoAverbacao(r, cancelamento, id_cte);
            console_.log(inicio + ctes->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString() +
                             QStringLiteral(". Erro: ") + r.CodigoErro + QStringLiteral(" | ") + r.DescCompletaErro,
                         CorLog::Vermelho);
            break;
        // A test result is stored like a real one, since gravarRetornoAverbacao treats trTeste as
        // accepted.
        case trTeste:
            console_.log(QString(), CorLog::Verde);
            gravarRetornoAverbacao(r, cancelamento, id_cte);
            console_.log(inicio + r.NumDoc + QString::fromUtf8(" Averbado com Sucesso! Protocolo Averbação: ") +
                             r.ProtocoloAverbacao,
                         CorLog::Verde);
            break;
        // Without a web service or an insurer, nothing is stored or logged, and the loop moves to
        // the next CT-e.
        case trNaoUtilizaWebService:
        case trNaoPossuiSeguradora:
            break;
        }
    }
}

void AverbacaoCTe::gravarRetornoAverbacao(const TXMLAverbacao& retorno, bool cancelamento, double id_cte) {
    const bool aceito = retorno.tipoRetorno == trAverbado || retorno.tipoRetorno == trTeste;
    // Acceptance is tested first. A refused cancellation becomes 'P', not 'C'. An accepted one
    // becomes 'C', and an accepted endorsement 'A'.
    const QChar situacao = !aceito ? QLatin1Char('P') : cancelamento ? QLatin1Char('C') : QLatin1Char('A');
    QString data;
    // The insurer's date and hour are used if a date came back. "05/03/2024" with an empty hour
    // stays "05/03/2024", without a trailing blank. With no date, the server's time is written in
    // the same format that the TO_DATE calls expect.
    if (!retorno.DataAverbacao.trimmed().isEmpty())
        data = (retorno.DataAverbacao.trimmed() + QLatin1Char(' ') + retorno.HoraAverbacao.trimmed()).trimmed();
    else
        data = (console_.dataServidor ? console_.dataServidor() : hostdb::clock::now())
                   .toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    const QVariant id = id_cte;
    const QString& numero = retorno.ProtocoloAverbacao;
    // The statements of one result commit together: a CT-e row endorsed
    // without its MDF-e's number would never be retried.
    const bool proprio = !session_.inTransaction();
    session_.begin();
    try {
        if (situacao == u'C') {
            // The filter is the CT-e alone, so all its insurance rows receive the cancellation.
            session_.execute(QStringLiteral(
                                 "UPDATE KARVO_FIS.CTE_SEGURO SET XML_RETORNO_CANCELAMENTO = :XML, "
                                 "NUMERO_AVERBACAO = :NUMERO, USUARIO_CANCELAMENTO = USER, "
                                 "DATA_CANCELAMENTO = TO_DATE(:DATA, 'DD/MM/YYYY HH24:MI:SS'), "
                                 "SITUACAO_AVERBACAO = 'C' WHERE ID_CTE = :ID_CTE"),
                             {{"XML", retorno.XML}, {"NUMERO", numero}, {"DATA", data}, {"ID_CTE", id}});
            // Finds the entry that an endorsement added to the MDF-e, by the number the insurer
            // returned. MIN picks one row if several match and gives null if none does, in which
            // case nothing is deleted.
            const QVariant linha = session_.scalar(
                QStringLiteral("SELECT MIN(C.ID_MDFE_SEGURO_AVERBACAO) FROM KARVO_FIS.MDFE_DOCUMENTO T, "
                               "KARVO_FIS.MDFE_SEGURO S, KARVO_FIS.MDFE_SEGURO_AVERBACAO C "
                               "WHERE T.ID_CTE = :ID_CTE AND T.ID_MDFE = S.ID_MDFE "
                               "AND C.ID_MDFE_SEGURO = S.ID_MDFE_SEGURO AND C.NUMERO_AVERBACAO = :NUMERO"),
                {{"ID_CTE", id}, {"NUMERO", numero}});
            if (!linha.isNull())
                session_.execute(QStringLiteral("/*Q_ExcluiAverbacao*/ DELETE FROM KARVO_FIS.MDFE_SEGURO_AVERBACAO "
                                                "WHERE ID_MDFE_SEGURO_AVERBACAO = :ID_MDFE_SEGURO_AVERBACAO"),
                                 {{"ID_MDFE_SEGURO_AVERBACAO", linha}});
        } else if (situacao == u'A') {
            session_.execute(QStringLiteral(
                                 "UPDATE KARVO_FIS.CTE_SEGURO SET ORIGEM_AVERBACAO = 'A', "
                                 "XML_RETORNO_AVERBACAO = :XML, NUMERO_AVERBACAO = :NUMERO, "
                                 "USUARIO_AVERBACAO = USER, "
                                 "DATA_AVERBACAO = TO_DATE(:DATA, 'DD/MM/YYYY HH24:MI:SS'), "
                                 "SITUACAO_AVERBACAO = 'A' WHERE ID_CTE = :ID_CTE"),
                             {{"XML", retorno.XML}, {"NUMERO", numero}, {"DATA", data}, {"ID_CTE", id}});
            // Copies the number to the insurance rows of the CT-e's trip orders, limited to
            // insurers that the CT-e itself has.
            session_.execute(QStringLiteral(
                                 "UPDATE KARVO_FIS.CTE_VIAGEM_PEDIDO_SEGURO SET NUMERO_AVERBACAO = :NUMERO "
                                 "WHERE ID_CTE_VIAGEM_PEDIDO IN (SELECT P.ID_CTE_VIAGEM_PEDIDO "
                                 "FROM KARVO_FIS.CTE_VIAGEM_PEDIDO P WHERE P.ID_CTE = :ID_CTE) "
                                 "AND ID_SEGURADORA IN (SELECT S.ID_SEGURADORA FROM KARVO_FIS.CTE_SEGURO S "
                                 "WHERE S.ID_CTE = :ID_CTE)"),
                             {{"NUMERO", numero}, {"ID_CTE", id}});
            // Picks the lowest MDF-e insurance row that does not hold this number yet. The NOT
            // EXISTS keeps one row from getting the same number twice when a result is stored
            // again. A CT-e that is in no MDF-e gives null and inserts nothing.
            const QVariant seguro = session_.scalar(
                QStringLiteral("SELECT MIN(S.ID_MDFE_SEGURO) FROM KARVO_FIS.MDFE_DOCUMENTO T, KARVO_FIS.MDFE_SEGURO S "
                               "WHERE T.ID_CTE = :ID_CTE AND T.ID_MDFE = S.ID_MDFE "
                               "AND NOT EXISTS (SELECT 1 FROM KARVO_FIS.MDFE_SEGURO_AVERBACAO C "
                               "WHERE C.ID_MDFE_SEGURO = S.ID_MDFE_SEGURO AND C.NUMERO_AVERBACAO = :NUMERO)"),
                {{"ID_CTE", id}, {"NUMERO", numero}});
            if (!seguro.isNull())
                session_.execute(QStringLiteral(
                                     "/*Q_insereAverbacao*/ INSERT INTO KARVO_FIS.MDFE_SEGURO_AVERBACAO "
                                     "(ID_MDFE_SEGURO_AVERBACAO, ID_MDFE_SEGURO, NUMERO_AVERBACAO) VALUES "
                                     "(KARVO_FIS.SQ_MDFE_SEGURO_AVERBACAO.NEXTVAL, :ID_MDFE_SEGURO, "
                                     ":NUMERO_AVERBACAO)"),
                                 {{"ID_MDFE_SEGURO", seguro}, {"NUMERO_AVERBACAO", numero}});
        } else {
            // Only the state changes. The XML and number of an earlier endorsement stay, and
            // kPendentes relies on that XML: a refused cancellation still has it and can be found
            // again. A first endorsement that was refused has none and is not selected there.
            session_.execute(
                QStringLiteral("UPDATE KARVO_FIS.CTE_SEGURO SET SITUACAO_AVERBACAO = 'P' WHERE ID_CTE = :ID_CTE"),
                {{"ID_CTE", id}});
        }
        if (proprio) session_.commit();
    } catch (...) {
        if (proprio) session_.rollback();
        throw;
    }
}

// An endorsement needs the CT-e in state 'A' with its file stored. A cancellation needs just the
// cancellation XML, whatever the state. An unknown id counts zero rows and gives false.
bool AverbacaoCTe::temXmlParaEnvio(double id_cte, bool cancelamento) {
    return session_.scalar(QString::fromUtf8(cancelamento ? kComXmlCancelamento : kComXmlAutorizado),
                           {{"ID_CTE", id_cte}})
               .toInt() > 0;
}

// Returns the constructor's query itself, reopened, so whatever it held before is replaced. The
// order matters: list 1 is emptied so that ids of an earlier run do not remain, then filled, and
// the query is opened last.
TQuery* AverbacaoCTe::selecionarCTeAverbacaoPendente() {
    LimpaClausulaIn(1);
    std::vector<double> ids;
    {
        auto q = session_.prepare(QString::fromUtf8(kPendentes));
        const int empresa = console_.empresa ? console_.empresa() : 0;
        // Zero or a negative company is bound as null, and the NVL in kPendentes then falls back
        // to the session's company. Company 5 is bound as 5.
        q->bind(QStringLiteral("EMPRESA"), empresa > 0 ? QVariant(empresa) : QVariant());
        q->execute();
        while (q->next()) ids.push_back(q->value(0).toDouble());
    }
    // The ids are collected first and inserted after the block has released the reading statement,
    // so the list is not written while the cursor is still in use.
    for (double id : ids) InsereClausulaIn(1, id);
    selecionado_->Close();
    selecionado_->Open();
    return selecionado_;
}

}  // namespace edoc::seguro
