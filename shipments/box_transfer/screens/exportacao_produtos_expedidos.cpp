/*
 * Shows two sales orders side by side, each with an order edit, a product filter and a list of its
 * shipped boxes, and moves boxes between them in either direction. Leaving an order edit checks
 * the order and keeps the database it was found in; leaving a product edit then opens the box list
 * from the database that holds the item. The arrows gather boxes from one list and hand them to
 * transfere, after which both lists are read again. For an invoice cancellation, callers preset
 * both orders: showing the form runs the whole transfer by itself, closing it records whether the
 * origin was emptied, and a separate entry moves the boxes back without showing the form.
 */
#include "shipments/box_transfer/screens/exportacao_produtos_expedidos.h"

#include "framework/forms/base_layout.h"
#include "framework/forms/grid_columns.h"
#include "framework/search/dialogos_globais.h"
#include "framework/search/pesquisa_global2.h"

#include <data/data.h>
#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

// The form's own code also goes through this pointer (mostrando, ShowModal, the undo), so it has
// to hold the running instance before those are called. The destructor resets it.
TF_ExportacaoProdutosExpedidos* F_ExportacaoProdutosExpedidos = nullptr;

using namespace edoc::transferencia;

namespace {

// Both grids share these columns, so the box list query has to supply the fields for either
// database.
const fw::GridColumn kColunas[] = {
    {"NUMERO_CAIXA", {"Número Caixa"}, 85},  {"PRODUTO", {"Produto"}, 170},
    {"DATA_PRODUCAO", {"Data Produção"}, 85}, {"PESO", {"Peso"}, 55},
    {"QUANTIDADE", {"Qtde"}, 40},            {"CODIGO_SIF", {"SIF"}, 45},
    {"ID_ITEM_PEDIDO_LOTE", {"Seq Item Lote"}, 85},
};

// Abort raises the silent exception, so control does not come back here. Callers count on that and
// put no return after the call; the rest of the event handler is skipped as well.
[[noreturn]] void erro(const QString& texto) {
    MessageDlg(texto, mtError, mbOK);
    Abort();
}

// An empty edit reads as 0, which the form treats as "no order" in the order edits and as "all
// products" in the product edits.
double numero(TNumEdit* e) { return e->Value().isNull() ? 0 : e->Value().toDouble(); }

// Only an explicit Yes confirms; any other result of the box counts as a refusal.
bool confirma(const QString& texto) {
    return Application.MessageBox(texto, QString::fromUtf8(".:: Confirmação ::."), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Without a text the button is a look-up button and gets the standard icon; the arrows pass their
// text and stay without one.
TSpeedButton* botao(QWidget* pai, const char* nome, const QString& texto = {}) {
    auto* b = new TSpeedButton(pai, texto);
    b->setObjectName(QLatin1String(nome));
    if (texto.isEmpty()) b->setIcon(b->style()->standardIcon(QStyle::SP_FileDialogContentsView));
    return b;
}

// Order numbers and product codes are whole numbers though the form handles them as doubles, so
// the edit takes no decimals.
TNumEdit* edicao(QWidget* pai, const char* nome) {
    auto* e = new TNumEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setDecimals(0);
    e->setDisplayFormat(QStringLiteral("0"));
    e->setMaximumWidth(110);
    return e;
}

TLabel* rotulo(QWidget* pai, const char* nome, const QString& texto) {
    auto* l = new TLabel(pai);
    l->setObjectName(QLatin1String(nome));
    l->setText(texto);
    return l;
}

// The boxes of the rows of a box list.
Caixa caixaDaLinha(TQuery* q) {
    // Reads the row the query stands on, so the caller has to position it first. The values go in
    // by position and must follow the field order of Caixa.
    return {q->FieldByName("ID_ITEM_PEDIDO_LOTE")->Value().toLongLong(),
            q->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->Value().toLongLong(), q->FieldByName("NUMERO_CAIXA")->AsString(),
            q->FieldByName("PRODUTO_EXPEDIDO")->Value().toLongLong(), q->FieldByName("PRODUTO")->AsString()};
}

// After a transfer both lists are read again (a list not opened yet stays closed).
void reabre(TDBGrid* grade, TQuery* fonte, TQuery* alvo) {
    // The selection is kept as bookmarks into the result about to be closed, so it is dropped
    // before the list is read again.
    grade->SelectedRows.Clear();
    for (TQuery* q : {fonte, alvo}) {
        // An empty SQL text marks a list that was not opened. This happens in the cancellation
        // run, where the boxes move before the destination list is first opened; opening a query
        // without text would fail.
        if (q->SQL().Text().trimmed().isEmpty()) continue;
        q->Close();
        q->Open();
    }
}

}  // namespace

TF_ExportacaoProdutosExpedidos::TF_ExportacaoProdutosExpedidos(QWidget* owner) : TF_Single_Form(owner) {
    setObjectName("F_ExportacaoProdutosExpedidos");
    setCaption(QString::fromUtf8("Exportação de Produtos Expedidos"));
    resize(1240, 560);

    // Builds one query with its data source. The handlers reach both queries and all four arrows,
    // so no list may be opened until the constructor has created them all.
    auto lista = [this](const char* nome, const char* fonte) {
        auto* q = new TQuery(this);
        q->setObjectName(QLatin1String(nome));
        q->setDatabaseName(QStringLiteral("Data_Base"));
        auto* ds = new TDataSource(this);
        ds->setObjectName(QLatin1String(fonte));
        ds->setDataSet(q);
        q->AfterOpen = [this](TDataSet* d) {
            // The field is looked up with FindField, so a result without PESO is simply left
            // unformatted.
            if (TField* f = d->FindField(QStringLiteral("PESO"))) f->setDisplayFormat(QStringLiteral("##,###,##0.0"));
            AtualizaBotoesTransferencia();
        };
        q->AfterScroll = [this](TDataSet*) { AtualizaBotoesTransferencia(); };
        q->AfterClose = [this](TDataSet*) { AtualizaBotoesTransferencia(); };
        return std::pair{q, ds};
    };
    std::tie(Q_Origem, DS_Origem) = lista("Q_Origem", "DS_Origem");
    std::tie(Q_Destino, DS_Destino) = lista("Q_Destino", "DS_Destino");

    auto* corpo = new QHBoxLayout;
    fw::layoutOf(this)->addLayout(corpo, 1);
    // Builds one side of the form and fills the members passed by reference. The origem flag picks
    // the object names, and the data source must already exist because the grid is tied to it
    // here.
    auto grupo = [&](const char* painel, const char* nomeGrupo, const QString& titulo, TNumEdit*& pedido,
                     TSpeedButton*& psqPedido, TLabel*& cliente, TNumEdit*& produto, TSpeedButton*& psqProduto,
                     TLabel*& descricao, TDBGrid*& grade, TDataSource* fonte, bool origem) {
        auto* p = new TPanel(this);
        p->setObjectName(QLatin1String(painel));
        auto* g = new TGroupBox(p, titulo);
        g->setObjectName(QLatin1String(nomeGrupo));
        (new QVBoxLayout(p))->addWidget(g);
        auto* l = new QGridLayout(g);
        pedido = edicao(g, origem ? "nedtPedOrigem" : "nedtPedDestino");
        psqPedido = botao(g, origem ? "btnPsqPedOrigem" : "btnPsqPedDestino");
        cliente = rotulo(g, origem ? "lblPedidoOrigem" : "lblPedidoDestino", QStringLiteral("-"));
        produto = edicao(g, origem ? "Edt_ItemOrigem" : "Edt_ItemDestino");
        produto->setValue(0);
        psqProduto = botao(g, origem ? "b_item_origem" : "b_item_destino");
        descricao = rotulo(g, origem ? "lb_ItemOrigem" : "Lb_ItemDestino", QStringLiteral("<Todos>"));
        l->addWidget(new QLabel(QStringLiteral("Pedido"), g), 0, 0);
        l->addWidget(pedido, 0, 1);
        l->addWidget(psqPedido, 0, 2);
        l->addWidget(cliente, 0, 3);
        l->addWidget(new QLabel(QStringLiteral("Produto"), g), 1, 0);
        l->addWidget(produto, 1, 1);
        l->addWidget(psqProduto, 1, 2);
        l->addWidget(descricao, 1, 3);
        l->setColumnStretch(3, 1);
        grade = new TDBGrid(g);
        grade->setObjectName(QLatin1String(origem ? "cxGridOrigem" : "cxGridDestino"));
        grade->setDataSource(fonte);
        grade->setReadOnly(true);
        grade->setOptions(grade->Options() | dgMultiSelect | dgRowSelect);
        fw::addColumns(grade, kColunas);
        l->addWidget(grade, 2, 0, 1, 4);
        l->setRowStretch(2, 1);
        return p;
    };
    pnlOrigem = grupo("pnlOrigem", "grpOrigem", QStringLiteral(" Origem "), nedtPedOrigem, btnPsqPedOrigem,
                      lblPedidoOrigem, Edt_ItemOrigem, b_item_origem, lb_ItemOrigem, cxGridOrigem, DS_Origem, true);
    // grupo returns only the panel, so the group box is found again by its object name; the text
    // here must match the name passed to grupo.
    grpOrigem = pnlOrigem->findChild<TGroupBox*>(QStringLiteral("grpOrigem"));
    pnlSetas = new TPanel(this);
    pnlSetas->setObjectName("pnlSetas");
    auto* setas = new QVBoxLayout(pnlSetas);
    setas->addStretch(1);
    btnOrigemDestino = botao(pnlSetas, "btnOrigemDestino", QStringLiteral(">"));
    btnOrigemDestinoTodos = botao(pnlSetas, "btnOrigemDestinoTodos", QStringLiteral(">>"));
    btnDestinoOrigem = botao(pnlSetas, "btnDestinoOrigem", QStringLiteral("<"));
    btnDestinoOrigemTodos = botao(pnlSetas, "btnDestinoOrigemTodos", QStringLiteral("<<"));
    // The arrows start disabled and are switched on by AtualizaBotoesTransferencia once both lists
    // are open.
    for (TSpeedButton* b : {btnOrigemDestino, btnOrigemDestinoTodos, btnDestinoOrigem, btnDestinoOrigemTodos}) {
        b->setMinimumWidth(40);
        b->setEnabled(false);
        setas->addWidget(b);
    }
    setas->addStretch(1);
    pnlDestino = grupo("pnlDestino", "grpDestino", QStringLiteral(" Destino "), nedtPedDestino, btnPsqPedDestino,
                       lblPedidoDestino, Edt_ItemDestino, b_item_destino, Lb_ItemDestino, cxGridDestino, DS_Destino, false);
    grpDestino = pnlDestino->findChild<TGroupBox*>(QStringLiteral("grpDestino"));
    corpo->addWidget(pnlOrigem, 1);
    corpo->addWidget(pnlSetas);
    corpo->addWidget(pnlDestino, 1);

    nedtPedOrigem->OnExit = [this](QObject* s) { nedtPedOrigemExit(s); };
    nedtPedDestino->OnExit = [this](QObject* s) { nedtPedDestinoExit(s); };
    Edt_ItemOrigem->OnExit = [this](QObject* s) { Edt_ItemOrigemExit(s); };
    Edt_ItemDestino->OnExit = [this](QObject* s) { Edt_ItemDestinoExit(s); };
    btnPsqPedOrigem->OnClick = [this](QObject* s) { btnPsqPedOrigemClick(s); };
    btnPsqPedDestino->OnClick = [this](QObject* s) { btnPsqPedDestinoClick(s); };
    b_item_origem->OnClick = [this](QObject* s) { b_item_origemClick(s); };
    b_item_destino->OnClick = [this](QObject* s) { b_item_destinoClick(s); };
    btnOrigemDestino->OnClick = [this](QObject* s) { btnOrigemDestinoClick(s); };
    btnOrigemDestinoTodos->OnClick = [this](QObject* s) { btnOrigemDestinoTodosClick(s); };
    btnDestinoOrigem->OnClick = [this](QObject* s) { btnDestinoOrigemClick(s); };
    btnDestinoOrigemTodos->OnClick = [this](QObject* s) { btnDestinoOrigemTodosClick(s); };
    // F3 runs the look-up beside the edit.
    const std::pair<TNumEdit*, TSpeedButton*> pesquisas[] = {{nedtPedOrigem, btnPsqPedOrigem},
                                                             {nedtPedDestino, btnPsqPedDestino},
                                                             {Edt_ItemOrigem, b_item_origem},
                                                             {Edt_ItemDestino, b_item_destino}};
    // The button is captured by value because the array of pairs ends with the constructor while
    // the handler lives on.
    for (auto [e, b] : pesquisas)
        e->OnKeyDown = [b](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3) b->Click();
        };
}

TF_ExportacaoProdutosExpedidos::~TF_ExportacaoProdutosExpedidos() {
    // Clears the global only when it points to this instance, so destroying another instance
    // leaves the running one reachable.
    if (F_ExportacaoProdutosExpedidos == this) F_ExportacaoProdutosExpedidos = nullptr;
}

// The same database name the two lists use, so look-ups, transfers and lists go through one
// connection. The name has to be registered before the first call, since the result is
// dereferenced unchecked.
hostdb::Session& TF_ExportacaoProdutosExpedidos::sessao() const {
    return *TDatabase::FindDatabase(QStringLiteral("Data_Base"))->Handle();
}

// Guards the setFocus calls: the undo of a transfer runs the same handlers while the form is not
// on screen.
bool TF_ExportacaoProdutosExpedidos::mostrando() {
    return F_ExportacaoProdutosExpedidos && F_ExportacaoProdutosExpedidos->isVisible();
}

// Checks the order of one side and keeps where it was found. The previous number is stored only at
// the very end, so a refused number is looked up again on the next exit, while leaving an
// unchanged edit costs no query. An emptied edit stores 0, so typing the former number again
// triggers a new look-up.
void TF_ExportacaoProdutosExpedidos::validaPedido(bool origem) {
    TNumEdit* edit = origem ? nedtPedOrigem : nedtPedDestino;
    TLabel* cliente = origem ? lblPedidoOrigem : lblPedidoDestino;
    double& antigo = origem ? pedidoOrigemAntigo : pedidoDestinoAntigo;
    QString& link = origem ? link_PedidoOrigem : link_PedidoDestino;
    const double n = numero(edit);
    if (n == 0) {
        cliente->setText(QStringLiteral("-"));
    } else if (n != antigo) {
        (origem ? Q_Origem : Q_Destino)->Close();
        // The list and the link belong to the previous order and are dropped before the look-up,
        // so a refused order cannot be paired with the old order's boxes or database.
        link.clear();
        // An invoice cancellation and a return of goods take their boxes from an invoiced order.
        const QString recusadas = origem ? (executandoCancelamentoNFe || executandoDevolucao ? QString() : QStringLiteral("F"))
                                         : QStringLiteral("FC");
        const PedidoEncontrado p = localizaPedido(sessao(), n, recusadas);
        if (p.base == Base::Nenhuma) {
            cliente->clear();
            if (mostrando()) edit->setFocus();
            erro(origem ? QString::fromUtf8("Pedido Inexistente ou já Faturado!")
                        : QString::fromUtf8("Pedido Inexistente, Cancelado ou já Faturado!"));
        }
        cliente->setText(p.cliente);
        link = nomeBase(p.base);
    }
    // Runs even when the destination number did not change, so an origin later changed to the same
    // order is caught on the next exit from the destination edit.
    if (!origem && n == numero(nedtPedOrigem)) {
        if (mostrando()) edit->setFocus();
        erro(QStringLiteral("Pedido de Origem e Destino iguais, verifique!"));
    }
    antigo = n;
}

void TF_ExportacaoProdutosExpedidos::nedtPedOrigemExit(QObject*) { validaPedido(true); }
void TF_ExportacaoProdutosExpedidos::nedtPedDestinoExit(QObject*) { validaPedido(false); }

// Opens the box list of one side, filtered by the product in its edit. It also sets the item
// number that a transfer towards this side will use as its target.
void TF_ExportacaoProdutosExpedidos::abreItens(bool origem) {
    const double pedido = numero(origem ? nedtPedOrigem : nedtPedDestino);
    if (pedido == 0) return;
    TNumEdit* edit = origem ? Edt_ItemOrigem : Edt_ItemDestino;
    TLabel* descricao = origem ? lb_ItemOrigem : Lb_ItemDestino;
    const double codigo = numero(edit);
    hostdb::Session& s = sessao();
    const ItemEncontrado it = localizaItem(s, pedido, codigo, !origem);
    // Ends in erro and therefore does not return. The checks below rely on this: nothing after
    // them runs for a refused product.
    auto recusa = [&](const QString& texto) {
        descricao->clear();
        if (mostrando()) edit->setFocus();
        erro(texto);
    };
    if (it.base == Base::Nenhuma) recusa(QStringLiteral("Item Pedido inexistente!"));
    double& item = origem ? nSeqItemPedidoOrigem : nSeqItemPedidoDestino;
    // With a product code, boxes sent to this side go to that one item; with code 0 the item is 0
    // and transfere may choose any item of the order.
    if (codigo != 0) {
        descricao->setText(it.descricao);
        item = it.item;
    } else {
        // Only the origin is checked, and only when all products are asked for: an order with
        // composed or similar products has to be moved one product at a time, so giving a product
        // code skips both checks.
        if (origem && possuiComposto(s, pedido, it.base))
            recusa(QString::fromUtf8("O Pedido Origem possui itens com produto composto! É necessário transferir item a item!"));
        if (origem && possuiSimilar(s, pedido, it.base))
            recusa(QString::fromUtf8("O Pedido Origem possui itens com produto similar! É necessário transferir item a item!"));
        descricao->setText(QStringLiteral("<Todos>"));
        item = 0;
    }
    TQuery* lista = origem ? Q_Origem : Q_Destino;
    // The query text depends on the database the item was found in, so the list is closed and its
    // text and parameters are set again on each opening.
    lista->Close();
    lista->SQL().setText(sqlCaixas(it.base));
    lista->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->setValue(qint64(pedido));
    lista->ParamByName(QStringLiteral("CODIGO_PRODUTO"))->setValue(qint64(codigo));
    lista->Open();
    if (origem && mostrando()) nedtPedDestino->setFocus();
}

void TF_ExportacaoProdutosExpedidos::Edt_ItemOrigemExit(QObject*) { abreItens(true); }
void TF_ExportacaoProdutosExpedidos::Edt_ItemDestinoExit(QObject*) { abreItens(false); }

void TF_ExportacaoProdutosExpedidos::btnPsqPedOrigemClick(QObject*) {
    const QVariant r = F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT p.sequencial_pedido \"Pedido\", p.numero_pedido \"Nr. Pedido\", p.data_emissao \"Data "
                       "Emissão\", c.razao_social \"Cliente\" FROM karvo_ven.pedido p, karvo_fin.cliente c "
                       "WHERE c.codigo_cliente = p.codigo_cliente ") +
            (executandoCancelamentoNFe ? QString() : QStringLiteral("AND p.situacao <> 'F'")),
        1, 1, 4, pgWordSearch);
    // A null result leaves the edit and the open list as they were.
    if (r.isNull()) return;
    if (mostrando()) nedtPedOrigem->setFocus();
    nedtPedOrigem->setValue(r);
    // Setting the value does not leave the edit, so the exit handler is called directly. When the
    // user later leaves the edit, the number is unchanged and the order is not looked up twice.
    nedtPedOrigemExit(nedtPedOrigem);
}

