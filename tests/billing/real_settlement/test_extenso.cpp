// Amounts and days in words.
#include "billing/real_settlement/extenso.h"

#include <gtest/gtest.h>

TEST(Extenso, AmountsInPortugueseWords) {
    // The amounts are chosen for the rules of the language: 1 and 0.01 take the singular, 100 is
    // "cem" but 121 starts with "cento", 1500 has no "um" before "mil", and a round million needs
    // "de" before "reais", which 2001000 does not.
    const struct {
        double valor;
        const char* texto;
    } casos[] = {
        {1, "um real"},
        {0.01, "um centavo"},
        {100, "cem reais"},
        {1500, "mil e quinhentos reais"},
        {1000000, "um milhão de reais"},
        {2.5, "dois reais e cinquenta centavos"},
        {121.35, "cento e vinte e um reais e trinta e cinco centavos"},
        {2001000, "dois milhões e mil reais"},
        {8700, "oito mil e setecentos reais"},
        {11600.99, "onze mil e seiscentos reais e noventa e nove centavos"},
        {1234567.89,
         "um milhão, duzentos e trinta e quatro mil, quinhentos e sessenta e sete reais e oitenta e nove centavos"},
    };
    // One object converts all the amounts, so text left over from an earlier call would show up.
    TExtenso e;
    for (const auto& c : casos) EXPECT_EQ(e.Extenso(c.valor), QString::fromUtf8(c.texto)) << c.valor;
}

TEST(Extenso, DayWords) {
    using billing::real::DiaExtenso;
    EXPECT_EQ(DiaExtenso(1), "Um");
    EXPECT_EQ(DiaExtenso(21), "Vinte e Um");
    EXPECT_EQ(DiaExtenso(31), "Trinta e Um");
    EXPECT_EQ(DiaExtenso(3), QString::fromUtf8("Três"));
    EXPECT_TRUE(DiaExtenso(0).isEmpty());
    EXPECT_TRUE(DiaExtenso(32).isEmpty());
}
