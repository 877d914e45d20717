// Slips of every laid-out bank: filled from a title's row, their codes
// against the figures worked out by hand, the checks every reader makes,
// the bars read back, and the page against its golden text.
#include "tests/receivables/slips/boletos_fixture.h"

#include "framework/routines/utilities.h"
#include "payables/modality/slips/boletos.h"

#include <hostdb/clock.h>

namespace boletos_test {
namespace {

class Boletos : public karvo_test::HostTest {
protected:
    void SetUp() override {
        // The clock is fixed before the base set-up, so whatever that reads already sees 10 March
        // 2026, 08:30. It is global, hence the reset in TearDown once the base has finished with
        // it.
        hostdb::clock::setFixed(QDateTime(QDate(2026, 3, 10), QTime(8, 30)));
        HostTest::SetUp();
        // The fixture adds a row with an observation for bank 237 only. Cases that switch to
        // another bank get none from here.
        exec("INSERT INTO KARVO_FIN.BANCO (CODIGO_BANCO, NOME, OBSERVACAO_BOLETO) VALUES (237, 'Banco Bradesco S.A.', "
             "'Após o vencimento cobrar multa de R$ <valor multa>. <dias protesto>. Não receber após 30 dias.')");
    }
    void TearDown() override {
        HostTest::TearDown();
        hostdb::clock::reset();
    }
    // The component belongs to the caller, so a test decides whether titles share one, and with it
    // what is left from the title before, or start from a fresh one.
    BoletoPreenchido preenche(TgbTitulo& b, const QVariantMap& linha, const ContextoBoleto& ctx) {
        return PreencheBoleto(*session, b, Registro::DeMapa(linha), ctx);
    }
};

TEST_F(Boletos, EveryLayoutGivesTheHandWorkedCodesAndItsGoldenPage) {
    TgbTitulo b;  // one component for the whole run, as the engine uses it
    for (const Caso& c : casos()) {
        SCOPED_TRACE(c.nome);
        const BoletoPreenchido r = preenche(b, linhaDe(c), contextoDe(c));
        // From here one value is followed through every form it takes: the code from the
        // component, the typed line, the line turned back into a code by the payables routine, and
        // the bars measured on the page. A mistake in one conversion shows up against the others.
        const TCodigoBarra cb = b.CodigoBarra();
        EXPECT_EQ(cb.Codigo, QString::fromLatin1(c.codigo));
        EXPECT_EQ(cb.LinhaDigitavel, QString::fromLatin1(c.linhaDigitavel));
        EXPECT_EQ(r.LinhaDigitavel, cb.LinhaDigitavel);
        EXPECT_EQ(b.LeiauteBanco().nossoNumero, QString::fromLatin1(c.nossoNumeroImpresso));
        EXPECT_TRUE(ValidaCodigoBarras(cb.Codigo));
        EXPECT_TRUE(ValidaLinhaDigitavel(cb.LinhaDigitavel));
        EXPECT_EQ(payables::modalidade::LinhaDigitavelParaCodigoBarras(cb.LinhaDigitavel), cb.Codigo);
        const report::Layout l = b.Pagina();
        // An ASSERT, because the next lines index the first page. A failure ends the whole test,
        // so the banks after it are not checked.
        ASSERT_EQ(l.pageCount(), 1);
        EXPECT_EQ(l.pages[0].size, QSizeF(210, 297));
        EXPECT_EQ(leBarras(l.pages[0]), cb.Codigo);
        EXPECT_NE(l.pages[0].findText(FormataLinhaDigitavel(cb.LinhaDigitavel)), nullptr);
        // The golden page is looked up by the case's name, so renaming a case also means renaming
        // its golden text.
        confere(l, QString::fromLatin1(c.nome));
    }
}

TEST_F(Boletos, BarsAreThirteenMillimetresWithQuietZonesOnThePage) {
    TgbTitulo b;
    preenche(b, linhaDe(caso("237")), contextoDe(caso("237")));
    const auto pagina = b.Pagina();  // the bars point into it
    const auto barras = pagina.pages[0].byElement("CodigoBarras");
    ASSERT_FALSE(barras.empty());
    // The starting values lie outside any page, so the first bar replaces both and the loop ends
    // with the outer edges of the symbol.
    double esquerda = 1e9, direita = 0;
    for (const auto* r : barras) {
        EXPECT_DOUBLE_EQ(r->rect.height(), 13.0);
        EXPECT_TRUE(r->fill == QColor(Qt::black));
        esquerda = std::min(esquerda, r->rect.left());
        direita = std::max(direita, r->rect.right());
    }
    // A module is 0.254 mm wide, so the quiet zone is 2.54 mm and, after the 10 mm margin, the
    // first bar starts at 12.54 mm.
    EXPECT_NEAR(esquerda, 10 + 10 * 0.254, 0.01);  // ten modules of quiet zone from the margin
    EXPECT_NEAR(direita - esquerda, 103, 1.0);  // the interbank length
    // The right quiet zone has to end before the 10 mm margin of a 210 mm page; the extra
    // hundredth absorbs rounding.
    EXPECT_LE(direita + 10 * 0.254, 200.01);
}

TEST_F(Boletos, BanksLaidOutAsAnotherAndTheirPortfolios) {
    TgbTitulo b;
    struct Linha {
        int banco;
        QVariant carteira;
        int registrada;
        int tipoCarteira;
        const char* metodo;
        const char* codigo;
        const char* esperada;
    };
    // Banks 741 and 107 both take the layout of 237, but 741 always prints 19 in these rows while
    // 107 keeps its stored 09. For 399, an unregistered title gives CNR; a registered one gives
    // CSB, or its stored 33 when the portfolio type is 1.
    const Linha linhas[] = {
        {741, "09", 1, 0, "", "237", "19"},     {741, {}, 1, 0, "", "237", "19"},
        {107, "09", 1, 0, "", "237", "09"},     {399, "33", 1, 0, "", "399", "CSB"},
        {399, "33", 0, 0, "", "399", "CNR"},    {399, "33", 1, 1, "", "399", "33"},
        {399, {}, 0, 1, "", "399", "CNR"},      {453, {}, 1, 0, "", "453", "CS-46"},
        {422, {}, 1, 0, "METODO_H", "422", "02"}, {422, {}, 1, 0, "METODO_C", "422", "7"},
    };
    for (const Linha& x : linhas) {
        SCOPED_TRACE(x.banco);
        QVariantMap l = linhaDe(caso("237"));
        l["CODIGO_BANCO"] = x.banco;
        l["CARTEIRA_IMPRESSAO"] = x.carteira;
        // This second portfolio differs from every printed one, so a result of 7, as for bank 422
        // under METODO_C, can only come from this column. METODO_H gives the same bank 02 instead.
        l["CARTEIRA"] = "7";
        l["COBRANCA_REGISTRADA"] = x.registrada;
        l["TIPO_COBRANCA_CARTEIRA"] = x.tipoCarteira;
        ContextoBoleto ctx = contextoDe(caso("237"));
        ctx.Metodo_Faturamento = x.metodo;
        // The filling must have set bank and portfolio before a refusal is raised, since both are
        // checked even when the exception comes. Set later, they would still hold the previous
        // row's values.
        try {
            preenche(b, l, ctx);
        } catch (const EBoleto&) {
            // Some portfolios do not fit the bank's layout; the filling is what is checked.
        }
        EXPECT_EQ(b.Cedente.ContaBancaria.Banco.Codigo, x.codigo);
        EXPECT_EQ(b.Carteira, x.esperada);
    }
}

TEST_F(Boletos, BeneficiaryCodeAndSevenPositionsByBank) {
    TgbTitulo b;
    struct Linha {
        int banco;
        const char* codigo;
        const char* esperado;
        bool sete;
    };
    // Codes are padded with zeros to nine digits, so 403005 becomes 000403005. Bank 33 is the
    // exception: a seven-digit code stays as it is, while its eight-digit one is padded. The
    // seven-position flag is for bank 104 and depends on the length before padding: 1234567 sets
    // it, 123456 and 12345678 do not.
    const Linha linhas[] = {{33, "1234567", "1234567", false},   {33, "12345678", "012345678", false},
                            {104, "1234567", "001234567", true},   {104, "123456", "000123456", false},
                            {104, "12345678", "012345678", false}, {237, "403005", "000403005", false}};
    for (const Linha& x : linhas) {
        SCOPED_TRACE(x.codigo);
        QVariantMap l = linhaDe(caso("237"));
        l["CODIGO_BANCO"] = x.banco;
        l["CODIGO_CEDENTE"] = x.codigo;
        // A refusal is tolerated because the code and its flag are assigned during the filling and
        // are all this test looks at.
        try {
            preenche(b, l, contextoDe(caso("237")));
        } catch (const EBoleto&) {
        }
        EXPECT_EQ(b.Cedente.CodigoCedente, x.esperado);
        EXPECT_EQ(b.Cedente.Cedente7posicoes, x.sete);
    }
}

TEST_F(Boletos, ValueOptionTwoKeepsDiscountAbatementAndInterestOff) {
    for (const char* metodo : {"METODO_C", "METODO_E", "METODO_A"}) {
        SCOPED_TRACE(metodo);
        TgbTitulo b;
        QVariantMap l = linhaDe(caso("237"));
        l["VALOR_DESCONTO"] = 10.0;
        // The discount date is the very day the fixture's clock is fixed on.
        l["DATA_DESCONTO"] = QDateTime(QDate(2026, 3, 10), QTime());
        ContextoBoleto ctx = contextoDe(caso("237"));
        ctx.Metodo_Faturamento = metodo;
        // The row carries a discount of 10, yet option 2 must leave every amount at zero and the
        // discount date invalid, whichever invoicing method is in force.
        ctx.OpcaoValor = 2;
        preenche(b, l, ctx);
        EXPECT_EQ(b.ValorDesconto, 0);
        EXPECT_EQ(b.ValorAbatimento, 0);
        EXPECT_EQ(b.ValorMoraJuros, 0);
        EXPECT_FALSE(b.DataDesconto.isValid());
        // The same row and component are filled again with the option off. This shows that the
        // zeros above came from the option and not from a row without amounts.
        ctx.OpcaoValor = 0;
        ctx.Calculo_Mora = "METODO_C";
        preenche(b, l, ctx);
        // The same 10 lands in a different field by method: METODO_A shows it as a discount,
        // METODO_C and METODO_E as an abatement.
        EXPECT_EQ(std::string(metodo) == "METODO_A" ? b.ValorDesconto : b.ValorAbatimento, 10.0);
        EXPECT_NEAR(b.ValorMoraJuros, 11.4747, 0.0001);  // 1850,75 x 0,62 / 100
    }
}

TEST_F(Boletos, PayerRegistrationAndGuarantorDocument) {
    TgbTitulo b;
    QVariantMap l = linhaDe(caso("237"));
    l["TIPO_INSCRICAO"] = "F";
    l["CNPJ_CLIENTE"] = "123.456.789-09";
    preenche(b, l, contextoDe(caso("237")));
    // A person's number keeps its punctuation, whereas a company's, further down, is reduced to
    // its digits with a zero in front, making fifteen characters.
    EXPECT_EQ(b.Sacado.TipoInscricao, tiPessoaFisica);
    EXPECT_EQ(b.Sacado.NumeroCPFCGC, "123.456.789-09");
    l["TIPO_INSCRICAO"] = "J";
    l["CNPJ_CLIENTE"] = "12.345.678/0001-95";
    preenche(b, l, contextoDe(caso("237")));
    EXPECT_EQ(b.Sacado.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(b.Sacado.NumeroCPFCGC, "012345678000195");

    // The guarantor's document follows another rule than the payer's: digits only, filled with
    // zeros to fourteen, so an eleven-digit number gains three. A text without digits gives
    // nothing but zeros.
    EXPECT_EQ(formatarDocumentoAvalista("11.222.333/0001-81"), "11222333000181");
    EXPECT_EQ(formatarDocumentoAvalista("123.456.789-09"), "00012345678909");
    EXPECT_EQ(formatarDocumentoAvalista("sem documento"), "000000000000000");
}

// The component is reused for a run: the species carries over, but no title
// shows another's guarantor, beneficiary address, legal name or contract.
TEST_F(Boletos, ARunCarriesTheSpeciesButNeverAnotherTitlesGuarantorOrAddress) {
    TgbTitulo b;
    QVariantMap primeiro = linhaDe(caso("237"));
    primeiro["BANCO_CORRESPONDENTE"] = 320;
    primeiro["SACADOR_AVALISTA"] = "Fundo Garantidor Centro-Oeste";
    primeiro["SACADOR_AVALISTA_CNPJ"] = "99.888.777/0001-00";
    primeiro["IMPRIME_ENDERECO_CEDENTE"] = 1;
    primeiro["ENDERECO_CEDENTE"] = "Rodovia MT-130, km 12 - Rondonópolis - MT";
    ContextoBoleto ctx = contextoDe(caso("237"));
    ctx.Metodo_Faturamento = "METODO_E";
    preenche(b, primeiro, ctx);
    EXPECT_EQ(b.EspecieDocumento, edDuplicataMercantil);
    // These checks are the ground for the last ones: the first title really fills the guarantor,
    // legal name and address, so finding them empty later means they were cleared.
    EXPECT_EQ(b.SacadoAvalista.Nome, "Fundo Garantidor Centro-Oeste");
    EXPECT_EQ(b.Cedente.RazaoSocial, "Frigorífico Vale Verde Ltda");
    EXPECT_EQ(b.Cedente.NumeroCPFCGC, "011222333000181");
    EXPECT_FALSE(b.Cedente.EnderecoCedente.isEmpty());

    // METODO_E, no observation, other bank: the invoice species.
    QVariantMap segundo = linhaDe(caso("756"));
    segundo["ESPECIE_BOLETO"] = "";
    ContextoBoleto ctx756 = contextoDe(caso("756"));
    ctx756.Metodo_Faturamento = "METODO_E";
    preenche(b, segundo, ctx756);
    EXPECT_EQ(b.EspecieDocumento, edFatura);
    // Rural's contract fields, then a title of another bank.
    QVariantMap rural = linhaDe(caso("453"));
    rural["ESPECIE_BOLETO"] = "";
    preenche(b, rural, contextoDe(caso("453")));
    // Confirms that the contract type was set, so that its absence on the next title means
    // something.
    EXPECT_EQ(b.Cedente.ContaBancaria.TipoContrato, "02");
    // Back to the first title's bank, now without guarantor, address or contract, so any leftover
    // on the shared component would show.
    QVariantMap terceiro = linhaDe(caso("237"));
    terceiro["ESPECIE_BOLETO"] = "RC";
    preenche(b, terceiro, contextoDe(caso("237")));
    EXPECT_EQ(b.EspecieDocumento, edFatura);  // kept from the title before
    EXPECT_TRUE(b.SacadoAvalista.Nome.isEmpty());
    EXPECT_TRUE(b.SacadoAvalista.NumeroCPFCGC.isEmpty());
    EXPECT_TRUE(b.Cedente.RazaoSocial.isEmpty());
    EXPECT_TRUE(b.Cedente.NumeroCPFCGC.isEmpty());
    EXPECT_TRUE(b.Cedente.EnderecoCedente.isEmpty());
    EXPECT_TRUE(b.Cedente.Endereco.Rua.isEmpty());
    EXPECT_TRUE(b.Cedente.ContaBancaria.TipoContrato.isEmpty());
    EXPECT_TRUE(b.Cedente.ContaBancaria.NumeroContrato.isEmpty());
    // The drawn page is searched as well as the fields, since the page is what the payer receives.
    EXPECT_EQ(b.Pagina().pages[0].findText("Fundo Garantidor Centro-Oeste - CPF/CNPJ: 99.888.777/0001-00"), nullptr);
}

TEST_F(Boletos, StoredPaymentPlaceAndAgencyDataOfTheHomologationCheck) {
    TgbTitulo b;
    QVariantMap l = linhaDe(caso("341"));
    ContextoBoleto ctx = contextoDe(caso("341"));
    BoletoPreenchido r = preenche(b, l, ctx);
    // With no stored payment place, the text follows the bank: this one for 341, the town for 237
    // at the end of the test.
    EXPECT_EQ(b.LocalPagamento, "APÓS O VENCIMENTO PAGUE SOMENTE NO ITAÚ");
    // Only the agency has a value; the bars still hold the places of the empty parts.
    EXPECT_EQ(r.V_DadosAgenciaBoleto, "0057|||||");
    // A stored place wins over the bank's own text and is cut at 70 characters, so 80 letters come
    // back as 70.
    l["LOCAL_PAGAMENTO"] = QString(80, 'P');
    r = preenche(b, l, ctx);
    EXPECT_EQ(r.LocalPagamento, QString(70, 'P'));
    // Emptying the column on the reused component must bring back the bank's default, not the long
    // text of the title before.
    l["LOCAL_PAGAMENTO"] = QVariant();
    l["CODIGO_BANCO"] = 237;
    l["CARTEIRA_IMPRESSAO"] = "09";
    preenche(b, l, ctx);
    EXPECT_EQ(b.LocalPagamento, "Rondonópolis");
}

}  // namespace
}  // namespace boletos_test
