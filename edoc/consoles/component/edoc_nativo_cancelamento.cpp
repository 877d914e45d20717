// The component console's cancellations of authorised NF-e and CT-e through
// their components (the database side in a transaction committed only when
// the authority confirms), the cancellation dialog's answers, the database
// calls of a cancellation, the voiding facade and the NF-e component's voiding.
#include "edoc/consoles/component/edoc_nativo.h"
#include "edoc/mdfe/records/selecao_mdfe.h"

#include "edoc/consoles/shared/impressao_layout.h"
#include "edoc/consoles/shared/inutilizacao_edoc.h"
#include "edoc/consoles/shared/painel_console.h"
#include "edoc/cte/records/situacoes_cte.h"
#include "edoc/dialogs/observacao.h"
#include "edoc/nfe/component/notas_nfe.h"
#include "edoc/nfe/component/transmissao_nfe.h"
#include "edoc/coupons/nfce/cupons_pdv.h"
#include "edoc/shared/retornos_sefaz.h"

#include "framework/routines/temp_query.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QFile>
#include <QDir>

#include <cmath>

namespace {

// Loads the note row that the NF-e methods work from: key, protocol, situation and time zone. NVL
// gives a note without a cancellation date the database time, so a first cancellation is stamped
// with SYSDATE, while a note that already has a date keeps it. The (+) on ES.UF keeps the row when
// the company's state has no match in ESTADO; FUSO_HORARIO is then null.
const char* const kCancelamento =
    R"(SELECT /*9038*/ T.CHAVE_ACESSO_NFE CHAVE_ACESSO, T.ID_NOTA_FISCAL, T.NUMERO_DOCUMENTO, T.SERIE,
       T.SITUACAO, T.JUSTIFICATIVA_CANCELAMENTO, T.DATA_EMISSAO,
       NVL(T.DATA_CANCELAMENTO, SYSDATE) DATA_CANCELAMENTO_NFE, T.NUMERO_PROTOCOLO, ES.FUSO_HORARIO
  FROM KARVO_NFE.NOTA_FISCAL T, KARVO_FIS.EMPRESA E, KARVO_MAT.ESTADO ES
 WHERE T.CODIGO_EMPRESA = E.CODIGO_EMPRESA
   AND E.UF = ES.UF(+)
   AND T.ID_NOTA_FISCAL = :id_nota_fiscal)";

// The CT-e counterpart. DATA_CANCELAMENTO_CTE leaves the query as text in the mask 'dd/mm/yyyy
// hh24:mi:ss', and cancelarCTeBanco hands that text to a TO_DATE with the same mask, so the two
// masks must change together. As in the note query, the outer join keeps a CT-e whose state has no
// time zone row.
const char* const kCancelamentoCTe =
    R"(SELECT /*9038*/ T.ID_CTE, T.JUSTIFICATIVA_CANCELAMENTO, T.DATA_CANCELAMENTO, T.SITUACAO,
       T.CHAVE_ACESSO, E.CPF_CNPJ CNPJ, TO_CHAR(NVL(T.DATA_CANCELAMENTO, SYSDATE), 'dd/mm/yyyy hh24:mi:ss')
       DATA_CANCELAMENTO_CTE, UF.FUSO_HORARIO FUSO, T.NUMERO_PROTOCOLO PROTOCOLO
  FROM KARVO_FIS.CTE T, KARVO_VEN.ENTIDADE E, KARVO_FIS.EMPRESA EM, KARVO_MAT.ESTADO UF
 WHERE T.EMITENTE_ID_ENTIDADE = E.ID_ENTIDADE
   AND EM.CODIGO_EMPRESA = T.CODIGO_EMPRESA
   AND EM.UF = UF.UF(+)
   AND T.ID_CTE = :id_cte)";

// The observations of the note parts (program 30823).
void reabreCom(TQuery* q, const char* parametro, const QVariant& valor) {
    // The query is closed before the parameter changes because an open dataset goes on showing the
    // rows of the old value; the reopen runs it again with the new one.
    q->Close();
    q->ParamByName(QLatin1String(parametro))->setValue(valor);
    q->Open();
}

// A refused selection: the warning, then the silent end.
[[noreturn]] void recusa(const QString& texto) {
    // The throw from Abort is what stops the caller: the verification methods call this in the
    // middle of their checks and rely on no later check running. cancelarFacade catches the EAbort
    // and adds nothing to the log.
    MessageDlg(texto, mtWarning, mbOK);
    Abort();
}

// Document ids travel as double in this class. Rounding to a 64-bit integer binds 1234.0 as 1234,
// so the comparison with the key column is made on whole numbers.
QVariant chave(double id) { return QVariant(qlonglong(std::llround(id))); }

// An integer of the current row, 0 when the query has no such column.
int inteiroOuZero(TQuery* q, const char* campo) {
    // A null, closed or empty query also gives 0. cancelarNFeBanco counts on this, since it tests
    // the results with >= 1 to tell whether a link exists.
    if (!q || !q->Active() || q->IsEmpty()) return 0;
    TField* f = q->FindField(QLatin1String(campo));
    return f ? f->AsInteger() : 0;
}

// A document the authority still holds authorised goes back to 'A' after a
// refused cancellation (its A -> P stamp would hide it from every "A" reader).
void voltarAutorizado(hostdb::Session& s, const char* tabela, const char* coluna, double id) {
    // Replication mode is switched on for the session, so both ways out have to switch it off
    // again: the catch does it before rethrowing, and the last statement does it after the commit.
    s.execute(QStringLiteral("BEGIN KARVO.PKG_RPL.ENABLE_REPLICATION_MODE; END;"));
    try {
        // The SITUACAO = 'P' condition limits the change to a row still stamped as in processing.
        // A row that has meanwhile moved to another situation, such as 'C', is left as it is and
        // the statement simply updates nothing.
        s.execute(QStringLiteral("UPDATE %1 SET SITUACAO = 'A' WHERE %2 = :id AND SITUACAO = 'P'")
                      .arg(QLatin1String(tabela), QLatin1String(coluna)),
                  {{QStringLiteral("id"), chave(id)}});
        // Commits by itself, so callers must have ended their own transaction first. Both
        // cancellation methods roll back before they call this; otherwise this commit would also
        // save the database side of the refused cancellation.
        s.execute(QStringLiteral("COMMIT"));
    } catch (...) {
        s.execute(QStringLiteral("BEGIN KARVO.PKG_RPL.DISABLE_REPLICATION_MODE; END;"));
        throw;
    }
    s.execute(QStringLiteral("BEGIN KARVO.PKG_RPL.DISABLE_REPLICATION_MODE; END;"));
}

