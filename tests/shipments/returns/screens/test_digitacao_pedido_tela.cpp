// The re-invoicing order typed from the wizard's page 4 on the demo return
// of note 14601: the new order's defaults, the returned products brought in
// once with the return link, a price refused by the policy, "&Grava" with
// its released shipment inside the return's transaction (a second session
// sees nothing), a zero price that deletes the order on closing, the
// closing question's Yes inside the return, the return details opened by
// "&Devolução", and the order shown read-only from the return details.

#include "shipments/returns/screens/devolucao_digitacao_pedido.h"
#include "shipments/returns/screens/devolucao_mercadoria_assistente.h"

#include "receivables/returns/aprovacao_titulo_pagar_detalhe.h"

#include "framework/search/dialogos_globais.h"
#include "framework/search/pesquisa_global.h"
#include "framework/search/pesquisa_global2.h"
#include "tests/shipments/returns/screens/assistente_fixture.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>

#include <QCoreApplication>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

using namespace shipments;

// Plays the user of the order-typing form. The form is modal, so a test first hands expectModal a
// lambda with the user's steps, then clicks B_GerarPedido, and the lambda runs inside that click
// until the form closes. paginaQuatro has to come first: it loads the return into d, opens the
// transaction and leaves the wizard in w, whose pedido key novos uses to count rows. Checks after
// the click read through the same open transaction. The last test starts from the return details
// instead and never sets w.
class DigitacaoTela : public karvo_test::AssistenteTest {
protected:
    // The return screen's part, then the wizard up to page 4.
    void paginaQuatro() {
        // The return is loaded and put behind the global pointer before the wizard is created. It
        // lives in the fixture's d, so the pointer stays valid after this helper returns.
        d = LeDevolucao(*session, 14601, 1, true, false);
        F_DevolucaoMercadoria = &d;
        // The test opens this transaction itself in place of the return screen. Several tests
        // later check that typing, saving or deleting the order has not ended it.
        module->Database1->StartTransaction();
        w = TForm::Create<TF_DevolucaoMercadoriaAssistente>(nullptr);
        w->Show();
        w->Edit_Motivo->setText("1");
        // Setting text from code does not move the focus, so the exit handler is called by hand.
        w->Edit_MotivoExit(w->Edit_Motivo);
        // The B_Avancar indexes do not follow the order of the clicks: 6 is used first, and 0 is
        // the click that reaches page 4.
        w->B_Avancar[6]->Click();
        // Both answers are registered before the click, because the prompts come up while it is
        // still running.
        expect()
            .expect(ui::Prompt::Question, "Confirma atualização do pedido? ", mrYes)
            .expect(ui::Prompt::Information, "Processamento Concluído!");
        w->B_AtualizaPedido->Click();
        w->B_Avancar[0]->Click();
        // The ASSERT macros return from the enclosing function, which is why this helper, like
        // preco, has to stay void.
        ASSERT_EQ(w->PaginaAtual(), 4);
        ASSERT_TRUE(w->B_GerarPedido->isEnabled());
    }
    // Writes to the dataset behind the controls, not to the widgets, so no exit handler runs by
    // itself; cabecalho calls them after the values it sets.
    static void poe(TF_DevolucaoDigitacaoPedido& f, const char* campo, const QVariant& v) {
        f.DS_Pedido->DataSet()->FieldByName(campo)->setValue(v);
    }
    // The header the user types: representative, client, category, table,
    // condition and species, each followed by its exit.
    static void cabecalho(TF_DevolucaoDigitacaoPedido& f) {
        poe(f, "CODIGO_ENTIDADE_REPRESENTANTE", 3001);
        f.RepresentanteExit(f.DBEdit_Representante);
        poe(f, "CODIGO_ENTIDADE_CLIENTE", 3103);
        f.ClienteExit(f.DBEdit_Cliente);
        poe(f, "SEQUENCIAL_CATEGORIA_PEDIDO", 7601);
        f.CategoriaExit(f.DBEdit_Categoria);
        poe(f, "NUMERO_TABELA", 147);
        f.TabelaExit(f.DBEdit_Tabela);
        // No payment condition is set in this helper. The first test reads it back as 30 once
        // these exits have run.
        poe(f, "ID_ESPECIE_COBRANCA", 1);
        f.EspecieExit(f.DBEdit_Especie);
    }
    // A row still being edited is cancelled first, so an unposted value is lost and the search
    // starts from browse state. The result is false when the product is not on the order.
    static bool localiza(TF_DevolucaoDigitacaoPedido& f, int produto) {
        if (f.Q_Item_Pedido->State() != dsBrowse) f.Q_Item_Pedido->Cancel();
        return f.Q_Item_Pedido->Locate("SEQUENCIAL_PRODUTO", produto, {});
    }
    static void preco(TF_DevolucaoDigitacaoPedido& f, int produto, double valor) {
        ASSERT_TRUE(localiza(f, produto));
        f.Q_Item_Pedido->Edit();
        f.Q_Item_Pedido->FieldByName("VALOR_UNITARIO")->setValue(valor);
        f.Q_Item_Pedido->Post();
        // Lets events queued on the Qt loop by the post run before the caller goes on to the next
        // item.
        QCoreApplication::processEvents();
    }
    // Table and column names cannot be bound as parameters, so they are spliced into the text and
    // just the order key is bound.
    int novos(const QString& tabela, const QString& coluna = "SEQUENCIAL_PEDIDO") {
        return conta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :P").arg(tabela, coluna), {{"P", w->pedido}});
    }
};

