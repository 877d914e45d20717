// The transfer dialog as its openers drive it: by hand with the arrows, for
// an invoice cancellation (moved on showing, undone without showing) and
// for the cancellation dialogs of both consoles.
#include "edoc/consoles/component/cancelamento_nativo.h"
#include "shipments/box_transfer/screens/exportacao_produtos_expedidos.h"

#include "tests/support/demo_fixture.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>
#include <ui/testing/script.h>

#include <QRadioButton>

namespace {

class ExportacaoProdutos : public karvo_test::DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        f = TForm::Create<TF_ExportacaoProdutosExpedidos>(nullptr);
        // The global pointer must name the same dialog as f; a test that replaces the dialog has
        // to set both.
        F_ExportacaoProdutosExpedidos = f;
    }
    void TearDown() override {
        // The dialog is freed before the base fixture is taken down. The check covers a SetUp that
        // stopped before creating it.
        if (f) f->Free();
        DemoTest::TearDown();
    }
    int caixasDe(int pedido) {
        return conta("SELECT COUNT(*) FROM KARVO_VEN.ITEM_PEDIDO_LOTE L, KARVO_VEN.ITEM_PEDIDO I "
                     "WHERE I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO AND I.SEQUENCIAL_PEDIDO = :P",
                     {{"P", pedido}});
    }
    // Setting a value from code does not leave the field, so the exit handlers are called by hand,
    // in the order a user would tab through them: origin first, because the destination is
    // compared with it.
    void pedidos(int origem, int destino) {
        f->nedtPedOrigem->setValue(origem);
        f->nedtPedOrigemExit(nullptr);
        f->Edt_ItemOrigemExit(nullptr);
        f->nedtPedDestino->setValue(destino);
        f->nedtPedDestinoExit(nullptr);
        f->Edt_ItemDestinoExit(nullptr);
    }
    TF_ExportacaoProdutosExpedidos* f = nullptr;
};

TEST_F(ExportacaoProdutos, TheArrowsMoveTheSelectedOrAllBoxesAfterTheirQuestion) {
    pedidos(17001, 17002);
    EXPECT_EQ(f->Q_Origem->RecordCount(), 3);
    EXPECT_EQ(f->Q_Origem->FieldByName("CODIGO_SIF")->AsString(), "2517");
    EXPECT_EQ(f->Q_Destino->RecordCount(), 2);
    EXPECT_TRUE(f->btnOrigemDestino->isEnabled());
    {
        // Prompts are queued before the click that raises them. The question comes first and the
        // missing selection is noticed only after the yes, which then ends in EAbort with nothing
        // moved.
        ui::testing::Script s;
        s.expect(ui::Prompt::Box, "Deseja transferir as caixas selecionadas", IDYES);
        s.expect(ui::Prompt::Error, "Selecione a(s) etiqueta(s)", mrOk);
        EXPECT_THROW(f->btnOrigemDestino->Click(), EAbort);
        s.verify();
    }
    f->Q_Origem->First();
    // This marks whichever row is current, hence the First() before it.
    f->cxGridOrigem->SelectedRows.setCurrentRowSelected(true);
    {
        ui::testing::Script s;
        s.expect(ui::Prompt::Box, "Deseja transferir as caixas selecionadas", IDYES);
        f->btnOrigemDestino->Click();
        s.verify();
    }
    EXPECT_EQ(caixasDe(17001), 2);
    // The destination grid's query shows the new box without being reopened by the test: 2 + 1 =
    // 3.
    EXPECT_EQ(f->Q_Destino->RecordCount(), 3);
    {
        ui::testing::Script s;
        s.expect(ui::Prompt::Box, "Deseja transferir todas caixas", IDYES);
        // The button for all boxes needs no selected row; it takes the 2 that are left.
        f->btnOrigemDestinoTodos->Click();
        s.verify();
    }
    EXPECT_EQ(caixasDe(17001), 0);
    // One row from the single move and two from the full one; both ways of moving are journaled.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_VEN.CONTROLE_ETIQUETA WHERE SEQUENCIAL_PEDIDO_ORIGEM = 17001"), 3);
}

