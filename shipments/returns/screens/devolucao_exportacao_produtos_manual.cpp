/*
 * Lets the user correct, row by row, the shipped quantity and weight of one order's items. The
 * order number drives everything: opening the form or the search button fills Edit_Pedido and then
 * calls Edit_PedidoExit, which loads the client name and reopens Q_Itens for that order. An edited
 * row reaches the database in Q_ItensBeforePost, during its post, so there is no separate save
 * step. Because of that, a row still being edited has to be posted before the query is closed or
 * the form goes away.
 */
#include "shipments/returns/screens/devolucao_exportacao_produtos_manual.h"

#include "shipments/returns/rules/devolucao_mercadoria.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/grid_columns.h"
#include "framework/forms/layout_helpers.h"
#include "framework/search/dialogos_globais.h"
#include "framework/search/pesquisa_global2.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>

#include <QHBoxLayout>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Shares the connection of the data module, so the direct statements here run in the same session
// as the rest of the program.
hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }

const fw::GridColumn kColunas[] = {{"CODIGO_PRODUTO", {"Código"}, 90},
                                   {"DESCRICAO", {"Produto"}, 300},
                                   {"QUANTIDADE_EXPEDIDO", {"Quantidade"}, 100},
                                   {"QUANTIDADE_PESO", {"Peso"}, 100}};

// Active is tested first, so a closed query counts as not being edited.
bool editando(TDataSet* d) { return d->Active() && (d->State() == dsEdit || d->State() == dsInsert); }

}  // namespace

TF_DevolucaoExportacaoProdutosManual::TF_DevolucaoExportacaoProdutosManual(QWidget* owner) : TF_Single_Form(owner) {
    setObjectName("F_DevolucaoExportacaoProdutosManual");
    setCaption("Exportação dos Produtos Expedidos - Manual");
    KeyPreview = true;
    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(8, 6, 8, 6);
    auto* h = new QHBoxLayout;
    h->addWidget(fw::label(this, "Label_Pedido", "Pedido"));
    Edit_Pedido = new TEdit(this);
    Edit_Pedido->setObjectName("Edit_Pedido");
    // At most ten digits, or nothing. Ten digits can exceed 32 bits (9999999999), so the number is
    // read with toLongLong.
    Edit_Pedido->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,10}"), Edit_Pedido));
    Edit_Pedido->setFixedWidth(100);
    h->addWidget(Edit_Pedido);
    b_pedido = new TSpeedButton(this, "...");
    b_pedido->setObjectName("b_pedido");
    b_pedido->setFixedWidth(24);
    b_pedido->setAutoRaise(false);
    h->addWidget(b_pedido);
    Lb_Cliente = fw::label(this, "Lb_Cliente", "");
    h->addWidget(Lb_Cliente, 1);
    corpo->addLayout(h);

    Q_Itens = new TQuery(this);
    Q_Itens->setObjectName("Q_Itens");
    Q_Itens->setDatabaseName("Data_Base");
    Q_Itens->SQL().setText(shipments::SqlItensExportacaoManual());
    DS_Itens = new TDataSource(this);
    DS_Itens->setObjectName("DS_Itens");
    DS_Itens->setDataSet(Q_Itens);
    // Set up on each opening, since the query is closed and reopened for every order. A column
    // absent from the result is skipped.
    Q_Itens->AfterOpen = [](TDataSet* d) {
        for (const char* c : {"QUANTIDADE_EXPEDIDO", "QUANTIDADE_PESO"})
            if (TField* f = d->FindField(c)) f->setDisplayFormat(",0.00");
        for (const char* c : {"CODIGO_PRODUTO", "DESCRICAO"})
            if (TField* f = d->FindField(c)) f->setReadOnly(true);
    };
    // The grid adds no rows: a new one goes at once.
    Q_Itens->AfterInsert = [](TDataSet* d) { d->Cancel(); };
    // Each posted row is written at once by the update below; the cache only
    // lets the grid edit.
    Q_Itens->setCachedUpdates(true);
    Q_Itens->BeforePost = [this](TDataSet* d) { Q_ItensBeforePost(d); };
    // Q_ItensBeforePost has written the row by now, so the cached change is dropped instead of
    // staying pending.
    Q_Itens->AfterPost = [this](TDataSet*) { Q_Itens->CommitUpdates(); };
    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setDataSource(DS_Itens);
    fw::addColumns(DBGrid1, kColunas);
    // Columns 0 and 1 are the product code and description, by their order in kColunas; a
    // reordering there must be followed here.
    for (int i = 0; i < 2; ++i) DBGrid1->Columns.Items(i)->setReadOnly(true);
    corpo->addWidget(DBGrid1, 1);
    fw::layoutOf(this)->addLayout(corpo, 1);

    Edit_Pedido->OnExit = [this](QObject* s) { Edit_PedidoExit(s); };
    b_pedido->OnClick = [this](QObject* s) { b_pedidoClick(s); };
    resize(680, 400);
}

