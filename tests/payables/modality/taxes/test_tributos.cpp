// Collection bar codes cut and checked, the due date they carry, and the
// bills pages' entry mode, as tables of cases.
#include "payables/modality/taxes/tributos.h"

#include <gtest/gtest.h>

namespace {

namespace pm = payables::modalidade;

// The issue date of the title is the earliest date that a code's digits may give as the due date.
const QDate kEmissao(2026, 12, 1);

// The first code reads as 8, segment 2, identifier 6 and digit 5, then 00000015075 for 150.75 in
// positions 5 to 15, and 20270115 from position 20. A date that is not usable leaves the due date
// empty but does not refuse the code, as the third row shows with 20200101.
TEST(TributosPagamento, CollectionCodesAreCutAndChecked) {
    const struct {
        const char* nome;
        const char* codigo;
        const char* mensagem;  // empty: accepted
        const char* blocos;    // the four blocks joined by '|'
        double valor;
        QDate vencimento;
    } casos[] = {
        {"value identifier 6 checks in modulus 10", "82650000001507501232027011500000000000000000", "",
         "826500000011|507501232023|701150000001|000000000000", 150.75, QDate(2027, 1, 15)},
        {"identifier 8 in modulus 11; segment 6 reads the date from position 24",
         "86810000012345612345678202612310000000000000", "", "868100000126|345612345679|820261231001|000000000000",
         1234.56, QDate(2026, 12, 31)},
        {"a date before the title's issue is no date", "81730000000100099992020010111111111111111111", "",
         "817300000004|100099992024|001011111117|111111111113", 10.00, QDate()},
        {"a wrong general digit", "82640000001507501232027011500000000000000000",
         "Atenção! Dígito Verificador não confere!", "", 0, QDate()},
        {"a longer code", "826500000015075012320270115000000000000000001",
         "Atenção! Quantidade de dígitos do Código de Barra Incorreta!", "", 0, QDate()},
        {"letters would pass the digit", "8265000000150750123202701150000000000000000A",
         "Atenção! Quantidade de dígitos do Código de Barra Incorreta!", "", 0, QDate()},
        {"a shorter code is judged by its digit", "8265000000150750123202701", "Atenção! Dígito Verificador não confere!",
         "", 0, QDate()},
    };
    for (const auto& c : casos) {
        pm::TCodBarFEBRABAN r;
        // The result starts with old content, so a refused code must clear it actively; an
        // untouched result would fail the test below.
        r.codigoBarra = "stale";
        const QString m = pm::DecompoeCodigoBarrasArrecadacao(QLatin1String(c.codigo), kEmissao, r);
        EXPECT_EQ(m, QString::fromUtf8(c.mensagem)) << c.nome;
        if (!m.isEmpty()) {
            EXPECT_TRUE(r.codigoBarra.isEmpty()) << c.nome << ": nothing is handed back";
            // A refused row has no blocks, amount or date to compare.
            continue;
        }
        EXPECT_EQ(r.codigoBarra, QLatin1String(c.codigo)) << c.nome;
        // Joining the blocks with a separator compares their borders too, so a digit moved from
        // one block to the next is noticed.
        EXPECT_EQ(QStringList({r.linhaDigitavelBloco1, r.linhaDigitavelBloco2, r.linhaDigitavelBloco3,
                               r.linhaDigitavelBloco4})
                      .join('|'),
                  QLatin1String(c.blocos))
            << c.nome;
        EXPECT_DOUBLE_EQ(r.Valor, c.valor) << c.nome;
        // Two empty QDate values compare equal, which lets the row without a usable date go
        // through the same check.
        EXPECT_EQ(r.DataVencimento, c.vencimento) << c.nome;
    }
}

// The date counts from the day of issue onwards, that day included: 2027-01-15 is accepted for a
// title issued then and refused for one issued a day later. The segment, the code's second digit,
// chooses the position. With segment 1 the digits from position 20 are 56782026, whose month 20 is
// no month, though a valid date stands at position 24.
TEST(TributosPagamento, DueDateInTheCode) {
    const struct {
        const char* codigo;
        QDate emissao;
        bool tem;
    } casos[] = {
        {"82650000001507501232027011500000000000000000", kEmissao, true},
        {"82650000001507501232027011500000000000000000", QDate(2027, 1, 16), false},  // issued after it
        {"82650000001507501232027011500000000000000000", QDate(2027, 1, 15), true},
        {"86810000012345612345678202612310000000000000", kEmissao, true},              // segment 6: position 24
        {"82610000012345612345678202612310000000000000", kEmissao, false},             // other segments: position 20
        {"82650000001507501232027133100000000000000000", kEmissao, false},             // month 13
        {"8265000000150750123202701150000000000000000", kEmissao, false},              // 43 characters
    };
    for (const auto& c : casos)
        EXPECT_EQ(pm::VencimentoNoCodigoBarras(QLatin1String(c.codigo), c.emissao), c.tem) << c.codigo;
}

// The entry mode decides which side is typed and which is derived. With "B" the bar code is open
// and the blocks are closed; with "L" it is the other way round. The due date is closed in the
// first call and open in the second, where the last argument is false.
TEST(TributosPagamento, BillsPageEntryMode) {
    const pm::Exibicao b = pm::AjustaLeiauteContasTributos(637, "B", true);
    EXPECT_FALSE(b.somenteLeitura.value("EdtCodBarraSofisaCtaTriComCodigoBarra"));
    EXPECT_TRUE(b.somenteLeitura.value("EdtLinDig3SofisaCtaTriComCodigoBarra"));
    EXPECT_TRUE(b.somenteLeitura.value("EdtDataVencimentoSofisaCtaTriComCodigoBarra"));
    EXPECT_TRUE(b.somenteLeitura.value("edtValorSofisaCtaTriComCodigoBarra"));
    const pm::Exibicao l = pm::AjustaLeiauteContasTributos(41, "L", false);
    EXPECT_TRUE(l.somenteLeitura.value("EdtCodBarraBanrisulCtaTriComCodigoBarra"));
    EXPECT_FALSE(l.somenteLeitura.value("EdtLinDig1BanrisulCtaTriComCodigoBarra"));
    EXPECT_FALSE(l.somenteLeitura.value("edtLinDig4BanrisulCtaTriComCodigoBarra"));
    EXPECT_FALSE(l.somenteLeitura.value("edtDataVencimentoBanrisulCtaTriComCodigoBarra"));
    // A bank without such a page yields an empty set of rules rather than an error.
    EXPECT_TRUE(pm::AjustaLeiauteContasTributos(1, "B", false).somenteLeitura.isEmpty()) << "no such page";
}

}  // namespace