void TF_ExportacaoProdutosExpedidos::btnPsqPedDestinoClick(QObject*) {
    // Only situation F is filtered out here; an order in situation C can be picked and is then
    // refused by validaPedido.
    const QVariant r = F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT p.sequencial_pedido \"Pedido\", p.data_emissao \"Data Emissão\", c.razao_social "
                       "\"Cliente\" FROM karvo_ven.pedido p, karvo_fin.cliente c WHERE c.codigo_cliente = "
                       "p.codigo_cliente AND p.situacao <> 'F'"),
        1, 1, 4, pgWordSearch);
    if (r.isNull()) return;
    if (mostrando()) nedtPedDestino->setFocus();
    nedtPedDestino->setValue(r);
    nedtPedDestinoExit(nedtPedDestino);
}

void TF_ExportacaoProdutosExpedidos::pesquisaProduto(bool origem) {
    TNumEdit* edit = origem ? Edt_ItemOrigem : Edt_ItemDestino;
    // The cast keeps the number whole in the SQL text: a double passed to arg would print 1234567
    // as 1.23457e+06.
    const qint64 pedido = qint64(numero(origem ? nedtPedOrigem : nedtPedDestino));
    const QVariant r = F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT pr.codigo_produto \"Produto\", pr.descricao \"Descrição\" FROM karvo_ven.item_pedido i, "
                       "karvo_ven.produto pr WHERE pr.sequencial_produto = i.sequencial_produto "
                       "AND i.sequencial_pedido = %1")
            .arg(pedido),
        1, 1, 4, pgWordSearch);
    if (r.isNull()) return;
    edit->setValue(r);
    abreItens(origem);
}

