// "Detalhes da Devolução" on the returned order 8001 and its title DV-8007:
// the three tabs, the footer totals of the commission account, the title
// opened read-only; an order without discounted items; a title of two orders.
#include "tests/receivables/titles/titulos_receber_fixture.h"

#include "receivables/returns/aprovacao_titulo_pagar_detalhe.h"

#include <ui/dbcontrols.h>

namespace receber_test {
namespace {

// A test makes its dialog through dialogo() or builds it straight into d; either way TearDown
// frees it, also after a failed assertion.
class Aprovacao : public TitulosReceberTest {
protected:
    // The dialog is deleted before the base fixture tears down, so it never outlives what the base
    // set up.
    void TearDown() override {
        delete d;
        d = nullptr;
        TitulosReceberTest::TearDown();
    }
    // The keys and titulo_historico must be set before Show(), as the form loads by them. The
    // reference is good until TearDown; call this once per test, since a second call would
    // overwrite d.
    TF_AprovacaoTituloPagarDetalhe& dialogo(const QVariant& titulo, const QVariant& pedido) {
        d = new TF_AprovacaoTituloPagarDetalhe(nullptr);
        d->titulo_historico = true;
        d->sequencial_titulo_receber = titulo;
        d->sequencial_pedido = pedido;
        d->Show();
        return *d;
    }
    TF_AprovacaoTituloPagarDetalhe* d = nullptr;
};

TEST_F(Aprovacao, TheReturnOfAnOrderWithItsTitleItemsAndCommission) {
    auto& a = dialogo(8007, 8001);
    EXPECT_EQ(a.PageControl1->ActivePage(), a.TabInstrucoes);
    EXPECT_EQ(a.DBEdit_Pedido->Text(), "8001");
    EXPECT_EQ(a.DBEdit_NotaFiscal->Text(), "8101");
    EXPECT_EQ(a.DBEdit_Titulo->Text(), "DV-8007");
    EXPECT_EQ(a.DBEdit_Agente->Text(), "00000701 - Paulo Roberto Siqueira");
    EXPECT_EQ(a.Q_Instrucao->RecordCount(), 1);
    // Only the discounted items, each with the commission the return took back.
    ASSERT_EQ(a.Q_Comissao->RecordCount(), 2);
    a.Q_Comissao->First();
    EXPECT_EQ(a.Q_Comissao->FieldByName("Desconto")->DisplayText(), "310,50");
    EXPECT_EQ(a.Q_Comissao->FieldByName("Desc. Comissão")->DisplayText(), "15,01");
    EXPECT_EQ(a.Q_Comissao->FieldByName(QString::fromUtf8("tipo_devolução"))->AsString(), QString::fromUtf8("Devolução"));
    // Read while on the first item, whose own discount is 310,50, so this column carries a total
    // beyond the current row.
    EXPECT_DOUBLE_EQ(a.Q_Comissao->FieldByName("DESCONTO_TOTAL")->AsFloat(), 500.4);
    EXPECT_EQ(a.Q_ContaCorrente->RecordCount(), 2);
    EXPECT_EQ(a.DBEdit_ValorPedido->Text(), "4.800,00");
    EXPECT_EQ(a.DBEdit_ValorComissao->Text(), "144,00");
    EXPECT_EQ(a.DBEdit_ExtornoComissao->Text(), "15,01");
    EXPECT_FALSE(a.b_imprime->isEnabled());

    // "&Título Receber": the title read-only, the way out open.
    expect().expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe& e) {
        EXPECT_EQ(e.DBEdit1->Text(), "DV-8007");
        EXPECT_TRUE(e.DBEdit1->ReadOnly() || !e.DBEdit1->isEnabled());
        EXPECT_FALSE(e.B_Grava->isEnabled());
        EXPECT_TRUE(e.B_Sair->isEnabled());
        e.B_Sair->Click();
    });
    // The modal handler above has to be registered before this click; it presses B_Sair itself so
    // that the click can return.
    a.b_detalhe->Click();
    expect().verify();
    EXPECT_EQ(F_Titulo_Receber_Novo, nullptr);
}

TEST_F(Aprovacao, AnOrderWithoutDiscountedItemsShowsTheCommissionAccountAlone) {
    // The items stay on the order; without a discount they drop out of Q_Comissao, while the
    // commission of 144,00 is still shown.
    exec("UPDATE KARVO_VEN.ITEM_PEDIDO SET DESCONTO = 0 WHERE SEQUENCIAL_PEDIDO = 8001");
    auto& a = dialogo(8007, 8001);
    EXPECT_TRUE(a.Q_Comissao->IsEmpty());
    EXPECT_EQ(a.DBEdit_ValorComissao->Text(), "144,00");
}

TEST_F(Aprovacao, ATitleOfTwoOrdersIsRefusedByTheDatabase) {
    exec("INSERT INTO KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, SEQUENCIAL_TITULO_RECEBER, "
         "SEQUENCIAL_PEDIDO) VALUES (KARVO_FIN.SQ_RELACIONAMENTO_TITULO_RECEB.NEXTVAL, 8007, 8002)");
    d = new TF_AprovacaoTituloPagarDetalhe(nullptr);
    d->sequencial_titulo_receber = 8007;
    d->sequencial_pedido = 8001;
    // FormShow is called directly so that the error raised while loading reaches EXPECT_THROW.
    EXPECT_THROW(d->FormShow(d), hostdb::Error);
}

}  // namespace
}  // namespace receber_test
