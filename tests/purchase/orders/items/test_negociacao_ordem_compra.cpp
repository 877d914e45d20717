// The order's negotiation on the demo plant: the live-weight totals over the
// order's weighings, the futures-market state, the typed commission value,
// the purchase-authority columns, the advance buttons and the per-lot
// live-weight button.

#include "tests/purchase/ordem_demo.h"

#include "purchase/orders/items/itens_ordem_compra.h"
#include "purchase/orders/items/negociacao_ordem_compra.h"

#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>

#include <QPalette>

namespace {

// Exercises the negotiation part of the order's detail: a test puts values into the fields of
// MainTable, calls an event handler or a method of NegociacaoOrdemCompra, and reads the computed
// fields and the state of the controls. The order must be shown with mostra before neg can fetch
// the object that belongs to its detail. Computed figures go into the same record as the typed
// ones, so they are visible before anything is posted. Each test ends by cancelling MainTable,
// which drops these edits.
class Negociacao : public purchase_test::OrdemDemo {
protected:
    purchase::NegociacaoOrdemCompra& neg(TF_OrdemCompraDetalhe& d) { return *purchase::NegociacaoOrdemCompra::de(d); }
    QVariant valor(TF_OrdemCompraDetalhe& d, const char* f) { return d.MainTable->FieldByName(f)->Value(); }
    // The company 1 order whose four heads weigh 1183 kg as carcasses.
    int pesada() {
        // conta returns the query's single number, so it can fetch an id as well as a count. The
        // demo data are expected to hold one order with an origin weight.
        return conta("SELECT ID_ORDEM_COMPRA_GADO FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE PESO_ORIGEM IS NOT NULL");
    }
};

TEST_F(Negociacao, LiveWeightTotalsOverTheOrdersCarcassWeighings) {
    const int id = pesada();
    // The four weighings are the divisor of the per-head figures below, so another number of heads
    // would change every expected loss.
    ASSERT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.CARCACA_PESAGEM C, KARVO_PEC.LOTE_ABATE L "
                    "WHERE L.ID_LOTE_ABATE = C.ID_LOTE_ABATE AND L.ID_ORDEM_COMPRA_GADO = :ID",
                    {{"ID", id}}),
              4);
    TF_OrdemCompraDetalhe& d = mostra(1, id);
    purchase::NegociacaoOrdemCompra& n = neg(d);
    EXPECT_TRUE(d.TabPesoVivo->TabVisible());
    struct Caso {
        double origem, rendimento, real, viagem, sobra;
    };
    // Yield 54.5% counts as 0.55; -0.125 per head rounds away from zero.
    const Caso casos[] = {
        {2150, 54.5, 1183.0 / 2150 * 100, 15, -0.13},
        {2150, 60, 1183.0 / 2150 * 100, 15, (2150 * 0.6 - 1183) / 4},
        {0, 54.5, 0, -522.5, -295.75},
    };
    // With 2150 kg at origin, 2090 kg on the scale and 1183 kg of carcass, the trip loss is (2150
    // - 2090) / 4 = 15 per head. The surplus is (2150 × 0.55 - 1183) / 4 = -0.125, stored as
    // -0.13. An origin weight of 0 gives a real yield of 0 instead of a division by zero, and the
    // losses become -2090 / 4 = -522.5 and -1183 / 4 = -295.75.
    for (const Caso& c : casos) {
        d.MainTable->FieldByName("PESO_ORIGEM")->setValue(c.origem);
        d.MainTable->FieldByName("RENDIMENTO_NEGOCIADO")->setValue(c.rendimento);
        // A typed scale weight gives way to the stored one.
        d.MainTable->FieldByName("PESO_LIQUIDO_BALANCAO")->setValue(5000);
        // The handler is called directly, as if the user had left the field; setting the fields by
        // code is not relied on to recompute anything.
        n.edtPesoOrigem->OnExit(n.edtPesoOrigem);
        // The real yield is stored unrounded, about 55.0232558 for 2150 kg; rounding it to two
        // decimals would miss this tolerance.
        EXPECT_NEAR(valor(d, "RENDIMENTO_REAL").toDouble(), c.real, 1e-9) << c.origem << " " << c.rendimento;
        EXPECT_DOUBLE_EQ(valor(d, "PESO_LIQUIDO_BALANCAO").toDouble(), 2090);
        EXPECT_DOUBLE_EQ(valor(d, "QUEBRA_PESO_VIAGEM_CB").toDouble(), c.viagem);
        EXPECT_DOUBLE_EQ(valor(d, "QUEBRA_SOBRA_CB").toDouble(), c.sobra);
    }
    // The other typed figures recompute too.
    d.MainTable->FieldByName("PESO_ORIGEM")->setValue(2150);
    // The last case left the trip loss at -522.5, so a value of 15 can come only from this
    // handler's own recalculation.
    n.edtLucroLote->OnExit(n.edtLucroLote);
    EXPECT_DOUBLE_EQ(valor(d, "QUEBRA_PESO_VIAGEM_CB").toDouble(), 15);
    d.MainTable->Cancel();
}