QString aspas(const QString& t) { return QStringLiteral("\"") + t + QStringLiteral("\""); }

}  // namespace

// ---- the console ----

void TF_eDoc_Nativo::ligarComandosCancelamento() {
    // These two queries have to exist before the buttons are used: the cancellation methods,
    // possuiMDFeAtivo's callers and cteEmitidoForaSistema reach the database through them or their
    // session.
    Q_cancelamento = edoc::consultaConsole(this, "Q_cancelamento", kCancelamento);
    Q_CancelamentoCTe = edoc::consultaConsole(this, "Q_CancelamentoCTe", kCancelamentoCTe);
    defineComando(btnCancela, [this] { cancelarFacade(); });
    btnCancela->setEnabled(true);
    defineComando(btnInutiliza, [this] { inutilizarFacade(); });
    btnInutiliza->setEnabled(true);
    for (TBitBtn* b : {btnObservacoesRomaneio, btnObservacoesCompraGado}) {
        defineComando(b, [this] { observacoes(); });
        b->setEnabled(true);
    }
    // Installed only when the hook is still empty, so a handler set before this call stays in
    // place.
    if (!ganchos.abrirObservacoes)
        ganchos.abrirObservacoes = [this](const QString& situacao, const QString& tipo) {
            mostraEditorObservacoes(situacao, tipo);
        };
}

// Callback given to the cancellation dialog when it is created. It copies the answers into
// estadoCancelamento, which the rest of the cancellation reads instead of the dialog. A sender of
// another type leaves the state untouched.
void TF_eDoc_Nativo::InformacoesDoCancelamento(QObject* sender) {
    auto* d = dynamic_cast<TF_eDocNFeCancelamento*>(sender);
    if (!d) return;
    estadoCancelamento.justificativa = d->MemoJustificativaCancelamento->Text();
    estadoCancelamento.reimprime = d->vReimprime;
    estadoCancelamento.confirmado = d->vCancelar;
    estadoCancelamento.motivo = d->vMotivoCancelamento;
    estadoCancelamento.recepcaoFisica = d->vRecepcaoFisica;
    estadoCancelamento.pedidoDestino = d->vPedidoDestino;
}

// Fills the same state as the dialog callback, from plain arguments. With no dialog created,
// gerenciaCancelamento goes straight to testing confirmado, so a caller can supply the answers
// here and run without a window.
void TF_eDoc_Nativo::dadosCancelamento(const QString& justificativa, const QString& motivo, int reimprime,
                                       int id_recepcao_produto, int sequencial_pedido_destino, bool cancelamento_nota) {
    estadoCancelamento.justificativa = justificativa;
    estadoCancelamento.motivo = motivo;
    estadoCancelamento.reimprime = reimprime;
    estadoCancelamento.recepcaoFisica = id_recepcao_produto;
    estadoCancelamento.pedidoDestino = sequencial_pedido_destino;
    estadoCancelamento.confirmado = cancelamento_nota;
}

TRetornoManager TF_eDoc_Nativo::validaRetornoCancelamento(const TRetornoManager&, double, const QString&) { return {}; }

// Callers pass the id of the document they are checking and 0 for the other kind. The description
// lands in descricaoMDFeAtivo_, which the callers quote in their warning right after a true
// result, so it must be read before the next call.
bool TF_eDoc_Nativo::possuiMDFeAtivo(double id_nota_fiscal, double id_cte) {
    return edoc::mdfe::possuiMDFeAtivo(Q_MDFe->session(), id_nota_fiscal, id_cte, &descricaoMDFeAtivo_);
}

// Reads the flag from the CT-e's category; NVL turns a missing flag into 0. A result other than 0
// makes cancelarCTeComponente finish with the database side alone, without sending an event to the
// authority.
double TF_eDoc_Nativo::cteEmitidoForaSistema(double id_cte) {
    return Q_CancelamentoCTe->session()
        .scalar(QStringLiteral("SELECT NVL(C.DOCUMENTO_EMITIDO_FORA_SISTEMA, 0) FROM KARVO_FIS.CTE T, "
                               "KARVO_FIS.CATEGORIA_CTE C WHERE C.ID_CATEGORIA_CTE = T.ID_CATEGORIA_CTE "
                               "AND T.ID_CTE = :id"),
                {{QStringLiteral("id"), chave(id_cte)}})
        .toDouble();
}

