// Fixed-width text, numbers, check digits, SHA-1 and encodings.
#include "framework/routines/utilities.h"

#include <hostdb/clock.h>

#include <gtest/gtest.h>

#include <QSysInfo>

#include <functional>

namespace {

// Calls the text, number, check-digit, digest and encoding routines and compares them with literal
// results. The text routines run from one table of named lambdas; the other tests call their
// routine directly or loop over a small local table. The tests share no fixture, but two of them
// change the surroundings of the routine under test: one sets the ClientName environment variable
// and must unset it, the other fixes the clock so that a call without a reference day has a known
// result.
struct TextCase {
    const char* name;
    std::function<QString()> call;
    QString expected;
};

TEST(RoutinesText, FixedWidthAndCleaning) {
    // Each call sits in a lambda so that it runs inside the loop below, where a failure prints the
    // case name. Positions for ApagaTexto count from 1: deleting 3 characters at 2 from "abcdef"
    // removes "bcd". Centraliza pads the left side only, with half the spare width rounded down:
    // (5 - 2) / 2 = 1 blank for "ab".
    const TextCase cases[] = {
        {"right pads", [] { return AlinhaDireita("ab", 5); }, "   ab"},
        // the pad count uses the untrimmed length: four characters in all
        {"right counts untrimmed", [] { return AlinhaDireita(" ab", 5); }, "  ab"},
        {"right never cuts", [] { return AlinhaDireita("abcdef", 3); }, "abcdef"},
        {"right cut", [] { return AlinhaDireitaCorta("  abcdef ", 3); }, "abc"},
        {"right cut pads", [] { return AlinhaDireitaCorta("ab", 4); }, "  ab"},
        {"left pads", [] { return AlinhaEsquerda("ab ", 5); }, "ab  "},
        {"left cut", [] { return AlinhaEsquerdaCorta("abcdef", 3); }, "abc"},
        {"left cut pads", [] { return AlinhaEsquerdaCorta(" ab", 5); }, "ab  "},
        {"centre", [] { return Centraliza("ab", 7); }, "  ab"},
        {"centre odd pad", [] { return Centraliza("ab", 5); }, " ab"},
        {"centre too long", [] { return Centraliza(" abc ", 3); }, "abc"},
        {"zeros", [] { return ZerosEsquerda("123", 6); }, "000123"},
        {"zeros count untrimmed", [] { return ZerosEsquerda(" 12", 5); }, "0012"},
        {"trim left", [] { return TiraEspacosEsquerda("   ab "); }, "ab "},
        {"trim right", [] { return TiraEspacosDireita(" ab  "); }, " ab"},
        {"tabs are no blanks", [] { return TiraEspacos("\tab "); }, "\tab"},
        {"repeat char", [] { return RepeteCaractere('-', 3); }, "---"},
        {"repeat char none", [] { return RepeteCaractere('-', -1); }, ""},
        {"repeat text", [] { return RepeteTexto("ab", 3); }, "ababab"},
        {"swap char", [] { return TrocaCaractere("a.b.c", '.', ','); }, "a,b,c"},
        {"delete", [] { return ApagaTexto("abcdef", 2, 3); }, "aef"},
        {"delete past end", [] { return ApagaTexto("abc", 2, 10); }, "a"},
        {"delete bad position", [] { return ApagaTexto("abc", 0, 1); }, "abc"},
        {"digits only", [] { return SomenteNumeros("a1.2-3 b"); }, "123"},
        {"fifteen digits", [] { return NumeroQuinzeDigitos("12.345-6"); }, "000000000123456"},
        {"fifteen digits none", [] { return NumeroQuinzeDigitos("abc"); }, "000000000000000"},
        {"fifteen digits leading zeros", [] { return NumeroQuinzeDigitos("007"); }, "000000000000007"},
        {"accents", [] { return RemoveAcentos("Ação"); }, "Acao"},
        {"accents signs", [] { return RemoveAcentos("\"a'b©ºª²ß\u201D"); }, " a b oa2b "},
        {"accents kept", [] { return RemoveAcentos("Üüð"); }, "Üüð"},
        {"accents odd letters", [] { return RemoveAcentos("ŒœŠŽžƒ"); }, "RSSZzf"},
        {"accents empty", [] { return RemoveAcentos(""); }, ""},
        {"month", [] { return MesPorExtenso(3); }, "Março"},
        {"month out of range", [] { return MesPorExtenso(13); }, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.call(), c.expected) << c.name;
}

TEST(RoutinesText, VariantHelpers) {
    // Just a null variant takes the replacement; 0 is a value and stays.
    EXPECT_EQ(Nvl(QVariant(), 5), QVariant(5));
    EXPECT_EQ(Nvl(QVariant(0), 5), QVariant(0));
    EXPECT_EQ(SeEntao(true, "a", "b"), QVariant("a"));
    EXPECT_EQ(SeEntao(0, "a", "b"), QVariant("b"));
    EXPECT_EQ(SeEntao("True", "a", "b"), QVariant("a"));
    // Text that reads as no boolean raises an error instead of counting as false.
    EXPECT_THROW(SeEntao("talvez", "a", "b"), EConvertError);
    // Operands are compared by value across types, so 1 equals 1.0 and the text "1" equals 1,
    // while a null variant does not equal 1 and takes the last argument.
    EXPECT_EQ(SeIgualEntao(1, 1.0, 10.5, 0), QVariant(10.5));
    EXPECT_EQ(SeIgualEntao("1", 1, 10.5, 0), QVariant(10.5));
    EXPECT_EQ(SeIgualEntao(0, 1, 10.5, 0), QVariant(0));
    EXPECT_EQ(SeIgualEntao(QVariant(), 1, 10.5, 0), QVariant(0));

    const auto d = DecompoeDataHora(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58, 999)));
    EXPECT_EQ(d.ano, 2024);
    EXPECT_EQ(d.mes, 2);
    EXPECT_EQ(d.dia, 29);
    EXPECT_EQ(d.hora, 23);
    EXPECT_EQ(d.minuto, 59);
    EXPECT_EQ(d.segundo, 58);
    EXPECT_EQ(d.milissegundo, 999);

