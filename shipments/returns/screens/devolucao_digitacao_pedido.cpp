/*
 * Runs the editor for a sales order that belongs to a goods return. The constructor builds the
 * form; LigaPedido attaches an order query owned elsewhere, and pedido() and campo() depend on
 * that link. FormShow and mostra then set filters, locks and panels from the parameters, the user
 * and the order. Field exits turn typed codes into keys and descriptions, and the F3 look-ups go
 * through the same exits. Writes pass through escreve, inside the return's own write or as a
 * separate unit. Closing deletes an unfinished order or creates its shipment.
 */
#include "shipments/returns/screens/devolucao_digitacao_pedido.h"

#include "shipments/returns/screens/devolucao_mercadoria_assistente.h"
#include "shipments/returns/screens/motivo_devolucao.h"

#include "receivables/returns/aprovacao_titulo_pagar_detalhe.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/control_switching.h"
#include "framework/forms/grid_columns.h"
#include "framework/forms/layout_helpers.h"
#include "framework/forms/list_screen.h"
#include "framework/forms/title_sort.h"
#include "framework/routines/u_karvo_lookups.h"
#include "framework/search/dialogos_globais.h"
#include "framework/search/pesquisa_global2.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

// Points to the latest editor built: the constructor sets it, and the destructor clears it only if
// it still points to that instance, so a newer editor is not unhooked by an older one going away.
TF_DevolucaoDigitacaoPedido* F_DevolucaoDigitacaoPedido = nullptr;

namespace {

using namespace shipments;
using shipments::pedido::Recusa;

hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }

// Null, the empty text and text of blanks alone count as empty, so a column holding a single space
// is treated as not filled in.
bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }
bool zero(const QVariant& v) { return vazio(v) || v.toDouble() == 0; }
// A code spliced into a look-up's text: a whole number, never the typed text.
QString num(const QVariant& v) { return QString::number(vazio(v) ? 0 : v.toLongLong()); }
// Wraps text as an SQL string literal and doubles the quotes inside it: a'b becomes 'a''b'. It
// serves the look-ups, whose statement goes to the search form as finished text without bind
// parameters.
QString literal(const QString& t) { return QLatin1Char('\'') + QString(t).replace('\'', "''") + QLatin1Char('\''); }

// The grid's columns by position. The enum below, the read-only list in the constructor and the
// billing columns 7 to 9 that FormShow hides all count positions in this table, so adding or
// moving a row means changing them too.
const fw::GridColumn kItens[] = {
    {"CODIGO_PRODUTO", {"Produto"}, 95},
    {"DESCRICAO_PRODUTO", {"Descrição"}, 240},
    {"VALIDADE", {"Validade"}, 60},
    {"QUANTIDADE", {"Quantidade"}, 80},
    {"TIPO_UNIDADE_MEDIDA", {"Und"}, 40},
    {"VALOR_UNITARIO", {"Unitário"}, 80},
    {"VALOR_TOTAL", {"Total"}, 90},
    {"UNIDADE_MEDIDA_FATURAMENTO", {"Unidade Faturamento"}, 110},
    {"QUANTIDADE_FATURAMENTO", {"Quantidade Faturamento"}, 120},
    {"VALOR_UNITARIO_FATURAMENTO", {"Vr. Unitário Faturamento"}, 130},
};
// Positions in kItens, counted from 0: QUANTIDADE is the fourth row, hence 3.
enum { colQuantidade = 3, colUnidade = 4, colUnitario = 5, colTotal = 6 };

// The small "..." button beside a header field. It gets its click handler later, in the loop over
// buscas.
TSpeedButton* pesquisa(QWidget* p, const char* nome) {
    auto* b = new TSpeedButton(p, "...");
    b->setObjectName(nome);
    b->setFixedWidth(24);
    b->setAutoRaise(false);
    return b;
}

}  // namespace