// Runs the package call for one note and neither commits nor rolls back; that is left to the
// caller. Any database error is translated and rethrown as runtime_error, so the caller's message
// shows the translated text.
void TF_eDoc_Nativo::cancelarNFeBanco(double id_nota_fiscal, const QVariant& dataCancelamento) {
    // A blank justification is replaced by the one stored on the note, or by a fixed text when
    // there is none. The result is written back to estadoCancelamento because
    // cancelarNFeComponente later sends that same field to the authority, and the event and the
    // database should carry the same words.
    if (estadoCancelamento.justificativa.trimmed().isEmpty()) {
        TField* j = Q_cancelamento->Active() ? Q_cancelamento->FindField(QStringLiteral("justificativa_cancelamento"))
                                             : nullptr;
        estadoCancelamento.justificativa = j && !j->IsNull() ? j->AsString()
                                                             : QString::fromUtf8("Erro na Digitação da Nota Fiscal");
    }
    // With the reader option for several documents, the links come from the current row of
    // Q_NFeSelecionada instead of the dialog, since one set of dialog answers cannot fit every
    // note read.
    const bool leitor = dialogoCancelamento && dialogoCancelamento->vVariosDocumentosComLeitor;
    const int recepcaoNota = inteiroOuZero(Q_NFeSelecionada, "id_recepcao_produto");
    const int pedidoNota = inteiroOuZero(Q_NFeSelecionada, "sequencial_pedido_destino");
    // Both variants start null and stay null when neither source has an id of 1 or more, so the
    // package receives NULL rather than 0 for "no link". For example, with the reader option on
    // and 57 in the row, 57 is bound; with both sources at 0, NULL is bound.
    QVariant recepcao, pedido;
    if (estadoCancelamento.recepcaoFisica >= 1 || recepcaoNota >= 1)
        recepcao = leitor ? recepcaoNota : estadoCancelamento.recepcaoFisica;
    if (estadoCancelamento.pedidoDestino >= 1 || pedidoNota >= 1)
        pedido = leitor ? pedidoNota : estadoCancelamento.pedidoDestino;
    try {
        auto q = routines::consulta(
            {"BEGIN", "  KARVO.PKG_KARVO.SET_USUARIO(USER);",
             "  KARVO_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE(:id_nota_fiscal, :reimprime_nota, :justificativa,",
             "      :data_cancelamento, :motivo_cancelamento, :id_recepcao_fisica, :sequencia_pedido_destino);",
             "END;"});
        // Every parameter of the block is bound by name, so a new argument in the package call
        // needs its own line here.
        q->ParamByName(QStringLiteral("id_nota_fiscal"))->setValue(chave(id_nota_fiscal));
        q->ParamByName(QStringLiteral("reimprime_nota"))->setValue(estadoCancelamento.reimprime);
        q->ParamByName(QStringLiteral("justificativa"))->setValue(estadoCancelamento.justificativa);
        q->ParamByName(QStringLiteral("data_cancelamento"))->setValue(dataCancelamento);
        q->ParamByName(QStringLiteral("motivo_cancelamento"))->setValue(estadoCancelamento.motivo);
        q->ParamByName(QStringLiteral("id_recepcao_fisica"))->setValue(recepcao);
        q->ParamByName(QStringLiteral("sequencia_pedido_destino"))->setValue(pedido);
        q->ExecSQL();
    } catch (const std::exception& e) {
        throw std::runtime_error(TraduzMensagemErro(QString::fromUtf8(e.what())).toStdString());
    }
}

// Like cancelarNFeBanco, this leaves the transaction to its caller. The date must arrive as text
// in the mask of the TO_DATE below, which is how kCancelamentoCTe produces it.
void TF_eDoc_Nativo::cancelarCTeBanco(double id_cte, const QString& dataCancelamento) {
    // The package call below does not take the justification. It is completed here because
    // cancelarCTeComponente sends estadoCancelamento.justificativa with the event right after this
    // method returns.
    if (estadoCancelamento.justificativa.trimmed().isEmpty()) {
        TField* j = Q_CancelamentoCTe->Active()
                        ? Q_CancelamentoCTe->FindField(QStringLiteral("justificativa_cancelamento"))
                        : nullptr;
        estadoCancelamento.justificativa = j && !j->IsNull() ? j->AsString()
                                                             : QString::fromUtf8("Erro na Digitação da Nota Fiscal");
    }
    try {
        auto q = routines::consulta(
            {"BEGIN", "  KARVO.PKG_KARVO.SET_USUARIO(USER);",
             "  KARVO_FIS.PKG_CTE.CANCELAR_CTE(:ID_CTE, TO_DATE(:data_cancelamento, 'dd/mm/yyyy hh24:mi:ss'), 'C');",
             "END;"});
        q->ParamByName(QStringLiteral("ID_CTE"))->setValue(chave(id_cte));
        q->ParamByName(QStringLiteral("data_cancelamento"))->setValue(dataCancelamento);
        q->ExecSQL();
    } catch (const std::exception& e) {
        throw std::runtime_error(TraduzMensagemErro(QString::fromUtf8(e.what())).toStdString());
    }
}

// Records the outcome of a confirmed cancellation: it makes sure Q_cancelamento is on this note,
// runs the package call, then writes protocol, date, XML and situation 'C' and commits. The date
// has to match the day-first mask of the UPDATE's TO_DATE.
void TF_eDoc_Nativo::setarSituacaoNFeCancelada(double id, const QString& protocoloCancelamento,
                                               const QString& dataCancelamento, const QString& xmlDestinatario) {
    // A row of another note (left by an earlier run) would cancel that note's database side.
    if (!Q_cancelamento->Active() || Q_cancelamento->IsEmpty() ||
        Q_cancelamento->FieldByName(QStringLiteral("id_nota_fiscal"))->AsFloat() != id)
        reabreCom(Q_cancelamento, "id_nota_fiscal", chave(id));
    cancelarNFeBanco(Q_cancelamento->FieldByName(QStringLiteral("id_nota_fiscal"))->AsFloat(),
                     Q_cancelamento->FieldByName(QStringLiteral("data_cancelamento_nfe"))->Value());
    hostdb::Session& s = Q_cancelamento->session();
    try {
        // Replication mode surrounds just the UPDATE. The inner catch switches it off before
        // rethrowing, because the setting would otherwise stay on for whatever the session runs
        // next.
        s.execute(QStringLiteral("BEGIN KARVO.PKG_RPL.ENABLE_REPLICATION_MODE; END;"));
        try {
            s.execute(QStringLiteral("UPDATE KARVO_NFE.NOTA_FISCAL SET XML_CANCELAMENTO = :xmlCancelamento, "
                                     "PROTOCOLO_CANCELAMENTO = :numero_protocolo, SITUACAO = 'C', "
                                     "DATA_CANCELAMENTO = TO_DATE(:data_cancelamento, 'dd/MM/YYYY HH24:MI:ss') "
                                     "WHERE ID_NOTA_FISCAL = :id_nota_fiscal"),
                      {{QStringLiteral("xmlCancelamento"),
                        xmlDestinatario.isEmpty() ? QVariant() : QVariant(xmlDestinatario)},
                       {QStringLiteral("numero_protocolo"), protocoloCancelamento},
                       {QStringLiteral("data_cancelamento"), dataCancelamento},
                       {QStringLiteral("id_nota_fiscal"), chave(id)}});
            s.execute(QStringLiteral("BEGIN KARVO.PKG_RPL.DISABLE_REPLICATION_MODE; END;"));
        } catch (...) {
            s.execute(QStringLiteral("BEGIN KARVO.PKG_RPL.DISABLE_REPLICATION_MODE; END;"));
            throw;
        }
        // The commit comes after the UPDATE and after replication mode is off, so an error in
        // either skips it and reaches the caller.
        s.execute(QStringLiteral("COMMIT"));
    } catch (const std::exception& e) {
        throw std::runtime_error(e.what());
    }
}

