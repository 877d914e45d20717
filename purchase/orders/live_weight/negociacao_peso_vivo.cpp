/*
 * Lets the user compare and change the farm weight and agreed yield of an order's lots. The
 * constructor builds a query with cached updates and its grid inside the detail form's tab, and
 * showing the tab reruns the query through abre. A posted row passes through BeforePost, which
 * refuses released lots and works out the shown figures, and then through AfterPost, which writes
 * the row and has its prices generated in one transaction. Two radio groups of the general tab are
 * handled here too, acting on the detail form's main table.
 */
#include "purchase/orders/live_weight/negociacao_peso_vivo.h"

#include "purchase/orders/header/cabecalho_ordem_compra.h"
#include "purchase/orders/live_weight/negociacao_peso_vivo_calculo.h"
#include "purchase/orders/ordem_compra.h"
#include "purchase/orders/ordem_compra_detalhe.h"

#include "framework/forms/base_layout.h"
#include "framework/forms/grid_columns.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QVBoxLayout>

namespace purchase {

namespace {

// Null counts as 0, so a Null farm weight and a stored 0 compare as equal in BeforePost and the
// row is taken as unchanged.
double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

// The lots of :ID_ORDEM_COMPRA_GADO with their farm weight, slaughter
// discount and weight, and the real yield (0 without a farm weight, Null
// without carcasses, 0 when the net farm weight is 0).
const char* kNegociacao = R"(SELECT /*PRG# 3362*/ X.*,
       CASE WHEN NVL(X.PESO_FAZENDA, 0) > 0 THEN
            CASE WHEN X.PESO_ABATE IS NULL THEN NULL WHEN X.PESO_FAZENDA_LIQUIDO = 0 THEN 0
                 ELSE ROUND(X.PESO_ABATE / X.PESO_FAZENDA_LIQUIDO * 100, 2) END
            ELSE 0 END RENDIMENTO
  FROM (SELECT L.ID_LOTE_ABATE, L.SEQUENCIA, L.DATA,
       SUBSTR(KARVO_PEC.PKG_ESPECIE_GADO.ESPECIE_GADO(L.ID_ORDEM_COMPRA_GADO, NULL, L.ID_LOTE_ABATE), 1, 200) ESPECIE,
       L.PESO_FAZENDA, L.RENDIMENTO_NEGOCIADO, L.DATA_LIBERACAO_FAT,
       (SELECT SUM(NVL(C.PESO1, 0) + NVL(C.PESO2, 0)) FROM KARVO_PEC.CARCACA_PESAGEM C
         WHERE C.ID_LOTE_ABATE = L.ID_LOTE_ABATE) PESO_ABATE,
       (SELECT NVL(SUM(O.DESCONTO_QUILOS), 0) FROM KARVO_PEC.REGISTRO_ABATE R, KARVO_PEC.REGISTRO_ABATE_OCORRENCIA O
         WHERE R.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND O.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE) DESCONTO_QUILOS,
       NVL(L.PESO_FAZENDA, 0) - (SELECT NVL(SUM(O.DESCONTO_QUILOS), 0) FROM KARVO_PEC.REGISTRO_ABATE R,
              KARVO_PEC.REGISTRO_ABATE_OCORRENCIA O
         WHERE R.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND O.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE) PESO_FAZENDA_LIQUIDO
  FROM KARVO_PEC.LOTE_ABATE L
 WHERE L.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO) X
 ORDER BY X.SEQUENCIA, X.ID_LOTE_ABATE)";

// The field names must match the aliases of the query above. The constructor locks these columns
// except PESO_FAZENDA and RENDIMENTO_NEGOCIADO, the two that the UPDATE writes.
constexpr fw::GridColumn kColunas[] = {
    {"SEQUENCIA", {"Lote"}, 45},
    {"ESPECIE", {"Espécie"}, 160},
    {"PESO_FAZENDA", {"Fazenda"}, 90},
    {"DESCONTO_QUILOS", {"Desconto (Kg)"}, 90},
    {"PESO_FAZENDA_LIQUIDO", {"Líquido"}, 90},
    {"PESO_ABATE", {"Peso"}, 90},
    {"RENDIMENTO_NEGOCIADO", {"Negociado"}, 80},
    {"RENDIMENTO", {"Real"}, 80},
};

}  // namespace

