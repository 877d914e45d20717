/*
 * Moves a cattle purchase order between its states: closed, cancelled, calculated, approved, and
 * back again. The button handlers save pending edits first, because the state methods and the
 * database routines work on stored rows. Each state method reads the record's current situation,
 * asks for confirmation, and runs either the routine or its undo, so one button serves both
 * directions. The handlers then read the refreshed situation to decide which fields, buttons and
 * log entries follow. Failures travel as exceptions, while a declined question is a plain false.
 * The approval also manages its own transaction, and the closing has a separate recovery step.
 */
#include "purchase/orders/states/estados_ordem_compra.h"

#include "framework/logins/login_ordem_compra.h"
#include "purchase/orders/header/cabecalho_ordem_compra.h"
#include "purchase/orders/monitoring/monitoramento_ordem.h"
#include "purchase/orders/ordem_compra.h"
#include "purchase/orders/ordem_compra_detalhe.h"
#include "purchase/orders/printout/ordem_compra_impressao.h"
#include "purchase/orders/states/justificativa_ordem_compra_gado.h"
#include "purchase/orders/states/ordem_compra_animais.h"

#include "framework/routines/temp_query.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QDateTime>

namespace {

// Null reads as 0, so a null id becomes 0 and a null flag compares as not set.
double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }
QString u8(const char* s) { return QString::fromUtf8(s); }
bool pergunta(const char* texto) { return MessageDlg(u8(texto), mtConfirmation, mbYes | mbNo) == mrYes; }
bool editando(TQuery* q) { return q->State() == dsEdit || q->State() == dsInsert; }
// The database server's date at midnight, so the closing date depends neither on the workstation's
// clock nor on the time of day.
QVariant hoje() { return QDateTime(DataHoraServidor().date(), QTime(0, 0)); }

}  // namespace

