/*
 * Drives the cattle items of a purchase order on the detail form: adding, editing and deleting
 * them, pricing them and keeping their commission and discount rows in step. The constructor
 * builds the helper queries and hooks handlers onto the form's datasets and buttons, so from then
 * on control arrives through those events. A button press saves the order row, opens the items
 * dialog, then refreshes advances and totals. While an item posts, the BeforePost handler
 * validates it, fills derived fields and picks a price rule by a purchase parameter. Item and
 * negotiation rows are held as cached updates and written when ApplyUpdates runs. Most state is
 * shared through the form's queries and the global forms F_OrdemCompra and F_OrdemCompraItens.
 */
#include "purchase/orders/items/itens_ordem_compra.h"

#include "framework/logins/login_ordem_compra.h"
#include "purchase/orders/discounts/tabela_desconto_ordem.h"
#include "purchase/orders/items/item_preco.h"
#include "purchase/orders/items/negociacao_ordem_compra.h"
#include "purchase/orders/items/ordem_compra_itens.h"
#include "purchase/orders/ordem_compra.h"
#include "purchase/orders/ordem_compra_detalhe.h"

#include "framework/forms/control_switching.h"
#include "framework/routines/audit_log.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/component.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <functional>
#include <stdexcept>

namespace purchase {

namespace {

// Null reads as 0, so a missing number and a stored zero look the same to callers. Switches
// compared with 1 are therefore off when their column is null.
double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

// The query comes back closed, with only its database and text set; callers bind the parameters
// and reopen it on each use. The owner given here is its QObject parent, which deletes it.
TQuery* consulta(QObject* owner, const char* nome, const char* sql) {
    auto* q = new TQuery(owner);
    q->setObjectName(nome);
    q->setDatabaseName("Data_Base");
    q->SQL().setText(QString::fromUtf8(sql));
    return q;
}

// Control never returns from here, so callers use it as a guard with no return or else after it.
// Inside a BeforePost handler this is what stops the row from being posted.
[[noreturn]] void recusa(const QString& texto, TMsgDlgType tipo = mtWarning) {
    MessageDlg(texto, tipo, mbOK);
    Abort();
}

bool emEdicao(TDataSet* d) { return d->State() == dsEdit || d->State() == dsInsert; }

// Runs `posta` and applies the query's cached rows in one transaction (the
// caller's, when one is open); on failure the rows are dropped.
void aplica(TQuery* q, const std::function<void()>& posta) {
    // Only the level that opened the transaction commits it or rolls it back. When the caller
    // already has one open, a failure drops the cached rows here and is rethrown, leaving the
    // rollback to the caller.
    TDatabase* db = q->Database();
    const bool propria = !db->InTransaction();
    if (propria) db->StartTransaction();
    try {
        posta();
        q->ApplyUpdates();
        if (propria) db->Commit();
    } catch (...) {
        // The second test covers a failure that has already ended the transaction, when there is
        // nothing left to roll back.
        if (propria && db->InTransaction()) db->Rollback();
        q->CancelUpdates();
        throw;
    }
    // The cache is cleared only after the apply, and the commit when this call owns it, went
    // through. Clearing it earlier would leave CancelUpdates with no pending rows to drop after an
    // error.
    q->CommitUpdates();
}

}  // namespace

// The form becomes the QObject parent, so this object goes away with it and keeps only a
// reference. The lambdas below capture this, which ties them to that same lifetime.
ItensOrdemCompra::ItensOrdemCompra(TF_OrdemCompraDetalhe& detalhe) : QObject(&detalhe), d_(detalhe) {
    // de() looks the object up by exactly this name; changing one without the other makes the
    // lookup return null.
    setObjectName("ItensOrdemCompra");
    TQuery* q = d_.Q_Item_Ordem_Compra_Gado;
    // The item's fields under their display names, written by their columns.
    q->setCachedUpdates(true);
    // Called for each cached row during ApplyUpdates. Writing the SQL by hand is needed because
    // the dataset's field names are display names such as "Média de Peso", while the table's
    // columns are named differently.
    q->OnUpdateRecord = [this](TDataSet* x, TUpdateKind tipo, TUpdateAction& acao) {
        auto v = [x](const char* f) { return x->FieldByName(QString::fromUtf8(f))->Value(); };
        hostdb::Session& s = d_.MainTable->session();
        // The key is taken from the old value so that update and delete address the row as it is
        // stored, whatever the current field holds.
        const QVariant antigo = x->FieldByName("ID_ITEM_ORDEM_COMPRA_GADO")->OldValue();
        // Shared by insert and update. The left side is the bind name used in the SQL, the right
        // side the dataset field; a new editable column needs an entry here and a place in both
        // statements.
        const hostdb::Params campos = {{"ESPECIE", v("Código")},
                                       {"QUANTIDADE", v("Quantidade")},
                                       {"PESO", v("Média de Peso")},
                                       {"VALOR", v("Valor Arroba")},
                                       {"OBSERVACAO", v("OBSERVACAO")},
                                       {"FORMA", v("FORMA_PAGAMENTO")},
                                       {"PAUTA", v("Valor Pauta")},
                                       {"RACA", v("ID_RACA")},
                                       {"SITUACAO", v("SITUACAO")},
                                       {"COMISSAO", v("ALIQUOTA_COMISSAO")},
                                       {"JUSTIFICATIVA", v("JUSTIFICATIVA")}};
        int n = 0;
        if (tipo == ukInsert) {
            hostdb::Params p = campos;
            // The key, the order and the creation stamp are bound on insert only. The update
            // statement leaves them out, so an edit cannot move an item to another order or change
            // who created it.
            for (const char* f : {"ID_ITEM_ORDEM_COMPRA_GADO", "ID_ORDEM_COMPRA_GADO", "USUARIO_CRIACAO", "DATA_CRIACAO"})
                p.push_back({f, v(f)});
            n = s.execute(
                "INSERT INTO KARVO_PEC.ITEM_ORDEM_COMPRA_GADO (ID_ITEM_ORDEM_COMPRA_GADO, ID_ORDEM_COMPRA_GADO, "
                "ID_ESPECIE_GADO, QUANTIDADE, PESO_MEDIO, VALOR_ARROBA, OBSERVACAO, FORMA_PAGAMENTO, VALOR_PAUTA, ID_RACA, "
                "SITUACAO, ALIQUOTA_COMISSAO, JUSTIFICATIVA, USUARIO_CRIACAO, DATA_CRIACAO) VALUES "
                "(:ID_ITEM_ORDEM_COMPRA_GADO, :ID_ORDEM_COMPRA_GADO, :ESPECIE, :QUANTIDADE, :PESO, :VALOR, :OBSERVACAO, "
                ":FORMA, :PAUTA, :RACA, :SITUACAO, :COMISSAO, :JUSTIFICATIVA, :USUARIO_CRIACAO, :DATA_CRIACAO)",
                p);
        } else if (tipo == ukModify) {
            hostdb::Params p = campos;
            p.push_back({"OLD_ID", antigo});
            n = s.execute(
                "UPDATE KARVO_PEC.ITEM_ORDEM_COMPRA_GADO SET ID_ESPECIE_GADO = :ESPECIE, QUANTIDADE = :QUANTIDADE, "
                "PESO_MEDIO = :PESO, VALOR_ARROBA = :VALOR, OBSERVACAO = :OBSERVACAO, FORMA_PAGAMENTO = :FORMA, "
                "VALOR_PAUTA = :PAUTA, ID_RACA = :RACA, SITUACAO = :SITUACAO, ALIQUOTA_COMISSAO = :COMISSAO, "
                "JUSTIFICATIVA = :JUSTIFICATIVA WHERE ID_ITEM_ORDEM_COMPRA_GADO = :OLD_ID",
                p);
        } else {
            n = s.execute("DELETE FROM KARVO_PEC.ITEM_ORDEM_COMPRA_GADO WHERE ID_ITEM_ORDEM_COMPRA_GADO = :OLD_ID",
                          {{"OLD_ID", antigo}});
        }
        // Exactly one row must be touched. If someone else has already deleted the item, the
        // update hits 0 rows and the exception makes the whole apply fail instead of passing
        // unnoticed.
        if (n != 1) throw std::runtime_error("Update failed");
        // Tells the dataset that this row has been written, so it does not try its own update.
        acao = uaApplied;
    };
    // The three handlers split the work: defaults on insert, checks and derived values before a
    // post, discount clean-up before a delete.
    q->AfterInsert = [this](TDataSet* x) { Q_Item_Ordem_Compra_GadoAfterInsert(x); };
    q->BeforePost = [this](TDataSet* x) { Q_Item_Ordem_Compra_GadoBeforePost(x); };
    q->BeforeDelete = [this](TDataSet* x) { Q_Item_Ordem_Compra_GadoBeforeDelete(x); };

    // Source of base price and margin in precoPorTabela when the order does not carry its own
    // negotiated price rows.
    QPrecoOriginacaoItem = consulta(this, "QPrecoOriginacaoItem",
                                    "SELECT /*PRG# 3362*/ ID_PRECO_ORIGINACAO_ITEM, VALOR_BASE, VALOR_MARGEM_NEGOCIACAO, "
                                    "UNIDADE_COMPRA FROM KARVO_PEC.PRECO_ORIGINACAO_ITEM WHERE ID_PRECO_ORIGINACAO = "
                                    ":ID_PRECO_ORIGINACAO AND ID_ESPECIE_GADO = :ID_ESPECIE_GADO");
    // Both dates are truncated so the time of day does not matter. Descending id puts the newest
    // quotation of that day first, and precoPorCota reads only that first record.
    Q_ValorCota = consulta(this, "Q_ValorCota",
                           "SELECT /*PRG# 3362*/ I.PRECO_AVISTA, I.PRECO_APRAZO FROM KARVO_PEC.COTA_COMPRA_GADO C "
                           "JOIN KARVO_PEC.ITEM_COTA_COMPRA_GADO I ON I.ID_COTA_COMPRA_GADO = C.ID_COTA_COMPRA_GADO "
                           "WHERE TRUNC(C.DATA) = TRUNC(:DATA) AND C.CODIGO_EMPRESA = :CODIGO_EMPRESA "
                           "AND I.ID_ESPECIE_GADO = :ID_ESPECIE_GADO AND I.UF = :UF ORDER BY C.ID_COTA_COMPRA_GADO DESC");
    // The union takes its column names from the first SELECT, so released prices per slaughter lot
    // are also read as VALOR_ARROBA_LIBERADO. Sorting is by position because the key columns have
    // different names; the highest key comes first and is the one used.
    Q_LiberacaoCota = consulta(
        this, "Q_LiberacaoCota",
        "SELECT /*PRG# 3362*/ ID_LIBERACAO_COTA CHAVE, VALOR_ARROBA_LIBERADO, FORMA_PAGAMENTO "
        "FROM KARVO_PEC.LIBERACAO_COTA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND ID_ORDEM_COMPRA_GADO = "
        ":ID_ORDEM_COMPRA_GADO AND ID_ESPECIE_GADO = :ID_ESPECIE_GADO AND FORMA_PAGAMENTO = :FORMA_PAGAMENTO "
        "AND TRUNC(DATA_VENCIMENTO) = TRUNC(:DATA_VENCIMENTO) "
        "UNION ALL SELECT ID_LOTE_ABATE_PRECO_LIBERADO, PRECO_LIBERADO, 'V' FROM KARVO_PEC.LOTE_ABATE_PRECO_LIBERADO "
        "WHERE ID_LOTE_ABATE_PRECO = :ID_LOTE_ABATE_PRECO ORDER BY 1 DESC");
    // Several rows may match a state and species; ordering by id makes the one with the lowest id
    // the record that is read.
    Q_AtualizaPauta = consulta(this, "Q_AtualizaPauta",
                               "SELECT /*PRG# 3362*/ P.VALOR FROM KARVO_PEC.PAUTA_COMPRA_GADO P, KARVO_MAT.ESTADO E "
                               "WHERE E.UF = P.UF AND P.UF = :UF AND P.ID_ESPECIE_GADO = :ID_ESPECIE_GADO "
                               "ORDER BY P.ID_PAUTA_COMPRA_GADO");

    TQuery* n = d_.QNegociacaoEspecie;
    // Only VALOR_NEGOCIADO is written back, so edits to any other column of the negotiation rows
    // do not reach the table. The OLD_ prefix binds the key's value from before the edit.
    UPD_NegociacaoEspecie = new TUpdateSQL(this);
    UPD_NegociacaoEspecie->ModifySQL().setText(
        "UPDATE KARVO_PEC.PRECO_ORIGINACAO_ITEM_OC SET VALOR_NEGOCIADO = :VALOR_NEGOCIADO\n"
        " WHERE ID_PRECO_ORIGINACAO_ITEM_OC = :OLD_ID_PRECO_ORIGINACAO_ITEM_OC");
    n->setCachedUpdates(true);
    n->setUpdateObject(UPD_NegociacaoEspecie);
    // The format is set again after each open, and FindField lets a column be absent from the
    // query without an error.
    n->AfterOpen = [](TDataSet* x) {
        for (const char* f : {"VALOR_TABELA", "VALOR_MARGEM_NEGOCIACAO", "VALOR_NEGOCIADO"})
            if (TField* c = x->FindField(f)) c->setDisplayFormat("##,###,##0.00");
    };
    n->BeforePost = [this](TDataSet* x) { QNegociacaoEspecieBeforePost(x); };
    n->AfterPost = [this](TDataSet* x) { QNegociacaoEspecieAfterPost(x); };

    // The item buttons keep their height when the page is short.
    d_.SpeedButton6->parentWidget()->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    d_.SpeedButton6->OnClick = [this](QObject* s) { SpeedButton6Click(s); };
    d_.SpeedButton11->OnClick = [this](QObject* s) { SpeedButton11Click(s); };
    d_.SpeedButton13->OnClick = [this](QObject* s) { SpeedButton13Click(s); };
    d_.cxButtonAlteraPrecoNegociado->OnClick = [this](QObject* s) { cxButtonAlteraPrecoNegociadoClick(s); };
    // The menu entries repeat the buttons. Each one checks its button's enabled state first, so a
    // disabled button also blocks the menu route.
    d_.Adiciona1->OnClick = [this](QObject* s) {
        if (d_.SpeedButton6->isEnabled()) SpeedButton6Click(s);
    };
    d_.Modifica1->OnClick = [this](QObject* s) {
        if (d_.SpeedButton11->isEnabled()) SpeedButton11Click(s);
    };
    d_.Exclui1->OnClick = [this](QObject* s) {
        if (d_.SpeedButton13->isEnabled()) SpeedButton13Click(s);
    };
    d_.pageControlItens->OnChange = [this](QObject* s) { pageControlItensChange(s); };
}

// Searches direct children only and returns null when the form has no such object, so callers must
// test the result.
ItensOrdemCompra* ItensOrdemCompra::de(TF_OrdemCompraDetalhe& detalhe) {
    return detalhe.findChild<ItensOrdemCompra*>("ItensOrdemCompra", Qt::FindDirectChildrenOnly);
}

// Reads the order's current record. Some names are accented display names, hence the UTF-8
// conversion.
QVariant ItensOrdemCompra::campo(const char* nome) const {
    return d_.MainTable->FieldByName(QString::fromUtf8(nome))->Value();
}

// Gives 0 when the query is closed or empty, the column is absent or its value is null. A missing
// setting therefore behaves like a switch that is off.
double ItensOrdemCompra::parametro(const char* coluna) const {
    TQuery* p = d_.Q_Parametros;
    if (!p->Active() || p->IsEmpty()) return 0;
    TField* f = p->FindField(QString::fromUtf8(coluna));
    return f ? num(f->Value()) : 0;
}

// Same fallback to 0 as parametro(), but the row belongs to the order form, which may not exist;
// the global pointer is tested first.
double ItensOrdemCompra::parametroCompra(const char* coluna) const {
    if (!F_OrdemCompra) return 0;
    TQuery* p = F_OrdemCompra->Q_Parametro_Compra;
    if (!p->Active() || p->IsEmpty()) return 0;
    TField* f = p->FindField(QString::fromUtf8(coluna));
    return f ? num(f->Value()) : 0;
}

// Saves the order row before an item changes; the payment forms follow it.
void ItensOrdemCompra::gravaOrdem(bool formas) {
    // Does nothing while the order is only being browsed; in that case the payment forms are not
    // reopened either.
    if (!emEdicao(d_.MainTable)) return;
    d_.Grava();
    // Saving ends the edit, so the order is put back into edit state and the user can carry on
    // where they were.
    d_.MainTable->Edit();
    if (formas && d_.Q_Forma_Pagamento->Active()) {
        d_.Q_Forma_Pagamento->Close();
        d_.Q_Forma_Pagamento->Open();
    }
}

// The advances and their totals reopened for the order, and the advance
// buttons by the order's state; each acts only once its handler exists.
void ItensOrdemCompra::Ativa_Adiantamento() {
    TQuery* a = d_.Q_Adiantamento;
    // Looked up by name because it may not be there; the loop below skips a null entry.
    TQuery* total = d_.findChild<TQuery*>("Q_Total_Adiantamento");
    for (TQuery* q : {a, total}) {
        if (!q) continue;
        q->Close();
        if (TParam* p = q->Params().FindParam("ID_ORDEM_COMPRA_GADO")) p->setValue(campo("ID_ORDEM_COMPRA_GADO"));
        q->Open();
    }
    const QString s = campo("Situação").toString().trimmed();
    // Advances are frozen for RE and CA in any case, and for AP only when the approval parameter
    // is 1. With the parameter at 0, an order in AP still lets its advance buttons work.
    const bool fixa = (parametro("APROVACAO_ORDEM_COMPRA") == 1 && s == QLatin1String("AP")) || s == QLatin1String("RE") ||
                      s == QLatin1String("CA");
    auto acao = [this](const char* nome, bool on) {
        if (auto* b = d_.findChild<TSpeedButton*>(nome)) b->setEnabled(on && bool(b->OnClick));
    };
    for (const char* b : {"SpeedButton18", "SpeedButton19", "SpeedButton20"}) acao(b, !fixa);
    // These two depend on there being advances to act on, not on the order's state.
    for (const char* b : {"SpeedButton7", "SpeedButton8"}) acao(b, !a->IsEmpty());
}

// True means the change may go on. A lot counts as closed only when both the closing date and the
// closing user are filled. On a closed lot the message is shown here and false returned, so
// callers just return quietly.
bool ItensOrdemCompra::validarLoteEncerradoComNegociacaoOC() {
    if (parametro("VALIDAR_ESPECIE_NEGOCIADA_OC") != 1) return true;
    const int fechados = d_.MainTable->session()
                             .scalar("SELECT COUNT(*) FROM KARVO_PEC.LOTE_ABATE WHERE ID_ORDEM_COMPRA_GADO = :ID "
                                     "AND DATA_ENCERRAMENTO IS NOT NULL AND USUARIO_ENCERRAMENTO IS NOT NULL",
                                     {{"ID", campo("ID_ORDEM_COMPRA_GADO")}})
                             .toInt();
    if (fechados == 0) return true;
    MessageDlg(QString::fromUtf8("Atenção!! O Lote já foi encerrado."), mtWarning, mbOK);
    return false;
}

// Either returns true or aborts; it never returns false. Callers may ignore the result, since a
// refusal leaves them by way of the abort.
bool ItensOrdemCompra::PermiteAlterarNegociacao() {
    hostdb::Session& s = d_.MainTable->session();
    // A null CANCELADO counts as not cancelled, so a single settlement with that column empty is
    // enough to block the change.
    if (s.scalar("SELECT COUNT(*) FROM KARVO_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = :ID AND NVL(CANCELADO, 0) = 0",
                 {{"ID", campo("ID_ORDEM_COMPRA_GADO")}})
            .toInt() > 0)
        recusa(QString::fromUtf8(
            "Operação não permitida! Já existe(m) acerto(s) relacionado(s) a esta Ordem de Compra!"));
    QString usuario;
    if (!loginOrdemCompra(&d_, &usuario)) Abort();
    // The right is the confirmed user's, not the session's.
    if (s.scalar("SELECT COUNT(*) FROM KARVO_RH.FUNCIONARIO WHERE NVL(ALTERAR_VALOR_NEGOCIADO, 0) = 1 "
                 "AND UPPER(USERNAME) = UPPER(:U)",
                 {{"U", usuario}})
            .toInt() == 0)
        recusa(QString::fromUtf8("Usuário sem permissão para alterar o Valor e Prazo Negociado! Verifique as "
                                 "permissões no cadastro de funcionário."));
    return true;
}

namespace {

// Creates the items dialog for one press; released whatever happens.
struct Dialogo {
    // Publishes the form in the global pointer, because the item's BeforePost handler looks there
    // to decide whether a justification is required.
    explicit Dialogo(TF_OrdemCompraDetalhe& d) : f(TForm::Create<TF_OrdemCompraItens>(&d)) { F_OrdemCompraItens = f; }
    // Runs on an abort as well, which unwinds through the caller's block. The global is cleared
    // before the form is freed, so nobody finds a pointer to a released form, and only if it still
    // points to this one.
    ~Dialogo() {
        if (F_OrdemCompraItens == f) F_OrdemCompraItens = nullptr;
        f->Free();
    }
    TF_OrdemCompraItens* f;
};

// Describes the item under the cursor, so it must be called before the dialog changes or removes
// the row.
QString textoAuditoria(TQuery* q) {
    return QString::fromUtf8("Espécie: ") + q->FieldByName(QString::fromUtf8("Espécie do Gado"))->AsString() +
           " - Quantidade: " + q->FieldByName("Quantidade")->AsString() +
           " - Peso: " + q->FieldByName(QString::fromUtf8("Média de Peso"))->AsString() +
           " - Valor: " + q->FieldByName("Valor Arroba")->AsString();
}

}  // namespace

// The checks run before anything is saved. The order row is then stored first, since the new item
// refers to it.
void ItensOrdemCompra::SpeedButton6Click(QObject*) {
    if (!F_OrdemCompra || !F_OrdemCompra->VerificaSituacao(true) || !d_.SpeedButton6->isEnabled() ||
        !validarLoteEncerradoComNegociacaoOC())
        return;
    gravaOrdem(true);
    // With the negotiated prices page visible, an item needs those rows to exist. If there are
    // none, the price list is reloaded and its day-term panel set, and the method ends without
    // opening the dialog; the order stays saved.
    if (d_.TabSheetPrecosNegociados->TabVisible() && (!d_.QNegociacaoEspecie->Active() || d_.QNegociacaoEspecie->IsEmpty())) {
        MessageDlg(QString::fromUtf8("Atenção! Preços negociados não informados!"), mtWarning, mbOK);
        d_.QPrecoOriginacao->Close();
        d_.QPrecoOriginacao->ParamByName("ID_PRECO_ORIGINACAO")->setValue(campo("ID_PRECO_ORIGINACAO"));
        d_.QPrecoOriginacao->Open();
        d_.pnlPrecoNegociadoDiasPrazo->setVisible(!d_.QPrecoOriginacao->IsEmpty() &&
                                                  num(d_.QPrecoOriginacao->FieldByName("utiliza_preco_dias_prazo")->Value()) == 1);
        return;
    }
    {
        // The inner block frees the dialog before the advances and totals are refreshed.
        Dialogo dlg(d_);
        dlg.f->NovoRegistro(d_.Q_Item_Ordem_Compra_Gado);
    }
    Ativa_Adiantamento();
    d_.CalculaTotais();
}

void ItensOrdemCompra::SpeedButton11Click(QObject*) {
    TQuery* q = d_.Q_Item_Ordem_Compra_Gado;
    if (q->IsEmpty()) return;
    // Written before the checks that follow, so the entry holds the values from before the edit
    // and is also made when the edit is then turned down.
    RegistraLogAuditoria(textoAuditoria(q), "update", "F_OrdemCompraItens");
    if (!d_.SpeedButton11->isEnabled() || !validarLoteEncerradoComNegociacaoOC()) return;
    gravaOrdem(true);
    {
        Dialogo dlg(d_);
        // Asks for the confirming user's right to change negotiated values. A refusal aborts
        // before the dialog is used, and the Dialogo object still releases the form.
        if (!d_.SpeedButton6->isEnabled() || d_.habilitaBotaoInclui()) PermiteAlterarNegociacao();
        dlg.f->AlteraRegistro(q);
    }
    Ativa_Adiantamento();
    d_.CalculaTotais();
}

void ItensOrdemCompra::SpeedButton13Click(QObject*) {
    TQuery* q = d_.Q_Item_Ordem_Compra_Gado;
    // Unlike editing, deleting checks the order's situation first, so no audit entry is made when
    // that check fails.
    if (q->IsEmpty() || !F_OrdemCompra || !F_OrdemCompra->VerificaSituacao(true)) return;
    RegistraLogAuditoria(textoAuditoria(q), "delete", "F_OrdemCompraItens");
    if (!d_.SpeedButton13->isEnabled() || !validarLoteEncerradoComNegociacaoOC()) return;
    // The order is saved, but the payment forms are not reopened for a deletion.
    gravaOrdem(false);
    {
        Dialogo dlg(d_);
        dlg.f->ExcluiRegistro(q, true, mrNone);
    }
    Ativa_Adiantamento();
    d_.CalculaTotais();
}

void ItensOrdemCompra::Q_Item_Ordem_Compra_GadoAfterInsert(TDataSet* d) {
    // The key is drawn at insert time, not at save. The duplicate check in BeforePost relies on it
    // to leave the item itself out of the count.
    d->FieldByName("ID_ITEM_ORDEM_COMPRA_GADO")->setValue(ProximaSequencia("KARVO_PEC.SQ_ITEM_ORDEM_COMPRA_GADO"));
    d->FieldByName("ID_ORDEM_COMPRA_GADO")->setValue(campo("Número Ordem Compra"));
    d->FieldByName("FORMA_PAGAMENTO")->setValue("VI");
    d->FieldByName("USUARIO_CRIACAO")->setValue(UsuarioAtual());
    // The creation time comes from the server, so the clocks of the workstations do not matter.
    d->FieldByName("DATA_CRIACAO")->setValue(DataHoraServidor());
    d->FieldByName("SITUACAO")->setValue("O");
}

// Used when VALIDAR_COTA_OC is 2. Finds a base price and a margin for the species, from the
// order's own negotiated rows or from the general price list, and turns them with the typed value
// into the item's status and its description.
void ItensOrdemCompra::precoPorTabela(TDataSet* d) {
    const double v = num(d->FieldByName("Valor Arroba")->Value());
    double base = 0, margem = 0;
    if (parametroCompra("INFORMAR_PRECO_TABELA_OC") == 1) {
        TQuery* n = d_.QNegociacaoEspecie;
        // Rows that are already open are used as they are; the query is opened only when no one
        // has done so yet.
        if (!n->Active()) {
            n->Close();
            n->ParamByName("id_ordem_compra_gado")->setValue(campo("ID_ORDEM_COMPRA_GADO"));
            n->Open();
        }
        // Locate also moves the cursor, and the two reads below depend on it standing on the
        // species' row.
        if (!n->Locate("ID_ESPECIE_GADO", d->FieldByName(QString::fromUtf8("Código"))->Value()))
            recusa(QString::fromUtf8("Atenção! Espécie não informada em \"Preços Negociados\""));
        base = num(n->FieldByName("VALOR_TABELA")->Value());
        margem = num(n->FieldByName("VALOR_MARGEM_NEGOCIACAO")->Value());
    } else {
        TQuery* t = QPrecoOriginacaoItem;
        t->Close();
        t->ParamByName("ID_PRECO_ORIGINACAO")->setValue(campo("ID_PRECO_ORIGINACAO"));
        t->ParamByName("ID_ESPECIE_GADO")->setValue(d->FieldByName(QString::fromUtf8("Código"))->Value());
        t->Open();
        // A species outside the price list stops the post. The description is fetched only now,
        // for the message, so the normal path does not pay for it.
        if (t->IsEmpty()) {
            const QVariant tabela = campo("ID_PRECO_ORIGINACAO");
            const QString descricao =
                BuscaCampo("KARVO_PEC.PRECO_ORIGINACAO", "DESCRICAO", "ID_PRECO_ORIGINACAO", {}, tabela).toString();
            recusa(QString::fromUtf8("Atenção! Espécie ") + d->FieldByName(QString::fromUtf8("Código"))->AsString() +
                   "-" + d->FieldByName(QString::fromUtf8("Espécie do Gado"))->AsString() +
                   QString::fromUtf8(" não localizada na Tabela de Preço Originação ") + tabela.toString() + " - " +
                   descricao);
        }
        base = num(t->FieldByName("VALOR_BASE")->Value());
        margem = num(t->FieldByName("VALOR_MARGEM_NEGOCIACAO")->Value());
    }
    const QString s = situacaoPrecoTabela(v, base, margem);
    d->FieldByName("SITUACAO")->setValue(s);
    d->FieldByName("DESCRICAO_SITUACAO")->setValue(descricaoSituacaoItem(s));
}

// Used when VALIDAR_COTA_OC is 1. Gathers the day's quotation and any released price into one
// input record; situacaoPrecoCota then answers with either a refusal text or a status.
void ItensOrdemCompra::precoPorCota(TDataSet* d) {
    // One day serves both lookups: the order's "Data" when the parameter is not 0, otherwise "Data
    // Abate".
    const QVariant dia = parametroCompra("COTA_ABATE_DATA_DIGITACAO") != 0 ? campo("Data") : campo("Data Abate");
    const QVariant especie = d->FieldByName(QString::fromUtf8("Código"))->Value();
    Q_ValorCota->Close();
    Q_ValorCota->ParamByName("DATA")->setValue(dia);
    Q_ValorCota->ParamByName("CODIGO_EMPRESA")->setValue(campo("Empresa"));
    Q_ValorCota->ParamByName("ID_ESPECIE_GADO")->setValue(especie);
    Q_ValorCota->ParamByName("UF")->setValue(campo("UF"));
    Q_ValorCota->Open();
    EntradaCota e;
    e.forma = d->FieldByName("FORMA_PAGAMENTO")->AsString().trimmed();
    e.valor = num(d->FieldByName("Valor Arroba")->Value());
    e.temCota = !Q_ValorCota->IsEmpty();
    // Without a quotation the two prices keep their initial values, and temCota tells the rule
    // that they mean nothing.
    if (e.temCota) {
        e.cotaVista = num(Q_ValorCota->FieldByName("PRECO_AVISTA")->Value());
        e.cotaPrazo = num(Q_ValorCota->FieldByName("PRECO_APRAZO")->Value());
    }
    Q_LiberacaoCota->Close();
    Q_LiberacaoCota->ParamByName("CODIGO_EMPRESA")->setValue(campo("Empresa"));
    Q_LiberacaoCota->ParamByName("ID_ORDEM_COMPRA_GADO")->setValue(campo("ID_ORDEM_COMPRA_GADO"));
    Q_LiberacaoCota->ParamByName("ID_ESPECIE_GADO")->setValue(especie);
    Q_LiberacaoCota->ParamByName("FORMA_PAGAMENTO")->setValue(e.forma);
    Q_LiberacaoCota->ParamByName("DATA_VENCIMENTO")->setValue(dia);
    // Bound as null, and in SQL a comparison with null matches no row. The second half of the
    // union thus adds nothing here and only releases for this order can be found.
    Q_LiberacaoCota->ParamByName("ID_LOTE_ABATE_PRECO")->setValue(QVariant());
    Q_LiberacaoCota->Open();
    if (!Q_LiberacaoCota->IsEmpty()) {
        e.liberado = num(Q_LiberacaoCota->FieldByName("VALOR_ARROBA_LIBERADO")->Value());
        e.formaLiberacao = Q_LiberacaoCota->FieldByName("FORMA_PAGAMENTO")->AsString();
    }
    // Needs the parameter query to be open; without the order form or its parameters the stricter
    // mode stays off.
    e.rigida = F_OrdemCompra && F_OrdemCompra->Q_Parametro_Compra->Active() &&
               F_OrdemCompra->Q_Parametro_Compra->FieldByName("VALIDAR_COTA_METODO")->AsString() == QLatin1String("G");
    const ResultadoCota r = situacaoPrecoCota(e);
    // The refusal leaves the method before SITUACAO is written, so the item keeps the status it
    // had.
    if (!r.recusa.isEmpty()) recusa(r.recusa);
    d->FieldByName("SITUACAO")->setValue(r.situacao);
}

// Order matters: checks that can refuse the item come before the discount rows are touched,
// because those go straight to the database and not through the item's cache. A new check belongs
// above that last step.
void ItensOrdemCompra::Q_Item_Ordem_Compra_GadoBeforePost(TDataSet* d) {
    hostdb::Session& s = d_.MainTable->session();
    // The agent's commission for the species.
    const TComissaoEspecie comissao = ComissaoEspecie(s, d_.MainTable->FieldByName(QString::fromUtf8("Código Assessor"))->AsString());
    // The fields an item needs.
    const std::pair<const char*, const char*> obrigatorios[] = {
        {"CODIGO_RACA", "ATENÇÃO: Raça não informada! "},
        {"Código", "ATENÇÃO: Espécie não informada! "},
        {"Quantidade", "ATENÇÃO: Quantidade não informada! "},
        {"Média de Peso", "ATENÇÃO: Média de peso não informada! "},
        {"Valor Arroba", "ATENÇÃO: Valor unitário não informado! "}};
    // Stops at the first gap, so the user sees one message at a time. Text made of blanks counts
    // as missing.
    for (auto [f, texto] : obrigatorios)
        if (d->FieldByName(QString::fromUtf8(f))->AsString().trimmed().isEmpty()) recusa(QString::fromUtf8(texto));
    // The breed and the species must exist.
    const QVariant raca = d->FieldByName("CODIGO_RACA")->Value();
    const QVariant especie = d->FieldByName(QString::fromUtf8("Código"))->Value();
    if (s.scalar("SELECT COUNT(*) FROM KARVO_PEC.RACA WHERE CODIGO_RACA = :C", {{"C", raca}}).toInt() == 0)
        recusa(QString::fromUtf8("Atenção: Raça não cadastrada!"));
    if (s.scalar("SELECT COUNT(*) FROM KARVO_PEC.ESPECIE_GADO WHERE ID_ESPECIE_GADO = :E", {{"E", especie}}).toInt() == 0)
        recusa(QString::fromUtf8("Atenção: Espécie não cadastrada!"));
    // A new or changed species only once per order.
    const bool novo = d->State() == dsInsert;
    const QVariant anterior = d->FieldByName(QString::fromUtf8("Código"))->OldValue();
    // Compared as numbers so that a difference in variant type alone does not look like a change.
    // If the old species is 3 and the field now holds 3, this is false; with 5 it is true.
    const bool trocouEspecie = !novo && num(anterior) != num(especie);
    // An edit that keeps the species skips this query. When item 10 moves from species 3 to 5, the
    // count looks for another item of the order with species 5; item 10 itself is left out by its
    // id.
    if (novo || trocouEspecie) {
        if (s.scalar("SELECT COUNT(*) FROM KARVO_PEC.ITEM_ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :O "
                     "AND ID_ESPECIE_GADO = :E AND ID_ITEM_ORDEM_COMPRA_GADO <> :I",
                     {{"O", campo("ID_ORDEM_COMPRA_GADO")},
                      {"E", especie},
                      {"I", d->FieldByName("ID_ITEM_ORDEM_COMPRA_GADO")->Value()}})
                .toInt() > 0)
            recusa(QString::fromUtf8("Atenção: A espécie informada já foi cadastrada para esta ordem de compra."),
                   mtError);
    }
    // The breed's id.
    d->FieldByName("ID_RACA")->setValue(BuscaCampo("KARVO_PEC.RACA", "id_raca", "codigo_raca", {}, raca));
    // The list price of the state and species.
    Q_AtualizaPauta->Close();
    // The state comes from the order, the species from the item, so the list price is refreshed on
    // every post and follows a changed species.
    Q_AtualizaPauta->ParamByName("UF")->setValue(campo("UF"));
    Q_AtualizaPauta->ParamByName("ID_ESPECIE_GADO")->setValue(especie);
    Q_AtualizaPauta->Open();
    // If no list price exists, the value already in the field is kept.
    if (!Q_AtualizaPauta->IsEmpty()) d->FieldByName("Valor Pauta")->setValue(Q_AtualizaPauta->FieldByName("VALOR")->Value());
    // 7, 8.
    const double validar = parametroCompra("VALIDAR_COTA_OC");
    // 2 prices by table, 1 by daily quotation. With any other value the item keeps its current
    // status and only the description is set.
    if (validar == 2) {
        precoPorTabela(d);
    } else {
        if (validar == 1) precoPorCota(d);
        // Only O and L have their own description here. Any other status, blank included, is shown
        // with the description of A, while the code stored in SITUACAO stays unchanged.
        d->FieldByName("DESCRICAO_SITUACAO")
            ->setValue(descricaoSituacaoItem(d->FieldByName("SITUACAO")->AsString().trimmed() == QLatin1String("O") ||
                                                     d->FieldByName("SITUACAO")->AsString().trimmed() == QLatin1String("L")
                                                 ? d->FieldByName("SITUACAO")->AsString()
                                                 : QStringLiteral("A")));
    }
    // The price justification while the dialog asks for it.
    TF_OrdemCompraItens* dialogo = F_OrdemCompraItens;
    // Applies only to a user working in the visible dialog. Posts made by code with no dialog
    // open, as in AtualizaComissaoItens, are not held up by a missing justification.
    if (dialogo && dialogo->isVisible() && !d_.vLiberandoFaturamento && dialogo->mmJustificativa->isVisible() &&
        d->FieldByName("JUSTIFICATIVA")->AsString().trimmed().isEmpty())
        recusa(QString::fromUtf8("É necessário informar uma Justificativa para a inclusão do item!"));
    // The species' weighing classification.
    if (s.scalar("SELECT COUNT(*) FROM KARVO_PEC.CLASSIFICACAO_PESAGEM WHERE ID_ESPECIE_GADO = :E AND CODIGO_EMPRESA = :C",
                 {{"E", especie}, {"C", campo("Empresa")}})
            .toInt() == 0)
        recusa(QString::fromUtf8("Atenção! Não existe classificação pesagem para a Espécie Informada!"));
    // 12. A missing rate is an error: the post fails.
    if (comissao.utiliza == 1 && d->FieldByName("ALIQUOTA_COMISSAO")->IsNull())
        d->FieldByName("ALIQUOTA_COMISSAO")
            ->setValue(aliquotaComissaoEspecie(s, comissao.idEspecieComissao, int(num(especie))));
    // 9, last: the order's discount rows follow the species inside the item's
    // own save, so that a refused item leaves them as they were.
    if (parametroCompra("CONTROLE_DESCONTO") == 1) {
        // Removal needs the previous species, because the existing discount rows were filed under
        // it. Moving an item from species 3 to 5 removes those of 3 and then inserts those of 5; a
        // new item only inserts, and a plain edit does neither.
        if (trocouEspecie)
            excluiTabelaDescontoEspecie(s, d->FieldByName("ID_ITEM_ORDEM_COMPRA_GADO")->Value(),
                                        campo("ID_ORDEM_COMPRA_GADO"), anterior, campo("Empresa"));
        if (novo || trocouEspecie) insereTabelaDescontoEspecie(s, campo("ID_ORDEM_COMPRA_GADO"), especie, campo("Empresa"));
    }
}

// Removes the item's discount rows before the item itself goes. Old values are used so that the
// species is the stored one, even if the field was edited and not saved.
void ItensOrdemCompra::Q_Item_Ordem_Compra_GadoBeforeDelete(TDataSet* d) {
    if (parametroCompra("CONTROLE_DESCONTO") != 1) return;
    excluiTabelaDescontoEspecie(d_.MainTable->session(), d->FieldByName("ID_ITEM_ORDEM_COMPRA_GADO")->OldValue(),
                                campo("ID_ORDEM_COMPRA_GADO"), d->FieldByName(QString::fromUtf8("Código"))->OldValue(),
                                campo("Empresa"));
}

// Recalculates the commission rate of each item after the order's agent changes.
void ItensOrdemCompra::AtualizaComissaoItens() {
    const QString codigo = d_.MainTable->FieldByName(QString::fromUtf8("Código Assessor"))->AsString();
    hostdb::Session& s = d_.MainTable->session();
    const TComissaoEspecie c = ComissaoEspecie(s, codigo);
    // The column's visibility is set before the early returns below, so it follows the agent even
    // when the rates are left alone.
    for (int i = 0; i < d_.DBGrid13->Columns.Count(); ++i)
        if (d_.DBGrid13->Columns[i]->FieldName() == "ALIQUOTA_COMISSAO") d_.DBGrid13->Columns[i]->setVisible(c.utiliza == 1);
    const bool modificando = campo("Situação").toString() == QLatin1String("FE") && num(campo("ID_MODIFICA_OC")) > 0;
    // Outside a modification of an order in FE, rates change only while items may still be added
    // and the negotiated species check is off. With that parameter at 1, the method ends here.
    if (!modificando && (!d_.habilitaBotaoInclui() || parametro("VALIDAR_ESPECIE_NEGOCIADA_OC") != 0)) return;
    TQuery* q = d_.Q_Item_Ordem_Compra_Gado;
    // The last agent handled is remembered, so repeated calls with the same code do not rewrite
    // the items. An empty code counts as 0.
    if (int(num(codigo)) == d_.vAssessorAnterior || q->IsEmpty()) return;
    d_.vAssessorAnterior = int(num(codigo));
    // All items are posted first and then applied together, so one failure drops every new rate.
    // Each Post runs the full BeforePost checks, and a refusal there cancels the whole batch.
    aplica(q, [&] {
        for (q->First(); !q->Eof(); q->Next()) {
            q->Edit();
            const int especie = q->FieldByName(QString::fromUtf8("Código"))->AsInteger();
            // Set outright, since BeforePost fills the rate only when it is null and would leave
            // the former agent's rate in place. An agent without commission by species gets 0.
            q->FieldByName("ALIQUOTA_COMISSAO")
                ->setValue(c.utiliza == 1 ? aliquotaComissaoEspecie(s, c.idEspecieComissao, especie) : 0.0);
            q->Post();
        }
    });
}

void ItensOrdemCompra::pageControlItensChange(QObject*) {
    // Runs on a change to any page, while the price reload below is only for the negotiated prices
    // page.
    if (auto* n = NegociacaoOrdemCompra::de(d_)) n->colunasAlcadaCompra();
    if (d_.pageControlItens->ActivePage() != d_.TabSheetPrecosNegociados) return;
    // Reopened at each visit because the order may have been given another price list in the
    // meantime.
    d_.QPrecoOriginacao->Close();
    d_.QPrecoOriginacao->ParamByName("ID_PRECO_ORIGINACAO")->setValue(campo("ID_PRECO_ORIGINACAO"));
    d_.QPrecoOriginacao->Open();
    d_.pnlPrecoNegociadoDiasPrazo->setVisible(!d_.QPrecoOriginacao->IsEmpty() &&
                                              num(d_.QPrecoOriginacao->FieldByName("utiliza_preco_dias_prazo")->Value()) == 1);
}

// Negotiated prices can change only while the order has no stored items, since precoPorTabela has
// judged the items' values against these rows.
void ItensOrdemCompra::QNegociacaoEspecieBeforePost(TDataSet*) {
    if (d_.MainTable->session()
            .scalar("SELECT COUNT(*) FROM KARVO_PEC.ITEM_ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :ID",
                    {{"ID", campo("ID_ORDEM_COMPRA_GADO")}})
            .toInt() > 0)
        recusa(QString::fromUtf8("Atenção! Não é possível alterar a negociação existem itens lançados!"));
}

void ItensOrdemCompra::QNegociacaoEspecieAfterPost(TDataSet* d) {
    // The row has already been posted, so there is nothing left to do in the first step and the
    // cached change is written at once. The cast holds because this handler is attached only to
    // QNegociacaoEspecie, a TQuery.
    aplica(static_cast<TQuery*>(d), [] {});
}

// Loads the order's negotiated prices in the database and puts the grid into edit state. Works
// only while the order itself is being edited.
void ItensOrdemCompra::cxButtonAlteraPrecoNegociadoClick(QObject*) {
    if (!emEdicao(d_.MainTable)) return;
    // Must come before the procedure call, which receives just the order's id and so has to find
    // the order's data already stored.
    d_.Grava();
    const QVariant id = campo("ID_ORDEM_COMPRA_GADO");
    d_.MainTable->session().execute(
        "BEGIN KARVO_PEC.PKG_PRECO_ORIGINACAO.CARREGAR_PRECOS_NEGOCIACAO(:p_id_ordem_compra_gado); END;",
        {{"p_id_ordem_compra_gado", id}});
    d_.MainTable->Edit();
    TQuery* n = d_.QNegociacaoEspecie;
    // Reopening puts the cursor back at the start, so the current row's key is kept and looked up
    // again afterwards. It stays null when there was no row, and the search is then skipped.
    const QVariant atual = n->Active() && !n->IsEmpty() ? n->FieldByName("ID_PRECO_ORIGINACAO_ITEM_OC")->Value() : QVariant();
    n->Close();
    n->ParamByName("id_ordem_compra_gado")->setValue(id);
    n->Open();
    if (!atual.isNull()) n->Locate("ID_PRECO_ORIGINACAO_ITEM_OC", atual);
    d_.valorNegociadoEditavel = true;
    if (!n->IsEmpty()) n->Edit();
}

// Two separate conditions decide what can be edited. Agent, dates, destination and most options
// follow the argument; farmer, property and the person responsible depend only on whether a
// slaughter schedule exists.
void ItensOrdemCompra::liberaDadosNegociacao(bool libera) {
    // If the order form is not open, the order is treated as having no schedule and those three
    // fields stay open.
    const bool semEscala = !(F_OrdemCompra && F_OrdemCompra->VerificaExisteEscalaAbate());
    // Enabled state and background colour are changed together, so a locked field also looks
    // locked.
    auto liga = [](QWidget* w, bool on) {
        w->setEnabled(on);
        ui::setColor(w, on ? clWindow : clMenu);
    };
    liga(d_.DBEditAssessor, libera);
    for (QWidget* w : {static_cast<QWidget*>(d_.DBEditPecuarista), static_cast<QWidget*>(d_.DBEditPropriedade),
                       static_cast<QWidget*>(d_.DBEditResponsavel)})
        liga(w, semEscala);
    for (QWidget* w : {static_cast<QWidget*>(d_.DBEditMoeda), static_cast<QWidget*>(d_.DBDateEmbarque),
                       static_cast<QWidget*>(d_.DBDateAbate), static_cast<QWidget*>(d_.rgTipoAbate),
                       static_cast<QWidget*>(d_.DBEditDestino), static_cast<QWidget*>(d_.DBCheckBox2),
                       static_cast<QWidget*>(d_.DBCheckBox4), static_cast<QWidget*>(d_.rgPesoMorto),
                       static_cast<QWidget*>(d_.DBCheckBox1), static_cast<QWidget*>(d_.SpeedButton15),
                       static_cast<QWidget*>(d_.SpeedButton16)})
        liga(w, libera);
    // The look-up buttons follow their edits.
    for (auto [edit, botao] : {std::pair{d_.DBEditAssessor, "SpeedButton12"}, {d_.DBEditPecuarista, "SpeedButton9"},
                               {d_.DBEditPropriedade, "SpeedButton10"}, {d_.DBEditMoeda, "b_moeda"},
                               {d_.DBEditDestino, "b_destino_abate"}, {d_.DBEditResponsavel, "BTN_ResponsavelAbate"}})
        if (auto* b = d_.findChild<QWidget*>(botao)) b->setEnabled(edit->isEnabled());
    // The typed live-weight figures.
    if (auto* n = NegociacaoOrdemCompra::de(d_))
        for (QWidget* w : {static_cast<QWidget*>(n->edtPesoOrigem), static_cast<QWidget*>(n->edtRendimentoNegociado),
                           static_cast<QWidget*>(n->edtLucroLote), static_cast<QWidget*>(n->edtReducaoCusto)}) {
            // These edits use a different colour when locked, so they do not go through the helper
            // above.
            w->setEnabled(libera);
            ui::setColor(w, libera ? clWindow : clBtnFace);
        }
    HabilitaControles(d_.DBGrid15->parentWidget(), !semEscala);
}

// Locks the lot price grid at three levels: each column, the grid as a whole, and keyboard or
// mouse focus. It only locks; there is no argument to open the grid again.
void ItensOrdemCompra::bloqueiaPrecosLote() {
    TDBGrid* g = d_.cxGrid1DBBandedTableView1;
    for (int i = 0; i < g->Columns.Count(); ++i) g->Columns[i]->setReadOnly(true);
    g->setReadOnly(true);
    g->setFocusPolicy(Qt::NoFocus);
}

// Collects the inputs and leaves the calculation to the free function of the same name. The price
// query must be standing on the lot row whose discount is wanted.
double ItensOrdemCompra::valorDescontoFunrural() {
    TQuery* p = d_.Q_LoteAbatePreco;
    const bool digita = num(BuscaCampo("KARVO_PEC.PARAMETROS", "digita_funrural_ordem_compra", "CODIGO_EMPRESA", {},
                                       campo("Empresa"))) == 1;
    // The namespace prefix is required: inside the class the plain name finds this method, which
    // takes no arguments. The typed discount is passed as a raw variant, so the function can still
    // tell an empty value from 0.
    return purchase::valorDescontoFunrural(digita, num(campo("Funrural")) != 0, d_.v_aliquota_funrural,
                                           num(p->FieldByName("TOTAL")->Value()),
                                           p->FieldByName("VALOR_DESCONTO_FUNRURAL")->Value());
}

}  // namespace purchase
