// The price-list figures: hand-computed cases over species rows, and the
// rows the database gives for an order and for a lot.

#include "billing/recalculation/valoracao_pauta.h"

#include "tests/billing/billing_fixture.h"
#include "tests/billing/recalculation/pauta_fixture.h"

#include <gtest/gtest.h>

using billing::recalc::Base;
using billing::recalc::Decimal;
using billing::recalc::Entradas;
using billing::recalc::Grupo;

namespace {

// Takes the figure as text, so a value such as 86.559 is the exact decimal and does not pass
// through a binary double.
Decimal d(const char* t) { return Decimal::parse(QString::fromLatin1(t)); }

// After the species come quantity, price, ICMS rate in percent, company state, addition to the
// price and the free-Funrural flag. The defaults give a row without addition whose Funrural is
// taken off the weighing value, so a case writes the last two only when it turns on them.
Grupo grupo(int especie, const char* q, const char* p, const char* i, const char* ufEmpresa, const char* a = "0",
            int funruralLivre = 0) {
    Grupo g;
    g.idEspecie = especie;
    g.descricao = QStringLiteral("Espécie %1").arg(especie);
    g.quantidade = d(q);
    g.valor = d(p);
    g.aliquotaIcms = d(i);
    g.ufEmpresa = QString::fromLatin1(ufEmpresa);
    g.acrescimo = d(a);
    g.funruralLivre = funruralLivre;
    return g;
}

// With destaca = 1 the Funrural stands on the note and is deducted in TOTAL LIQUIDO; with 0 the
// price itself may be reduced instead. The defaults keep the cases easy to follow by hand: 1.5 %
// of 1000 is 15, the advance is 50 and the weighing value 1200.
Entradas entradas(int destaca, const char* f = "1.5", const char* adiantamento = "50", const char* romaneio = "1200") {
    Entradas e;
    e.destacaFunrural = destaca;
    e.aliquotaFunrural = d(f);
    e.adiantamento = d(adiantamento);
    e.valorRomaneio = d(romaneio);
    e.uf = QStringLiteral("MT");
    return e;
}

// trunc2 cuts toward zero, so -0.019 gives -0.01, and round2 takes a half away from zero, so
// -2.345 gives -2.35. The two must not be swapped: a Funrural of 21.075 is expected below as
// 21.07, which rounding would make 21.08.
TEST(Decimal, CutsAndRoundsAsTheDatabase) {
    EXPECT_EQ(trunc2(d("86.559")).toString(), "86.55");
    EXPECT_EQ(trunc2(d("-0.019")).toString(), "-0.01");
    EXPECT_EQ(round2(d("2.345")).toString(), "2.35");
    EXPECT_EQ(round2(d("-2.345")).toString(), "-2.35");
    // The quotient has a finite number of digits, so 100 / 3 × 3 stays just under 100 and the cut
    // shows 99.99.
    EXPECT_EQ((d("100") / d("3") * d("3")).trunc(2).toString(), "99.99");
    // As a double the sum is 0.30000000000000004; the conversion has to drop that binary tail.
    EXPECT_EQ(Decimal::of(QVariant(0.1 + 0.2)).toString(), "0.3");
    // 1476 is Oracle's code for a zero divisor, so a division done in C++ reports the same code as
    // one done in SQL.
    try {
        (void)(d("1") / Decimal());
        FAIL() << "a zero divisor";
    } catch (const hostdb::Error& e) {
        EXPECT_EQ(e.code(), 1476);
    }
}

// One hand-computed case. linhas has an entry for each species row, while the six totals belong to
// the whole set and are expected unchanged on every row.
struct CasoPauta {
    const char* nome;
    std::vector<Grupo> grupos;
    QString regiao;
    Entradas e;
    // Per row: VALOR APURADO, VALOR TOTAL; then VALOR ICMS, VALOR FUNRURAL,
    // SUBTOTAL, TOTAL LIQUIDO, TOTAL ROMANEIO, DIFERENCA.
    std::vector<std::pair<const char*, const char*>> linhas;
    const char *icms, *funrural, *subtotal, *liquido, *romaneio, *diferenca;
};

// In the two-species case the ICMS is 120 + 48.6 = 168.6, so each row bears 84.3. The first row
// loses 1.5 % of 880 + 84.3, which is 14.4645, and becomes 865.5355; the second loses 1.5 % of
// 356.4 + 84.3 and becomes 349.7895. Sharing the ICMS by value instead of by row count would
// change both row totals.
TEST(ValoresPauta, HandComputedCases) {
    // First case: 100 less 12 % is 88, times 10 is 880, and the ICMS of 120 brings the subtotal to
    // 1000. TOTAL LIQUIDO is 1000 − 15 − 50 = 935, TOTAL ROMANEIO is 1200 − 15 = 1185, and the
    // difference is 250. In the second case the 15 comes off the row, leaving 865, and is not
    // deducted again: 985 − 50 is 935 once more.
    const std::vector<CasoPauta> casos = {
        {"outside SP, Funrural on the note", {grupo(1, "10", "100", "12", "MT")}, "CO", entradas(1),
         {{"88", "880"}}, "120", "15", "1000", "935", "1185", "250"},
        {"outside SP, Funrural off the note: reduced", {grupo(1, "10", "100", "12", "MT")}, "CO", entradas(0),
         {{"86.5", "865"}}, "120", "15", "985", "935", "1185", "250"},
        {"SP outside region DE: no reduction whatever D", {grupo(1, "10", "100", "12", "SP")}, "CO", entradas(0),
         {{"88", "880"}}, "120", "15", "1000", "950", "1185", "250"},
        {"an addition raises the price, not the ICMS", {grupo(1, "10", "100", "12", "MT", "2")}, "CO", entradas(1),
         {{"90", "900"}}, "120", "15.3", "1020", "954.7", "1184.7", "230"},
        {"free Funrural: the weighing value stays whole", {grupo(1, "10", "100", "12", "MT", "0", 1)}, "CO",
         entradas(1), {{"88", "880"}}, "120", "15", "1000", "935", "1200", "265"},
        // SP with region DE and D = 0: each row is reduced with its share I / n
        // of the ICMS, uncut (84.30 each).
        {"SP in region DE, two species",
         {grupo(1, "10", "100", "12", "SP"), grupo(2, "5", "81", "12", "SP")},
         "DE",
         entradas(0, "1.5", "50", "1500"),
         {{"86.55", "865.5355"}, {"69.95", "349.7895"}},
         "168.6",
         "21.07",
         "1383.925",
         "1333.925",
         "1478.93",
         "145.005"},
    };
    for (const CasoPauta& c : casos) {
        SCOPED_TRACE(c.nome);
        Base b;
        b.grupos = c.grupos;
        b.regiao = c.regiao;
        const auto linhas = billing::recalc::ValoresPauta(b, c.e);
        // Ends the test on a different row count, because the loop below indexes both lists with
        // the same k.
        ASSERT_EQ(linhas.size(), c.linhas.size());
        for (std::size_t k = 0; k < linhas.size(); ++k) {
            EXPECT_EQ(linhas[k].valorApurado, d(c.linhas[k].first)) << linhas[k].valorApurado.toString().toStdString();
            // The total is compared uncut: 865.5355 keeps its four places although the unit price
            // beside it is cut to 86.55, so it is not quantity times the cut price, which would be
            // 865.5.
            EXPECT_EQ(linhas[k].valorTotal, d(c.linhas[k].second)) << linhas[k].valorTotal.toString().toStdString();
            EXPECT_EQ(linhas[k].valorIcms, d(c.icms));
            EXPECT_EQ(linhas[k].valorFunrural, d(c.funrural)) << linhas[k].valorFunrural.toString().toStdString();
            EXPECT_EQ(linhas[k].subtotal, d(c.subtotal)) << linhas[k].subtotal.toString().toStdString();
            EXPECT_EQ(linhas[k].totalLiquido, d(c.liquido)) << linhas[k].totalLiquido.toString().toStdString();
            EXPECT_EQ(linhas[k].totalRomaneio, d(c.romaneio)) << linhas[k].totalRomaneio.toString().toStdString();
            EXPECT_EQ(linhas[k].diferenca, d(c.diferenca)) << linhas[k].diferenca.toString().toStdString();
        }
    }
}

// First case: half of the difference of 250 is 125, or 12.5 for each of 10 heads, which raises 88
// to 100.5 and the row to 1005. With the ICMS of 120 the subtotal is 1125; 1.5 % of it is 16.875,
// cut to 16.87, and TOTAL LIQUIDO is 1125 − 16.87 − 50 = 1058.13.
TEST(Calculo, EmbedsThePercentageOfTheDifference) {
    struct Caso {
        const char* nome;
        Grupo g;
        const char *cabecas, *embutir, *diferenca;
        Entradas e;
        const char *porCabeca, *produtos, *funrural, *unitario, *total, *subtotal, *liquido, *np;
    };
    // Second case: (88 + 33.33) × 2 = 242.66. Each head then loses 2 % of 121.33 + 12, which is
    // 2.6666, and 118.6634 is cut to 118.66 before it is multiplied, giving 237.32.
    const std::vector<Caso> casos = {
        {"Funrural on the note", grupo(1, "10", "100", "12", "MT"), "10", "50", "250", entradas(1), "12.5", "1005",
         "16.87", "100.5", "1005", "1125", "1058.13", "125"},
        // 100 / 3 per head on 2 heads: the cuts after the division and after the reduction.
        {"a share that does not divide", grupo(1, "2", "100", "12", "MT"), "3", "100", "100",
         entradas(0, "2", "0", "500"), "33.33", "242.66", "5.33", "118.66", "237.32", "261.32", "261.32", "233.35"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Base b;
        b.grupos = {c.g};
        // The divisor of the embedded amount is set apart from the row's quantity: 3 against 2 in
        // the second case.
        b.cabecas = d(c.cabecas);
        b.regiao = "CO";
        Entradas e = c.e;
        e.embutir = d(c.embutir);
        e.diferenca = d(c.diferenca);
        const auto l = billing::recalc::Calculo(b, e);
        ASSERT_EQ(l.size(), 1u);
        EXPECT_EQ(l[0].embutirPorCabeca, d(c.porCabeca));
        EXPECT_EQ(l[0].valorProdutosNf, d(c.produtos)) << l[0].valorProdutosNf.toString().toStdString();
        EXPECT_EQ(l[0].valorFunrural, d(c.funrural)) << l[0].valorFunrural.toString().toStdString();
        EXPECT_EQ(l[0].valorUnitarioEmbutido, d(c.unitario)) << l[0].valorUnitarioEmbutido.toString().toStdString();
        EXPECT_EQ(l[0].valorTotalEmbutido, d(c.total));
        EXPECT_EQ(l[0].subtotal, d(c.subtotal));
        EXPECT_EQ(l[0].totalLiquido, d(c.liquido)) << l[0].totalLiquido.toString().toStdString();
        EXPECT_EQ(l[0].np, d(c.np)) << l[0].np.toString().toStdString();
    }
}

class ValoracaoBanco : public billing_test::BillingTest {
protected:
    // The base set-up comes first, because carregaPlanta writes through the session held by the
    // base class.
    void SetUp() override {
        BillingTest::SetUp();
        recalc_test::carregaPlanta(*session);
    }
    // Order 9001 with the Funrural off the note. Tests that need the heads not yet settled change
    // situacao to 0 afterwards.
    Entradas porOrdem() {
        Entradas e = entradas(0);
        e.escopo.porOrdem = true;
        e.escopo.idOrdem = 9001;
        e.situacao = 1;
        return e;
    }
    // The lot ids travel in rows of CLAUSULA_IN under key 0, not in the returned Entradas. Each
    // call replaces them, so an Entradas from an earlier call then stands for the new lots; use
    // one before building the next.
    Entradas porLote(std::initializer_list<int> lotes) {
        exec("DELETE FROM KARVO.CLAUSULA_IN WHERE CHAVE = 0");
        for (int l : lotes) exec("INSERT INTO KARVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, :L)", {{"L", l}});
        Entradas e = porOrdem();
        e.escopo.porOrdem = false;
        e.escopo.idEntidade = 9001;
        return e;
    }
};

TEST_F(ValoracaoBanco, OrderAndLotScopes) {
    using billing::recalc::ValorRomaneio;
    // 3000 kg at 300.00 per arroba and 1200 kg at 270.00.
    EXPECT_EQ(*ValorRomaneio(*session, porOrdem().escopo, d("1600")), d("80000"));
    const auto ordem = billing::recalc::ValoresPauta(*session, porOrdem());
    ASSERT_EQ(ordem.size(), 2u);  // the GO note's 7 % and the note without items stay out
    EXPECT_EQ(ordem[0].quantidade, d("10"));
    EXPECT_EQ(ordem[0].valor, d("100"));
    EXPECT_EQ(ordem[0].aliquotaIcms, d("12"));
    EXPECT_EQ(ordem[1].quantidade, d("5"));
    EXPECT_EQ(ordem[1].valor, d("81"));
    // 1000 × 12 % + 405 × 12 %: the first row carries the ICMS of the whole scope, not its own
    // 120.
    EXPECT_EQ(ordem[0].valorIcms, d("168.6"));

    // idOrdem is still set from porOrdem, but with porOrdem false the lot decides: only the 3000
    // kg are valued.
    const Entradas lote = porLote({9001});
    EXPECT_EQ(*ValorRomaneio(*session, lote.escopo, Decimal()), d("60000"));
    const auto linhas = billing::recalc::ValoresPauta(*session, lote);
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].valorIcms, d("120"));
    EXPECT_EQ(linhas[0].valorTotal, d("865"));  // 880 − 1000 × 1.5 %: D = 0, outside SP