namespace purchase {

// Builds an anonymous block around one package routine. The name is pasted into the text, so it
// must be a literal from the code; the values are bound. A valid `empresa` adds a second argument:
// "CALCULAR" with a company gives CALCULAR(:ID_ORDEM_COMPRA_GADO,:CODIGO_EMPRESA), and without one
// just the id. The test is isValid, so a valid but null company is still passed, as 0.
void executaEstado(const char* rotina, double idOrdem, const QVariant& empresa) {
    auto q = routines::consulta(
        {"BEGIN",
         QStringLiteral("KARVO_PEC.PKG_ORDEM_COMPRA_GADO.%1(:ID_ORDEM_COMPRA_GADO%2);")
             .arg(u8(rotina), empresa.isValid() ? QStringLiteral(",:CODIGO_EMPRESA") : QString()),
         "END;"});
    q->ParamByName("ID_ORDEM_COMPRA_GADO")->setValue(idOrdem);
    if (empresa.isValid()) q->ParamByName("CODIGO_EMPRESA")->setValue(num(empresa));
    q->ExecSQL();
}

// Approval permission is held per company. Names are compared trimmed and in upper case, so " ana"
// matches "ANA".
bool aprovador(const QVariant& empresa, const QString& usuario) {
    auto q = routines::consulta({"SELECT COUNT(*) N FROM KARVO_PEC.PERMISSAO_APROVACAO",
                                 " WHERE CODIGO_EMPRESA = :EMPRESA AND UPPER(TRIM(USUARIO)) = UPPER(TRIM(:USUARIO))"});
    q->ParamByName("EMPRESA")->setValue(empresa);
    q->ParamByName("USUARIO")->setValue(usuario);
    q->Open();
    return q->FieldByName("N")->AsInteger() > 0;
}

// Unlike the approval permission, this right sits on the employee's own record and holds for every
// company.
bool alteraValorNegociado(const QString& usuario) {
    auto q = routines::consulta(
        {"SELECT COUNT(*) N FROM KARVO_RH.FUNCIONARIO",
         " WHERE ALTERAR_VALOR_NEGOCIADO = 1 AND UPPER(TRIM(USERNAME)) = UPPER(TRIM(:USUARIO))"});
    q->ParamByName("USUARIO")->setValue(usuario);
    q->Open();
    return q->FieldByName("N")->AsInteger() > 0;
}

// Re-reads the record from the database, dropping unsaved changes, and returns to the same order.
// The wish to edit is worked out first, because Cancel and Close lose the state it depends on. A
// table that was open with rows ends in edit mode even if it was only being browsed; callers rely
// on this to set fields straight afterwards.
void releRegistro(TQuery* registro, const QVariant& id) {
    const bool edita = registro->Active() && (editando(registro) || !registro->IsEmpty());
    if (registro->Active() && editando(registro)) registro->Cancel();
    if (registro->Active()) registro->CancelUpdates();
    registro->Close();
    registro->Open();
    if (!registro->IsEmpty()) registro->Locate(u8("Número Ordem Compra"), id);
    if (edita && !registro->IsEmpty()) registro->Edit();
}

// Runs inside a catch block whose exception is about to be rethrown, so nothing may escape from
// here. An order stored as 'FE' without a closing date is one where FECHAR took effect but the
// closing was not completed; only that case is undone. The rollback comes first, so that the query
// sees what is really stored.
void desfazFechamentoIncompleto(TQuery* registro, double id) noexcept {
    try {
        TDatabase* db = registro->Database();
        if (db->InTransaction()) db->Rollback();
        const bool incompleto =
            registro->session()
                .scalar("SELECT COUNT(*) FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :ID "
                        "AND SITUACAO = 'FE' AND DATA_FECHAMENTO IS NULL",
                        {{"ID", id}})
                .toInt() > 0;
        if (incompleto) executaEstado("DESFAZER_FECHAR", id);
    } catch (...) {
    }
    // A separate try, so the record is re-read even when the undo above failed.
    try {
        releRegistro(registro, id);
    } catch (...) {
    }
}

// The handlers hold `d` by reference, so the form must outlive its buttons' clicks.
void ligaEstados(TF_OrdemCompraDetalhe& d) {
    d.SpeedButton25->OnClick = [&d](QObject* s) { d.SpeedButton25Click(s); };
    d.SpeedButton28->OnClick = [&d](QObject* s) { d.SpeedButton28Click(s); };
    d.SpeedButton38->OnClick = [&d](QObject* s) { d.SpeedButton38Click(s); };
    d.btnModificar->OnClick = [&d](QObject* s) { d.btnModificarClick(s); };
}

}  // namespace purchase

// ---- state routines

bool TF_OrdemCompraDetalhe::Fechar(TQuery* M_Table) {
    // False means the user declined. A failed check shows its message and leaves through Abort,
    // which raises an exception, so callers never reach their next step with an unclosed order.
    const double id = num(M_Table->FieldByName(u8("Número Ordem Compra"))->Value());
    if (M_Table->FieldByName(u8("Situação"))->AsString() != QLatin1String("FE")) {
        if (!pergunta("Deseja fechar a ordem selecionada?")) return false;
        // The windowed SUM repeats the total on each row, so reading the first row is enough.
        // Without payment forms it yields no row at all, which a plain SUM would hide behind a
        // single null row.
        auto q = routines::consulta({"SELECT /*PRG# 3362*/ P.PORCENTAGEM, SUM(P.PORCENTAGEM) OVER() SOMA_PORCENTAGEM",
                                     "  FROM KARVO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA P",
                                     " WHERE P.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"});
        q->ParamByName("ID_ORDEM_COMPRA_GADO")->setValue(id);
        q->Open();
        if (q->IsEmpty()) {
            MessageDlg(u8("É necessário cadastrar as Formas de Pagamento! "), mtError, mbOK);
            Abort();
        }
        // Hundredths of a percent, so that 60 + 40 is exactly 100.
        const qint64 soma = qRound64(q->FieldByName("SOMA_PORCENTAGEM")->AsFloat() * 10000.0);
        // One unit is 0.0001 of a percentage point, so 100% is 1000000. Three forms of 33.3333 add
        // up to 99.9999, which gives 999999 and is refused as too low.
        if (soma < 1000000) {
            MessageDlg(u8("A soma dos Percentuais das Formas de Pagamento não atingiu 100%! "), mtError, mbOK);
            Abort();
        }
        if (soma > 1000000) {
            MessageDlg(u8("A soma dos Percentuais das Formas de Pagamento ultrapassou 100%! "), mtError, mbOK);
            Abort();
        }
        // Without a monitoring part on this form the check is skipped. Focus goes to the TAC
        // number only if the field can take it.
        if (auto* m = purchase::MonitoramentoOrdem::de(*this); m && !m->ValidaNumeroMonitoramento(M_Table)) {
            if (m->DBEdtNumeroTAC && m->DBEdtNumeroTAC->isVisible() && m->DBEdtNumeroTAC->isEnabled())
                m->DBEdtNumeroTAC->setFocus();
            Abort();
        }
        purchase::executaEstado("FECHAR", id);
    } else {
        if (!pergunta("Deseja desfazer o fechamento?")) return false;
        purchase::executaEstado("DESFAZER_FECHAR", id);
    }
    // Must follow the routine: fechaOrdem branches on the situation as soon as this method
    // returns.
    atualizarSituacao();
    return true;
}

