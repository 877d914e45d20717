/*
 * Builds the settlement detail window in code and, as a second step, connects its commands. The
 * constructor creates the controls from top to bottom and binds the date, code, ICMS and totals
 * fields to one data source, DS_Acerto, so they follow the same current row. The small functions
 * before it give buttons, fields, grids and tabs a uniform shape. ligaComandos then hangs a
 * dialog's handlers on the finished controls; it uses buttons and grid columns by pointer and
 * position, so it relies on the constructor having completed and on the order in which columns
 * were added there.
 */
#include "billing/settlement/cf_item_faturamento_detalhe.h"

#include "framework/forms/grid_columns.h"
#include "framework/forms/layout_helpers.h"

#include <data/data.h>
#include <ui/dbcontrols.h>
#include <ui/consts.h>
#include <ui/dbgrid.h>
#include <ui/lang.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The caption and hint go through fromUtf8 because they hold accented Portuguese text. A null hint
// leaves the button without one; the "..." search buttons pass a hint because their caption says
// nothing.
TSpeedButton* botao(QWidget* parent, const char* name, const char* caption, const char* hint = nullptr) {
    auto* b = new TSpeedButton(parent, QString::fromUtf8(caption));
    b->setObjectName(name);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    if (hint) ui::setHint(b, QString::fromUtf8(hint));
    return b;
}

// A width of 0 means no fixed width, so the layout decides the size: PROPRIETARIO and DESCRICAO
// stretch with the window, while the code fields pass 70 and stay narrow. The data source must
// already exist when this is called.
TDBEdit* campo(QWidget* parent, const char* name, TDataSource* ds, const char* field, int width = 0) {
    auto* e = new TDBEdit(parent);
    e->setObjectName(name);
    e->setDataSource(ds);
    e->setDataField(QString::fromUtf8(field));
    if (width) e->setFixedWidth(width);
    return e;
}

// Grids start read-only, so a grid meant for typing has to switch that off afterwards, as
// DBGrid_Ocorrencias does.
TDBGrid* grade(QWidget* parent, const char* name) {
    auto* g = new TDBGrid(parent);
    g->setObjectName(name);
    g->setReadOnly(true);
    return g;
}

// Columns of one width, titled in Portuguese only.
void colunas(TDBGrid* g, std::initializer_list<std::pair<const char*, const char*>> cols) {
    // Columns are appended in list order, and later code addresses some of them by index, such as
    // Columns[1] of the occurrences grid. Inserting or moving an entry in a list therefore shifts
    // those indexes. The width of 100 is only a start value; two grids replace it.
    for (auto [field, title] : cols) fw::addColumn(g, {field, {title}, 100});
}

// A tab with its grid on the left and its buttons in a column on the right.
QHBoxLayout* aba(TTabSheet* tab, TDBGrid* g, std::initializer_list<TSpeedButton*> botoes) {
    // Passing the tab to the layout's constructor installs the layout on that tab, so this can be
    // done once per tab. The row is returned so that a caller can append more to the right of the
    // buttons, as the returns tab does with its financial panel.
    auto* row = new QHBoxLayout(tab);
    row->setContentsMargins(4, 4, 4, 4);
    row->addWidget(g, 1);
    auto* col = new QVBoxLayout;
    // Buttons appear in the order of this list, not in the order they were created: on the
    // advances tab SpeedButton8 is created first, yet SpeedButton3 stands on top.
    for (TSpeedButton* b : botoes) {
        b->setMinimumWidth(150);
        col->addWidget(b);
    }
    // The stretch below the last button takes the spare height, which keeps the buttons together
    // at the top of the column.
    col->addStretch(1);
    row->addLayout(col);
    return row;
}

}  // namespace