TEST_F(ExportacaoProdutos, OrderChecks) {
    // One script serves all three checks, so the prompts must come in exactly this order; verify
    // at the end catches one that never appeared.
    ui::testing::Script s;
    s.expect(ui::Prompt::Error, "Pedido Inexistente ou já Faturado!", mrOk);
    f->nedtPedOrigem->setValue(17003);
    EXPECT_THROW(f->nedtPedOrigemExit(nullptr), EAbort);
    s.expect(ui::Prompt::Error, "Pedido de Origem e Destino iguais, verifique!", mrOk);
    // With the origin cleared and no destination ever entered, both are empty, and that counts as
    // the same order.
    f->nedtPedOrigem->setValue(QVariant());
    EXPECT_THROW(f->nedtPedDestinoExit(nullptr), EAbort);
    s.expect(ui::Prompt::Error, "O Pedido Origem possui itens com produto composto!", mrOk);
    f->nedtPedOrigem->setValue(17004);
    // Leaving the order field must pass without complaint; the composed product is refused only
    // when the item field is left.
    f->nedtPedOrigemExit(nullptr);
    EXPECT_THROW(f->Edt_ItemOrigemExit(nullptr), EAbort);
    s.verify();
    EXPECT_EQ(f->lblPedidoOrigem->text(), QString());  // the demo client has no name
}

// The cancellation road: every box moves on showing; the undo moves back
// only those boxes, and the destination keeps its own.
TEST_F(ExportacaoProdutos, CancellationMovesOnShowingAndTheUndoTakesBackOnlyItsBoxes) {
    {
        ui::testing::Script s;
        // Runs while the dialog is showing. Close is needed, or SetarPedidoOrigemDestino would not
        // return.
        s.expectModal<TF_ExportacaoProdutosExpedidos>([](TF_ExportacaoProdutosExpedidos& d) {
            EXPECT_FALSE(d.btnOrigemDestinoTodos->isEnabled()) << "only the result is shown";
            d.Close();
        });
        f->SetarPedidoOrigemDestino(17001, 17002);
        s.verify();
    }
    EXPECT_TRUE(f->vFinalizadaTransferencia);
    EXPECT_EQ(caixasDe(17001), 0);
    EXPECT_EQ(caixasDe(17002), 5);
    // A new dialog remembers nothing of the first, so the undo has to find its boxes from what the
    // database holds.
    f->Free();
    f = TForm::Create<TF_ExportacaoProdutosExpedidos>(nullptr);
    F_ExportacaoProdutosExpedidos = f;
    // No script is active because the undo must neither show the dialog nor ask. It takes back 3
    // of the 5 boxes, leaving the 2 that 17002 had at the start.
    EXPECT_TRUE(f->DesfazerTransferenciaPedidoOrigemDestino(17001, 17002));
    EXPECT_EQ(caixasDe(17001), 3);
    EXPECT_EQ(caixasDe(17002), 2);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_VEN.CONTROLE_ETIQUETA"), 0);
}

// The component console's dialog on the invoice of order 15001: a new
// billing moves its boxes to order 15010, Sair undoes it.
class CancelamentoNFe : public karvo_test::DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        for (TQuery* q : {&selecao, &parametros}) q->setDatabaseName("Data_Base");
        // Edits to the rows stay in the query instead of being written at once; the two constant 0
        // columns at the end of the SELECT belong to no table and could not be written.
        selecao.setCachedUpdates(true);
        // The LEFT JOIN keeps an invoice that has no outgoing note; its SEQUENCIAL_PEDIDO is then
        // null and its item count 0.
        selecao.SQL().setText(
            "SELECT N.ID_NOTA_FISCAL, N.NUMERO_DOCUMENTO, N.SEQUENCIAL_NOTA, N.CODIGO_EMPRESA, S.SEQUENCIAL_PEDIDO, "
            "(SELECT COUNT(*) FROM KARVO_VEN.ITEM_PEDIDO IP WHERE IP.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO "
            "AND IP.MODO_EMBARQUE = 'L') QTD_ITENS_LEITOR, N.ID_RECEPCAO_PRODUTO, N.SEQUENCIAL_PEDIDO_DESTINO, "
            "0 FINALIZADA_TRANFERENCIA_PEDIDO, 0 BOTAO_TRANFERENCIA_PEDIDO FROM KARVO_NFE.NOTA_FISCAL N "
            "LEFT JOIN KARVO_MAT.NOTA_SAIDA S ON S.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA "
            "WHERE N.ID_NOTA_FISCAL = :ID");
        parametros.SQL().setText("SELECT * FROM KARVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 2");
        parametros.Open();
    }
    // Reopens the selection for the invoice and builds the dialog on it. The callback reads d when
    // it is called, not when it is created, so it compares against the finished dialog.
    TF_eDocNFeCancelamento* dialogo(int nota, bool romaneio) {
        selecao.Close();
        selecao.ParamByName("ID")->setValue(nota);
        selecao.Open();
        d = TForm::Create<TF_eDocNFeCancelamento>(nullptr, &selecao, &parametros, romaneio, [this](QObject* s) {
            ++chamadas;
            EXPECT_EQ(s, d);
        });
        return d;
    }
    // The dialog holds pointers to selecao and parametros, so it is freed here, before those
    // members are destroyed.
    void TearDown() override {
        if (d) d->Free();
        DemoTest::TearDown();
    }
    int caixasDe(int pedido) {
        return conta("SELECT COUNT(*) FROM KARVO_VEN.ITEM_PEDIDO_LOTE L, KARVO_VEN.ITEM_PEDIDO I "
                     "WHERE I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO AND I.SEQUENCIAL_PEDIDO = :P",
                     {{"P", pedido}});
    }
    TQuery selecao{nullptr}, parametros{nullptr};
    TF_eDocNFeCancelamento* d = nullptr;
    int chamadas = 0;
};