bool TF_OrdemCompraDetalhe::Cancelar(TQuery* M_Table) {
    const double id = num(M_Table->FieldByName(u8("Número Ordem Compra"))->Value());
    if (M_Table->FieldByName(u8("Situação"))->AsString() != QLatin1String("CA")) {
        // A single receipt or producer's invoice blocks the cancelling, whichever table it is in.
        // Undoing a cancellation has no such check.
        auto q = routines::consulta({"SELECT ID_ORDEM_COMPRA_GADO FROM KARVO_PEC.RECEBIMENTO_GADO",
                                     " WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO", "UNION ALL",
                                     "SELECT ID_ORDEM_COMPRA_GADO FROM KARVO_PEC.NOTA_FISCAL_PRODUTOR",
                                     " WHERE ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"});
        q->ParamByName("ID_ORDEM_COMPRA_GADO")->setValue(id);
        q->Open();
        if (!q->IsEmpty()) {
            MessageDlg(u8("Atenção! Existe Recebimento Gado e/ou Nota Fiscal do Produtor lançados para esta Ordem de "
                          "Compra,antes de Cancelar a Ordem de Compra é necessário que o Recebimento e/ou Notas "
                          "Fiscais sejam excluídos!"),
                       mtInformation, mbOK);
            Abort();
        }
        if (!pergunta("Deseja cancelar a ordem selecionada?")) return false;
        // The justification is handled after the confirmation and before CANCELAR, so an exception
        // raised there leaves the order as it was.
        purchase::justificativaCancelamento(this, M_Table);
        purchase::executaEstado("CANCELAR", id);
    } else {
        if (!pergunta("Deseja desfazer o cancelamento?")) return false;
        purchase::executaEstado("DESFAZER_CANCELAR", id);
    }
    atualizarSituacao();
    return true;
}

bool TF_OrdemCompraDetalhe::Calcular(TQuery* M_Table) {
    const double id = num(M_Table->FieldByName(u8("Número Ordem Compra"))->Value());
    if (M_Table->FieldByName(u8("Situação"))->AsString() != QLatin1String("AC")) {
        if (!pergunta("Deseja calcular a ordem selecionada?")) return false;
        // Calculating takes the company as well; undoing it needs the order alone.
        purchase::executaEstado("CALCULAR", id, M_Table->FieldByName("Empresa")->Value());
    } else {
        if (!pergunta("Deseja desfazer o calculo de acerto?")) return false;
        purchase::executaEstado("DESFAZER_CALCULAR", id);
    }
    atualizarSituacao();
    return true;
}

