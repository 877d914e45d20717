// karvo-screen's openings of the component console's cancellation dialog and
// of the transfer of shipped boxes, on the demo's orders and invoices.
#include "edoc/consoles/component/cancelamento_nativo.h"
#include "edoc/consoles/component/edoc_nativo.h"
#include "shipments/box_transfer/screens/exportacao_produtos_expedidos.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/screens.h>

namespace edoc {

namespace {

// The default is returned when the variable is unset, empty or not a whole number, because toInt
// then leaves ok false. A readable 0 counts as a value and is returned as 0.
int ambiente(const char* nome, int padrao) {
    bool ok = false;
    const int v = qEnvironmentVariable(nome).toInt(&ok);
    return ok ? v : padrao;
}

}  // namespace

// Each registration gives a name, a text on the data shown and a function that builds the dialog,
// runs it modally and frees it. The environment is read inside those functions, so other orders or
// another invoice take effect when a screen is opened, not when it is registered.
void registraTelasCancelamento() {
    ui::registerScreen(
        {"TF_ExportacaoProdutosExpedidos",
         QStringLiteral("orders 17001 to 17002 (KARVO_PEDIDO_ORIGEM, KARVO_PEDIDO_DESTINO name others)"),
         [](QWidget* app) {
             auto* f = TForm::Create<TF_ExportacaoProdutosExpedidos>(app);
             F_ExportacaoProdutosExpedidos = f;
             struct Libera {
                 TF_ExportacaoProdutosExpedidos* f;
                 // The destructor frees the form also when one of the exit handlers below throws,
                 // before ShowModal is reached.
                 ~Libera() { f->Free(); }
             } libera{f};
             f->nedtPedOrigem->setValue(ambiente("KARVO_PEDIDO_ORIGEM", 17001));
             // The exits are called by hand, origin before destination, so the fields are
             // processed as if a user had left them in that order.
             f->nedtPedOrigemExit(f->nedtPedOrigem);
             f->Edt_ItemOrigemExit(f->Edt_ItemOrigem);
             f->nedtPedDestino->setValue(ambiente("KARVO_PEDIDO_DESTINO", 17002));
             f->nedtPedDestinoExit(f->nedtPedDestino);
             f->Edt_ItemDestinoExit(f->Edt_ItemDestino);
             f->ShowModal();
         }});
    ui::registerScreen(
        {"TF_eDocNFeCancelamento", QStringLiteral("the invoices of shipment 15001 whose boxes went through the reader"),
         [](QWidget* app) {
             TQuery selecao(nullptr), parametros(nullptr);
             for (TQuery* q : {&selecao, &parametros}) q->setDatabaseName(QStringLiteral("Data_Base"));
             // With cached updates, rows can be edited and posted in the dataset without each Post
             // going to the database.
             selecao.setCachedUpdates(true);
             selecao.SQL().setText(QStringLiteral(
                 "SELECT N.ID_NOTA_FISCAL, N.NUMERO_DOCUMENTO, N.SEQUENCIAL_NOTA, N.CODIGO_EMPRESA, S.SEQUENCIAL_PEDIDO, "
                 "(SELECT COUNT(*) FROM KARVO_VEN.ITEM_PEDIDO IP WHERE IP.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO "
                 "AND IP.MODO_EMBARQUE = 'L') QTD_ITENS_LEITOR, N.ID_RECEPCAO_PRODUTO, N.SEQUENCIAL_PEDIDO_DESTINO, "
                 "0 FINALIZADA_TRANFERENCIA_PEDIDO, 0 BOTAO_TRANFERENCIA_PEDIDO FROM KARVO_NFE.NOTA_FISCAL N "
                 "LEFT JOIN KARVO_MAT.NOTA_SAIDA S ON S.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA "
                 "WHERE N.ID_NOTA_FISCAL = :ID"));
             selecao.ParamByName(QStringLiteral("ID"))->setValue(ambiente("KARVO_NOTA_FISCAL", 15001));
             // This query has to be open first: the parameters below are looked up by the company
             // of its row.
             selecao.Open();
             parametros.SQL().setText(QStringLiteral("SELECT * FROM KARVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E"));
             parametros.ParamByName(QStringLiteral("E"))->setValue(selecao.FieldByName("CODIGO_EMPRESA")->Value());
             parametros.Open();
             auto* d = TForm::Create<TF_eDocNFeCancelamento>(app, &selecao, &parametros, true, [](QObject*) {});
             // Declared after the two queries, the guard is destroyed before them, so the dialog
             // is freed while the datasets it was given still exist.
             struct Libera {
                 TF_eDocNFeCancelamento* d;
                 ~Libera() { d->Free(); }
             } libera{d};
             d->ShowModal();
         }});
}

}  // namespace edoc