// Builds the queries, the header, the credit box, the tabs and the grid, then wires the events. No
// order is attached yet: DS_Pedido has no dataset until LigaPedido, so nothing here may call
// campo() or poe().
TF_DevolucaoDigitacaoPedido::TF_DevolucaoDigitacaoPedido(QWidget* owner) : TF_DetailGrid2(owner) {
    setObjectName("F_DevolucaoDigitacaoPedido");
    setCaption(QString::fromUtf8("Digitação Pedido"));
    F_DevolucaoDigitacaoPedido = this;

    DS_Pedido = new TDataSource(this);
    DS_Pedido->setObjectName("DS_Pedido");

    // Item edits are cached and written by ApplyUpdates through upd_Item_Pedido, which has a
    // statement for changes and one for deletions. There is none for inserts, because BeforeInsert
    // below refuses new rows; items come from AdicionaItens and Compoe, which write to the
    // database themselves.
    Q_Item_Pedido = new TQuery(this);
    Q_Item_Pedido->setObjectName("Q_Item_Pedido");
    Q_Item_Pedido->setDatabaseName("Data_Base");
    Q_Item_Pedido->SQL().setText(pedido::SqlItensPedido());
    upd_Item_Pedido = new TUpdateSQL(this);
    upd_Item_Pedido->setObjectName("upd_Item_Pedido");
    upd_Item_Pedido->ModifySQL().setText(pedido::SqlAlteraItem());
    upd_Item_Pedido->DeleteSQL().setText(pedido::SqlExcluiItem());
    Q_Item_Pedido->setCachedUpdates(true);
    Q_Item_Pedido->setUpdateObject(upd_Item_Pedido);
    // Turns an update error into an exception instead of choosing an update action, so
    // ApplyUpdates fails and the error travels out through the escreve call around it.
    Q_Item_Pedido->OnUpdateError = [](TDataSet*, const std::exception& e, TUpdateKind, TUpdateAction&) {
        throw std::runtime_error(e.what());
    };
    Q_Item_Pedido->BeforePost = [this](TDataSet* d) { Q_Item_PedidoBeforePost(d); };
    Q_Item_Pedido->AfterPost = [this](TDataSet* d) { Q_Item_PedidoAfterPost(d); };
    // Abort stops the insert silently, so moving down past the last grid row does not open a blank
    // item.
    Q_Item_Pedido->BeforeInsert = [](TDataSet*) { Abort(); };
    // The formats are set after each open because leItens closes and reopens the query. Totals
    // show two decimals; unit prices show two to four, so 3.5 gets two decimals and 3.4567 keeps
    // its four. FindField lets a column be absent.
    Q_Item_Pedido->AfterOpen = [](TDataSet* d) {
        for (const char* c : {"VALOR_TOTAL", "VALOR_TOTAL_GERAL"})
            if (TField* f = d->FindField(c)) f->setDisplayFormat(",0.00");
        for (const char* c : {"VALOR_UNITARIO", "VALOR_UNITARIO_FATURAMENTO"})
            if (TField* f = d->FindField(c)) f->setDisplayFormat(",0.00##");
    };
    DS_Item_Pedido = new TDataSource(this);
    DS_Item_Pedido->setObjectName("DS_Item_Pedido");
    DS_Item_Pedido->setDataSet(Q_Item_Pedido);

    // Display only: leCredito fills it from the order's client and company, and the boxes bound to
    // it are read-only.
    Q_Credito_Cliente = new TQuery(this);
    Q_Credito_Cliente->setObjectName("Q_Credito_Cliente");
    Q_Credito_Cliente->setDatabaseName("Data_Base");
    Q_Credito_Cliente->SQL().setText(pedido::SqlCreditoCliente());
    Q_Credito_Cliente->AfterOpen = [](TDataSet* d) {
        for (const char* c : {"LIMITE_CREDITO", "LIMITE_DEBITO", "LIMITE_PEDIDO", "PEDIDOS_PENDENTES", "SALDO"})
            if (TField* f = d->FindField(c)) f->setDisplayFormat("#,###,###,##0.00");
    };
    DS_Credito_Cliente = new TDataSource(this);
    DS_Credito_Cliente->setObjectName("DS_Credito_Cliente");
    DS_Credito_Cliente->setDataSet(Q_Credito_Cliente);
    Q_Peso = new TQuery(this);
    Q_Peso->setObjectName("Q_Peso");
    Q_Peso->setDatabaseName("Data_Base");
    Q_Peso->SQL().setText(pedido::SqlPeso());
    DS_Peso = new TDataSource(this);
    DS_Peso->setObjectName("DS_Peso");
    DS_Peso->setDataSet(Q_Peso);

    b_adicionaItens = fw::speedButton(ToolBar1, "b_adicionaItens", "&Adiciona Itens", QStyle::SP_FileDialogNewFolder);
    b_composicao = fw::speedButton(ToolBar1, "b_composicao", QString::fromUtf8("&Composição"), QStyle::SP_FileDialogDetailedView);
    b_excluiItem = fw::speedButton(ToolBar1, "b_excluiItem", "&Exclui Item", QStyle::SP_TrashIcon);
    b_devolucao = fw::speedButton(ToolBar1, "b_devolucao", QString::fromUtf8("&Devolução"), QStyle::SP_FileDialogInfoView);
    b_adicionaItens->OnClick = [this](QObject* s) { b_adicionaItensClick(s); };
    b_composicao->OnClick = [this](QObject* s) { b_composicaoClick(s); };
    b_excluiItem->OnClick = [this](QObject* s) { b_excluiItemClick(s); };
    b_devolucao->OnClick = [this](QObject* s) { b_devolucaoClick(s); };

    // The header.
    auto* cab = new QWidget(this);
    auto* g = new QGridLayout(cab);
    g->setContentsMargins(8, 6, 8, 2);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(4);
    auto edita = [&](const char* nome, const char* campo, int largura) {
        return fw::dbEdit(cab, nome, DS_Pedido, campo, largura);
    };
    // A display field: read-only, in the button colour, and outside the tab order through NoFocus,
    // so Enter or Tab passes over it.
    auto leitura = [&](const char* nome, const char* campo) {
        TDBEdit* e = fw::dbEdit(cab, nome, DS_Pedido, campo);
        e->setReadOnly(true);
        e->setColor(clBtnFace);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    // One header row: label, code field, search button and description field. The edit and botao
    // members point to the form's own pointers, so the loop below can create the widgets and store
    // them in the class in one pass.
    struct Linha {
        const char* rotulo;
        TDBEdit** edit;
        const char* nome;
        const char* campo;
        TSpeedButton** botao;
        const char* nomeBotao;
        const char* nomeDescricao;
        const char* descricao;
    };
    const Linha linhas[] = {
        {"Empresa", &DBEdit_Empresa, "DBEdit_Empresa", "CODIGO_EMPRESA", &b_empresa, "b_empresa", "DBEdit_RazaoSocial",
         "RAZAO_SOCIAL"},
        {"Região", &DBEdit_Regiao, "DBEdit_Regiao", "SEQUENCIAL_REGIAO_VENDA", &b_regiao, "b_regiao",
         "DBEdit_RegiaoDescricao", "REGIAO_VENDA"},
        {"Equipe Venda", &DBEdit_Equipe, "DBEdit_Equipe", "CODIGO_EQUIPE_VENDA", &b_equipe, "b_equipe",
         "DBEdit_EquipeDescricao", "DESCRICAO_EQUIPE_VENDA"},
        {"Agente", &DBEdit_Representante, "DBEdit_Representante", "CODIGO_ENTIDADE_REPRESENTANTE", &b_representante,
         "b_representante", "DBEdit_RepresentanteNome", "NOME_FANTASIA_REPRESENTANTE"},
        {"Cliente", &DBEdit_Cliente, "DBEdit_Cliente", "CODIGO_ENTIDADE_CLIENTE", &b_cliente, "b_cliente",
         "DBEdit_ClienteNome", "NOME_FANTASIA_CLIENTE"},
        {"Seção", &DBEdit_Secao, "DBEdit_Secao", "ID_SECAO_COMERCIAL", &b_secao, "b_secao", "DBEdit_SecaoDescricao",
         "DESCRICAO_SECAO_COMERCIAL"},
        {"Categoria", &DBEdit_Categoria, "DBEdit_Categoria", "SEQUENCIAL_CATEGORIA_PEDIDO", &b_categoria, "b_categoria",
         "DBEdit_CategoriaDescricao", "DESCRICAO_CATEGORIA"},
        {"Tabela Preço", &DBEdit_Tabela, "DBEdit_Tabela", "NUMERO_TABELA", &b_tabela, "b_tabela",
         "DBEdit_TabelaDescricao", "DESCRICAO_TABELA_PRECO"},
        {"Cond. Pagamento", &DBEdit_Condicao, "DBEdit_Condicao", "CODIGO_CONDICAO_PAGAMENTO", &b_condicao, "b_condicao",
         "DBEdit_CondicaoDescricao", "DESCRICAO_CONDICAO_PAGAMENTO"},
        {"Espécie Cobrança", &DBEdit_Especie, "DBEdit_Especie", "ID_ESPECIE_COBRANCA", &b_especie, "b_especie",
         "DBEdit_EspecieDescricao", "DESCRICAO_ESPECIE_COBRANCA"},
    };
    int linha = 0;
    // Each row gets its own panel so that mostra can hide label, field, button and description
    // together. The panel spans the four grid columns, and linha goes on counting for the rows
    // placed below the loop.
    for (const Linha& l : linhas) {
        auto* painel = new QWidget(cab);
        auto* h = new QHBoxLayout(painel);
        h->setContentsMargins(0, 0, 0, 0);
        auto* rotulo = fw::label(painel, nullptr, l.rotulo);
        rotulo->setMinimumWidth(110);
        *l.edit = fw::dbEdit(painel, l.nome, DS_Pedido, l.campo, 80);
        *l.botao = pesquisa(painel, l.nomeBotao);
        TDBEdit* d = fw::dbEdit(painel, l.nomeDescricao, DS_Pedido, l.descricao);
        d->setReadOnly(true);
        d->setColor(clBtnFace);
        d->setFocusPolicy(Qt::NoFocus);
        h->addWidget(rotulo);
        h->addWidget(*l.edit);
        h->addWidget(*l.botao);
        h->addWidget(d, 1);
        g->addWidget(painel, linha++, 0, 1, 4);
        // The address of the member identifies the row, whatever its position in the table. These
        // three panels are kept because their visibility changes: team or region by the typing
        // filter, section by whether the client has sections.
        if (l.edit == &DBEdit_Equipe) Panel_Equipe = painel, painel->setObjectName("Panel_Equipe");
        if (l.edit == &DBEdit_Regiao) Panel_Regiao = painel, painel->setObjectName("Panel_Regiao");
        if (l.edit == &DBEdit_Secao) Panel_Secao = painel, painel->setObjectName("Panel_Secao");
    }
    g->addWidget(fw::label(cab, "Label_Pedido", "Pedido"), linha, 0);
    DBEdit_Pedido = leitura("DBEdit_Pedido", "SEQUENCIAL_PEDIDO");
    g->addWidget(DBEdit_Pedido, linha, 1);
    g->addWidget(fw::label(cab, "Label_Emissao", "Emissão"), linha, 2);
    DBEdit_Emissao = edita("DBEdit_Emissao", "DATA_EMISSAO", 90);
    g->addWidget(DBEdit_Emissao, linha++, 3, Qt::AlignLeft);
    g->addWidget(fw::label(cab, "Label_Chegada", "Chegada"), linha, 0);
    DBEdit_Chegada = edita("DBEdit_Chegada", "DATA_CHEGADA", 90);
    g->addWidget(DBEdit_Chegada, linha, 1, Qt::AlignLeft);
    CheckBox_DataEntrega = new QCheckBox(QString::fromUtf8("Data Entrega"), cab);
    CheckBox_DataEntrega->setObjectName("CheckBox_DataEntrega");
    g->addWidget(CheckBox_DataEntrega, linha, 2);
    DBEdit_DataEntrega = edita("DBEdit_DataEntrega", "DATA_ENTREGA", 90);
    g->addWidget(DBEdit_DataEntrega, linha++, 3, Qt::AlignLeft);
    g->addWidget(fw::label(cab, "Label_PedidoCliente", "Pedido Cliente"), linha, 0);
    DBEdit_PedidoCliente = edita("DBEdit_PedidoCliente", "PEDIDO_CLIENTE", 120);
    g->addWidget(DBEdit_PedidoCliente, linha++, 1, Qt::AlignLeft);
    g->setColumnStretch(3, 1);

    // The client's credit.
    GroupBox_Credito = new QGroupBox(QString::fromUtf8("Situação do Cliente "), this);
    GroupBox_Credito->setObjectName("GroupBox_Credito");
    auto* gc = new QGridLayout(GroupBox_Credito);
    int lc = 0;
    for (auto [rotulo, nome, c] : {std::tuple{"Situação", "DBEdit_Situacao", "DESCRICAO"},
                                   {"Limite Crédito", "DBEdit_LimiteCredito", "LIMITE_CREDITO"},
                                   {"Débito", "DBEdit_LimiteDebito", "LIMITE_DEBITO"},
                                   {"Limite Pedido", "DBEdit_LimitePedido", "LIMITE_PEDIDO"},
                                   {"Pedidos Pendentes", "DBEdit_PedidosPendentes", "PEDIDOS_PENDENTES"},
                                   {"Saldo", "DBEdit_Saldo", "SALDO"}}) {
        gc->addWidget(fw::label(GroupBox_Credito, nullptr, rotulo), lc, 0);
        TDBEdit* e = fw::dbEdit(GroupBox_Credito, nome, DS_Credito_Cliente, c, 120);
        e->setReadOnly(true);
        e->setColor(clBtnFace);
        e->setFocusPolicy(Qt::NoFocus);
        gc->addWidget(e, lc++, 1);
    }
    // Not bound to data: lePeso writes its caption.
    Label_Peso = fw::label(GroupBox_Credito, "Label_Peso", "");
    gc->addWidget(Label_Peso, lc, 0, 1, 2);
    gc->setRowStretch(lc + 1, 1);

    // Observations and discounts.
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    auto* tabObs = new QWidget(PageControl1);
    tabObs->setObjectName("TabObservacoes");
    auto* go = new QGridLayout(tabObs);
    go->addWidget(fw::label(tabObs, nullptr, "Observação"), 0, 0);
    DBEdit_Observacao = fw::dbEdit(tabObs, "DBEdit_Observacao", DS_Pedido, "OBSERVACAO");
    go->addWidget(DBEdit_Observacao, 0, 1);
    go->addWidget(fw::label(tabObs, nullptr, "Observação Nota"), 1, 0);
    DBEdit_ObservacaoNota = fw::dbEdit(tabObs, "DBEdit_ObservacaoNota", DS_Pedido, "OBSERVACAO_NOTA");
    go->addWidget(DBEdit_ObservacaoNota, 1, 1);
    go->addWidget(fw::label(tabObs, nullptr, " Obs. Romaneio "), 2, 0, Qt::AlignTop);
    Memo_ObsRomaneio = new QPlainTextEdit(tabObs);
    Memo_ObsRomaneio->setObjectName("Memo_ObsRomaneio");
    Memo_ObsRomaneio->setMaximumHeight(48);
    go->addWidget(Memo_ObsRomaneio, 2, 1);
    PageControl1->addTab(tabObs, QString::fromUtf8("Observações"));
    TabDescontos = new QWidget(PageControl1);
    TabDescontos->setObjectName("TabDescontos");
    auto* gd = new QGridLayout(TabDescontos);
    int ld = 0;
    // As with the header rows, alvo is the address of the form's member, so arrumaDescontos can
    // later show or hide each discount field by itself.
    for (auto [rotulo, alvo, nome, c] :
         {std::tuple{"Desconto Promocional", &DBEdit_DescontoPromocional, "DBEdit_DescontoPromocional",
                     "DESCONTO_PROMOCIONAL"},
          {"Desconto Financeiro", &DBEdit_DescontoFinanceiro, "DBEdit_DescontoFinanceiro", "DESCONTO_DUPLICATA"},
          {"Desconto Especial", &DBEdit_DescontoEspecial, "DBEdit_DescontoEspecial", "DESCONTO_ESPECIAL"}}) {
        gd->addWidget(fw::label(TabDescontos, nullptr, rotulo), ld, 0);
        *alvo = fw::dbEdit(TabDescontos, nome, DS_Pedido, c, 90);
        gd->addWidget(*alvo, ld++, 1, Qt::AlignLeft);
    }
    gd->setRowStretch(ld, 1);
    PageControl1->addTab(TabDescontos, "Descontos");

    auto* topo = new QHBoxLayout;
    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(cab);
    esquerda->addWidget(PageControl1);
    topo->addLayout(esquerda, 3);
    topo->addWidget(GroupBox_Credito, 1);
    fw::layoutOf(this)->addLayout(topo);

    DBGrid_Itens = new TDBGrid(this);
    DBGrid_Itens->setObjectName("DBGrid_Itens");
    DBGrid_Itens->setDataSource(DS_Item_Pedido);
    fw::addColumns(DBGrid_Itens, kItens);
    // Product, description, expiry, unit and total cannot be typed. The unit still changes through
    // OnKeyPress, and the total through RecalculaLinha.
    for (int c : {0, 1, 2, int(colUnidade), int(colTotal)}) DBGrid_Itens->Columns[c]->setReadOnly(true);
    // Remembers the column just left before any early return, so the value stays right even when
    // nothing else is done. In browse state it opens the row for editing at once, so the user can
    // type without a separate command.
    DBGrid_Itens->OnColEnter = [this](QObject*) {
        const int anterior = colunaAnterior_;
        colunaAnterior_ = DBGrid_Itens->SelectedIndex();
        if (consulta || !Q_Item_Pedido->Active() || Q_Item_Pedido->IsEmpty()) return;
        if (Q_Item_Pedido->State() == dsBrowse) Q_Item_Pedido->Edit();
        // The total is refreshed on leaving a column that feeds it: going from column 5 (price) to
        // 6 recalculates, going from 4 (unit) to 5 does not.
        if (anterior == colQuantidade || anterior == colUnitario) RecalculaLinha();
    };
    // The unit is picked by letter instead of typed: G, K or P gives KG, and N or U gives UN, in
    // either case. Other keys change nothing, and the row must already be in edit state for the
    // value to be set.
    DBGrid_Itens->OnKeyPress = [this](QObject*, QChar& k) {
        if (DBGrid_Itens->SelectedIndex() != colUnidade || Q_Item_Pedido->State() != dsEdit) return;
        const QChar c = k.toUpper();
        if (c == 'G' || c == 'K' || c == 'P') Q_Item_Pedido->FieldByName("TIPO_UNIDADE_MEDIDA")->setValue("KG");
        if (c == 'N' || c == 'U') Q_Item_Pedido->FieldByName("TIPO_UNIDADE_MEDIDA")->setValue("UN");
    };
    // Sorting is ignored while a row is being edited, because ordering by a column works on the
    // query itself and the open edit would be in the way.
    DBGrid_Itens->OnTitleClick = [this](TColumn* c) {
        if (c && Q_Item_Pedido->State() == dsBrowse)
            fw::orderQueryByColumn(Q_Item_Pedido, c->FieldName(), fw::WhereRule::WhenNoOrderLine);
    };
    fw::layoutOf(this)->addWidget(DBGrid_Itens, 1);

    // Exits and look-ups.
    const std::pair<TDBEdit*, void (TF_DevolucaoDigitacaoPedido::*)(QObject*)> saidas[] = {
        {DBEdit_Empresa, &TF_DevolucaoDigitacaoPedido::EmpresaExit},
        {DBEdit_Regiao, &TF_DevolucaoDigitacaoPedido::RegiaoExit},
        {DBEdit_Equipe, &TF_DevolucaoDigitacaoPedido::EquipeExit},
        {DBEdit_Representante, &TF_DevolucaoDigitacaoPedido::RepresentanteExit},
        {DBEdit_Cliente, &TF_DevolucaoDigitacaoPedido::ClienteExit},
        {DBEdit_Categoria, &TF_DevolucaoDigitacaoPedido::CategoriaExit},
        {DBEdit_Tabela, &TF_DevolucaoDigitacaoPedido::TabelaExit},
        {DBEdit_Condicao, &TF_DevolucaoDigitacaoPedido::CondicaoExit},
        {DBEdit_Especie, &TF_DevolucaoDigitacaoPedido::EspecieExit},
        {DBEdit_Secao, &TF_DevolucaoDigitacaoPedido::SecaoExit},
    };
    // The exits are member function pointers, so each handler captures its own f by value and
    // calls it on this form.
    for (auto [e, f] : saidas) e->OnExit = [this, f](QObject* s) { (this->*f)(s); };
    const std::tuple<TSpeedButton*, TDBEdit*, void (TF_DevolucaoDigitacaoPedido::*)(QObject*)> buscas[] = {
        {b_empresa, DBEdit_Empresa, &TF_DevolucaoDigitacaoPedido::buscaEmpresa},
        {b_regiao, DBEdit_Regiao, &TF_DevolucaoDigitacaoPedido::buscaRegiao},
        {b_equipe, DBEdit_Equipe, &TF_DevolucaoDigitacaoPedido::buscaEquipe},
        {b_representante, DBEdit_Representante, &TF_DevolucaoDigitacaoPedido::buscaRepresentante},
        {b_cliente, DBEdit_Cliente, &TF_DevolucaoDigitacaoPedido::buscaCliente},
        {b_categoria, DBEdit_Categoria, &TF_DevolucaoDigitacaoPedido::buscaCategoria},
        {b_tabela, DBEdit_Tabela, &TF_DevolucaoDigitacaoPedido::buscaTabela},
        {b_condicao, DBEdit_Condicao, &TF_DevolucaoDigitacaoPedido::buscaCondicao},
        {b_especie, DBEdit_Especie, &TF_DevolucaoDigitacaoPedido::buscaEspecie},
        {b_secao, DBEdit_Secao, &TF_DevolucaoDigitacaoPedido::buscaSecao},
    };
    // Links each button to its look-up and lets F3 in the field act as a click on it. Testing
    // isEnabled keeps F3 from opening a look-up whose button is locked, such as the price table
    // that came from the client.
    for (auto [b, e, f] : buscas) {
        b->OnClick = [this, f](QObject* s) { (this->*f)(s); };
        e->OnKeyDown = [b](QObject*, int& k, Qt::KeyboardModifiers) {
            if (k == Qt::Key_F3 && b->isEnabled()) b->Click();
        };
    }
    // Enter in the collection kind field goes straight to adding the items, unless that button is
    // disabled because they were already added or the order is only being viewed.
    DBEdit_Especie->OnKeyPress = [this](QObject*, QChar& k) {
        if (k == QChar('\r') && b_adicionaItens->isEnabled()) b_adicionaItens->Click();
    };
    // Clearing the box also clears DATA_ENTREGA, but only while the order is being edited or
    // inserted, since a field cannot be set in browse state. The pedido() test covers a toggle
    // before an order is attached.
    connect(CheckBox_DataEntrega, &QCheckBox::toggled, this, [this](bool marcado) {
        DBEdit_DataEntrega->setEnabled(marcado);
        if (!marcado && pedido() && (pedido()->State() == dsEdit || pedido()->State() == dsInsert))
            poe("DATA_ENTREGA", QVariant());
    });
    resize(1000, 680);
}

// The order query is not created here, and two of its handlers capture this, so they are removed
// before the form goes. The AfterOpen handler captures nothing and may stay.
TF_DevolucaoDigitacaoPedido::~TF_DevolucaoDigitacaoPedido() {
    if (ligado_) {
        ligado_->OnNewRecord = nullptr;
        ligado_->BeforePost = nullptr;
    }
    if (F_DevolucaoDigitacaoPedido == this) F_DevolucaoDigitacaoPedido = nullptr;
}

// Attaches the order query, which stays with its owner. Call it before the query is opened, so the
// AfterOpen formats apply, and before a record is inserted, so the defaults in Q_PedidoNewRecord
// run. It replaces handlers already set on those three events.
void TF_DevolucaoDigitacaoPedido::LigaPedido(TQuery* q) {
    ligado_ = q;
    DS_Pedido->setDataSet(q);
    q->OnNewRecord = [this](TDataSet* d) { Q_PedidoNewRecord(d); };
    q->BeforePost = [this](TDataSet* d) { Q_PedidoBeforePost(d); };
    q->AfterOpen = [](TDataSet* d) {
        if (TField* f = d->FindField("VALOR_TOTAL")) f->setDisplayFormat(",0.00");
        if (TField* f = d->FindField("VALOR_TOTAL_GERAL")) f->setDisplayFormat(",0.00");
        if (TField* f = d->FindField("TOTAL_PESO")) f->setDisplayFormat(",0.0");
    };
}

TQuery* TF_DevolucaoDigitacaoPedido::pedido() const { return ligado_; }
// The return being processed, or null when none is open, as can happen when an order is only
// viewed. Callers test it before use.
ContextoDevolucaoMercadoria* TF_DevolucaoDigitacaoPedido::contexto() const { return F_DevolucaoMercadoria; }
// Needs an attached query and an existing column: neither pedido() nor the field is tested here.
QVariant TF_DevolucaoDigitacaoPedido::campo(const char* nome) const { return pedido()->FieldByName(nome)->Value(); }
// The order must be in edit or insert state, which is why the exits test alterado() before they
// write.
void TF_DevolucaoDigitacaoPedido::poe(const char* nome, const QVariant& valor) {
    pedido()->FieldByName(nome)->setValue(valor);
}
// True while the order has an open edit or insert. The exits start with it so that merely moving
// through the fields of an order at rest changes nothing.
bool TF_DevolucaoDigitacaoPedido::alterado() const {
    return pedido() && (pedido()->State() == dsEdit || pedido()->State() == dsInsert);
}

// Shows the refusal with the icon of its type, then always ends in Abort, so the code after a
// catch that calls it does not run with the refused values. An empty message shows no dialog.
void TF_DevolucaoDigitacaoPedido::recusa(const Recusa& r) {
    if (!r.mensagem.isEmpty())
        MessageDlg(r.mensagem, r.tipo == Recusa::Erro ? mtError : r.tipo == Recusa::Aviso ? mtWarning : mtInformation,
                   mbOK);
    // The team field is the one focus request acted on here, and only while its panel is showing;
    // a hidden field cannot take the focus.
    if (r.foco == u"CODIGO_EQUIPE_VENDA" && DBEdit_Equipe->isVisible()) DBEdit_Equipe->setFocus();
    Abort();
}

// The one door for this form's writes. Inside a return they join the return's own write through
// GravaDentroDaDevolucao; otherwise TudoOuNada runs them on the session. Put statements that must
// succeed or fail together in the same call.
void TF_DevolucaoDigitacaoPedido::escreve(const std::function<void()>& escritas) {
    if (GravaNaDevolucao())
        GravaDentroDaDevolucao(escritas);
    else
        TudoOuNada(sessao(), escritas);
}

// Posts the open edit, which runs Q_PedidoBeforePost and its checks, and then sends the cached
// change to the database. A refusal aborts before ApplyUpdates, so nothing of the order is
// written.
void TF_DevolucaoDigitacaoPedido::gravaPedido() {
    TQuery* q = pedido();
    escreve([q] {
        if (q->State() == dsEdit || q->State() == dsInsert) q->Post();
        q->ApplyUpdates();
    });
    // Comes after escreve has returned: it clears the change cache, and doing that before the
    // write succeeded would lose the pending changes.
    q->CommitUpdates();
}

// A viewed order is never written. Outside a return the base class does the saving; inside one the
// order goes through gravaPedido, so that it takes part in the return's write.
void TF_DevolucaoDigitacaoPedido::Grava() {
    if (consulta) return;
    if (!GravaNaDevolucao()) {
        TF_DetailGrid2::Grava();
        return;
    }
    ExecutaOnExit();
    gravaPedido();
}

// FormClose reads efetivado to decide whether to create the shipment, so it is set before Close.
// When a check refuses the order, Grava leaves by Abort and the form stays open.
void TF_DevolucaoDigitacaoPedido::B_GravaClick(QObject*) {
    efetivado = true;
    Grava();
    Close();
}

// The current order is saved before the next one starts; a refusal stops here and keeps it on
// screen. mostra runs again because locks, panels and the default agent depend on the new record,
// and the items button is freed because the new order has none yet.
void TF_DevolucaoDigitacaoPedido::B_NovoClick(QObject*) {
    Grava();
    Novo();
    mostra();
    b_adicionaItens->setEnabled(true);
}

// Fills in a new order. Its key is drawn from the sequence configured for the company, at once and
// not on saving, because the wizard, the order number and the numbering occurrence need it
// already. The company is that of the return, or the current one when no return is open.
void TF_DevolucaoDigitacaoPedido::Q_PedidoNewRecord(TDataSet* d) {
    ContextoDevolucaoMercadoria* c = contexto();
    const QVariant empresa = c ? c->codigo_empresa_devolucao : EmpresaAtual();
    const QVariant chave = qlonglong(ProximaSequencia(pedido::SequenciaPedido(sessao(), empresa)));
    // FormClose reads this key back from the wizard to find the order it may have to delete or
    // ship.
    if (auto* w = qobject_cast<TF_DevolucaoMercadoriaAssistente*>(Owner())) w->pedido = chave;
    d->FieldByName("SEQUENCIAL_PEDIDO")->setValue(chave);
    d->FieldByName("CODIGO_EMPRESA")->setValue(empresa);
    d->FieldByName("RAZAO_SOCIAL")->setValue(BuscaCampo("KARVO_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", {}, empresa));
    d->FieldByName("USUARIO_DIGITACAO")->setValue(UsuarioAtual());
    d->FieldByName("MERCADO")->setValue("I");
    d->FieldByName("SITUACAO")->setValue("A");
    const QDate hoje = hostdb::clock::today();
    d->FieldByName("DATA_CHEGADA")->setValue(QDateTime(hoje, QTime(0, 0)));
    d->FieldByName("DATA_EMISSAO")->setValue(QDateTime(hoje, QTime(0, 0)));
    d->FieldByName("PERCENTUAL_FATURAMENTO")->setValue("0");
    d->FieldByName("PERCENTUAL_RECEBIMENTO")->setValue("0");
    d->FieldByName("NUMERO_PEDIDO")->setValue(chave.toString());
    d->FieldByName("ORDEM_CARREGAMENTO")->setValue(0);
    // The setting is kept in the wizard whatever its value, but only 1 creates the numbering
    // occurrence, which is written right away, before the order itself is saved.
    const int controla = RetornaConfiguracao("controla_numeracao_pedido").toInt();
    if (auto* w = qobject_cast<TF_DevolucaoMercadoriaAssistente*>(Owner())) w->v_controla_numeracao_pedido = controla;
    if (controla == 1) escreve([&] { pedido::InsereOcorrencia(sessao(), chave, empresa); });
}

// Runs the save checks on a copy of the row. The columns go into a map keyed by upper-case name,
// ChecaPedido tests and completes that map, and the differences come back to the dataset, which
// still accepts values at this point because the post has not happened yet.
void TF_DevolucaoDigitacaoPedido::Q_PedidoBeforePost(TDataSet* d) {
    QVariantMap p;
    for (int i = 0; i < d->FieldCount(); ++i) p[d->Fields(i)->FieldName().toUpper()] = d->Fields(i)->Value();
    // The untouched copy shows afterwards which columns the checks changed.
    const QVariantMap antes = p;
    pedido::ContextoChecagem c;
    // usuario_ is filled by mostra; a post that comes before it falls back to the current user.
    c.usuario = usuario_.isEmpty() ? UsuarioAtual() : usuario_;
    c.filtroDigitacao = vFiltro_digitacao_pedido;
    c.especiePagamentoCliente = especie_pagamento_cliente == 1;
    c.tabelaHabilitada = DBEdit_Tabela->isEnabled();
    c.novo = d->State() == dsInsert;
    c.confirmaMesmaData = [] {
        return MessageDlg(QString::fromUtf8("Já existe pedido para este Cliente nesta mesma data! Deseja continuar?"),
                          mtConfirmation, mbYesNo) == mrYes;
    };
    // recusa ends in Abort, which also cancels the post, so the record stays open for correction
    // and the write-back below is skipped.
    try {
        pedido::ChecaPedido(sessao(), p, c);
    } catch (const Recusa& r) {
        recusa(r);
    }
    // The checks may replace the region key but not its text. If they turn region 3 into 5, the
    // description of 5 is fetched here so that the screen does not keep the name of 3.
    if (antes.value("SEQUENCIAL_REGIAO_VENDA") != p.value("SEQUENCIAL_REGIAO_VENDA"))
        p["REGIAO_VENDA"] = BuscaCampo("KARVO_FIN.REGIAO_VENDA", "DESCRICAO", "SEQUENCIAL_REGIAO_VENDA", {},
                                       p.value("SEQUENCIAL_REGIAO_VENDA"));
    // Writes back only what differs, so untouched columns are not marked as changed. Names that
    // the checks put in the map but the dataset lacks are skipped by FindField.
    for (auto it = p.cbegin(); it != p.cend(); ++it)
        if (TField* f = d->FindField(it.key()); f && antes.value(it.key()) != it.value()) f->setValue(it.value());
}

// Rereads the items for the current order. The parameter needs the query closed and reopened to
// take effect, which loses the position, so a caller that wants to stay on an item passes its key.
void TF_DevolucaoDigitacaoPedido::leItens(const QVariant& localiza) {
    Q_Item_Pedido->Close();
    Q_Item_Pedido->ParamByName("SEQUENCIAL_PEDIDO")->setValue(pedido() ? campo("SEQUENCIAL_PEDIDO") : QVariant());
    Q_Item_Pedido->Open();
    if (!localiza.isNull()) Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", localiza, {});
}

// Takes client, company and order from the current record, so call it after CODIGO_CLIENTE has
// been set, as ClienteExit does.
void TF_DevolucaoDigitacaoPedido::leCredito() {
    Q_Credito_Cliente->Close();
    Q_Credito_Cliente->ParamByName("CODIGO_CLIENTE")->setValue(campo("CODIGO_CLIENTE"));
    Q_Credito_Cliente->ParamByName("CODIGO_EMPRESA")->setValue(campo("CODIGO_EMPRESA"));
    Q_Credito_Cliente->ParamByName("SEQUENCIAL_PEDIDO")->setValue(campo("SEQUENCIAL_PEDIDO"));
    Q_Credito_Cliente->Open();
}

void TF_DevolucaoDigitacaoPedido::lePeso() {
    Q_Peso->Close();
    Q_Peso->ParamByName("SEQUENCIAL_PEDIDO")->setValue(campo("SEQUENCIAL_PEDIDO"));
    Q_Peso->Open();
    // Formatted the Brazilian way with one decimal, whatever the system locale: 1234.56 shows as
    // "Peso: 1.234,6".
    Label_Peso->setCaption(QStringLiteral("Peso: ") +
                           QLocale(QLocale::Portuguese, QLocale::Brazil).toString(Q_Peso->FieldByName("PESO")->AsFloat(), 'f', 1));
}

// Decides which discounts may be typed, from the flags of the agent and of the client. mostra
// calls it for an existing order, and the agent and client exits call it again because a new code
// can change the answer.
void TF_DevolucaoDigitacaoPedido::arrumaDescontos() {
    hostdb::Session& s = sessao();
    auto r = s.prepare(QStringLiteral("SELECT DESCONTO_PROMOCIONAL, DESCONTO_CONCEDIDO, DESCONTO_ESPECIAL "
                                      "  FROM KARVO_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :R"));
    r->bind("R", campo("CODIGO_REPRESENTANTE"));
    r->execute();
    // Without an agent row the three flags count as 0, so no discount is offered.
    const bool tem = r->next();
    const int promocional = tem ? r->value(0).toInt() : 0, concedido = tem ? r->value(1).toInt() : 0,
              especial = tem ? r->value(2).toInt() : 0;
    const int permiteCliente = s.scalar(QStringLiteral("SELECT PERMITIR_DESCONTO_ESPECIAL FROM KARVO_FIN.CLIENTE "
                                                       " WHERE CODIGO_CLIENTE = :C"),
                                        {{"C", campo("CODIGO_CLIENTE")}})
                                   .toInt();
    // The special discount needs both sides: the agent must be entitled to it and the client must
    // accept it.
    const bool especialLiberado = especial == 1 && permiteCliente == 1;
    const int indice = PageControl1->indexOf(TabDescontos);
    const bool mostra = promocional == 1 || concedido == 1 || especialLiberado;
    PageControl1->setTabVisible(indice, mostra);
    if (!mostra) return;
    const std::tuple<bool, TDBEdit*, const char*> campos[] = {
        {promocional == 1, DBEdit_DescontoPromocional, "DESCONTO_PROMOCIONAL"},
        {concedido == 1, DBEdit_DescontoFinanceiro, "DESCONTO_DUPLICATA"},
        {especialLiberado, DBEdit_DescontoEspecial, "DESCONTO_ESPECIAL"}};
    // With promotional 1, financial 0, special 1 and a client flag of 0, the tab shows the
    // promotional field alone; the other two are hidden and, if the order is being edited, set to
    // 0. In browse state only the visibility changes.
    for (auto [visivel, e, c] : campos) {
        e->setVisible(visivel);
        if (!visivel && alterado()) poe(c, 0);
    }
}

// Brings the form in line with the current order: parameters first, then locks, credit, items,
// weight and the user's agent. The order matters: the typing filter is read before the panels and
// the agent block use it, and usuario_ is set before the queries that bind it.
void TF_DevolucaoDigitacaoPedido::mostra() {
    hostdb::Session& s = sessao();
    ContextoDevolucaoMercadoria* c = contexto();
    // Without a return (consult) the order's own company gives the filters.
    const QVariant empresa = c && !consulta ? c->codigo_empresa_devolucao : campo("CODIGO_EMPRESA");
    auto p = s.prepare(QStringLiteral("SELECT FILTRO_CATEGORIA_PEDIDO, FILTRO_DIGITACAO_PEDIDO FROM KARVO_VEN.PARAMETROS "
                                      " WHERE CODIGO_EMPRESA = :E"));
    p->bind("E", empresa);
    p->execute();
    const bool tem = p->next();
    // Without a parameter row the category filter is 0 and the typing filter is empty, which means
    // working by region.
    vFiltroCategoriaVenda = tem ? p->value(0).toInt() : 0;
    vFiltro_digitacao_pedido = tem ? p->value(1).toString() : QString();
    // The two panels exclude each other: 'E' works by sales team, any other value by region.
    Panel_Equipe->setVisible(vFiltro_digitacao_pedido == u"E");
    Panel_Regiao->setVisible(vFiltro_digitacao_pedido != u"E");
    tabela_preco_descentralizada = pedido::TabelaDescentralizada(s, campo("CODIGO_EMPRESA")) ? 1 : 0;
    LimiteItensPedido = RetornaConfiguracao("LIMITE_ITENS_PEDIDO").toInt();
    const bool inserindo = pedido()->State() == dsInsert;
    if (!inserindo) {
        CheckBox_DataEntrega->setChecked(!vazio(campo("DATA_ENTREGA")));
        arrumaDescontos();
    } else {
        // A new order starts without a delivery date, and without the discounts tab until an agent
        // or client has been entered.
        CheckBox_DataEntrega->setChecked(false);
        PageControl1->setTabVisible(PageControl1->indexOf(TabDescontos), false);
    }
    // Set explicitly because toggled fires only when the box changes state: setChecked(false) on a
    // box already clear would leave the date field as it was.
    DBEdit_DataEntrega->setEnabled(CheckBox_DataEntrega->isChecked());
    usuario_ = UsuarioAtual();
    leCredito();
    leItens();
    // MAX gives one row even when the user has no employee record, and NVL turns that null into 1.
    // So a user without a record gets 1, and the region restrictions, which test for 0, do not
    // apply.
    visualizarPedidos_ = s.scalar(QStringLiteral("SELECT NVL(MAX(VISUALIZAR_PEDIDOS), 1) FROM KARVO_RH.FUNCIONARIO "
                                                 " WHERE USERNAME = :U"),
                                  {{"U", usuario_}})
                             .toInt();
    lePeso();
    // A filled TABELA_CLIENTE means that the price table came from the client's record, so it is
    // locked here as in ClienteExit.
    const bool semTabela = vazio(campo("TABELA_CLIENTE"));
    DBEdit_Tabela->setEnabled(semTabela);
    b_tabela->setEnabled(semTabela);
    // The payment condition of an existing order stays open only to users whose flag is 1; on a
    // new order it can be typed by whoever enters it.
    DBEdit_Condicao->setEnabled(inserindo || visualizarPedidos_ == 1);
    Panel_Secao->setVisible(s.scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_VEN.SECAO_COMERCIAL_CLIENTE "
                                                    " WHERE CODIGO_CLIENTE = :C"),
                                     {{"C", campo("CODIGO_CLIENTE")}})
                                .toInt() > 0);
    // The connected user's representative.
    auto r = s.prepare(QStringLiteral("SELECT R.CODIGO_REPRESENTANTE, E.CODIGO_ENTIDADE, E.NOME, R.TIPO_AGENTE "
                                      "  FROM KARVO_FIN.REPRESENTANTE R "
                                      "  JOIN KARVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE "
                                      "  JOIN KARVO_RH.FUNCIONARIO F ON F.ID_ENTIDADE = E.ID_ENTIDADE "
                                      " WHERE F.USERNAME = :U"));
    r->bind("U", usuario_);
    r->execute();
    // When the connected user is an agent and the filter is by team, a new order starts with that
    // agent. Under the region filter the agent fields are left as they are.
    if (r->next()) {
        representanteUsuario_ = r->value(0);
        tipoAgente_ = r->value(3).toString();
        if (vFiltro_digitacao_pedido == u"E") {
            if (inserindo) {
                poe("CODIGO_ENTIDADE_REPRESENTANTE", r->value(1));
                poe("CODIGO_REPRESENTANTE", r->value(0));
                poe("NOME_FANTASIA_REPRESENTANTE", r->value(2));
            }
            // The user's own agent is fixed, except for agent types S and G, who may enter another
            // one.
            DBEdit_Representante->setReadOnly(tipoAgente_ != u"S" && tipoAgente_ != u"G");
        }
    } else {
        // A user who is not an agent starts a new order with the agent empty and is free to type
        // one.
        representanteUsuario_ = QVariant();
        if (inserindo) {
            for (const char* c : {"CODIGO_ENTIDADE_REPRESENTANTE", "CODIGO_REPRESENTANTE", "NOME_FANTASIA_REPRESENTANTE"})
                poe(c, QVariant());
        }
        DBEdit_Representante->setReadOnly(false);
    }
}