bool TF_OrdemCompraDetalhe::Aprovar(TQuery* M_Table) {
    TDatabase* db = M_Table->Database();
    // Remembers whether the transaction was begun here. Only then is it rolled back before the
    // webhook is sent; a transaction that was already open is left running.
    const bool proprio = !db->InTransaction();
    if (proprio) db->StartTransaction();
    const QVariant idv = M_Table->FieldByName(u8("Número Ordem Compra"))->Value();
    const double id = num(idv);
    const QString texto = QString::number(qlonglong(id));
    bool feito = false;
    try {
        const bool aprovada = M_Table->FieldByName(u8("Situação"))->AsString() == QLatin1String("AP");
        if (pergunta(aprovada ? "Deseja desfazer aprovação?" : "Deseja aprovar a ordem selecionada?")) {
            const char* estado = aprovada ? "DESFAZER_APROVAR" : "APROVAR";
            const QString operacao = QString::fromLatin1(aprovada ? "D" : "I");
            // Recording the operation here keeps the document and the sending in step: "D" for
            // undoing an approval, "I" for approving.
            if (purchase::WebhookOrdemCompraHabilitado()) {
                // The peer is awaited with no write lock held: the change is made to
                // read the document it gets, undone, and made for good once the peer
                // took it.
                net::Json documento;
                // With the webhook on, the state routine runs twice: once as a rehearsal inside
                // this savepoint, so the document shows the new state, and once for good further
                // down.
                M_Table->session().execute("SAVEPOINT APROVACAO_WEBHOOK");
                try {
                    purchase::executaEstado(estado, id);
                    documento = purchase::TOrdemCompraAnimais(M_Table->session()).Documento(texto, operacao);
                } catch (...) {
                    // The rehearsal is undone before rethrowing; the outer handler then rolls back
                    // the rest.
                    M_Table->session().execute("ROLLBACK TO SAVEPOINT APROVACAO_WEBHOOK");
                    throw;
                }
                M_Table->session().execute("ROLLBACK TO SAVEPOINT APROVACAO_WEBHOOK");
                M_Table->session().execute("RELEASE SAVEPOINT APROVACAO_WEBHOOK");
                if (proprio) db->Rollback();
                // If sending raises an exception, the final state change below is never reached
                // and the order keeps its old state.
                purchase::EnviaWebhookOrdemCompra(M_Table->session(), texto, operacao, documento);
                // The rollback before sending ended the transaction. A new one is needed so that
                // the routine and the posted situation are committed together.
                if (!db->InTransaction()) db->StartTransaction();
            }
            purchase::executaEstado(estado, id);
            // The stored state, committed with the approval.
            if (!editando(M_Table)) M_Table->Edit();
            // Raised only around the post. The handler below lowers it too, so a failed post
            // cannot leave it set.
            v_atualizando_situacao = true;
            M_Table->FieldByName(u8("Situação"))->setValue(situacao_ordem_compra(id));
            M_Table->Post();
            M_Table->ApplyUpdates();
            M_Table->CommitUpdates();
            v_atualizando_situacao = false;
            feito = true;
        }
        // Also reached when the user answers no, to end the transaction opened for the question.
        if (db->InTransaction()) db->Commit();
    } catch (...) {
        v_atualizando_situacao = false;
        if (db->InTransaction()) db->Rollback();
        // The record shows what is stored, not the approval that was undone.
        try {
            // Its own try keeps a failed re-read from replacing the exception that explains the
            // failure.
            purchase::releRegistro(M_Table, idv);
        } catch (...) {
        }
        throw;
    }
    if (!feito) return false;
    // Re-read after the commit; it leaves the record in edit mode, which SpeedButton38Click needs
    // to set its fields.
    purchase::releRegistro(M_Table, idv);
    return true;
}