void TF_ExportacaoProdutosExpedidos::b_item_origemClick(QObject*) { pesquisaProduto(true); }
void TF_ExportacaoProdutosExpedidos::b_item_destinoClick(QObject*) { pesquisaProduto(false); }

// A transfer needs boxes on the source side and an open list on the other, which may be empty.
// With 5 boxes in the origin and an open, empty destination, > and >> are enabled while < and <<
// are not. Runs after each open, close and scroll of either list.
void TF_ExportacaoProdutosExpedidos::AtualizaBotoesTransferencia() {
    const bool origem = Q_Origem->Active(), destino = Q_Destino->Active();
    btnOrigemDestino->setEnabled(origem && !Q_Origem->IsEmpty() && destino);
    btnOrigemDestinoTodos->setEnabled(btnOrigemDestino->isEnabled());
    btnDestinoOrigem->setEnabled(destino && !Q_Destino->IsEmpty() && origem);
    btnDestinoOrigemTodos->setEnabled(btnDestinoOrigem->isEnabled());
}

void TF_ExportacaoProdutosExpedidos::btnOrigemDestinoClick(QObject*) {
    if (!confirma(QString::fromUtf8("Deseja transferir as caixas selecionadas e atualizar as quantidades dos itens de "
                                    "pedido origem/destino ?")))
        return;
    // nTodos tells the kind of run: 0 for selected boxes, 1 for all boxes towards the destination,
    // 2 for all boxes back to the origin.
    nTodos = 0;
    TransfereCaixas(cxGridOrigem, Q_Origem, Q_Destino, numero(nedtPedOrigem), numero(nedtPedDestino),
                    nSeqItemPedidoDestino, link_PedidoOrigem, link_PedidoDestino, false);
}