TEST_F(Negociacao, AnOrderWithoutWeighingsHasZeroTotals) {
    const int id = ordem(1, "PE");
    ASSERT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.LOTE_ABATE L, KARVO_PEC.CARCACA_PESAGEM C "
                    "WHERE L.ID_ORDEM_COMPRA_GADO = :ID AND C.ID_LOTE_ABATE = L.ID_LOTE_ABATE",
                    {{"ID", id}}),
              0);
    TF_OrdemCompraDetalhe& d = mostra(1, id);
    d.MainTable->FieldByName("PESO_ORIGEM")->setValue(2000);
    // A yield that is not zero beforehand shows that the recalculation overwrites the old figure
    // and does not merely leave an empty one.
    d.MainTable->FieldByName("RENDIMENTO_REAL")->setValue(51);
    neg(d).atualizaTotaisPesoVivo();
    for (const char* f : {"RENDIMENTO_REAL", "PESO_LIQUIDO_BALANCAO", "QUEBRA_PESO_VIAGEM_CB", "QUEBRA_SOBRA_CB"})
        EXPECT_EQ(valor(d, f).toDouble(), 0) << f;
    d.MainTable->Cancel();
}

TEST_F(Negociacao, TheFuturesFlagStartsPendingKeepsAnAnswerAndClearsWhenOff) {
    TF_OrdemCompraDetalhe& d = mostra(1, ordem(1, "PE"));
    purchase::NegociacaoOrdemCompra& n = neg(d);
    TQuery* m = d.MainTable;
    struct Caso {
        const char* antes;
        const char* depois;
        QColor cor;
    };
    const Caso casos[] = {{"", "P", QColor(255, 244, 147)},
                          {"A", "A", QColor(158, 189, 121)},
                          {"R", "R", QColor(189, 113, 118)}};
    for (const Caso& c : casos) {
        // An empty state marks a negotiation that has not started: it becomes "P" and the old
        // reason is wiped. "A" and "R" are answers already given, so switching the group on again
        // must keep both the state and the reason.
        m->FieldByName("SITUACAO_NEGOCIACAO_M_FUTURO")->setValue(c.antes);
        m->FieldByName("JUSTIFICA_RECUSA_NEGOCIACAO")->setValue("motivo");
        n.HabilitaNegociacaoMercadoFuturo(true);
        EXPECT_EQ(valor(d, "SITUACAO_NEGOCIACAO_M_FUTURO").toString(), c.depois) << c.antes;
        EXPECT_EQ(valor(d, "JUSTIFICA_RECUSA_NEGOCIACAO").isNull(), c.antes[0] == 0) << c.antes;
        EXPECT_FALSE(n.txtDescricaoSituacaoMercadoFuturo->isHidden());
        EXPECT_TRUE(n.edtJustificativaMercadoFuturo->ReadOnly());
        // Each state has its own background colour, so the label has to be repainted even when the
        // state itself is kept.
        EXPECT_EQ(n.txtDescricaoSituacaoMercadoFuturo->Color(), c.cor) << c.antes;
        if (c.antes[0] == 0) {
            EXPECT_EQ(n.txtDescricaoSituacaoMercadoFuturo->text(), "Pendente");
        }
    }
    // Gives the answer field a value, so that finding it null after the unticking proves that it
    // was cleared.
    m->FieldByName("RESPOSTA_NEGOCIACAO_M_FUTURO")->setValue(QDateTime(hostdb::clock::today(), QTime(9, 0)));
    // Unticking the box clears state, answer, reason and text.
    d.ckbNegociacaoMercadoFuturo->setChecked(true);
    d.ckbNegociacaoMercadoFuturo->setChecked(false);
    for (const char* f : {"SITUACAO_NEGOCIACAO_M_FUTURO", "RESPOSTA_NEGOCIACAO_M_FUTURO", "DESCR_SIT_NEGOCIACAO_M_FUTURO",
                          "JUSTIFICA_RECUSA_NEGOCIACAO"})
        EXPECT_TRUE(valor(d, f).isNull()) << f;
    EXPECT_TRUE(n.txtDescricaoSituacaoMercadoFuturo->isHidden());
    m->Cancel();
}

