// Kind "EC": the cooperative's entry note of a member's milk, from two
// receptions and the composition of one of them.
#include "tests/billing/billing_fixture.h"
#include "tests/edoc/nfe/records/nfe_fixture.h"

namespace {

using nfe_test::registro;

// Seeds entry note 8980 for a member with two milk receptions, 981 and 982, then checks the lines
// built from them. Quantities come from the reception items, and the bonus line comes from the
// composition of item 2. Tax rows, unprinted milk and an empty item are there to show what must
// not add lines or litres. The second test removes the category link and expects no note.
class RegistrosEC : public billing_test::BillingTest {
protected:
    void SetUp() override {
        BillingTest::SetUp();
        exec(
            "UPDATE KARVO_VEN.PARAMETROS SET VERSAO_XML_NFE = '4.00', VERSAO_PROCESSO_EMISSAO_NFE = 'Karvo 2.1', "
            "IDENTIFICACAO_AMBIENTE_NFE = 2 WHERE CODIGO_EMPRESA = 1");
        exec(
            "INSERT INTO KARVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, OPERACAO, NOME) VALUES (1101, 'E', "
            "'Compra para industrialização')");
        exec(
            "INSERT INTO KARVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO) VALUES (90, 'Leite')");
        exec(
            "INSERT INTO KARVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_ENTIDADE, CPF_CNPJ, ENDERECO, NUMERO, "
            "BAIRRO, CIDADE, UF, CEP, FONE) VALUES (9701, 9701, 'Maria das Graças Rocha', 'F', '111.222.333-96', 'Rua Um', "
            "'5', 'Centro', 'Rondonópolis', 'MT', '78700-000', '(66) 3423-1111')");
        exec("INSERT INTO KARVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, TIPO_PESSOA) VALUES (970, 9701, 'F')");
        // The property has no house number, which E05 shows as SN. It names no city either, and
        // its CEP differs from the member's: E05 expects Guiratinga with 78760000, not the
        // member's Rondonópolis with 78700-000.
        exec(
            "INSERT INTO KARVO_COOP.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, INSCRICAO_ESTADUAL, ENDERECO, BAIRRO, "
            "CEP) VALUES (971, 'Chácara Leite Bom', '13.444.555-6', 'Estrada Vicinal 4', 'Zona rural', '78760-000')");
        exec(
            "INSERT INTO KARVO_COOP.LEITE (ID_LEITE, DESCRICAO, DESCRICAO_FATURAMENTO, IMPRIME_NOTA) VALUES (1, 'Tipo A', "
            "'Leite cru refrigerado', 1)");
        exec(
            "INSERT INTO KARVO_COOP.LEITE (ID_LEITE, DESCRICAO, DESCRICAO_FATURAMENTO, IMPRIME_NOTA) VALUES (2, 'Descarte', "
            "'Leite de descarte', 0)");
        exec(
            "INSERT INTO KARVO_COOP.LEITE (ID_LEITE, DESCRICAO, DESCRICAO_FATURAMENTO, IMPRIME_NOTA) VALUES (3, 'Gordura', "
            "'Bonificação por gordura', 1)");
        // The total 3160.5 is the sum of the two expected lines, 3150.00 of milk and 10.50 of
        // bonus. Change it together with the items below.
        exec(
            "INSERT INTO KARVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, "
            "CODIGO_FORNECEDOR, DATA_EMISSAO, DATA_ENTRADA, VALOR_TOTAL, TOTAL_PRODUTOS, TIPO_FRETE, "
            "SEQUENCIAL_CATEGORIA_ENTRADA, ID_PROPRIEDADE_RURAL, OBSERVACOES) VALUES (8980, 1, 3500, '1', 970, "
            "DATE '2026-12-15', DATE '2026-12-15', 3160.5, 3160.5, 'C', 90, 971, 'Quinzena 01-15/12')");
        // Two tax rows of one operation: the milk is listed once.
        for (int tipo : {1, 3})
            exec(
                "INSERT INTO KARVO_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, "
                "IMPOSTO_CREDITADO) VALUES (:t, 8980, :t, 1, 1101, 0, 0, 0)",
                {{"t", tipo}});
        exec(
            "INSERT INTO KARVO_COOP.RECEBIMENTO_LEITE (ID_RECEBIMENTO_LEITE, SEQUENCIAL_NOTA_ENTRADA) VALUES (981, 8980)");
        // A second reception on the same note: items of both must add up into one line.
        exec(
            "INSERT INTO KARVO_COOP.RECEBIMENTO_LEITE (ID_RECEBIMENTO_LEITE, SEQUENCIAL_NOTA_ENTRADA) VALUES (982, 8980)");
        // Type 2 is not printed on notes; an empty item does not count.
        const char* itens[] = {"(1, 981, 1, 1000.4, 2.1)", "(2, 982, 1, 500, 2.1)", "(3, 982, 2, 80, 0.3)",
                               "(4, 982, 1, 0, 2.1)"};
        // The printable items of type 1 share the price 2.1, so they are expected as one line of
        // 1000.4 + 500 = 1500.4 litres. Its value is 1500 x 2.1 = 3150.00; without rounding it
        // would be 3150.84.
        for (const char* i : itens)
            exec(QStringLiteral(
                     "INSERT INTO KARVO_COOP.ITEM_RECEBIMENTO (ID_ITEM_RECEBIMENTO, ID_RECEBIMENTO_LEITE, ID_LEITE, "
                     "QUANTIDADE_CONVERTIDA, PRECO) VALUES ") +
                 QLatin1String(i));
        // Hangs on item 2 of the second reception. The line keeps 20.6 as its quantity, but its
        // value uses 21 litres: 21 x 0.5 = 10.50, where 20.6 would give 10.30.
        exec(
            "INSERT INTO KARVO_COOP.ITEM_RECEBIMENTO_COMPOSICAO (ID_ITEM_RECEBIMENTO_COMPOSICAO, ID_ITEM_RECEBIMENTO, ID_LEITE, "
            "QUANTIDADE, PRECO) VALUES (1, 2, 3, 20.6, 0.5)");
    }
};

TEST_F(RegistrosEC, TheMilkOfTheReceptionsThenItsCompositionWithFixedTaxes) {
    nfe_test::seleciona(*session, {8980});
    const QStringList notas = nfe_test::registros(*session, QStringLiteral("EC"));
    // Stops the test here if the note is missing, as first() needs a list that is not empty.
    ASSERT_EQ(notas.size(), 1);
    const QString& texto = notas.first();
    // The property's address and city; the member's own phone.
    EXPECT_EQ(registro(texto, "E05"),
              "E05|Estrada Vicinal 4|SN| |Zona rural|5104104|Guiratinga|MT|78760000|1058|BRASIL|6634231111|");
    // The converted quantity is rounded to whole litres for the total.
    EXPECT_EQ(registro(texto, "I"),
              "I|1| |Leite cru refrigerado| | | |1101|LT|1500.4000|2.1000|3150.00| |LT|1500.4000|2.1000| | | |");
    EXPECT_EQ(registro(texto, "I", 2).section('|', 1, 11),
              "3| |Bonificacao por gordura| | | |1101|LT|20.6000|0.5000|10.50");
    // A third line would mean that milk type 2 was printed, or that the two tax rows had doubled
    // the milk.
    EXPECT_TRUE(registro(texto, "I", 3).isEmpty());
    // The codes 40 here and 07 in Q04 appear in none of the seeded rows; the tax rows carry zero
    // base, rate and credit.
    EXPECT_EQ(registro(texto, "N06"), "N06|0|40|");
    EXPECT_EQ(registro(texto, "Q04"), "Q04|07|");
    nfe_test::confere(texto, "ec.txt");
}

TEST_F(RegistrosEC, ANoteWithoutItsEntryCategoryIsNotReturned) {
    // Receptions, supplier and tax rows stay in place, so the missing category alone has to keep
    // the note out.
    exec("UPDATE KARVO_MAT.NOTA_ENTRADA SET SEQUENCIAL_CATEGORIA_ENTRADA = NULL WHERE SEQUENCIAL_NOTA_ENTRADA = 8980");
    nfe_test::seleciona(*session, {8980});
    EXPECT_TRUE(nfe_test::registros(*session, QStringLiteral("EC")).isEmpty());
}

}  // namespace