void TF_ExportacaoProdutosExpedidos::btnOrigemDestinoTodosClick(QObject*) {
    // A cancellation asks nothing, because FormShow calls this handler itself as part of the
    // automatic transfer.
    if (!executandoCancelamentoNFe &&
        !confirma(QString::fromUtf8("Deseja transferir todas caixas e atualizar as quantidades dos itens de pedido "
                                    "origem/destino ?")))
        return;
    nTodos = 1;
    TransfereCaixas(cxGridOrigem, Q_Origem, Q_Destino, numero(nedtPedOrigem), numero(nedtPedDestino),
                    nSeqItemPedidoDestino, link_PedidoOrigem, link_PedidoDestino, true);
}

void TF_ExportacaoProdutosExpedidos::btnDestinoOrigemClick(QObject*) {
    if (!confirma(QString::fromUtf8("Deseja transferir as caixas selecionadas e atualizar as quantidades dos itens de "
                                    "pedido origem/destino ?")))
        return;
    nTodos = 0;
    // The same call with the sides swapped: orders, links and target item must all be exchanged
    // together, or boxes would be looked for in the wrong database.
    TransfereCaixas(cxGridDestino, Q_Destino, Q_Origem, numero(nedtPedDestino), numero(nedtPedOrigem),
                    nSeqItemPedidoOrigem, link_PedidoDestino, link_PedidoOrigem, false);
}

