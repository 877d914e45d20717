// The laser slip's field map: bank and invoicing-mode rules, the portfolio
// table, what a title inherits from the one before, and the placeholders.
#include "tests/receivables/slips_print/impressao_boletos_fixture.h"

#include "receivables/slips_print/boleto_laser.h"

#include <data/data.h>

namespace impressao_boletos_test {
namespace {

using namespace receivables::slips;
using receivables::slips_print::ContextoLaser;
using receivables::slips_print::PreencheBoletoLaser;
using receivables::slips_print::SubstituiMarcadores;

// Checks how PreencheBoletoLaser turns a title row and a context into the fields of a slip.
// linha() gives a row whose columns a test can override, ctx() the invoicing method and the
// beneficiary, and the result lands in the one slip object b. As b is filled repeatedly within a
// test, the order of calls matters: a later fill shows what carries over from the title before and
// what is cleared. SetUp empties the observations, so no bank or account text reaches the
// instruction lines until a test writes one.
class CamposTest : public ImpressaoTest {
protected:
    void SetUp() override {
        ImpressaoTest::SetUp();
        exec("UPDATE KARVO_FIN.BANCO SET OBSERVACAO_BOLETO = NULL");
        exec("UPDATE KARVO_FIN.CONTA_CORRENTE SET OBSERVACAO_BOLETO = NULL");
    }
    // A title row of the laser query with its usual columns; `mais` overrides.
    Registro linha(const QVariantMap& mais = {}) {
        QVariantMap m{{"SEQUENCIAL_TITULO_RECEBER", 1720001}, {"CODIGO_BANCO", 1}, {"VALOR", 300.0},
                      {"DATA_VENCIMENTO", QDateTime(QDate(2027, 1, 27), QTime())}, {"NOME_CLIENTE", "ABC"},
                      {"CNPJ_CLIENTE", "12345678000195"}, {"TIPO_INSCRICAO", "J"}, {"CONTA_CORRENTE_DEFAULT", "12345"},
                      {"EMPRESA_LOCAL", 1}, {"NOTA_SAIDA", 17201}, {"CODIGO_CLIENTE_REPRESENTANTE", "5010/"},
                      {"MULTA", 2.5}, {"CNPJ", "11.222.333/0001-81"}, {"CARTEIRA", 1720},
                      {"CIDADE", "Rondonópolis"}};
        // insert replaces a key already there and adds a new one, so `mais` can also bring columns
        // the default row lacks.
        for (auto it = mais.begin(); it != mais.end(); ++it) m.insert(it.key(), it.value());
        return Registro::DeMapa(m);
    }
    ContextoLaser ctx(const QString& metodo = {}) {
        ContextoLaser c;
        c.Metodo_Faturamento = metodo;
        c.NumeroBoletoTitulo = "101";
        c.sequencial_conta = 2;
        c.DadosCedente = Registro::DeMapa({{"CEDENTE", "Frigorífico Vale Verde Ltda"}, {"CGC", "11.222.333/0001-81"}});
        return c;
    }
    TgbTitulo b;
};

// CARTEIRA_IMPRESSAO does not win everywhere. Set to 09, it is printed for bank 237, but 741 keeps
// its 19; set to AB, it yields to CSB or CNR for 399 while the charge type is 0 and is printed at
// type 1. Bank 1, and 422 under METODO_B, fall through to the row's CARTEIRA, 1720.
TEST_F(CamposTest, PortfolioRulesTriedFromTheTop) {
    struct Caso {
        int banco;
        QVariant impressao;
        int registrada, tipo;
        const char* metodo;
        const char* carteira;
    };
    const Caso casos[] = {
        {453, {}, 1, 0, "", "CS-46"},          {422, {}, 1, 0, "METODO_H", "02"},  {422, {}, 1, 0, "METODO_B", "1720"},
        {399, {}, 1, 0, "", "CSB"},            {399, {}, 0, 0, "", "CNR"},         {741, {}, 1, 0, "", "19"},
        {1, {}, 1, 0, "", "1720"},             {741, "09", 1, 0, "", "19"},        {399, "AB", 1, 0, "", "CSB"},
        {399, "AB", 0, 0, "", "CNR"},          {399, "AB", 1, 1, "", "AB"},        {237, "09", 1, 0, "", "09"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.banco << " " << c.impressao.toString().toStdString() << " " << c.registrada
                                        << " " << c.tipo << " " << c.metodo);
        PreencheBoletoLaser(*session, b,
                            linha({{"CODIGO_BANCO", c.banco}, {"CARTEIRA_IMPRESSAO", c.impressao},
                                   {"COBRANCA_REGISTRADA", c.registrada}, {"TIPO_COBRANCA_CARTEIRA", c.tipo}}),
                            ctx(c.metodo));
        EXPECT_EQ(b.Carteira, c.carteira);
    }
}

// The fills form a chain: 453 sets the contract and 399 must drop it, then 399 sets the address
// and 341 must drop it. In another order the "not inherited" checks would prove nothing.
TEST_F(CamposTest, BankRulesOfTheAccount) {
    PreencheBoletoLaser(*session, b, linha({{"CODIGO_BANCO", 741}}), ctx());
    EXPECT_EQ(b.Cedente.ContaBancaria.Banco.Codigo, "237");
    PreencheBoletoLaser(*session, b, linha({{"CODIGO_BANCO", 107}}), ctx());
    EXPECT_EQ(b.Cedente.ContaBancaria.Banco.Codigo, "237");
    EXPECT_EQ(b.LocalPagamento, "Rondonópolis") << "no payment place: the payer's city";

    // 453: the contract from the company identification; 399 unregistered:
    // the beneficiary's address from the account.
    PreencheBoletoLaser(*session, b,
                        linha({{"CODIGO_BANCO", 453}, {"IDENTIFICACAO_EMPRESA_COBRANCA", "0000121234567800"}}), ctx());
    // The 16 digits are cut as 0000 12 1234567 8 00: the type from places 5 and 6, the number from
    // 7 to 13, the digit from 14.
    EXPECT_EQ(b.Cedente.ContaBancaria.TipoContrato, "12");
    EXPECT_EQ(b.Cedente.ContaBancaria.NumeroContrato, "1234567");
    EXPECT_EQ(b.Cedente.ContaBancaria.DigitoContrato, "8");
    PreencheBoletoLaser(*session, b,
                        linha({{"CODIGO_BANCO", 399}, {"COBRANCA_REGISTRADA", 0}, {"ENDERECO_CEDENTE", "Rua A, 1"},
                               {"COMPLEMENTO_CEDENTE", "78700-000 Rondonópolis MT"}}),
                        ctx());
    EXPECT_EQ(b.Carteira, "CNR");
    EXPECT_EQ(b.Cedente.Endereco.Rua, "Rua A, 1");
    EXPECT_EQ(b.Cedente.Endereco.Complemento, "78700-000 Rondonópolis MT");
    EXPECT_TRUE(b.Cedente.ContaBancaria.TipoContrato.isEmpty()) << "the contract is not inherited";
    // CNR lays the beneficiary code out: none is refused, not printed as zeros.
    EXPECT_THROW(b.CodigoBarra(), EBoleto);
    // The beneficiary code is the one thing changed between the refusal and the pass.
    b.Cedente.CodigoCedente = "3903125";
    EXPECT_NO_THROW(b.CodigoBarra());
    PreencheBoletoLaser(*session, b, linha({{"CODIGO_BANCO", 341}}), ctx());
    EXPECT_EQ(b.LocalPagamento, "APÓS O VENCIMENTO PAGUE SOMENTE NO ITAÚ");
    EXPECT_TRUE(b.Cedente.Endereco.Rua.isEmpty()) << "the beneficiary's address is not inherited";
}

TEST_F(CamposTest, SpeciesCarriesOverButTheGuarantorDoesNot) {
    PreencheBoletoLaser(*session, b,
                        linha({{"ESPECIE_BOLETO", "DM"}, {"IMPRIME_SACADOR_AVALISTA", 1}, {"SACADOR_AVALISTA", "Fundo X"}}),
                        ctx());
    EXPECT_EQ(b.EspecieDocumento, edDuplicataMercantil);
    EXPECT_EQ(b.SacadoAvalista.Nome, "Fundo X");
    // The beneficiary's 11.222.333/0001-81 loses its marks and gains a leading zero, 14 digits
    // becoming 15; the payer's CNPJ is not used.
    EXPECT_EQ(b.SacadoAvalista.NumeroCPFCGC, "011222333000181");
    // An empty ESPECIE_BOLETO leaves the species of the title before, while a row without
    // guarantor columns clears the name.
    PreencheBoletoLaser(*session, b, linha({{"ESPECIE_BOLETO", ""}}), ctx());
    EXPECT_EQ(b.EspecieDocumento, edDuplicataMercantil);
    EXPECT_TRUE(b.SacadoAvalista.Nome.isEmpty());
    PreencheBoletoLaser(*session, b, linha({{"ESPECIE_BOLETO", " DMI "}}), ctx());
    EXPECT_EQ(b.EspecieDocumento, edDuplicataMercantialIndicacao);
}

TEST_F(CamposTest, InvoicingModeLines) {
    // Fills b and joins its lines with "|", so "  |" in an expected text is a line of two blanks.
    // b keeps the last fill for checks made after the call.
    auto linhas = [&](const QString& metodo, const QVariantMap& mais) {
        PreencheBoletoLaser(*session, b, linha(mais), ctx(metodo));
        return b.Instrucoes.join("|");
    };
    // Company 1's account 2 has no observation, nor has bank 1.
    EXPECT_EQ(linhas("METODO_B", {{"VALOR", 300.0}}),
              "  |PROTESTAR APOS 20 DIAS CORRIDOS DO VENCIMENTO|  |C.N.P.J./CEDENTE - 11.222.333/0001-81|  |  |  |"
              "(5010/) (NF: 17201)");
    // The limit is inclusive: 300.00 still gets 20 days, 300.01 gets 5.
    EXPECT_TRUE(linhas("METODO_B", {{"VALOR", 300.01}}).startsWith("  |PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO|"));
    EXPECT_EQ(linhas("METODO_B", {{"EMPRESA_LOCAL", 2}}), "");
    // MULTA 2.5 is written as 2,5%. Bank 453 gets 5 days; bank 1 gets 3 and the payment order
    // line.
    EXPECT_EQ(linhas("METODO_E", {{"CODIGO_BANCO", 453}}),
              "Apos o vencimento cobrar 2,5%|Sujeito a protesto apos 05 dias do vencimento");
    EXPECT_EQ(b.EspecieDocumento, edFatura);
    EXPECT_EQ(linhas("METODO_E", {}), "Apos o vencimento cobrar 2,5%|Sujeito a protesto apos 03 dias do vencimento|"
                                      "***Ordem de pagamento nao quita o boleto***");
    EXPECT_EQ(linhas("METODO_E", {{"BANCO_CORRESPONDENTE", 320}}), "");
    EXPECT_EQ(linhas("METODO_H", {{"CODIGO_BANCO", 107}, {"VALOR", 1000.0}}),
              "Após o vencimento cobrar R$2.500,00 diários, referentes a mora.|"
              "Crédito empenhado ao banco BBM o pagamento somente pode ser feito por este boleto.");

    // An observation comes first, behind a blank line, and turns "METODO_E" off.
    exec("UPDATE KARVO_FIN.BANCO SET OBSERVACAO_BOLETO = 'Nota <numero nota> pedido <numero pedido>"
         "<valor abatimento> multa <valor_multa>' WHERE CODIGO_BANCO = 1");
    // The row has no order number, and <numero pedido> gives the invoice number 17201. <valor
    // abatimento> follows it without a blank: with no rebate it vanishes, with 12.3 it brings its
    // own leading blank. <valor_multa> gives 0 when the column is absent.
    EXPECT_EQ(linhas("METODO_E", {{"VALOR_MULTA", 7.5}}), "  |Nota 17201 pedido 17201 multa 7,5");
    EXPECT_EQ(linhas({}, {{"DESCONTO_ABATIMENTO", 12.3}}),
              "  |Nota 17201 pedido 17201 Conceder Abatimento de R$12,30 sobre o Valor do Título multa 0");
    // The account's own observation wins unless it is only blanks and breaks.
    exec("UPDATE KARVO_FIN.CONTA_CORRENTE SET OBSERVACAO_BOLETO = ' \r\n ' WHERE SEQUENCIAL_CONTA_CORRENTE = 2");
    EXPECT_TRUE(linhas({}, {}).startsWith("  |Nota 17201"));
    exec("UPDATE KARVO_FIN.CONTA_CORRENTE SET OBSERVACAO_BOLETO = 'Da conta <codigo cliente>' "
         " WHERE SEQUENCIAL_CONTA_CORRENTE = 2");
    // The row holds "5010/"; the placeholder takes the part before the slash, while the METODO_B
    // line prints it whole.
    EXPECT_EQ(linhas({}, {}), "  |Da conta 5010");
}

TEST_F(CamposTest, ValuesGoInAsCurrencyByTheConfiguredMethods) {
    ContextoLaser c = ctx("METODO_C");
    c.Calculo_Mora = "METODO_C";
    c.Parametros = Registro::DeMapa({{"DESCONTO_ABATIMENTO_BOLETO", 1}});
    PreencheBoletoLaser(*session, b,
                        linha({{"VALOR", 1234.5678}, {"MORA_DIARIA", 0.033}, {"VALOR_DESCONTO", 10.0},
                               {"DESCONTO_ABATIMENTO", 4.5}}),
                        c);
    EXPECT_DOUBLE_EQ(b.ValorDocumento, 1234.5678);
    // 0.033 percent of 1234.5678 is 0.40740..., kept to four decimals.
    EXPECT_DOUBLE_EQ(b.ValorMoraJuros, 0.4074);
    // In this context VALOR_DESCONTO lands in ValorAbatimento; the plain context below puts it in
    // ValorDesconto.
    EXPECT_DOUBLE_EQ(b.ValorAbatimento, 10.0);
    EXPECT_DOUBLE_EQ(b.DescontoAbatimento, 4.5);
    EXPECT_EQ(b.NossoNumero, "101");
    // Without Calculo_Mora the daily value goes in as it stands, 0.1, and the 4.5 of the fill
    // before must not stay.
    PreencheBoletoLaser(*session, b, linha({{"MORA_DIARIA", 0.1}, {"VALOR_DESCONTO", 3.0}}), ctx());
    EXPECT_DOUBLE_EQ(b.ValorMoraJuros, 0.1);
    EXPECT_DOUBLE_EQ(b.ValorDesconto, 3.0);
    EXPECT_DOUBLE_EQ(b.DescontoAbatimento, 0);
}

}  // namespace
}  // namespace impressao_boletos_test