// The base class runs first, then mostra, and the button states last, since they depend on the
// order mostra has just read.
void TF_DevolucaoDigitacaoPedido::FormShow(QObject* Sender) {
    FirstTabField = DBEdit_Representante;
    TF_DetailGrid2::FormShow(Sender);
    mostra();
    const bool grade = pedido::ItensDoPedido(sessao(), campo("SEQUENCIAL_PEDIDO")) > 0;
    b_adicionaItens->setEnabled(!consulta);
    // Compoe replaces an item already in the database, so the button needs at least one stored
    // item and an order that is no longer being inserted.
    b_composicao->setEnabled(!consulta && grade && pedido()->State() != dsInsert);
    b_excluiItem->setEnabled(!consulta);
    const bool criterio = sessao()
                              .scalar(QStringLiteral("SELECT HABILITA_CRITERIO_FATURAMENTO FROM KARVO_VEN.PARAMETROS "
                                                     " WHERE CODIGO_EMPRESA = :E"),
                                      {{"E", campo("CODIGO_EMPRESA")}})
                              .toInt() == 1;
    // Columns 7, 8 and 9 are the billing unit, quantity and price in kItens; they appear only for
    // a company whose billing criterion is switched on.
    for (int c : {7, 8, 9}) DBGrid_Itens->Columns[c]->setVisible(criterio);
    // For viewing, everything is disabled in one call and the two ways out are then switched back
    // on, so this must come after the enabling above. The button and menu item would otherwise
    // leave the user without an exit.
    if (consulta) {
        HabilitaControles(this, false);
        B_Sair->setEnabled(true);
        Sair1->setEnabled(true);
        DBGrid_Itens->setReadOnly(true);
        Memo_ObsRomaneio->setReadOnly(true);
    }
}