// The object is a child of the detail form, which therefore destroys it, and its object name is
// what de() searches for.
NegociacaoPesoVivo::NegociacaoPesoVivo(TF_OrdemCompraDetalhe& detalhe) : QObject(&detalhe), d_(detalhe) {
    setObjectName("NegociacaoPesoVivo");
    Q_LoteAbateNegociacao = new TQuery(this);
    Q_LoteAbateNegociacao->setObjectName("Q_LoteAbateNegociacao");
    Q_LoteAbateNegociacao->setDatabaseName("Data_Base");
    Q_LoteAbateNegociacao->SQL().setText(QString::fromUtf8(kNegociacao));
    // With cached updates a Post changes the row in memory; the SQL runs when AfterPost calls
    // ApplyUpdates, which comes back to OnUpdateRecord. The rows hold computed columns, so the
    // UPDATE is written by hand for the two stored ones.
    Q_LoteAbateNegociacao->setCachedUpdates(true);
    Q_LoteAbateNegociacao->OnUpdateRecord = [this](TDataSet* x, TUpdateKind tipo, TUpdateAction& acao) {
        if (tipo == ukModify)
            d_.MainTable->session().execute(
                "UPDATE KARVO_PEC.LOTE_ABATE SET PESO_FAZENDA = :P, RENDIMENTO_NEGOCIADO = :R WHERE ID_LOTE_ABATE = :L",
                {{"P", x->FieldByName("PESO_FAZENDA")->Value()},
                 {"R", x->FieldByName("RENDIMENTO_NEGOCIADO")->Value()},
                 {"L", x->FieldByName("ID_LOTE_ABATE")->Value()}});
        // Kinds other than a modification are skipped without SQL; the two handlers below already
        // refuse inserts and deletes.
        acao = tipo == ukModify ? uaApplied : uaSkip;
    };
    Q_LoteAbateNegociacao->BeforeInsert = [](TDataSet*) { data::abortOperation(); };
    Q_LoteAbateNegociacao->BeforeDelete = [](TDataSet*) { data::abortOperation(); };
    Q_LoteAbateNegociacao->AfterOpen = [this](TDataSet* d) { Q_LoteAbateNegociacaoAfterOpen(d); };
    Q_LoteAbateNegociacao->BeforePost = [this](TDataSet* d) { Q_LoteAbateNegociacaoBeforePost(d); };
    Q_LoteAbateNegociacao->AfterPost = [this](TDataSet* d) { Q_LoteAbateNegociacaoAfterPost(d); };

    auto* v = new QVBoxLayout(d_.TabPesoVivoLote);
    v->setContentsMargins(4, 4, 4, 4);
    auto* barra = new TToolBar(d_.TabPesoVivoLote);
    btnAlterarNegociacaoPesoVivo = fw::speedButton(barra, "btnAlterarNegociacaoPesoVivo",
                                                   QString::fromUtf8("Alterar Negociação Peso Vivo"),
                                                   QStyle::SP_DialogResetButton);
    // Opens the grid for typing and starts an edit on the current row. With the query closed or
    // empty there is no row to edit, and the click does nothing.
    btnAlterarNegociacaoPesoVivo->OnClick = [this](QObject*) {
        if (Q_LoteAbateNegociacao->Active() && !Q_LoteAbateNegociacao->IsEmpty()) {
            cxGrid6DBBandedTableView1->setReadOnly(false);
            Q_LoteAbateNegociacao->Edit();
        }
    };
    v->addWidget(barra);
    auto* ds = new TDataSource(d_.TabPesoVivoLote);
    ds->setDataSet(Q_LoteAbateNegociacao);
    cxGrid6DBBandedTableView1 = new TDBGrid(d_.TabPesoVivoLote);
    cxGrid6DBBandedTableView1->setObjectName("cxGrid6DBBandedTableView1");
    cxGrid6DBBandedTableView1->setDataSource(ds);
    fw::addColumns(cxGrid6DBBandedTableView1, kColunas);
    for (int i = 0; i < cxGrid6DBBandedTableView1->Columns.Count(); ++i) {
        TColumn* c = cxGrid6DBBandedTableView1->Columns[i];
        c->setReadOnly(c->FieldName() != "PESO_FAZENDA" && c->FieldName() != "RENDIMENTO_NEGOCIADO");
    }
    v->addWidget(cxGrid6DBBandedTableView1, 1);

    // Runs the query again each time the tab becomes active, so carcass weights and discounts
    // recorded meanwhile show up.
    d_.PageControl1->OnChange = [this](QObject*) {
        if (d_.PageControl1->ActivePage() == d_.TabPesoVivoLote) abre();
    };
    // A handler that is already installed is kept; these two fill the place only when it is free.
    if (!d_.rgPesoMorto->OnClick) d_.rgPesoMorto->OnClick = [this](QObject* s) { cxDBRadioGroupNegociacaoClick(s); };
    if (!d_.rgTipoAbate->OnClick) d_.rgTipoAbate->OnClick = [this](QObject* s) { cxDBRadioGroup1Click(s); };
}