// Cancels one note from check to final record. Notes that fail a precondition get a warning and a
// plain return, so the loop in gerenciaCancelamento moves on to the next note; errors after that
// point are thrown and end the loop. The key argument is ignored: the key comes from the freshly
// opened query.
void TF_eDoc_Nativo::cancelarNFeComponente(const QString&, double id) {
    // Reopened for each note so that the situation tested below is the one now in the database,
    // not the one shown when the user made the selection.
    reabreCom(Q_cancelamento, "id_nota_fiscal", chave(id));
    if (Q_cancelamento->IsEmpty() ||
        Q_cancelamento->FieldByName(QStringLiteral("situacao"))->AsString() != QLatin1String("A")) {
        MessageDlg(QString::fromUtf8("Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação ") +
                       aspas(QStringLiteral("Autorizada")) + QStringLiteral("!"),
                   mtWarning, mbOK);
        return;
    }
    if (possuiMDFeAtivo(id, 0)) {
        MessageDlg(
            QString::fromUtf8("Atenção! A Nota Fiscal não poderá ser cancelada pois está ligada a um MDFe que está "
                              "com a situação ") +
                aspas(descricaoMDFeAtivo_) + QStringLiteral("!"),
            mtWarning, mbOK);
        return;
    }
    hostdb::Session& sessao = Q_cancelamento->session();
    edoc::nfe::NotasNFe notas(sessao);
    // Stamps the note as in processing before the transaction below is started. The rollback is
    // therefore not relied on to undo the stamp; voltarAutorizado does that when the authority
    // still reports the note as authorised.
    notas.setarNFeProcessamento(id);
    if (!estadoCancelamento.confirmado) return;

    exibirLog(QStringLiteral("Configurando Cancelamento..."), clBlack);
    TDatabase* db = Q_cancelamento->Database();
    // A transaction that is already open is joined instead of started anew, and the Commit or
    // Rollback below then ends that one too.
    if (!db->InTransaction()) db->StartTransaction();
    QStringList xml;
    const QString chaveAcesso = Q_cancelamento->FieldByName(QStringLiteral("chave_acesso"))->AsString();
    try {
        // The database side runs first and stays uncommitted. If the package refuses the note, the
        // exception leaves before any event is sent; once the authority answers, the situation it
        // reports decides between Commit and Rollback.
        cancelarNFeBanco(id, Q_cancelamento->FieldByName(QStringLiteral("data_cancelamento_nfe"))->Value());
        exibirLog(QStringLiteral("Carregando dados Cancelamento..."), clBlack);
        exibirLog(QStringLiteral("Recebendo Retorno..."), clBlack);
        const QString evento = spdNFe->CancelarNFeEvento(
            chaveAcesso, Q_cancelamento->FieldByName(QStringLiteral("numero_protocolo"))->AsString(),
            estadoCancelamento.justificativa, edoc::formatarDataHoraXml(DataHoraServidor()), 1,
            Q_cancelamento->FieldByName(QStringLiteral("fuso_horario"))->AsString(), QStringLiteral("1"));
        TRetornoManager trabalho;
        QString consulta;
        // The outcome is taken from a fresh query of the note, not from the event's own answer.
        // The event's answer serves as a fallback when the query throws before returning any text.
        try {
            consulta = spdNFe->ConsultarNF(chaveAcesso);
            edoc::lerRetornoDocumento(consulta, trabalho);
            TRetornoManager normal;
            edoc::nfe::montarRetornoDocumento(
                trabalho, id, [&](const QString& s) { return notas.descricaoSituacao(s); }, normal);
            trabalho = normal;
        } catch (const std::exception&) {
            // Unreadable: the event group of the answer at hand tells the outcome.
            QString texto = consulta.isEmpty() ? evento : consulta;
            // The digits 135 anywhere in the text only open this branch; the situation itself is
            // read from cStat below. Without them trabalho keeps what the failed reading left in
            // it.
            if (texto.contains(QLatin1String("135"))) {
                // Narrows the text to the event group, so that cStat, nProt and xMotivo are read
                // from the event and not from the envelope around it, which has tags of the same
                // names. The plain tag is tried first, then the form with attributes. If no
                // complete group is found, the whole text is searched.
                qsizetype ini = texto.indexOf(QLatin1String("<infEvento>"));
                if (ini < 0) ini = texto.indexOf(QLatin1String("<infEvento"));
                const qsizetype fim = texto.indexOf(QLatin1String("</infEvento>"), ini < 0 ? 0 : ini);
                if (ini >= 0 && fim > ini) texto = texto.mid(ini, fim - ini);
                trabalho.protocoloCancelamento = edoc::extrairEntreMarcas(texto, QStringLiteral("<nProt"),
                                                                          QStringLiteral("</nProt"));
                // toInt gives 0 for a missing or non-numeric cStat, so situacaoPorCStat must cope
                // with 0.
                trabalho.situacao = edoc::situacaoPorCStat(
                    edoc::extrairEntreMarcas(texto, QStringLiteral("<cStat"), QStringLiteral("</cStat")).toInt());
                trabalho.descricaoSituacao = edoc::extrairEntreMarcas(texto, QStringLiteral("<xMotivo"),
                                                                      QStringLiteral("</xMotivo"));
                trabalho.dataCancelamento = edoc::formatarDataHoraRetorno(
                    edoc::extrairEntreMarcas(texto, QStringLiteral("<dhRegEvento"), QStringLiteral("</dhRegEvento")));
            }
        }
        // Looks for the event file named after the access key. The folder is tested first, because
        // an empty path would make QDir look in the working directory. A file that is absent or
        // cannot be opened is no error; xml just stays empty.
        QFile arquivo(QDir(spdNFe->DiretorioXmlDestinatario).filePath(chaveAcesso + QStringLiteral("-caneve.xml")));
        if (!spdNFe->DiretorioXmlDestinatario.isEmpty() && arquivo.open(QIODevice::ReadOnly))
            xml = QString::fromUtf8(arquivo.readAll()).split(QLatin1Char('\n'));
        // 'C' is the one situation that keeps the database side. Every other result, an empty one
        // included, goes to the rollback.
        if (trabalho.situacao == QLatin1String("C")) {
            // The open transaction is closed before setarSituacaoNFeCancelada, which issues its
            // own COMMIT statement on the session.
            if (db->InTransaction()) db->Commit();
            setarSituacaoNFeCancelada(id, trabalho.protocoloCancelamento, trabalho.dataCancelamento,
                                      xml.join(QLatin1Char('\n')));
            // An optional callback, run once the cancellation is recorded. An exception from it
            // lands in the catch below, where the rollback no longer finds a transaction to undo.
            if (cancelarSupplierPay) cancelarSupplierPay(id);
            exibirLog(QString(), clGreen);
        } else {
            if (db->InTransaction()) db->Rollback();
            // The note returns to 'A' only on a definite answer that it is still authorised. With
            // an unknown situation it is not restored, since the authority may have accepted the
            // event.
            if (trabalho.situacao == QLatin1String("A"))
                voltarAutorizado(sessao, "KARVO_NFE.NOTA_FISCAL", "ID_NOTA_FISCAL", id);
            exibirLog(QString(), clGreen);
        }
        exibirLog(trabalho.descricaoRetorno, clGreen);
    } catch (const std::exception& e) {
        // Nothing of the database side stays, whatever fails next.
        if (db->InTransaction()) db->Rollback();
        // The cause in red: the box points the user to it.
        exibirLog(QString::fromUtf8(e.what()), clRed);
        // Chooses the wording of the error box: a company using NF-e is pointed to the red log
        // line, another sees the error text itself. The inner catch swallows a failure of the
        // parameter query and keeps the default, so the second error cannot hide the first.
        bool usaNFe = true;
        try {
            if (!Q_ParametrosVendas->Active())
                reabreCom(Q_ParametrosVendas, "CODIGO_EMPRESA",
                          Q_Parametros->Active() ? Q_Parametros->FieldByName(QStringLiteral("codigo_empresa"))->Value()
                                                 : EmpresaAtual());
            usaNFe = Q_ParametrosVendas->IsEmpty() ||
                     Q_ParametrosVendas->FieldByName(QStringLiteral("utiliza_nfe"))->AsInteger() != 0;
        } catch (const std::exception&) {
        }
        const QString texto =
            usaNFe ? QString::fromUtf8(
                         "Ocorreu um erro durante o cancelamento da NFe.\rVerifique a mensagem destacada em "
                         "vermelho no campo ") +
                         aspas(QStringLiteral("Progresso")) + QStringLiteral(" !")
                   : QString::fromUtf8(
                         "Ocorreu um erro durante o cancelamento da NFe.\rSegue abaixo o erro retornado.\r") +
                         QString::fromUtf8(e.what());
        MessageDlg(texto, mtError, mbOK);
        // Thrown again after the box so that gerenciaCancelamento stops at this note and
        // cancelarFacade restores the selection marks.
        throw std::runtime_error(texto.toStdString());
    }
}

