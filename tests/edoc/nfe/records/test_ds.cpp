// Kind "DS": the entry note of meat a company client returns, referring to
// the outgoing note the goods came with.
#include "tests/billing/billing_fixture.h"
#include "tests/edoc/nfe/records/nfe_fixture.h"

namespace {

using nfe_test::registro;

// Seeds one return from a company client before each test, then reads back the text built for
// entry note 8971. The rows hang together by literal ids: note 8971, return 972, its link 973 to
// outgoing note 8970, and item 974 under that link. Client 960 and carrier 961 are reached through
// the return, since the entry note itself names neither. Changing one id means changing it in the
// rows that refer to it and in the tests.
class RegistrosDS : public billing_test::BillingTest {
protected:
    void SetUp() override {
        // The base fixture runs first: the next statement updates the parameter row of company 1
        // instead of inserting it, so the row has to exist by then.
        BillingTest::SetUp();
        exec(
            "UPDATE KARVO_VEN.PARAMETROS SET VERSAO_XML_NFE = '4.00', VERSAO_PROCESSO_EMISSAO_NFE = 'Karvo 2.1', "
            "IDENTIFICACAO_AMBIENTE_NFE = 2 WHERE CODIGO_EMPRESA = 1");
        exec(
            "INSERT INTO KARVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, OPERACAO, NOME) VALUES (2201, 'E', "
            "'Devolução de venda de produção')");
        exec(
            "INSERT INTO KARVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_ENTIDADE, CPF_CNPJ, RG_INSCRICAO, "
            "ENDERECO, NUMERO, BAIRRO, CIDADE, UF, CEP, FONE) VALUES (9601, 9601, 'Supermercado Jataí Ltda', 'J', "
            "'77.888.999/0001-11', '10.555.666-7', 'Rua Rio Claro', '', 'Vila Fátima', 'Jataí', 'GO', '75800-000', "
            "'(64) 3632-7788')");
        exec(
            "INSERT INTO KARVO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, UF, CGC, INSCRICAO_ESTADUAL) VALUES (960, 9601, 'GO', "
            "'77.888.999/0001-11', '10.555.666-7')");
        exec(
            "INSERT INTO KARVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_ENTIDADE, CPF_CNPJ, CIDADE, UF) VALUES "
            "(9602, 9602, 'Frio Sul Transportes Ltda', 'J', '88.999.000/0001-22', 'Jataí', 'GO')");
        exec(
            "INSERT INTO KARVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CNPJ, ID_ENTIDADE) "
            "VALUES (961, 'Frio Sul Transportes Ltda', '88.999.000/0001-22', 9602)");
        exec(
            "INSERT INTO KARVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA) "
            "VALUES (962, '10460', 'Picanha resfriada', 'KG')");
        // Source of the B14 reference: the date 2026-12-02 gives 2612, series 'U-1' comes out as
        // 1, and the number is 51150.
        exec(
            "INSERT INTO KARVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, DATA_EMISSAO) "
            "VALUES (8970, 1, 51150, 'U-1', DATE '2026-12-02')");
        // The note has an electronic record, but its access key is a single blank, which has to
        // count as having no key.
        exec(
            "INSERT INTO KARVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SEQUENCIAL_NOTA_SAIDA, SITUACAO, CHAVE_ACESSO_NFE) VALUES "
            "(971, 8970, 'A', ' ')");
        exec(
            "INSERT INTO KARVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, DATA_EMISSAO, "
            "DATA_ENTRADA, TOTAL_PRODUTOS, VALOR_TOTAL, ESPECIE_VOLUMES, PESO_LIQUIDO, PESO_BRUTO, OBSERVACOES, "
            "OBSERVACOES_ADICIONAIS) VALUES (8971, 1, 3400, '1', DATE '2026-12-18', DATE '2026-12-18', 262.5, 262.5, "
            "'Caixas', 7.5, 8, 'Retorno por temperatura', ' Produto recusado na recepção ')");
        exec(
            "INSERT INTO KARVO_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
            "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO) "
            "VALUES (1, 8971, 1, 1, 2201, 262.5, 12, 31.5)");
        exec(
            "INSERT INTO KARVO_VEN.DEVOLUCAO_CLIENTE (SEQUENCIAL_DEVOLUCAO_CLIENTE, SEQUENCIAL_NOTA_ENTRADA, CODIGO_CLIENTE, "
            "SEQUENCIAL_TRANSPORTADORA, TIPO_FRETE) VALUES (972, 8971, 960, 961, 'F')");
        exec(
            "INSERT INTO KARVO_VEN.DEVOLUCAO_CLIENTE_NOTA (ID_DEVOLUCAO_CLIENTE_NOTA, SEQUENCIAL_DEVOLUCAO_CLIENTE, "
            "SEQUENCIAL_NOTA_SAIDA) VALUES (973, 972, 8970)");
        // Quantity and weight differ on purpose of the check: 7.5 x 35 gives 262.50, while 3 x 35
        // would give 105.00.
        exec(
            "INSERT INTO KARVO_VEN.DEVOLUCAO_CLIENTE_ITEM (ID_DEVOLUCAO_CLIENTE_ITEM, ID_DEVOLUCAO_CLIENTE_NOTA, "
            "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO, CODIGO_NATUREZA_OPERACAO, SITUACAO_TRIBUTARIA_ICMS, "
            "BASE_CALCULO_ICMS, ALIQUOTA_ICMS, VALOR_ICMS) VALUES (974, 973, 962, 3, 7.5, 35, 2201, '000', 262.5, 12, 31.5)");
    }
};

TEST_F(RegistrosDS, AClientReturnRefersToTheNoteTheGoodsCameWith) {
    nfe_test::seleciona(*session, {8971});
    const QStringList notas = nfe_test::registros(*session, QStringLiteral("DS"));
    // A fatal assertion, because first() on an empty list is invalid.
    ASSERT_EQ(notas.size(), 1);
    const QString& texto = notas.first();
    // No stored key: the note by its parts, with the client's number for a company client.
    EXPECT_EQ(registro(texto, "B14"), "B14|51|2612|77888999000111|01|1|51150|");
    EXPECT_EQ(registro(texto, "E02"), "E02|77888999000111|");
    // By weight: 7.5 kg of 35.00.
    EXPECT_EQ(registro(texto, "I").section('|', 1, 11),
              "10460| |Picanha resfriada| | | |2201|KG|7.5000|35.0000|262.50");
    EXPECT_EQ(registro(texto, "X04"), "X04|88999000000122|");
    // The note row sets no volume count; the expected 3 equals the item's quantity.
    EXPECT_EQ(registro(texto, "X26"), "X26|3|Caixas| | |7.500|8.000|");
    // The additional remark is stored with blanks at both ends and with accents. It is expected
    // trimmed and unaccented, followed by the reference to the outgoing note with its date as
    // day/month/year.
    EXPECT_EQ(registro(texto, "Z"),
              "Z|Retorno por temperatura|Produto recusado na recepcao Entrada devolucao referente a: Nota "
              "fiscal Nro. 51150 emitida em: 02/12/2026|");
    nfe_test::confere(texto, "ds.txt");
}

TEST_F(RegistrosDS, AReturnWhoseCarrierHasNoEntityIsNotReturned) {
    // The return still points to carrier 961; just the carrier's link to its entity is cut. The
    // whole note is expected to drop out, not merely its carrier records.
    exec("UPDATE KARVO_VEN.TRANSPORTADORA SET ID_ENTIDADE = NULL WHERE SEQUENCIAL_TRANSPORTADORA = 961");
    nfe_test::seleciona(*session, {8971});
    EXPECT_TRUE(nfe_test::registros(*session, QStringLiteral("DS")).isEmpty());
}

}  // namespace
