// The layouts of the note editor and its item editor.
#include "shipments/notes/entry/screens/faturamento_nota_saida.h"

#include "framework/forms/grid_columns.h"
#include "framework/forms/layout_helpers.h"
#include "framework/forms/list_screen.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Builds a named query bound to the "Data_Base" connection. It comes back closed and without SQL,
// so whoever opens it has to supply the statement and any parameters first.
TQuery* consulta(QObject* owner, const char* nome) {
    auto* q = new TQuery(owner);
    q->setObjectName(nome);
    q->setDatabaseName("Data_Base");
    return q;
}

// Ties a named data source to a data set that already exists, so the queries must be built before
// their sources. DS_Nota and DS_Item are created by hand instead because they have no data set to
// attach at construction.
TDataSource* fonte(QObject* owner, const char* nome, TDataSet* d) {
    auto* s = new TDataSource(owner);
    s->setObjectName(nome);
    s->setDataSet(d);
    return s;
}

// Makes the narrow "..." button that sits beside a code edit. The object name follows the edit it
// serves, and the fixed width keeps the button from stretching inside its row.
TSpeedButton* busca(QWidget* pai, const char* nome) {
    auto* b = new TSpeedButton(pai, "...");
    b->setObjectName(nome);
    b->setFixedWidth(22);
    return b;
}

// Captions go through fromUtf8 because several contain accents, as in "Adiciona&r Títulos". An
// ampersand marks the shortcut letter, so moving one changes the Alt key. The minimum width keeps
// stacked buttons even when their captions differ in length.
TSpeedButton* botao(QWidget* pai, const char* nome, const char* texto) {
    auto* b = new TSpeedButton(pai, QString::fromUtf8(texto));
    b->setObjectName(nome);
    b->setMinimumWidth(90);
    return b;
}

// Turns an edit into a display field: typing is refused, Tab and mouse clicks skip it, and the
// button-face colour shows it as inactive. It returns the same pointer, so a creation call can be
// wrapped in place.
TDBEdit* somenteLeitura(TDBEdit* e) {
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setColor(clBtnFace);
    return e;
}

// Creates a grid bound to a data source and adds its columns in table order, which makes a
// column's index the same as its position in the array. The grid stays editable unless the caller
// makes it read-only.
TDBGrid* grade(QWidget* pai, const char* nome, TDataSource* ds, std::span<const fw::GridColumn> colunas) {
    auto* g = new TDBGrid(pai);
    g->setObjectName(nome);
    g->setDataSource(ds);
    fw::addColumns(g, colunas);
    return g;
}

// Stacks buttons in a column and keeps them at the top with a trailing stretch. The layout is
// returned without a parent, so the caller must pass it to addLayout, which takes ownership. The
// buttons belong to the widget given to botao.
QVBoxLayout* botoes(QWidget* pai, std::initializer_list<TSpeedButton*> lista) {
    auto* v = new QVBoxLayout;
    for (TSpeedButton* b : lista) v->addWidget(b);
    v->addStretch(1);
    (void)pai;
    return v;
}

// Each entry holds the field name, the caption and the width. The field names must match what
// Q_Item_Saida returns. QUANTIDADE and PESO are separate columns, and DESCONTO is a percentage,
// not an amount.
const fw::GridColumn kItens[] = {{"CODIGO_PRODUTO", {"Produto"}, 60},
                                 {"DESCRICAO_PRODUTO", {"Descrição"}, 220},
                                 {"QUANTIDADE", {"Qtde"}, 75},
                                 {"PESO", {"Peso"}, 75},
                                 {"CODIGO_UNIDADE_MEDIDA", {"Unidade"}, 60},
                                 {"VALOR_UNITARIO", {"Valor Unitário"}, 100},
                                 {"VALOR_UNITARIO_PAUTA", {"Valor Unit. Pauta"}, 115},
                                 {"DESCONTO", {"Desc. (%)"}, 75},
                                 {"VALOR_TOTAL", {"Valor Total"}, 90}};
// The type must stay the first entry, because the constructor attaches the list of discount types
// to column index 0. Putting VALOR first would offer those type names in the amount column.
const fw::GridColumn kDescontos[] = {{"DESCRICAO_TIPO", {"Tipo"}, 110}, {"VALOR", {"Valor"}, 80}};
// The columns come from the tax query, so CODIGO_NATUREZA_OPERACAO here belongs to each tax line.
// The edit below the grid reads a field of the same name from the note itself, and the two can
// differ.
const fw::GridColumn kTributacao[] = {{"DESCRICAO_IMPOSTO", {"Imposto"}, 80},
                                      {"DESCRICAO_TRIBUTACAO", {"Tributação"}, 90},
                                      {"CODIGO_NATUREZA_OPERACAO", {"Natureza Operação"}, 115},
                                      {"BASE_CALCULO", {"Base Cálculo"}, 95},
                                      {"ALIQUOTA", {"Alíquota"}, 65},
                                      {"IMPOSTO_DEBITADO", {"Valor"}, 80}};