TEST_F(Negociacao, ARefusedFuturesNegotiationShowsItsAnswerAndReason) {
    TF_OrdemCompraDetalhe& d = mostra(1, ordem(1, "FE"));
    purchase::NegociacaoOrdemCompra& n = neg(d);
    EXPECT_FALSE(d.gbNegociacaoMercadoFuturo->isHidden());
    EXPECT_FALSE(n.edtJustificativaMercadoFuturo->isHidden());
    // The demo answer is dated relative to the host clock, two days back at 16:15, so the expected
    // text is built from the same clock and not from a fixed day.
    const QString dia = hostdb::clock::today().addDays(-2).toString("dd/MM/yyyy");
    EXPECT_EQ(n.txtDescricaoSituacaoMercadoFuturo->text(), "Recusada - " + dia + " 16:15");
    EXPECT_EQ(valor(d, "SITUACAO_NEGOCIACAO_M_FUTURO").toString(), "R");
    d.MainTable->Cancel();
}

TEST_F(Negociacao, TheCommissionValueIsTypedOnlyForAnAgentPaidByTypedValue) {
    // The demo's PE order of company 1 has the agent paid by a typed value.
    TF_OrdemCompraDetalhe& d = mostra(1, ordem(1, "PE"));
    purchase::NegociacaoOrdemCompra& n = neg(d);
    // Showing the order is enough to set digita_comissao from its agent; no field has been left
    // yet.
    EXPECT_TRUE(d.digita_comissao);
    EXPECT_FALSE(n.DBE_Comissao->isHidden());
    EXPECT_FALSE(n.lb_Comissao->isHidden());
    n.HabilitaValorComissao(false);
    EXPECT_FALSE(n.DBE_Comissao->isEnabled());
    n.HabilitaValorComissao(true);
    EXPECT_TRUE(n.DBE_Comissao->isEnabled());
    // Another agent, by percentage: the value is hidden and left alone.
    d.MainTable->FieldByName(QString::fromUtf8("Código Assessor"))->setValue(2001);
    // Leaving the agent field evaluates the new agent, which turns digita_comissao off and hides
    // the value.
    d.DBEditAssessor->OnExit(d.DBEditAssessor);
    EXPECT_FALSE(d.digita_comissao);
    EXPECT_TRUE(n.DBE_Comissao->isHidden());
    // For an agent who is not paid by typed value the call has no effect, so the field keeps the
    // enabled state it was given above.
    n.HabilitaValorComissao(false);
    EXPECT_TRUE(n.DBE_Comissao->isEnabled());
    d.MainTable->Cancel();
}

TEST_F(Negociacao, PurchaseAuthorityColumnsFollowTheParameterWhenTheItemsTabChanges) {
    TF_OrdemCompraDetalhe& d = mostra(1, ordem(1, "PE"));
    // Counts how many of the three purchase-authority columns are visible, so 3 means all and 0
    // means none; other columns are ignored.
    auto visiveis = [&d] {
        int n = 0;
        for (int i = 0; i < d.view_FormaPagamento->Columns.Count(); ++i) {
            const QString f = d.view_FormaPagamento->Columns[i]->FieldName();
            if ((f == "VALOR_PARCELA" || f == "CAIXA_DISPONIVEL" || f == "STATUS_CX") &&
                d.view_FormaPagamento->Columns[i]->Visible())
                ++n;
        }
        return n;
    };
    EXPECT_EQ(visiveis(), 3);
    session->execute("UPDATE KARVO_PEC.PARAMETROS SET ATIVA_ALCADA_COMPRA = NULL WHERE CODIGO_EMPRESA = 1");
    // The open dataset still holds the former parameter, so it is reopened before the page change
    // reads it.
    d.Q_Parametros->Close();
    d.Q_Parametros->Open();
    d.pageControlItens->setActivePage(d.tabItens);
    // The columns are set again in the page-change handler, which is called here directly so that
    // the test does not depend on setActivePage raising it.
    purchase::ItensOrdemCompra::de(d)->pageControlItensChange(d.pageControlItens);
    EXPECT_EQ(visiveis(), 0);
    d.MainTable->Cancel();
}