    // A scope without price rows has no weighing value and empty sets.
    const Entradas vazio = porLote({});
    EXPECT_FALSE(ValorRomaneio(*session, vazio.escopo, Decimal()).has_value());
    EXPECT_TRUE(billing::recalc::ValoresPauta(*session, vazio).empty());
}

TEST_F(ValoracaoBanco, HeadsCountedAndPriceRowsMatchedTwice) {
    // Two price-list rows for oxen in MT: their mean, and the heads of each.
    exec("INSERT INTO KARVO_PEC.PAUTA_COMPRA_GADO (ID_PAUTA_COMPRA_GADO, UF, ID_ESPECIE_GADO, VALOR) "
         "VALUES (9004, 'MT', 1, 110)");
    // The price is (100 + 110) / 2 = 105, while the lot's 10 heads count once for each matching
    // price row and give 20.
    auto l = billing::recalc::ValoresPauta(*session, porLote({9001}));
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].valor, d("105"));
    EXPECT_EQ(l[0].quantidade, d("20"));

    // Heads not yet settled; a species with none left drops out.
    exec("UPDATE KARVO_PEC.LOTE_ABATE_PRECO SET QUANTIDADE_ACERTO = 4 WHERE ID_LOTE_ABATE_PRECO = 9001");
    Entradas e = porOrdem();
    e.situacao = 0;
    l = billing::recalc::ValoresPauta(*session, e);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].idEspecie.toInt(), 1);
    EXPECT_EQ(l[0].quantidade, d("12"));  // 6 heads, matched by two price-list rows
}