void TF_ExportacaoProdutosExpedidos::btnDestinoOrigemTodosClick(QObject*) {
    if (!executandoCancelamentoNFe &&
        !confirma(QString::fromUtf8("Deseja transferir todas caixas e atualizar as quantidades dos itens de pedido "
                                    "origem/destino ?")))
        return;
    nTodos = 2;
    TransfereCaixas(cxGridDestino, Q_Destino, Q_Origem, numero(nedtPedDestino), numero(nedtPedOrigem),
                    nSeqItemPedidoOrigem, link_PedidoDestino, link_PedidoOrigem, true);
}

void TF_ExportacaoProdutosExpedidos::TransfereCaixas(TDBGrid* grade, TQuery* fonte, TQuery* alvo, double pedidoFonte,
                                                     double pedidoAlvo, double itemAlvo, const QString& linkFonte,
                                                     const QString& linkAlvo, bool todos,
                                                     const std::vector<Caixa>* somente) {
    // In an undo, having nothing to move back is a normal outcome and ends quietly; for a user's
    // click it is an error.
    if (!fonte->Active() || fonte->IsEmpty() || (somente && somente->empty())) {
        if (vDesfazerTransferenciaPedido) return;
        erro(QStringLiteral("Nenhum Registro encontrado para transferir !"));
    }
    // Looks at the two edits and not at the direction of the move: with product 120 in the origin
    // and 0 in the destination, a transfer either way is refused.
    if (numero(Edt_ItemOrigem) != 0 && numero(Edt_ItemDestino) == 0) erro(QStringLiteral("Selecione o item de destino!"));
    std::vector<Caixa> caixas;
    if (somente) {
        caixas = *somente;
    } else if (todos) {
        // The grid is detached while the query runs through its rows, so it does not follow each
        // step. The rows keep the list's order, which is the order transfere moves them in.
        fonte->DisableControls();
        for (fonte->First(); !fonte->Eof(); fonte->Next()) caixas.push_back(caixaDaLinha(fonte));
        fonte->EnableControls();
    } else {
        for (int i = 0; i < grade->SelectedRows.Count(); ++i) {
            // caixaDaLinha reads the current row, so the query has to jump to each selected one
            // first.
            fonte->GotoBookmark(grade->SelectedRows[i]);
            caixas.push_back(caixaDaLinha(fonte));
        }
    }
    if (caixas.empty())
        erro(QStringLiteral("Selecione a(s) etiqueta(s) mantendo a tecla CTRL pressionada e clicando na linha desejada !"));
    Transferencia t;
    t.origem = pedidoFonte;
    t.destino = pedidoAlvo;
    t.itemDestino = itemAlvo;
    t.baseOrigem = baseDe(linkFonte);
    t.baseDestino = baseDe(linkAlvo);
    t.devolucao = executandoDevolucao;
    t.cancelamento = executandoCancelamentoNFe;
    Resultado r;
    try {
        r = transfere(sessao(), t, caixas);
    } catch (const Recusa& e) {
        // A refusal comes before anything is written, so the lists are still right and the user's
        // selection is kept.
        erro(e.texto());
    } catch (...) {
        // A database error may come after the move has begun. The lists are read again to show
        // what the undone transfer left, and the original exception goes on to the caller.
        reabre(grade, fonte, alvo);
        throw;
    }
    reabre(grade, fonte, alvo);
    // Not an error: the other boxes have moved, and the message names the products the target
    // order has no item for.
    if (!r.naoTransferidos.isEmpty()) MessageDlg(r.mensagem(), mtInformation, mbOK);
}