// Settles what becomes of the order when the editor closes. An order without items is deleted; one
// with unpriced items is deleted if the user agrees, and otherwise the form stays open; a
// confirmed order gets its shipment.
void TF_DevolucaoDigitacaoPedido::FormClose(QObject* Sender, TCloseAction& Action) {
    TQuery* q = pedido();
    // A viewed order, or a form without one, only drops open edits and cached changes. It returns
    // before the deletions and the shipment below, which must not touch an order that is merely
    // being looked at.
    if (consulta || !q) {
        if (q) {
            if (q->State() == dsEdit || q->State() == dsInsert) q->Cancel();
            if (q->CachedUpdates()) q->CancelUpdates();
        }
        return;
    }
    TF_DetailGrid2::FormClose(Sender, Action);
    // The base class may already have refused to close; then the order is still in use and must
    // not be deleted.
    if (Action == caNone) return;
    hostdb::Session& s = sessao();
    auto* w = qobject_cast<TF_DevolucaoMercadoriaAssistente*>(Owner());
    // The key that Q_PedidoNewRecord gave the wizard comes first. The query's own column serves
    // when the owner is not a wizard or holds no key.
    const QVariant chave = w && !w->pedido.isNull() ? w->pedido : campo("SEQUENCIAL_PEDIDO");
    ContextoDevolucaoMercadoria* c = contexto();
    const QVariant devolucao = c ? c->idDevolucao : QVariant();
    bool excluido = false;
    if (pedido::ItensDoPedido(s, chave) == 0) {
        escreve([&] { pedido::ExcluiPedidoSemItens(s, chave, devolucao); });
        excluido = true;
    } else {
        // Asks once, however many items are unpriced: with three items at 0 the first pass either
        // returns with the form kept open or deletes the order and breaks. The count is taken
        // before anything is deleted.
        for (int i = 0, n = int(pedido::ItensSemPreco(s, chave).size()); i < n; ++i) {
            if (MessageDlg(QString::fromUtf8("Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido "
                                             "será excluído. Deseja continuar?"),
                           mtConfirmation, mbYesNo) != mrYes) {
                Action = caNone;
                return;
            }
            // The order is gone: nothing more to ask, no shipment to make.
            escreve([&] { pedido::ExcluiPedido(s, chave, devolucao); });
            excluido = true;
            break;
        }
    }
    // The order's rows are already gone, so the open edit and the cached changes are dropped;
    // applying them later would write to a deleted order. Clearing efetivado and returning keeps a
    // shipment from being made for it.
    if (excluido) {
        if (q->State() != dsBrowse) q->Cancel();
        q->CancelUpdates();
        efetivado = false;
        return;
    }
    // A shipment needs both the confirmation from B_GravaClick and an open return, which supplies
    // carrier, plate and seal. The observations are read from the memo beforehand, outside the
    // write.
    if (efetivado && c) {
        const QString obs = Memo_ObsRomaneio->toPlainText();
        escreve([&] { pedido::GeraRomaneio(s, chave, *c, obs); });
    }
}

