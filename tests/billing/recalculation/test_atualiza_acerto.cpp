// Writing the recalculated figures back: what lands where, and nothing at
// all when any statement fails.

#include "billing/recalculation/atualiza_acerto.h"

#include "tests/billing/billing_fixture.h"
#include "tests/billing/recalculation/pauta_fixture.h"
#include "tests/support/fault_harness.h"

#include <gtest/gtest.h>

using billing::recalc::Decimal;

namespace {

// Decimals are built from text, so a figure such as 1383.925 is exact and its rounding does not
// depend on a binary fraction.
Decimal d(const char* t) { return Decimal::parse(QString::fromLatin1(t)); }

TEST(ValoresLinhas, AddUpToTheBase) {
    struct Caso {
        const char* base;
        std::vector<const char*> percentagens, valores;
    };
    // In the second case the lines round to 33.33 and the last takes the rest, 100 - 66.66 =
    // 33.34. A single line of 50 % stays at 500, since the rest goes to the last line only when
    // the shares make 100 %. In the fourth, 0.025 rounds up to 0.03 and leaves 0.02.
    const std::vector<Caso> casos = {
        {"900", {"60", "40"}, {"540", "360"}},
        {"100", {"33.3333", "33.3333", "33.3334"}, {"33.33", "33.33", "33.34"}},
        {"1000", {"50"}, {"500"}},
        {"0.05", {"50", "50"}, {"0.03", "0.02"}},
    };
    for (const Caso& c : casos) {
        std::vector<Decimal> p;
        for (const char* x : c.percentagens) p.push_back(d(x));
        const auto v = billing::recalc::ValoresLinhas(d(c.base), p);
        // The sizes must agree before the loop indexes both lists with the same k.
        ASSERT_EQ(v.size(), c.valores.size());
        for (std::size_t k = 0; k < v.size(); ++k) EXPECT_EQ(v[k], d(c.valores[k])) << c.base << " line " << k;
    }
}

class AtualizaAcerto : public billing_test::BillingTest {
protected:
    // The base opens the session that the plant data is loaded through, so it runs first. INTEGRAL
    // starts at 1 to make the 0 expected after the write a visible change.
    void SetUp() override {
        BillingTest::SetUp();
        recalc_test::carregaPlanta(*session);
        exec("UPDATE KARVO_PEC.LOTE_ABATE SET INTEGRAL = 1 WHERE ID_LOTE_ABATE = 9001");
    }
    // Builds one set of figures for both kinds of write. With pauta the Funrural value is zero,
    // without it 21.07; the rest is the same, so differences in the result come from that choice.
    billing::recalc::Escrita escrita(bool pauta) {
        billing::recalc::Escrita e;
        e.idAcerto = 9001;
        e.notaEntrada = 9001;
        e.empresa = 1;
        e.empenhoFunrural = 77;
        e.lote = 9001;
        e.situacaoAtual = 0;
        e.pauta = pauta;
        // Three decimals on purpose: the settlement and the note must both store it as 1383.93.
        e.subtotal = d("1383.925");
        e.valorIcms = d("168.6");
        e.aliquotaIcms = d("12");
        e.aliquotaFunrural = d("1.5");
        e.valorFunrural = pauta ? Decimal() : d("21.07");
        e.adiantamento = d("50");
        e.totalLiquido = d("1000");
        // The totals are not quantity times the rounded unit value: 10 x 86.55 is 865.50, while
        // 865.5355 has to be stored as 865.54. The write must therefore use the total it is given.
        e.itens = {{1, d("10"), d("12"), d("86.55"), d("865.5355")}, {2, d("5"), d("12"), d("69.95"), d("349.7895")}};
        e.linhas = {9001, 9002};
        return e;
    }
    double num(const QString& sql) { return scalar(sql).toDouble(); }
};

TEST_F(AtualizaAcerto, WritesTheSetWholeOrNothing) {
    const QStringList tabelas = {"KARVO_PEC.ACERTO",         "KARVO_MAT.NOTA_ENTRADA",
                                 "KARVO_PEC.ITEM_ESPECIE_NOTA", "KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA",
                                 "KARVO_PEC.ACERTO_FORMA_PAGAMENTO", "KARVO_PEC.LOTE_ABATE",
                                 "KARVO_MAT.TRIBUTACAO_ENTRADA"};
    karvo_test::FaultHarness h(*session, tabelas);
    std::optional<int> situacao;
    // The result is cleared before a run, so a value from an earlier run cannot satisfy the check
    // on it.
    h.reset = [&] { situacao.reset(); };
    h.check = [&](const karvo_test::FaultRun& r) {
        // After a failure the tables must be unchanged and no transaction may stay open, or the
        // next run would start inside it. The figures below apply to a completed write.
        if (r.failed) {
            EXPECT_TRUE(r.none) << "a failure at point " << r.n << " left part of the write: "
                                << r.error.toStdString();
            EXPECT_FALSE(session->inTransaction());
            return;
        }
        // 1 is the state returned when the lot is settled whole; the next test leaves heads over
        // and gets 0.
        EXPECT_EQ(situacao, std::optional<int>(1));
        EXPECT_EQ(num("SELECT VALOR_BRUTO FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = 9001"), 1383.93);
        EXPECT_EQ(num("SELECT ICMS_ORIGEM FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = 9001"), 168.6);
        EXPECT_EQ(num("SELECT VALOR_LIQUIDO FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = 9001"), 1000);
        EXPECT_EQ(num("SELECT VALOR_ADIANTAMENTO FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = 9001"), 50);
        EXPECT_EQ(num("SELECT TOTAL_PRODUTOS FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 9001"), 1000);
        EXPECT_EQ(num("SELECT VALOR_TOTAL FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 9001"), 1383.93);
        EXPECT_EQ(num("SELECT VALOR_TOTAL FROM KARVO_PEC.ITEM_ESPECIE_NOTA WHERE ID_ITEM_ESPECIE_NOTA = 9001"), 865.54);
        EXPECT_EQ(num("SELECT VALOR_UNITARIO FROM KARVO_PEC.ITEM_ESPECIE_NOTA WHERE ID_ITEM_ESPECIE_NOTA = 9002"),
                  69.95);
        // Net value 1,000.00 less expenses 100.00 at 60 and 40 %.
        EXPECT_EQ(num("SELECT VALOR FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO_FORMA_PAGAMENTO = 9001"), 540);
        EXPECT_EQ(num("SELECT VALOR FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO_FORMA_PAGAMENTO = 9002"), 360);
        // The price-list set without Funrural leaves the advance alone.
        EXPECT_EQ(num("SELECT VALOR FROM KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA WHERE ID_ADIANTAMENTO_NOTA_ENTRADA = 9001"),
                  1224);
        EXPECT_EQ(num("SELECT INTEGRAL FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 9001"), 0);
        // The taxes ran again over the new items: ICMS of the note.
        EXPECT_EQ(num("SELECT IMPOSTO_CREDITADO FROM KARVO_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 9001 "
                      "AND CODIGO_TIPO_IMPOSTO = 1"),
                  168.6);
    };
    h.run([&] { situacao = billing::recalc::AtualizaAcerto(*session, escrita(true)); });
    // Guards the test itself: with few or no injected failures, the all-or-nothing check would
    // pass without having tried the separate statements.
    EXPECT_GT(h.failures(), 10);
}

TEST_F(AtualizaAcerto, EmbeddingSetsTheFunruralAdvanceEvenToZero) {
    auto e = escrita(false);
    billing::recalc::AtualizaAcerto(*session, e);
    EXPECT_EQ(num("SELECT VALOR FROM KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA WHERE ID_ADIANTAMENTO_NOTA_ENTRADA = 9001"),
              21.07);
    // A zero value is written and not skipped: the advance goes from 21.07 to 0, whereas the
    // price-list write leaves it at its loaded value.
    e.valorFunrural = Decimal();
    billing::recalc::AtualizaAcerto(*session, e);
    EXPECT_EQ(num("SELECT VALOR FROM KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA WHERE ID_ADIANTAMENTO_NOTA_ENTRADA = 9001"), 0);
    // With part of the lot's heads left, the lot reads as not settled whole.
    exec("UPDATE KARVO_PEC.LOTE_ABATE_PRECO SET QUANTIDADE_ACERTO = 4 WHERE ID_LOTE_ABATE_PRECO = 9001");
    EXPECT_EQ(billing::recalc::AtualizaAcerto(*session, e), std::optional<int>(0));
}

}  // namespace