// Called with true when composed or similar products force the user to move item by item, and with
// false once the automatic transfer has run. The order look-ups go off in both cases, since a
// cancellation works on the orders its caller set. The > arrow is not listed, but it follows its
// panel when that is disabled.
void TF_ExportacaoProdutosExpedidos::habilitaCancelamento(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{nedtPedOrigem, nedtPedDestino, Edt_ItemOrigem, Edt_ItemDestino,
                                                      pnlOrigem, pnlDestino, pnlSetas, btnDestinoOrigemTodos,
                                                      btnDestinoOrigem, btnOrigemDestinoTodos, b_item_origem,
                                                      b_item_destino})
        w->setEnabled(on);
    btnPsqPedOrigem->setEnabled(false);
    btnPsqPedDestino->setEnabled(false);
}

void TF_ExportacaoProdutosExpedidos::FormShow(QObject* Sender) {
    TF_Single_Form::FormShow(Sender);
    for (TSpeedButton* b : {btnOrigemDestino, btnOrigemDestinoTodos, btnDestinoOrigem, btnDestinoOrigemTodos})
        b->setEnabled(false);
    // An order set before showing goes through the same check as a typed one, which also fills the
    // link the transfer needs, and is then locked. If it is refused, erro ends FormShow here.
    if (numero(nedtPedOrigem) != 0) {
        nedtPedOrigemExit(nedtPedOrigem);
        nedtPedOrigem->setEnabled(false);
    }
    if (numero(nedtPedDestino) != 0) {
        nedtPedDestinoExit(nedtPedDestino);
        nedtPedDestino->setEnabled(false);
    }
    if (!executandoCancelamentoNFe || vDesfazerTransferenciaPedido) {
        // Lists opened before showing take their arrows back.
        AtualizaBotoesTransferencia();
        return;
    }
    if (!vSimilarComposicao) {
        // The order of these steps matters: leaving the origin product opens the list that
        // supplies the boxes, and the destination list is opened only after the move so that it
        // shows the boxes just received.
        Edt_ItemOrigem->setEnabled(true);
        Edt_ItemOrigemExit(Edt_ItemOrigem);
        btnOrigemDestinoTodos->setEnabled(true);
        // The test for an empty list keeps TransfereCaixas from raising its error, which would end
        // FormShow before the destination list is opened.
        if (Q_Origem->Active() && !Q_Origem->IsEmpty()) btnOrigemDestinoTodosClick(btnOrigemDestinoTodos);
        Edt_ItemDestino->setEnabled(true);
        Edt_ItemDestinoExit(Edt_ItemDestino);
    }
    habilitaCancelamento(vSimilarComposicao);
}

