/*
 * Lets an order be linked to a receiving order and shows the cattle of the current receiving by
 * species. The number typed or searched sits in the MainTable record, while the link itself is
 * made and undone by database procedures. The button's caption carries the state:
 * AtualizaVinculoRecebimento sets it from the stored row and VinculaOrdemRecebimento reads it to
 * choose between linking and unlinking, so the first has to run before the second. After either
 * action the click handler reopens the receivings, their cattle and the species query.
 */
#include "purchase/orders/receiving/vinculo_recebimento.h"

#include "purchase/orders/ordem_compra_detalhe.h"

#include "framework/forms/grid_columns.h"
#include "framework/forms/layout_helpers.h"
#include "framework/routines/u_karvo_lookups.h"
#include "framework/search/pesquisa_global5.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/services.h>

#include <QBoxLayout>
#include <QHBoxLayout>

namespace purchase {

namespace {

// Null counts as 0, so a missing receiving order and a 0 are treated alike.
double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

// More than captions: VinculaOrdemRecebimento compares the button's text with kVincular to decide
// what to do. Setting another text on the button would make it take the unlink branch.
const char* const kVincular = "Vincular Recebimento";
const char* const kDesfazer = "Desfazer Vínculo";

// The cattle of one receiving per species; items of an unknown species are left out.
const char* const kGadoRecebido =
    "SELECT I.ID_ESPECIE_GADO \"Código\", E.DESCRICAO \"Espécie do Gado\", SUM(I.QUANTIDADE) \"Quantidade\" "
    "FROM KARVO_PEC.ITEM_RECEBIMENTO_GADO I JOIN KARVO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO "
    "WHERE I.ID_RECEBIMENTO_GADO = :ID_RECEBIMENTO_GADO GROUP BY I.ID_ESPECIE_GADO, E.DESCRICAO "
    "ORDER BY I.ID_ESPECIE_GADO";

// Receiving orders that no order has linked, of every company.
const char* const kPesquisaOrdemRecebimento =
    "SELECT O.ID_ORDEM_COMPRA_GADO \"Código\", DECODE(O.TIPO_PROCEDENCIA, 'C', E.NOME, O.PROCEDENCIA) \"Procedência\" "
    "FROM KARVO_PEC.ORDEM_COMPRA_GADO O LEFT JOIN KARVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO "
    "WHERE O.TIPO_REGISTRO = 'R' AND NOT EXISTS (SELECT 1 FROM KARVO_PEC.ORDEM_COMPRA_GADO X "
    "WHERE X.ID_ORDEM_RECEBIMENTO = O.ID_ORDEM_COMPRA_GADO) ORDER BY O.ID_ORDEM_COMPRA_GADO";

// The field names are the quoted aliases of kGadoRecebido, accents included; renaming one there
// means renaming it here.
constexpr fw::GridColumn kColunasGado[] = {
    {"Código", {"Código"}, 60},
    {"Espécie do Gado", {"Espécie do Gado"}, 220},
    {"Quantidade", {"Quantidade"}, 80},
};

}  // namespace

// Fills the detail's receiving panel and adds the cattle grid to TabSheet9. The detail owns this
// object, which in turn owns the query and its data source; the controls belong to the panel and
// the tab.
VinculoRecebimento::VinculoRecebimento(TF_OrdemCompraDetalhe& detalhe) : QObject(&detalhe), d_(detalhe) {
    setObjectName("VinculoRecebimento");
    TPanel* p = d_.pnlOrdemRecebimento;
    auto* h = new QHBoxLayout(p);
    h->setContentsMargins(4, 0, 4, 0);
    h->addWidget(fw::label(p, "lblOrdemRecebimento", "Ordem Recebimento"));
    DBEditOrdemRecebimento = new TDBEdit(p);
    DBEditOrdemRecebimento->setObjectName("DBEditOrdemRecebimento");
    DBEditOrdemRecebimento->setDataSource(d_.DS_MainTable);
    DBEditOrdemRecebimento->setDataField("id_ordem_recebimento");
    DBEditOrdemRecebimento->setMaximumWidth(80);
    DBEditOrdemRecebimento->OnExit = [this](QObject* s) { DBEditOrdemRecebimentoExit(s); };
    h->addWidget(DBEditOrdemRecebimento);
    auto* barra = new TToolBar(p);
    barra->setObjectName("ToolBarOrdemRecebimento");
    bPesquisaOrdemRecebimento =
        fw::speedButton(barra, "bPesquisaOrdemRecebimento", QString(), QStyle::SP_FileDialogContentsView);
    bPesquisaOrdemRecebimento->setToolTip(QString::fromUtf8("Pesquisa Ordem Recebimento"));
    bPesquisaOrdemRecebimento->OnClick = [this](QObject* s) { bPesquisaOrdemRecebimentoClick(s); };
    h->addWidget(barra);
    DBTextOrdemRecebimento = new TDBEdit(p);
    DBTextOrdemRecebimento->setObjectName("DBTextOrdemRecebimento");
    DBTextOrdemRecebimento->setDataSource(d_.DS_MainTable);
    DBTextOrdemRecebimento->setDataField("PROCEDENCIA_ORDEM_RECEBIMENTO");
    DBTextOrdemRecebimento->setReadOnly(true);
    // Read-only, without focus or frame, the edit passes for a label but still follows the record
    // through its data source.
    DBTextOrdemRecebimento->setFocusPolicy(Qt::NoFocus);
    DBTextOrdemRecebimento->setFrame(false);
    DBTextOrdemRecebimento->setStyleSheet("font-weight: bold; color: navy; background: transparent;");
    h->addWidget(DBTextOrdemRecebimento, 1);
    auto* barraVinculo = new TToolBar(p);
    barraVinculo->setObjectName("ToolBarVinculoRecebimento");
    b_vincularOrdemRecebimento =
        fw::speedButton(barraVinculo, "b_vincularOrdemRecebimento", QString::fromUtf8(kVincular), QStyle::SP_CommandLink);
    b_vincularOrdemRecebimento->OnClick = [this](QObject* s) { b_vincularOrdemRecebimentoClick(s); };
    h->addWidget(barraVinculo);

    // The cattle received of the current receiving, under the receivings.
    Q_GadoRecebido = new TQuery(this);
    Q_GadoRecebido->setObjectName("Q_GadoRecebido");
    Q_GadoRecebido->setDatabaseName("Data_Base");
    Q_GadoRecebido->SQL().setText(QString::fromUtf8(kGadoRecebido));
    auto* ds = new TDataSource(this);
    ds->setDataSet(Q_GadoRecebido);
    DBGridGadoRecebido = new TDBGrid(d_.TabSheet9);
    DBGridGadoRecebido->setObjectName("DBGridGadoRecebido");
    DBGridGadoRecebido->setReadOnly(true);
    DBGridGadoRecebido->setDataSource(ds);
    fw::addColumns(DBGridGadoRecebido, kColunasGado);
    // Appended to the tab's box layout, so the cattle come below what is already there.
    if (auto* v = qobject_cast<QBoxLayout*>(d_.TabSheet9->layout())) {
        v->addWidget(fw::label(d_.TabSheet9, "lblGadoRecebido", "Gado Recebido"));
        v->addWidget(DBGridGadoRecebido);
    }
    // Scrolling covers a move between receivings, opening covers a reopened query; both reload the
    // cattle so that the grid never waits on the user moving a row.
    d_.Q_Recebimento->AfterScroll = [this](TDataSet*) { Q_RecebimentoAfterScroll(); };
    d_.Q_Recebimento->AfterOpen = [this](TDataSet*) { Q_RecebimentoAfterScroll(); };
}

// Gives null when no VinculoRecebimento was made for this detail; the name searched is the one set
// in the constructor.
VinculoRecebimento* VinculoRecebimento::de(TF_OrdemCompraDetalhe& detalhe) {
    return detalhe.findChild<VinculoRecebimento*>("VinculoRecebimento", Qt::FindDirectChildrenOnly);
}

// Names are read as UTF-8 because some have accents, such as "Número Ordem Compra".
QVariant VinculoRecebimento::campo(const char* nome) const {
    return d_.MainTable->FieldByName(QString::fromUtf8(nome))->Value();
}

// isHidden tells only whether the panel itself was hidden. isVisible would also be false while the
// panel lies on a tab that is not in front, and the link code would then stop.
bool VinculoRecebimento::painelVisivel() const { return !d_.pnlOrdemRecebimento->isHidden(); }

// Has to precede a write to MainTable; a record already in edit or insert keeps its state.
void VinculoRecebimento::editaOrdem() {
    TQuery* m = d_.MainTable;
    if (m->State() != dsEdit && m->State() != dsInsert) m->Edit();
}

void VinculoRecebimento::Q_RecebimentoAfterScroll() {
    TQuery* r = d_.Q_Recebimento;
    Q_GadoRecebido->Close();
    // With no current receiving the parameter is null. An SQL comparison with null matches no row,
    // so the grid comes up empty instead of keeping the cattle of the previous receiving.
    Q_GadoRecebido->ParamByName("ID_RECEBIMENTO_GADO")
        ->setValue(r->Active() && !r->IsEmpty() ? r->FieldByName("id_recebimento_gado")->Value() : QVariant());
    Q_GadoRecebido->Open();
}

// Returns true when the order is released for billing and the link may not change. It also brings
// the caption and the enabled state of the controls up to date. A hidden panel gives false with
// nothing touched.
bool VinculoRecebimento::AtualizaVinculoRecebimento(bool warn) {
    if (!painelVisivel()) return false;
    // Enabled first, since the controls may still be disabled from a released order shown before.
    for (QWidget* w : {static_cast<QWidget*>(b_vincularOrdemRecebimento), static_cast<QWidget*>(DBEditOrdemRecebimento),
                       static_cast<QWidget*>(bPesquisaOrdemRecebimento)})
        w->setEnabled(true);
    hostdb::Session& s = d_.MainTable->session();
    const QVariant ordem = campo("ID_ORDEM_COMPRA_GADO");
    // An order not stored yet counts as linked.
    auto q = s.prepare("SELECT ID_ORDEM_RECEBIMENTO, 1 FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :O");
    q->bind("O", ordem);
    q->execute();
    // The state comes from the stored row, not from the number being typed in the record. A row
    // with a null link gives "Vincular Recebimento"; a row holding 57, or no row at all, gives
    // "Desfazer Vínculo".
    const bool semVinculo = q->next() && q->value(0).isNull();
    b_vincularOrdemRecebimento->setCaption(QString::fromUtf8(semVinculo ? kVincular : kDesfazer));
    // One released slaughter lot is enough: of three lots with a single DATA_LIBERACAO_FAT filled
    // in, the count is 1 and the order is locked.
    const bool liberado =
        s.scalar("SELECT COUNT(*) FROM KARVO_PEC.LOTE_ABATE WHERE ID_ORDEM_COMPRA_GADO = :O AND DATA_LIBERACAO_FAT IS NOT NULL",
                 {{"O", ordem}})
            .toInt() > 0;
    if (liberado) {
        for (QWidget* w : {static_cast<QWidget*>(b_vincularOrdemRecebimento),
                           static_cast<QWidget*>(DBEditOrdemRecebimento), static_cast<QWidget*>(bPesquisaOrdemRecebimento)})
            w->setEnabled(false);
        // The controls are disabled either way; warn only decides whether the user is told, as
        // after a click.
        if (warn)
            MessageDlg(QString::fromUtf8("Operação não permitida! Ordem de Compra Liberada para Faturamento!"), mtWarning,
                       mbOK);
    }
    return liberado;
}

// The state is read again before acting, so the caption matches the database at the moment of the
// click and a released order stops here.
void VinculoRecebimento::b_vincularOrdemRecebimentoClick(QObject*) {
    if (AtualizaVinculoRecebimento(true)) return;
    VinculaOrdemRecebimento(campo("ID_ORDEM_COMPRA_GADO"), campo("id_ordem_recebimento"));
    // The receivings, the cattle of the current one and the entry-note species again.
    TQuery* r = d_.Q_Recebimento;
    // Closing the query loses its current row, so the id is kept to return to the same receiving
    // afterwards. It is null when there was no row, and Locate is then skipped.
    const QVariant atual = r->Active() && !r->IsEmpty() ? r->FieldByName("id_recebimento_gado")->Value() : QVariant();
    r->Close();
    r->ParamByName("ID_ORDEM_COMPRA_GADO")->setValue(campo("ID_ORDEM_COMPRA_GADO"));
    r->Open();
    if (!atual.isNull()) r->Locate("id_recebimento_gado", atual);
    // Opening has already loaded the cattle of the first receiving; this loads those of the row
    // that Locate settled on.
    Q_RecebimentoAfterScroll();
    TQuery* e = d_.Q_EspecieGado;
    e->Close();
    // FindParam gives null when the species query has no such parameter; the query is then
    // reopened with its parameters as they are.
    if (TParam* p = e->Params().FindParam("ID_ORDEM_COMPRA_GADO")) p->setValue(campo("ID_ORDEM_COMPRA_GADO"));
    e->Open();
}

// One method for both directions, chosen by the button's caption. Each branch calls its database
// procedure and then turns the caption over, so the next call does the opposite.
void VinculoRecebimento::VinculaOrdemRecebimento(const QVariant&, const QVariant& ordemRecebimento) {
    if (!painelVisivel()) return;
    hostdb::Session& s = d_.MainTable->session();
    const QVariant ordem = campo("Número Ordem Compra");
    if (b_vincularOrdemRecebimento->Caption() == QString::fromUtf8(kVincular)) {
        // Linking needs a number; with null or 0 the user is asked for it and the database is not
        // called.
        if (num(ordemRecebimento) == 0) {
            MessageDlg(QString::fromUtf8("Informe a Ordem de Recebimento!"), mtWarning, mbOK);
            if (DBEditOrdemRecebimento->isVisible() && DBEditOrdemRecebimento->isEnabled())
                DBEditOrdemRecebimento->setFocus();
            return;
        }
        // The link is made by the procedure at once, not by saving the record. The record already
        // holds the number, so no field is written here.
        s.execute("BEGIN karvo_pec.pkg_ordem_compra_gado.vincular_ordem_recebimento(:p_id_ordem_compra_gado, "
                  ":p_id_ordem_recebimento); END;",
                  {{"p_id_ordem_compra_gado", ordem}, {"p_id_ordem_recebimento", ordemRecebimento}});
        b_vincularOrdemRecebimento->setCaption(QString::fromUtf8(kDesfazer));
        return;
    }
    s.execute("BEGIN karvo_pec.pkg_ordem_compra_gado.desvincular_ordem_recebimento(:p_id_ordem_compra_gado); END;",
              {{"p_id_ordem_compra_gado", ordem}});
    b_vincularOrdemRecebimento->setCaption(QString::fromUtf8(kVincular));
    // The record still holds the number just unlinked, so it is cleared as well; otherwise the
    // panel would go on showing it.
    editaOrdem();
    d_.MainTable->FieldByName("id_ordem_recebimento")->setValue(QVariant());
    // With the number now null, this call clears the origin text beside it.
    DBEditOrdemRecebimentoExit(DBEditOrdemRecebimento);
}

// Keeps the origin text in step with the receiving order number; run on leaving the edit, after a
// search and after unlinking.
void VinculoRecebimento::DBEditOrdemRecebimentoExit(QObject*) {
    const QVariant id = campo("id_ordem_recebimento");
    if (num(id) == 0) {
        editaOrdem();
        d_.MainTable->FieldByName("PROCEDENCIA_ORDEM_RECEBIMENTO")->setValue(QVariant());
    }
    const QVariant procedencia = BuscaCampo("KARVO_PEC.ORDEM_COMPRA_GADO", "procedencia", "id_ordem_compra_gado", {}, id);
    // An empty origin is not written, so this step does not put the record into edit for nothing.
    if (!procedencia.isNull() && !procedencia.toString().isEmpty()) {
        editaOrdem();
        d_.MainTable->FieldByName("PROCEDENCIA_ORDEM_RECEBIMENTO")->setValue(procedencia);
    }
}

void VinculoRecebimento::bPesquisaOrdemRecebimentoClick(QObject*) {
    const QVariant codigo = fw::pesquisaGlobal5(&d_, QString::fromUtf8(kPesquisaOrdemRecebimento), 1, 2, 1);
    // Comes before the null test, so the focus returns to the number even when nothing was picked.
    if (DBEditOrdemRecebimento->isVisible() && DBEditOrdemRecebimento->isEnabled()) DBEditOrdemRecebimento->setFocus();
    if (codigo.isNull()) return;
    editaOrdem();
    d_.MainTable->FieldByName("id_ordem_recebimento")->setValue(codigo);
    // A value set from code does not trigger the edit's exit, so the origin is looked up by a
    // direct call.
    DBEditOrdemRecebimentoExit(DBEditOrdemRecebimento);
}

}  // namespace purchase