void TF_DevolucaoDigitacaoPedido::FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift) {
    TF_DetailGrid2::FormKeyDown(Sender, Key, Shift);
}

// Saves the order if needed, brings in the returned products as items and leaves the grid ready
// for typing quantities. Without a return there are no products to bring, so it does nothing.
void TF_DevolucaoDigitacaoPedido::b_adicionaItensClick(QObject*) {
    ContextoDevolucaoMercadoria* c = contexto();
    if (!c) return;
    TQuery* q = pedido();
    if (alterado()) {
        ExecutaOnExit();
        const QVariant chave = campo("SEQUENCIAL_PEDIDO");
        // The order row and its link to the return are written together, so a failure leaves
        // neither. The order goes first because the link refers to its key.
        escreve([&] {
            q->Post();
            q->ApplyUpdates();
            pedido::LigaPedidoDevolucao(sessao(), c->idDevolucao, chave);
        });
        q->CommitUpdates();
        // Reopens the edit that the post closed, so the header can still be changed and the exits,
        // which test alterado(), keep working.
        q->Edit();
    }
    // A separate write from the one above: if adding the items fails, the saved order and its link
    // are not part of what fails here.
    escreve([&] { pedido::AdicionaItens(sessao(), campo("SEQUENCIAL_PEDIDO"), *c); });
    leItens();
    lePeso();
    DBGrid_Itens->setFocus();
    DBGrid_Itens->setSelectedIndex(colQuantidade);
    if (!Q_Item_Pedido->IsEmpty()) Q_Item_Pedido->Edit();
    // The products are now in the grid, so the button stays off until an item is deleted or a new
    // order starts.
    b_adicionaItens->setEnabled(false);
    b_composicao->setEnabled(true);
}

// Checks the price of an item before it is posted. It gathers the order's keys and the item's
// values, lets ChecaPrecoItem judge them and stores the table and minimum values it answers.
void TF_DevolucaoDigitacaoPedido::Q_Item_PedidoBeforePost(TDataSet* d) {
    // The grid shows KG or UN while the table stores P or U, so the unit is converted first and
    // both the check and the update see the stored form.
    TField* unidade = d->FieldByName("TIPO_UNIDADE_MEDIDA");
    unidade->setValue(pedido::UnidadeGravada(unidade->AsString()));
    pedido::ItemPreco i;
    i.pedido = campo("SEQUENCIAL_PEDIDO");
    i.tabela = campo("SEQUENCIAL_TABELA_PRECO");
    i.empresa = campo("CODIGO_EMPRESA");
    i.cliente = campo("CODIGO_CLIENTE");
    i.condicao = campo("SEQUENCIAL_CONDICAO_PAGAMENTO");
    i.regiao = campo("SEQUENCIAL_REGIAO_VENDA");
    i.representante = campo("CODIGO_REPRESENTANTE");
    i.especie = campo("ID_ESPECIE_COBRANCA");
    i.secao = campo("ID_SECAO_COMERCIAL");
    i.emissao = campo("DATA_EMISSAO").toDate();
    i.produto = d->FieldByName("SEQUENCIAL_PRODUTO")->Value();
    i.codigoProduto = d->FieldByName("CODIGO_PRODUTO")->AsString();
    // The policy's product line is the item's own.
    i.linha = d->FieldByName("SEQUENCIAL_LINHA")->Value();
    i.unidade = unidade->AsString();
    i.quantidade = d->FieldByName("QUANTIDADE")->AsFloat();
    i.valorUnitario = d->FieldByName("VALOR_UNITARIO")->AsFloat();
    i.pesoBruto = d->FieldByName("PESO_BRUTO")->AsFloat();
    i.valorUnitarioTabela = d->FieldByName("VALOR_UNITARIO_TABELA")->Value();
    i.tipoDevolucao = contexto() ? contexto()->tipo : 0;
    i.limiteItens = LimiteItensPedido;
    pedido::PrecoChecado r;
    try {
        r = pedido::ChecaPrecoItem(sessao(), i);
    } catch (const Recusa& e) {
        // The row stays open after a refusal, so the unit is turned back from P to KG or U to UN
        // before the message; otherwise the user would see the stored letter in the grid.
        unidade->setValue(i.unidade == u"P" ? "KG" : i.unidade == u"U" ? "UN" : i.unidade);
        recusa(e);
    }
    // The table price is written even when null, replacing an old one. The two minimums are
    // written only when the check gives them, so earlier values remain otherwise.
    d->FieldByName("VALOR_UNITARIO_TABELA")->setValue(r.VALOR_UNITARIO_TABELA);
    if (!r.VALOR_UNITARIO_MINIMO.isNull()) d->FieldByName("VALOR_UNITARIO_MINIMO")->setValue(r.VALOR_UNITARIO_MINIMO);
    if (!r.PESO_MINIMO_NEGOCIADO.isNull())
        d->FieldByName("PESO_MINIMO_NEGOCIADO")->setValue(r.PESO_MINIMO_NEGOCIADO);
}

// Sends the posted item to the database at once, so an edited row never waits in the cache for the
// order to be saved. If the write fails, the exception leaves before CommitUpdates and the cache
// is kept.
void TF_DevolucaoDigitacaoPedido::Q_Item_PedidoAfterPost(TDataSet* d) {
    const QVariant item = d->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->Value();
    escreve([this] { Q_Item_Pedido->ApplyUpdates(); });
    Q_Item_Pedido->CommitUpdates();
    // The reload closes the very query that is still inside its Post, so it is queued to run after
    // the post has finished. The item key is captured by value because the reload moves the
    // current row. Qt drops the queued call if the form is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this, item] {
            leItens(item);
            lePeso();
            DBGrid_Itens->setSelectedIndex(colQuantidade);
            if (!Q_Item_Pedido->IsEmpty()) Q_Item_Pedido->Edit();
        },
        Qt::QueuedConnection);
}

// Refreshes the total on screen while the row is being typed. In browse state it returns, because
// setting the field there would fail. BeforePost does not read this value.
void TF_DevolucaoDigitacaoPedido::RecalculaLinha() {
    if (!Q_Item_Pedido->Active() || Q_Item_Pedido->IsEmpty() || Q_Item_Pedido->State() == dsBrowse) return;
    const double total = pedido::TotalLinha(Q_Item_Pedido->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString(),
                                            Q_Item_Pedido->FieldByName("QUANTIDADE")->AsFloat(),
                                            Q_Item_Pedido->FieldByName("PESO_BRUTO")->AsFloat(),
                                            Q_Item_Pedido->FieldByName("VALOR_UNITARIO")->AsFloat());
    Q_Item_Pedido->FieldByName("VALOR_TOTAL")->setValue(total);
}

// Deletes the current item and writes the deletion at once. An open edit on the row is given up
// first, so its price check does not run for an item that is about to go.
void TF_DevolucaoDigitacaoPedido::b_excluiItemClick(QObject*) {
    if (!Q_Item_Pedido->Active() || Q_Item_Pedido->IsEmpty()) return;
    if (Q_Item_Pedido->State() != dsBrowse) Q_Item_Pedido->Cancel();
    try {
        escreve([this] {
            Q_Item_Pedido->Delete();
            Q_Item_Pedido->ApplyUpdates();
        });
    } catch (...) {
        // The row has already left the cached dataset when the write fails, so the cache is undone
        // to bring it back before the error goes on.
        Q_Item_Pedido->CancelUpdates();
        throw;
    }
    Q_Item_Pedido->CommitUpdates();
    lePeso();
    // AdicionaItens brings in the products that the order does not hold, so after a deletion it
    // has something to add again.
    b_adicionaItens->setEnabled(true);
}