bool TF_OrdemCompraDetalhe::PermiteAlterarNegociacao() {
    // Returns true or raises through Abort; it never returns false. The settlement check comes
    // first, so nobody is asked to log in for an order that can't be changed.
    hostdb::Session& s = MainTable->session();
    // A null CANCELADO counts as not cancelled, so such a settlement blocks the change.
    if (s.scalar("SELECT COUNT(*) FROM KARVO_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = :ID AND NVL(CANCELADO, 0) = 0",
                 {{"ID", campo("ID_ORDEM_COMPRA_GADO")}})
            .toInt() > 0) {
        MessageDlg(u8("Operação não permitida! Já existe(m) acerto(s) relacionado(s) a esta Ordem de Compra!"),
                   mtWarning, mbOK);
        Abort();
    }
    QString usuario;
    if (!purchase::loginOrdemCompra(this, &usuario)) Abort();
    // The right is checked for the person who has just logged in, who may differ from the current
    // user of the program.
    if (!purchase::alteraValorNegociado(usuario)) {
        MessageDlg(
            u8("Usuário sem permissão para alterar o Valor e Prazo Negociado! Verifique as permissões no cadastro "
               "de funcionário."),
            mtWarning, mbOK);
        Abort();
    }
    return true;
}

void TF_OrdemCompraDetalhe::HabilitaCabecalho(bool habilita) {
    // The header is locked and unlocked only where orders go through approval; elsewhere this call
    // changes nothing.
    if (parametro("APROVACAO_ORDEM_COMPRA") != 1) return;
    for (QWidget* w : {static_cast<QWidget*>(DBEditAssessor), static_cast<QWidget*>(DBEditPecuarista),
                       static_cast<QWidget*>(DBEditPropriedade), static_cast<QWidget*>(DBEditResponsavel)})
        w->setEnabled(habilita);
    // These buttons are looked up by object name, so renaming one silently drops it from the lock.
    for (const char* nome : {"SpeedButton12", "SpeedButton9", "SpeedButton10", "BTN_ResponsavelAbate"})
        if (auto* b = findChild<TSpeedButton*>(nome)) b->setEnabled(habilita);
}

// ---- the detail's state toolbar

void TF_OrdemCompraDetalhe::SpeedButton25Click(QObject*) {
    // Payment forms are stored first because Fechar adds up their percentages from the database,
    // not from the grid.
    if (editando(Q_Forma_Pagamento)) {
        Q_Forma_Pagamento->Post();
        Q_Forma_Pagamento->ApplyUpdates();
        Q_Forma_Pagamento->CommitUpdates();
    }
    // Saves the order so that the routines see it, then reopens it for editing, since later steps
    // set its fields.
    if (editando(MainTable)) {
        Grava();
        MainTable->Edit();
    }
    TF_OrdemCompra* lista = F_OrdemCompra;
    const bool fechada = campo("Situação").toString() == QLatin1String("FE");
    // Planning is checked only when reopening, the price approval below only when closing.
    if (fechada && lista && !lista->ValidaPlanejamentos()) return;
    if (lista) lista->validaFormaPagamento(num(campo("ID_ORDEM_COMPRA_GADO")));
    // Read-only, before the order is closed in the database.
    if (!fechada && lista && !lista->validarParametrizacaoAprovacaoPrecoAcimaTabela()) return;
    if (editando(Q_LoteAbate)) {
        Q_LoteAbate->Post();
        Q_LoteAbate->ApplyUpdates();
        Q_LoteAbate->CommitUpdates();
    }
    if (!fechada) {
        // A failure after FECHAR reopens the order, to be closed again.
        const double id = num(campo("ID_ORDEM_COMPRA_GADO"));
        try {
            fechaOrdem();
        } catch (...) {
            // The id was read beforehand because the recovery closes and reopens the table. An
            // Abort from Fechar's checks passes here too; if the order is not stored as 'FE', the
            // undo routine is skipped and the record is just re-read.
            purchase::desfazFechamentoIncompleto(MainTable, id);
            AtivaBotoes(MainTable);
            AtivaAlcadaCompra();
            throw;
        }
        return;
    }
    fechaOrdem();
}