// Columns for the receivable titles: the first six identify the title and its amount, and the last
// two, DATA_BAIXA and VALOR_RECEBIDO, show its settlement. Q_Titulos must return all eight fields.
const fw::GridColumn kTitulos[] = {{"CODIGO_BANCO", {"Banco"}, 50},
                                   {"DATA_EMISSAO", {"Data Emissão"}, 95},
                                   {"DATA_VENCIMENTO", {"Vencimento"}, 85},
                                   {"NUMERO_TITULO", {"Número Título"}, 100},
                                   {"VALOR", {"Valor"}, 90},
                                   {"CODIGO_EMPENHO", {"Empenho"}, 70},
                                   {"DATA_BAIXA", {"Data Baixa"}, 85},
                                   {"VALOR_RECEBIDO", {"Valor Recebido"}, 105}};
// PESO here is the weight of a single weighing from Q_Pesagens. The item has a PESO field of its
// own, bound through DS_Item, so the two must not be mixed up when summing.
const fw::GridColumn kPesagens[] = {{"ID_LOTE", {"Lote"}, 70},
                                    {"PESO", {"Peso"}, 80},
                                    {"NUMERO_CAIXA", {"Caixa"}, 60},
                                    {"DATA_PRODUCAO", {"Produção"}, 85}};

}  // namespace

