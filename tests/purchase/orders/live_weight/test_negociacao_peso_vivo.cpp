// The live-weight negotiation per lot: the net farm weight and real yield
// (a net weight of 0 gives 0, not a division by zero), a changed yield alone
// saved rather than dropped, the lot's live-weight prices generated with the
// save in one transaction, and the refusal for a lot released for billing.

#include "tests/purchase/ordem_demo.h"
#include "tests/support/fault_harness.h"

#include "purchase/orders/live_weight/negociacao_peso_vivo.h"
#include "purchase/orders/live_weight/negociacao_peso_vivo_calculo.h"

#include <ui/controls.h>
#include <ui/dbcontrols.h>

namespace {

TEST(NegociacaoPesoVivoCalculo, NetFarmWeightAndYield) {
    struct Caso {
        double fazenda, desconto, abate, liquido, rendimento;
    } casos[] = {
        {20000, 500, 10725, 19500, 55},  // the negotiation of the demo's lot
        {0, 500, 10725, 0, 0},           // no farm weight
        {20000, 0, 0, 20000, 0},         // no carcasses yet
        {500, 500, 300, 0, 0},           // a discount as large as the farm weight
        {3, 0, 2, 3, 66.67},             // 66.666… to the cent
    };
    for (const Caso& c : casos) {
        const purchase::NegociacaoLote n = purchase::calculaNegociacaoLote(c.fazenda, c.desconto, c.abate);
        EXPECT_DOUBLE_EQ(n.pesoFazendaLiquido, c.liquido) << c.fazenda << " " << c.desconto;
        EXPECT_DOUBLE_EQ(n.rendimento, c.rendimento) << c.fazenda << " " << c.desconto;
    }
}

class NegociacaoPesoVivo : public purchase_test::OrdemDemo {
protected:
    void SetUp() override {
        OrdemDemo::SetUp();
        id = conta("SELECT MAX(ID_ORDEM_COMPRA_GADO) FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE CODIGO_EMPRESA = 2 "
                   "AND PESO_MORTO = 0");
        mostra(2, id);
        n = purchase::NegociacaoPesoVivo::de(*detalhe);
        q = n->Q_LoteAbateNegociacao;
    }
    int id = 0;
    purchase::NegociacaoPesoVivo* n = nullptr;
    TQuery* q = nullptr;
};

TEST_F(NegociacaoPesoVivo, ListShowsTheDemoNegotiation) {
    ASSERT_TRUE(detalhe->TabPesoVivoLote->TabVisible());
    ASSERT_TRUE(q->Active());
    ASSERT_TRUE(q->Locate("SEQUENCIA", 1));
    EXPECT_DOUBLE_EQ(q->FieldByName("PESO_FAZENDA_LIQUIDO")->AsFloat(), 19500);
    EXPECT_DOUBLE_EQ(q->FieldByName("PESO_ABATE")->AsFloat(), 10725);
    EXPECT_DOUBLE_EQ(q->FieldByName("RENDIMENTO")->AsFloat(), 55);
    EXPECT_EQ(q->FieldByName("RENDIMENTO")->DisplayText(), "55,00");
    // A net farm weight of 0 opens as 0.
    session->execute("UPDATE KARVO_PEC.LOTE_ABATE SET PESO_FAZENDA = 500 WHERE ID_ORDEM_COMPRA_GADO = :O AND SEQUENCIA = 1",
                     {{"O", id}});
    n->abre();
    ASSERT_TRUE(q->Locate("SEQUENCIA", 1));
    EXPECT_DOUBLE_EQ(q->FieldByName("RENDIMENTO")->AsFloat(), 0);
}

// Only the agreed yield changes: it is saved, and the lot's live-weight rows
// take it, under every fault.
TEST_F(NegociacaoPesoVivo, ChangedYieldAloneIsSavedWithItsPrices) {
    const int lote = conta("SELECT ID_LOTE_ABATE FROM KARVO_PEC.LOTE_ABATE WHERE ID_ORDEM_COMPRA_GADO = :O AND SEQUENCIA = 1",
                           {{"O", id}});
    karvo_test::FaultHarness h(*session, {"KARVO_PEC.LOTE_ABATE", "KARVO_PEC.LOTE_ABATE_PRECO"});
    h.reset = [&] {
        n->abre();
        ASSERT_TRUE(q->Locate("SEQUENCIA", 1));
        q->Edit();
        q->FieldByName("RENDIMENTO_NEGOCIADO")->setValue(56.0);
    };
    h.check = [&](const karvo_test::FaultRun& r) {
        if (r.failed) return;
        EXPECT_DOUBLE_EQ(session->scalar("SELECT RENDIMENTO_NEGOCIADO FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L",
                                         {{"L", lote}})
                             .toDouble(),
                         56);
        // The 39 heads not condemned share the farm weight less the condemned
        // head's 500 kg, at the new yield; the condemnation row stays.
        EXPECT_EQ(session->scalar("SELECT QUANTIDADE || '/' || PESO || '/' || PESO_LIQUIDO FROM KARVO_PEC.LOTE_ABATE_PRECO "
                                  "WHERE ID_LOTE_ABATE = :L AND TIPO_PESO = 'V' AND QUANTIDADE > 0 "
                                  "AND ID_LOTE_ABATE_PRECO_CONDENACAO IS NULL",
                                  {{"L", lote}})
                      .toString(),
                  "39/19500/10920");
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.LOTE_ABATE_PRECO WHERE ID_LOTE_ABATE = :L AND TIPO_PESO = 'V' "
                        "AND ID_LOTE_ABATE_PRECO_CONDENACAO IS NOT NULL AND QUANTIDADE = 1",
                        {{"L", lote}}),
                  1);
    };
    h.run([&] { q->Post(); });
}

TEST_F(NegociacaoPesoVivo, ReleasedLotIsRefused) {
    ASSERT_TRUE(q->Locate("SEQUENCIA", 2));
    q->Edit();
    q->FieldByName("PESO_FAZENDA")->setValue(950.0);
    script->expect(ui::Prompt::Warning, QString::fromUtf8("os dados da negociação não podem ser alterados"));
    EXPECT_ANY_THROW(q->Post());
    EXPECT_EQ(q->State(), dsEdit);
    EXPECT_DOUBLE_EQ(session->scalar("SELECT PESO_FAZENDA FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L",
                                     {{"L", q->FieldByName("ID_LOTE_ABATE")->Value()}})
                         .toDouble(),
                     900);
    script->verify();
}

TEST_F(NegociacaoPesoVivo, BasisShowsTheLiveWeightPrices) {
    detalhe->rgPesoMorto->setItemIndex(1);
    EXPECT_FALSE(detalhe->TabSheetPesoVivo->TabVisible());
    detalhe->rgPesoMorto->setItemIndex(0);
    EXPECT_TRUE(detalhe->TabSheetPesoVivo->TabVisible());
}

}  // namespace