// Replaces the current item with the components of its product. An order still being inserted is
// refused because its row may not be in the database yet.
void TF_DevolucaoDigitacaoPedido::b_composicaoClick(QObject*) {
    if (!Q_Item_Pedido->Active() || Q_Item_Pedido->IsEmpty() || pedido()->State() == dsInsert) return;
    // Pending header changes are saved first; if a check refuses them, the Abort also stops the
    // composition.
    if (pedido()->State() == dsEdit) {
        ExecutaOnExit();
        gravaPedido();
    }
    // Read the item key only after the cancel, so it comes from the stored row and not from a
    // half-typed one.
    if (Q_Item_Pedido->State() != dsBrowse) Q_Item_Pedido->Cancel();
    const QVariant item = Q_Item_Pedido->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->Value();
    ContextoDevolucaoMercadoria* c = contexto();
    // The components take the unit of the first returned item, or an empty unit when there is no
    // return or it has no items.
    const QString unidade = c && !c->itens_devolvidos.empty() ? c->itens_devolvidos.front().TIPO_UNIDADE_MEDIDA
                                                               : QString();
    try {
        escreve([&] { pedido::Compoe(sessao(), campo("SEQUENCIAL_PEDIDO"), item, unidade); });
    } catch (const Recusa& r) {
        recusa(r);
    }
    leItens();
    lePeso();
    DBGrid_Itens->setSelectedIndex(colQuantidade);
}

// Shows the details of the returned title next to this order, in a modal form that lives only for
// this call.
void TF_DevolucaoDigitacaoPedido::b_devolucaoClick(QObject*) {
    ContextoDevolucaoMercadoria* c = contexto();
    auto* f = TForm::Create<TF_AprovacaoTituloPagarDetalhe>(this);
    F_AprovacaoTituloPagarDetalhe = f;
    // Frees the form on each way out, including an exception from the query or the dialog. The
    // global pointer is cleared before the form is freed, and only if it still points to this one,
    // so it is not left dangling.
    struct Libera {
        TF_AprovacaoTituloPagarDetalhe* f;
        ~Libera() {
            if (F_AprovacaoTituloPagarDetalhe == f) F_AprovacaoTituloPagarDetalhe = nullptr;
            f->Free();
        }
    } libera{f};
    f->titulo_historico = true;
    // The returned title: the open title of the returned order.
    const QVariant devolvido = c ? c->sequencialPedido : QVariant();
    // MIN settles the case of several titles for the returned order by taking the lowest key, and
    // gives null when there is none or no return is open.
    f->sequencial_titulo_receber = sessao().scalar(
        QStringLiteral("SELECT MIN(SEQUENCIAL_TITULO_RECEBER) FROM KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER "
                       " WHERE SEQUENCIAL_PEDIDO = :P"),
        {{"P", devolvido}});
    f->sequencial_pedido = campo("SEQUENCIAL_PEDIDO");
    f->ShowModal();
}

// Exits.

void TF_DevolucaoDigitacaoPedido::EmpresaExit(QObject*) {
    // An empty code leaves the previous company name in place; the name is only looked up for a
    // filled code on an order being edited.
    if (!alterado() || vazio(campo("CODIGO_EMPRESA"))) return;
    poe("RAZAO_SOCIAL", BuscaCampo("KARVO_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", {}, campo("CODIGO_EMPRESA")));
}

// Fills in the region's name. An empty or zero code clears it without complaint.
void TF_DevolucaoDigitacaoPedido::RegiaoExit(QObject*) {
    if (!alterado()) return;
    const QVariant regiao = campo("SEQUENCIAL_REGIAO_VENDA");
    if (zero(regiao)) {
        poe("REGIAO_VENDA", QVariant());
        return;
    }
    // A user whose flag is 0 may use only regions linked to the user name. Another region loses
    // its name and the focus goes back to the field, without a message and without Abort.
    if (visualizarPedidos_ == 0 &&
        sessao()
                .scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_FIN.REGIAO_USUARIO "
                                       " WHERE SEQUENCIAL_REGIAO_VENDA = :R AND USERNAME = :U"),
                        {{"R", regiao}, {"U", usuario_}})
                .toInt() == 0) {
        poe("REGIAO_VENDA", QVariant());
        DBEdit_Regiao->setFocus();
        return;
    }
    poe("REGIAO_VENDA", BuscaCampo("KARVO_FIN.REGIAO_VENDA", "DESCRICAO", "SEQUENCIAL_REGIAO_VENDA", {}, regiao));
}

// Turns the typed team code into its key and name, looking only among the teams linked to the
// user. A code outside them clears both, so the key of the previous team does not remain beside
// the new code.
void TF_DevolucaoDigitacaoPedido::EquipeExit(QObject*) {
    if (!alterado() || vazio(campo("CODIGO_EQUIPE_VENDA"))) return;
    auto q = sessao().prepare(QStringLiteral("SELECT E.ID_EQUIPE_VENDA, E.DESCRICAO FROM KARVO_VEN.EQUIPE_VENDA E "
                                             "  JOIN KARVO_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = E.ID_EQUIPE_VENDA "
                                             " WHERE E.CODIGO_EQUIPE_VENDA = :C AND U.USERNAME = :U"));
    q->bind("C", campo("CODIGO_EQUIPE_VENDA").toLongLong());
    q->bind("U", usuario_);
    q->execute();
    const bool tem = q->next();
    poe("ID_EQUIPE_VENDA", tem ? q->value(0) : QVariant());
    poe("DESCRICAO_EQUIPE_VENDA", tem ? q->value(1) : QVariant());
}

// Turns the typed entity code into the agent's own key, which the later checks and look-ups use.
// Finding the agent also sets the order's form from the agent's default sale and refreshes the
// discounts.
void TF_DevolucaoDigitacaoPedido::RepresentanteExit(QObject*) {
    if (!alterado() || zero(campo("CODIGO_ENTIDADE_REPRESENTANTE"))) return;
    hostdb::Session& s = sessao();
    auto q = s.prepare(QStringLiteral("SELECT R.CODIGO_REPRESENTANTE, E.NOME FROM KARVO_FIN.REPRESENTANTE R "
                                      "  JOIN KARVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE "
                                      " WHERE E.CODIGO_ENTIDADE = :C"));
    q->bind("C", campo("CODIGO_ENTIDADE_REPRESENTANTE").toLongLong());
    q->execute();
    const bool tem = q->next();
    const QVariant codigo = tem ? q->value(0) : QVariant();
    // Under the team filter the agent must belong to a team of the user, and to the chosen team if
    // there is one: with ID_EQUIPE_VENDA null the :E IS NULL test accepts any of the user's teams.
    if (vFiltro_digitacao_pedido == u"E") {
        const bool membro =
            tem && s.scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_VEN.EQUIPE_VENDA_MEMBRO M "
                                           "  JOIN KARVO_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA "
                                           " WHERE M.CODIGO_REPRESENTANTE = :R AND U.USERNAME = :U "
                                           "   AND (:E IS NULL OR M.ID_EQUIPE_VENDA = :E)"),
                            {{"R", codigo}, {"U", usuario_}, {"E", campo("ID_EQUIPE_VENDA")}})
                       .toInt() > 0;
        if (!membro) {
            MessageDlg(QString::fromUtf8("Este representante não existe ou não está relacionado\ncom a Equipe de Venda "
                                         "informada !"),
                       mtWarning, mbOK);
            Abort();
        }
    }
    // Outside the team filter an unknown code gets this far and clears key and name, so the order
    // does not keep the previous agent under the new code.
    poe("CODIGO_REPRESENTANTE", codigo);
    poe("NOME_FANTASIA_REPRESENTANTE", tem ? q->value(1) : QVariant());
    poe("FORMA_PEDIDO", s.scalar(QStringLiteral("SELECT VENDA_PADRAO FROM KARVO_FIN.REPRESENTANTE "
                                                " WHERE CODIGO_REPRESENTANTE = :R"),
                                 {{"R", codigo}}));
    // Must follow the new CODIGO_REPRESENTANTE, which it reads from the order.
    arrumaDescontos();
}

// The client's exit does the most: it resolves the code, runs the client checks, and then proposes
// price table, payment condition and collection kind from the client's record, each only where the
// order has none yet.
void TF_DevolucaoDigitacaoPedido::ClienteExit(QObject*) {
    if (!alterado() || vazio(campo("CODIGO_ENTIDADE_CLIENTE"))) return;
    hostdb::Session& s = sessao();
    auto q = s.prepare(QStringLiteral("SELECT C.CODIGO_CLIENTE, C.NOME_FANTAZIA FROM KARVO_FIN.CLIENTE C "
                                      "  JOIN KARVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE "
                                      " WHERE E.CODIGO_ENTIDADE = :C"));
    q->bind("C", campo("CODIGO_ENTIDADE_CLIENTE").toLongLong());
    q->execute();
    const bool tem = q->next();
    const QVariant cliente = tem ? q->value(0) : QVariant();
    // The checks run before the client's key is written, so a refused client does not replace the
    // one the order had. The question about an order on the same date is asked only for an order
    // being inserted.
    try {
        if (pedido()->State() == dsInsert && pedido::PedidoMesmaData(s, cliente, campo("SEQUENCIAL_PEDIDO")) &&
            MessageDlg(QString::fromUtf8("Já existe pedido para este Cliente nesta mesma data! Deseja continuar?"),
                       mtConfirmation, mbYesNo) != mrYes)
            Abort();
        pedido::ChecaClienteBloqueado(s, cliente);
        pedido::ChecaClienteRepresentante(s, cliente, campo("CODIGO_REPRESENTANTE"));
    } catch (const Recusa& r) {
        recusa(r);
    }
    // From here on the order carries the new client, which arrumaDescontos and leCredito read back
    // through campo().
    poe("CODIGO_CLIENTE", cliente);
    poe("NOME_FANTASIA_CLIENTE", tem ? q->value(1) : QVariant());
    arrumaDescontos();
    leCredito();
    const bool temSecoes = s.scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_VEN.SECAO_COMERCIAL_CLIENTE "
                                                   " WHERE CODIGO_CLIENTE = :C"),
                                    {{"C", cliente}})
                               .toInt() > 0;
    Panel_Secao->setVisible(temSecoes);
    // The client's own table applies only when the client has no sections, since with sections the
    // table comes from the one chosen in SecaoExit. Cancelled tables are left out. Filling
    // TABELA_CLIENTE also keeps the field locked the next time mostra runs.
    if (!temSecoes && vazio(campo("NUMERO_TABELA"))) {
        auto t = s.prepare(QStringLiteral("SELECT T.NUMERO_TABELA, T.DESCRICAO, T.SEQUENCIAL_TABELA_PRECO "
                                          "  FROM KARVO_FIN.CLIENTE C "
                                          "  JOIN KARVO_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = C.SEQUENCIAL_TABELA_PRECO "
                                          " WHERE C.CODIGO_CLIENTE = :C AND NVL(T.CANCELADA, 0) = 0"));
        t->bind("C", cliente);
        t->execute();
        const bool temTabela = t->next();
        if (temTabela) {
            poe("NUMERO_TABELA", t->value(0));
            poe("DESCRICAO_TABELA_PRECO", t->value(1));
            poe("SEQUENCIAL_TABELA_PRECO", t->value(2));
            poe("TABELA_CLIENTE", t->value(0));
        }
        DBEdit_Tabela->setEnabled(!temTabela);
        b_tabela->setEnabled(!temTabela);
    }
    // The conditions allowed for the client's situation are collected, and one is filled in only
    // if it is the sole choice: with one row it is taken, with none or two the user has to choose.
    if (vazio(campo("CODIGO_CONDICAO_PAGAMENTO"))) {
        auto c = s.prepare(QStringLiteral("SELECT CP.CODIGO_CONDICAO_PAGAMENTO, CP.DESCRICAO, CP.SEQUENCIAL_CONDICAO_PAGAMENTO "
                                          "  FROM KARVO_FIN.CONDICAO_SITUACAO CS "
                                          "  JOIN KARVO_FIN.CLIENTE C ON C.CODIGO_SITUACAO = CS.CODIGO_SITUACAO "
                                          "  JOIN KARVO_VEN.CONDICAO_PAGAMENTO CP "
                                          "    ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = CS.SEQUENCIAL_CONDICAO_PAGAMENTO "
                                          " WHERE C.CODIGO_CLIENTE = :C"));
        c->bind("C", cliente);
        c->execute();
        QList<QVariantList> condicoes;
        while (c->next()) condicoes.append({c->value(0), c->value(1), c->value(2)});
        if (condicoes.size() == 1) {
            poe("CODIGO_CONDICAO_PAGAMENTO", condicoes[0][0]);
            poe("DESCRICAO_CONDICAO_PAGAMENTO", condicoes[0][1]);
            poe("SEQUENCIAL_CONDICAO_PAGAMENTO", condicoes[0][2]);
        }
    }
    if (vazio(campo("ID_ESPECIE_COBRANCA"))) {
        // 1 when the client has collection kinds of its own. The flag tells buscaEspecie,
        // EspecieExit and the save checks whether to go by the client's kinds or by the agent's.
        especie_pagamento_cliente =
            s.scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = :C"),
                     {{"C", cliente}})
                        .toInt() > 0
                ? 1
                : 0;
        auto e = s.prepare(QStringLiteral("SELECT EC.ID_ESPECIE_COBRANCA, E.DESCRICAO FROM KARVO_FIN.ESPECIE_COBRANCA_CLIENTE EC "
                                          "  JOIN KARVO_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = EC.ID_ESPECIE_COBRANCA "
                                          " WHERE EC.CODIGO_CLIENTE = :C AND EC.PADRAO = 1"));
        e->bind("C", cliente);
        e->execute();
        QList<QVariantList> especies;
        while (e->next()) especies.append({e->value(0), e->value(1)});
        // A default is proposed only when exactly one kind is marked as such; with two marked, the
        // choice is left to the user.
        if (especies.size() == 1) {
            poe("ID_ESPECIE_COBRANCA", especies[0][0]);
            poe("DESCRICAO_ESPECIE_COBRANCA", especies[0][1]);
        }
    }
    (Panel_Secao->isVisible() ? static_cast<QWidget*>(DBEdit_Secao) : DBEdit_Categoria)->setFocus();
}