    const QString computador = QSysInfo::machineHostName().toUpper();
    // Just the first name is taken, trimmed and in capitals. The others, among them "abc",
    // "Console" and a name with '?', give way to the machine's host name.
    const std::pair<const char*, QString> clientes[] = {{" estacao-07 ", "ESTACAO-07"}, {"abc", computador},
                                                        {"Console", computador},        {"MS Sans Serif", computador},
                                                        {"ab?cd", computador},          {"abcÿ", computador}};
    for (const auto& [cliente, esperado] : clientes) {
        qputenv("ClientName", QByteArray(cliente));
        EXPECT_EQ(NomeEstacao(), esperado) << cliente;
    }
    // The variable belongs to the whole process, so it is removed here for the tests that follow;
    // the next check covers the unset case.
    qunsetenv("ClientName");
    EXPECT_EQ(NomeEstacao(), computador);

    // Tied to the name of the test executable: renaming the build target makes this fail.
    EXPECT_TRUE(CaminhoModulo().endsWith("framework_routines_tests")) << CaminhoModulo().toStdString();
}

TEST(RoutinesNumbers, TextToValueTruncateRound) {
    // Dots group thousands and the comma marks the decimals. Text that does not convert as a
    // whole, such as "12,3x", gives the second argument and not the part that could be read.
    EXPECT_DOUBLE_EQ(TextoParaValor("1.234,5", 0), 1234.5);
    EXPECT_DOUBLE_EQ(TextoParaValor("x", 7), 7);
    EXPECT_DOUBLE_EQ(TextoParaValor("", 7), 7);
    EXPECT_DOUBLE_EQ(TextoParaValor(" 1234 ", 0), 1234);
    EXPECT_DOUBLE_EQ(TextoParaValor("-1.000.000,25", 0), -1000000.25);
    EXPECT_DOUBLE_EQ(TextoParaValor("12,3x", 7), 7);

    // Truncation goes towards zero, so -1.239 becomes -1.23 and not -1.24.
    EXPECT_DOUBLE_EQ(TruncaValor(2, 1.239), 1.23);
    EXPECT_DOUBLE_EQ(TruncaValor(2, -1.239), -1.23);
    // 1.15 * 100 is 114.999...: the truncation keeps 1.15
    EXPECT_DOUBLE_EQ(TruncaValor(2, 1.15), 1.15);
    EXPECT_DOUBLE_EQ(TruncaValor(0, 9.99), 9);

    // 0.125 and 0.375 have exact binary forms, so they are real ties: 12.5 goes to the even 12 and
    // 37.5 to the even 38.
    EXPECT_DOUBLE_EQ(ArredondaDecimais(2, 0.125), 0.12);  // tie to even
    EXPECT_DOUBLE_EQ(ArredondaDecimais(2, 0.375), 0.38);
    EXPECT_DOUBLE_EQ(ArredondaDecimais(0, 2.5), 2);
    EXPECT_DOUBLE_EQ(ArredondaDecimais(2, 1.006), 1.01);
}

