/*
 * Runs tables of numbers, plain and punctuated, through the CPF and CNPJ checks and compares each
 * answer with the expected one.
 */
#include "framework/routines/cpf_cnpj.h"

#include <gtest/gtest.h>

namespace {

struct Caso {
    const char* numero;
    bool valido;
};

// The number ending in 26 breaks the last check digit, the one in 35 the first; repeated digits
// fail although theirs add up.
TEST(CpfCnpj, CpfCheckDigits) {
    const Caso casos[] = {
        {"52998224725", true},      {"529.982.247-25", true}, {"52998224726", false}, {"52998224735", false},
        {"5299822472", false},      {"529982247250", false},  {"11111111111", false}, {"", false},
        {"529.982.247-2X", false},  {"00000000191", true},
    };
    for (const Caso& c : casos) EXPECT_EQ(CPFValido(QString::fromLatin1(c.numero)), c.valido) << c.numero;
}

TEST(CpfCnpj, CnpjCheckDigits) {
    const Caso casos[] = {
        {"11222333000181", true},    {"11.222.333/0001-81", true}, {"11222333000182", false},
        {"11222333000191", false},   {"1122233300018", false},     {"00000000000000", false},
        {"11.222.333/0001-8a", false}, {"52998224725", false},
    };
    for (const Caso& c : casos) EXPECT_EQ(CNPJValido(QString::fromLatin1(c.numero)), c.valido) << c.numero;
}

}  // namespace