// Cancels one CT-e. As with notes, a failed precondition warns and returns so the next CT-e is
// tried, while a later error is thrown and ends the batch.
void TF_eDoc_Nativo::cancelarCTeComponente(double id_cte) {
    reabreCom(Q_CancelamentoCTe, "id_cte", chave(id_cte));
    if (Q_CancelamentoCTe->IsEmpty() ||
        Q_CancelamentoCTe->FieldByName(QStringLiteral("situacao"))->AsString() != QLatin1String("A")) {
        MessageDlg(QString::fromUtf8("Atenção! Somente é permitido cancelar uma CTe na situação ") +
                       aspas(QStringLiteral("Autorizada")) + QStringLiteral("!"),
                   mtWarning, mbOK);
        return;
    }
    if (possuiMDFeAtivo(0, id_cte)) {
        MessageDlg(
            QString::fromUtf8("Atenção! O CTe não poderá ser cancelado pois está ligado a um MDFe que está com a "
                              "situação ") +
                aspas(descricaoMDFeAtivo_) + QStringLiteral("!"),
            mtWarning, mbOK);
        return;
    }
    // A receivable that has already been settled blocks the cancellation; the user must undo the
    // settlement first. This is tested before the CT-e is stamped as in processing, so a refusal
    // here leaves its situation alone.
    if (cupons().cteComTituloRecebido(id_cte)) {
        MessageDlg(QString::fromUtf8("Atenção! O CTe não poderá ser cancelado pois existe titulo receber baixado. Por "
                                     "favor cancele a baixa do Titulo se quiser continuar o Cancelamento!"),
                   mtWarning, mbOK);
        return;
    }
    situacoesCTe().setarSituacaoCTeProcessamento(id_cte);
    if (!estadoCancelamento.confirmado) return;

    exibirLog(QStringLiteral("Configurando Cancelamento..."), clBlack);
    TDatabase* db = Q_CancelamentoCTe->Database();
    if (!db->InTransaction()) db->StartTransaction();
    try {
        cancelarCTeBanco(id_cte, Q_CancelamentoCTe->FieldByName(QStringLiteral("data_cancelamento_cte"))->AsString());
        // A CT-e issued outside the system has no event to send from here, so the database side is
        // committed at once and the method ends.
        if (cteEmitidoForaSistema(id_cte) != 0) {
            if (db->InTransaction()) db->Commit();
            return;
        }
    } catch (...) {
        // Left open it would take in every later write of the shared connection.
        if (db->InTransaction()) db->Rollback();
        throw;
    }
    // Declared outside the try because the catch needs it to tell a refusal by the authority from
    // a failure on this side.
    bool recusado = false;
    try {
        exibirLog(QStringLiteral("Carregando dados Cancelamento..."), clBlack);
        exibirLog(QStringLiteral("Recebendo Retorno..."), clBlack);
        const QString chaveAcesso = Q_CancelamentoCTe->FieldByName(QStringLiteral("chave_acesso"))->AsString();
        const QString resposta = spdCTe->CancelarCTEvento(
            chaveAcesso, Q_CancelamentoCTe->FieldByName(QStringLiteral("protocolo"))->AsString(),
            estadoCancelamento.justificativa,
            edoc::formatarDataHoraXml(DataHoraServidor(),
                                      Q_CancelamentoCTe->FieldByName(QStringLiteral("fuso"))->AsString()),
            QStringLiteral("1"));
        TRetornoManager r;
        edoc::lerRetornoEnvioEvento(resposta, r);
        // Set before the answer is validated, so the catch still knows the result if that call
        // throws. Here situacao is compared with status codes: 101 and 135 count as accepted, a
        // code such as 220 as refused. An empty one is not a refusal, because the outcome is
        // unknown.
        recusado = !r.situacao.isEmpty() && r.situacao != QLatin1String("101") && r.situacao != QLatin1String("135");
        situacoesCTe().validaRetornoCancelamentoCTe(r.protocoloCancelamento, r.situacao, r.descricaoSituacao,
                                                    estadoCancelamento.justificativa, id_cte, r.dataCancelamento);
        // Commits the package's work before the CT-e is recorded as cancelled. If that last step
        // throws, the catch finds no open transaction and the committed work remains.
        if (db->InTransaction()) db->Commit();
        const QStringList xml = r.XML;
        situacoesCTe().setarSituacaoCTeCancelado(id_cte, chaveAcesso, QStringLiteral("N"), &xml, r.dataCancelamento);
    } catch (const std::exception& e) {
        if (db->InTransaction()) db->Rollback();
        exibirLog(QString::fromUtf8(e.what()), clRed);
        const QString texto = QString::fromUtf8(
                                  "Ocorreu um erro durante o cancelamento da CTe.\rVerifique a mensagem "
                                  "destacada em vermelho no campo ") +
                              aspas(QStringLiteral("Progresso")) + QStringLiteral(" !");
        MessageDlg(texto, mtError, mbOK);
        // The authority refused the event: the CT-e is still authorised there.
        if (recusado) voltarAutorizado(Q_CancelamentoCTe->session(), "KARVO_FIS.CTE", "ID_CTE", id_cte);
        throw std::runtime_error(texto.toStdString());
    }
}

