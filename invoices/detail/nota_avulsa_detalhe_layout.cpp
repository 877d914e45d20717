// The layout of the manual note's detail: the header panel, the eight pages
// and the toolbar's close/reopen and cancel buttons.
#include "invoices/detail/nota_avulsa_detalhe.h"

#include "framework/forms/grid_columns.h"
#include "framework/forms/layout_helpers.h"
#include "invoices/list/nota_avulsa.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The query belongs to dono and is left closed and without SQL. Whoever opens it must supply the
// statement first.
TQuery* consulta(QObject* dono, const char* nome) {
    auto* q = new TQuery(dono);
    q->setObjectName(nome);
    q->setDatabaseName("Data_Base");
    return q;
}

// Links a data source to its query, so the query must be created before this is called. Both
// belong to the form, not to the page that shows them.
TDataSource* fonte(QObject* dono, const char* nome, TQuery* q) {
    auto* d = new TDataSource(dono);
    d->setObjectName(nome);
    d->setDataSet(q);
    return d;
}

// A grid page: its command buttons on top, the read-only grid below.
TDBGrid* grade(TTabSheet* pagina, const char* nome, TDataSource* ds, std::span<const fw::GridColumn> colunas,
               std::initializer_list<std::pair<TSpeedButton**, std::pair<const char*, const char*>>> botoes) {
    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(6, 6, 6, 6);
    auto* topo = new QHBoxLayout;
    // Each entry pairs the address of a button member with its object name and caption. The button
    // is created here and stored through that address, so the form's B_ members are unset until
    // grade() has run for their page.
    for (const auto& [b, nt] : botoes) {
        *b = new TSpeedButton(pagina, QString::fromUtf8(nt.second));
        (*b)->setObjectName(nt.first);
        topo->addWidget(*b);
    }
    topo->addStretch(1);
    // addLayout hands the button row over to the page's layout. With no buttons the row has no
    // owner yet and is deleted here, as happens for the "Divergências" page.
    if (botoes.size() > 0) v->addLayout(topo);
    else delete topo;
    auto* g = new TDBGrid(pagina);
    g->setObjectName(nome);
    g->setDataSource(ds);
    g->setReadOnly(true);
    fw::addColumns(g, colunas);
    // The stretch of 1 gives the grid all height the button row does not use.
    v->addWidget(g, 1);
    return g;
}

}  // namespace

// Creates an edit bound to the note through DS_Nota, which must therefore exist before the first
// call. With leitura the field shows a value that is not typed here: it rejects input, is skipped
// by Tab and by clicks, and takes the menu colour to look different from an editable one.
TDBEdit* TCF_Nota_Avulsa_Detalhe::edit(QWidget* pai, const char* nome, const char* campo, int largura, bool leitura) {
    auto* e = fw::dbEdit(pai, nome, DS_Nota, campo, largura);
    if (leitura) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setColor(clMenu);
    }
    return e;
}

// Creates the small "..." button that stands beside a code field. It only builds and names the
// button; no click handler is attached here, so that has to be wired elsewhere through the member
// that receives the result.
TSpeedButton* TCF_Nota_Avulsa_Detalhe::busca(QWidget* pai, const char* nome) {
    auto* b = new TSpeedButton(pai, "...");
    b->setObjectName(nome);
    b->setFixedWidth(24);
    return b;
}

