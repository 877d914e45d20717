// The collection-account component of a laser slip: the account, the
// receipt layout by the bank's template, the payer's registration, the
// interest and fine by method, and the our-number check.
#include "tests/receivables/slips_print/impressao_boletos_fixture.h"

#include "receivables/slips_print/boleto_laser.h"

namespace impressao_boletos_test {
namespace {

using namespace receivables::slips;
using namespace receivables::slips_print;

// The three inputs of the functions under test are built here: linha() is the title's row, ctx()
// the laser context, and cb the component they write into. gtest makes a new fixture object for
// each test, so cb starts fresh there, but calls inside one test all work on the same component.
class CobreBemXTest : public ImpressaoTest {
protected:
    // Entries of mais go in last, and QVariantMap::insert replaces a key that is already there. So
    // linha({{"CODIGO_BANCO", 341}}) changes the bank alone and keeps the other defaults.
    Registro linha(const QVariantMap& mais = {}) {
        // The spaces around " 1234567 " matter: the account test expects the code trimmed to
        // "1234567".
        QVariantMap m{{"SEQUENCIAL_TITULO_RECEBER", 1720010}, {"CODIGO_BANCO", 399}, {"VALOR", 640.0},
                      {"NUMERO_DOCUMENTO", "MN-17210/01"}, {"NOME_CLIENTE", "ABC"}, {"CNPJ_CLIENTE", "12345678000195"},
                      {"TIPO_INSCRICAO", "J"}, {"MORA_DIARIA", 0.21}, {"MULTA", 2.0}, {"CONTA_CORRENTE_DEFAULT", "7654321"},
                      {"DIGITO_CONTA_CORRENTE_DEFAULT", "0"}, {"CODIGO_CEDENTE_FORMATADO", " 1234567 "},
                      {"DATA_VENCIMENTO", QDateTime(QDate(2027, 1, 27), QTime())}, {"DESCONTO_ABATIMENTO", 5.0}};
        for (auto it = mais.begin(); it != mais.end(); ++it) m.insert(it.key(), it.value());
        return Registro::DeMapa(m);
    }
    // The agency's digit is a blank, which must give "1234" with no hyphen, while the account's
    // digit "0" counts as a digit and gives "7654321-0". The interest and fine methods stay unset,
    // which is the case where both are written as amounts.
    ContextoLaser ctx(const QString& pasta = "C:\\cbx") {
        ContextoLaser c;
        c.NumeroBoletoTitulo = "101";
        c.sequencial_conta = 1725;
        c.AgenciaBoleto = Registro::DeMapa({{"CODIGO_AGENCIA_DEFAULT", "1234"}, {"DIGITO_AGENCIA_DEFAULT", " "}});
        c.ParametrosFinanceiro = Registro::DeMapa({{"CAMINHO_IMAGENS_COBREBEMX", pasta}});
        c.TemParametrosFinanceiro = true;
        return c;
    }
    // Nested properties of the component are kept flat, under their full dotted path.
    QVariant impresso(const char* p) { return cb.Propriedades.value(QString("PadroesBoleto.PadroesBoletoImpresso.") + p); }
    // Reads the first document, so PreencheDocumentoCobreBemX has to run before it.
    QVariant doc(const char* p) { return cb.DocumentosCobranca.at(0).value(p); }
    TCobreBemXContaCorrente cb;
};

TEST_F(CobreBemXTest, AccountAndImageFolder) {
    EXPECT_EQ(ConfiguraContaCobreBemX(cb, linha(), ctx("C:\\cbx"), dir.file("x.settings")), "C:\\cbx\\BannerCBX.gif");
    EXPECT_EQ(cb.Propriedades.value("CodigoAgencia"), "1234");
    EXPECT_EQ(cb.Propriedades.value("NumeroContaCorrente"), "7654321-0");
    EXPECT_EQ(cb.Propriedades.value("CodigoCedente"), "1234567");
    // Stays at "2" although the context carries number 101, so it does not follow the title's own
    // number.
    EXPECT_EQ(cb.Propriedades.value("ProximoNossoNumero"), "2");
    EXPECT_EQ(impresso("CaminhoImagensCodigoBarras"), "C:\\cbx\\");
    // A folder that already ends in a backslash gives the same path, without a doubled separator.
    EXPECT_EQ(ConfiguraContaCobreBemX(cb, linha(), ctx("C:\\cbx\\"), dir.file("x.settings")), "C:\\cbx\\BannerCBX.gif");
    ContextoLaser sem = ctx();
    // The record is present and its flag stays true; only the column is null, and that alone must
    // stop the configuration.
    sem.ParametrosFinanceiro = Registro::DeMapa({{"CAMINHO_IMAGENS_COBREBEMX", QVariant()}});
    try {
        ConfiguraContaCobreBemX(cb, linha(), sem, dir.file("x.settings"));
        // Reached only when nothing was thrown. The try block is used instead of EXPECT_THROW
        // because the text of the refusal is checked too.
        ADD_FAILURE();
    } catch (const RecusaBoleto& r) {
        EXPECT_EQ(r.texto(), "É necessário informar o caminho das imagens nos Parâmetros Financeiro! ");
    }
}

TEST_F(CobreBemXTest, LayoutByTheBanksReceiptTemplate) {
    PreencheDocumentoCobreBemX(*session, cb, linha(), ctx());
    EXPECT_EQ(impresso("LayoutBoleto"), "PadraoReciboPersonalizado");
    EXPECT_TRUE(impresso("HTMLReciboPersonalizado").toString().contains("Recibo do Pagador - HSBC"));
    // The same component is filled again with another bank, so the layout left by bank 399 must be
    // overwritten.
    PreencheDocumentoCobreBemX(*session, cb, linha({{"CODIGO_BANCO", 341}}), ctx());
    EXPECT_EQ(impresso("LayoutBoleto"), "CarnetReciboTopo");
    EXPECT_EQ(cb.DocumentosCobranca.size(), 1u) << "one document a title";
    // The component lays the receipt layout out as text above the cut.
    cb.CodigoBanco = "341";
    // ConfiguraContaCobreBemX is not called in this test, so the account's properties are set by
    // hand before printing.
    cb["CodigoAgencia"] = "0057";
    cb["NumeroContaCorrente"] = "72192-3";
    // The template's layout again, on Itaú's free field.
    cb["PadroesBoleto.PadroesBoletoImpresso.LayoutBoleto"] = "PadraoReciboPersonalizado";
    cb["PadroesBoleto.PadroesBoletoImpresso.HTMLReciboPersonalizado"] = "<p><b>Recibo do Pagador Itaú</b></p>";
    const QStringList arquivos = cb.ImprimeBoletosSemPreview();
    // An assertion that ends the test, since the next step takes the first element of the list.
    ASSERT_EQ(arquivos.size(), 1);
    QFile f(arquivos.at(0));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = karvo_test::textoPdf(f.readAll());
    EXPECT_TRUE(texto.contains("Recibo do Pagador Itaú")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Ficha de Compensação"));
}

TEST_F(CobreBemXTest, PayerInterestFineAndDiscount) {
    // Type "F" must fill the CPF property and leave the CNPJ key out altogether, not just empty.
    // The default "J" does the reverse further down.
    PreencheDocumentoCobreBemX(*session, cb, linha({{"TIPO_INSCRICAO", "F"}, {"CNPJ_CLIENTE", "12345678909"}}), ctx());
    EXPECT_EQ(doc("CPFSacado"), "12345678909");
    EXPECT_FALSE(cb.DocumentosCobranca.at(0).contains("CNPJSacado"));
    EXPECT_EQ(doc("ValorJurosDiaAtraso").toDouble(), 0.21);
    EXPECT_EQ(doc("valorMultaAtraso").toDouble(), 2.0);
    // The row carries a discount of 5.0, but it counts only when DESCONTO_ABATIMENTO_BOLETO is 1,
    // as in the second half of this test.
    EXPECT_EQ(doc("ValorDesconto").toDouble(), 0.0);
    EXPECT_EQ(doc("DataDocumento"), "28/12/2026");
    EXPECT_EQ(doc("DataVencimento"), "27/01/2027");
    EXPECT_EQ(doc("CalculaDacNossoNumero"), true);
    ContextoLaser c = ctx();
    // The figures of the row do not change, only the property they land in: 0.21 and 2.0 were
    // amounts above and are percentages under these methods.
    c.Calculo_Mora = "METODO_C";
    c.Calculo_Multa = "METODO_A";
    c.Parametros = Registro::DeMapa({{"DESCONTO_ABATIMENTO_BOLETO", 1}});
    PreencheDocumentoCobreBemX(*session, cb, linha(), c);
    EXPECT_EQ(doc("CNPJSacado"), "12345678000195");
    EXPECT_EQ(doc("PercentualJurosDiaAtraso").toDouble(), 0.21);
    EXPECT_EQ(doc("PercentualMultaAtraso").toDouble(), 2.0);
    EXPECT_EQ(doc("ValorDesconto").toDouble(), 5.0);
}

TEST_F(CobreBemXTest, AnEmptyOrZeroOurNumberStops) {
    // The refusal echoes the number as given, so the empty one ends in "()" and the zeros in
    // "(0000)".
    for (const char* nn : {"", "0000"}) {
        ContextoLaser c = ctx();
        c.NumeroBoletoTitulo = nn;
        try {
            PreencheDocumentoCobreBemX(*session, cb, linha(), c);
            ADD_FAILURE() << nn;
        } catch (const RecusaBoleto& r) {
            EXPECT_EQ(r.texto(), QString("Nosso Número em branco ou Inválido (%1)").arg(nn));
        }
    }
    ContextoLaser c = ctx();
    // A number with a letter is neither blank nor zero and takes another path:
    // std::invalid_argument instead of the refusal with a text.
    c.NumeroBoletoTitulo = "12A";
    EXPECT_THROW(PreencheDocumentoCobreBemX(*session, cb, linha(), c), std::invalid_argument);
}

}  // namespace
}  // namespace impressao_boletos_test
