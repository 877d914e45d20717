/*
 * Builds the common window of the cattle purchase-order lists on top of TF_EntryGrid5: company
 * row, state row with legend, grid and totals row. The constructor creates each widget, stacks the
 * four blocks in the form's layout and registers their texts in three languages under their object
 * names. The grid gets its data source here, while the total edits and the company combo are left
 * unbound. AddLegenda extends the legend afterwards, using the panel and layout the constructor
 * stored.
 */
#include "purchase/cf_ordem_compra.h"

#include "framework/forms/layout_helpers.h"

#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/lang.h>

#include <QGridLayout>

namespace {

// The button starts disabled, so none of the state actions can be clicked until other code enables
// it.
TSpeedButton* stateButton(TToolBar* bar, const char* name, const char* caption, QStyle::StandardPixmap glyph) {
    TSpeedButton* b = fw::speedButton(bar, name, QString::fromUtf8(caption), glyph);
    b->setEnabled(false);
    return b;
}

// A total is display only: read-only, skipped by the Tab key, and right-aligned so that digits
// line up. The 110 minimum width suits money values; the constructor lowers it for the three
// counts.
TDBEdit* totalEdit(QWidget* parent, const char* name) {
    auto* e = new TDBEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setTabStop(false);
    e->setAlignment(Qt::AlignRight);
    e->setMinimumWidth(110);
    return e;
}

}  // namespace