// Creates the controls but connects no click, key or exit handlers; that is left to ligaComandos.
// The base constructor has run by now, which matters because the menus near the end use PopupMenu1
// and PopupMenu2, which this class does not create itself. Member pointers have no initial values,
// so each control has to be created before a later line uses it.
TCF_ItemFaturamentoDetalhe::TCF_ItemFaturamentoDetalhe(QWidget* owner) : TF_DetailGrid5(owner) {
    setObjectName("F_ItemFaturamentoDetalhe");
    setCaption("Detalhe do Acerto");
    // Created ahead of the fields because campo hands this pointer to them at once; further down,
    // they would receive an uninitialised pointer. No dataset is attached here.
    DS_Acerto = new TDataSource(this);
    DS_Acerto->setObjectName("DS_Acerto");

    auto* body = new QWidget(this);
    body->setObjectName("Body");
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(6, 4, 6, 6);
    // The stretch of 1 lets the body take the height left in the layout of the base form.
    fw::layoutOf(this)->addWidget(body, 1);

    // Top panel.
    Panel1 = new TPanel(body);
    Panel1->setObjectName("Panel1");
    auto* top = new QHBoxLayout(Panel1);
    top->setContentsMargins(6, 4, 6, 4);
    Label1 = fw::label(Panel1, "Label1", "Data");
    DBDateEdit1 = new TDBDateEdit(Panel1);
    DBDateEdit1->setObjectName("DBDateEdit1");
    DBDateEdit1->setDataSource(DS_Acerto);
    DBDateEdit1->setDataField("DATA");
    DBDateEdit1->setFixedWidth(110);
    Label2 = fw::label(Panel1, "Label2", "Pecuarista");
    DBEdit1 = campo(Panel1, "DBEdit1", DS_Acerto, "CODIGO_ENTIDADE", 70);
    SpeedButton12 = botao(Panel1, "SpeedButton12", "...", "Pesquisa Pecuarista");
    DBEdit4 = campo(Panel1, "DBEdit4", DS_Acerto, "PROPRIETARIO");
    Label3 = fw::label(Panel1, "Label3", "Propriedade Rural");
    DBEdit2 = campo(Panel1, "DBEdit2", DS_Acerto, "ID_PROPRIEDADE_RURAL", 70);
    SpeedButton9 = botao(Panel1, "SpeedButton9", "...", "Pesquisa Propriedade Rural");
    DBEdit5 = campo(Panel1, "DBEdit5", DS_Acerto, "DESCRICAO");
    // The names come from the look-ups: shown, never typed.
    for (TDBEdit* nome : {DBEdit4, DBEdit5}) {
        nome->setReadOnly(true);
        // Taken out of the Tab sequence because nothing can be typed here; the grey colour tells
        // the user the same.
        nome->setTabStop(false);
        nome->setColor(clBtnFace);
    }
    // The list type is written out because the elements are of different classes; without it the
    // compiler could not deduce a common type for the loop. The order is the order on screen.
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, DBDateEdit1, Label2, DBEdit1, SpeedButton12})
        top->addWidget(w);
    // The two name fields have the same stretch, 2, and their neighbours have none, so the extra
    // width of the panel is shared equally between the names.
    top->addWidget(DBEdit4, 2);
    for (QWidget* w : std::initializer_list<QWidget*>{Label3, DBEdit2, SpeedButton9}) top->addWidget(w);
    top->addWidget(DBEdit5, 2);
    v->addWidget(Panel1);

    GroupBox1 = new TGroupBox(body, "Faturamento");
    GroupBox1->setObjectName("GroupBox1");
    auto* fat = new QHBoxLayout(GroupBox1);
    auto* left = new QVBoxLayout;
    fat->addLayout(left, 1);

    // ICMS statement.
    GroupBox2 = new TGroupBox(GroupBox1, "Demonstrativo de ICMS");
    GroupBox2->setObjectName("GroupBox2");
    auto* icms = new QGridLayout(GroupBox2);
    DBDateEditIcms = new TDBDateEdit(GroupBox2);
    DBDateEditIcms->setObjectName("DBDateEditIcms");
    DBDateEditIcms->setDataSource(DS_Acerto);
    DBDateEditIcms->setDataField("DATA_ICMS");
    DBEditCidadeIcms = campo(GroupBox2, "DBEditCidadeIcms", DS_Acerto, "CIDADE_ICMS");
    DBEditEspecieIcms = campo(GroupBox2, "DBEditEspecieIcms", DS_Acerto, "ESPECIE_ICMS", 70);
    DBEditSerieIcms = campo(GroupBox2, "DBEditSerieIcms", DS_Acerto, "SERIE_ICMS", 50);
    DBEditDocumentoIcms = campo(GroupBox2, "DBEditDocumentoIcms", DS_Acerto, "DOCUMENTO_ICMS");
    int c = 0;
    // Only the first entry names its tuple type; the others are converted to it. Declaring the
    // third element as QWidget* lets the date field and the text fields share one list.
    for (auto [name, caption, w] :
         {std::tuple<const char*, const char*, QWidget*>{"Label_DataIcms", "Data", DBDateEditIcms},
          {"Label_CidadeIcms", "Cidade", DBEditCidadeIcms},
          {"Label_EspecieIcms", "Espécie", DBEditEspecieIcms},
          {"Label_SerieIcms", "Série", DBEditSerieIcms},
          {"Label_DocumentoIcms", "Documentos", DBEditDocumentoIcms}}) {
        // Each pass fills one grid column, with the caption in row 0 and the field beneath it in
        // row 1. "Série", for instance, is the fourth entry and lands in column 3.
        icms->addWidget(fw::label(GroupBox2, name, caption), 0, c);
        icms->addWidget(w, 1, c);
        // The city and the documents hold the longer texts and share the spare width; the other
        // columns keep a stretch of 0.
        icms->setColumnStretch(c, w == DBEditCidadeIcms || w == DBEditDocumentoIcms ? 2 : 0);
        ++c;
    }
    left->addWidget(GroupBox2);

    // Legal-person notes.
    GroupBox_NotasPJ = new TGroupBox(GroupBox1, "NF de Terceiros (NFe, NF Modelo 1, NFPe) / NFe Própria");
    GroupBox_NotasPJ->setObjectName("GroupBox_NotasPJ");
    auto* pj = new QHBoxLayout(GroupBox_NotasPJ);
    DBGrid_NotasPJ = grade(GroupBox_NotasPJ, "DBGrid_NotasPJ");
    pj->addWidget(DBGrid_NotasPJ, 1);
    auto* pjBotoes = new QVBoxLayout;
    SpeedButton17 = botao(GroupBox_NotasPJ, "SpeedButton17", "Inclui NF PJ / NFe");
    SpeedButton19 = botao(GroupBox_NotasPJ, "SpeedButton19", "Exclui NF PJ / NFe");
    pjBotoes->addWidget(SpeedButton17);
    pjBotoes->addWidget(SpeedButton19);
    auto* pjCampos = new QGridLayout;
    // Plain edits with no data source, unlike the fields made by campo: moving to another row of
    // DS_Acerto does not change them, so code has to fill and read them.
    auto edit = [&](const char* name) {
        auto* e = new TEdit(GroupBox_NotasPJ);
        e->setObjectName(name);
        return e;
    };
    // The numeric counterpart of edit, for the two amounts; the format shows thousands groups and
    // two decimals.
    auto num = [&](const char* name) {
        auto* e = new TNumEdit(GroupBox_NotasPJ);
        e->setObjectName(name);
        e->setDisplayFormat("##,###,##0.00");
        return e;
    };
    edtNotaEntrada = edit("edtNotaEntrada");
    edtEspecie = edit("edtEspecie");
    edtSerie = edit("edtSerie");
    CheckBoxComplemento = new TCheckBox(GroupBox_NotasPJ, "Complemento");
    CheckBoxComplemento->setObjectName("CheckBoxComplemento");
    edtNotaComplemento = edit("edtNotaComplemento");
    edtEspecieComplemento = edit("edtEspecieComplemento");
    edtSerieComplemento = edit("edtSerieComplemento");
    edtValorNotas = num("edtValorNotas");
    edtValorComplemento = num("edtValorComplemento");
    int r = 0;
    // Four rows for the note, then four for its complement, with the same captions. The object
    // names tell the two groups apart, for example Label_Serie and Label_SerieComplemento.
    for (auto [name, caption, w] :
         {std::tuple<const char*, const char*, QWidget*>{"Label_NotaEntrada", "Nota", edtNotaEntrada},
          {"Label_Especie", "Espécie", edtEspecie},
          {"Label_Serie", "Série", edtSerie},
          {"Label_ValorNotas", "Valor", edtValorNotas},
          {"Label_NotaComplemento", "Nota", edtNotaComplemento},
          {"Label_EspecieComplemento", "Espécie", edtEspecieComplemento},
          {"Label_SerieComplemento", "Série", edtSerieComplemento},
          {"Label_ValorComplemento", "Valor", edtValorComplemento}}) {
        TLabel* l = fw::label(GroupBox_NotasPJ, name, caption);
        pjCampos->addWidget(l, r, 0);
        pjCampos->addWidget(w, r, 1);
        // The label is stored along with its field, so one pass over CamposNotaPJ shows or hides
        // both and no caption is left standing alone.
        CamposNotaPJ << l << w;
        ++r;
    }
    // The loop leaves r at 8, the first free row after the eight pairs in rows 0 to 7, so the
    // check box comes last although it was created between the two groups.
    pjCampos->addWidget(CheckBoxComplemento, r, 1);
    CamposNotaPJ << CheckBoxComplemento;
    // They only carry values; hidden from the start, they take no room in the
    // window's first layout.
    for (QWidget* w : CamposNotaPJ) w->hide();
    // The hidden fields are still placed in the layout. If they are shown, they appear under the
    // two note buttons.
    pjBotoes->addLayout(pjCampos);
    pjBotoes->addStretch(1);
    pj->addLayout(pjBotoes);
    GroupBox_NotasPJ->hide();  // shown for a legal person's settlement
    left->addWidget(GroupBox_NotasPJ);

    // Payment lines, advances, occurrences and returns.
    PageControl1 = new TPageControl(GroupBox1);
    PageControl1->setObjectName("PageControl1");
    TS_Pagamento = new TTabSheet(PageControl1, "Pagamento");
    TS_Pagamento->setObjectName("TS_Pagamento");
    DBGrid_Pagamento = grade(TS_Pagamento, "DBGrid_Pagamento");
    colunas(DBGrid_Pagamento, {{"Forma Pagamento", "Forma"},
                               {"Descrição Espécie Titulo", "Espécie"},
                               {"PERCENTAGEM", "Porcentagem"},
                               {"DATA", "Vencimento"},
                               {"VALOR_BRUTO", "Valor Bruto"},
                               {"VALOR_ADIANTAMENTO", "Adiantamento"},
                               {"VALOR_OCORRENCIA", "Ocorrências"},
                               {"valor_abatimento_dev", "Devolução"},
                               {"valor_liquido", "Valor Líquido"},
                               {"CAIXA_DISPONIVEL", "Caixa Disponível"},
                               {"STATUS_CX", "Status Cx"}});
    B_IncluiPagamento = botao(TS_Pagamento, "B_IncluiPagamento", "Inclui Pagamento");
    B_AlteraPagamento = botao(TS_Pagamento, "B_AlteraPagamento", "Altera Pagamento");
    B_ExcluiPagamento = botao(TS_Pagamento, "B_ExcluiPagamento", "Exclui Pagamento");
    btnDisponibilidadeCaixa = botao(TS_Pagamento, "btnDisponibilidadeCaixa", "Disponibilidade Caixa",
                                    "Disponibilidade Caixa");
    // The list fixes the button order and aba installs the tab's layout, so the grid and the four
    // buttons must exist before this call.
    aba(TS_Pagamento, DBGrid_Pagamento,
        {B_IncluiPagamento, B_AlteraPagamento, B_ExcluiPagamento, btnDisponibilidadeCaixa});

    TS_Adiantamentos = new TTabSheet(PageControl1, "Adiantamentos");
    TS_Adiantamentos->setObjectName("TS_Adiantamentos");
    DBGrid_Adiantamentos = grade(TS_Adiantamentos, "DBGrid_Adiantamentos");
    colunas(DBGrid_Adiantamentos, {{"TIPO", "Tipo"},
                                   {"EMPENHO", "Conta Contábil"},
                                   {"VALOR", "Valor Adiantamento"},
                                   {"VALOR_RESSARCIMENTO", "Valor Ressarcimento"}});
    SpeedButton8 = botao(TS_Adiantamentos, "SpeedButton8", "Exclui Adiantamentos");
    SpeedButton3 = botao(TS_Adiantamentos, "SpeedButton3", "Inclui Adiantamento");
    aba(TS_Adiantamentos, DBGrid_Adiantamentos, {SpeedButton3, SpeedButton8});

    TS_Ocorrencias = new TTabSheet(PageControl1, "Ocorrências");
    TS_Ocorrencias->setObjectName("TS_Ocorrencias");
    DBGrid_Ocorrencias = grade(TS_Ocorrencias, "DBGrid_Ocorrencias");
    // Typed in the grid: the description and the type come from the code.
    DBGrid_Ocorrencias->setReadOnly(false);
    colunas(DBGrid_Ocorrencias, {{"DATA", "Data"},
                                 {"CODIGO_OCORRENCIA", "Código"},
                                 {"DESCRICAO", "Descrição"},
                                 {"DESCRICAO_TIPO", "Tipo"},
                                 {"OBSERVACAO", "Observação"},
                                 {"VALOR", "Valor"}});
    // Columns 2 and 3 are DESCRICAO and DESCRICAO_TIPO, counted from 0 in the list above. The grid
    // as a whole is editable, so these two are locked one by one.
    DBGrid_Ocorrencias->Columns[2]->setReadOnly(true);
    DBGrid_Ocorrencias->Columns[3]->setReadOnly(true);
    int coluna = 0;
    // One width for each of the six columns, in list order. They add up to 548 instead of the 600
    // of the default widths, with more room for the description and less for the code. The count
    // must not exceed the number of columns, since each value indexes one.
    for (int w : {78, 50, 140, 70, 130, 80}) DBGrid_Ocorrencias->Columns[coluna++]->setWidth(w);
    SpeedButton7 = botao(TS_Ocorrencias, "SpeedButton7", "Inclui Ocorrência");
    SpeedButton10 = botao(TS_Ocorrencias, "SpeedButton10", "Exclui Ocorrência");
    SpeedButton11 = botao(TS_Ocorrencias, "SpeedButton11", "...");
    aba(TS_Ocorrencias, DBGrid_Ocorrencias, {SpeedButton7, SpeedButton10, SpeedButton11});

    TS_Devolucoes = new TTabSheet(PageControl1, "Devoluções");
    TS_Devolucoes->setObjectName("TS_Devolucoes");
    DBGrid5 = grade(TS_Devolucoes, "DBGrid5");
    colunas(DBGrid5, {{"DESCRICAO_TIPO", "Tipo"},
                      {"ID_ESPECIE_GADO", "Espécie"},
                      {"DESCRICAO_ESPECIE", "Descrição"},
                      {"DESCRICAO_UNIDADE_MEDIDA", "Un. Medida"},
                      {"QUANTIDADE", "Quantidade"},
                      {"VALOR_UNITARIO", "Valor Un."},
                      {"VALOR_TOTAL", "Total"}});
    {
        // The enclosing braces give this counter its own scope, so it can reuse the name and start
        // at 0 again. Seven widths match the seven columns of the returns grid.
        int coluna = 0;
        for (int w : {58, 52, 110, 72, 68, 82, 92}) DBGrid5->Columns[coluna++]->setWidth(w);
    }
    SpeedButton13 = botao(TS_Devolucoes, "SpeedButton13", "Inclui Devolução");
    SpeedButton15 = botao(TS_Devolucoes, "SpeedButton15", "Altera Devolução");
    SpeedButton14 = botao(TS_Devolucoes, "SpeedButton14", "Exclui Devolução");
    // The row is kept because the financial panel is added to it further down, once its contents
    // are built, and so stands to the right of the buttons.
    QHBoxLayout* dev = aba(TS_Devolucoes, DBGrid5, {SpeedButton13, SpeedButton15, SpeedButton14});
    pnlDevolucaoFinanceira = new TPanel(TS_Devolucoes);
    pnlDevolucaoFinanceira->setObjectName("pnlDevolucaoFinanceira");
    pnlDevolucaoFinanceira->setCaption("Financeiro");
    pnlDevolucaoFinanceira->setFixedWidth(150);
    {
        auto* financeiro = new QVBoxLayout(pnlDevolucaoFinanceira);
        financeiro->setContentsMargins(4, 4, 4, 4);
        financeiro->addWidget(fw::label(pnlDevolucaoFinanceira, "Label_Financeiro", "Financeiro"));
        cmbDevolucaoFinanceiraDefault = new TDBLookupComboBox(pnlDevolucaoFinanceira);
        cmbDevolucaoFinanceiraDefault->setObjectName("cmbDevolucaoFinanceiraDefault");
        financeiro->addWidget(cmbDevolucaoFinanceiraDefault);
        financeiro->addStretch(1);
    }
    dev->addWidget(pnlDevolucaoFinanceira);
    // A fixed height keeps the page control the same size whichever tab is open, and leaves growth
    // in height to the lower page control.
    PageControl1->setFixedHeight(247);
    left->addWidget(PageControl1);

    Panel_NaoGeraFinanceiro = new TPanel(GroupBox1);
    Panel_NaoGeraFinanceiro->setObjectName("Panel_NaoGeraFinanceiro");
    Panel_NaoGeraFinanceiro->setCaption("Operação configurada para não gerar Financeiro");
    Panel_NaoGeraFinanceiro->setFixedHeight(28);
    Panel_NaoGeraFinanceiro->setColor(QColor(255, 235, 160));
    // A hidden widget takes no space in the layout, so the 28-pixel notice strip opens up below
    // the tabs only when it is shown.
    Panel_NaoGeraFinanceiro->hide();
    left->addWidget(Panel_NaoGeraFinanceiro);
    // Absorbs whatever height is left in this column, so the groups stay at the top when the
    // legal-person group or the notice is hidden.
    left->addStretch(1);

    // Totals panel.
    Panel_Totais = new TPanel(GroupBox1);
    Panel_Totais->setObjectName("Panel_Totais");
    // The fixed width keeps the amounts in place; when the window widens, the left column, with
    // its stretch of 1, gets the difference.
    Panel_Totais->setFixedWidth(390);
    auto* tot = new QGridLayout(Panel_Totais);
    tot->setVerticalSpacing(1);
    // The next free row of the totals grid, shared by the two lambdas below through their
    // reference capture. Each call moves it on, so the order of the calls is the order on screen,
    // and inserting a line needs no renumbering.
    int t = 0;
    auto secao = [&](const char* name, const char* caption) {
        TLabel* l = fw::label(Panel_Totais, name, caption);
        // The label's font is copied, changed and set back; setting bold on the copy alone would
        // not reach the label.
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        tot->addWidget(l, t++, 0, 1, 3);
    };
    // Adds one total: caption in column 0, amount in column 2 and, if asked for, a rate in column
    // 1. The rate's three arguments go together: aliquota is the address of the member that
    // receives the new field, and when it is null the other two are ignored and column 1 stays
    // empty.
    auto linha = [&](const char* labelName, const char* caption, const char* editName, const char* field,
                     TDBEdit** aliquota = nullptr, const char* aliquotaName = nullptr,
                     const char* aliquotaField = nullptr) {
        TLabel* l = fw::label(Panel_Totais, labelName, caption);
        TDBEdit* e = campo(Panel_Totais, editName, DS_Acerto, field, 120);
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        tot->addWidget(l, t, 0);
        if (aliquota) {
            *aliquota = campo(Panel_Totais, aliquotaName, DS_Acerto, aliquotaField, 64);
            (*aliquota)->setReadOnly(true);
            (*aliquota)->setAlignment(Qt::AlignRight);
            tot->addWidget(*aliquota, t, 1);
        }
        // Column 2 is used even when there is no rate, so the amounts line up from one row to the
        // next.
        tot->addWidget(e, t, 2);
        ++t;
        // Only the caption and the amount are recorded. Hiding the Funrural line through
        // LinhasTotais would leave DBEditAliquotaFunrural visible, since the rate is reachable
        // only through its own member.
        LinhasTotais.append({l, e});
    };
    // With t starting at 0, this heading takes row 0 and the six lines after it rows 1 to 6, so
    // "Retenções" lands in row 7. Headings are not recorded in LinhasTotais: its index 0 is "Valor
    // Negociado (+)" and its last, 11, is "Total Pagar".
    secao("Label_ValorNegociado", "Valor Negociado");
    linha("Label_TotalPrecoOc", "Valor Negociado (+)", "DBEdit_TotalPrecoOc", "TOTAL_PRECO_OC");
    linha("Label_IcmsOrigem", "ICMS Origem (+)", "DBEdit_IcmsOrigem", "ICMS_ORIGEM");
    linha("Label_BonusQualidade", "Bônus Qualidade (+)", "DBEdit_BonusQualidade", "VALOR_BONUS_QUALIDADE");
    linha("Label_BonusFidelidade", "Bônus Fidelidade (+)", "DBEdit_BonusFidelidade", "VALOR_BONUS_FIDELIDADE");
    linha("Label_Incentivo", "Incentivo Precoce (+)", "DBEdit_Incentivo", "VALOR_INCENTIVO");
    linha("Label_CustoTotal", "Custo Total", "DBEdit_CustoTotal", "CUSTO_TOTAL");
    secao("Label_Retencoes", "Retenções");
    linha("Label_Funrural", "Funrural (-)", "DBEdit_Funrural", "VALOR_FUNRURAL", &DBEditAliquotaFunrural,
          "DBEditAliquotaFunrural", "ALIQUOTA_FUNRURAL");
    linha("Label_Fundeinfra", "Fundeinfra (-)", "DBEdit_Fundeinfra", "VALOR_FUNDEINFRA", &DBEditAliquotaFundeinfra,
          "DBEditAliquotaFundeinfra", "ALIQUOTA_FUNDEINFRA");
    linha("Label_Fundesa", "Fundesa (-)", "DBEdit_Fundesa", "VALOR_FUNDESA");
    linha("Label_CustoLiquido", "Total Líquido", "DBEdit_CustoLiquido", "CUSTO_LIQUIDO");
    secao("Label_Acerto", "Acerto");
    linha("Label_Adiantamento", "Adiantamento (-)", "DBEdit_Adiantamento", "VALOR_ADIANTAMENTO");
    linha("Label_TotalPagar", "Total Pagar", "DBEdit_TotalPagar", "VALOR_LIQUIDO_TELA");
    // Built by hand rather than through linha, so this pair stays out of LinhasTotais and has
    // members of its own by which it can be shown or hidden separately.
    Label_Ressarcimento = fw::label(Panel_Totais, "Label_Ressarcimento", "Ressarcimento");
    DBEdit_Ressarcimento = campo(Panel_Totais, "DBEdit_Ressarcimento", DS_Acerto, "VALOR_RESSARCIMENTO", 120);
    DBEdit_Ressarcimento->setReadOnly(true);
    DBEdit_Ressarcimento->setAlignment(Qt::AlignRight);
    tot->addWidget(Label_Ressarcimento, t, 0);
    // The row advances only here, after both widgets are placed. Incrementing in the call before
    // would put the amount one row below its caption.
    tot->addWidget(DBEdit_Ressarcimento, t++, 2);
    // The TFSA rate and the fund buttons share one row.
    auto* fundos = new QHBoxLayout;
    Label_Aliquota = fw::label(Panel_Totais, "Label_Aliquota", "2.3");
    // The percent sign is a label of its own, so the number before it can be replaced without
    // rebuilding the text.
    Label_Percentual = fw::label(Panel_Totais, "Label_Percentual", "%");
    fundos->addWidget(Label_Aliquota);
    fundos->addWidget(Label_Percentual);
    B_CalcularTFSA = botao(Panel_Totais, "B_CalcularTFSA", "Calcular &TFSA");
    btnFundepec = botao(Panel_Totais, "btnFundepec", "Calc. FUNDEPEC");
    fundos->addWidget(B_CalcularTFSA);
    fundos->addWidget(btnFundepec);
    fundos->addStretch(1);
    tot->addLayout(fundos, t++, 0, 1, 3);
    // By now t is one past the last used row. Giving that empty row the stretch packs the totals
    // at the top instead of spreading them over the panel's height.
    tot->setRowStretch(t, 1);
    fat->addWidget(Panel_Totais);
    v->addWidget(GroupBox1);

    // Producer notes and lots.
    PageControl2 = new TPageControl(body);
    PageControl2->setObjectName("PageControl2");
    TS_DocumentosReferenciados = new TTabSheet(PageControl2, "Documentos Referenciados");
    TS_DocumentosReferenciados->setObjectName("TS_DocumentosReferenciados");
    cxGrid2 = grade(TS_DocumentosReferenciados, "cxGrid2");
    colunas(cxGrid2, {{"NUMERO_NOTA_FISCAL_PRODUTOR", "Nota"}, {"SERIE", "Série"}, {"DATA_EMISSAO", "Data Emissão"},
                      {"BASE_CALCULO_ICMS", "Base ICMS"}, {"VALOR_ICMS", "ICMS"}, {"VALOR_TOTAL", "Valor Total"}});
    SpeedButton18 = botao(TS_DocumentosReferenciados, "SpeedButton18", "Inclui Nota");
    SpeedButton20 = botao(TS_DocumentosReferenciados, "SpeedButton20", "Exclui Nota");
    aba(TS_DocumentosReferenciados, cxGrid2, {SpeedButton18, SpeedButton20});
    TS_LotesAbatidos = new TTabSheet(PageControl2, "Lotes Abatidos");
    TS_LotesAbatidos->setObjectName("TS_LotesAbatidos");
    DBGrid_Lotes = grade(TS_LotesAbatidos, "DBGrid_Lotes");
    colunas(DBGrid_Lotes, {{"NUMERO_LOTE", "Lote"},
                           {"DATA_ABATE", "Data Abate"},
                           {"ESPECIE", "Espécie(s)"},
                           {"QUANTIDADE", "Quantidade"}});
    SpeedButton4 = botao(TS_LotesAbatidos, "SpeedButton4", "Inclui Item na Oferta");
    SpeedButton6 = botao(TS_LotesAbatidos, "SpeedButton6", "Exclui Item da Oferta");
    aba(TS_LotesAbatidos, DBGrid_Lotes, {SpeedButton4, SpeedButton6});
    PageControl2->setMinimumHeight(120);
    // The only widget here with a stretch, so added window height goes to the notes and lots; the
    // minimum of 120 keeps them usable when the window is low.
    v->addWidget(PageControl2, 1);

    // Menus.
    Atalhos1 = fw::menuItem(PopupMenu1, "Atalhos1", "Atalhos", "Ctrl+Shift+F12");
    PopupMenu3 = new TPopupMenu(this);
    PopupMenu3->setObjectName("PopupMenu3");
    Adiciona2 = fw::menuItem(PopupMenu3, "Adiciona2", "&Adiciona");
    Modifica2 = fw::menuItem(PopupMenu3, "Modifica2", "&Modifica");
    Exclui2 = fw::menuItem(PopupMenu3, "Exclui2", "&Exclui");
    // The payment grid gets a menu this constructor does not create, the lots grid the one built
    // just above. Their entries stay without effect until ligaComandos gives them handlers.
    ui::setPopupMenu(DBGrid_Pagamento, PopupMenu2);
    ui::setPopupMenu(DBGrid_Lotes, PopupMenu3);

    siLang_F_ItemFaturamentoDetalhe = fw::translator(this, "siLang_F_ItemFaturamentoDetalhe");
    // The keys repeat the object names set above, the first being the form's own, so renaming a
    // control means changing its key too. The three texts stand in the order Portuguese, Spanish,
    // English.
    fw::captions(siLang_F_ItemFaturamentoDetalhe,
                 {{"F_ItemFaturamentoDetalhe", {"Detalhe do Acerto", "Detalle de la Liquidación", "Settlement Detail"}},
                  {"Label2", {"Pecuarista", "Ganadero", "Rancher"}},
                  {"Label3", {"Propriedade Rural", "Propiedad Rural", "Ranch"}},
                  {"TS_Pagamento", {"Pagamento", "Pago", "Payment"}},
                  {"TS_Adiantamentos", {"Adiantamentos", "Anticipos", "Advances"}},
                  {"TS_Ocorrencias", {"Ocorrências", "Ocurrencias", "Occurrences"}},
                  {"TS_Devolucoes", {"Devoluções", "Devoluciones", "Returns"}},
                  {"TS_LotesAbatidos", {"Lotes Abatidos", "Lotes Faenados", "Slaughtered Lots"}},
                  {"Atalhos1", {"Atalhos", "Atajos", "Shortcuts"}}});
    // Fits a 1366x768 screen with the window's frame and a panel; the lower
    // grid takes what the window grows by.
    resize(1180, 690);
}