// The order of the steps matters. DS_Nota comes first because every bound field uses it, then the
// header, the pages, the queries with their data sources, and the grids, which need both pages and
// sources. The commands are disabled last, once the grids have created their buttons. ToolBar1,
// PopupMenu1 and PopupMenu2 are used without being created here, so the base constructor has to
// provide them.
TCF_Nota_Avulsa_Detalhe::TCF_Nota_Avulsa_Detalhe(QWidget* owner) : TF_DetailGrid2(owner) {
    setObjectName("F_Nota_Avulsa_Detalhe");
    setCaption(QString::fromUtf8("Detalhes da Nota Fiscal de Saída Manual"));
    DS_Nota = new TDataSource(this);
    DS_Nota->setObjectName("DS_Nota");
    // The detail edits the list's own dataset instead of opening a second one, so both forms share
    // the current record. With any other owner the cast gives null and DS_Nota stays without a
    // dataset until one is assigned.
    if (auto* lista = qobject_cast<TF_Nota_Avulsa*>(owner)) DS_Nota->setDataSet(lista->Q_Nota_Saida);

    // The caption doubles as the open or closed state that B_FecharClick and B_CancelaClick
    // compare against, accelerator mark included. Altering "Fec&har" here alone would make a click
    // on the fresh button take the reopening path.
    B_Fechar = fw::speedButton(ToolBar1, "B_Fechar", "Fec&har", QStyle::SP_DialogApplyButton);
    B_Cancela = fw::speedButton(ToolBar1, "B_Cancela", "Cance&la", QStyle::SP_DialogCancelButton);
    // Closing a note and cancelling its NF-e issued outside come with the closing.
    B_Fechar->setEnabled(false);
    B_Cancela->setEnabled(false);
    // The menu item is tied to B_Fechar, so it has to be created after the button.
    Fechar1 = fw::menuItemFor(PopupMenu1, "Fechar1", "Fecha&r", "Ctrl+R", B_Fechar);

    // ---- header
    Panel1 = new TPanel(this);
    Panel1->setObjectName("Panel1");
    Panel1->setBevelOuter(bvNone);
    // The header grid has six columns, read as three pairs of label and content: 0 and 1, 2 and 3,
    // 4 and 5. A content cell with a span of 3 swallows the middle pair.
    auto* g = new QGridLayout(Panel1);
    g->setContentsMargins(8, 6, 8, 6);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(4);
    // Places a label at row l, column c and the widgets side by side from column c + 1, over span
    // columns. For example c = 0 with span = 3 puts the label in column 0 and the widgets across
    // columns 1 to 3, which leaves column 4 free for the next label. Overlapping cells are not
    // detected, so check the spans of a row before adding to it.
    auto linha = [](QGridLayout* grade, QWidget* pai, int l, int c, const char* nome, const char* texto,
                    std::initializer_list<QWidget*> ws, int span = 1) {
        TLabel* r = fw::label(pai, nome, texto);
        grade->addWidget(r, l, c);
        auto* h = new QHBoxLayout;
        h->setSpacing(4);
        QWidget* ultimo = nullptr;
        for (QWidget* w : ws) {
            h->addWidget(w);
            ultimo = w;
        }
        // If the last widget has no maximum width it absorbs the spare room, as a description
        // field should. If its width is limited, or the list is empty, a trailing stretch takes
        // the room instead and the widgets stay packed to the left.
        if (ultimo && ultimo->maximumWidth() == QWIDGETSIZE_MAX) h->setStretchFactor(ultimo, 1);
        else h->addStretch(1);
        grade->addLayout(h, l, c + 1, 1, span);
        return r;
    };
    // The pattern repeated through this form: an editable code, a search button and a read-only
    // description from another field of the same record. Qt's default tab order follows creation
    // order, so moving these lines also changes how Tab walks the form.
    DBEdit1 = edit(Panel1, "DBEdit1", "CODIGO_CLIENTE", 80);
    b_cliente = busca(Panel1, "b_cliente");
    Txt_Cliente = edit(Panel1, "Txt_Cliente", "RAZAO_SOCIAL_CLIENTE", 0, true);
    linha(g, Panel1, 0, 0, "Label_Cliente", "Cliente", {DBEdit1, b_cliente, Txt_Cliente}, 3);
    DBEdit2 = edit(Panel1, "DBEdit2", "NOTA_SAIDA", 100);
    DBEdit7 = edit(Panel1, "DBEdit7", "NUMERO_COMPLEMENTO", 80);
    // Label_A is the word between the two numbers of a range. It is a member, unlike most labels,
    // so that code outside the constructor can reach it.
    Label_A = fw::label(Panel1, "Label_A", "a");
    DBCheckBox1 = new TDBCheckBox(Panel1, QString::fromUtf8("Nota Impressa Manualmente"));
    DBCheckBox1->setObjectName("DBCheckBox1");
    DBCheckBox1->setDataSource(DS_Nota);
    DBCheckBox1->setDataField("NOTA_MANUAL");
    // The field holds "1" or "0", not a boolean, so both values are spelled out for the check box.
    DBCheckBox1->ValueChecked = "1";
    DBCheckBox1->ValueUnchecked = "0";
    linha(g, Panel1, 0, 4, "Label_Nota", "Número", {DBEdit2, Label_A, DBEdit7, DBCheckBox1});
    DBEdit13 = edit(Panel1, "DBEdit13", "ID_PROPRIEDADE_RURAL", 80);
    b_propriedade = busca(Panel1, "b_propriedade");
    Txt_Propriedade = edit(Panel1, "Txt_Propriedade", "DESCRICAO", 0, true);
    // linha returns its label, which is kept in a member for this row and a few others. The
    // remaining labels can be found only by their object names.
    Label_Propriedade =
        linha(g, Panel1, 1, 0, "Label_Propriedade", "Propriedade", {DBEdit13, b_propriedade, Txt_Propriedade}, 3);
    DBEdit6 = edit(Panel1, "DBEdit6", "NUMERO_PEDIDO", 100);
    b_pedido = busca(Panel1, "b_pedido");
    DBEdit_EmissaoPedido = edit(Panel1, "DBEdit_EmissaoPedido", "EMISSAO_PEDIDO", 100, true);
    Label_Pedido = linha(g, Panel1, 1, 4, "Label_Pedido", "Pedido", {DBEdit6, b_pedido, DBEdit_EmissaoPedido});
    DBEdit4 = edit(Panel1, "DBEdit4", "ESPECIE", 60);
    DBEdit5 = edit(Panel1, "DBEdit5", "SERIE", 50);
    // A label can also stand in the widget list: "Série" sits between the two edits within one
    // cell. The default span of 1 keeps this group in column 1, since the category label takes
    // column 2 of the same row.
    linha(g, Panel1, 2, 0, "Label_Especie", "Espécie", {DBEdit4, fw::label(Panel1, "Label_Serie", "Série"), DBEdit5});
    DBEdit17 = edit(Panel1, "DBEdit17", "SEQUENCIAL_CATEGORIA_PEDIDO", 70);
    b_categoria = busca(Panel1, "b_categoria");
    Txt_Categoria = edit(Panel1, "Txt_Categoria", "DESCRICAO_CATEGORIA", 0, true);
    // The label is in column 2 and the content runs over columns 3 to 5, so this row has only two
    // groups where the rows above also have two but split at column 4.
    linha(g, Panel1, 2, 2, "Label_Categoria", "Categoria", {DBEdit17, b_categoria, Txt_Categoria}, 3);
    DBEdit8 = edit(Panel1, "DBEdit8", "CHAVE_ACESSO_NFE", 0);
    linha(g, Panel1, 3, 0, "Label_Chave", "Chave NF-e", {DBEdit8}, 3);
    // The activity fields sit in a panel of their own, so they can be shown, hidden or enabled
    // together. The panel fills columns 4 and 5 of row 3, next to the access key, which ends at
    // column 3.
    pnlAtividade = new TPanel(Panel1);
    pnlAtividade->setObjectName("pnlAtividade");
    pnlAtividade->setBevelOuter(bvNone);
    auto* pa = new QHBoxLayout(pnlAtividade);
    pa->setContentsMargins(0, 0, 0, 0);
    DBEdit9 = edit(pnlAtividade, "DBEdit9", "CODIGO_ATIVIDADE_SERVICO", 70);
    b_atividade = busca(pnlAtividade, "b_atividade");
    Txt_Atividade = edit(pnlAtividade, "Txt_Atividade", "DESCRICAO_COD_ATIVIDADE", 0, true);
    pa->addWidget(fw::label(pnlAtividade, "Label_Atividade", "Atividade"));
    pa->addWidget(DBEdit9);
    pa->addWidget(b_atividade);
    pa->addWidget(Txt_Atividade, 1);
    g->addWidget(pnlAtividade, 3, 4, 1, 2);
    // Columns 3 and 5 share the extra width equally when the window grows; the label columns keep
    // their natural size.
    g->setColumnStretch(3, 1);
    g->setColumnStretch(5, 1);

    // ---- pages
    PageControl1 = new TPageControl(this);
    PageControl1->setObjectName("PageControl1");
    // Takes the member pointer by reference and fills it. TabSheet6 must remain the divergences
    // page, because Verifica_Divergencias brings it to the front by that member when the
    // validation finds something.
    auto aba = [&](TTabSheet*& t, const char* nome, const char* texto) {
        t = new TTabSheet(PageControl1, QString::fromUtf8(texto));
        t->setObjectName(nome);
    };
    aba(TabSheet1, "TabSheet1", "Corpo da Nota");
    aba(TabSheet2, "TabSheet2", "Transportador/Volumes");
    aba(TabSheet3, "TabSheet3", "Itens");
    aba(TabSheet4, "TabSheet4", "Títulos");
    aba(TabSheet5, "TabSheet5", "Tributação");
    aba(TabSheet6, "TabSheet6", "Divergências");
    aba(TabSheet7, "TabSheet7", "Documentos Referenciados");
    aba(TabSheet8, "TabSheet8", "Container");

    // "Corpo da Nota".
    auto* c = new QGridLayout(TabSheet1);
    c->setContentsMargins(8, 8, 8, 8);
    c->setHorizontalSpacing(8);
    c->setVerticalSpacing(5);
    // Same binding as edit(), but for dates and with a fixed width, so linha adds its trailing
    // stretch after such a field.
    auto data = [&](QWidget* pai, const char* nome, const char* campo) {
        auto* d = new TDBDateEdit(pai);
        d->setObjectName(nome);
        d->setDataSource(DS_Nota);
        d->setDataField(campo);
        d->setFixedWidth(110);
        return d;
    };
    DBDateEdit_Emissao = data(TabSheet1, "DBDateEdit_Emissao", "DATA_EMISSAO");
    DBDateEdit_Saida = data(TabSheet1, "DBDateEdit_Saida", "DATA_SAIDA");
    linha(c, TabSheet1, 0, 0, "Label_Emissao", "Emissão", {DBDateEdit_Emissao});
    linha(c, TabSheet1, 0, 2, "Label_Saida", "Saída", {DBDateEdit_Saida});
    DBEdit10 = edit(TabSheet1, "DBEdit10", "CODIGO_INDICE", 50);
    b_indice = busca(TabSheet1, "b_indice");
    Txt_Indice = edit(TabSheet1, "Txt_Indice", "DESCRICAO_INDICE", 0, true);
    linha(c, TabSheet1, 0, 4, "Label_Moeda", "Moeda", {DBEdit10, b_indice, Txt_Indice});
    // Builds a right-aligned amount field on the first page. Inside this constructor the name
    // means this lambda, not the valor() with which the closing code reads a field's value.
    auto valor = [&](const char* nome, const char* campo) {
        TDBEdit* e = edit(TabSheet1, nome, campo, 120);
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    DBEdit_TotalProdutos = valor("DBEdit_TotalProdutos", "TOTAL_PRODUTOS");
    DBEdit_ValorTotal = valor("DBEdit_ValorTotal", "VALOR_TOTAL");
    // B_FecharClick reads this field when closing: an amount above 0 is apportioned after the
    // check, while 0 or an empty field, which converts to 0, skips that step.
    DBEdit_Frete = valor("DBEdit_Frete", "FRETE");
    linha(c, TabSheet1, 1, 0, "Label_TotalProdutos", "Total Produtos", {DBEdit_TotalProdutos});
    linha(c, TabSheet1, 1, 2, "Label_ValorTotal", "Valor Total", {DBEdit_ValorTotal});
    linha(c, TabSheet1, 1, 4, "Label_Frete", "Frete", {DBEdit_Frete});
    DBEdit_ValorIpi = valor("DBEdit_ValorIpi", "VALOR_IPI");
    DBEdit_Despesas = valor("DBEdit_Despesas", "DESPESAS_ACESSORIAS");
    DBEdit_IcmsSt = valor("DBEdit_IcmsSt", "VALOR_ICMS_ST");
    linha(c, TabSheet1, 2, 0, "Label_ValorIpi", "Valor IPI", {DBEdit_ValorIpi});
    linha(c, TabSheet1, 2, 2, "Label_Despesas", "Despesas Acessórias", {DBEdit_Despesas});
    linha(c, TabSheet1, 2, 4, "Label_IcmsSt", "Valor ICMS ST", {DBEdit_IcmsSt});
    DBEdit_AliquotaFrete = valor("DBEdit_AliquotaFrete", "ALIQUOTA_FRETE");
    DBEdit_Desconto = valor("DBEdit_Desconto", "DESCONTO_VALOR");
    DBEdit_SeloFiscal = edit(TabSheet1, "DBEdit_SeloFiscal", "SELO_FISCAL", 120);
    linha(c, TabSheet1, 3, 0, "Label_AliquotaFrete", "Alíquota Frete", {DBEdit_AliquotaFrete});
    // The row has three groups, at columns 0, 2 and 4, each with a single content column. The
    // labels of the last two are kept in members.
    Label_Desconto = linha(c, TabSheet1, 3, 2, "Label_Desconto", "Descontos", {DBEdit_Desconto});
    Label_SeloFiscal = linha(c, TabSheet1, 3, 4, "Label_SeloFiscal", "Selo Fiscal", {DBEdit_SeloFiscal});
    DBEdit11 = edit(TabSheet1, "DBEdit11", "CODIGO_CONDICAO_PAGAMENTO", 70);
    b_condicao = busca(TabSheet1, "b_condicao");
    Txt_Condicao = edit(TabSheet1, "Txt_Condicao", "DESCRICAO_CONDICAO_PAGAMENTO", 0, true);
    linha(c, TabSheet1, 4, 0, "Label_Condicao", "Condição Pagto.", {DBEdit11, b_condicao, Txt_Condicao}, 3);
    DBEdit12 = edit(TabSheet1, "DBEdit12", "ID_ESPECIE_COBRANCA", 60);
    b_especie_cobranca = busca(TabSheet1, "b_especie_cobranca");
    Txt_EspecieCobranca = edit(TabSheet1, "Txt_EspecieCobranca", "DESCRICAO_ESPECIE_COBRANCA", 0, true);
    linha(c, TabSheet1, 5, 0, "Label_EspecieCobranca", "Espécie Cobrança",
          {DBEdit12, b_especie_cobranca, Txt_EspecieCobranca}, 3);
    // The minimum height keeps a few lines of each text visible when the page is short of room.
    auto memo = [&](const char* nome, const char* campo) {
        auto* m = new TDBMemo(TabSheet1);
        m->setObjectName(nome);
        m->setDataSource(DS_Nota);
        m->setDataField(campo);
        m->setMinimumHeight(60);
        return m;
    };
    DBMemo1 = memo("DBMemo1", "OBSERVACOES_CORPO");
    DBMemo2 = memo("DBMemo2", "OBSERVACOES_ADICIONAIS");
    // The memos bypass linha because their labels must align with the top of a tall field instead
    // of its middle. Each memo covers columns 1 to 5, the full width beside its label.
    c->addWidget(fw::label(TabSheet1, "Label_ObsCorpo", "Observações do Corpo"), 6, 0, Qt::AlignTop);
    c->addWidget(DBMemo1, 6, 1, 1, 5);
    c->addWidget(fw::label(TabSheet1, "Label_ObsAdicionais", "Observações Adicionais"), 7, 0, Qt::AlignTop);
    c->addWidget(DBMemo2, 7, 1, 1, 5);
    // The referenced note of a complement.
    PainelNotaReferencia = new TPanel(TabSheet1);
    PainelNotaReferencia->setObjectName("PainelNotaReferencia");
    auto* pr = new QHBoxLayout(PainelNotaReferencia);
    pr->setContentsMargins(4, 2, 4, 2);
    DBEdtNotaRef = fw::dbEdit(PainelNotaReferencia, "DBEdtNotaRef", DS_Nota, "NUMERO_NOTA_REFERENCIADA", 100);
    DBEdit_EspecieRef = fw::dbEdit(PainelNotaReferencia, "DBEdit_EspecieRef", DS_Nota, "ESPECIE_REFERENCIADA", 60);
    DBEdit_SerieRef = fw::dbEdit(PainelNotaReferencia, "DBEdit_SerieRef", DS_Nota, "SERIE_REFERENCIADA", 50);
    pr->addWidget(fw::label(PainelNotaReferencia, "Label_NotaRef", "Nota Referenciada"));
    pr->addWidget(DBEdtNotaRef);
    b_nota_referencia = busca(PainelNotaReferencia, "b_nota_referencia");
    pr->addWidget(b_nota_referencia);
    pr->addWidget(fw::label(PainelNotaReferencia, "Label_EspecieRef", "Espécie"));
    pr->addWidget(DBEdit_EspecieRef);
    pr->addWidget(fw::label(PainelNotaReferencia, "Label_SerieRef", "Série"));
    pr->addWidget(DBEdit_SerieRef);
    GroupBox2 = new TGroupBox(PainelNotaReferencia, QString::fromUtf8("Finalidade"));
    GroupBox2->setObjectName("GroupBox2");
    auto* gb = new QHBoxLayout(GroupBox2);
    gb->setContentsMargins(4, 0, 4, 0);
    DBRadioGroup1 = new TDBRadioGroup(GroupBox2);
    DBRadioGroup1->setObjectName("DBRadioGroup1");
    DBRadioGroup1->setItems({"Complemento", "Ajuste"});
    // Labels and stored values are matched by position: "Complemento" writes "2" to
    // FINALIDADE_EMISSAO and "Ajuste" writes "3". Reordering one list without the other would
    // store the wrong purpose.
    DBRadioGroup1->setValues({"2", "3"});
    DBRadioGroup1->setColumns(2);
    DBRadioGroup1->setDataSource(DS_Nota);
    DBRadioGroup1->setDataField("FINALIDADE_EMISSAO");
    gb->addWidget(DBRadioGroup1);
    pr->addWidget(GroupBox2);
    pr->addStretch(1);
    c->addWidget(PainelNotaReferencia, 8, 0, 1, 6);
    // The referenced fiscal coupon.
    PainelCupomFiscal = new TPanel(TabSheet1);
    PainelCupomFiscal->setObjectName("PainelCupomFiscal");
    auto* pc = new QHBoxLayout(PainelCupomFiscal);
    pc->setContentsMargins(4, 2, 4, 2);
    DBEdit26 = fw::dbEdit(PainelCupomFiscal, "DBEdit26", DS_Nota, "CODIGO_PDV", 80);
    Txt_Pdv = fw::dbEdit(PainelCupomFiscal, "Txt_Pdv", DS_Nota, "NOME_PDV", 0);
    // Made read-only and grey by hand, because the field comes straight from fw::dbEdit. Unlike
    // edit() with leitura, this leaves its focus policy as it was.
    Txt_Pdv->setReadOnly(true);
    Txt_Pdv->setColor(clMenu);
    DBEdit25 = fw::dbEdit(PainelCupomFiscal, "DBEdit25", DS_Nota, "NUMERO_CUPOM_FISCAL", 100);
    cxDBDateEdit1 = new TDBDateEdit(PainelCupomFiscal);
    cxDBDateEdit1->setObjectName("cxDBDateEdit1");
    cxDBDateEdit1->setDataSource(DS_Nota);
    cxDBDateEdit1->setDataField("DATA_EMISSAO_CUPOM_FISCAL");
    cxDBDateEdit1->setFixedWidth(110);
    pc->addWidget(fw::label(PainelCupomFiscal, "Label_Ecf", "Equipamento ECF"));
    pc->addWidget(DBEdit26);
    b_pdv = busca(PainelCupomFiscal, "b_pdv");
    pc->addWidget(b_pdv);
    // The stretch goes to the name, so the code, coupon number and date keep their widths when the
    // page widens.
    pc->addWidget(Txt_Pdv, 1);
    pc->addWidget(fw::label(PainelCupomFiscal, "Label_Cupom", "Cupom"));
    pc->addWidget(DBEdit25);
    b_cupom = busca(PainelCupomFiscal, "b_cupom");
    pc->addWidget(b_cupom);
    pc->addWidget(fw::label(PainelCupomFiscal, "Label_DataCupom", "Data"));
    pc->addWidget(cxDBDateEdit1);
    c->addWidget(PainelCupomFiscal, 9, 0, 1, 6);
    // Row 10 holds nothing; its stretch collects the spare height so that the rows above are not
    // pulled apart.
    c->setRowStretch(10, 1);
    c->setColumnStretch(5, 1);

    // "Transportador/Volumes".
    auto* t = new QGridLayout(TabSheet2);
    t->setContentsMargins(8, 8, 8, 8);
    t->setHorizontalSpacing(8);
    t->setVerticalSpacing(5);
    DBEdit14 = edit(TabSheet2, "DBEdit14", "SEQUENCIAL_TRANSPORTADORA", 70);
    b_transportadora = busca(TabSheet2, "b_transportadora");
    Txt_Transportadora = edit(TabSheet2, "Txt_Transportadora", "RAZAO_SOCIAL_TRANSPORTADORA", 0, true);
    linha(t, TabSheet2, 0, 0, "Label_Transportadora", "Transportador", {DBEdit14, b_transportadora, Txt_Transportadora}, 3);
    // Only created and placed here. Its list and its bound field are set further down, after
    // DS_ModalidadeFrete exists.
    DBLookupComboBox_Frete = new TDBLookupComboBox(TabSheet2);
    DBLookupComboBox_Frete->setObjectName("DBLookupComboBox_Frete");
    DBLookupComboBox_Frete->setMinimumWidth(360);
    linha(t, TabSheet2, 1, 0, "Label_ModalidadeFrete", "Modalidade Frete", {DBLookupComboBox_Frete}, 3);
    DBEdit15 = edit(TabSheet2, "DBEdit15", "ID_PESAGEM", 80);
    b_pesagem = busca(TabSheet2, "b_pesagem");
    DBEdit_Placa = edit(TabSheet2, "DBEdit_Placa", "PLACA_VEICULO", 90);
    DBEdit_UfPlaca = edit(TabSheet2, "DBEdit_UfPlaca", "UF_PLACA", 40);
    linha(t, TabSheet2, 2, 0, "Label_Pesagem", "Pesagem", {DBEdit15, b_pesagem});
    // Plate and state share one cell under a single label, in the order in which they are listed.
    linha(t, TabSheet2, 2, 2, "Label_Placa", "Placa", {DBEdit_Placa, DBEdit_UfPlaca});
    DBEdit_EspecieVolumes = edit(TabSheet2, "DBEdit_EspecieVolumes", "ESPECIE_VOLUMES", 120);
    DBEdit_Volumes = edit(TabSheet2, "DBEdit_Volumes", "QUANTIDADE_VOLUMES", 90);
    linha(t, TabSheet2, 3, 0, "Label_EspecieVolumes", "Espécie Volumes", {DBEdit_EspecieVolumes});
    linha(t, TabSheet2, 3, 2, "Label_Volumes", "Quantidade", {DBEdit_Volumes});
    DBEdit_PesoLiquido = edit(TabSheet2, "DBEdit_PesoLiquido", "PESO_LIQUIDO", 110);
    DBEdit_PesoBruto = edit(TabSheet2, "DBEdit_PesoBruto", "PESO_BRUTO", 110);
    linha(t, TabSheet2, 4, 0, "Label_PesoLiquido", "Peso Líquido", {DBEdit_PesoLiquido});
    linha(t, TabSheet2, 4, 2, "Label_PesoBruto", "Peso Bruto", {DBEdit_PesoBruto});
    // The port fields are grouped in a panel that covers all four columns of row 5, so they can be
    // switched as one block.
    pnlEmbarque = new TPanel(TabSheet2);
    pnlEmbarque->setObjectName("pnlEmbarque");
    auto* pe = new QHBoxLayout(pnlEmbarque);
    pe->setContentsMargins(4, 2, 4, 2);
    DBEdit16 = fw::dbEdit(pnlEmbarque, "DBEdit16", DS_Nota, "SEQUENCIAL_PORTO", 70);
    b_porto = busca(pnlEmbarque, "b_porto");
    Txt_Porto = fw::dbEdit(pnlEmbarque, "Txt_Porto", DS_Nota, "DESC_PORTO", 0);
    Txt_Porto->setReadOnly(true);
    Txt_Porto->setColor(clMenu);
    pe->addWidget(fw::label(pnlEmbarque, "Label_Porto", "Porto Embarque"));
    pe->addWidget(DBEdit16);
    pe->addWidget(b_porto);
    pe->addWidget(Txt_Porto, 1);
    t->addWidget(pnlEmbarque, 5, 0, 1, 4);
    // The empty row 6 takes the leftover height and column 3 the leftover width, which keeps the
    // fields at the top left.
    t->setRowStretch(6, 1);
    t->setColumnStretch(3, 1);

    // The grid pages.
    Q_Item_Servico = consulta(this, "Q_Item_Servico");
    Q_Titulo_Receber = consulta(this, "Q_Titulo_Receber");
    Q_Tributacao = consulta(this, "Q_Tributacao");
    Q_Gera_Tributacao = consulta(this, "Q_Gera_Tributacao");
    Q_Gera_Titulo = consulta(this, "Q_Gera_Titulo");
    Q_Parametros = consulta(this, "Q_Parametros");
    Q_UF = consulta(this, "Q_UF");
    Q_Divergencias = consulta(this, "Q_Divergencias");
    Q_NotaSaidaDocumentos = consulta(this, "Q_NotaSaidaDocumentos");
    Q_Container = consulta(this, "Q_Container");
    Q_ModalidadeFrete = consulta(this, "Q_ModalidadeFrete");
    DS_Item_Servico = fonte(this, "DS_Item_Servico", Q_Item_Servico);
    DS_Titulo_Receber = fonte(this, "DS_Titulo_Receber", Q_Titulo_Receber);
    DS_Tributacao = fonte(this, "DS_Tributacao", Q_Tributacao);
    DS_Divergencias = fonte(this, "DS_Divergencias", Q_Divergencias);
    DS_NotaSaidaDocumentos = fonte(this, "DS_NotaSaidaDocumentos", Q_NotaSaidaDocumentos);
    DS_Container = fonte(this, "DS_Container", Q_Container);
    DS_ModalidadeFrete = fonte(this, "DS_ModalidadeFrete", Q_ModalidadeFrete);
    // The combo has two sides. The list side reads the options from Q_ModalidadeFrete and shows
    // DESCRICAO; the data side stores the chosen CODIGO in the note's TIPO_FRETE. The list
    // therefore stays empty until that query is opened.
    DBLookupComboBox_Frete->setListSource(DS_ModalidadeFrete);
    DBLookupComboBox_Frete->setKeyField("CODIGO");
    DBLookupComboBox_Frete->setListField("DESCRICAO");
    DBLookupComboBox_Frete->setDataSource(DS_Nota);
    DBLookupComboBox_Frete->setDataField("TIPO_FRETE");

    // Each column gives the field name, the title and the width. The field names must match what
    // the page's query returns, so a change in that SELECT has to be followed here.
    const fw::GridColumn itens[] = {{"CONTADOR", {"Item"}, 40},
                                    {"TIPO", {"Tipo"}, 40},
                                    {"CODIGO_PRODUTO", {"Produto"}, 80},
                                    {"DESCRICAO_ITEM", {"Descrição"}, 260},
                                    {"CODIGO_UNIDADE_MEDIDA", {"Un."}, 40},
                                    {"QUANTIDADE", {"Quantidade"}, 90},
                                    {"VALOR_UNITARIO", {"Unitário"}, 110},
                                    {"VALOR_TOTAL", {"Total"}, 110},
                                    {"CODIGO_NATUREZA_OPERACAO", {"CFOP"}, 60},
                                    {"CODIGO_SITUACAO_TRIBUTARIA", {"CST"}, 50},
                                    {"ICMS", {"% ICMS"}, 60}};
    // Passing the members' addresses lets grade() create the buttons and fill the members in the
    // same call. They are then ready for the loop that disables them below.
    DBGrid_Itens = grade(TabSheet3, "DBGrid_Itens", DS_Item_Servico, itens,
                         {{&B_AdicionaItem, {"B_AdicionaItem", "A&diciona"}},
                          {&B_ModificaItem, {"B_ModificaItem", "M&odifica"}},
                          {&B_ExcluiItem, {"B_ExcluiItem", "E&xclui"}}});
    const fw::GridColumn titulos[] = {{"NUMERO_TITULO", {"Título"}, 90},
                                      {"DESCRICAO_ESPECIE", {"Espécie"}, 120},
                                      {"DATA_EMISSAO", {"Emissão"}, 90},
                                      {"DATA_VENCIMENTO", {"Vencimento"}, 90},
                                      {"VALOR", {"Valor"}, 110},
                                      {"VALOR_RECEBIDO", {"Recebido"}, 110},
                                      {"VALOR_LIQUIDO", {"Saldo"}, 110},
                                      {"DATA_LIQUIDACAO", {"Liquidação"}, 90},
                                      {"DESCRICAO_ESPECIE_COBRANCA", {"Cobrança"}, 140}};
    DBGrid_Titulos = grade(TabSheet4, "DBGrid_Titulos", DS_Titulo_Receber, titulos,
                           {{&B_AdicionaTitulo, {"B_AdicionaTitulo", "A&diciona"}},
                            {&B_ModificaTitulo, {"B_ModificaTitulo", "M&odifica"}},
                            {&B_ExcluiTitulo, {"B_ExcluiTitulo", "E&xclui"}}});
    const fw::GridColumn tributos[] = {{"CODIGO_NOME_NATUREZA_OPERACAO", {"Natureza de Operação"}, 240},
                                       {"DESCRICAO_TIPO_IMPOSTO", {"Imposto"}, 90},
                                       {"DESCRICAO_TIPO_TRIBUTACAO", {"Tributação"}, 100},
                                       {"BASE_CALCULO", {"Base"}, 110},
                                       {"ALIQUOTA", {"Alíquota"}, 70},
                                       {"IMPOSTO_DEBITADO", {"Imposto Debitado"}, 110},
                                       {"OBSERVACOES", {"Observações"}, 200}};
    // This page has a fourth command for reprocessing. Its accelerators use other letters than the
    // "A&diciona" set of the other pages, for example "Adi&ciona" with C.
    DBGrid_Tributacao = grade(TabSheet5, "DBGrid_Tributacao", DS_Tributacao, tributos,
                              {{&B_AdicionaTributacao, {"B_AdicionaTributacao", "Adi&ciona"}},
                               {&B_ModificaTributacao, {"B_ModificaTributacao", "Modi&fica"}},
                               {&B_ExcluiTributacao, {"B_ExcluiTributacao", "Exclu&i"}},
                               {&B_Reprocessar, {"B_Reprocessar", "Re&processar"}}});
    const fw::GridColumn divergencias[] = {
        {"DESCRICAO", {"Descrição"}, 420}, {"VALOR_A", {"Valor A"}, 110}, {"VALOR_B", {"Valor B"}, 110}};
    // An empty button list: rows here are the outcome of the validation run at closing, not
    // something the user adds or edits. Verifica_Divergencias opens Q_Divergencias just before
    // showing this page.
    DBGrid_Divergencias = grade(TabSheet6, "DBGrid_Divergencias", DS_Divergencias, divergencias, {});
    const fw::GridColumn documentos[] = {{"MODELO", {"Modelo"}, 60},
                                         {"TIPO_DOCUMENTO", {"Tipo"}, 70},
                                         {"ESPECIE", {"Espécie"}, 60},
                                         {"SERIE", {"Série"}, 50},
                                         {"NUMERO_DOCUMENTO", {"Documento"}, 90},
                                         {"CATEGORIA", {"Categoria"}, 70},
                                         {"DATA_EMISSAO", {"Emissão"}, 90},
                                         {"VALOR_TOTAL", {"Valor "}, 100},
                                         {"CHAVE_ACESSO", {"Chave de Acesso"}, 380}};
    // Documents can be added or removed but not modified, so no third button is created.
    DBGrid_Documentos = grade(TabSheet7, "DBGrid_Documentos", DS_NotaSaidaDocumentos, documentos,
                              {{&B_AdicionaDocumento, {"B_AdicionaDocumento", "A&diciona"}},
                               {&B_ExcluiDocumento, {"B_ExcluiDocumento", "E&xclui"}}});
    const fw::GridColumn containers[] = {{"NUMERO_OS", {"Ordem de Serviço"}, 140},
                                         {"NUMERO_CONTAINER", {"Container"}, 140},
                                         {"TIPO_CONTAINER", {"Tipo"}, 140}};
    DBGrid_Container = grade(TabSheet8, "DBGrid_Container", DS_Container, containers,
                             {{&B_AdicionaContainer, {"B_AdicionaContainer", "A&diciona"}},
                              {&B_ModificaContainer, {"B_ModificaContainer", "M&odifica"}},
                              {&B_ExcluiContainer, {"B_ExcluiContainer", "E&xclui"}}});
    // All these items live in one popup menu, and the sets numbered 2, 3 and 4 repeat captions and
    // keys such as Ins and Ctrl+Del. Neither text nor shortcut tells them apart, so code that
    // enables or shows them must pick the set by its member.
    Adiciona2 = fw::menuItem(PopupMenu2, "Adiciona2", "A&diciona", "Ins");
    Modifica2 = fw::menuItem(PopupMenu2, "Modifica2", "M&odifica", "Enter");
    Exclui2 = fw::menuItem(PopupMenu2, "Exclui2", "E&xclui", "Ctrl+Del");
    Adiciona3 = fw::menuItem(PopupMenu2, "Adiciona3", "A&diciona", "Ins");
    Modifica3 = fw::menuItem(PopupMenu2, "Modifica3", "M&odifica", "Enter");
    Exclui3 = fw::menuItem(PopupMenu2, "Exclui3", "E&xclui", "Ctrl+Del");
    Adiciona4 = fw::menuItem(PopupMenu2, "Adiciona4", "A&diciona", "Ins");
    Exclui4 = fw::menuItem(PopupMenu2, "Exclui4", "E&xclui", "Ctrl+Del");
    Reprocessar1 = fw::menuItem(PopupMenu2, "Reprocessar1", "&Reprocessar", "Alt+R");
    // The note's state enables the sub-grids' commands when it is shown.
    for (TSpeedButton* b : {B_AdicionaItem, B_ModificaItem, B_ExcluiItem, B_AdicionaTitulo, B_ModificaTitulo,
                            B_ExcluiTitulo, B_AdicionaTributacao, B_ModificaTributacao, B_ExcluiTributacao,
                            B_Reprocessar, B_AdicionaDocumento, B_ExcluiDocumento, B_AdicionaContainer,
                            B_ModificaContainer, B_ExcluiContainer})
        b->setEnabled(false);
    // Adiciona1, Modifica1 and Exclui1 are not created in this constructor, so the base class must
    // have done it already. The menu items start disabled like the buttons; otherwise a shortcut
    // could still reach a command whose button is greyed out.
    for (TMenuItem* m : {Adiciona1, Modifica1, Exclui1, Adiciona2, Modifica2, Exclui2, Adiciona3, Modifica3, Exclui3,
                         Adiciona4, Exclui4, Reprocessar1})
        m->setEnabled(false);

    // layoutOf may return null. In that case the header and the pages stay children of the form
    // but are not arranged by its layout. The stretch of 1 lets the pages take the height the
    // header does not need.
    if (auto* corpo = fw::layoutOf(this)) {
        corpo->addWidget(Panel1);
        corpo->addWidget(PageControl1, 1);
    }
    resize(980, 660);
}