void TF_OrdemCompraDetalhe::fechaOrdem() {
    TF_OrdemCompra* lista = F_OrdemCompra;
    // The user declined, so the order is unchanged and just the approval limits are refreshed.
    if (!Fechar(MainTable)) {
        AtivaAlcadaCompra();
        return;
    }
    // Both the purchase parameter and the order's own flag must be 1.
    const bool futuro = parametroCompra("ACEITE_NEGOCIACAO_FUTURA") == 1 &&
                        num(campo("NEGOCIACAO_MERCADO_FUTURO")) == 1;
    // Pending after a successful Fechar means the closing was undone: the closing date and user
    // are emptied and the header is unlocked.
    if (campo("Situação").toString() == QLatin1String("PE")) {
        MainTable->FieldByName(u8("Situação"))->setValue("PE");
        MainTable->FieldByName(u8("Descrição Situação"))->setValue("Pendente");
        MainTable->FieldByName("DATA_FECHAMENTO")->setValue(QVariant());
        MainTable->FieldByName("USUARIO_FECHAMENTO")->setValue(QVariant());
        // A futures negotiation starts over as pending, without its former answer or reason for
        // refusal.
        if (futuro) {
            MainTable->FieldByName("SITUACAO_NEGOCIACAO_M_FUTURO")->setValue("P");
            MainTable->FieldByName("DESCR_SIT_NEGOCIACAO_M_FUTURO")->setValue("Pendente");
            MainTable->FieldByName("RESPOSTA_NEGOCIACAO_M_FUTURO")->setValue(QVariant());
            MainTable->FieldByName("JUSTIFICA_RECUSA_NEGOCIACAO")->setValue(QVariant());
        }
        AtivaBotoes(MainTable);
        HabilitaCabecalho(true);
        AtivaAlcadaCompra();
        return;
    }
    // Both closing steps belong to the list form and are skipped without it. An exception here
    // during a closing reaches the recovery in SpeedButton25Click.
    if (lista) {
        lista->fecharOrdemCompraGado();
        purchase::aposFechamento(*lista, num(campo("ID_ORDEM_COMPRA_GADO")));
    }
    AtivaBotoes(MainTable);
    HabilitaCabecalho(false);
    AtivaAlcadaCompra();
}

void TF_OrdemCompraDetalhe::SpeedButton28Click(QObject*) {
    if (editando(MainTable)) {
        Grava();
        MainTable->Edit();
    }
    // The buttons are refreshed only if the state changed, the approval limits in either case.
    if (Cancelar(MainTable)) AtivaBotoes(MainTable);
    AtivaAlcadaCompra();
}

void TF_OrdemCompraDetalhe::SpeedButton38Click(QObject*) {
    QString usuario;
    if (!purchase::loginOrdemCompra(this, &usuario)) {
        MessageDlg(u8("Usuário e Senha não conferem!"), mtWarning, mbOK);
        return;
    }
    // The permission is checked for the order's company, so an approver of one company can't
    // approve for another.
    if (!purchase::aprovador(campo("Empresa"), usuario)) {
        MessageDlg(u8("Usuário sem permissão para esta operação!"), mtWarning, mbOK);
        return;
    }
    if (!Aprovar(MainTable)) return;
    const double id = num(campo("ID_ORDEM_COMPRA_GADO"));
    // Aprovar has re-read the record, so this is the stored situation. 'FE' here follows an
    // approval that was undone, and the order is shown as closed again with today's date and the
    // current user.
    if (campo("Situação").toString() != QLatin1String("FE")) {
        MainTable->FieldByName(u8("Situação"))->setValue("AP");
        MainTable->FieldByName(u8("Descrição Situação"))->setValue("Aprovada");
        if (F_OrdemCompra) F_OrdemCompra->InsereLog("AP", id);
    } else {
        MainTable->FieldByName(u8("Situação"))->setValue("FE");
        MainTable->FieldByName(u8("Descrição Situação"))->setValue("Fechada");
        MainTable->FieldByName("DATA_FECHAMENTO")->setValue(hoje());
        MainTable->FieldByName("USUARIO_FECHAMENTO")->setValue(UsuarioAtual());
        if (F_OrdemCompra) F_OrdemCompra->InsereLog("CA", id);
    }
    AtivaBotoes(MainTable);
    if (parametro("APROVACAO_ORDEM_COMPRA") != 1) return;
    // The negotiation stays locked whatever the new state.
    SpeedButton6->setEnabled(habilitaBotaoInclui() && bool(SpeedButton6->OnClick));
    valorNegociadoEditavel = false;
    for (TSpeedButton* b : {cxButtonAlteraPrecoNegociado, SpeedButton11, SpeedButton13}) b->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(DBEditAssessor), static_cast<QWidget*>(DBEditPecuarista),
                       static_cast<QWidget*>(DBEditPropriedade), static_cast<QWidget*>(DBEditResponsavel)})
        w->setEnabled(false);
    for (const char* nome : {"SpeedButton12", "SpeedButton9", "SpeedButton10", "BTN_ResponsavelAbate"})
        if (auto* b = findChild<TSpeedButton*>(nome)) b->setEnabled(false);
    // These two buttons are locked just for an approved order; the other locks hold for a closed
    // one as well.
    if (campo("Situação").toString() == QLatin1String("AP")) {
        SpeedButton15->setEnabled(false);
        SpeedButton16->setEnabled(false);
    }
    DBDateEmbarque->setEnabled(false);
    DBDateAbate->setEnabled(false);
    formaPagamentoEditavel = false;
    view_FormaPagamento->setReadOnly(true);
}