TCF_OrdemCompra::TCF_OrdemCompra(QWidget* owner) : TF_EntryGrid5(owner) {
    setObjectName("CF_OrdemCompra");
    setCaption("Ordens de Compra de Gado");
    // B_Localiza comes from the base form, which has already created it by the time this body
    // runs.
    B_Localiza->setVisible(false);

    Panel_Empresa = new TPanel(this);
    Panel_Empresa->setObjectName("Panel_Empresa");
    Panel_Empresa->setBevelOuter(bvNone);
    auto* empresa = new QHBoxLayout(Panel_Empresa);
    empresa->setContentsMargins(8, 6, 8, 6);
    Label_Empresa = fw::label(Panel_Empresa, "Label_Empresa", "Empresa");
    DBLookupComboBox1 = new TDBLookupComboBox(Panel_Empresa);
    DBLookupComboBox1->setObjectName("DBLookupComboBox1");
    DBLookupComboBox1->setMinimumWidth(380);
    Label_Empresa->setFocusControl(DBLookupComboBox1);
    empresa->addWidget(Label_Empresa);
    empresa->addWidget(DBLookupComboBox1);
    // The trailing stretch takes the spare width and keeps label and combo together at the left.
    empresa->addStretch(1);

    Panel_Situacao = new TPanel(this);
    Panel_Situacao->setObjectName("Panel_Situacao");
    Panel_Situacao->setBevelOuter(bvNone);
    auto* situacao = new QHBoxLayout(Panel_Situacao);
    situacao->setContentsMargins(4, 0, 8, 2);
    ToolBar2 = new TToolBar(Panel_Situacao);
    ToolBar2->setObjectName("ToolBar2");
    SpeedButton1 = stateButton(ToolBar2, "SpeedButton1", "&Fechar", QStyle::SP_DialogApplyButton);
    SpeedButton2 = stateButton(ToolBar2, "SpeedButton2", "&Cancelar", QStyle::SP_DialogCancelButton);
    SpeedButton3 = stateButton(ToolBar2, "SpeedButton3", "C&alcular", QStyle::SP_BrowserReload);
    SpeedButton4 = stateButton(ToolBar2, "SpeedButton4", "A&provar", QStyle::SP_DialogYesButton);
    situacao->addWidget(ToolBar2);
    situacao->addStretch(1);
    // Added after the stretch, so the legend sits at the right end of the row while the buttons
    // stay at the left.
    Panel_Legenda = new TPanel(Panel_Situacao);
    Panel_Legenda->setObjectName("Panel_Legenda");
    Panel_Legenda->setBevelOuter(bvLowered);
    Layout_Legenda = new QHBoxLayout(Panel_Legenda);
    Layout_Legenda->setContentsMargins(8, 3, 8, 3);
    Layout_Legenda->setSpacing(14);
    Label_Legenda = fw::label(Panel_Legenda, "Label_Legenda", "Legenda:");
    // font() gives a font that has to be set back on the label; changing the copy alone would have
    // no effect.
    QFont bold = Label_Legenda->font();
    bold.setBold(true);
    Label_Legenda->setFont(bold);
    Layout_Legenda->addWidget(Label_Legenda);
    situacao->addWidget(Panel_Legenda);

    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setDataSource(DS_MainTable);
    DBGrid1->setReadOnly(true);
    // This replaces the whole option set, so an option left out is off. Whole rows are selected,
    // and the selection stays visible when the focus moves to another control.
    DBGrid1->setOptions(dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs | dgRowSelect |
                        dgAlwaysShowSelection);
    ui::setPopupMenu(DBGrid1, PopupMenu1);

    Panel_Totais = new TPanel(this);
    Panel_Totais->setObjectName("Panel_Totais");
    Panel_Totais->setBevelOuter(bvNone);
    auto* totais = new QHBoxLayout(Panel_Totais);
    totais->setContentsMargins(8, 6, 8, 6);
    totais->setSpacing(6);
    // Label and edit are taken by reference to pointer, so each call fills two members. The calls
    // run left to right on screen, and the stretch between them separates the counts from the
    // money totals.
    auto pair = [&](TLabel*& l, TDBEdit*& e, const char* lname, const char* caption, const char* ename) {
        l = fw::label(Panel_Totais, lname, caption);
        e = totalEdit(Panel_Totais, ename);
        l->setFocusControl(e);
        totais->addWidget(l);
        totais->addWidget(e);
        totais->addSpacing(10);
    };
    pair(Label_TotalOrdemCompra, DBEdit_TotalOrdemCompra, "Label_TotalOrdemCompra", "Total Ordem de Compra",
         "DBEdit_TotalOrdemCompra");
    pair(Label_Bois, DBEdit_Bois, "Label_Bois", "Bois", "DBEdit_Bois");
    pair(Label_Vacas, DBEdit_Vacas, "Label_Vacas", "Vacas", "DBEdit_Vacas");
    totais->addStretch(1);
    pair(Label_ValorTotalCompra, DBEdit_ValorTotalCompra, "Label_ValorTotalCompra", "Valor Total Compra",
         "DBEdit_ValorTotalCompra");
    pair(Label_ValorTotalAcerto, DBEdit_ValorTotalAcerto, "Label_ValorTotalAcerto", "Valor Total Acerto",
         "DBEdit_ValorTotalAcerto");
    // Has to follow the pair calls, which create these edits with the 110 width that 70 replaces
    // here.
    for (TDBEdit* e : {DBEdit_TotalOrdemCompra, DBEdit_Bois, DBEdit_Vacas}) e->setMinimumWidth(70);

    QVBoxLayout* layout = fw::layoutOf(this);
    layout->addWidget(Panel_Empresa);
    layout->addWidget(Panel_Situacao);
    // Only the grid has a stretch factor, so it takes the extra height when the window grows.
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(Panel_Totais);

    // The keys repeat the object names set above, so renaming a widget means changing both places.
    // Texts are in the order Portuguese, Spanish, English.
    siLang_CF_OrdemCompra = fw::translator(this, "siLang_CF_OrdemCompra");
    fw::captions(siLang_CF_OrdemCompra,
                 {{"Label_Empresa", {"Empresa", "Empresa", "Company"}},
                  {"SpeedButton1", {"&Fechar", "&Cerrar", "&Close"}},
                  {"SpeedButton2", {"&Cancelar", "&Cancelar", "&Cancel"}},
                  {"SpeedButton3", {"C&alcular", "C&alcular", "C&alculate"}},
                  {"SpeedButton4", {"A&provar", "A&probar", "A&pprove"}},
                  {"Label_Legenda", {"Legenda:", "Leyenda:", "Legend:"}},
                  {"Label_TotalOrdemCompra", {"Total Ordem de Compra", "Total Orden de Compra", "Purchase Orders"}},
                  {"Label_Bois", {"Bois", "Bueyes", "Steers"}},
                  {"Label_Vacas", {"Vacas", "Vacas", "Cows"}},
                  {"Label_ValorTotalCompra", {"Valor Total Compra", "Valor Total Compra", "Total Purchase"}},
                  {"Label_ValorTotalAcerto", {"Valor Total Acerto", "Valor Total Liquidación", "Total Settlement"}}});
    resize(1000, 600);
}

// Words appear to the right of "Legenda:" in the order of the calls. The label belongs to
// Panel_Legenda, so the caller must not delete the returned pointer. No translation is registered
// for it here; the caption is shown as passed.
TLabel* TCF_OrdemCompra::AddLegenda(const char* name, const QString& caption, const QColor& color) {
    auto* l = new TLabel(Panel_Legenda, caption);
    l->setObjectName(name);
    l->setFontColor(color);
    QFont bold = l->font();
    bold.setBold(true);
    l->setFont(bold);
    Layout_Legenda->addWidget(l);
    return l;
}
