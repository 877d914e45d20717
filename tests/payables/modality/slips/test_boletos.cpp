// Bank slips: a bar code and its typeable line agree and cut into the same
// columns; the field map's cut, the slip fields' tests and the collection
// blocks, as tables of cases.
#include "payables/modality/slips/boletos.h"
#include "payables/modality/taxes/tributos.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

namespace pm = payables::modalidade;

// The FEBRABAN bank-slip layout as the demo's maps hold it.
QList<pm::CampoBoleto> mapa(int tipo) {
    // Each entry gives the column, its first position counted from 1, its length, a caption, ORDEM
    // and the key. The six pieces of the bar code cover positions 1 to 44 without a gap.
    if (tipo == 0)
        return {{"CODIGO_BANCO", 1, 3, "BANCO", 0, 1},         {"MOEDA", 4, 1, "MOEDA", 1, 2},
                {"DIGITO_CODIGO_BARRA", 5, 1, "DV", 2, 3},      {"FATOR_VENCIMENTO", 6, 4, "FATOR", 3, 4},
                {"VALOR_DOCUMENTO", 10, 10, "VALOR", 4, 5},     {"CAMPO_LIVRE", 20, 25, "LIVRE", 5, 6}};
    // In the typeable line the free field comes in three pieces of 5, 10 and 10 digits, which join
    // into the 25 digits of the bar code. Positions 10, 21 and 32 hold the check digits of the
    // line's own fields, so no entry covers them.
    return {{"CODIGO_BANCO", 1, 3, "BANCO", 10, 11},      {"MOEDA", 4, 1, "MOEDA", 11, 12},
            {"CAMPO_LIVRE", 5, 5, "LIVRE", 12, 13},        {"CAMPO_LIVRE", 11, 10, "LIVRE", 13, 14},
            {"CAMPO_LIVRE", 22, 10, "LIVRE", 14, 15},      {"DIGITO_CODIGO_BARRA", 33, 1, "DV", 15, 16},
            {"FATOR_VENCIMENTO", 34, 4, "FATOR", 16, 17},  {"VALOR_DOCUMENTO", 38, 10, "VALOR", 17, 18}};
}

// These two predicates stand in for the row's columns: the first tells whether a column exists,
// the second whether its digits are an amount in cents that must become a number.
bool existe(const QString& c) { return c != "NAO_EXISTE"; }
bool real(const QString& c) { return c == "VALOR_DOCUMENTO"; }

// For bank 001 the line splits into 001 9 00000, 0123456789 and 0123456718, each followed by its
// own check digit, then 2, 9876 and 0000123456. Dropping those three digits and moving the last
// three parts behind the currency digit gives the bar code.
TEST(Boletos, BarCodeRoundTrip) {
    const struct {
        const char* banco;
        const char* barras;
        const char* linha;
        double valor;
    } slips[] = {
        {"001", "00192987600001234560000001234567890123456718", "00190000090123456789701234567186298760000123456", 1234.56},
        {"033", "03391100000000019999123456700000000012340101", "03399123475670000000500123401010110000000001999", 19.99},
        {"237", "23797999900002500001234091234567890123456780", "23791234059123456789801234567806799990000250000", 2500.00},
    };
    for (const auto& s : slips) {
        const QString barras = QLatin1String(s.barras), linha = QLatin1String(s.linha);
        EXPECT_EQ(pm::LinhaDigitavelParaCodigoBarras(linha), barras) << s.banco;
        EXPECT_TRUE(pm::TestaCodigoBoleto(barras, 0).isEmpty()) << s.banco;
        EXPECT_TRUE(pm::TestaCodigoBoleto(linha, 1).isEmpty()) << s.banco;
        const pm::Corte a = pm::CortaCodigoBoleto(barras, mapa(0), existe, real);
        const pm::Corte b = pm::CortaCodigoBoleto(linha, mapa(1), existe, real);
        // Both cuts must succeed before they are compared, because a failed cut hands back no
        // values and two empty results would agree with each other.
        ASSERT_TRUE(a.erro.isEmpty() && b.erro.isEmpty()) << s.banco;
        for (const char* c : {"CODIGO_BANCO", "MOEDA", "DIGITO_CODIGO_BARRA", "FATOR_VENCIMENTO", "CAMPO_LIVRE"})
            EXPECT_EQ(a.valores.value(c).toString(), b.valores.value(c).toString()) << s.banco << " " << c;
        // The ten digits 0000123456 are cents, so they become 1234.56. The amount is compared with
        // the expected number for each of the two codes, not only between them.
        EXPECT_DOUBLE_EQ(a.valores.value("VALOR_DOCUMENTO").toDouble(), s.valor) << s.banco;
        EXPECT_DOUBLE_EQ(b.valores.value("VALOR_DOCUMENTO").toDouble(), s.valor) << s.banco;
        // The bank stays text here, so "001" keeps its zeros.
        EXPECT_EQ(a.valores.value("CODIGO_BANCO").toString(), QLatin1String(s.banco));
    }
    // The conversion of the Part's example.
    EXPECT_EQ(pm::LinhaDigitavelParaCodigoBarras("00190000090123456789012345678901212340000010000"),
              "00192123400000100000000001234567891234567890");
}