TEST_F(ValoracaoBanco, AdditionsOfTheDay) {
    Entradas e = porLote({9001});
    // With the Funrural on the note the price is 100 + 2 − 12 = 90. Off the note it would also
    // lose 1.5 % of 1020 spread over 10 heads and show 88.47.
    e.destacaFunrural = 1;
    e.data = hostdb::clock::today();
    exec("INSERT INTO KARVO_PEC.ACRESCIMO_PAUTA (ID_ACRESCIMO_PAUTA, ID_ESPECIE_GADO, DATA, VALOR_ACRESCIMO) "
         "VALUES (KARVO_PEC.SQ_ACRESCIMO_PAUTA.NEXTVAL, 1, SYSDATE, 2)");
    // Yesterday's addition must stay out; taken in place of today's it would give 97.
    exec("INSERT INTO KARVO_PEC.ACRESCIMO_PAUTA (ID_ACRESCIMO_PAUTA, ID_ESPECIE_GADO, DATA, VALOR_ACRESCIMO) "
         "VALUES (KARVO_PEC.SQ_ACRESCIMO_PAUTA.NEXTVAL, 1, SYSDATE - 1, 9)");
    auto l = billing::recalc::ValoresPauta(*session, e);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].valorApurado, d("90"));
    EXPECT_EQ(l[0].valorIcms, d("120"));
    // Without a day the addition is not taken.
    e.data.reset();
    EXPECT_EQ(billing::recalc::ValoresPauta(*session, e)[0].valorApurado, d("88"));

    // A second addition of the species for the day: the database's error.
    e.data = hostdb::clock::today();
    exec("INSERT INTO KARVO_PEC.ACRESCIMO_PAUTA (ID_ACRESCIMO_PAUTA, ID_ESPECIE_GADO, DATA, VALOR_ACRESCIMO) "
         "VALUES (KARVO_PEC.SQ_ACRESCIMO_PAUTA.NEXTVAL, 1, SYSDATE, 3)");
    // 1427 is Oracle's code for a single-row subquery that returns several rows. Two additions are
    // neither summed nor is one of them picked.
    try {
        billing::recalc::ValoresPauta(*session, e);
        FAIL() << "two additions of one species and day";
    } catch (const hostdb::Error& err) {
        EXPECT_EQ(err.code(), 1427);
    }
    // An unknown species is refused by the database.
    EXPECT_THROW(exec("INSERT INTO KARVO_PEC.ACRESCIMO_PAUTA (ID_ACRESCIMO_PAUTA, ID_ESPECIE_GADO, DATA, "
                      "VALOR_ACRESCIMO) VALUES (KARVO_PEC.SQ_ACRESCIMO_PAUTA.NEXTVAL, 777, SYSDATE, 3)"),
                 hostdb::Error);
}

