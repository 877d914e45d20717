// PIX keys: typing by key type, the test on leaving, upper case, and the
// Banrisul account lock.
#include "payables/modality/pix/chave_pix.h"

#include <gtest/gtest.h>

namespace {

namespace pm = payables::modalidade;

// Each row starts from the text already in the field, feeds the keystrokes in and compares the
// whole result. The prefix and the length limit therefore show up together: for type "01", the 12
// digits 119876543210 stop at 14 characters as +5511987654321, the last 0 being lost.
TEST(ChavePix, TypingFollowsTheKeyType) {
    struct Caso {
        const char* tipo;
        const char* antes;
        const char* teclas;
        const char* depois;
    } casos[] = {
        {"01", "", "11987654321", "+5511987654321"},   // a mobile number: +55 then 11 digits, 14 characters
        {"01", "", "119876543210", "+5511987654321"},  // a fifteenth character is refused
        {"01", "", "1a1-9", "+55119"},                 // letters and signs are dropped
        {"01", "9", "\b", "+55"},                      // Backspace on a single digit leaves "+55"
        {"03", "", "123.456.789-01", "12345678901"},   // only digits for CPF/CNPJ
        {"03", "", "123456789012345", "12345678901234"},
        {"02", "", "ana@x.com", "ana@x.com"},
        {"04", "", "0123456789012345678901234567890123456789X", "0123456789012345678901234567890123456789"},
        {"", "", "abc", "abc"},                        // no type: anything, 40 at most
    };
    for (const Caso& c : casos)
        EXPECT_EQ(pm::DigitaChavePix(c.tipo, QString::fromUtf8(c.antes), QString::fromUtf8(c.teclas)),
                  QString::fromUtf8(c.depois))
            << c.tipo << " " << c.teclas;
    // The length limit belongs to the key type: 77 characters for type "02", against 40 for type
    // "05".
    EXPECT_EQ(pm::ComprimentoChavePix("02"), 77);
    EXPECT_EQ(pm::ComprimentoChavePix("05"), 40);
}

// Only a filled key of type "02" or "03" is refused here. Three blanks pass for an e-mail just as
// an empty key does, the bare prefix "+55" passes for type "01", and type "04" accepts any of the
// text given, even "curta".
TEST(ChavePix, LeavingTheKeyTestsItsShape) {
    const QString cpf = QString::fromUtf8("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar.");
    const QString email = QString::fromUtf8("O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar.");
    struct Caso {
        const char* tipo;
        const char* chave;
        QString erro;
    } casos[] = {
        {"03", "12345678901", {}},      {"03", "12345678901234", {}}, {"03", "123456789012", cpf},
        {"03", " 1234567890 ", cpf},    {"02", "ana.x.com", email},   {"02", "ana@x.com", {}},
        {"01", "+55", {}},              {"04", "curta", {}},          {"02", "   ", {}},
        {"03", "", {}},                 {"", "qualquer", {}},
    };
    for (const Caso& c : casos) EXPECT_EQ(pm::TestaChavePix(c.tipo, c.chave), c.erro) << c.tipo << " " << c.chave;
    EXPECT_EQ(pm::FormataChavePix("ana@x.com"), "ANA@X.COM");
    EXPECT_EQ(pm::FormataChavePix("7d9f0335-8dcc-4054-9bf9-0dbd61d36906"), "7D9F0335-8DCC-4054-9BF9-0DBD61D36906");
}

// Both arguments must agree before the account locks. With the first one true, indexes 0 and 1
// lock it while 4 and -1 leave it open; with the first one false, even index 2 leaves it open.
TEST(ChavePix, BanrisulKeyTypeLocksTheAccount) {
    EXPECT_TRUE(pm::TravaContaBanrisul(true, 1));
    EXPECT_TRUE(pm::TravaContaBanrisul(true, 0));
    EXPECT_FALSE(pm::TravaContaBanrisul(true, 4)) << "Dados Bancários";
    EXPECT_FALSE(pm::TravaContaBanrisul(true, -1));
    EXPECT_FALSE(pm::TravaContaBanrisul(false, 2));
}

}  // namespace