void TF_DevolucaoExportacaoProdutosManual::FormShow(QObject* Sender) {
    TF_Single_Form::FormShow(Sender);
    // MIN returns a row even when the list holds no order; its null becomes "0", and
    // Edit_PedidoExit then loads nothing.
    const QVariant pedido = sessao().scalar(
        "SELECT MIN(P.SEQUENCIAL_PEDIDO) FROM KARVO_VEN.PEDIDO P "
        "WHERE P.SEQUENCIAL_PEDIDO IN (SELECT C.NUMERO FROM KARVO.CLAUSULA_IN C WHERE C.CHAVE = 0)");
    Edit_Pedido->setText(pedido.isNull() ? QStringLiteral("0") : QString::number(pedido.toLongLong()));
    Edit_PedidoExit(Edit_Pedido);
}

void TF_DevolucaoExportacaoProdutosManual::postaPendente() {
    if (editando(Q_Itens)) Q_Itens->Post();
}

void TF_DevolucaoExportacaoProdutosManual::Edit_PedidoExit(QObject*) {
    // Comes before the query is closed for the new order, so that the row typed for the previous
    // one is written.
    postaPendente();
    const qlonglong pedido = Edit_Pedido->Text().trimmed().toLongLong();
    if (pedido == 0) return;
    hostdb::Session& s = sessao();
    auto q = s.prepare("SELECT C.RAZAO_SOCIAL FROM KARVO_VEN.PEDIDO P "
                       "LEFT JOIN KARVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE "
                       "WHERE P.SEQUENCIAL_PEDIDO = :P");
    q->bind("P", pedido);
    q->execute();
    // A number that matches no order leaves the name and the items as they were. The LEFT JOIN
    // still returns an order that has no client, with an empty name.
    if (!q->next()) return;
    Lb_Cliente->setCaption(q->value(0).toString());
    Q_Itens->Close();
    Q_Itens->ParamByName("SEQUENCIAL_PEDIDO")->setValue(pedido);
    Q_Itens->Open();
}

void TF_DevolucaoExportacaoProdutosManual::b_pedidoClick(QObject*) {
    const QVariant v = F_PesquisaGlobal2->Open(
        QString::fromUtf8("SELECT /* PRG #5123 */ P.SEQUENCIAL_PEDIDO \"Pedido\", P.DATA_EMISSAO \"Data Emissão\", "
                          "C.RAZAO_SOCIAL \"Cliente\" FROM KARVO_VEN.PEDIDO P "
                          "LEFT JOIN KARVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE "
                          "WHERE P.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM KARVO.CLAUSULA_IN WHERE CHAVE = 0)"),
        1, 1, 4, pgWordSearch);
    if (v.isNull()) return;
    Edit_Pedido->setText(QString::number(v.toLongLong()));
    // Setting the text in code is not leaving the field, so the loading is called by hand.
    Edit_PedidoExit(Edit_Pedido);
}

void TF_DevolucaoExportacaoProdutosManual::Q_ItensBeforePost(TDataSet* d) {
    const QVariant quantidade = d->FieldByName("QUANTIDADE_EXPEDIDO")->Value();
    shipments::GravaItemExpedido(sessao(), d->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->Value(), quantidade,
                                 d->FieldByName("QUANTIDADE_PESO")->Value());
    // Set while the post is still under way, so it belongs to the same change: 12.5 typed as
    // shipped also becomes 12.5 to invoice.
    d->FieldByName("QUANTIDADE_FATURAR")->setValue(quantidade);
}

void TF_DevolucaoExportacaoProdutosManual::FormKeyDown(QObject*, int& Key, Qt::KeyboardModifiers) {
    if (Key == Qt::Key_F3 && Edit_Pedido->hasFocus()) {
        b_pedidoClick(b_pedido);
        // Clears the key so that it is not handled again after the search.
        Key = 0;
    }
}

void TF_DevolucaoExportacaoProdutosManual::FormClose(QObject* Sender, TCloseAction& Action) {
    // Closing with a row still in edit posts it first, then the base class closes.
    postaPendente();
    TF_Single_Form::FormClose(Sender, Action);
}