TEST_F(ValoracaoBanco, EmbeddingWithoutSettledHeadsFails) {
    exec("UPDATE KARVO_PEC.LOTE_ABATE_PRECO SET QUANTIDADE_ACERTO = 0");
    Entradas e = porOrdem();
    // The heads not yet settled still give price rows, so the calculation gets as far as dividing
    // by the settled heads, which are now zero.
    e.situacao = 0;
    e.embutir = d("50");
    e.diferenca = d("100");
    try {
        billing::recalc::Calculo(*session, e);
        FAIL() << "no settled head";
    } catch (const hostdb::Error& err) {
        EXPECT_EQ(err.code(), 1476);
    }
}

// Changing SITUACAO_LOTE alone takes the lot out of the list, so the result follows the present
// state of the lot.
TEST_F(ValoracaoBanco, SettledLotsOfTheSettlement) {
    const auto lotes = billing::recalc::LotesAbatidos(*session, 9001);
    ASSERT_EQ(lotes.size(), 1u);
    EXPECT_EQ(lotes[0].toInt(), 9001);
    exec("UPDATE KARVO_PEC.LOTE_ABATE SET SITUACAO_LOTE = 'A' WHERE ID_LOTE_ABATE = 9001");
    EXPECT_TRUE(billing::recalc::LotesAbatidos(*session, 9001).empty());
}

}  // namespace