// Finds out whether the origin still holds boxes and leaves the answer in
// vFinalizadaTransferencia. It stays false outside a cancellation or without an origin order.
void TF_ExportacaoProdutosExpedidos::completaTransferencia() {
    vFinalizadaTransferencia = false;
    const double origem = numero(nedtPedOrigem);
    if (!executandoCancelamentoNFe || origem <= 0) return;
    if (vSimilarComposicao) {
        auto q = sessao().prepare(QStringLiteral(
            "SELECT PR.CODIGO_PRODUTO, PR.DESCRICAO FROM KARVO_VEN.ITEM_PEDIDO I, KARVO_VEN.PRODUTO PR "
            "WHERE PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO AND I.SEQUENCIAL_PEDIDO = :P ORDER BY I.SEQUENCIAL_ITEM_PEDIDO"));
        q->bind(QStringLiteral("P"), qint64(origem));
        q->execute();
        QVariantList codigos;
        while (q->next()) codigos << q->value(0);
        // The products are checked one at a time because abreItens refuses such an order with
        // product 0. One list with boxes settles the answer: for products with 0, 2 and 0 boxes it
        // goes true, false, false. An order without items counts as not finished.
        bool finalizada = !codigos.isEmpty();
        Edt_ItemOrigem->setEnabled(true);
        for (const QVariant& c : codigos) {
            Edt_ItemOrigem->setValue(c);
            Edt_ItemOrigemExit(Edt_ItemOrigem);
            if (finalizada) finalizada = Q_Origem->IsEmpty();
        }
        vFinalizadaTransferencia = finalizada;
        return;
    }
    Q_Origem->Close();
    // A list opened earlier keeps its query text; otherwise the text is chosen by the link of the
    // origin order. The product is set to 0 so that boxes hidden by a product filter are counted
    // too.
    if (Q_Origem->SQL().Text().trimmed().isEmpty()) Q_Origem->SQL().setText(sqlCaixas(baseDe(link_PedidoOrigem)));
    Q_Origem->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->setValue(qint64(origem));
    Q_Origem->ParamByName(QStringLiteral("CODIGO_PRODUTO"))->setValue(0);
    Q_Origem->Open();
    vFinalizadaTransferencia = Q_Origem->IsEmpty();
}