// Gives null when no such object was created for this detail form.
NegociacaoPesoVivo* NegociacaoPesoVivo::de(TF_OrdemCompraDetalhe& detalhe) {
    return detalhe.findChild<NegociacaoPesoVivo*>("NegociacaoPesoVivo", Qt::FindDirectChildrenOnly);
}

void NegociacaoPesoVivo::abre() {
    // The query is closed before the parameter changes, so the rows belong to the order now
    // current in the main table.
    Q_LoteAbateNegociacao->Close();
    Q_LoteAbateNegociacao->ParamByName("ID_ORDEM_COMPRA_GADO")
        ->setValue(d_.MainTable->FieldByName("ID_ORDEM_COMPRA_GADO")->Value());
    Q_LoteAbateNegociacao->Open();
}

void NegociacaoPesoVivo::Q_LoteAbateNegociacaoAfterOpen(TDataSet* d) {
    for (const char* f : {"PESO_FAZENDA", "DESCONTO_QUILOS", "PESO_FAZENDA_LIQUIDO", "PESO_ABATE",
                          "RENDIMENTO_NEGOCIADO", "RENDIMENTO"})
        d->FieldByName(f)->setDisplayFormat("##,###,##0.00");
}

// Checks run from cheap to costly: an unchanged row is dropped first, then the release date is
// asked of the database, and the derived columns are set last.
void NegociacaoPesoVivo::Q_LoteAbateNegociacaoBeforePost(TDataSet* d) {
    TField* fazenda = d->FieldByName("PESO_FAZENDA");
    // A changed yield alone is saved too: only a row left unchanged is let go.
    if (d->State() == dsEdit && num(fazenda->OldValue()) == num(fazenda->Value()) &&
        num(d->FieldByName("RENDIMENTO_NEGOCIADO")->OldValue()) == num(d->FieldByName("RENDIMENTO_NEGOCIADO")->Value())) {
        // The edit is cancelled before the abort, so the row returns to browsing. AfterPost is not
        // reached and the prices are not generated again for nothing.
        d->Cancel();
        data::abortOperation();
    }
    // The date is read from the table and not from the row, because the lot may have been released
    // after the query was opened.
    const bool liberado =
        !d_.MainTable->session()
             .scalar("SELECT DATA_LIBERACAO_FAT FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L",
                     {{"L", d->FieldByName("ID_LOTE_ABATE")->Value()}})
             .isNull();
    if (liberado) {
        MessageDlg(QString::fromUtf8("Atenção! Operção não permitida, os dados da negociação não podem ser alterados "
                                     "com o Lote Liberado para Faturamento!"),
                   mtWarning, mbOK);
        Abort();
    }
    // The net weight and yield are set for display and are not part of the UPDATE. With 10000 kg
    // at the farm, 200 kg of discount and 4900 kg slaughtered, the net weight is 9800 and the
    // yield 50.
    const NegociacaoLote n = calculaNegociacaoLote(num(fazenda->Value()), num(d->FieldByName("DESCONTO_QUILOS")->Value()),
                                                   num(d->FieldByName("PESO_ABATE")->Value()));
    d->FieldByName("PESO_FAZENDA_LIQUIDO")->setValue(n.pesoFazendaLiquido);
    d->FieldByName("RENDIMENTO")->setValue(n.rendimento);
}

