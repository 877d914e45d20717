// Kind "F": the outgoing note of a shipment to a client in another state,
// with a delivery place, a carrier, two product items (one weighed in lots,
// one sold below the fiscal price list) and its receivable titles.
#include "tests/billing/billing_fixture.h"
#include "tests/edoc/nfe/records/nfe_fixture.h"

namespace {

using nfe_test::registro;

// Seeds outgoing note 8901 with the rows its text draws on: order 66, shipment 65, client 930,
// delivery place 62, two items, tax rows and four titles. The tests then read the full note, turn
// the client into a foreign one, or take away one required part at a time. Amounts are tied
// together: items of 4750 and 320 make the note's 5070, which is also the sum of the two titles
// that count as instalments.
class RegistrosF : public billing_test::BillingTest {
protected:
    void SetUp() override {
        BillingTest::SetUp();
        // The freight flag goes with the note's freight of 350 at 12%, from which the Z record is
        // expected to show 42,00 of ICMS.
        exec(
            "UPDATE KARVO_VEN.PARAMETROS SET VERSAO_XML_NFE = '4.00', VERSAO_PROCESSO_EMISSAO_NFE = 'Karvo 2.1', "
            "IDENTIFICACAO_AMBIENTE_NFE = 1, IMPRIME_ICMS_FRETE_NOTA = 1 WHERE CODIGO_EMPRESA = 1");
        exec("UPDATE KARVO_FIS.EMPRESA SET SIF = '4267' WHERE CODIGO_EMPRESA = 1");
        // Names price list 3, the list that holds the fiscal price of product 68 below. Both
        // numbers have to agree or the price remark in H has nothing to compare with.
        exec("UPDATE KARVO.CONFIG_KARVO SET TABELA_PAUTA = 3");
        exec(
            "INSERT INTO KARVO_NFE.EMPRESA_TEXTO_PRODUTOR (CNPJ, NOME_PRODUTOR) VALUES ('11222333000181', "
            "'Frigorífico Vale Verde - Unidade Rondonópolis')");
        exec(
            "INSERT INTO KARVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, OPERACAO, NOME) VALUES (6101, 'S', "
            "'Venda de produção do estabelecimento')");
        // The order category asks for the SUFRAMA check; the client below has a number and a
        // validity date, and both are expected in Z.
        exec(
            "INSERT INTO KARVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, VALIDA_SUFRAMA) "
            "VALUES (60, 'Venda mercado interno', 1)");
        exec(
            "INSERT INTO KARVO_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO, "
            "TIPO_CONDICAO) VALUES (61, '28', '28 dias', 1)");
        exec(
            "INSERT INTO KARVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_ENTIDADE, CPF_CNPJ, RG_INSCRICAO, "
            "ENDERECO, NUMERO, BAIRRO, CIDADE, UF, CEP, FONE) VALUES (9301, 9301, 'Açougue Central de Jataí Ltda', 'J', "
            "'55.666.777/0001-88', '10.234.567-8', 'Avenida Goiás', '1200', 'Centro', 'Jataí', 'GO', '75800-000', "
            "'(64) 3631-4455')");
        exec(
            "INSERT INTO KARVO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, UF, CGC, INSCRICAO_ESTADUAL, SUFRAMA, "
            "DATA_VALIDADE_SUFRAMA) VALUES (930, 9301, 'GO', '55.666.777/0001-88', '10.234.567-8', '200123456789', "
            "DATE '2027-06-30')");
        // The delivery address differs from the client's own, so G shows which one was used. The
        // city code is looked up by CEP, which relies on that CEP being present already.
        exec(
            "INSERT INTO KARVO_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, CODIGO_CLIENTE, ENDERECO, NUMERO, BAIRRO, "
            "CODIGO_CIDADE) VALUES (62, 930, 'Rua do Depósito', '55', 'Setor Industrial', (SELECT CODIGO_CIDADE FROM "
            "KARVO_FIN.CEP WHERE CEP = '75800-000'))");
        exec(
            "INSERT INTO KARVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_ENTIDADE, CPF_CNPJ, CIDADE, UF, "
            "ENDERECO, NUMERO) VALUES (9302, 9302, 'Transportes Cerrado Ltda', 'J', '66.777.888/0001-99', 'Cuiabá', 'MT', "
            "'Avenida Fernando Corrêa', '80')");
        exec(
            "INSERT INTO KARVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CNPJ, ID_ENTIDADE) "
            "VALUES (63, 'Transportes Cerrado Ltda', '66.777.888/0001-99', 9302)");
        exec(
            "INSERT INTO KARVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_ENTIDADE) VALUES (9303, 9303, "
            "'José Aparecido', 'F')");
        exec("INSERT INTO KARVO_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, ID_ENTIDADE) VALUES (64, 9303)");
        // The shipment supplies the seal for X33, and through driver 64 and entity 9303 the
        // driver's name for Z.
        exec(
            "INSERT INTO KARVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SEQUENCIAL_TRANSPORTADORA, PLACA_VEICULO, "
            "UF_PLACA, NUMERO_LACRE, CODIGO_MOTORISTA) VALUES (65, 1, 63, 'QBX-2J45', 'MT', 'L-778812', 64)");
        // Ties the note to the delivery place, and gives Z the order number 4410 and the loading
        // position 2, printed as "Seq.: 2".
        exec(
            "INSERT INTO KARVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, "
            "SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO, SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_CONDICAO_PAGAMENTO, "
            "SEQUENCIAL_LOCAL_ENTREGA) VALUES (66, 1, 4410, 930, 65, 2, 60, 61, 62)");
        exec(
            "INSERT INTO KARVO_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, DESCRICAO, CODIGO_CLASSIFICACAO) "
            "VALUES (82, 'Carne bovina desossada', '0202.30.00')");
        exec(
            "INSERT INTO KARVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, DESCRICAO_FATURAMENTO, "
            "ID_CLASSIFICACAO_FISCAL, CODIGO_UNIDADE_MEDIDA, SEQUENCIAL_GRUPO_ICMS) VALUES (67, '10455', 'Contrafilé', "
            "'Contrafilé resfriado', 82, 'KG', 70)");
        exec(
            "INSERT INTO KARVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ID_CLASSIFICACAO_FISCAL, "
            "CODIGO_UNIDADE_MEDIDA) VALUES (68, '10890', 'Caixa de miúdos', 82, 'CX')");
        // The list price of 95 is above the 80 charged for product 68 on the note, which triggers
        // the price remark in its H record.
        exec(
            "INSERT INTO KARVO_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) VALUES (3, 68, 95)");
        // GO may be there already, so it is added just when absent. The next statement reads its
        // region by subquery and would store a null destination without the row.
        if (scalar("SELECT COUNT(*) FROM KARVO_MAT.ESTADO WHERE UF = 'GO'").toInt() == 0)
            exec("INSERT INTO KARVO_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('GO', 'Goiás', 'CO')");
        // Supplies the legal remark expected in Z. It shares operation 6101, category 60, group 70
        // and the region of GO with the note. Its tax situation is '000' while the item has '020',
        // and the remark is still expected.
        exec(
            "INSERT INTO KARVO_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, CODIGO_NATUREZA_OPERACAO, DESTINO, "
            "CODIGO_SITUACAO_TRIBUTARIA, SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO, OBSERVACAO) VALUES (71, 6101, "
            "(SELECT CODIGO_REGIAO_UF FROM KARVO_MAT.ESTADO WHERE UF = 'GO'), '000', 70, 60, "
            "'Redução de base conforme convênio 89/05.')");
        // The total 5070 is 380 x 12.5 = 4750 plus 4 x 80 = 320. One of the remarks contains a
        // '|', the field separator of the records.
        exec(
            "INSERT INTO KARVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, DATA_EMISSAO, "
            "DATA_SAIDA, SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, "
            "SEQUENCIAL_TRANSPORTADORA, TIPO_FRETE, FRETE, ALIQUOTA_FRETE, TOTAL_PRODUTOS, DESCONTO_VALOR, VALOR_TOTAL, "
            "QUANTIDADE_VOLUMES, ESPECIE_VOLUMES, MARCA, PESO_LIQUIDO, PESO_BRUTO, OBSERVACOES, OBSERVACOES_CORPO, "
            "OBSERVACOES_ADICIONAIS) VALUES (8901, 1, 51200, '1', DATE '2026-12-16', DATE '2026-12-17', 66, 65, 60, 930, "
            "63, 'F', 350, 12, 5070, 0, 5070, 12, 'Caixas', 'Vale Verde', 400.5, 425.25, 'Mercadoria | resfriada', "
            "'Manter entre 0 e 4 graus', 'Pedido do cliente 8812')");
        exec(
            "INSERT INTO KARVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
            "QUANTIDADE, PESO, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, DESCONTO, CODIGO_NATUREZA_OPERACAO, "
            "SITUACAO_TRIBUTARIA_ICMS, SITUACAO_TRIBUTARIA_PIS, SITUACAO_TRIBUTARIA_COFINS, BASE_CALCULO_ICMS, ALIQUOTA_ICMS, "
            "ALIQUOTA_REDUCAO, ALIQUOTA_ICMS_NFE, VALOR_ICMS_NFE, BASE_CALCULO_PIS, ALIQUOTA_PERCENTUAL_PIS, VALOR_PIS_NFE, "
            "BASE_CALCULO_COFINS, ALIQUOTA_PERCENTUAL_COFINS, VALOR_COFINS_NFE) VALUES (1, 8901, 67, 10, 380, 12.5, 'P', 0, "
            "6101, '020', '001', '001', 4750, 12, 20, 12, 456, 4750, 1.65, 78.38, 4750, 7.6, 361)");
        exec(
            "INSERT INTO KARVO_VEN.ITEM_SAIDA_PRODUTO_LOTE (ID_ITEM_SAIDA_PRODUTO_LOTE, ID_ITEM_SAIDA_PRODUTO, ID_LOTE, PESO) "
            "VALUES (1, 1, 501, 190.25)");
        // With the first lot this makes 190.25 + 189.5 = 379.75, a little off the item's 380, so
        // the test can tell the two weights apart.
        exec(
            "INSERT INTO KARVO_VEN.ITEM_SAIDA_PRODUTO_LOTE (ID_ITEM_SAIDA_PRODUTO_LOTE, ID_ITEM_SAIDA_PRODUTO, ID_LOTE, PESO) "
            "VALUES (2, 1, 502, 189.5)");
        // Sold by unit (type 'U'), so 4 x 80 = 320 and its weight of 20.5 plays no part in the
        // value. It has no tax situation codes, unlike the first item.
        exec(
            "INSERT INTO KARVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
            "QUANTIDADE, PESO, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, DESCONTO, CODIGO_NATUREZA_OPERACAO) VALUES (2, 8901, 68, "
            "4, 20.5, 80, 'U', 0, 6101)");
        // The base is the first item's 4750 reduced by 20%, which is 3800; 12% of it is 456.
        exec(
            "INSERT INTO KARVO_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, "
            "CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO, OBSERVACOES) VALUES (1, 8901, 1, 6101, "
            "3800, 12, 456, 'Base reduzida em 20%')");
        exec(
            "INSERT INTO KARVO_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, "
            "CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO) VALUES (2, 8901, 3, 6101, 4750, 1.65, "
            "78.38)");
        // The ICMS withheld by substitution: its own taxation type, not the note's own ICMS.
        exec(
            "INSERT INTO KARVO_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, "
            "CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO) VALUES (3, "
            "8901, 1, 5, 6101, 5200, 17, 428)");
        // Titles: one by the note, one by its order, one of a reseller agent and one without agent.
        exec("INSERT INTO KARVO_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO) VALUES (1, 'Normal', 'N')");
        // Composition 'R' is what marks agent 72 as a reseller; title 3 is given to that agent to
        // be left out.
        exec(
            "INSERT INTO KARVO_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO) VALUES (2, 'Revenda', 'R')");
        exec("INSERT INTO KARVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_TIPO_COMISSAO) VALUES (71, 1)");
        exec("INSERT INTO KARVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_TIPO_COMISSAO) VALUES (72, 2)");
        // Goes with title 1 alone. Its 'O' selects the original due date, which differs from the
        // current one on that title.
        exec(
            "INSERT INTO KARVO_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, IMPRESSAO_VENCIMENTO_FAT) "
            "VALUES (73, 'Boleto', 'CO', 'O')");
        // Titles 1 and 2 are 2535 apiece and add up to the note's 5070. Title 1 is due on the 13th
        // but was first due on the 10th. Title 2 has no note, just order 66, so it can be found
        // only through the order.
        titulo(1, "51200-1", "2027-01-13", "2027-01-10", 2535, 71, 8901, QVariant());
        titulo(2, "51200-2", "2027-02-10", "2027-02-10", 2535, 71, QVariant(), 66);
        titulo(3, "51200-R", "2027-03-10", "2027-03-10", 100, 72, 8901, QVariant());
        titulo(4, "51200-S", "2027-03-10", "2027-03-10", 100, QVariant(), 8901, QVariant());
    }
    // Writes a title of client 930 and its link to a note, an order or both. An empty QVariant is
    // bound as NULL, which is how the calls leave out the agent, the note or the order.
    void titulo(int seq, const char* numero, const char* vencimento, const char* original, double valor,
                const QVariant& agente, const QVariant& nota, const QVariant& pedido) {
        // DECODE gives collection kind 73 to title 1 and NULL to the others, so a call with
        // another number gets no kind.
        exec(
            "INSERT INTO KARVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, NUMERO_TITULO, "
            "DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA) VALUES (:s, 1, 930, "
            ":n, TO_DATE(:v, 'YYYY-MM-DD'), TO_DATE(:o, 'YYYY-MM-DD'), :valor, :a, DECODE(:s, 1, 73, NULL))",
            {{"s", seq}, {"n", numero}, {"v", vencimento}, {"o", original}, {"valor", valor}, {"a", agente}});
        exec(
            "INSERT INTO KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, "
            "SEQUENCIAL_PEDIDO) VALUES (:s, :n, :p)",
            {{"s", seq}, {"n", nota}, {"p", pedido}});
    }
};

// Reads single records first, so that a failure points to the rule concerned, and hands the whole
// text to confere last.
TEST_F(RegistrosF, AShipmentNoteGivesItsDeliveryPlaceSealAndInstalments) {
    nfe_test::seleciona(*session, {8901});
    const QStringList notas = nfe_test::registros(*session, QStringLiteral("F"));
    ASSERT_EQ(notas.size(), 1);
    const QString& texto = notas.first();
    EXPECT_EQ(registro(texto, "B").section('|', 3, 4), "6101 Venda de producao do estabelecimento|1");
    EXPECT_EQ(registro(texto, "G"), "G|55666777000188|Rua do Deposito|55| |Setor Industrial|5211909|Jatai|GO|");
    // A weighed item counts its lots' weight; the unit item sold below the price list says so.
    EXPECT_EQ(registro(texto, "I").section('|', 8, 11), "KG|379.7500|12.5000|4750.00");
    // The second item's remark: 80 charged against a list price of 95.00.
    EXPECT_EQ(registro(texto, "H", 2), "H|2|Pauta Fiscal: Prod.: 10890 Valor Pauta: 95.00.|");
    EXPECT_EQ(registro(texto, "X33"), "X33|L-778812|");
    // Titles of a reseller agent or without agent are not instalments; the
    // collection kind prints the first due date.
    EXPECT_EQ(registro(texto, "Y02"), "Y02|51200|5070.00| |5070.00|");
    // Prints the original date, 2027-01-10, and not the current one, 2027-01-13.
    EXPECT_EQ(registro(texto, "Y07"), "Y07|51200-1|2027-01-10|2535.00|");
    // Reached through the order, as this title's link has no note.
    EXPECT_EQ(registro(texto, "Y07", 2), "Y07|51200-2|2027-02-10|2535.00|");
    EXPECT_TRUE(registro(texto, "Y07", 3).isEmpty());
    // Z gathers remarks from many rows, so the checks look for pieces of it. The text is streamed
    // on failure because contains() by itself would report no more than false.
    const QString z = registro(texto, "Z");
    EXPECT_TRUE(z.contains("MERCADORIA PRODUZIDA POR Frigorifico Vale Verde - Unidade Rondonopolis SIF 4267. "))
        << z.toStdString();
    EXPECT_TRUE(z.contains("Romaneio: 65. Nro pedido: 4410. Seq.: 2. Motorista: Jose Aparecido. ")) << z.toStdString();
    // 350 x 12% = 42. Amounts inside this free text use a decimal comma, whereas the fields of
    // other records use a point.
    EXPECT_TRUE(z.contains(" Base Calculo Frete: 350,00 Valor ICMS frete: 42,00 Aliq.: 12,00. ")) << z.toStdString();
    EXPECT_TRUE(z.contains("Cadastro SUFRAMA nro: 200123456789 Validade: 30/06/2027. ")) << z.toStdString();
    // Comes from the ICMS group row, matched through product 67; product 68 belongs to no group.
    EXPECT_TRUE(z.contains("Reducao de base conforme convenio 89/05.")) << z.toStdString();
    nfe_test::confere(texto, "f.txt");
}

TEST_F(RegistrosF, AForeignClientGetsTheOutsideValues) {
    // The country has to exist before the client's entity is pointed at it.
    exec("INSERT INTO KARVO_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME, CODIGO_BACEN) VALUES (74, 'CL', 'Chile', 1589)");
    exec("UPDATE KARVO_VEN.ENTIDADE SET TIPO_ENTIDADE = 'E', ID_PAIS = 74, UF = 'EX' WHERE ID_ENTIDADE = 9301");
    // The state is stored on the entity and again on the client, so both are moved to 'EX' to keep
    // them in agreement.
    exec("UPDATE KARVO_FIN.CLIENTE SET UF = 'EX' WHERE CODIGO_CLIENTE = 930");
    nfe_test::seleciona(*session, {8901});
    const QStringList notas = nfe_test::registros(*session, QStringLiteral("F"));
    ASSERT_EQ(notas.size(), 1);
    EXPECT_EQ(registro(notas.first(), "E03"), "E03| |");
    // City code, city and state become fixed outside values, while the CEP stays the stored one.
    // The country name is in capitals here and as stored in Z.
    EXPECT_EQ(registro(notas.first(), "E05").section('|', 5, 10), "9999999|Exterior|EX|75800000|1589|CHILE");
    EXPECT_TRUE(registro(notas.first(), "Z").contains("Pais destino: Chile. "));
}

// Walks through a table of changes to one seeded note. The fourth entry's second statement
// switches the environment to 2 and leaves the category flag set, so the fifth expects the note
// back under that setting. The order of the entries therefore matters.
TEST_F(RegistrosF, ANoteLackingARequiredPartIsNotReturned) {
    // Each case is undone by its second statement; the last one stays.
    const struct {
        // Label shown by the trace when a case fails.
        const char* caso;
        const char* sql;
        // Runs after the check to prepare the next case. For the tax rows it is the same statement
        // again, as negating the note id twice restores it.
        const char* desfaz;
        bool devolvida;
    } casos[] = {
        {"no shipment", "UPDATE KARVO_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = NULL",
         "UPDATE KARVO_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = 65", false},
        {"no client", "UPDATE KARVO_MAT.NOTA_SAIDA SET CODIGO_CLIENTE = 931",
         "UPDATE KARVO_MAT.NOTA_SAIDA SET CODIGO_CLIENTE = 930", false},
        {"no tax row", "UPDATE KARVO_FIS.TRIBUTACAO_SAIDA SET SEQUENCIAL_NOTA_SAIDA = -SEQUENCIAL_NOTA_SAIDA",
         "UPDATE KARVO_FIS.TRIBUTACAO_SAIDA SET SEQUENCIAL_NOTA_SAIDA = -SEQUENCIAL_NOTA_SAIDA", false},
        {"no fiscal validity in production", "UPDATE KARVO_VEN.CATEGORIA_PEDIDO SET GERA_DOC_SEM_VALIDADE_FISCAL = 1",
         "UPDATE KARVO_VEN.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFE = 2", false},
        {"no fiscal validity in homologation", "UPDATE KARVO_VEN.CATEGORIA_PEDIDO SET GERA_DOC_SEM_VALIDADE_FISCAL = 1",
         "SELECT 1 FROM DUAL", true},
    };
    // The selection is made once, before the changes, so a note that drops out does so when its
    // records are read and not when it is selected.
    nfe_test::seleciona(*session, {8901});
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The updates have no WHERE clause and touch every row of their table, which suits a
        // fixture built around a single note. The missing client is simulated with 931, a code
        // this fixture does not insert, rather than with NULL.
        exec(QString::fromUtf8(c.sql));
        EXPECT_EQ(nfe_test::registros(*session, QStringLiteral("F")).size(), c.devolvida ? 1 : 0);
        exec(QString::fromUtf8(c.desfaz));
    }
}

}  // namespace