void TF_ExportacaoProdutosExpedidos::FormClose(QObject* Sender, TCloseAction& Action) {
    TF_Single_Form::FormClose(Sender, Action);
    completaTransferencia();
}

// Starts a cancellation transfer for two given orders; a zero on either side does nothing. The
// flags and edits must be set before ShowModal, because FormShow reads them to decide whether to
// move everything by itself. ShowModal returns after the form has closed, when FormClose has
// already set vFinalizadaTransferencia.
void TF_ExportacaoProdutosExpedidos::SetarPedidoOrigemDestino(double AOrigem, double ADestino) {
    if (AOrigem == 0 || ADestino == 0) return;
    executandoCancelamentoNFe = true;
    vSimilarComposicao = false;
    nedtPedOrigem->setValue(qint64(AOrigem));
    Edt_ItemOrigem->setValue(0);
    nedtPedDestino->setValue(qint64(ADestino));
    Edt_ItemDestino->setValue(0);
    hostdb::Session& s = sessao();
    if (possuiComposto(s, AOrigem, Base::Local) || possuiSimilar(s, AOrigem, Base::Local)) vSimilarComposicao = true;
    if (!vDesfazerTransferenciaPedido) F_ExportacaoProdutosExpedidos->ShowModal();
}

// Returns true when the cancellation may go on, also when an order number is zero and there is
// nothing to undo, and false while boxes still have to be moved back by hand.
bool TF_ExportacaoProdutosExpedidos::DesfazerTransferenciaPedidoOrigemDestino(double AOrigem, double ADestino) {
    if (AOrigem == 0 || ADestino == 0) return true;
    vDesfazerTransferenciaPedido = true;
    executandoCancelamentoNFe = true;
    vSimilarComposicao = false;
    // With the undo flag already set this only fills the edits and finds out about composed or
    // similar products; no dialog opens.
    SetarPedidoOrigemDestino(AOrigem, ADestino);
    for (TNumEdit* e : {nedtPedOrigem, nedtPedDestino, Edt_ItemOrigem, Edt_ItemDestino}) e->setEnabled(true);
    nedtPedOrigem->setValue(qint64(AOrigem));
    Edt_ItemOrigem->setValue(0);
    nedtPedDestino->setValue(qint64(ADestino));
    Edt_ItemDestino->setValue(0);
    // FormShow is called without showing the form, for its order checks and the links they fill.
    // The undo flag makes it return before the automatic transfer, which would move the boxes the
    // wrong way.
    F_ExportacaoProdutosExpedidos->FormShow(F_ExportacaoProdutosExpedidos);
    hostdb::Session& s = sessao();
    // These orders are not moved back automatically. The query only asks whether any box is still
    // allotted to the destination's items; a null result means there is none.
    if (vSimilarComposicao) {
        const bool restam =
            !s.scalar(QStringLiteral("SELECT 1 FROM KARVO_VEN.ITEM_PEDIDO_LOTE L, KARVO_VEN.ITEM_PEDIDO I "
                                     "WHERE I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO AND I.SEQUENCIAL_PEDIDO = :P"),
                      {{QStringLiteral("P"), qint64(ADestino)}})
                 .isNull();
        if (restam) {
            MessageDlg(QString::fromUtf8("Não é possível prosseguir com o Cancelamento porque restaram itens da expedição "
                                         "pra serem transferidos para o Pedido de Destino! Por favor, clique novamente em "
                                         "\"Transferência Expedição\" de todos os Pedidos de Destino"),
                       mtError, mbOK);
            return false;
        }
        return true;
    }
    Edt_ItemOrigem->setEnabled(true);
    // The product edit holds 0, so this opens the full origin list and sets the origin's target
    // item to 0: each box may return to whichever item of the order takes it.
    Edt_ItemOrigemExit(Edt_ItemOrigem);
    Edt_ItemDestino->setEnabled(true);
    Edt_ItemDestinoExit(Edt_ItemDestino);
    // Only the boxes this transfer moved go back: the destination may hold boxes of its own.
    const std::vector<Caixa> nossas = caixasTransferidas(s, AOrigem, ADestino, baseDe(link_PedidoDestino));
    btnDestinoOrigemTodos->setEnabled(true);
    nTodos = 2;
    TransfereCaixas(cxGridDestino, Q_Destino, Q_Origem, ADestino, AOrigem, nSeqItemPedidoOrigem, link_PedidoDestino,
                    link_PedidoOrigem, true, &nossas);
    return true;
}
