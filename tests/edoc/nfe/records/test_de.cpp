// Kind "DE": the return of cattle and material to a supplier on a livestock
// property, referring to the entry note it returns.
#include "tests/billing/billing_fixture.h"
#include "tests/edoc/nfe/records/nfe_fixture.h"

namespace {

using nfe_test::registro;

// Seeds a return note whose supplier is reached through a chain: outgoing note 8961, return record
// 962, link 963 to entry note 8960, and the items under that link. A break in the chain changes
// what the tests can read, so keep the ids in step.
class RegistrosDE : public billing_test::BillingTest {
protected:
    void SetUp() override {
        BillingTest::SetUp();
        exec(
            "UPDATE KARVO_VEN.PARAMETROS SET VERSAO_XML_NFE = '4.00', VERSAO_PROCESSO_EMISSAO_NFE = 'Karvo 2.1', "
            "IDENTIFICACAO_AMBIENTE_NFE = 2 WHERE CODIGO_EMPRESA = 1");
        exec(
            "INSERT INTO KARVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, OPERACAO, NOME) VALUES (5201, 'S', "
            "'Devolução de compra para industrialização')");
        // The supplier lives in another city than the property, with another postal code, so the
        // expected Guiratinga shows that the city follows the property.
        exec(
            "INSERT INTO KARVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_ENTIDADE, CPF_CNPJ, RG_INSCRICAO, "
            "ENDERECO, NUMERO, BAIRRO, CIDADE, UF, CEP, FONE) VALUES (9501, 9501, 'Pedro Alves Moura', 'F', "
            "'987.654.321-00', '', 'Rua Dez', '44', 'Centro', 'Rondonópolis', 'MT', '78700-000', '(66) 99911-2233')");
        exec("INSERT INTO KARVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, TIPO_PESSOA) VALUES (950, 9501, 'F')");
        // Number and district are empty on purpose. The number is expected as SN although the
        // supplier has 44, while the district is expected as Centro, the value in the supplier's
        // row.
        exec(
            "INSERT INTO KARVO_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, DESCRICAO, INSCRICAO_PRODUTOR, "
            "ENDERECO, NUMERO, BAIRRO, CEP) VALUES (951, 9501, 'Sítio Boa Esperança', '13.222.333-4', 'Linha 7, lote 3', '', "
            "'', '78760-000')");
        exec(
            "INSERT INTO KARVO_MAT.MATERIAL (CODIGO_MATERIAL, NOME) VALUES (7101, 'Brinco de identificação\namarelo')");
        exec(
            "INSERT INTO KARVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, DATA_EMISSAO) "
            "VALUES (8960, 1, 3300, '1', DATE '2026-12-01')");
        // Tied to the entry note through SEQUENCIAL_NOTA; the kind A fixture ties its key to an
        // outgoing note through SEQUENCIAL_NOTA_SAIDA.
        exec(
            "INSERT INTO KARVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SEQUENCIAL_NOTA, SITUACAO, CHAVE_ACESSO_NFE) VALUES "
            "(961, 8960, 'A', '51261211222333000181550010000033001000089605')");
        // The total of 1650 is the animal at 1500 plus 100 pieces of material at 1.5. The remarks
        // have spaces at both ends to show that they are trimmed.
        exec(
            "INSERT INTO KARVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, DATA_EMISSAO, "
            "DATA_SAIDA, ID_PROPRIEDADE_RURAL, TOTAL_PRODUTOS, VALOR_TOTAL, OBSERVACOES_CORPO, OBSERVACOES_ADICIONAIS) "
            "VALUES (8961, 1, 51210, '1', DATE '2026-12-18', DATE '2026-12-18', 951, 1650, 1650, ' Animal fora do padrão ', "
            "'Devolução parcial')");
        exec(
            "INSERT INTO KARVO_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, "
            "CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO) VALUES (1, 8961, 1, 5201, 1500, 12, "
            "180)");
        // Carries the supplier and the operation nature, neither of which is set on the outgoing
        // note above.
        exec(
            "INSERT INTO KARVO_MAT.NOTA_DEVOLUCAO (SEQUENCIAL_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA, CODIGO_FORNECEDOR, "
            "CODIGO_NATUREZA_OPERACAO, TIPO_FRETE, PLACA_VEICULO, UF_PLACA, QUANTIDADE_VOLUME, ESPECIE_VOLUME, PESO_LIQUIDO, "
            "PESO_BRUTO) VALUES (962, 8961, 950, 5201, 'F', 'OAB 7788', 'MT', 1, 'Cabeça', 480, 480)");
        exec(
            "INSERT INTO KARVO_MAT.ENTRADA_NOTA_DEVOLUCAO (ID_ENTRADA_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_DEVOLUCAO, "
            "SEQUENCIAL_NOTA_ENTRADA) VALUES (963, 962, 8960)");
        // The cattle item goes into the KARVO_PEC table, and the material below into the table of
        // the same name in KARVO_MAT. On a base of 1500, 12% gives 180, 1.65% gives 24.75 and 7.6%
        // gives 114.
        exec(
            "INSERT INTO KARVO_PEC.ITEM_NOTA_DEVOLUCAO (ID_ITEM_NOTA_DEVOLUCAO, ID_ENTRADA_NOTA_DEVOLUCAO, DESCRICAO, "
            "CODIGO_UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, SITUACAO_TRIBUTARIA_ICMS, "
            "SITUACAO_TRIBUTARIA_PIS, SITUACAO_TRIBUTARIA_COFINS, BASE_CALCULO_ICMS, ALIQUOTA_ICMS, VALOR_ICMS, "
            "BASE_CALCULO_PIS, ALIQUOTA_PIS, VALOR_PIS, BASE_CALCULO_COFINS, ALIQUOTA_COFINS, VALOR_COFINS) VALUES (964, 963, "
            "'Boi gordo\r\nbrinco 4471', 'CB', 1, 1500, 1500, '000', '099', '003', 1500, 12, 180, 1500, 1.65, 24.75, 1500, "
            "7.6, 114)");
        // No total is stored, so the expected 150.00 has to come from 100 times 1.5.
        exec(
            "INSERT INTO KARVO_MAT.ITEM_NOTA_DEVOLUCAO (ID_ITEM_NOTA_DEVOLUCAO, ID_ENTRADA_NOTA_DEVOLUCAO, CODIGO_MATERIAL, "
            "CODIGO_UNIDADE_DIGITADA, QUANTIDADE, VALOR_UNITARIO, CODIGO_NATUREZA_OPERACAO) VALUES (965, 963, 7101, 'PC', 100, "
            "1.5, 5201)");
    }
};

// Checks the reference, the recipient and the two items in order, then the taxes and the remarks.
TEST_F(RegistrosDE, AReturnListsItsCattleThenItsMaterialAndRefersToTheEntryNote) {
    nfe_test::seleciona(*session, {8961});
    const QStringList notas = nfe_test::registros(*session, QStringLiteral("DE"));
    ASSERT_EQ(notas.size(), 1);
    const QString& texto = notas.first();
    EXPECT_EQ(registro(texto, "B13"), "B13|51261211222333000181550010000033001000089605|");
    // The property gives the registration (as a producer), address and city; the supplier its phone.
    EXPECT_EQ(registro(texto, "E"), "E|Pedro Alves Moura|00132223334| |");
    EXPECT_EQ(registro(texto, "E05"),
              "E05|Linha 7, lote 3|SN| |Centro|5104104|Guiratinga|MT|78760000|1058|BRASIL|6999112233|");
    // The carriage return in the description must vanish, since it is also what separates records:
    // left in, it would cut this one in two. The line break goes as well, with no space put in its
    // place.
    EXPECT_EQ(registro(texto, "I").section('|', 1, 7), "CFOP5201| |Boi gordobrinco 4471| | | |5201");
    EXPECT_EQ(registro(texto, "I", 2).section('|', 1, 11),
              "7101| |Brinco de identificacaoamarelo| | | |5201|PC|100.0000|1.5000|150.00");
    // PIS 99 takes tag 05, COFINS 03 tag 03.
    EXPECT_EQ(registro(texto, "Q05"), "Q05|99|24.75|");
    // States the tax by quantity instead of by percentage: 1.0000 times 114.0000 is 114.00, and
    // the rate of 7.6 does not appear.
    EXPECT_EQ(registro(texto, "S03"), "S03|03|1.0000|114.0000|114.00|");
    // Compares the whole record, so any text beyond the two remarks would fail.
    EXPECT_EQ(registro(texto, "Z"), "Z| |Animal fora do padrao. Devolucao parcial.|");
    nfe_test::confere(texto, "de.txt");
}

TEST_F(RegistrosDE, AnOutgoingNoteWithoutItsReturnRecordIsNotReturned) {
    // Has no WHERE and empties the table, while the outgoing note itself stays. Being selected is
    // therefore not enough: without the return record the note gives no records at all.
    exec("DELETE FROM KARVO_MAT.NOTA_DEVOLUCAO");
    nfe_test::seleciona(*session, {8961});
    EXPECT_TRUE(nfe_test::registros(*session, QStringLiteral("DE")).isEmpty());
}

}  // namespace