// NOSSO_NUMERO has two entries with the same ORDEM 7, listed in the wrong sequence on purpose. Key
// 1 puts positions 20 to 24 (11111) ahead of key 2 with positions 25 to 30 (222222), which gives
// 11111222222.
TEST(Boletos, CutByTheFieldMap) {
    // Value in cents; two pieces of one column joined by ORDEM, then by key; the same input twice.
    const QList<pm::CampoBoleto> m = {{"NOSSO_NUMERO", 25, 6, "NN", 7, 2},
                                      {"NOSSO_NUMERO", 20, 5, "NN", 7, 1},
                                      {"VALOR_DOCUMENTO", 10, 10, "VALOR", 3, 3}};
    // Positions 10 to 19 hold 0000012345, which is 123.45, and the code ends at position 30,
    // exactly where the last piece ends.
    const QString codigo = "123456789000001234511111222222";
    // The second pass must give the same text as the first; pieces carried over from an earlier
    // cut would double NOSSO_NUMERO.
    for (int vez = 0; vez < 2; ++vez) {
        const pm::Corte c = pm::CortaCodigoBoleto(codigo, m, existe, real);
        ASSERT_TRUE(c.erro.isEmpty()) << c.erro.toStdString();
        EXPECT_DOUBLE_EQ(c.valores.value("VALOR_DOCUMENTO").toDouble(), 123.45);
        EXPECT_EQ(c.valores.value("NOSSO_NUMERO").toString(), "11111222222");
    }
    const struct {
        const char* nome;
        QString codigo;
        QList<pm::CampoBoleto> mapa;
        const char* erro;  // a part of the message; empty: accepted
    } casos[] = {
        {"exactly the map's end", codigo.left(30), m, ""},
        {"one character short", codigo.left(29), m, "vão até a posição 30 e o código de barras informado possui apenas 29"},
        {"a value that is no number", "12345678900000A234511111222222", m, "VALOR_DOCUMENTO (posições 10 a 19)"},
        {"a column the row lacks", codigo, {{"NAO_EXISTE", 1, 3, "X", 9, 1}}, "\"NAO_EXISTE\" da parametrização"},
        {"no map", codigo, {}, ""},
    };
    // The map's end is the highest position plus length minus 1, here 25 + 6 - 1 = 30, so 29
    // characters are refused with both numbers in the message. An empty map is no error.
    for (const auto& c : casos) {
        const pm::Corte r = pm::CortaCodigoBoleto(c.codigo, c.mapa, existe, real);
        EXPECT_TRUE(QString::fromUtf8(c.erro).isEmpty() ? r.erro.isEmpty() : r.erro.contains(QString::fromUtf8(c.erro)))
            << c.nome << ": " << r.erro.toStdString();
        // A refusal is all or nothing: even columns that were cut before the faulty one must not
        // be handed back, so that a caller cannot write half a slip.
        if (!r.erro.isEmpty()) {
            EXPECT_TRUE(r.valores.isEmpty()) << c.nome << ": nothing is written";
        }
    }
    // The text form uses a point as the decimal sign and adds no trailing zeros.
    EXPECT_EQ(pm::FormataReal(123.4), "123.4");
    EXPECT_EQ(pm::FormataReal(10), "10");
}