// Builds the widgets and data components and leaves behaviour to the derived class: no signal is
// connected and no query is opened. Data sources come first because the edits and grids created
// further down are handed those pointers as they are at that moment.
TCF_Faturamento_Nota_Saida::TCF_Faturamento_Nota_Saida(QWidget* owner) : TF_DetailGrid2(owner) {
    setObjectName("F_Faturamento_Nota_Saida");
    setCaption("Detalhes Nota Fiscal");
    // It has no data set yet, so every control bound to it stays empty until one is assigned. One
    // assignment then feeds the header, transport, totals and memo controls together.
    DS_Nota = new TDataSource(this);
    DS_Nota->setObjectName("DS_Nota");
    Q_Item_Saida = consulta(this, "Q_Item_Saida");
    Q_Desconto_Nota = consulta(this, "Q_Desconto_Nota");
    // This query gets no data source because no control binds to it. The discount total is
    // displayed in Label_TotalDesconto, a plain label that code must fill.
    Q_Total_Desconto = consulta(this, "Q_Total_Desconto");
    Q_Tributacao_Saida = consulta(this, "Q_Tributacao_Saida");
    Q_Titulos = consulta(this, "Q_Titulos");
    DS_Item_Saida = fonte(this, "DS_Item_Saida", Q_Item_Saida);
    DS_Desconto_Nota = fonte(this, "DS_Desconto_Nota", Q_Desconto_Nota);
    DS_Tributacao_Saida = fonte(this, "DS_Tributacao_Saida", Q_Tributacao_Saida);
    DS_Titulos = fonte(this, "DS_Titulos", Q_Titulos);
    // Update objects exist for items and discounts alone; taxes and titles have none, and their
    // grids are read-only. Neither object is linked to its query or given statements at this
    // point, which must happen before edits to those queries can be applied through it.
    Upd_Item_Saida = new TUpdateSQL(this);
    Upd_Item_Saida->setObjectName("Upd_Item_Saida");
    Upd_Desconto_Nota = new TUpdateSQL(this);
    Upd_Desconto_Nota->setObjectName("Upd_Desconto_Nota");

    // Reads DS_Nota at the time of the call, so it may be used once the data source exists.
    // Everything it creates is bound to the note, never to the item, discount, tax or title
    // queries.
    auto edita = [this](QWidget* pai, const char* nome, const char* campo, int largura) {
        return fw::dbEdit(pai, nome, DS_Nota, campo, largura);
    };
    // Adds the edit to Exibicao and then applies the display style. The leading :: is required,
    // since this lambda hides the helper of the same name and the plain name would refer to the
    // lambda inside its own initialiser. New display edits of the note should go through here, or
    // code walking Exibicao will miss them.
    auto somenteLeitura = [this](TDBEdit* e) {
        Exibicao.append(e);
        return ::somenteLeitura(e);
    };
    // Places widgets side by side, packed to the left by the final stretch. The returned layout
    // has no parent until it is given to addLayout. The widgets should already be children of the
    // page or panel that will hold the row.
    auto linha = [](std::initializer_list<QWidget*> ws) {
        auto* h = new QHBoxLayout;
        h->setSpacing(4);
        for (QWidget* w : ws) h->addWidget(w);
        h->addStretch(1);
        return h;
    };

    // Header.
    Panel_Cabecalho = new TPanel(this);
    Panel_Cabecalho->setObjectName("Panel_Cabecalho");
    auto* cab = new QGridLayout(Panel_Cabecalho);
    cab->setContentsMargins(8, 6, 8, 6);
    cab->setVerticalSpacing(4);
    DBEdit_Numero = edita(Panel_Cabecalho, "DBEdit_Numero", "NOTA_SAIDA", 80);
    DBEdit_Esp = edita(Panel_Cabecalho, "DBEdit_Esp", "ESPECIE", 40);
    DBEdit_Serie = edita(Panel_Cabecalho, "DBEdit_Serie", "SERIE", 40);
    DBEdit_Pedido = edita(Panel_Cabecalho, "DBEdit_Pedido", "NUMERO_PEDIDO", 80);
    b_pedido = busca(Panel_Cabecalho, "b_pedido");
    DBEdit_Cliente = edita(Panel_Cabecalho, "DBEdit_Cliente", "CODIGO_CLIENTE", 70);
    b_cliente = busca(Panel_Cabecalho, "b_cliente");
    // The client's name is read from the note's data set, not from a separate client query.
    // Changing CODIGO_CLIENTE therefore does not refresh it by itself; RAZAO_SOCIAL has to be set
    // in the same record.
    DBEdit_RazaoSocial = somenteLeitura(edita(Panel_Cabecalho, "DBEdit_RazaoSocial", "RAZAO_SOCIAL", 300));
    DBEdit_Categoria = edita(Panel_Cabecalho, "DBEdit_Categoria", "SEQUENCIAL_CATEGORIA_PEDIDO", 70);
    b_categoria = busca(Panel_Cabecalho, "b_categoria");
    DBEdit_DescricaoCategoria =
        somenteLeitura(edita(Panel_Cabecalho, "DBEdit_DescricaoCategoria", "DESCRICAO_CATEGORIA", 300));
    // Date counterpart of edita, with the header panel built in as parent. It cannot be reused for
    // another tab without adding a parent parameter.
    auto data = [this](const char* nome, const char* campo) {
        auto* d = new TDBDateEdit(Panel_Cabecalho);
        d->setObjectName(nome);
        d->setDataSource(DS_Nota);
        d->setDataField(campo);
        d->setFixedWidth(110);
        return d;
    };
    DBDateEdit_Emissao = data("DBDateEdit_Emissao", "DATA_EMISSAO");
    DBDateEdit_Saida = data("DBDateEdit_Saida", "DATA_SAIDA");
    DBEdit_SeloNumero = edita(Panel_Cabecalho, "DBEdit_SeloNumero", "SELO_FISCAL_NUMERO", 90);
    DBEdit_SeloDigito = edita(Panel_Cabecalho, "DBEdit_SeloDigito", "SELO_FISCAL_DIGITO", 30);
    DBEdit_SeloSerie = edita(Panel_Cabecalho, "DBEdit_SeloSerie", "SELO_FISCAL_SERIE", 50);
    // These two captions are kept as members, unlike most header captions, so other code can show,
    // hide or disable them together with the three DBEdit_Selo edits.
    Label_Selo = fw::label(Panel_Cabecalho, "Label_Selo", "Selo Fiscal");
    Label_SeloSerie = fw::label(Panel_Cabecalho, "Label_SeloSerie", "Série");
    cab->addWidget(fw::label(Panel_Cabecalho, "Label_Numero", "Número"), 0, 0);
    cab->addLayout(linha({DBEdit_Numero, fw::label(Panel_Cabecalho, "Label_Cobranca", "Espécie"), DBEdit_Esp,
                          fw::label(Panel_Cabecalho, "Label_Serie", "Série"), DBEdit_Serie,
                          fw::label(Panel_Cabecalho, "Label_Emissao", "Emissão"), DBDateEdit_Emissao,
                          fw::label(Panel_Cabecalho, "Label_Saida", "Saída"), DBDateEdit_Saida}),
                   0, 1);
    cab->addWidget(fw::label(Panel_Cabecalho, "Label_Pedido", "Pedido"), 1, 0);
    cab->addLayout(linha({DBEdit_Pedido, b_pedido}), 1, 1);
    cab->addWidget(fw::label(Panel_Cabecalho, "Label_Cliente", "Cliente"), 2, 0);
    cab->addLayout(linha({DBEdit_Cliente, b_cliente, DBEdit_RazaoSocial}), 2, 1);
    cab->addWidget(fw::label(Panel_Cabecalho, "Label_Categoria", "Categoria Nota"), 3, 0);
    cab->addLayout(linha({DBEdit_Categoria, b_categoria, DBEdit_DescricaoCategoria}), 3, 1);
    cab->addWidget(Label_Selo, 4, 0);
    cab->addLayout(linha({DBEdit_SeloNumero, DBEdit_SeloDigito, Label_SeloSerie, DBEdit_SeloSerie}), 4, 1);
    // Spare width goes to the field column, so the captions in column 0 stay as narrow as the
    // longest one, and every row's fields start at the same position.
    cab->setColumnStretch(1, 1);
    fw::layoutOf(this)->addWidget(Panel_Cabecalho);

    // The page control is added with stretch 1 and the header with none, so extra height from
    // enlarging the window goes to the tabs.
    PageControl1 = new TPageControl(this);
    PageControl1->setObjectName("PageControl1");
    TabSheet_Itens = new TTabSheet(PageControl1, "&Itens");
    TabSheet_Itens->setObjectName("TabSheet_Itens");
    TabSheet_Transporte = new TTabSheet(PageControl1, "Trans&porte");
    TabSheet_Transporte->setObjectName("TabSheet_Transporte");
    TabSheet_Valores = new TTabSheet(PageControl1, "&Valores");
    TabSheet_Valores->setObjectName("TabSheet_Valores");
    TabSheet_Titulos = new TTabSheet(PageControl1, QString::fromUtf8("Tít&ulos"));
    TabSheet_Titulos->setObjectName("TabSheet_Titulos");
    fw::layoutOf(this)->addWidget(PageControl1, 1);

    // "&Itens"
    {
        auto* v = new QVBoxLayout(TabSheet_Itens);
        Panel_Itens = new TPanel(TabSheet_Itens);
        Panel_Itens->setObjectName("Panel_Itens");
        auto* h = new QHBoxLayout(Panel_Itens);
        h->setContentsMargins(0, 0, 0, 0);
        DBGrid_Itens = grade(Panel_Itens, "DBGrid_Itens", DS_Item_Saida, kItens);
        // Items are not typed into the grid. Changes go through the three buttons beside it, which
        // lets the item editor handle the weighings and the total.
        DBGrid_Itens->setReadOnly(true);
        B_AdicionaItem = botao(Panel_Itens, "B_AdicionaItem", "&Adiciona");
        B_ModificaItem = botao(Panel_Itens, "B_ModificaItem", "&Modifica");
        B_ExcluiItem = botao(Panel_Itens, "B_ExcluiItem", "&Exclui");
        h->addWidget(DBGrid_Itens, 1);
        h->addLayout(botoes(Panel_Itens, {B_AdicionaItem, B_ModificaItem, B_ExcluiItem}));
        v->addWidget(Panel_Itens, 1);
        auto* g = new TGroupBox(TabSheet_Itens, QString::fromUtf8("&Características dos Volumes"));
        g->setObjectName("GroupBox_Volumes");
        auto* gl = new QHBoxLayout(g);
        DBEdit_EspVolumes = edita(g, "DBEdit_EspVolumes", "ESPECIE_VOLUMES", 130);
        DBEdit_Volumes = edita(g, "DBEdit_Volumes", "QUANTIDADE_VOLUMES", 80);
        DBEdit_Marca = edita(g, "DBEdit_Marca", "MARCA", 100);
        DBEdit_PesoLiquido = edita(g, "DBEdit_PesoLiquido", "PESO_LIQUIDO", 90);
        DBEdit_PesoBruto = edita(g, "DBEdit_PesoBruto", "PESO_BRUTO", 90);
        // The initialiser list needs a single element type. Each pair deduces as a text pointer
        // and a QWidget pointer, since literals of different lengths decay to the same type; the
        // casts also allow a control of another class to join the list. List order is the order on
        // screen, each caption just before its edit.
        for (auto [rotulo, w] : {std::pair{"Espécie", static_cast<QWidget*>(DBEdit_EspVolumes)},
                                 std::pair{"Quantidade", static_cast<QWidget*>(DBEdit_Volumes)},
                                 std::pair{"Marca", static_cast<QWidget*>(DBEdit_Marca)},
                                 std::pair{"Peso Líquido", static_cast<QWidget*>(DBEdit_PesoLiquido)},
                                 std::pair{"Peso Bruto", static_cast<QWidget*>(DBEdit_PesoBruto)}}) {
            gl->addWidget(new TLabel(g, QString::fromUtf8(rotulo)));
            gl->addWidget(w);
        }
        gl->addStretch(1);
        // Shows the same TOTAL_PRODUTOS field as DBEdit_Produtos on the values tab. Both read
        // DS_Nota, so setting the field once updates the two places. It is added after the
        // stretch, which pushes it to the right edge.
        DBEdit_TotalProdutosItens = somenteLeitura(edita(g, "DBEdit_TotalProdutosItens", "TOTAL_PRODUTOS", 100));
        gl->addWidget(fw::label(g, "Label_TotalProdutos", "Total Produtos"));
        gl->addWidget(DBEdit_TotalProdutosItens);
        v->addWidget(g);
        v->addWidget(fw::label(TabSheet_Itens, "Label_ObservacaoCorpo", "&Observação Corpo"));
        DBMemo_ObservacaoCorpo = new TDBMemo(TabSheet_Itens);
        DBMemo_ObservacaoCorpo->setObjectName("DBMemo_ObservacaoCorpo");
        DBMemo_ObservacaoCorpo->setDataSource(DS_Nota);
        DBMemo_ObservacaoCorpo->setDataField("OBSERVACOES_CORPO");
        // The fixed height leaves the remaining space of the tab to the items panel, the one
        // widget added to it with a stretch.
        DBMemo_ObservacaoCorpo->setFixedHeight(60);
        v->addWidget(DBMemo_ObservacaoCorpo);
    }
    // "Trans&porte"
    {
        auto* gl = new QGridLayout(TabSheet_Transporte);
        DBEdit_Transportadora = edita(TabSheet_Transporte, "DBEdit_Transportadora", "SEQUENCIAL_TRANSPORTADORA", 70);
        b_transportadora = busca(TabSheet_Transporte, "b_transportadora");
        DBEdit_RazaoTransportadora = somenteLeitura(
            edita(TabSheet_Transporte, "DBEdit_RazaoTransportadora", "RAZAO_SOCIAL_TRANSPORTADORA", 320));
        DBEdit_Frete = edita(TabSheet_Transporte, "DBEdit_Frete", "FRETE", 100);
        DBEdit_AliquotaFrete = edita(TabSheet_Transporte, "DBEdit_AliquotaFrete", "ALIQUOTA_FRETE", 60);
        DBRadioGroup_TipoFrete = new TDBRadioGroup(TabSheet_Transporte, "Tipo Frete");
        DBRadioGroup_TipoFrete->setObjectName("DBRadioGroup_TipoFrete");
        DBRadioGroup_TipoFrete->setItems({"CIF", "FOB"});
        // Captions and stored values pair up by position: choosing "FOB", the second item, writes
        // "F" to TIPO_FRETE. Reordering or inserting in one list without the other would store the
        // wrong freight type.
        DBRadioGroup_TipoFrete->setValues({"C", "F"});
        DBRadioGroup_TipoFrete->setColumns(2);
        DBRadioGroup_TipoFrete->setDataSource(DS_Nota);
        DBRadioGroup_TipoFrete->setDataField("TIPO_FRETE");
        gl->addWidget(fw::label(TabSheet_Transporte, "Label_Transportadora", "Transportadora"), 0, 0);
        gl->addLayout(linha({DBEdit_Transportadora, b_transportadora, DBEdit_RazaoTransportadora}), 0, 1);
        gl->addWidget(fw::label(TabSheet_Transporte, "Label_Frete", "Valor Frete"), 1, 0);
        gl->addLayout(linha({DBEdit_Frete, fw::label(TabSheet_Transporte, "Label_AliquotaFrete", "Alíquota Frete"),
                             DBEdit_AliquotaFrete, fw::label(TabSheet_Transporte, "Label_Pct", "%")}),
                      1, 1);
        gl->addWidget(DBRadioGroup_TipoFrete, 2, 1, Qt::AlignLeft);
        // Row 3 is empty and absorbs the spare height, keeping the three rows of fields together
        // at the top of the tab.
        gl->setRowStretch(3, 1);
        gl->setColumnStretch(1, 1);
    }
    // "&Valores"
    {
        auto* v = new QVBoxLayout(TabSheet_Valores);
        auto* totais = new TGroupBox(TabSheet_Valores, "Totais Nota");
        totais->setObjectName("GroupBox_Totais");
        auto* th = new QHBoxLayout(totais);
        DBEdit_Produtos = somenteLeitura(edita(totais, "DBEdit_Produtos", "TOTAL_PRODUTOS", 110));
        // A plain label, so it does not follow the data. The starting "0,00" remains until code
        // writes the new sum, which must be repeated after each discount added, changed or removed
        // and whenever another note is shown.
        Label_TotalDesconto = fw::label(totais, "Label_TotalDesconto", "0,00");
        Label_TotalDesconto->setMinimumWidth(90);
        DBEdit_Total = somenteLeitura(edita(totais, "DBEdit_Total", "VALOR_TOTAL", 110));
        th->addWidget(fw::label(totais, "Label_Produtos", "Produtos"));
        th->addWidget(DBEdit_Produtos);
        th->addWidget(fw::label(totais, "Label_Descontos", "Descontos"));
        th->addWidget(Label_TotalDesconto);
        th->addWidget(fw::label(totais, "Label_Total", "Total"));
        th->addWidget(DBEdit_Total);
        th->addStretch(1);
        v->addWidget(totais);
        auto* meio = new QHBoxLayout;
        auto* gd = new TGroupBox(TabSheet_Valores, "&Descontos");
        gd->setObjectName("GroupBox_Descontos");
        auto* gdl = new QHBoxLayout(gd);
        Panel_Descontos = new TPanel(gd);
        Panel_Descontos->setObjectName("Panel_Descontos");
        auto* pdl = new QHBoxLayout(Panel_Descontos);
        pdl->setContentsMargins(0, 0, 0, 0);
        DBGrid_Descontos = grade(Panel_Descontos, "DBGrid_Descontos", DS_Desconto_Nota, kDescontos);
        // Columns is filled inside grade, so the list has to be attached after that call. Each
        // entry repeats the same text in both halves, so what the user sees is also the word used
        // for DESCRICAO_TIPO. Unlike the items, taxes and titles, this grid is left editable.
        DBGrid_Descontos->Columns[0]->PickList = {{"Promocional", "Promocional"},
                                                 {"Especial", "Especial"},
                                                 {"Concedido", "Concedido"},
                                                 {"Troca", "Troca"}};
        B_AdicionaDesconto = botao(Panel_Descontos, "B_AdicionaDesconto", "A&diciona");
        B_ModificaDesconto = botao(Panel_Descontos, "B_ModificaDesconto", "Modi&fica");
        B_ExcluiDesconto = botao(Panel_Descontos, "B_ExcluiDesconto", "E&xclui");
        pdl->addWidget(DBGrid_Descontos, 1);
        pdl->addLayout(botoes(Panel_Descontos, {B_AdicionaDesconto, B_ModificaDesconto, B_ExcluiDesconto}));
        gdl->addWidget(Panel_Descontos);
        // Discounts and taxes share the width 3 to 5, but this minimum comes first. With 800
        // pixels to share, three eighths would be 300, so the discounts keep 360; the plain
        // proportion takes over from 960 pixels, where three eighths is exactly 360.
        gd->setMinimumWidth(360);
        meio->addWidget(gd, 3);
        auto* gt = new TGroupBox(TabSheet_Valores, QString::fromUtf8("&Tributação de Impostos"));
        gt->setObjectName("GroupBox_Tributacao");
        auto* gtl = new QVBoxLayout(gt);
        auto* gth = new QHBoxLayout;
        DBGrid_Tributacao = grade(gt, "DBGrid_Tributacao", DS_Tributacao_Saida, kTributacao);
        DBGrid_Tributacao->setReadOnly(true);
        B_GerarTributacao = botao(gt, "B_GerarTributacao", "Gerar");
        gth->addWidget(DBGrid_Tributacao, 1);
        gth->addLayout(botoes(gt, {B_GerarTributacao}));
        gtl->addLayout(gth);
        // Although placed in the tax group, these two edits are bound to the note and do not
        // change as the user moves through the tax lines above.
        DBEdit_Natureza = somenteLeitura(edita(gt, "DBEdit_Natureza", "CODIGO_NATUREZA_OPERACAO", 70));
        DBEdit_DescricaoNatureza =
            somenteLeitura(edita(gt, "DBEdit_DescricaoNatureza", "DESCRICAO_NATUREZA_OPERACAO", 260));
        gtl->addLayout(linha({fw::label(gt, "Label_Natureza", "Natureza Operação"), DBEdit_Natureza,
                              DBEdit_DescricaoNatureza}));
        meio->addWidget(gt, 5);
        v->addLayout(meio, 1);
        v->addWidget(fw::label(TabSheet_Valores, "Label_Observacoes", "&Observações"));
        DBMemo_Observacoes = new TDBMemo(TabSheet_Valores);
        DBMemo_Observacoes->setObjectName("DBMemo_Observacoes");
        DBMemo_Observacoes->setDataSource(DS_Nota);
        // OBSERVACOES is a different field from OBSERVACOES_CORPO, which the memo on the items tab
        // edits. Text typed in one does not appear in the other.
        DBMemo_Observacoes->setDataField("OBSERVACOES");
        DBMemo_Observacoes->setFixedHeight(60);
        v->addWidget(DBMemo_Observacoes);
    }
    // "Tít&ulos"
    {
        auto* v = new QVBoxLayout(TabSheet_Titulos);
        auto* gl = new QGridLayout;
        // These are plain edits with no data source, so their content is not loaded from the note
        // or posted with it. Code must fill them, read them and clear them when the note changes.
        auto caixa = [this](const char* nome) {
            auto* e = new TEdit(TabSheet_Titulos);
            e->setObjectName(nome);
            e->setFixedWidth(80);
            return e;
        };
        // Starts empty and receives the description of the code typed beside it. The minimum width
        // reserves room, so the row does not shift when a name appears.
        auto nomeDe = [this](const char* nome) {
            TLabel* l = fw::label(TabSheet_Titulos, nome, "");
            l->setMinimumWidth(260);
            return l;
        };
        Edit_Cobranca = caixa("Edit_Cobranca");
        Edit_Agente = caixa("Edit_Agente");
        Edit_Condicao = caixa("Edit_Condicao");
        b_cobranca = busca(TabSheet_Titulos, "b_cobranca");
        b_agente = busca(TabSheet_Titulos, "b_agente");
        b_condicao = busca(TabSheet_Titulos, "b_condicao");
        Label_Cobranca = nomeDe("Label_Cobranca");
        Label_Agente = nomeDe("Label_Agente");
        Label_Condicao = nomeDe("Label_Condicao");
        int l = 0;
        // Each tuple makes one grid row: the caption goes in column 0 at the current row, then the
        // edit, button and description in column 1. The row number is raised in the second call,
        // after the caption has used it, which gives rows 0, 1 and 2. Swapping the two calls would
        // put each caption one row too low.
        for (auto [rotulo, e, b, d] : {std::tuple{"Espécie Cobrança", Edit_Cobranca, b_cobranca, Label_Cobranca},
                                       std::tuple{"Agente Venda", Edit_Agente, b_agente, Label_Agente},
                                       std::tuple{"Condição Pagamento", Edit_Condicao, b_condicao, Label_Condicao}}) {
            gl->addWidget(new TLabel(TabSheet_Titulos, QString::fromUtf8(rotulo)), l, 0);
            gl->addLayout(linha({e, b, d}), l++, 1);
        }
        gl->setColumnStretch(1, 1);
        v->addLayout(gl);
        auto* h = new QHBoxLayout;
        DBGrid_Titulos = grade(TabSheet_Titulos, "DBGrid_Titulos", DS_Titulos, kTitulos);
        // Titles are changed through the buttons beside the grid, never by typing into a cell.
        DBGrid_Titulos->setReadOnly(true);
        B_GerarTitulos = botao(TabSheet_Titulos, "B_GerarTitulos", "G&erar Títulos ");
        B_AdicionarTitulos = botao(TabSheet_Titulos, "B_AdicionarTitulos", "Adiciona&r Títulos");
        B_ModificarTitulos = botao(TabSheet_Titulos, "B_ModificarTitulos", "&Modificar Títu&los");
        h->addWidget(DBGrid_Titulos, 1);
        h->addLayout(botoes(TabSheet_Titulos, {B_GerarTitulos, B_AdicionarTitulos, B_ModificarTitulos}));
        v->addLayout(h, 1);
    }
    resize(900, 640);
}

