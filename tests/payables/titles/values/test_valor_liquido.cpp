// The net value of a payable title on a day: charges after the original due
// date, the Monday shift of weekend due dates, discounts and the bank-slip fee.
#include "packages/karvo_fin/valor_liquido.h"

#include <gtest/gtest.h>

namespace {

using payables::ValoresTitulo;

// Saturday 12 December 2026; Monday the 14th, Tuesday the 15th.
const QDate kSabado(2026, 12, 12);

// Sets only the amount and the original due date; the tests rely on every other charge and
// discount starting at zero and on the title being unsettled.
ValoresTitulo titulo(double valor, const QDate& vencimento) {
    ValoresTitulo t;
    t.valor = valor;
    t.vencimentoOriginal = vencimento;
    return t;
}

TEST(ValorLiquido, ChargesAfterTheDueDateWithTheMondayShift) {
    ValoresTitulo t = titulo(1000, kSabado);
    t.multa = 20;
    t.moraDiaria = 1;
    // The shift applies only when the day asked about is a Monday. Tuesday counts from Saturday
    // itself, 1000 + 20 + 3 = 1023, while Monday the 21st counts from Monday the 14th, 1000 + 20 +
    // 7 = 1027.
    const struct {
        QDate hoje;
        double esperado;
        const char* caso;
    } casos[] = {
        {kSabado, 1000, "on the due date"},
        {kSabado.addDays(2), 1000, "Monday after a Saturday due date: shifted, no charges"},
        {kSabado.addDays(3), 1023, "Tuesday: fine and three days of interest"},
        {kSabado.addDays(1), 1021, "Sunday: no shift, one day late"},
        {kSabado.addDays(9), 1027, "any Monday moves a weekend due date"},
    };
    for (const auto& c : casos) EXPECT_DOUBLE_EQ(payables::ValorLiquidoAtual(t, c.hoje), c.esperado) << c.caso;

    ValoresTitulo domingo = titulo(1000, kSabado.addDays(1));
    domingo.multa = 20;
    EXPECT_DOUBLE_EQ(payables::ValorLiquidoAtual(domingo, kSabado.addDays(2)), 1000) << "Sunday shifts one day";
    // Only a fine is set, with no daily interest, so the result does not depend on how many days
    // late an empty date is taken to be.
    ValoresTitulo semVencimento = titulo(100, QDate());
    semVencimento.multa = 5;
    EXPECT_DOUBLE_EQ(payables::ValorLiquidoAtual(semVencimento, kSabado), 105) << "an empty due date is long past";
}

TEST(ValorLiquido, DiscountsRebateFeeAndSettledTitles) {
    const QDate hoje(2026, 12, 15);
    ValoresTitulo p = titulo(500, hoje.addDays(10));
    p.desconto = 10;
    p.descontoPercentual = true;
    p.dataDesconto = hoje;
    EXPECT_DOUBLE_EQ(payables::ValorLiquidoAtual(p, hoje), 450) << "10 % up to today";
    p.dataDesconto = hoje.addDays(-1);
    EXPECT_DOUBLE_EQ(payables::ValorLiquidoAtual(p, hoje), 500) << "discount date passed";

    ValoresTitulo d = titulo(500, hoje.addDays(4));
    d.descontoDiario = 2.5;
    EXPECT_DOUBLE_EQ(payables::ValorLiquidoAtual(d, hoje), 490) << "four days ahead of the due date";

    // With a rebate and both discounts in force only the fixed discount counts.
    ValoresTitulo r = titulo(1000, hoje.addDays(5));
    // The daily discount would be worth 5 × 2 = 10. With the fixed one in force it is ignored,
    // 1000 - 100 - 30 = 870; without it, 1000 - 100 - 10 = 890.
    r.abatimento = 100;
    r.desconto = 30;
    r.dataDesconto = hoje;
    r.descontoDiario = 2;
    EXPECT_DOUBLE_EQ(payables::ValorLiquidoAtual(r, hoje), 870);
    r.desconto = 0;
    EXPECT_DOUBLE_EQ(payables::ValorLiquidoAtual(r, hoje), 890) << "rebate with the daily discount alone";

    ValoresTitulo taxa = titulo(300, hoje.addDays(1));
    taxa.taxaBoleto = 3.9;
    // The title is not yet due, so fixed interest, unlike the fine and daily interest, does not
    // wait for the due date: 300 + 12 + 3.90.
    taxa.valorJuros = 12;
    EXPECT_DOUBLE_EQ(payables::ValorLiquidoAtual(taxa, hoje), 315.9) << "fixed interest and bank-slip fee";

    taxa.baixado = true;
    EXPECT_DOUBLE_EQ(payables::ValorLiquidoAtual(taxa, hoje), 0);
}

TEST(ValorLiquido, PercentagesRoundToTheCent) {
    EXPECT_DOUBLE_EQ(payables::ValorDoPercentual(1234.56, 2), 24.69);
    // 2.675 has no exact binary form and is held slightly below its value, so plain rounding could
    // give 2.67. Halves go away from zero, which the negative case below confirms.
    EXPECT_DOUBLE_EQ(payables::ValorDoPercentual(1337.5, 0.2), 2.68) << "2.675 rounds up";
    EXPECT_DOUBLE_EQ(payables::ValorDoPercentual(1000, 0.033), 0.33);
    EXPECT_DOUBLE_EQ(payables::ArredondaCentavo(-2.675), -2.68);
}

}  // namespace