// Goes through the selection once, collecting problems, then refuses with the first message that
// applies. Returning normally means every check passed; a refusal leaves through Abort.
void TF_eDoc_Nativo::verificaSelecaoCancelamento(TQuery* query) {
    QStringList naoAutorizadas;
    int notas = 0, scan = 0;
    for (; !query->Eof(); query->Next()) {
        const double id = query->FieldByName(QStringLiteral("id_nota_fiscal"))->AsFloat();
        // A note with a return occurrence gets its own message and is left out of the counts. A
        // selection made up entirely of such notes therefore ends with notas at 0 and the request
        // to select a note.
        if (cupons().VerificaBO(id)) {
            MessageDlg(QStringLiteral("Nota fiscal [") +
                           QStringLiteral("%1").arg(query->FieldByName(QStringLiteral("numero_documento"))->AsInteger(),
                                                    8, 10, QLatin1Char('0')) +
                           QStringLiteral("] \r") +
                           QString::fromUtf8("contem Ocorrencia de Devolução não podendo ser cancelada!"),
                       mtInformation, mbOK);
            continue;
        }
        if (query->FieldByName(QStringLiteral("situacao"))->AsString() != QLatin1String("A"))
            naoAutorizadas << query->FieldByName(QStringLiteral("numero_documento"))->AsString();
        if (query->FieldByName(QStringLiteral("forma_emissao"))->AsInteger() == 3) ++scan;
        ++notas;
    }
    // Tested before the empty selection and the emission mode, so the user sees the numbers of all
    // unauthorised notes together, joined by commas, instead of one box per note.
    if (!naoAutorizadas.isEmpty())
        recusa(QString::fromUtf8("Não é permitido o cancelamento da(s) nota(s) ") +
               naoAutorizadas.join(QLatin1Char(',')) +
               QString::fromUtf8(" pois somente é permitido o cancelamento de notas fiscais Autorizadas! "));
    if (notas == 0) recusa(QString::fromUtf8("Atenção! Selecione uma nota para prosseguir! "));
    // Notes issued in mode 3 need the console in mode 3 as well. With one such note among five and
    // the console in mode 1, scan is 1 and the whole selection is refused.
    if (scan > 0 && formaEmissaoSelecionada().codigo != 3)
        recusa(
            QString::fromUtf8("Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe NFe "
                              "selecionada transmitida em Contigência SCAN "));
    if (estado.V_ValidaSigSifApuracaoFechamentoAbate)
        recusa(
            QString::fromUtf8("Atenção! Operação não permitida, Data de Abate está fechada na Apuração do Mapa de "
                              "Abate SIGSIF. Caso seja necessário reabra a apuração.!"));
    if (estado.V_ExistGuiaRecolhimento)
        recusa(
            QString::fromUtf8("Atenção! Operação não permitida, Nota(s) de Entrada de Acerto selecionada(s) "
                              "possui(em) Guia(s) de Recolhimento de ICMS vinculada(s). Deverá excluir todas as Guia "
                              "Recolhimento ICMS Antes de prosseguir com o cancelamento."));
}

// The CT-e version of the selection check, with the same order of refusals: unauthorised documents
// first, then an empty selection, then the emission mode. It leaves the query at its end, so
// gerenciaCancelamentoCTe rewinds before its own loop.
void TF_eDoc_Nativo::verificaSelecaoCancelamentoCTe(TQuery* query) {
    QStringList naoAutorizadas;
    int linhas = 0, scan = 0;
    for (query->First(); !query->Eof(); query->Next()) {
        ++linhas;
        if (query->FieldByName(QStringLiteral("situacao"))->AsString() != QLatin1String("A"))
            naoAutorizadas << query->FieldByName(QStringLiteral("numero_documento"))->AsString();
        if (query->FieldByName(QStringLiteral("forma_emissao"))->AsInteger() == 3) ++scan;
    }
    if (!naoAutorizadas.isEmpty())
        recusa(QString::fromUtf8("Não é permitido o cancelamento da(s) CTe(s) ") +
               naoAutorizadas.join(QLatin1Char(',')) +
               QString::fromUtf8(" pois somente é permitido o cancelamento de CTe Autorizadas! "));
    if (linhas == 0) recusa(QString::fromUtf8("Atenção! Selecione uma CTe para prosseguir! "));
    if (scan > 0 && formaEmissaoSelecionada().codigo != 3)
        recusa(
            QString::fromUtf8("Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe CTe "
                              "selecionada transmitida em Contigência SCAN "));
}