TEST(RoutinesCheckDigits, Modules) {
    // Weights rise from 2 at the rightmost digit up to the second argument: 3*2 + 3*3 + 5*4 + 1*5
    // + 6*6 + 2*7 = 90, and 90 mod 11 = 2. With false the result is 11 - 2 = 9; with true it is
    // the remainder itself.
    EXPECT_EQ(Modulo11("261533", 9, false), "9");
    EXPECT_EQ(Modulo11("261533", 9, true), "2");
    EXPECT_EQ(Modulo11("0", 9, false), "0");  // remainder 0
    EXPECT_EQ(Modulo11("6", 9, false), "0");  // 12 mod 11 = 1
    EXPECT_EQ(Modulo11("1111111", 3, true), "6");  // weights 2,3,2,3,2,3,2 restart after 3
    EXPECT_THROW(Modulo11("12a", 9, false), EConvertError);

    // Modulus 10 alternates weights 2 and 1 from the right and adds the digits of each product: 6
    // + 3 + 1 + 1 + 3 + 2 = 16, and 20 - 16 = 4.
    EXPECT_EQ(DigitoModulo("261533", 10), 4);
    EXPECT_EQ(DigitoModulo("26.15-33", 10), 4);  // non-digits take no weight
    EXPECT_EQ(DigitoModulo("261533", 11), 9);
    EXPECT_EQ(DigitoModulo("261533", 12), 0);
    EXPECT_EQ(DigitoModulo("000", 10), 0);
    EXPECT_EQ(DigitoModulo("5", 10), 9);  // 5*2 = 10 -> 1 + 0

    // The results fit weights 2 to 7 from the right, then 2 again for the seventh digit: 3*2 + 2*3
    // + 1*4 = 16, remainder 5, digit 11 - 5 = 6.
    EXPECT_EQ(DigitoVerificadorSeteDigitos("123"), "6");
    EXPECT_EQ(DigitoVerificadorSeteDigitos("1000000"), "9");  // 2 -> 11 - 2
    EXPECT_EQ(DigitoVerificadorSeteDigitos("0"), "0");
}

TEST(RoutinesCheckDigits, BankSlipBarCodeAndLine) {
    // 44 digits, of which the fifth is the check digit of the other 43. Weights 2 to 9, repeated
    // from the right, sum to 614; 614 mod 11 = 9 and 11 - 9 = 2.
    const QString codigo = "00192910000000123450000000123456789012345678";
    EXPECT_TRUE(ValidaCodigoBarras(codigo));
    QString errado = codigo;
    errado[4] = '3';
    EXPECT_FALSE(ValidaCodigoBarras(errado));
    EXPECT_FALSE(ValidaCodigoBarras("0019"));
    QString letra = codigo;
    letra[10] = 'x';
    // A text of the wrong length is answered with false, but a letter in a text of full length
    // throws, so a caller has to handle both.
    EXPECT_THROW(ValidaCodigoBarras(letra), EConvertError);

    // 47 digits: fields of 9, 10 and 10 digits, each followed by its modulus 10 check digit, then
    // the general digit and 14 more. For the first field, 001900000, 9*1 + 1*2 = 11 and 20 - 11 =
    // 9.
    const QString linha = "00190000090000012345567890123457291000000012345";
    EXPECT_TRUE(ValidaLinhaDigitavel(linha));
    for (int pos : {9, 20, 31}) {  // each field's check digit
        QString l = linha;
        // Adding 1 modulo 10 gives a different digit each time and turns 9 into 0, so the text
        // stays numeric and just the check digit is wrong.
        l[pos] = QChar('0' + (l[pos].digitValue() + 1) % 10);
        EXPECT_FALSE(ValidaLinhaDigitavel(l)) << pos;
    }
    QString geral = linha;
    geral[32] = '0';  // the general digit is not tested
    EXPECT_TRUE(ValidaLinhaDigitavel(geral));
    // 31 characters stop just before the third check digit, at index 31.
    EXPECT_FALSE(ValidaLinhaDigitavel(linha.left(31)));
}

