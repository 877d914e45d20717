// Kind "ES": a supply entry note from a supplier with two material items,
// its category's document model and a carrier registered as exempt.
#include "tests/billing/billing_fixture.h"
#include "tests/edoc/nfe/records/nfe_fixture.h"

namespace {

using nfe_test::registro;

// Seeds supply note 8801 with two unlike items, its tax rows, a supplier, a carrier and a category
// tied to a document model. The first two tests select the note and read its records, with and
// without the category. The last test reuses the same rows to call database routines directly, so
// a changed amount here can break both the record checks and the routine table. Lines are added
// through item(), which is bound to this note.
class RegistrosES : public billing_test::BillingTest {
protected:
    void SetUp() override {
        BillingTest::SetUp();
        exec("UPDATE KARVO_VEN.PARAMETROS SET VERSAO_XML_NFE = '4.00', VERSAO_PROCESSO_EMISSAO_NFE = 'Karvo 2.1', "
             "IDENTIFICACAO_AMBIENTE_NFE = 1 WHERE CODIGO_EMPRESA = 1");
        // These two values feed the last fields of the C record, where 45.881 is expected with its
        // point kept.
        exec("UPDATE KARVO_FIS.EMPRESA SET INSCRICAO_MUNICIPAL = '45.881', CNAE = '1011201' WHERE CODIGO_EMPRESA = 1");
        exec("INSERT INTO KARVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, OPERACAO, NOME) VALUES (1556, 'E', "
             "'Compra de material para uso ou consumo')");
        exec("INSERT INTO KARVO_FIS.MODELO_DOCUMENTO_EFD (CODIGO_MODELO, CODIGO, DESCRICAO) VALUES ('NFE', '55', 'NF-e')");
        exec("INSERT INTO KARVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, CODIGO_MODELO) "
             "VALUES (20, 'Suprimentos', 'NFE')");
        exec("INSERT INTO KARVO_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, DESCRICAO, CODIGO_CLASSIFICACAO) "
             "VALUES (81, 'Sal', '2501.00.19')");
        // Material 7001 has a fiscal classification and 7002 has none, so the note covers both
        // situations.
        exec("INSERT INTO KARVO_MAT.MATERIAL (CODIGO_MATERIAL, NOME, ID_CLASSIFICACAO_FISCAL) VALUES (7001, 'Sal grosso', 81)");
        exec("INSERT INTO KARVO_MAT.MATERIAL (CODIGO_MATERIAL, NOME) VALUES (7002, 'Luva nitrílica')");
        exec("INSERT INTO KARVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_ENTIDADE, CPF_CNPJ, RG_INSCRICAO, "
             "ENDERECO, NUMERO, BAIRRO, CIDADE, UF, CEP, FONE) VALUES (9201, 9201, 'Salinas do Norte Comércio Ltda', 'J', "
             "'33.444.555/0001-66', '13.555.666-1', 'Rua das Salinas', '', 'Centro', 'Rondonópolis', 'MT', '78700-000', "
             "'(66) 3411-2222')");
        exec("INSERT INTO KARVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, TIPO_PESSOA) VALUES (920, 9201, 'J')");
        exec("INSERT INTO KARVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_ENTIDADE, CPF_CNPJ, RG_INSCRICAO, "
             "CIDADE, UF) VALUES (9202, 9202, 'Frete Rápido Ltda', 'J', '44.555.666/0001-77', 'ISENTO', 'Cuiabá', 'MT')");
        exec("INSERT INTO KARVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CNPJ, ID_ENTIDADE) "
             "VALUES (32, 'Frete Rápido Ltda', '44.555.666/0001-77', 9202)");
        // The totals of 1270 are the two items, 1000 + 270. The remark holds a '|', the same
        // character that separates the fields of a record, so free text with a separator passes
        // through the record building.
        exec("INSERT INTO KARVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, "
             "CODIGO_FORNECEDOR, DATA_EMISSAO, DATA_ENTRADA, VALOR_TOTAL, TOTAL_PRODUTOS, DESCONTOS, DESPESAS_ACESSORIAS, "
             "FRETE, TIPO_FRETE, SEQUENCIAL_TRANSPORTADORA, SEQUENCIAL_CATEGORIA_ENTRADA, ESPECIE_VOLUMES, PESO_LIQUIDO, "
             "PESO_BRUTO, OBSERVACOES, OBSERVACOES_ADICIONAIS, PLACA_VEICULO, UF_PLACA) VALUES (8801, 1, 3107, 'U-1', 920, "
             "DATE '2026-12-14', DATE '2026-12-15', 1270, 1270, 0, 0, 0, 'F', 32, 20, 'Sacos', 1000, 1012.5, "
             "'Pedido 55 | entrega parcial', 'Conferida na portaria', 'ABC-1234', 'MT')");
        // 20 x 50 = 1000. The codes for PIS and COFINS differ, 099 and 003, so one item leads to
        // both a Q07 and an S03 record.
        item(1, 7001, "", "SC", 20, 50, 1000, "000", "050", "099", "003");
        // 3 x 90 = 270. The details contain a line break, and the tax codes other than ICMS are
        // empty, unlike the first item.
        item(2, 7002, "Luvas tamanho G\ncaixa com 100", "CX", 3, 90, 270, "040", "", "", "");
        // Covers the first item alone: 7% of 1000 is 70. The routine checks below expect 1000 and
        // 70, not the item sums of 1270 and 88.90, so they tell the tax rows from the item
        // columns.
        exec("INSERT INTO KARVO_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
             "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO) "
             "VALUES (1, 8801, 1, 1, 1556, 1000, 7, 70)");
        exec("INSERT INTO KARVO_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
             "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO) "
             "VALUES (2, 8801, 3, 1, 1556, 1000, 1.65, 16.5)");
    }
    // Adds one line to note 8801 under operation 1556. The total is passed in rather than computed
    // from quantity and price, so the caller has to keep the three consistent.
    void item(int n, int material, const char* detalhes, const char* un, double qtd, double unitario, double total,
              const char* icms, const char* ipi, const char* pis, const char* cofins) {
        // The total is bound once and serves as the base of ICMS, PIS and COFINS, with the amounts
        // computed in SQL. For 1000 that gives 70, 16.50 and 76. The quantity likewise fills both
        // quantity columns.
        exec("INSERT INTO KARVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, DETALHES, "
             "CODIGO_UNIDADE_ENTRADA, QUANTIDADE, QUANTIDADE_UND, VALOR_UNITARIO, VALOR_TOTAL, CODIGO_NATUREZA_OPERACAO, "
             "SITUACAO_TRIBUTARIA_ICMS, SITUACAO_TRIBUTARIA_IPI, SITUACAO_TRIBUTARIA_PIS, SITUACAO_TRIBUTARIA_COFINS, "
             "BASE_CALCULO_ICMS, ALIQUOTA_ICMS_NFE, VALOR_ICMS_NFE, BASE_CALCULO_PIS, ALIQUOTA_PERCENTUAL_PIS, VALOR_PIS_NFE, "
             "BASE_CALCULO_COFINS, ALIQUOTA_PERCENTUAL_COFINS, VALOR_COFINS_NFE) VALUES (:s, 8801, :m, :d, :u, :q, :q, :vu, "
             ":vt, 1556, :icms, :ipi, :pis, :cofins, :vt, 7, :vt * 0.07, :vt, 1.65, :vt * 0.0165, :vt, 7.6, :vt * 0.076)",
             {{"s", n}, {"m", material}, {"d", QString::fromUtf8(detalhes)}, {"u", un}, {"q", qtd}, {"vu", unitario},
              {"vt", total}, {"icms", icms}, {"ipi", ipi}, {"pis", pis}, {"cofins", cofins}});
    }
};

TEST_F(RegistrosES, ASupplyNoteGivesItsRecordsWithTheCategorysModel) {
    nfe_test::seleciona(*session, {8801});
    const QStringList notas = nfe_test::registros(*session, QStringLiteral("ES"));
    ASSERT_EQ(notas.size(), 1);
    const QString& texto = notas.first();
    // Field 3 joins the operation's code and name, the same text the routine
    // CONCATENA_CFOP_ENTRADA is expected to return for this note.
    EXPECT_EQ(registro(texto, "B").section('|', 3, 3), "1556 Compra de material para uso ou consumo");
    // The municipal registration and activity of the company show on supply notes.
    EXPECT_EQ(registro(texto, "C"), "C|Frigorifico Vale Verde Ltda|Vale Verde|00131234567| |45.881|1011201|");
    // An exempt carrier: a blank state registration.
    EXPECT_EQ(registro(texto, "X03").section('|', 2, 2), " ");
    // PIS 99 carries its value and a Q07 record; COFINS 03 by quantity.
    EXPECT_EQ(registro(texto, "Q05"), "Q05|99|16.50|");
    // Base and rate of the first item: 1.65% of 1000.00 is the 16.50 shown in Q05.
    EXPECT_EQ(registro(texto, "Q07"), "Q07|1000.00|1.65|");
    EXPECT_EQ(registro(texto, "S03"), "S03|03|20.0000|76.0000|76.00|");
    nfe_test::confere(texto, "es.txt");
}

TEST_F(RegistrosES, ANoteWithoutItsEntryCategoryIsNotReturned) {
    // The category also leads to the document model; with the link cut, the note is expected to
    // vanish rather than come out without a model.
    exec("UPDATE KARVO_MAT.NOTA_ENTRADA SET SEQUENCIAL_CATEGORIA_ENTRADA = NULL WHERE SEQUENCIAL_NOTA_ENTRADA = 8801");
    nfe_test::seleciona(*session, {8801});
    EXPECT_TRUE(nfe_test::registros(*session, QStringLiteral("ES")).isEmpty());
}

}  // namespace

