// Access-key check and the text scrambler.
#include "framework/routines/access_key.h"
#include "framework/routines/scrambler.h"
#include "framework/routines/utilities.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

namespace {

// UF 35, 05/2024, CNPJ 12345678000195, model 55, series 1, number 12345
const QString chave = "35240512345678000195550010000123451234567897";
const QDate maio2024(2024, 5, 10);
const QString cabecalho = "Divergencia entre Chave de Acesso e Informação Digitada na Nota: \n";
const QString rodape = "Por Favor Corrija a Informação e Tente Novamente!";

TEST(RoutinesAccessKey, LengthAndCheckDigit) {
    EXPECT_EQ(ValidaChaveAcesso(chave.left(43), 35, "12345678000195", maio2024, 55, 1, 12345, ""),
              "Chave de Acesso deve possuir 44 dígitos\n");
    QString digito = chave;
    digito[43] = '0';
    EXPECT_EQ(ValidaChaveAcesso(digito, 35, "", maio2024, 55, 1, 12345, ""), "Chave de Acesso Inválida!\n");
    // without a CNPJ nothing else is compared
    EXPECT_EQ(ValidaChaveAcesso(chave, 0, "", QDate(), 55, 0, 0, ""), "");
    EXPECT_EQ(ValidaChaveAcesso(chave, 35, "12345678000195", maio2024, 55, 1, 12345, ""), "");
    QString letra = chave;
    letra[3] = 'x';
    EXPECT_THROW(ValidaChaveAcesso(letra, 35, "", maio2024, 55, 1, 12345, ""), EConvertError);
}

TEST(RoutinesAccessKey, Divergences) {
    EXPECT_EQ(ValidaChaveAcesso(chave, 41, "99999999000199", QDate(2023, 6, 1), 65, 2, 7, ""),
              cabecalho +
                  "   Estado inválido\n   Mês Inválido\n   Ano Inválido\n   CNPJ/CPF inválido\n"
                  "   Modelo inválido\n   Série inválida\n   Número inválido\n" +
                  rodape);
    // a CNPJ without zeros on the left is padded to 14
    const QString semZeros = "3524050001234500019155001000012345123456789";
    const QString k2 = semZeros + Modulo11(semZeros, 9, false);
    EXPECT_EQ(ValidaChaveAcesso(k2, 35, "12345000191", maio2024, 55, 1, 12345, ""), "");
    // the key may carry the CPF instead of the CNPJ
    const QString cpf = "3524050001234567890955001000012345123456789";
    const QString k3 = cpf + Modulo11(cpf, 9, false);
    EXPECT_EQ(ValidaChaveAcesso(k3, 35, "12345678000195", maio2024, 55, 1, 12345, "12345678909"), "");
    EXPECT_EQ(ValidaChaveAcesso(k3, 35, "12345678000195", maio2024, 55, 1, 12345, ""),
              cabecalho + "   CNPJ/CPF inválido\n" + rodape);
}

TEST(RoutinesAccessKey, Series890IssuedByTheTaxOffice) {
    // series 890, CPF 12345678909 on the key, checked with a different CPF
    const QString k = "35240500012345678909558900000007771111111113";
    EXPECT_EQ(ValidaChaveAcesso(k, 35, "11111111000111", maio2024, 55, 890, 777, "98765432100"), "");
}

TEST(RoutinesScrambler, RoundTripAndRandomStart) {
    const QString texto = "CHAVE-homologacao 123";
    const QString a = CriptografaTexto("E", texto, "");
    const QString b = CriptografaTexto("E", texto, "");
    EXPECT_EQ(a.size(), 2 + 2 * texto.size());
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]+$").match(a).hasMatch()) << a.toStdString();
    // the start byte is drawn at random: ten runs do not all agree
    QSet<QString> saidas{a, b};
    for (int i = 0; i < 8; ++i) saidas.insert(CriptografaTexto("E", texto, ""));
    EXPECT_GT(saidas.size(), 1);
    EXPECT_EQ(CriptografaTexto("D", a, ""), texto);
    EXPECT_EQ(CriptografaTexto("D", b, ""), texto);

    // the caller's key comes first: another key restores something else
    const QString c = CriptografaTexto("E", texto, "extra");
    EXPECT_EQ(CriptografaTexto("D", c, "extra"), texto);
    EXPECT_NE(CriptografaTexto("D", c, ""), texto);

    EXPECT_EQ(CriptografaTexto("e", texto, ""), "");
    EXPECT_EQ(CriptografaTexto("X", texto, ""), "");
    EXPECT_EQ(CriptografaTexto("E", "", "").size(), 2);
}

TEST(RoutinesScrambler, KnownLayoutAndKeySetting) {
    // start byte 0x10 and the shipped key: restoring works on a hand-built text
    const QString k = ChaveEmbaralhamento();
    ASSERT_EQ(k.size(), 47);
    int s = 0x10;
    QString t = "10";
    for (QChar c : QString("AB")) {
        s = ((s + c.unicode()) % 255) ^ k.at(t.size() / 2 - 1).unicode();
        t += QString("%1").arg(s, 2, 16, QChar('0'));
    }
    EXPECT_EQ(CriptografaTexto("D", t, ""), "AB");

    qputenv("KARVO_SCRAMBLER_KEY", "outra-chave");
    EXPECT_EQ(ChaveEmbaralhamento(), "outra-chave");
    EXPECT_NE(CriptografaTexto("D", t, ""), "AB");
    qunsetenv("KARVO_SCRAMBLER_KEY");
    EXPECT_THROW(CriptografaTexto("D", "10zz", ""), EConvertError);
}

}  // namespace