// The lot's negotiation and its generated live-weight prices, together.
void NegociacaoPesoVivo::Q_LoteAbateNegociacaoAfterPost(TDataSet* d) {
    hostdb::Session& s = d_.MainTable->session();
    // Commit and rollback belong to whoever opened the transaction. When one was already open, a
    // failure here is passed on by the rethrow and the caller decides.
    const bool propria = !s.inTransaction();
    s.begin();
    try {
        // The row is written before the procedure runs, so that the prices are generated from the
        // new weight and yield.
        Q_LoteAbateNegociacao->ApplyUpdates();
        s.execute("BEGIN karvo_pec.pkg_ordem_compra_gado.gerar_lote_abate_preco_lote(:id_lote_abate); END;",
                  {{"id_lote_abate", d->FieldByName("ID_LOTE_ABATE")->Value()}});
        if (propria) s.commit();
    } catch (...) {
        if (propria && s.inTransaction()) s.rollback();
        // Drops the cached change, so a later ApplyUpdates does not send the failed row again.
        Q_LoteAbateNegociacao->CancelUpdates();
        throw;
    }
    // The cache is cleared after the database work has succeeded; done earlier, CancelUpdates
    // would have nothing left to undo.
    Q_LoteAbateNegociacao->CommitUpdates();
}

// The live-weight prices of the lots exactly for a live-weight basis.
void NegociacaoPesoVivo::cxDBRadioGroupNegociacaoClick(QObject*) {
    d_.TabSheetPesoVivo->setTabVisible(d_.rgPesoMorto->ItemIndex() == 0);
}

// Item 1 stands for "T" and any other index for "P". The value goes into the order's row only
// while that row is being edited or inserted.
void NegociacaoPesoVivo::cxDBRadioGroup1Click(QObject*) {
    if (d_.rgTipoAbate->Refreshing()) return;  // the row's own value, shown
    TQuery* m = d_.MainTable;
    if (!m || (m->State() != dsEdit && m->State() != dsInsert)) return;
    const QString tipo = d_.rgTipoAbate->ItemIndex() == 1 ? QStringLiteral("T") : QStringLiteral("P");
    m->FieldByName("TIPO_ABATE")->setValue(tipo);
    // Only a new order has its responsible party adjusted to the type; on an existing order just
    // the panel is shown or hidden.
    if (m->State() == dsInsert)
        if (auto* c = CabecalhoOrdemCompra::de(d_)) c->AjustaResponsavelAbate(tipo);
    if (auto* c = CabecalhoOrdemCompra::de(d_)) c->PNL_ResponsavelAbate->setVisible(tipo == QLatin1String("T"));
    if (F_OrdemCompra && !F_OrdemCompra->validarOCTerceiro()) {
        MessageDlg(QString::fromUtf8("É Necessário Cadastrar um Almoxarifado do Tipo \"Estoque de Terceiro\" para o "
                                     "Pecuarista ") +
                       m->FieldByName("Código Pecuarista")->AsString() + " - " +
                       m->FieldByName("Pecuarista")->AsString(),
                   mtWarning, mbOK);
        Abort();
    }
}

}  // namespace purchase