TEST_F(DigitacaoTela, TypedOrderIsSavedWithItsShipmentInsideTheReturn) {
    // Switched on before the wizard exists. The form is then expected to have written its
    // numbering occurrence on opening, before any header field is typed.
    exec("UPDATE KARVO.CONFIG_KARVO SET CONTROLA_NUMERACAO_PEDIDO = 1");
    paginaQuatro();
    expect().expectModal<TF_DevolucaoDigitacaoPedido>([&](TF_DevolucaoDigitacaoPedido& f) {
        TDataSet* p = f.DS_Pedido->DataSet();
        EXPECT_EQ(p->State(), dsInsert);
        // The key is already assigned while the order is still being inserted. The wizard holds
        // the same key, and with numbering controlled the order number is that key as text.
        const QVariant chave = p->FieldByName("SEQUENCIAL_PEDIDO")->Value();
        EXPECT_EQ(w->pedido, chave);
        EXPECT_EQ(p->FieldByName("NUMERO_PEDIDO")->AsString(), chave.toString());
        EXPECT_EQ(p->FieldByName("CODIGO_EMPRESA")->AsInteger(), 1);
        EXPECT_EQ(p->FieldByName("SITUACAO")->AsString(), "A");
        EXPECT_EQ(p->FieldByName("MERCADO")->AsString(), "I");
        EXPECT_EQ(p->FieldByName("ORDEM_CARREGAMENTO")->AsInteger(), 0);
        EXPECT_EQ(p->FieldByName("USUARIO_DIGITACAO")->AsString(), scalar("SELECT USER FROM DUAL").toString());
        // Compared by day alone, against the database layer's clock instead of Qt's, so the time
        // of day does not matter.
        EXPECT_EQ(p->FieldByName("DATA_EMISSAO")->AsDateTime().date(), hostdb::clock::today());
        EXPECT_EQ(p->FieldByName("DATA_CHEGADA")->AsDateTime().date(), hostdb::clock::today());
        EXPECT_FALSE(f.PageControl1->isTabVisible(f.PageControl1->indexOf(f.TabDescontos)));
        EXPECT_EQ(w->v_controla_numeracao_pedido, 1);
        EXPECT_EQ(novos("KARVO_VEN.OCORRENCIA_PEDIDO"), 1) << "the numbering occurrence at once";
        cabecalho(f);
        EXPECT_EQ(p->FieldByName("CODIGO_CONDICAO_PAGAMENTO")->AsString(), "30") << "the client's only condition";

        // The handler is called directly, so the second call runs even if the first disabled the
        // button. Three items and one link must remain, not six and two.
        f.b_adicionaItensClick(f.b_adicionaItens);
        f.b_adicionaItensClick(f.b_adicionaItens);
        EXPECT_EQ(f.Q_Item_Pedido->RecordCount(), 3) << "each returned product once";
        EXPECT_FALSE(f.b_adicionaItens->isEnabled());
        EXPECT_EQ(novos("KARVO_VEN.DEVOLUCAO_PEDIDO_REFATURADO"), 1);
        // conta fetches an id here, not a count: the link row must point to the return loaded in
        // d.
        EXPECT_EQ(conta("SELECT ID_DEVOLUCAO_PEDIDO FROM KARVO_VEN.DEVOLUCAO_PEDIDO_REFATURADO WHERE SEQUENCIAL_PEDIDO = :P",
                        {{"P", chave}}),
                  d.idDevolucao.toInt());

        // 8,49 is below the released 8,50: refused, the item kept in editing.
        ASSERT_TRUE(localiza(f, 8001));
        f.Q_Item_Pedido->Edit();
        f.Q_Item_Pedido->FieldByName("VALOR_UNITARIO")->setValue(8.49);
        expect().expect(ui::Prompt::Warning, "Valor unitário não pode ser menor que 8,50 !");
        // The refusal leaves Post as an exception after the warning, so the dataset stays in
        // dsEdit with 8.49 still pending.
        EXPECT_ANY_THROW(f.Q_Item_Pedido->Post());
        EXPECT_EQ(f.Q_Item_Pedido->State(), dsEdit);
        // The table still holds 9.5, the price the item was brought in with, so the refused 8.49
        // never reached the database.
        EXPECT_DOUBLE_EQ(scalar("SELECT VALOR_UNITARIO FROM KARVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P "
                                "AND SEQUENCIAL_PRODUTO = 8001",
                                {{"P", chave}})
                             .toDouble(),
                         9.5);
        f.Q_Item_Pedido->Cancel();
        // 8.50 is exactly the released price and is accepted: the limit itself is allowed, and the
        // refusal starts below it.
        preco(f, 8001, 8.50);
        preco(f, 8002, 17.00);
        // The unit price is now 8.50 while the table price stays at 10.0, so editing one must not
        // recalculate the other.
        EXPECT_DOUBLE_EQ(scalar("SELECT VALOR_UNITARIO_TABELA FROM KARVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P "
                                "AND SEQUENCIAL_PRODUTO = 8001",
                                {{"P", chave}})
                             .toDouble(),
                         10.0)
            << "re-invoicing keeps the table price of the return";
        // This text is looked for further down in the shipment's OBSERVACOES, which shows that
        // saving carries it from the form to the shipment.
        f.Memo_ObsRomaneio->setPlainText("Refaturar");
        f.B_Grava->Click();
    });
    // Returns after the form has closed. From then on page 4 lets the user go forward but not
    // back.
    w->B_GerarPedido->Click();
    EXPECT_FALSE(w->B_Voltar[4]->isEnabled());
    EXPECT_TRUE(w->B_Avancar[4]->isEnabled());

    EXPECT_TRUE(module->Database1->InTransaction()) << "the return is still open";
    // The inner join gives a row only if saving created a shipment and wrote its key on the order,
    // so the next() check covers both.
    auto q = session->prepare("SELECT R.LIBERADO, R.PLACA_VEICULO, R.NUMERO_LACRE, R.OBSERVACOES, P.ORDEM_CARREGAMENTO "
                              "FROM KARVO_VEN.PEDIDO P JOIN KARVO_VEN.ROMANEIO R "
                              "ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO WHERE P.SEQUENCIAL_PEDIDO = :P");
    q->bind("P", w->pedido);
    q->execute();
    ASSERT_TRUE(q->next());
    EXPECT_EQ(q->value(0).toInt(), 1);
    // Plate and seal are not typed anywhere in this test; saving has to fill them in.
    EXPECT_EQ(q->value(1).toString(), "QBR4F21");
    EXPECT_EQ(q->value(2).toString(), "L-14601");
    EXPECT_EQ(q->value(3).toString(), "Refaturar");
    EXPECT_EQ(q->value(4).toInt(), 0);
    EXPECT_EQ(novos("KARVO_VEN.ITEM_PEDIDO"), 3);

    // Another session sees none of it until the return concludes.
    hostdb::OpenOptions o;
    o.schemaDir = karvo_test::sourcePath("/platform/hostdb/schema");
    // A second connection to the same database file sees committed data only. Its count of 0,
    // beside the rows just read through the first session, shows the order is still pending.
    auto outra = hostdb::Session::open(dir.file("karvo.db"), o);
    EXPECT_EQ(outra->scalar("SELECT COUNT(*) FROM KARVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P", {{"P", w->pedido}}).toInt(),
              0);
    // Rolling back the return takes the order with it. The key in w->pedido survives in memory, so
    // novos can still look for it.
    module->Database1->Rollback();
    EXPECT_EQ(novos("KARVO_VEN.PEDIDO"), 0);
}