// Handlers are copied out of c, never kept by reference, because the template overload passes a
// temporary that is gone when the call returns. A second call replaces the handlers set by the
// first.
void TCF_ItemFaturamentoDetalhe::ligaComandos(const Comandos& c) {
    // Makes a menu handler that presses a button. The enabled state is read when the entry is
    // chosen, not when it is wired, so a dialog only has to enable or disable the button and the
    // menu follows.
    auto clicaSeHabilitado = [](TSpeedButton* b) {
        return [b](QObject*) {
            if (b->isEnabled()) b->Click();
        };
    };
    // The same idea for the keyboard: F3 in a code field presses the search button beside it, and
    // other keys pass without effect. Key arrives by reference but is left unchanged.
    auto f3 = [](TSpeedButton* b) {
        return [b](QObject*, int& Key, Qt::KeyboardModifiers) {
            if (Key == Qt::Key_F3 && b->isEnabled()) b->Click();
        };
    };
    SpeedButton12->OnClick = c.pesquisaPecuarista;
    SpeedButton9->OnClick = c.pesquisaPropriedade;
    // The exit handlers run when the focus leaves a code field, which lets a dialog look up the
    // name for a typed code without the search button.
    DBEdit1->OnExit = c.saidaPecuarista;
    DBEdit2->OnExit = c.saidaPropriedade;
    DBEdit1->OnKeyDown = f3(SpeedButton12);
    DBEdit2->OnKeyDown = f3(SpeedButton9);

    SpeedButton4->OnClick = c.incluiLote;
    SpeedButton6->OnClick = c.excluiLote;
    Adiciona2->OnClick = clicaSeHabilitado(SpeedButton4);
    Exclui2->OnClick = clicaSeHabilitado(SpeedButton6);

    // One handler serves all three buttons and tells them apart by the sender. The menu entries
    // below therefore click the matching button instead of calling the handler themselves.
    for (TSpeedButton* b : {B_IncluiPagamento, B_AlteraPagamento, B_ExcluiPagamento}) b->OnClick = c.pagamento;
    Adiciona1->OnClick = clicaSeHabilitado(B_IncluiPagamento);
    Modifica1->OnClick = clicaSeHabilitado(B_AlteraPagamento);
    Exclui1->OnClick = clicaSeHabilitado(B_ExcluiPagamento);

    SpeedButton3->OnClick = c.incluiAdiantamento;
    SpeedButton8->OnClick = c.excluiAdiantamentos;

    SpeedButton7->OnClick = c.incluiOcorrencia;
    SpeedButton10->OnClick = c.excluiOcorrencia;
    // The search is captured by value, so it outlives c. It has no button behind it, hence no
    // enabled test, and F3 starts it from whichever column is current. An empty function would
    // throw when called, so the caller must supply one.
    DBGrid_Ocorrencias->OnKeyDown = [p = c.pesquisaOcorrencia](QObject*, int& Key, Qt::KeyboardModifiers) {
        if (Key == Qt::Key_F3) p();
    };
    // Column 1 is CODIGO_OCORRENCIA. It is the one column given an ellipsis button here, which is
    // why the handler below can ignore the column it receives.
    DBGrid_Ocorrencias->Columns[1]->ButtonStyle = cbsEllipsis;
    DBGrid_Ocorrencias->OnEditButtonClick = [p = c.pesquisaOcorrencia](TColumn*) { p(); };
    DBGrid_Ocorrencias->OnDrawColumnCell = [this](QObject*, int Row, TColumn*, TGridDrawState State,
                                                  TCellStyle& Style) {
        // Tested first, with an early return, so the debit and credit colours do not land on the
        // highlight. Once the grid loses the focus, the selected row falls through and shows the
        // colour of its type again.
        if ((State & gdSelected) && DBGrid_Ocorrencias->hasFocus()) {
            Style.Foreground = clWhite;
            return;
        }
        // Reads TIPO from the row being drawn, not from the current record, and not from the
        // DESCRICAO_TIPO text shown in the grid. A row with "D" turns red and one with "C" blue;
        // another value, or an empty one, keeps the style's own colour.
        const QString tipo = DBGrid_Ocorrencias->RowValue(Row, "TIPO").toString();
        if (tipo == "D")
            Style.Foreground = clRed;
        else if (tipo == "C")
            Style.Foreground = clBlue;
    };
}