void TF_OrdemCompraDetalhe::btnModificarClick(QObject*) {
    if (editando(MainTable)) {
        Grava();
        MainTable->Edit();
    }
    hostdb::Session& s = MainTable->session();
    const QVariant id = campo("ID_ORDEM_COMPRA_GADO");
    // Any cattle receipt blocks the modification, and the user must delete it first.
    if (s.scalar("SELECT COUNT(*) FROM KARVO_PEC.RECEBIMENTO_GADO WHERE ID_ORDEM_COMPRA_GADO = :p_id_ordem_compra_gado",
                 {{"p_id_ordem_compra_gado", id}})
            .toInt() > 0) {
        Application.MessageBox(
            u8("Operação não permitida. A ordem de compra já possui recebimento, exclua o recebimento "
               "para modificar!"),
            Caption(), MB_OK | MB_ICONERROR);
        return;
    }
    // Stays outside the try, so an Abort after its own message does not also bring up the
    // "Operação Cancelada!" message below.
    if (!PermiteAlterarNegociacao()) return;
    try {
        s.execute("BEGIN karvo_pec.pkg_ordem_compra_gado.gera_log_modificao_oc(:id_ordem_compra_gado); END;",
                  {{"id_ordem_compra_gado", id}});
        v_modifica = true;
        // Read back from the stored order after the log routine has run, so the record on screen
        // carries the stored modification id.
        MainTable->FieldByName("ID_MODIFICA_OC")
            ->setValue(BuscaCampo("KARVO_PEC.ORDEM_COMPRA_GADO", "id_modifica_oc", "ID_ORDEM_COMPRA_GADO", {}, id));
        // An approved order falls back to closed and is saved at once; an order in another state
        // keeps its situation.
        if (campo("Situação").toString() == QLatin1String("AP")) {
            MainTable->FieldByName(u8("Situação"))->setValue("FE");
            MainTable->FieldByName(u8("Descrição Situação"))->setValue("Fechada");
            MainTable->FieldByName("DATA_FECHAMENTO")->setValue(hoje());
            MainTable->FieldByName("USUARIO_FECHAMENTO")->setValue(UsuarioAtual());
            if (editando(MainTable)) {
                Grava();
                MainTable->Edit();
            }
            if (F_OrdemCompra) F_OrdemCompra->InsereLog("CA", num(id));
            AtivaBotoes(MainTable);
        }
    } catch (const EAbort&) {
        MessageDlg(u8("Operação Cancelada! Falha ao habilitar Ordem de Compra para modificação."), mtError, mbOK);
    } catch (const std::exception&) {
        MessageDlg(u8("Operação Cancelada! Falha ao habilitar Ordem de Compra para modificação."), mtError, mbOK);
    }
}
