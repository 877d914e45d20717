// Amounts in words (KARVO.EXTENSO), as documents and receipts print them.
#include "packages/karvo/extenso.h"

#include <gtest/gtest.h>

TEST(Extenso, AmountsInPortugueseWords) {
    const struct {
        double valor;
        // The joining word varies: "e" links a last group up to 100 or of whole hundreds, as in
        // 1001 and 1500, while 567 after 234 mil takes a comma. "de" appears only when nothing
        // follows the millions: 2000000 has it, 2001000 has not.
        const char* texto;
    } casos[] = {
        {1, "um real"},
        {2, "dois reais"},
        {1000, "mil reais"},
        {0.01, "um centavo"},
        {0.5, "cinquenta centavos"},
        {0, "zero reais"},
        {1.01, "um real e um centavo"},
        {101, "cento e um reais"},
        {1001, "mil e um reais"},
        {1100, "mil e cem reais"},
        {2000000, "dois milhões de reais"},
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
    TExtenso e;
    // One object converts the whole table, so words left over from an earlier amount would show in
    // a later one.
    for (const auto& c : casos) EXPECT_EQ(e.Extenso(c.valor), QString::fromUtf8(c.texto)) << c.valor;
}
