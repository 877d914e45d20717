/*
 * Lays out the settlement valuation screen in one constructor: the scope radios, then the
 * price-list, percentage, calculation and payment groups, stacked in a body widget. Three data
 * sources are made first, because the grids and totals built later are bound to them; none is
 * given a dataset here. The helpers botao, grade, grupo and Totais build the repeated controls,
 * and the popup menus come last because each of their items is tied to a button that must already
 * exist. No click handler is attached here, so this code fixes only names, positions, bindings and
 * starting states.
 */
#include "billing/price_list/cf_calculo_faturamento_entrada.h"

#include "framework/forms/grid_columns.h"
#include "framework/forms/layout_helpers.h"

#include <data/data.h>
#include <ui/consts.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>

#include <QGridLayout>
#include <QRadioButton>

namespace {

// The button belongs to parent, while layout only places it; with a null layout the button is
// still created and returned, but nothing positions it. The icon is taken from the parent's
// current style, so it follows the platform's look.
TSpeedButton* botao(QWidget* parent, QBoxLayout* layout, const char* name, const char* caption,
                    QStyle::StandardPixmap glyph) {
    auto* b = new TSpeedButton(parent, QString::fromUtf8(caption));
    b->setObjectName(name);
    b->setGlyph(parent->style()->standardIcon(glyph));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    if (layout) layout->addWidget(b);
    return b;
}

TDBGrid* grade(QWidget* parent, const char* name, TDataSource* ds, std::span<const fw::GridColumn> colunas) {
    auto* g = new TDBGrid(parent);
    g->setObjectName(name);
    g->setReadOnly(true);
    // Row selection without an editing option, together with setReadOnly, makes the grid a pure
    // row picker. The selection stays visible when focus leaves, so the user can still see which
    // row the totals beneath it or the buttons refer to.
    g->setOptions(dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs | dgRowSelect |
                  dgAlwaysShowSelection);
    g->setDataSource(ds);
    fw::addColumns(g, colunas);
    return g;
}

// A total: its caption above a read-only edit bound to the set's current row.
struct Totais {
    QWidget* parent;
    QGridLayout* g;
    TDataSource* ds;
    // Next free grid column, raised by one on each add. After the last add it equals the number of
    // totals, so the caller can use it as the index of an empty column that takes up the spare
    // width.
    int coluna = 0;
    // Builds one caption and edit pair and moves on to the next column, so the order of calls is
    // the order on screen. The caption's object name is derived from the edit's: "DBEditNP" gives
    // "Label_DBEditNP". Pass label only when the caption has to be changed later; otherwise the
    // pointer is not kept.
    TDBEdit* add(const char* nome, const char* rotulo, const char* campo, TLabel** label = nullptr) {
        TLabel* l = fw::label(parent, (QByteArray("Label_") + nome).constData(), rotulo);
        auto* e = new TDBEdit(parent);
        e->setObjectName(nome);
        e->setDataSource(ds);
        e->setDataField(QString::fromUtf8(campo));
        e->setReadOnly(true);
        // Keeps the Tab key moving between the controls that accept input instead of stopping at
        // every total.
        e->setTabStop(false);
        e->setColor(clBtnFace);
        e->setAlignment(Qt::AlignRight);
        e->setMinimumWidth(110);
        g->addWidget(l, 0, coluna);
        g->addWidget(e, 1, coluna);
        ++coluna;
        if (label) *label = l;
        return e;
    }
};

TGroupBox* grupo(QWidget* parent, const char* name, const char* caption) {
    auto* g = new TGroupBox(parent, QString::fromUtf8(caption));
    g->setObjectName(name);
    return g;
}

}  // namespace