// The work item without billing unit comes at price 0: closing asks, and
// Yes deletes the order, its items and its link, once, with no shipment.
TEST_F(DigitacaoTela, ZeroPriceOnClosingDeletesTheOrderAndMakesNoShipment) {
    paginaQuatro();
    // The demo data may already hold shipments, so the count is taken beforehand and compared, not
    // expected to be 0.
    const int romaneios = conta("SELECT COUNT(*) FROM KARVO_VEN.ROMANEIO");
    expect().expectModal<TF_DevolucaoDigitacaoPedido>([&](TF_DevolucaoDigitacaoPedido& f) {
        cabecalho(f);
        f.b_adicionaItensClick(f.b_adicionaItens);
        expect().expect(ui::Prompt::Question, "Há produto(s) com valor unitário zerado!", mrYes);
        f.B_Grava->Click();
    });
    w->B_GerarPedido->Click();
    EXPECT_EQ(novos("KARVO_VEN.PEDIDO"), 0);
    EXPECT_EQ(novos("KARVO_VEN.ITEM_PEDIDO"), 0);
    EXPECT_EQ(novos("KARVO_VEN.DEVOLUCAO_PEDIDO_REFATURADO"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_VEN.ROMANEIO"), romaneios);
    // Deleting the order is a step inside the return and must not end its transaction.
    EXPECT_TRUE(module->Database1->InTransaction());
}

// An order closed without items leaves nothing; the closing question's Yes
// saves inside the return (nothing committed).
TEST_F(DigitacaoTela, ClosingQuestionYesSavesInsideTheReturn) {
    paginaQuatro();
    expect().expectModal<TF_DevolucaoDigitacaoPedido>([&](TF_DevolucaoDigitacaoPedido& f) {
        cabecalho(f);
        expect().expect(ui::Prompt::Question, "Dados alterados. Deseja gravar o registro?", mrYes);
        // Closes the form without B_Grava while the typed header is still unsaved, which is what
        // brings up the question.
        f.ModalResult = mrCancel;
    });
    w->B_GerarPedido->Click();
    EXPECT_TRUE(module->Database1->InTransaction()) << "the return's transaction was not committed";
    EXPECT_EQ(novos("KARVO_VEN.PEDIDO"), 0) << "no items: the order is deleted on closing";
}

// Two modals are nested: the outer lambda registers the inner one, then calls the handler, which
// comes back once the details have closed with mrCancel.
TEST_F(DigitacaoTela, DevolucaoOpensTheReturnDetails) {
    paginaQuatro();
    expect().expectModal<TF_DevolucaoDigitacaoPedido>([&](TF_DevolucaoDigitacaoPedido& f) {
        const QVariant chave = f.DS_Pedido->DataSet()->FieldByName("SEQUENCIAL_PEDIDO")->Value();
        expect().expectModal<TF_AprovacaoTituloPagarDetalhe>([&](TF_AprovacaoTituloPagarDetalhe& a) {
            EXPECT_TRUE(a.titulo_historico);
            // The details get the original note 14601 together with the key of the new order,
            // which is still being typed.
            EXPECT_EQ(a.sequencial_titulo_receber.toInt(), 14601);
            EXPECT_EQ(a.sequencial_pedido, chave);
            EXPECT_FALSE(a.b_imprime->isEnabled());
            a.ModalResult = mrCancel;
        });
        f.b_devolucaoClick(f.b_devolucao);
        // The global pointer must be null again once the details are closed, so that nothing
        // reaches a form that is gone.
        EXPECT_EQ(F_AprovacaoTituloPagarDetalhe, nullptr);
        // Dropping the pending insert first lets the form close without the question about changed
        // data, for which no answer is registered here.
        f.DS_Pedido->DataSet()->Cancel();
        f.ModalResult = mrCancel;
    });
    w->B_GerarPedido->Click();
}

// The return details' "&Pedido" shows the order read-only and writes nothing.
TEST_F(DigitacaoTela, ConsultFromTheReturnDetailsWritesNothing) {
    TF_AprovacaoTituloPagarDetalhe a(nullptr);
    a.sequencial_titulo_receber = 14601;
    a.sequencial_pedido = 14601;
    // Three header columns joined into one string give a single value to compare before and after
    // the visit.
    const QString antes = scalar("SELECT SEQUENCIAL_ROMANEIO || '/' || DATA_EMISSAO || '/' || CODIGO_REPRESENTANTE "
                                 "FROM KARVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 14601")
                              .toString();
    const int romaneios = conta("SELECT COUNT(*) FROM KARVO_VEN.ROMANEIO");
    expect().expectModal<TF_AprovacaoTituloPagarDetalhe>([&](TF_AprovacaoTituloPagarDetalhe& dlg) {
        ASSERT_TRUE(dlg.b_imprime->isEnabled());
        expect().expectModal<TF_DevolucaoDigitacaoPedido>([&](TF_DevolucaoDigitacaoPedido& f) {
            EXPECT_TRUE(f.consulta);
            EXPECT_EQ(f.DS_Pedido->DataSet()->FieldByName("NOME_FANTASIA_CLIENTE")->AsString(), "ABC CARNES");
            EXPECT_EQ(f.DS_Pedido->DataSet()->FieldByName("NUMERO_TABELA")->AsInteger(), 147);
            EXPECT_EQ(f.Q_Item_Pedido->RecordCount(), 3);
            EXPECT_TRUE(ui::readOnly(f.DBEdit_Cliente));
            EXPECT_FALSE(f.b_adicionaItens->isEnabled());
            EXPECT_FALSE(f.B_Grava->isEnabled());
            EXPECT_TRUE(f.B_Sair->isEnabled());
            // A change is tried and the form left without any answer registered for a question.
            // The order must still hold OC-5531 at the end.
            f.DS_Pedido->DataSet()->FieldByName("PEDIDO_CLIENTE")->setValue("X");
            f.B_Sair->Click();
        });
        dlg.b_imprime->Click();
        dlg.ModalResult = mrCancel;
    });
    a.ShowModal();
    EXPECT_EQ(scalar("SELECT SEQUENCIAL_ROMANEIO || '/' || DATA_EMISSAO || '/' || CODIGO_REPRESENTANTE "
                     "FROM KARVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 14601")
                  .toString(),
              antes);
    EXPECT_EQ(scalar("SELECT PEDIDO_CLIENTE FROM KARVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 14601").toString(), "OC-5531");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_VEN.ROMANEIO"), romaneios);
}

}  // namespace