TEST_F(Negociacao, AdvanceButtonsByTheOrdersStateAndItsAdvances) {
    // Company 1 approves orders: an approved order's advances are fixed.
    struct Caso {
        const char* situacao;
        bool inclui, recibo;
    };
    for (const Caso& c : {Caso{"PE", true, false}, Caso{"RE", false, true}, Caso{"AP", false, false}}) {
        // The first order of the state, one with an advance paid into a bank when there is one.
        const int id = conta("SELECT MIN(O.ID_ORDEM_COMPRA_GADO) FROM KARVO_PEC.ORDEM_COMPRA_GADO O "
                             "WHERE O.CODIGO_EMPRESA = 1 AND O.SITUACAO = :S AND (:S <> 'RE' OR EXISTS (SELECT 1 "
                             "FROM KARVO_PEC.ADIANTAMENTO_COMPRA_GADO A WHERE A.ID_ORDEM_COMPRA_GADO = "
                             "O.ID_ORDEM_COMPRA_GADO AND A.CODIGO_BANCO IS NOT NULL))",
                             {{"S", c.situacao}});
        TF_OrdemCompraDetalhe& d = mostra(1, id);
        // The two buttons are created by hand under the object names by which they are looked up.
        // The detail is their parent and destroys them with itself.
        auto* inclui = new TSpeedButton(&d);
        inclui->setObjectName("SpeedButton18");
        auto* semTela = new TSpeedButton(&d);
        semTela->setObjectName("SpeedButton19");
        // A click handler is what marks a button as usable. semTela gets none, so it must stay
        // disabled in every state.
        for (TSpeedButton* b : {inclui, d.SpeedButton8}) b->OnClick = [](QObject*) {};
        // Closed first, so that finding it active afterwards proves that Ativa_Adiantamento opened
        // it.
        d.Q_Adiantamento->Close();
        purchase::ItensOrdemCompra::de(d)->Ativa_Adiantamento();
        EXPECT_TRUE(d.Q_Adiantamento->Active()) << c.situacao;
        EXPECT_EQ(inclui->isEnabled(), c.inclui) << c.situacao;
        EXPECT_EQ(d.SpeedButton8->isEnabled(), c.recibo) << c.situacao;
        // A button whose dialog is not built yet stays off.
        EXPECT_FALSE(semTela->isEnabled()) << c.situacao;
        d.MainTable->Cancel();
        // Destroys the detail, and with it the hand-made buttons, before the next pass shows
        // another order.
        detalhe.reset();
    }
}

TEST_F(Negociacao, TheLiveWeightFiguresLockWithTheNegotiationAndThePerLotButtonEdits) {
    const int id = pesada();
    TF_OrdemCompraDetalhe& d = mostra(1, id);
    purchase::NegociacaoOrdemCompra& n = neg(d);
    // The lock is asked of the items object, yet it must also reach the live-weight fields held by
    // the negotiation object.
    purchase::ItensOrdemCompra::de(d)->liberaDadosNegociacao(false);
    EXPECT_FALSE(n.edtPesoOrigem->isEnabled());
    EXPECT_FALSE(n.edtReducaoCusto->isEnabled());
    purchase::ItensOrdemCompra::de(d)->liberaDadosNegociacao(true);
    EXPECT_TRUE(n.edtRendimentoNegociado->isEnabled());
    // Without the per-lot negotiation the button is off; with it, it edits the current lot.
    EXPECT_FALSE(n.bNegociacaoPesoVivoLote->isEnabled());
    auto* lotes = new TQuery(&d);
    // The dataset is recognised by this object name. It is created after the detail was shown,
    // which is why the button was still off just before.
    lotes->setObjectName("Q_LoteAbateNegociacao");
    lotes->setDatabaseName("Data_Base");
    // With cached updates the edit stays in memory, and the Cancel at the end leaves the lot's
    // stored row as it was.
    lotes->setCachedUpdates(true);
    lotes->SQL().setText("SELECT ID_LOTE_ABATE FROM KARVO_PEC.LOTE_ABATE WHERE ID_ORDEM_COMPRA_GADO = :ID");
    lotes->ParamByName("ID")->setValue(id);
    lotes->Open();
    // Runs the display step again, so that the dataset is now found and the button is switched on.
    n.mostra();
    ASSERT_TRUE(n.bNegociacaoPesoVivoLote->isEnabled());
    n.bNegociacaoPesoVivoLote->Click();
    EXPECT_EQ(lotes->State(), dsEdit);
    lotes->Cancel();
    d.MainTable->Cancel();
}

}  // namespace