namespace {

// The database routines the records call, with their documented rules.
TEST_F(RegistrosES, TheRoutinesOfTheRecordsKeepTheirRules) {
    // Pairs a query with its expected value, where an empty QVariant stands for SQL NULL. The
    // table holds just text, so the outgoing tax rows inserted after it are still in place when
    // the queries run.
    const struct {
        const char* sql;
        QVariant esperado;
    } casos[] = {
        {"SELECT KARVO.CODIGO_UF_IBGE('mt') FROM DUAL", 51},
        {"SELECT KARVO.CODIGO_UF_IBGE('EX') FROM DUAL", QVariant()},
        {"SELECT KARVO.COMPLETAR_IE('13.123.456-7', 'MT', 'J') FROM DUAL", "00131234567"},
        {"SELECT KARVO.COMPLETAR_IE('isento', 'MT', 'F') FROM DUAL", "ISENTO"},
        {"SELECT KARVO.COMPLETAR_IE(NULL, 'MT', 'F') FROM DUAL", QVariant()},
        {"SELECT KARVO_MAT.CONCATENA_CFOP_ENTRADA(8801) FROM DUAL", "1556 Compra de material para uso ou consumo"},
        {"SELECT KARVO_MAT.F_BASE_ICMS(8801) FROM DUAL", 1000},
        {"SELECT KARVO_MAT.F_VALOR_ICMS(8801) FROM DUAL", 70},
        {"SELECT KARVO_FIS.VALOR_ICMS_SUBSTITUICAO_ENTR(8801) FROM DUAL", 0},
        {"SELECT KARVO_FIS.BASE_ICMS(8990) FROM DUAL", 1500},
        {"SELECT KARVO_FIS.VALOR_ICMS(8990) FROM DUAL", 180},
        {"SELECT KARVO_FIS.BASE_ICMS_SUBSTITUICAO(8990) FROM DUAL", 1200},
        {"SELECT KARVO_FIS.VALOR_ICMS_SUBSTITUICAO(8990) FROM DUAL", 84},
        {"SELECT KARVO_FIS.VALOR_ICMS_SUBSTITUICAO(8991) FROM DUAL", 0},
        {"SELECT KARVO_MAT.F_NATUREZA_OPERACAO(8801) FROM DUAL", 1556},
        {"SELECT KARVO_MAT.CHAVE_ACESSO_NFE(999999, 'E') FROM DUAL", QVariant()},
        {"SELECT KARVO_FIN.VALOR_INDICE(77, DATE '2026-12-14') FROM DUAL", 1},
    };
    // Outgoing ICMS rows: own ICMS (taxation type 1 or none) apart from the substitution (type 5); an
    // exempt row (type 2) in neither.
    const char* saidas[] = {"(1, 8990, 1, 1, 1000, 120)", "(2, 8990, 1, NULL, 500, 60)", "(3, 8990, 1, 5, 1200, 84)",
                            "(4, 8990, 3, 5, 1500, 24.75)", "(5, 8990, 1, 2, 700, 0)"};
    // For note 8990, rows 1 and 2 make the own ICMS: base 1000 + 500 = 1500, tax 120 + 60 = 180.
    // Row 3 alone makes the substitution, 1200 and 84. Row 4 has the same taxation type 5 but
    // another tax type, so it must stay out. Note 8991 gets no rows and is expected to give 0, not
    // NULL.
    for (const char* t : saidas)
        exec(QStringLiteral("INSERT INTO KARVO_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
                            "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, IMPOSTO_DEBITADO) VALUES ") +
             QLatin1String(t));
    // Null state is compared first, then the values as text, which lets numbers and strings share
    // one table. The trace names the query that failed.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sql);
        const QVariant v = scalar(QString::fromLatin1(c.sql));
        EXPECT_EQ(v.isNull(), c.esperado.isNull());
        if (!c.esperado.isNull()) {
            EXPECT_EQ(v.toString().toStdString(), c.esperado.toString().toStdString());
        }
    }
    // Has to follow the loop: the table's last case expects 1 for index 77 while it has no values
    // yet.
    exec("INSERT INTO KARVO_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (77, 'Dólar')");
    exec("INSERT INTO KARVO_FIN.VALOR_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (77, DATE '2026-12-10', 5.4)");
    // The value dated the 10th still applies on the 14th, as no later one exists.
    EXPECT_EQ(scalar("SELECT KARVO_FIN.VALOR_INDICE(77, DATE '2026-12-14') FROM DUAL").toDouble(), 5.4);
    // The 9th comes before the first stored value, so the result falls back to 1 instead of NULL.
    EXPECT_EQ(scalar("SELECT KARVO_FIN.VALOR_INDICE(77, DATE '2026-12-09') FROM DUAL").toDouble(), 1);
}

}  // namespace