void TF_eDoc_Nativo::gerenciaCancelamento(TQuery* query) {
    // Loads the sales parameters of the current company, falling back to EmpresaAtual when
    // Q_Parametros is closed. The utiliza_nfe test below depends on this row.
    reabreCom(
        Q_ParametrosVendas, "CODIGO_EMPRESA",
        Q_Parametros->Active() ? Q_Parametros->FieldByName(QStringLiteral("codigo_empresa"))->Value() : EmpresaAtual());
    if (dialogoCancelamento) {
        dialogoCancelamento->MemoJustificativaCancelamento->clear();
        // The justification and the reprint choice are reset before the window opens, so it does
        // not start with old answers.
        dialogoCancelamento->validaReimpressao(QString());
        dialogoCancelamento->ShowModal();
    }
    // The modal result is not looked at. The user's decision arrives through estadoCancelamento,
    // filled by InformacoesDoCancelamento or dadosCancelamento.
    if (!estadoCancelamento.confirmado) return;
    // Without a parameter row this is false, and the notes take the printed-note path if
    // impressaoLayout is set.
    const bool usaNFe = !Q_ParametrosVendas->IsEmpty() &&
                        Q_ParametrosVendas->FieldByName(QStringLiteral("utiliza_nfe"))->AsInteger() != 0;
    // One set of answers serves the whole selection. An exception from any note leaves the loop:
    // notes already cancelled stay cancelled, since each one ends its own transaction, and the
    // following ones are not tried.
    for (query->First(); !query->Eof(); query->Next()) {
        const double id = query->FieldByName(QStringLiteral("id_nota_fiscal"))->AsFloat();
        if (usaNFe)
            cancelarNFeComponente(query->FieldByName(QStringLiteral("chave_acesso"))->AsString(), id);
        else if (impressaoLayout)
            impressaoLayout->cancelarNotaImpressa(id);
    }
    remarcarSelecionados(query);
}

void TF_eDoc_Nativo::gerenciaCancelamentoCTe(TQuery* query) {
    if (dialogoCancelamento) {
        dialogoCancelamento->MemoJustificativaCancelamento->clear();
        dialogoCancelamento->validaReimpressao(QString());
        dialogoCancelamento->ShowModal();
    }
    if (!estadoCancelamento.confirmado) return;
    for (query->First(); !query->Eof(); query->Next())
        cancelarCTeComponente(query->FieldByName(QStringLiteral("id_cte"))->AsFloat());
    // With the insurance hook installed, the selection is handed over to it instead of being
    // marked again here.
    if (ganchos.averbarSeguroCTe)
        ganchos.averbarSeguroCTe(query);
    else
        remarcarSelecaoCTe(query);
}

// Handler of the cancel button: it picks the MDF-e, CT-e or NF-e path from the active tab, checks
// the selection, asks for confirmation, and owns the dialog while the batch runs. Errors end here,
// in the red log; they do not reach the button's caller.
void TF_eDoc_Nativo::cancelarFacade() {
    // The destructor switches the buttons back on at every exit, including the early returns and
    // the MDF-e path. It complements the habilitarBotoes(false, false) in criaDialogo.
    struct Reabilita {
        TF_eDoc_Nativo* f;
        ~Reabilita() { f->habilitarBotoes(true, false); }
    } reabilita{this};
    auto criaDialogo = [this] {
        dialogoCancelamento = TForm::Create<TF_eDocNFeCancelamento>(this, Q_NFeSelecionada, Q_ParametrosVendas,
                                                                     TabSheetRomaneio->TabVisible(),
                                                                     [this](QObject* s) { InformacoesDoCancelamento(s); });
        RichProgresso->clear();
        // The justification and the confirmation of an earlier run are cleared, so closing the
        // window without an answer cannot cancel documents with them.
        estadoCancelamento.justificativa.clear();
        estadoCancelamento.confirmado = false;
        habilitarBotoes(false, false);
    };
    auto liberaDialogo = [this] {
        if (dialogoCancelamento) dialogoCancelamento->Free();
        // Set to null after Free because gerenciaCancelamento, gerenciaCancelamentoCTe and
        // cancelarNFeBanco all test this pointer before using the dialog.
        dialogoCancelamento = nullptr;
    };
    if (PageControl1->ActivePage() == TabSheetMDFe) {
        cancelarMDFes();
        return;
    }
    if (abaCTeAtiva()) {
        TQuery* selecao = nullptr;
        try {
            selecao = selecionarCTe();
            verificaSelecaoCancelamentoCTe(selecao);
            if (MessageDlg(QStringLiteral("Deseja realmente Cancelar esta(s) CTe(s)?"), mtConfirmation, mbYes | mbNo) !=
                mrYes)
                return;
            TQuery* atual = datasetAtual();
            // The dialog receives Q_ParametrosVendas when it is created, so the parameters are
            // opened before criaDialogo. The company comes from the current dataset if it is open.
            reabreCom(Q_ParametrosVendas, "CODIGO_EMPRESA",
                      atual && atual->Active() ? atual->FieldByName(QStringLiteral("codigo_empresa"))->Value()
                                               : EmpresaAtual());
            criaDialogo();
            try {
                gerenciaCancelamentoCTe(selecao);
            } catch (...) {
                liberaDialogo();
                throw;
            }
            liberaDialogo();
        } catch (const EAbort&) {
        } catch (const std::exception& e) {
            remarcarSelecaoCTe(selecao);
            exibirLog(QString(), clRed);
            exibirLog(QString::fromUtf8(e.what()), clRed);
        }
        return;
    }
    TQuery* selecao = nullptr;
    try {
        selecao = selecionarNFe();
        verificaSelecaoCancelamento(selecao);
        if (MessageDlg(QStringLiteral("Deseja realmente Cancelar esta(s) NFe(s)?"), mtConfirmation, mbYes | mbNo) ==
            mrYes) {
            criaDialogo();
            try {
                gerenciaCancelamento(selecao);
                // Reached only when gerenciaCancelamento returned without an exception, and then
                // even if the user did not confirm in the dialog.
                if (utilizaSistemaMonitoramento && cancelarMonitoramento) cancelarMonitoramento();
            } catch (...) {
                liberaDialogo();
                throw;
            }
            liberaDialogo();
        }
        if (estadoCancelamento.confirmado && TabSheetNFe->TabVisible()) GroupCancelamento->setVisible(true);
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        remarcarSelecionados(selecao);
        exibirLog(QString(), clRed);
        exibirLog(QString::fromUtf8(e.what()), clRed);
    }
}