// Accepts a category only if it is linked to the agent, the client or either one, as the company's
// filter says. A refused category aborts, and its description is not changed.
void TF_DevolucaoDigitacaoPedido::CategoriaExit(QObject*) {
    if (!alterado() || zero(campo("SEQUENCIAL_CATEGORIA_PEDIDO"))) return;
    const QString rep = QStringLiteral("EXISTS (SELECT 1 FROM KARVO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE X "
                                       "WHERE X.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO "
                                       "AND X.CODIGO_REPRESENTANTE = :R)");
    const QString cli = QStringLiteral("EXISTS (SELECT 1 FROM KARVO_VEN.CATEGORIA_PEDIDO_CLIENTE X "
                                       "WHERE X.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO "
                                       "AND X.CODIGO_CLIENTE = :CL)");
    // Filter 0 asks for a link to the agent, 1 to the client, and other values take either of the
    // two.
    const QString ligada = vFiltroCategoriaVenda == 0 ? rep : vFiltroCategoriaVenda == 1 ? cli : rep + " OR " + cli;
    // The parentheses around the link test are needed for the OR: without them, a category linked
    // to the client would pass whatever code was typed.
    auto q = sessao().prepare(QStringLiteral("SELECT C.DESCRICAO FROM KARVO_VEN.CATEGORIA_PEDIDO C "
                                             " WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = :CAT AND (") +
                              ligada + ")");
    q->bind("CAT", campo("SEQUENCIAL_CATEGORIA_PEDIDO").toLongLong());
    q->bind("R", campo("CODIGO_REPRESENTANTE"));
    q->bind("CL", campo("CODIGO_CLIENTE"));
    q->execute();
    if (!q->next()) {
        MessageDlg(QString::fromUtf8("Essa Categoria não pertence a este Cliente ou Representante!"), mtWarning, mbOK);
        Abort();
    }
    poe("DESCRICAO_CATEGORIA", q->value(0));
}

// Resolves the table number, within the company when tables are decentralised, and checks it
// against the agent. The key and description are written only after the check has passed, so a
// refusal leaves the previous key.
void TF_DevolucaoDigitacaoPedido::TabelaExit(QObject*) {
    if (!alterado() || zero(campo("NUMERO_TABELA"))) return;
    hostdb::Session& s = sessao();
    const bool desc = tabela_preco_descentralizada == 1;
    const QVariant tabela = pedido::TabelaDoNumero(s, campo("NUMERO_TABELA"), campo("CODIGO_EMPRESA"), desc);
    try {
        pedido::ChecaTabelaRepresentante(s, tabela, campo("CODIGO_REPRESENTANTE"), campo("CODIGO_EMPRESA"), desc);
    } catch (const Recusa& r) {
        recusa(r);
    }
    poe("SEQUENCIAL_TABELA_PRECO", tabela);
    poe("DESCRICAO_TABELA_PRECO",
        BuscaCampo("KARVO_VEN.TABELA_PRECO", "DESCRICAO", "SEQUENCIAL_TABELA_PRECO", {}, tabela));
}

// The check comes before the alterado() test, so a condition refused for the client stops the exit
// even on an order at rest; only the writing of key and description needs an open edit.
void TF_DevolucaoDigitacaoPedido::CondicaoExit(QObject*) {
    if (zero(campo("CODIGO_CONDICAO_PAGAMENTO"))) return;
    hostdb::Session& s = sessao();
    const QVariant condicao = pedido::CondicaoDoCodigo(s, campo("CODIGO_CONDICAO_PAGAMENTO"));
    try {
        pedido::ChecaCondicaoCliente(s, condicao, campo("CODIGO_CLIENTE"));
    } catch (const Recusa& r) {
        recusa(r);
    }
    if (!alterado()) return;
    poe("SEQUENCIAL_CONDICAO_PAGAMENTO", condicao);
    poe("DESCRICAO_CONDICAO_PAGAMENTO",
        BuscaCampo("KARVO_VEN.CONDICAO_PAGAMENTO", "DESCRICAO", "SEQUENCIAL_CONDICAO_PAGAMENTO", {}, condicao));
}

// The kind's code is also its key, so only the description remains to be filled in once the check
// accepts it.
void TF_DevolucaoDigitacaoPedido::EspecieExit(QObject*) {
    if (!alterado() || zero(campo("ID_ESPECIE_COBRANCA"))) return;
    try {
        pedido::ChecaEspecie(sessao(), campo("ID_ESPECIE_COBRANCA"), campo("CODIGO_CLIENTE"),
                             campo("CODIGO_REPRESENTANTE"), especie_pagamento_cliente == 1);
    } catch (const Recusa& r) {
        recusa(r);
    }
    poe("DESCRICAO_ESPECIE_COBRANCA",
        BuscaCampo("KARVO_FIN.ESPECIE_COBRANCA", "DESCRICAO", "ID_ESPECIE_COBRANCA", {}, campo("ID_ESPECIE_COBRANCA")));
}

// Choosing a section also sets its price table. The LEFT JOIN keeps a section without a table in
// the result; its three table columns then come back null and clear whatever table the order had.
void TF_DevolucaoDigitacaoPedido::SecaoExit(QObject*) {
    if (!alterado() || vazio(campo("ID_SECAO_COMERCIAL"))) return;
    auto q = sessao().prepare(QStringLiteral("SELECT S.DESCRICAO, T.NUMERO_TABELA, T.DESCRICAO, T.SEQUENCIAL_TABELA_PRECO "
                                             "  FROM KARVO_VEN.SECAO_COMERCIAL S "
                                             "  LEFT JOIN KARVO_VEN.TABELA_PRECO T "
                                             "         ON T.SEQUENCIAL_TABELA_PRECO = S.SEQUENCIAL_TABELA_PRECO "
                                             " WHERE S.ID_SECAO_COMERCIAL = :S"));
    q->bind("S", campo("ID_SECAO_COMERCIAL").toLongLong());
    q->execute();
    // An unknown section changes nothing, so description and table stay as they were.
    if (!q->next()) return;
    poe("DESCRICAO_SECAO_COMERCIAL", q->value(0));
    poe("NUMERO_TABELA", q->value(1));
    poe("DESCRICAO_TABELA_PRECO", q->value(2));
    poe("SEQUENCIAL_TABELA_PRECO", q->value(3));
}

// Look-ups: every code and the user name enter the text as a number or a
// quoted literal.

QVariant TF_DevolucaoDigitacaoPedido::busca(const QString& sql, int campoPadrao) {
    return F_PesquisaGlobal2->Open(sql, 1, campoPadrao, 1, pgWordSearch);
}

namespace {
// Puts the code chosen in a look-up into its field and runs the field's exit, so a chosen code
// gets the same checks and descriptions as a typed one. A null choice leaves the order untouched.
void escolhe(TF_DevolucaoDigitacaoPedido* f, TDBEdit* e, const char* campo, const QVariant& v, void (TF_DevolucaoDigitacaoPedido::*saida)(QObject*)) {
    if (v.isNull()) return;
    TDataSet* d = f->DS_Pedido->DataSet();
    // The exits ignore an order at rest, so the edit must be open before the value is set and
    // saida is called.
    if (d->State() == dsBrowse) d->Edit();
    d->FieldByName(campo)->setValue(v);
    (f->*saida)(e);
}
}  // namespace

void TF_DevolucaoDigitacaoPedido::buscaEmpresa(QObject*) {
    escolhe(this, DBEdit_Empresa, "CODIGO_EMPRESA",
            busca(QStringLiteral("SELECT E.CODIGO_EMPRESA \"Código\", E.RAZAO_SOCIAL \"Razão Social\" "
                                 "  FROM KARVO_FIS.EMPRESA E WHERE KARVO.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1")),
            &TF_DevolucaoDigitacaoPedido::EmpresaExit);
}

// Lists the regions, limited to those of the user when the flag is 0, the same rule that
// RegiaoExit applies to a typed code.
void TF_DevolucaoDigitacaoPedido::buscaRegiao(QObject*) {
    QString sql = QStringLiteral("SELECT R.SEQUENCIAL_REGIAO_VENDA \"Código\", R.DESCRICAO \"Região\" FROM KARVO_FIN.REGIAO_VENDA R");
    if (visualizarPedidos_ == 0)
        sql += QStringLiteral(" WHERE EXISTS (SELECT 1 FROM KARVO_FIN.REGIAO_USUARIO U WHERE U.SEQUENCIAL_REGIAO_VENDA = "
                              "R.SEQUENCIAL_REGIAO_VENDA AND U.USERNAME = ") +
               literal(usuario_) + ")";
    escolhe(this, DBEdit_Regiao, "SEQUENCIAL_REGIAO_VENDA", busca(sql), &TF_DevolucaoDigitacaoPedido::RegiaoExit);
}

// Lists the teams linked to the user, the same set in which EquipeExit searches.
void TF_DevolucaoDigitacaoPedido::buscaEquipe(QObject*) {
    escolhe(this, DBEdit_Equipe, "CODIGO_EQUIPE_VENDA",
            busca(QStringLiteral("SELECT E.CODIGO_EQUIPE_VENDA \"Código\", E.DESCRICAO \"Descrição\" FROM KARVO_VEN.EQUIPE_VENDA E "
                                 "  JOIN KARVO_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = E.ID_EQUIPE_VENDA "
                                 " WHERE U.USERNAME = ") +
                  literal(usuario_) + QStringLiteral(" ORDER BY E.DESCRICAO")),
            &TF_DevolucaoDigitacaoPedido::EquipeExit);
}