// Builds the item editor in the same way, with two independent sources: DS_Item for the item's own
// fields and DS_Pesagens for its weighings. DS_Item has no data set yet, so the edits stay empty
// until one is assigned.
TCF_Faturamento_Nota_Saida_Item::TCF_Faturamento_Nota_Saida_Item(QWidget* owner) : TF_DetailGrid2(owner) {
    setObjectName("F_Faturamento_Nota_Saida_Item");
    setCaption("Detalhes Item");
    DS_Item = new TDataSource(this);
    DS_Item->setObjectName("DS_Item");
    Q_Pesagens = consulta(this, "Q_Pesagens");
    DS_Pesagens = fonte(this, "DS_Pesagens", Q_Pesagens);
    // Holds the statements for saving weighings. It is neither linked to Q_Pesagens nor given SQL
    // at this point, so both are needed before it can apply a change.
    Upd_Pesagens = new TUpdateSQL(this);
    Upd_Pesagens->setObjectName("Upd_Pesagens");

    auto* corpo = new QWidget(this);
    auto* gl = new QGridLayout(corpo);
    gl->setContentsMargins(8, 6, 8, 6);
    // Same idea as in the note editor, but bound to DS_Item and always placed on corpo. DS_Item
    // must already exist when it is called.
    auto edita = [this, corpo](const char* nome, const char* campo, int largura) {
        return fw::dbEdit(corpo, nome, DS_Item, campo, largura);
    };
    DBEdit_Produto = edita("DBEdit_Produto", "CODIGO_PRODUTO", 70);
    b_produto = busca(corpo, "b_produto");
    // Calls the shared helper directly, since this form keeps no list of its display edits.
    // DESCRICAO_PRODUTO has to be filled in the item record whenever the product code changes.
    DBEdit_DescricaoProduto = somenteLeitura(edita("DBEdit_DescricaoProduto", "DESCRICAO_PRODUTO", 300));
    DBEdit_Quantidade = edita("DBEdit_Quantidade", "QUANTIDADE", 90);
    DBEdit_ValorUnitario = edita("DBEdit_ValorUnitario", "VALOR_UNITARIO", 90);
    DBEdit_Desconto = edita("DBEdit_Desconto", "DESCONTO", 60);
    // Read-only because the total is worked out from the other fields. Code that alters quantity,
    // weight, price, discount or unit must set VALOR_TOTAL again, as the user cannot correct it
    // here.
    DBEdit_ValorTotal = somenteLeitura(edita("DBEdit_ValorTotal", "VALOR_TOTAL", 100));
    DBEdit_Peso = edita("DBEdit_Peso", "PESO", 90);
    DBEdit_ValorPauta = edita("DBEdit_ValorPauta", "VALOR_UNITARIO_PAUTA", 90);
    // Both discount captions are members, so they can be switched together with DBEdit_Desconto.
    // Hiding the edit alone would leave a stray "Desconto" and "%" in the row.
    Label_Desconto = fw::label(corpo, "Label_Desconto", "Desconto");
    Label_DescontoPct = fw::label(corpo, "Label_DescontoPct", "%");
    DBRadioGroup_Unidade = new TDBRadioGroup(corpo, "");
    DBRadioGroup_Unidade->setObjectName("DBRadioGroup_Unidade");
    DBRadioGroup_Unidade->setItems({"Peso", "Unidade"});
    // Position decides the value: "Peso" stores "P" and "Unidade" stores "U" in
    // TIPO_UNIDADE_MEDIDA. The items grid of the note shows CODIGO_UNIDADE_MEDIDA, a separate
    // field that this choice does not write.
    DBRadioGroup_Unidade->setValues({"P", "U"});
    DBRadioGroup_Unidade->setColumns(2);
    DBRadioGroup_Unidade->setDataSource(DS_Item);
    DBRadioGroup_Unidade->setDataField("TIPO_UNIDADE_MEDIDA");
    auto linha = [](std::initializer_list<QWidget*> ws) {
        auto* h = new QHBoxLayout;
        for (QWidget* w : ws) h->addWidget(w);
        h->addStretch(1);
        return h;
    };
    gl->addWidget(fw::label(corpo, "Label_Produto", "Produto"), 0, 0);
    gl->addLayout(linha({DBEdit_Produto, b_produto, DBEdit_DescricaoProduto}), 0, 1);
    gl->addWidget(fw::label(corpo, "Label_Quantidade", "Quantidade"), 1, 0);
    gl->addLayout(linha({DBEdit_Quantidade, fw::label(corpo, "Label_ValorUnitario", "Valor Unitário"),
                         DBEdit_ValorUnitario, Label_Desconto, DBEdit_Desconto, Label_DescontoPct}),
                  1, 1);
    gl->addWidget(fw::label(corpo, "Label_Peso", "Peso"), 2, 0);
    gl->addLayout(linha({DBEdit_Peso, fw::label(corpo, "Label_ValorPauta", "Valor Unit. Pauta"), DBEdit_ValorPauta,
                         DBRadioGroup_Unidade}),
                  2, 1);
    gl->addWidget(fw::label(corpo, "Label_ValorTotal", "Valor Total"), 3, 0);
    gl->addLayout(linha({DBEdit_ValorTotal}), 3, 1);
    gl->setColumnStretch(1, 1);
    fw::layoutOf(this)->addWidget(corpo);

    GroupBox_Pesagens = new TGroupBox(this, "Pesagens");
    GroupBox_Pesagens->setObjectName("GroupBox_Pesagens");
    auto* ph = new QHBoxLayout(GroupBox_Pesagens);
    // Left editable, so a weighing can be typed straight into its row. The rows belong to
    // Q_Pesagens and are posted separately from the item, which is why the two have to be compared
    // before the item is accepted.
    DBGrid_Pesagens = grade(GroupBox_Pesagens, "DBGrid_Pesagens", DS_Pesagens, kPesagens);
    B_AdicionaPesagem = botao(GroupBox_Pesagens, "B_AdicionaPesagem", "Adiciona");
    B_ModificaPesagem = botao(GroupBox_Pesagens, "B_ModificaPesagem", "Modifica");
    B_ExcluiPesagem = botao(GroupBox_Pesagens, "B_ExcluiPesagem", "Exclui");
    ph->addWidget(DBGrid_Pesagens, 1);
    ph->addLayout(botoes(GroupBox_Pesagens, {B_AdicionaPesagem, B_ModificaPesagem, B_ExcluiPesagem}));
    // Stretch 1 gives the weighings all extra height, while the item fields above keep their
    // natural size.
    fw::layoutOf(this)->addWidget(GroupBox_Pesagens, 1);
    resize(640, 430);
}
