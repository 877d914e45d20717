/*
 * Builds the controls of a purchase billing form in code: the order's read-only fields, the entry
 * note's inputs, a grid of settlements with its buttons and legend, and a grid of invoices. The
 * constructor does this on top of the toolbar and menus inherited from TF_DetailGrid5, then stacks
 * the four blocks and registers captions in three languages. Click handlers and datasets are not
 * assigned here, so the controls stay passive until they are connected. The caption table repeats
 * the object names as keys, so renaming a control means changing its key as well.
 */
#include "billing/settlement/cf_faturamento_detalhe.h"

#include "framework/forms/layout_helpers.h"

#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/lang.h>

#include <QGridLayout>

namespace {

// Makes a field bound to `source` that can be read but neither edited nor reached with Tab, so the
// keyboard skips the order's data. The field name is converted from UTF-8 because several column
// names carry accents, such as "Descrição Situação"; a plain conversion could fail to match the
// column.
TDBEdit* campoOrdem(QWidget* parent, TDataSource* source, const char* name, const char* field, int width) {
    auto* e = new TDBEdit(parent);
    e->setObjectName(name);
    e->setDataSource(source);
    e->setDataField(QString::fromUtf8(field));
    e->setReadOnly(true);
    e->setTabStop(false);
    e->setMinimumWidth(width);
    return e;
}

// Creates the button and appends it to `layout` itself, so the order of the calls is the order on
// screen from left to right.
TSpeedButton* botao(QWidget* parent, QBoxLayout* layout, const char* name, const char* caption,
                    QStyle::StandardPixmap glyph) {
    auto* b = new TSpeedButton(parent, QString::fromUtf8(caption));
    b->setObjectName(name);
    b->setGlyph(parent->style()->standardIcon(glyph));
    // Tool buttons show only the icon by default; this keeps the caption visible next to it.
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    layout->addWidget(b);
    return b;
}

// Returns a bold label without placing it; the caller adds it to a layout. An invalid colour,
// which is what `{}` gives, leaves the label's own font colour unchanged.
TLabel* negrito(QWidget* parent, const char* name, const char* caption, const QColor& cor) {
    TLabel* l = fw::label(parent, name, caption);
    // The font is changed on a copy and set back, since the label's own font cannot be modified in
    // place.
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    if (cor.isValid()) l->setFontColor(cor);
    return l;
}

}  // namespace

// The legend below takes its colours from these two functions, so code that paints settlements
// with them stays in step with the legend.
QColor TCF_FaturamentoDetalhe::CorEncerrado() { return clGreen; }
QColor TCF_FaturamentoDetalhe::CorCancelado() { return TColorValue(277905); }