// The length is checked as an upper limit. 45 digits are refused for their number, while 4 digits
// go on to the check digit and fail there; a typeable line of 48 digits is too long and one of 46
// is accepted. A letter is reported with its position counted from 1.
TEST(Boletos, SlipFieldTests) {
    const QString bom = "00192987600001234560000001234567890123456718";
    QString ruim = bom;
    // Index 4 is position 5, the general check digit, changed from 2 to 3 while the rest stays
    // valid.
    ruim[4] = '3';
    const struct {
        QString texto;
        // 0 tests the text as a bar code, 1 as a typeable line; the same good bar code fails under
        // 1.
        int leiaute;
        const char* erro;
    } casos[] = {
        {bom, 0, ""},
        {ruim, 0, "Atenção! Código de Barra Incorreto!"},
        {bom + "1", 0, "Quantidade de dígitos do Código de Barra Incorreta!"},
        {bom.left(4), 0, "Atenção! Código de Barra Incorreto!"},
        {bom, 1, "Atenção! Linha Digitável Incorreta!"},
        {"001900000901234567897012345671862987600001234567", 1, "Quantidade de dígitos da Linha Digitável Incorreta!"},
        {"0019000009012345678970123456718629876000012345", 1, ""},
        {"00192987600001234560000001234567890123456X18", 0, "O caractere \"X\" (posição 42)"},
    };
    for (const auto& c : casos) {
        const QString e = pm::TestaCodigoBoleto(c.texto, c.leiaute);
        // The first character of the expected text decides the case: an empty string means the
        // slip is accepted and no message may come back.
        EXPECT_TRUE(*c.erro ? e.contains(QString::fromUtf8(c.erro)) : e.isEmpty()) << c.texto.toStdString() << ": "
                                                                                  << e.toStdString();
    }
}

// Each block is 11 digits of the code plus one check digit. For 85800000000, modulus 11 with
// weights 2 to 9 from the right gives 16 + 15 + 32 = 63, remainder 8, and so the digit 3.
TEST(Boletos, CollectionBlocksRebuildTheCode) {
    const QString codigo = "85800000000987600552027022011111111111111111";
    pm::TCodBarFEBRABAN r;
    ASSERT_TRUE(pm::DecompoeCodigoBarrasArrecadacao(codigo, QDate(2027, 1, 1), r).isEmpty());
    const QStringList blocos{r.linhaDigitavelBloco1, r.linhaDigitavelBloco2, r.linhaDigitavelBloco3,
                             r.linhaDigitavelBloco4};
    QString reconstruido;
    for (const QString& b : blocos) {
        // The first block goes along with each test because the value identifier, the third digit
        // of the code, sits in it and decides between modulus 10 and modulus 11.
        EXPECT_TRUE(pm::TestaBlocoArrecadacao(b, blocos[0]).mensagem.isEmpty()) << b.toStdString();
        // Leaving out the twelfth digit of each block gives 4 x 11 = 44 digits, the whole code
        // again.
        reconstruido += b.left(11);
    }
    EXPECT_EQ(reconstruido, codigo);
    pm::TCodBarFEBRABAN de;
    ASSERT_TRUE(pm::DecompoeCodigoBarrasArrecadacao(reconstruido, QDate(2027, 1, 1), de).isEmpty());
    EXPECT_DOUBLE_EQ(de.Valor, 98.76);
    EXPECT_EQ(de.DataVencimento, QDate(2027, 2, 20));

    QString errado = blocos[1];
    // The check digit moves on by one and 9 wraps to 0, so it is still a digit but a wrong one
    // whatever the block held.
    errado[11] = errado[11] == '9' ? '0' : QChar(errado[11].unicode() + 1);
    const struct {
        QString bloco, primeiro;
        const char* mensagem;
        // True for input that is still incomplete (a short block, or no first block), false for a
        // check digit that does not match.
        bool aviso;
    } casos[] = {
        {blocos[1].left(11), blocos[0], "deverá conter 12 dígitos", true},
        {blocos[1], QString(), "O Bloco 1 deve ser preenchido", true},
        {errado, blocos[0], "Dígito Verificardo não confere!", false},
        {"826500000011", "826500000011", "", false},  // value identifier 6: modulus 10
    };
    for (const auto& c : casos) {
        const pm::TesteBloco t = pm::TestaBlocoArrecadacao(c.bloco, c.primeiro);
        EXPECT_TRUE(*c.mensagem ? t.mensagem.contains(QString::fromUtf8(c.mensagem)) : t.mensagem.isEmpty())
            << c.bloco.toStdString() << ": " << t.mensagem.toStdString();
        // The warning flag is compared only when a message is expected; for an accepted block it
        // has no meaning here.
        if (*c.mensagem) {
            EXPECT_EQ(t.aviso, c.aviso) << c.bloco.toStdString();
        }
    }
}

}  // namespace