TEST_F(CancelamentoNFe, TheJustificationNeedsFifteenCharactersAndAHiddenReasonIsNotAsked) {
    ui::testing::Script s;
    // The lambda adds further prompts to the same script while the dialog is open, which is why s
    // is captured by reference.
    s.expectModal<TF_eDocNFeCancelamento>([&](TF_eDocNFeCancelamento& f) {
        EXPECT_TRUE(f.pnlMotivoCancelamento->isHidden());
        // The boundary from both sides: 14 characters are refused, 15 are accepted.
        f.MemoJustificativaCancelamento->setPlainText("12345678901234");
        s.expect(ui::Prompt::Error, "A justificativa deve conter mais de 15 caracteres!", mrOk);
        EXPECT_THROW(f.B_SairClick(nullptr), EAbort);
        f.MemoJustificativaCancelamento->setPlainText("123456789012345");
        f.B_SairClick(nullptr);
    });
    // Not from a shipment's tab: the justification alone.
    dialogo(15003, false)->ShowModal();
    s.verify();
    // Two clicks but one call: the refused click stopped before reaching the callback.
    EXPECT_EQ(chamadas, 1);
    EXPECT_TRUE(d->vCancelar);
    EXPECT_EQ(d->vMotivoCancelamento, "N");
    EXPECT_EQ(d->vRecepcaoFisica, 0);
    EXPECT_EQ(d->vPedidoDestino, 0);
}

TEST_F(CancelamentoNFe, ANewBillingMovesTheBoxesAndSairUndoesIt) {
    ui::testing::Script s;
    s.expectModal<TF_eDocNFeCancelamento>([&](TF_eDocNFeCancelamento& f) {
        EXPECT_FALSE(f.rdbDesistenciaVenda->isChecked());
        EXPECT_FALSE(f.rdbNovoFaturamento->isChecked());
        f.rdbNovoFaturamento->setChecked(true);
        // In Qt, setChecked does not emit clicked, so the handler has to be called by hand.
        f.rdbNovoFaturamentoClick();
        // The same order as origin is refused; an invoiced one is no valid destination.
        s.expect(ui::Prompt::Warning, "não pode ser o mesmo que o Pedido Origem", mrOk);
        // Here the refusal is a plain false, while leaving the field with a bad order, just below,
        // ends in EAbort.
        EXPECT_FALSE(f.ValidaPedido(15001, 15001, 0));
        f.edtPedidoDestino->setText("15001");
        s.expect(ui::Prompt::Warning, "não é valido, não possui Romaneio", mrOk);
        EXPECT_THROW(f.edtPedidoDestinoExit(), EAbort);
        f.edtPedidoDestino->setText("15010");
        f.edtPedidoDestinoExit();
        // The click opens the transfer dialog inside this one, so its closing and the message that
        // follows are both queued beforehand.
        s.expectModal<TF_ExportacaoProdutosExpedidos>([](TF_ExportacaoProdutosExpedidos& t) { t.Close(); });
        s.expect(ui::Prompt::Information, "Transferência Concluída", mrOk);
        f.btnTranferenciaExpedicao->Click();
        EXPECT_TRUE(f.ckbRealizaTransferencia->isChecked());
        EXPECT_EQ(caixasDe(15001), 0);
        EXPECT_EQ(caixasDe(15010), 2);
        // Leaves without confirming, after the boxes have already moved to 15010.
        f.SpeedButton3Click(nullptr);
    });
    dialogo(15001, true)->ShowModal();
    s.verify();
    // The dialog is closed but not yet freed, so its results can still be read.
    EXPECT_FALSE(d->vCancelar);
    EXPECT_EQ(d->vReimprime, 0);
    // Read right after ShowModal returns: the undo must be complete by then, with both boxes back
    // on 15001 and none left on 15010.
    EXPECT_EQ(caixasDe(15001), 2) << "leaving without OK undid the transfer";
    EXPECT_EQ(caixasDe(15010), 0);
}

}  // namespace