TCF_FaturamentoDetalhe::TCF_FaturamentoDetalhe(QWidget* owner) : TF_DetailGrid5(owner) {
    setObjectName("CF_FaturamentoDetalhe");
    setCaption(QString::fromUtf8("Detalhes do Faturamento de Entrada"));

    // The inherited button and its menu entry are hidden together, or the menu would still offer
    // the action. A new settlement has its own button under the grid.
    B_Novo->setVisible(false);
    Novo1->setVisible(false);
    // The inherited save button is reused to open the details, so its member name no longer tells
    // what the user reads on it.
    B_Grava->setCaption("&Detalhes");
    ui::setHint(B_Grava, "Detalhes da Ordem de Compra");
    B_Encerrar = fw::speedButton(ToolBar1, "B_Encerrar", "&Encerrar", QStyle::SP_DialogApplyButton);
    ui::setHint(B_Encerrar, "Encerra Acerto");
    SpeedButton15 = fw::speedButton(ToolBar1, "SpeedButton15", "e&Doc", QStyle::SP_FileDialogDetailedView);
    B_Bonus = fw::speedButton(ToolBar1, "B_Bonus", QString::fromUtf8("&Bônus"), QStyle::SP_DialogYesButton);
    // Moved after the three buttons above were added, because the last position depends on how
    // many controls the bar already holds.
    ToolBar1->moveControl(B_Sair, ToolBar1->Controls().size() - 1);

    // The order.
    DS_Ordem = new TDataSource(this);
    // The source must exist before the order fields, which receive it as they are created. It has
    // no dataset yet, so they start blank.
    DS_Ordem->setObjectName("DS_Ordem");
    Panel_Ordem = new TPanel(this);
    Panel_Ordem->setObjectName("Panel_Ordem");
    Panel_Ordem->setBevelOuter(bvNone);
    auto* ordem = new QGridLayout(Panel_Ordem);
    ordem->setContentsMargins(8, 6, 8, 4);
    ordem->setHorizontalSpacing(6);
    ordem->setVerticalSpacing(3);
    int col = 0;
    // Places a label with its field directly below and moves `col` on by the span. Logical row 0
    // uses grid rows 0 and 1, and row 1 uses rows 2 and 3. The label is also tied to the field as
    // its focus control.
    auto campo = [&](int row, const char* lname, const char* caption, TDBEdit* e, int span = 1) {
        TLabel* l = fw::label(Panel_Ordem, lname, caption);
        l->setFocusControl(e);
        ordem->addWidget(l, row * 2, col, 1, span);
        ordem->addWidget(e, row * 2 + 1, col, 1, span);
        col += span;
    };
    // The fields are created first because `campo` needs the finished pointer. Their numbers do
    // not follow the screen: DBEdit3 appears in the second row, and DBEdit11 comes right after
    // DBEdit4.
    DBEdit1 = campoOrdem(Panel_Ordem, DS_Ordem, "DBEdit1", "Número Ordem Compra", 70);
    DBEdit2 = campoOrdem(Panel_Ordem, DS_Ordem, "DBEdit2", "Assessor Pecuário", 200);
    DBEdit4 = campoOrdem(Panel_Ordem, DS_Ordem, "DBEdit4", "Pecuarista", 220);
    DBEdit3 = campoOrdem(Panel_Ordem, DS_Ordem, "DBEdit3", "ID_PROPRIEDADE_RURAL", 60);
    DBEdit5 = campoOrdem(Panel_Ordem, DS_Ordem, "DBEdit5", "Propriedade Rural", 200);
    DBEdit6 = campoOrdem(Panel_Ordem, DS_Ordem, "DBEdit6", "Cidade", 140);
    DBEdit7 = campoOrdem(Panel_Ordem, DS_Ordem, "DBEdit7", "UF", 36);
    DBEdit8 = campoOrdem(Panel_Ordem, DS_Ordem, "DBEdit8", "Distância Asfalto", 70);
    DBEdit9 = campoOrdem(Panel_Ordem, DS_Ordem, "DBEdit9", "Distância Terra", 70);
    DBEdit10 = campoOrdem(Panel_Ordem, DS_Ordem, "DBEdit10", "Distância Total", 70);
    DBEdit11 = campoOrdem(Panel_Ordem, DS_Ordem, "DBEdit11", "Data", 85);
    DBEdit12 = campoOrdem(Panel_Ordem, DS_Ordem, "DBEdit12", "DATA_FECHAMENTO", 85);
    DBEdit13 = campoOrdem(Panel_Ordem, DS_Ordem, "DBEdit13", "Descrição Situação", 90);
    DBEdit14 = campoOrdem(Panel_Ordem, DS_Ordem, "DBEdit14", "DATA_APROVACAO", 85);
    // Columns come from the call order: the number takes column 0, the agent 1 and 2, the rancher
    // 3 and 4, and the remaining four take 5 to 8. Inserting a call shifts those after it.
    campo(0, "Label_Numero", "Número", DBEdit1);
    campo(0, "Label_Assessor", "Assessor Pecuário", DBEdit2, 2);
    campo(0, "Label_Pecuarista", "Pecuarista", DBEdit4, 2);
    campo(0, "Label_Abertura", "Abertura", DBEdit11);
    campo(0, "Label_Fechamento", "Fechamento", DBEdit12);
    campo(0, "Label_Situacao", "Situação", DBEdit13);
    campo(0, "Label_Aprovacao", "Aprovação", DBEdit14);
    // Back to the first column for the second row; without this its fields would start at column
    // 9, to the right of the first row.
    col = 0;
    campo(1, "Label_IdPropriedade", "Código", DBEdit3);
    campo(1, "Label_Propriedade", "Propriedade Rural", DBEdit5, 2);
    campo(1, "Label_Cidade", "Cidade", DBEdit6);
    campo(1, "Label_UF", "UF", DBEdit7);
    campo(1, "Label_KmAsfalto", "KM Asfalto", DBEdit8);
    campo(1, "Label_KmTerra", "KM Terra", DBEdit9);
    campo(1, "Label_KmTotal", "KM Total", DBEdit10);

    // The entry note.
    Panel_Nota = new TPanel(this);
    Panel_Nota->setObjectName("Panel_Nota");
    Panel_Nota->setBevelOuter(bvLowered);
    auto* nota = new QGridLayout(Panel_Nota);
    nota->setContentsMargins(8, 4, 8, 6);
    nota->setHorizontalSpacing(6);
    nota->setVerticalSpacing(3);
    // The dates and the category are plain controls, so code has to carry their values to and from
    // the data, unlike the two data-aware payment controls created further down.
    cxDateEdit1 = new TDateEdit(Panel_Nota);
    cxDateEdit1->setObjectName("cxDateEdit1");
    cxDateEdit2 = new TDateEdit(Panel_Nota);
    cxDateEdit2->setObjectName("cxDateEdit2");
    edtCategoriaEntrada = new TEdit(Panel_Nota);
    edtCategoriaEntrada->setObjectName("edtCategoriaEntrada");
    edtCategoriaEntrada->setMaximumWidth(70);
    spbCategoriaEntrada = new TSpeedButton(Panel_Nota);
    spbCategoriaEntrada->setObjectName("spbCategoriaEntrada");
    spbCategoriaEntrada->setGlyph(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    lblDescricaoCategoria = fw::label(Panel_Nota, "lblDescricaoCategoria", "");
    // The description starts empty, so a minimum width reserves its space and the neighbouring
    // columns move less when a text arrives.
    lblDescricaoCategoria->setMinimumWidth(220);
    DBLKPgtoSEFAZ = new TDBLookupComboBox(Panel_Nota);
    DBLKPgtoSEFAZ->setObjectName("DBLKPgtoSEFAZ");
    DBLKPgtoSEFAZ->setMinimumWidth(260);
    dbeDescricaoMeioPagamento = new TDBEdit(Panel_Nota);
    dbeDescricaoMeioPagamento->setObjectName("dbeDescricaoMeioPagamento");
    dbeDescricaoMeioPagamento->setMinimumWidth(200);
    CheckBox1 = new TCheckBox(Panel_Nota, "NF de Terceiros (NFe, NF Modelo 1, NFPe)");
    CheckBox1->setObjectName("CheckBox1");
    // Unlike `campo`, this places only the label, in row 0 at an explicit column. The control has
    // to be added to row 1 separately, with the same column number.
    auto rotulo = [&](const char* name, const char* caption, QWidget* control, int c, int span = 1) {
        TLabel* l = fw::label(Panel_Nota, name, caption);
        l->setFocusControl(control);
        nota->addWidget(l, 0, c, 1, span);
    };
    rotulo("Label_DataEmissao", "Data Emissão", cxDateEdit1, 0);
    rotulo("Label_DataEntrada", "Data Entrada", cxDateEdit2, 1);
    // One label covers columns 2 to 4, which hold the code, its search button and the description;
    // the next label therefore starts at 5.
    rotulo("Label_Categoria", "Categoria Entrada", edtCategoriaEntrada, 2, 3);
    rotulo("Label_PgtoSEFAZ", "Meio Pagamento SEFAZ", DBLKPgtoSEFAZ, 5);
    rotulo("Label_DescricaoMeioPagamento", "Descrição Meio Pagamento", dbeDescricaoMeioPagamento, 6);
    nota->addWidget(cxDateEdit1, 1, 0);
    nota->addWidget(cxDateEdit2, 1, 1);
    nota->addWidget(edtCategoriaEntrada, 1, 2);
    nota->addWidget(spbCategoriaEntrada, 1, 3);
    nota->addWidget(lblDescricaoCategoria, 1, 4);
    nota->addWidget(DBLKPgtoSEFAZ, 1, 5);
    nota->addWidget(dbeDescricaoMeioPagamento, 1, 6);
    nota->addWidget(CheckBox1, 2, 0, 1, 5);
    // Extra width goes to the payment description, while the other columns keep the size their
    // controls ask for.
    nota->setColumnStretch(6, 1);

    // "Faturamentos"
    GroupBox_Faturamentos = new TGroupBox(this, "Faturamentos");
    GroupBox_Faturamentos->setObjectName("GroupBox_Faturamentos");
    auto* faturamentos = new QVBoxLayout(GroupBox_Faturamentos);
    faturamentos->setContentsMargins(6, 4, 6, 6);
    DBGrid1 = new TDBGrid(GroupBox_Faturamentos);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setReadOnly(true);
    // Whole rows are selected, and the selection stays visible when the focus leaves the grid, so
    // the user can still see which settlement the buttons below refer to. The invoices grid leaves
    // out that last option.
    DBGrid1->setOptions(dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs | dgRowSelect |
                        dgAlwaysShowSelection);
    // The menu is attached while its two entries are still to be created; they are added to the
    // same menu object further down and appear in it all the same.
    ui::setPopupMenu(DBGrid1, PopupMenu2);
    faturamentos->addWidget(DBGrid1, 1);
    auto* rodape = new QHBoxLayout;
    faturamentos->addLayout(rodape);
    SpeedButton4 = botao(GroupBox_Faturamentos, rodape, "SpeedButton4", "Novo Acerto", QStyle::SP_FileIcon);
    SpeedButton5 = botao(GroupBox_Faturamentos, rodape, "SpeedButton5", "Altera Acerto",
                         QStyle::SP_FileDialogDetailedView);
    SpeedButton6 = botao(GroupBox_Faturamentos, rodape, "SpeedButton6", "Exclui Acerto", QStyle::SP_TrashIcon);
    SpeedButton8 = botao(GroupBox_Faturamentos, rodape, "SpeedButton8", "Documentos Financeiros",
                         QStyle::SP_DialogSaveButton);
    btnEnviaEmailPecuarista = botao(GroupBox_Faturamentos, rodape, "btnEnviaEmailPecuarista", "",
                                    QStyle::SP_MessageBoxInformation);
    // This button has no caption, so the hint is the only text that explains it.
    ui::setHint(btnEnviaEmailPecuarista, "Enviar Acerto Pecuarista por e-mail");
    // The stretch takes the free width, keeping the buttons at the left and the legend at the
    // right. Buttons added after this line would land beside the legend.
    rodape->addStretch(1);
    auto* legenda = new TPanel(GroupBox_Faturamentos);
    legenda->setObjectName("Panel_Legenda");
    legenda->setBevelOuter(bvLowered);
    auto* palavras = new QHBoxLayout(legenda);
    palavras->setContentsMargins(8, 3, 8, 3);
    palavras->setSpacing(14);
    // The heading passes no colour and keeps the default one; the three state labels after it are
    // coloured and are placed by the loop.
    palavras->addWidget(negrito(legenda, "Label_Legenda", "Legenda", {}));
    Label_Encerrados = negrito(legenda, "Label_Encerrados", "Encerrados", CorEncerrado());
    Label_NaoEncerrados = negrito(legenda, "Label_NaoEncerrados", "Não Encerados", clBlack);
    Label_Cancelados = negrito(legenda, "Label_Cancelados", "Cancelados", CorCancelado());
    for (TLabel* l : {Label_Encerrados, Label_NaoEncerrados, Label_Cancelados}) palavras->addWidget(l);
    rodape->addWidget(legenda);

    // "Notas Fiscais"
    GroupBox_Notas = new TGroupBox(this, "Notas Fiscais");
    GroupBox_Notas->setObjectName("GroupBox_Notas");
    auto* notas = new QVBoxLayout(GroupBox_Notas);
    notas->setContentsMargins(6, 4, 6, 6);
    DBGridDevolucoes = new TDBGrid(GroupBox_Notas);
    DBGridDevolucoes->setObjectName("DBGridDevolucoes");
    DBGridDevolucoes->setReadOnly(true);
    DBGridDevolucoes->setOptions(dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs |
                                 dgRowSelect);
    notas->addWidget(DBGridDevolucoes, 1);
    auto* legendaNotas = new QHBoxLayout;
    legendaNotas->addStretch(1);
    // These four captions are created without a colour, so they look alike until a font colour is
    // set on them.
    Label4 = negrito(GroupBox_Notas, "Label4", "* Não Emitidas", {});
    Label7 = negrito(GroupBox_Notas, "Label7", "* Emitidas", {});
    Label8 = negrito(GroupBox_Notas, "Label8", "* Canceladas", {});
    Label20 = negrito(GroupBox_Notas, "Label20", "* Denegadas", {});
    for (TLabel* l : {Label4, Label7, Label8, Label20}) legendaNotas->addWidget(l);
    notas->addLayout(legendaNotas);

    // Pop-up menus: the settlements grid's and the form's.
    Atalhos1 = fw::menuItem(PopupMenu1, "Atalhos1", "Atalhos", "Ctrl+Shift+F12");
    Atalhos1->setVisible(false);
    // The member names do not match the entries: InsereAcerto is shown as print and AlteraAcerto
    // as parameters. Go by the captions when connecting handlers.
    InsereAcerto = fw::menuItem(PopupMenu2, "InsereAcerto", "&Imprime", "Ctrl+I");
    AlteraAcerto = fw::menuItem(PopupMenu2, "AlteraAcerto", QString::fromUtf8("&Parâmetros"), "Ctrl+P");

    QVBoxLayout* layout = fw::layoutOf(this);
    layout->addWidget(Panel_Ordem);
    layout->addWidget(Panel_Nota);
    // Only the two grid groups have a stretch factor, so they share the spare height 3 to 2: of
    // 500 spare pixels about 300 go to the settlements and 200 to the invoices. The order and note
    // panels above keep their natural height.
    layout->addWidget(GroupBox_Faturamentos, 3);
    layout->addWidget(GroupBox_Notas, 2);

    siLang_CF_FaturamentoDetalhe = fw::translator(this, "siLang_CF_FaturamentoDetalhe");
    // Each key has its texts in the order Portuguese, Spanish, English. The Portuguese ones mostly
    // repeat literals used above, so a changed caption has to be changed in both places. The
    // ampersand marks the shortcut letter and can fall on a different letter in each language, as
    // in "&Encerrar" and "&Close".
    fw::captions(
        siLang_CF_FaturamentoDetalhe,
        {{"F_FaturamentoDetalhe",
          {"Detalhes do Faturamento de Entrada", "Detalles de la Facturación de Entrada", "Purchase Billing Details"}},
         {"B_Grava", fw::texts::Detalhes},
         {"Label_Numero", {"Número", "Número", "Number"}},
         {"Label_Assessor", {"Assessor Pecuário", "Asesor Ganadero", "Cattle Agent"}},
         {"Label_Pecuarista", {"Pecuarista", "Ganadero", "Rancher"}},
         {"Label_Abertura", {"Abertura", "Apertura", "Opened"}},
         {"Label_Fechamento", {"Fechamento", "Cierre", "Closed"}},
         {"Label_Situacao", {"Situação", "Situación", "State"}},
         {"Label_Aprovacao", {"Aprovação", "Aprobación", "Approval"}},
         {"Label_IdPropriedade", {"Código", "Código", "Code"}},
         {"Label_Propriedade", {"Propriedade Rural", "Estancia", "Ranch"}},
         {"Label_Cidade", {"Cidade", "Ciudad", "City"}},
         {"Label_UF", {"UF", "Estado", "State"}},
         {"Label_KmAsfalto", {"KM Asfalto", "KM Asfalto", "Paved km"}},
         {"Label_KmTerra", {"KM Terra", "KM Tierra", "Dirt km"}},
         {"Label_KmTotal", {"KM Total", "KM Total", "Total km"}},
         {"Label_DataEmissao", {"Data Emissão", "Fecha Emisión", "Issue Date"}},
         {"Label_DataEntrada", {"Data Entrada", "Fecha Entrada", "Entry Date"}},
         {"Label_Categoria", {"Categoria Entrada", "Categoría Entrada", "Entry Category"}},
         {"Label_PgtoSEFAZ", {"Meio Pagamento SEFAZ", "Medio de Pago SEFAZ", "SEFAZ Payment Means"}},
         {"Label_DescricaoMeioPagamento",
          {"Descrição Meio Pagamento", "Descripción Medio de Pago", "Payment Means Description"}},
         {"B_Encerrar", {"&Encerrar", "&Cerrar", "&Close"}},
         {"SpeedButton15", {"e&Doc", "e&Doc", "e&Doc"}},
         {"B_Bonus", {"&Bônus", "&Bonos", "&Bonus"}},
         {"SpeedButton4", {"Novo Acerto", "Nueva Liquidación", "New Settlement"}},
         {"SpeedButton5", {"Altera Acerto", "Modifica Liquidación", "Change Settlement"}},
         {"SpeedButton6", {"Exclui Acerto", "Elimina Liquidación", "Delete Settlement"}},
         {"SpeedButton8", {"Documentos Financeiros", "Documentos Financieros", "Financial Documents"}},
         {"GroupBox_Faturamentos", {"Faturamentos", "Facturaciones", "Billings"}},
         {"GroupBox_Notas", {"Notas Fiscais", "Notas Fiscales", "Invoices"}},
         {"Label_Legenda", {"Legenda", "Leyenda", "Legend"}},
         {"Label_Encerrados", {"Encerrados", "Cerrados", "Closed"}},
         {"Label_NaoEncerrados", {"Não Encerados", "No Cerrados", "Open"}},
         {"Label_Cancelados", {"Cancelados", "Cancelados", "Cancelled"}},
         {"CheckBox1",
          {"NF de Terceiros (NFe, NF Modelo 1, NFPe)", "NF de Terceros (NFe, NF Modelo 1, NFPe)",
           "Third-party invoices (NFe, NF Model 1, NFPe)"}},
         {"Atalhos1", {"Atalhos", "Atajos", "Shortcuts"}},
         {"InsereAcerto", {"&Imprime", "&Imprime", "&Print"}},
         {"AlteraAcerto", {"&Parâmetros", "&Parámetros", "&Parameters"}}});
    resize(1180, 720);
}