// Runs the cancellation dialog and batch for the selected notes without the checks and the
// confirmation box of cancelarFacade. The result says whether the user confirmed, not how many
// notes were cancelled; errors pass on to the caller.
bool TF_eDoc_Nativo::cancelarImpressas(int imprime) {
    TQuery* selecao = selecionarNFe();
    RichProgresso->clear();
    // The whole state is reset, so a link or reason from an earlier cancellation cannot reach
    // these notes.
    estadoCancelamento = {};
    dialogoCancelamento = TForm::Create<TF_eDocNFeCancelamento>(this, Q_NFeSelecionada, Q_ParametrosVendas,
                                                                 TabSheetRomaneio->TabVisible(),
                                                                 [this](QObject* s) { InformacoesDoCancelamento(s); });
    // Declared after the dialog has been created, so the destructor has one to free. It also runs
    // when gerenciaCancelamento throws.
    struct Libera {
        TF_eDoc_Nativo* f;
        ~Libera() {
            f->dialogoCancelamento->Free();
            f->dialogoCancelamento = nullptr;
        }
    } libera{this};
    // Must be set before gerenciaCancelamento, because that call shows the dialog.
    dialogoCancelamento->imprime = imprime;
    gerenciaCancelamento(selecao);
    return estadoCancelamento.confirmado;
}

void TF_eDoc_Nativo::inutilizarFacade() {
    if (PageControl1->ActivePage() == TabSheetMDFe) {
        MessageDlg(QStringLiteral("Falta Desenvolver!"), mtWarning, mbOK);
        return;
    }
    if (abaCTeAtiva()) {
        MessageDlg(
            QString::fromUtf8("A partir de 24/04/2023 para ambientes de homologação e 26/06/2023 para ambientes de "
                              "produção o serviço de Inutilização de CT-e será desativado pela SEFAZ conforme "
                              "Norma Técnica 2023.001"),
            mtError, mbOK);
        return;
    }
    // The type is set on the class before the form is created, so it is already in place when the
    // form starts: 1 for the NFS-e tab, 0 for the others that reach this line.
    TF_Inutilizacao_eDoc::setarTipoInutilizacao(PageControl1->ActivePage() == TabSheetNFSe ? 1 : 0);
    auto* f = TForm::Create<TF_Inutilizacao_eDoc>(this);
    struct Libera {
        TF_Inutilizacao_eDoc* f;
        ~Libera() { f->Free(); }
    } libera{f};
    f->ShowModal();
}

// Sends the voiding of a number range through the component and returns the parsed answer. A
// refusal comes back as data in the result, so callers have to inspect it; an exception from the
// component passes through.
TRetornoManager TF_eDoc_Nativo::InutilizarNFe(const QString& aAno, const QString& aCNPJCPF, const QString& aModelo,
                                              const QString& aSerie, const QString& aNFIni, const QString& aNFFin,
                                              const QString& aJustificativa) {
    TRetornoManager r;
    edoc::lerRetornoInutilizacao(
        spdNFe->InutilizarNF(QString(), aAno, aCNPJCPF, aModelo, aSerie, aNFIni, aNFFin, aJustificativa), r);
    return r;
}

// Warns and returns false instead of aborting, so observacoes can simply stop. It walks the query
// to its end, which is why the caller rewinds it afterwards.
bool TF_eDoc_Nativo::verificaSelecaoObservacoes(TQuery* query) {
    int notas = 0, foraDigitacao = 0, canceladas = 0;
    for (query->First(); !query->Eof(); query->Next()) {
        ++notas;
        const QString s = query->FieldByName(QStringLiteral("Situacao"))->AsString();
        if (s != QLatin1String("D")) ++foraDigitacao;
        if (s == QLatin1String("C")) ++canceladas;
    }
    if (notas == 0) {
        MessageDlg(QStringLiteral("Selecione uma nota para prosseguir!"), mtWarning, mbOK);
        return false;
    }
    // One cancelled note lifts the refusal. A selection of 'D' and 'A' gives foraDigitacao 1 and
    // canceladas 0 and is refused; 'D' and 'C' gives 1 and 1 and passes.
    if (foraDigitacao > 0 && canceladas == 0) {
        MessageDlg(QString::fromUtf8("Somente é permitido alterar observações de notas fiscais em digitaçao!"),
                   mtWarning, mbOK);
        return false;
    }
    return true;
}

void TF_eDoc_Nativo::observacoes() {
    TQuery* selecao = selecionarNFe();
    if (!verificaSelecaoObservacoes(selecao)) return;
    // Only the first selected note is opened in the editor, even when several are marked.
    selecao->First();
    reabreObservacoes("id_nota_fiscal", selecao->FieldByName(QStringLiteral("id_nota_fiscal"))->Value());
    mostraEditorObservacoes(selecao->FieldByName(QStringLiteral("Situacao"))->AsString(),
                            Q_Observacoes->IsEmpty() ? QString() : Q_Observacoes->FieldByName(QStringLiteral("TIPO"))->AsString());
}

// The observations of one document: only its kind's parameter is bound.
void TF_eDoc_Nativo::reabreObservacoes(const char* parametro, const QVariant& id) {
    Q_Observacoes->Close();
    // All three ids are cleared first because the query keeps its parameters between uses. An id
    // left from a CT-e would otherwise still be bound when a note's observations are opened.
    for (const char* p : {"id_nota_fiscal", "id_cte", "ID_MDFE"}) Q_Observacoes->ParamByName(QLatin1String(p))->Clear();
    reabreCom(Q_Observacoes, parametro, id);
}

void TF_eDoc_Nativo::mostraEditorObservacoes(const QString& situacao, const QString& tipo) {
    // Created on first use and kept for later calls, with the console as its owner. It stays tied
    // to Q_Observacoes, so reopening that query is enough to change what the editor shows.
    if (!DS_Observacoes) {
        DS_Observacoes = new TDataSource(this);
        DS_Observacoes->setObjectName(QStringLiteral("DS_Observacoes"));
        DS_Observacoes->setDataSet(Q_Observacoes);
    }
    abreObservacoes(this, this, DS_Observacoes, situacao, tipo);
}