TCF_CalculoFaturamentoEntrada::TCF_CalculoFaturamentoEntrada(QWidget* owner) : TF_DetailGrid5(owner) {
    setObjectName("F_CalculoFaturamentoEntrada");
    setCaption("Calculo do Faturamento de Entrada");
    // The three sources must exist before any grid or Totais below is built, since their pointers
    // are copied into those controls; a later assignment would not reach them.
    DS_ValoresPauta = new TDataSource(this);
    DS_ValoresPauta->setObjectName("DS_ValoresPauta");
    DS_Calculo = new TDataSource(this);
    DS_Calculo->setObjectName("DS_Calculo");
    DS_AcertoFormaPagamento = new TDataSource(this);
    DS_AcertoFormaPagamento->setObjectName("DS_AcertoFormaPagamento");

    auto* body = new QWidget(this);
    body->setObjectName("Body");
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(8, 6, 8, 8);
    v->setSpacing(6);
    // Stretch 1 lets the body take the height that the base form's own controls leave over.
    fw::layoutOf(this)->addWidget(body, 1);

    auto* escopo = new QHBoxLayout;
    RadioButton1 = new QRadioButton(QString::fromUtf8("Cálculo para a Ordem de Compra"), body);
    RadioButton1->setObjectName("RadioButton1");
    RadioButton2 = new QRadioButton(QString::fromUtf8("Cálculo por Lote"), body);
    RadioButton2->setObjectName("RadioButton2");
    // Per-lot scope is the starting choice. Both radios share body as their parent, which is what
    // makes them exclude each other; a further radio button placed directly in body would join the
    // same group.
    RadioButton2->setChecked(true);
    escopo->addWidget(RadioButton1);
    escopo->addWidget(RadioButton2);
    escopo->addStretch(1);
    v->addLayout(escopo);

    // "Valores Pauta"
    GroupBox_Pauta = grupo(body, "GroupBox_Pauta", "Valores Pauta");
    auto* pauta = new QVBoxLayout(GroupBox_Pauta);
    pauta->setContentsMargins(6, 4, 6, 6);
    // The first string of each entry is the dataset's field name and has to match it exactly,
    // including the mix of blanks and underscores: "ALIQUOTA_ICMS" but "VALOR TOTAL". The second
    // is the visible header and the number is the width.
    const fw::GridColumn colunasPauta[] = {{"DESCRICAO", {"Espécie"}, 180},
                                           {"QUANTIDADE", {"Quantidade"}, 90},
                                           {"VALOR", {"Valor Unit. Pauta"}, 120},
                                           {"ALIQUOTA_ICMS", {"Aliquota ICMS"}, 100},
                                           {"VALOR APURADO", {"Valor Apurado"}, 120},
                                           {"VALOR TOTAL", {"ValorTotal"}, 130}};
    DBGrid1 = grade(GroupBox_Pauta, "DBGrid1", DS_ValoresPauta, colunasPauta);
    pauta->addWidget(DBGrid1, 1);
    auto* tp = new QGridLayout;
    Totais totaisPauta{GroupBox_Pauta, tp, DS_ValoresPauta};
    // The totals share the grid's data source, so they are read again whenever the selected row
    // changes. They look like totals only if the set repeats the same figures on every row.
    DBEditIcmsPauta = totaisPauta.add("DBEditIcmsPauta", "ICMS Origem", "VALOR ICMS");
    DBEditAliquotaIcmsPauta = totaisPauta.add("DBEditAliquotaIcmsPauta", "Alíquota ICMS", "ALIQUOTA_ICMS");
    // This caption's label is kept, unlike its neighbours', because its text depends on the
    // Funrural's name; the string given here is just the initial one.
    DBEditAliquotaFunruralPauta = totaisPauta.add("DBEditAliquotaFunruralPauta", "Alíquota Funrural",
                                                  "ALIQUOTA FUNRURAL", &LabelAliquotaFunruralPauta);
    DBEditAdiantamentoPauta = totaisPauta.add("DBEditAdiantamentoPauta", "Adiantamento", "ADIANTAMENTO");
    DBEditLiquidoPauta = totaisPauta.add("DBEditLiquidoPauta", "Total Líquido NF", "TOTAL LIQUIDO");
    DBEditRomaneio = totaisPauta.add("DBEditRomaneio", "Valor do Romaneio", "TOTAL ROMANEIO");
    // Six adds leave coluna at 6, so the empty column 6 stretches and the edits in columns 0 to 5
    // stay packed to the left.
    tp->setColumnStretch(totaisPauta.coluna, 1);
    pauta->addLayout(tp);
    auto* bp = new QHBoxLayout;
    SpeedButton4 = botao(GroupBox_Pauta, bp, "SpeedButton4", "Atualiza Acerto com Valores da Pauta",
                         QStyle::SP_DialogApplyButton);
    SpeedButton6 = botao(GroupBox_Pauta, bp, "SpeedButton6", "Insere Acréscimo para a Pauta", QStyle::SP_FileIcon);
    SpeedButton7 = botao(GroupBox_Pauta, bp, "SpeedButton7", "Atualiza Valores acrescentando o Valor Acréscimo",
                         QStyle::SP_ArrowUp);
    bp->addStretch(1);
    pauta->addLayout(bp);
    // The stretch factors 3, 3 and 2 share the height between the price-list, calculation and
    // payment groups, while the percentage group gets none. Roughly, 800 pixels would split into
    // 300, 300 and 200, subject to each group's minimum size.
    v->addWidget(GroupBox_Pauta, 3);

    // "% Sobre o Valor da Pauta"
    GroupBox_Percentual = grupo(body, "GroupBox_Percentual", "");
    auto* pc = new QHBoxLayout(GroupBox_Percentual);
    pc->setContentsMargins(6, 4, 6, 4);
    CheckBox1 = new TCheckBox(GroupBox_Percentual, "&Integral");
    CheckBox1->setObjectName("CheckBox1");
    pc->addWidget(CheckBox1);
    pc->addWidget(fw::label(GroupBox_Percentual, "Label_Percentual", "% Sobre o Valor da Pauta"));
    NumEdit1 = new TNumEdit(GroupBox_Percentual);
    NumEdit1->setObjectName("NumEdit1");
    // Two decimals are set for the value as well as for the display format, so that what is shown
    // agrees with what is held.
    NumEdit1->setDecimals(2);
    NumEdit1->setDisplayFormat("##,###,##0.00");
    NumEdit1->setFixedWidth(100);
    // The percentage and its run button both start disabled, and nothing in this constructor
    // enables them; code that allows a run has to enable the two together.
    NumEdit1->setEnabled(false);
    pc->addWidget(NumEdit1);
    SpeedButton1 = botao(GroupBox_Percentual, pc, "SpeedButton1", "Executa", QStyle::SP_MediaPlay);
    SpeedButton1->setEnabled(false);
    pc->addStretch(1);
    v->addWidget(GroupBox_Percentual);

    // "Cálculo do Faturamento"
    GroupBox_Calculo = grupo(body, "GroupBox_Calculo", "Cálculo do Faturamento");
    auto* calc = new QVBoxLayout(GroupBox_Calculo);
    calc->setContentsMargins(6, 4, 6, 6);
    // The six widths repeat those of the price-list grid in the same order, so the columns of both
    // grids line up for comparison. Here "Valor Apurado" shows the unit price with the embedded
    // part, from a different field than in the first grid.
    const fw::GridColumn colunasCalculo[] = {{"DESCRICAO", {"Espécie"}, 180},
                                             {"QUANTIDADE", {"Quantidade"}, 90},
                                             {"VALOR UNITARIO PAUTA", {"Valor Unit. Pauta"}, 120},
                                             {"ALIQUOTA_ICMS", {"Aliquota ICMS"}, 100},
                                             {"VALOR UNITARIO EMBUTIDO", {"Valor Apurado"}, 120},
                                             {"VALOR TOTAL EMBUTIDO", {"Valor Total"}, 130}};
    DBGrid2 = grade(GroupBox_Calculo, "DBGrid2", DS_Calculo, colunasCalculo);
    calc->addWidget(DBGrid2, 1);
    auto* tc = new QGridLayout;
    Totais totaisCalculo{GroupBox_Calculo, tc, DS_Calculo};
    // Nine totals fill columns 0 to 8. At a minimum of 110 pixels each they need 990 plus spacing,
    // which is what limits how narrow the window can become.
    DBEditProdutosNf = totaisCalculo.add("DBEditProdutosNf", "Valor dos Produtos (NF)", "VALOR DOS PRODUTOS NF");
    DBEditIcmsCalculo = totaisCalculo.add("DBEditIcmsCalculo", "ICMS Origem", "VALOR ICMS");
    DBEditAliquotaIcmsCalculo = totaisCalculo.add("DBEditAliquotaIcmsCalculo", "Alíquota ICMS", "ALIQUOTA_ICMS");
    DBEditSubtotal = totaisCalculo.add("DBEditSubtotal", "Subtotal", "SUBTOTAL");
    DBEditAliquotaFunruralCalculo = totaisCalculo.add("DBEditAliquotaFunruralCalculo", "Alíquota Funrural",
                                                      "ALIQUOTA FUNRURAL", &LabelAliquotaFunruralCalculo);
    DBEditValorFunrural =
        totaisCalculo.add("DBEditValorFunrural", "Valor Funrural", "VALOR FUNRURAL", &LabelValorFunrural);
    DBEditAdiantamentoCalculo = totaisCalculo.add("DBEditAdiantamentoCalculo", "Adiantamentos", "ADIANTAMENTO");
    DBEditLiquidoCalculo = totaisCalculo.add("DBEditLiquidoCalculo", "Valor Líquido", "TOTAL LIQUIDO");
    DBEditNP = totaisCalculo.add("DBEditNP", "Valor NP", "NP");
    tc->setColumnStretch(totaisCalculo.coluna, 1);
    calc->addLayout(tc);
    auto* bc = new QHBoxLayout;
    SpeedButton2 = botao(GroupBox_Calculo, bc, "SpeedButton2", "Atualiza Acerto com Valores Calculados",
                         QStyle::SP_DialogApplyButton);
    bc->addStretch(1);
    calc->addLayout(bc);
    v->addWidget(GroupBox_Calculo, 3);

    // "Pagamento"
    GroupBox_Pagamento = grupo(body, "GroupBox_Pagamento", "Pagamento");
    auto* pg = new QVBoxLayout(GroupBox_Pagamento);
    pg->setContentsMargins(6, 4, 6, 6);
    // These field names are mixed-case and partly accented aliases, so renaming one in the query
    // that feeds this grid also means changing it here.
    const fw::GridColumn colunasPagamento[] = {{"Forma Pagamento", {"Forma"}, 200},
                                               {"Descrição Espécie Titulo", {"Espécie"}, 200},
                                               {"PERCENTAGEM", {"Porcentagem"}, 100},
                                               {"DATA", {"Vencimento"}, 100},
                                               {"VALOR", {"Valor"}, 130}};
    DBGrid3 = grade(GroupBox_Pagamento, "DBGrid3", DS_AcertoFormaPagamento, colunasPagamento);
    pg->addWidget(DBGrid3, 1);
    auto* bpg = new QHBoxLayout;
    SpeedButton8 = botao(GroupBox_Pagamento, bpg, "SpeedButton8", "Imprimir Nota Promissória", QStyle::SP_DialogSaveButton);
    SpeedButton5 = botao(GroupBox_Pagamento, bpg, "SpeedButton5", "Altera Item da Oferta",
                         QStyle::SP_FileDialogDetailedView);
    SpeedButton3 = botao(GroupBox_Pagamento, bpg, "SpeedButton3", "Exclui Item da Oferta", QStyle::SP_TrashIcon);
    bpg->addStretch(1);
    pg->addLayout(bpg);
    v->addWidget(GroupBox_Pagamento, 2);

    // Menus: the form's "&Executa", one per grid.
    Executa1 = fw::menuItemFor(PopupMenu1, "Executa1", "&Executa", "F9", SpeedButton1);
    PopupMenuPauta = new TPopupMenu(this);
    PopupMenuPauta->setObjectName("PopupMenuPauta");
    AtualizaAcerto1 = fw::menuItemFor(PopupMenuPauta, "AtualizaAcerto1", "Atualiza Acerto", "Ctrl+A", SpeedButton4);
    InsereAcrescimo1 = fw::menuItemFor(PopupMenuPauta, "InsereAcrescimo1", "Insere Acréscimo", "Ctrl+I", SpeedButton6);
    AtualizaAcertoAcrescimo1 = fw::menuItemFor(PopupMenuPauta, "AtualizaAcertoAcrescimo1",
                                               "Atualiza Acerto com Acréscimo", "Ctrl+Alt+A", SpeedButton7);
    ui::setPopupMenu(DBGrid1, PopupMenuPauta);
    PopupMenuCalculo = new TPopupMenu(this);
    PopupMenuCalculo->setObjectName("PopupMenuCalculo");
    AtualizaAcerto2 = fw::menuItemFor(PopupMenuCalculo, "AtualizaAcerto2", "Atualiza Acerto", "Ctrl+A", SpeedButton2);
    ui::setPopupMenu(DBGrid2, PopupMenuCalculo);
    PopupMenuPagamento = new TPopupMenu(this);
    PopupMenuPagamento->setObjectName("PopupMenuPagamento");
    ImprimeFormaPagamento1 = fw::menuItemFor(PopupMenuPagamento, "ImprimeFormaPagamento1", "Imprime Forma Pagamento",
                                             "Ctrl+I", SpeedButton8);
    Modifica2 = fw::menuItemFor(PopupMenuPagamento, "Modifica2", "&Modifica", "Return", SpeedButton5);
    Exclui2 = fw::menuItemFor(PopupMenuPagamento, "Exclui2", "&Exclui", "Ctrl+Del", SpeedButton3);
    // The change and delete entries start hidden although their buttons, SpeedButton5 and
    // SpeedButton3, are left visible, so the two ways in have to be shown or hidden separately.
    Modifica2->setVisible(false);
    Exclui2->setVisible(false);
    ui::setPopupMenu(DBGrid3, PopupMenuPagamento);

    // The base's record commands are not used here.
    B_Novo->hide();
    B_Grava->hide();
    // The menu entries are hidden along with the buttons; otherwise the unused commands would
    // still be offered in the menu.
    Novo1->setVisible(false);
    Grava1->setVisible(false);
    resize(1180, 900);
}