// Lists the agents by team or by region, according to the typing filter. DISTINCT is needed
// because the joins repeat an agent who belongs to several of the user's teams.
void TF_DevolucaoDigitacaoPedido::buscaRepresentante(QObject*) {
    QString sql = QStringLiteral("SELECT DISTINCT E.CODIGO_ENTIDADE \"Código\", E.NOME \"Nome\" FROM KARVO_FIN.REPRESENTANTE R "
                                 "  JOIN KARVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE ");
    if (vFiltro_digitacao_pedido == u"E") {
        sql += QStringLiteral(" JOIN KARVO_VEN.EQUIPE_VENDA_MEMBRO M ON M.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE "
                              " JOIN KARVO_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA "
                              " WHERE U.USERNAME = ") +
               literal(usuario_);
        // Without a chosen team the list covers the agents of all the user's teams, as in
        // RepresentanteExit.
        if (!zero(campo("ID_EQUIPE_VENDA"))) sql += QStringLiteral(" AND M.ID_EQUIPE_VENDA = ") + num(campo("ID_EQUIPE_VENDA"));
    } else {
        // With no region typed, num() gives 0 and the list is filtered on region 0 instead of
        // being left open.
        sql += QStringLiteral(" JOIN KARVO_FIN.REGIAO_REPRESENTANTE RR ON RR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE "
                              " WHERE RR.SEQUENCIAL_REGIAO_VENDA = ") +
               num(campo("SEQUENCIAL_REGIAO_VENDA"));
        if (visualizarPedidos_ == 0)
            sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM KARVO_FIN.REGIAO_USUARIO X WHERE X.SEQUENCIAL_REGIAO_VENDA = "
                                  "RR.SEQUENCIAL_REGIAO_VENDA AND X.USERNAME = ") +
                   literal(usuario_) + ")";
    }
    escolhe(this, DBEdit_Representante, "CODIGO_ENTIDADE_REPRESENTANTE", busca(sql),
            &TF_DevolucaoDigitacaoPedido::RepresentanteExit);
}

// Lists the clients linked to the order's agent, so the agent has to be entered first: an empty
// one filters on code 0. The region narrows the list only when the filter is not by team and a
// region is filled in.
void TF_DevolucaoDigitacaoPedido::buscaCliente(QObject*) {
    QString sql = QStringLiteral("SELECT E.CODIGO_ENTIDADE \"Código\", C.NOME_FANTAZIA \"Nome Fantasia\", C.RAZAO_SOCIAL \"Razão Social\" "
                                 "  FROM KARVO_FIN.CLIENTE C JOIN KARVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE "
                                 "  JOIN KARVO_FIN.CLIENTE_REPRESENTANTE CR ON CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE "
                                 " WHERE CR.CODIGO_REPRESENTANTE = ") +
                  num(campo("CODIGO_REPRESENTANTE"));
    if (vFiltro_digitacao_pedido != u"E" && !zero(campo("SEQUENCIAL_REGIAO_VENDA")))
        sql += QStringLiteral(" AND C.SEQUENCIAL_REGIAO_VENDA = ") + num(campo("SEQUENCIAL_REGIAO_VENDA"));
    escolhe(this, DBEdit_Cliente, "CODIGO_ENTIDADE_CLIENTE", busca(sql + " ORDER BY C.NOME_FANTAZIA"),
            &TF_DevolucaoDigitacaoPedido::ClienteExit);
}

// Lists the categories by agent, by client or by both, following the same filter values as
// CategoriaExit.
void TF_DevolucaoDigitacaoPedido::buscaCategoria(QObject*) {
    const QString rep = QStringLiteral("SELECT C.SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", C.DESCRICAO \"Descrição\", X.PADRAO "
                                       "  FROM KARVO_VEN.CATEGORIA_PEDIDO C JOIN KARVO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE X "
                                       "    ON X.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO "
                                       " WHERE X.CODIGO_REPRESENTANTE = ") +
                        num(campo("CODIGO_REPRESENTANTE"));
    const QString cli = QStringLiteral("SELECT C.SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", C.DESCRICAO \"Descrição\", X.PADRAO "
                                       "  FROM KARVO_VEN.CATEGORIA_PEDIDO C JOIN KARVO_VEN.CATEGORIA_PEDIDO_CLIENTE X "
                                       "    ON X.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO "
                                       " WHERE X.CODIGO_CLIENTE = ") +
                        num(campo("CODIGO_CLIENTE"));
    // Lets through categories without a company restriction, plus restricted ones that name the
    // order's company. It is appended to each half separately because a condition after the UNION
    // would affect only the second.
    const QString empresa = QStringLiteral(" AND (NVL(C.PERMISSAO_EMPRESA, 0) = 0 OR EXISTS (SELECT 1 FROM "
                                           "KARVO_VEN.CATEGORIA_PEDIDO_EMPRESA E WHERE E.SEQUENCIAL_CATEGORIA_PEDIDO = "
                                           "C.SEQUENCIAL_CATEGORIA_PEDIDO AND E.CODIGO_EMPRESA = ") +
                            num(campo("CODIGO_EMPRESA")) + "))";
    QString sql;
    // With a single source the list sorts by PADRAO descending and then by description. The
    // combined lists need an outer SELECT so that the sort by code covers both halves. Case 2 and
    // the default differ only in which half comes first, which that sort makes irrelevant.
    switch (vFiltroCategoriaVenda) {
    case 0: sql = rep + empresa + " ORDER BY 3 DESC, 2"; break;
    case 1: sql = cli + empresa + " ORDER BY 3 DESC, 2"; break;
    case 2: sql = "SELECT * FROM (" + rep + empresa + " UNION " + cli + empresa + ") ORDER BY 1"; break;
    default: sql = "SELECT * FROM (" + cli + empresa + " UNION " + rep + empresa + ") ORDER BY 1"; break;
    }
    escolhe(this, DBEdit_Categoria, "SEQUENCIAL_CATEGORIA_PEDIDO", busca(sql), &TF_DevolucaoDigitacaoPedido::CategoriaExit);
}

// Lists the agent's tables that are not cancelled. With decentralised tables the company is added,
// since TabelaExit will resolve the chosen number within that company.
void TF_DevolucaoDigitacaoPedido::buscaTabela(QObject*) {
    QString sql = QStringLiteral("SELECT T.NUMERO_TABELA \"Número\", T.DESCRICAO \"Descrição\" FROM KARVO_VEN.TABELA_PRECO T "
                                 "  JOIN KARVO_VEN.TABELA_PRECO_REPRESENTANTE R ON R.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO "
                                 " WHERE NVL(T.CANCELADA, 0) = 0 AND R.CODIGO_REPRESENTANTE = ") +
                  num(campo("CODIGO_REPRESENTANTE"));
    if (tabela_preco_descentralizada == 1) sql += QStringLiteral(" AND T.CODIGO_EMPRESA = ") + num(campo("CODIGO_EMPRESA"));
    escolhe(this, DBEdit_Tabela, "NUMERO_TABELA", busca(sql), &TF_DevolucaoDigitacaoPedido::TabelaExit);
}

// Lists the conditions tied to the client's situation, the same link from which ClienteExit
// proposes a single one.
void TF_DevolucaoDigitacaoPedido::buscaCondicao(QObject*) {
    escolhe(this, DBEdit_Condicao, "CODIGO_CONDICAO_PAGAMENTO",
            busca(QStringLiteral("SELECT CP.CODIGO_CONDICAO_PAGAMENTO \"Código\", CP.DESCRICAO \"Descrição\" "
                                 "  FROM KARVO_VEN.CONDICAO_PAGAMENTO CP JOIN KARVO_FIN.CONDICAO_SITUACAO CS "
                                 "    ON CS.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO "
                                 "  JOIN KARVO_FIN.CLIENTE C ON C.CODIGO_SITUACAO = CS.CODIGO_SITUACAO "
                                 " WHERE C.CODIGO_CLIENTE = ") +
                  num(campo("CODIGO_CLIENTE"))),
            &TF_DevolucaoDigitacaoPedido::CondicaoExit);
}

// Goes by the client's kinds when the flag is 1 and by the agent's otherwise, in line with what
// EspecieExit passes to the check. DECODE only turns the stored type into readable text for the
// list.
void TF_DevolucaoDigitacaoPedido::buscaEspecie(QObject*) {
    const QString tipo = QStringLiteral("DECODE(E.TIPO, 'CO', 'Cobrança', 'CA', 'Carteira', 'CH', 'Cheque-Pré', 'AV', 'À Vista') \"Tipo\"");
    const QString sql =
        especie_pagamento_cliente == 1
            ? QStringLiteral("SELECT E.ID_ESPECIE_COBRANCA \"Código\", E.DESCRICAO \"Descrição\", ") + tipo +
                  QStringLiteral(" FROM KARVO_FIN.ESPECIE_COBRANCA E JOIN KARVO_FIN.ESPECIE_COBRANCA_CLIENTE X "
                                 "ON X.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA WHERE X.CODIGO_CLIENTE = ") +
                  num(campo("CODIGO_CLIENTE"))
            : QStringLiteral("SELECT E.ID_ESPECIE_COBRANCA \"Código\", E.DESCRICAO \"Descrição\", ") + tipo +
                  QStringLiteral(" FROM KARVO_FIN.ESPECIE_COBRANCA E JOIN KARVO_FIN.ESPECIE_COBRANCA_REPRES X "
                                 "ON X.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA WHERE X.CODIGO_REPRESENTANTE = ") +
                  num(campo("CODIGO_REPRESENTANTE"));
    escolhe(this, DBEdit_Especie, "ID_ESPECIE_COBRANCA", busca(sql), &TF_DevolucaoDigitacaoPedido::EspecieExit);
}

// Lists the client's sections, the same link whose count decides whether the section panel is
// shown.
void TF_DevolucaoDigitacaoPedido::buscaSecao(QObject*) {
    escolhe(this, DBEdit_Secao, "ID_SECAO_COMERCIAL",
            busca(QStringLiteral("SELECT S.ID_SECAO_COMERCIAL \"Código\", S.DESCRICAO \"Descrição\" FROM KARVO_VEN.SECAO_COMERCIAL S "
                                 "  JOIN KARVO_VEN.SECAO_COMERCIAL_CLIENTE C ON C.ID_SECAO_COMERCIAL = S.ID_SECAO_COMERCIAL "
                                 " WHERE C.CODIGO_CLIENTE = ") +
                  num(campo("CODIGO_CLIENTE"))),
            &TF_DevolucaoDigitacaoPedido::SecaoExit);
}

namespace shipments {

// Opens an order for viewing only. The wizard is created because it holds the order query, and it
// becomes the owner of the editor.
void AbrePedidoConsulta(QWidget* owner, const QVariant& chave) {
    auto* w = TForm::Create<TF_DevolucaoMercadoriaAssistente>(owner);
    // Frees the wizard when AlteraRegistro returns or throws; the editor, which it owns, goes with
    // it.
    struct Libera {
        TF_DevolucaoMercadoriaAssistente* w;
        ~Libera() { w->Free(); }
    } libera{w};
    auto* f = TForm::Create<TF_DevolucaoDigitacaoPedido>(w);
    // Set before the form is shown, because FormShow, Grava and FormClose all read it to keep the
    // order from being changed, deleted or shipped.
    f->consulta = true;
    // Linked before the query is opened below, so the number formats set on AfterOpen apply to
    // this order too.
    f->LigaPedido(w->Q_Pedido);
    w->Q_Pedido->Close();
    w->Q_Pedido->ParamByName("SEQUENCIAL_PEDIDO")->setValue(chave);
    w->Q_Pedido->Open();
    f->AlteraRegistro(w->Q_Pedido);
}

}  // namespace shipments

namespace {
// Exists only for its initialiser, which runs while the program starts and registers the function
// above; the value true has no use of its own.
[[maybe_unused]] const bool ligaConsulta = [] {
    // The title details form opens an order through this pointer. The two screens thus reach each
    // other: b_devolucaoClick opens that form, and that form can show an order here for viewing.
    TF_AprovacaoTituloPagarDetalhe::AbrePedido = &shipments::AbrePedidoConsulta;
    return true;
}();
}  // namespace