TEST(RoutinesDigest, Sha1Vectors) {
    // The 56-character text leaves no room for the SHA-1 padding and length in its first 64-byte
    // block, so a second block is needed; the million letters fill 15625 blocks exactly, and the
    // padding takes one of its own.
    struct {
        QString text;
        const char* hex;
    } const vectors[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {QString(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
        // one byte per character, not UTF-8
        {"Ação", "f75d23cd230577f85730d222b6f1a322a2bfaf67"},
    };
    for (const auto& v : vectors) {
        const QByteArray d = SHA1Texto(v.text);
        EXPECT_EQ(d.size(), 20);
        // The digest is 20 raw bytes and its text form is lower-case hexadecimal. The message
        // shows 20 characters at most, because one input has a million.
        EXPECT_EQ(DigestParaHex(d), QString(v.hex)) << v.text.left(20).toStdString();
    }
}

TEST(RoutinesEncoding, SixBitAndUrl) {
    // The alphabet starts with the digits, then capitals, then small letters, and no '=' padding
    // is added: "A" splits into 010000 and 010000, twice 16, which is 'G'. A standard Base64
    // decoder would read these texts differently.
    EXPECT_EQ(CodificaBase64Texto("A"), "GG");
    EXPECT_EQ(CodificaBase64Texto(""), "");
    // 0x41 0x42 0x43 = 010000 010100 001001 000011
    EXPECT_EQ(CodificaBase64Texto("ABC"), "GK93");
    EXPECT_EQ(CodificaBase64Texto(QString(1, QChar(0xFF))), "/m");

    // Bytes are escaped from the UTF-8 form, so é gives two escapes, and a blank becomes %20
    // rather than '+'.
    EXPECT_EQ(CodificaURL("a b&c=d/é~_.-"), "a%20b%26c%3Dd%2F%C3%A9~_.-");
}

}  // namespace

// The factor counts days from 7 October 1997 and goes from 9999 back to 1000, so it repeats after
// 9000 days and one factor can name several dates. For example, 16 March 2026 is 387 days after
// the restart of 22 February 2025, hence 1387.
TEST(RoutinesCheckDigits, DueDateFactorAcrossTheRestart) {
    struct Caso {
        QDate data;
        int fator;
    };
    const Caso casos[] = {{{1997, 10, 7}, 0},    {{2000, 7, 3}, 1000},   {{2025, 2, 21}, 9999},
                          {{2025, 2, 22}, 1000}, {{2026, 3, 16}, 1387},  {{2049, 10, 13}, 9999},
                          {{2049, 10, 14}, 1000}};
    for (const auto& c : casos) {
        EXPECT_EQ(FatorVencimento(c.data), c.fator) << c.data.toString("dd/MM/yyyy").toStdString();
        // Read back near its own day, the factor gives the same date.
        EXPECT_EQ(DataFatorVencimento(c.fator, c.data.addDays(-40)), c.data) << c.fator;
    }
    EXPECT_THROW(FatorVencimento(QDate(1997, 10, 6)), std::invalid_argument);
    EXPECT_THROW(FatorVencimento(QDate()), std::invalid_argument);

    // A factor reads as the date of that factor nearest the reference day.
    EXPECT_EQ(DataFatorVencimento(9999, QDate(2025, 3, 1)), QDate(2025, 2, 21));
    // The reference day is 21 days before the restart and thousands of days after 3 July 2000, so
    // the later date is taken even though it is still to come.
    EXPECT_EQ(DataFatorVencimento(1000, QDate(2025, 2, 1)), QDate(2025, 2, 22));
    EXPECT_EQ(DataFatorVencimento(1000, QDate(2001, 1, 1)), QDate(2000, 7, 3));
    EXPECT_EQ(DataFatorVencimento(1387, QDate(2026, 1, 1)), QDate(2026, 3, 16));
    // A factor above 9999 gives an invalid date and no exception, unlike a date before the first
    // day, which throws.
    EXPECT_FALSE(DataFatorVencimento(10000, QDate(2026, 1, 1)).isValid());
    // Without a second argument the reference day comes from the clock, so it is fixed before the
    // call. Factor 1400 is 13 days after 1387, the fixed day.
    hostdb::clock::Fixed hoje(QDateTime(QDate(2026, 3, 16), QTime(9, 0)));
    EXPECT_EQ(DataFatorVencimento(1400), QDate(2026, 3, 29));
}
