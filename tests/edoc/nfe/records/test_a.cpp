// Kind "A": a manual outgoing note that completes another note, to a client
// on a livestock property, with two discount rows and three tax rows.
#include "tests/billing/billing_fixture.h"
#include "tests/edoc/nfe/records/nfe_fixture.h"

namespace {

using nfe_test::registro;

// Seeds one complete note, 8951, with the rows it depends on. Each test then changes what it
// needs, puts the note in the selection list and reads the records of kind A. The expected texts
// in the tests and in the golden file come from these rows, so a changed value here has to be
// followed there.
class RegistrosA : public billing_test::BillingTest {
protected:
    void SetUp() override {
        // Must come first: the UPDATE below needs an existing parameter row for company 1, and an
        // UPDATE that matches nothing would pass silently.
        BillingTest::SetUp();
        exec(
            "UPDATE KARVO_VEN.PARAMETROS SET VERSAO_XML_NFE = '4.00', VERSAO_PROCESSO_EMISSAO_NFE = 'Karvo 2.1', "
            "IDENTIFICACAO_AMBIENTE_NFE = 2 WHERE CODIGO_EMPRESA = 1");
        exec(
            "INSERT INTO KARVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, OPERACAO, NOME) VALUES (5949, 'S', "
            "'Outra saída não especificada')");
        exec(
            "INSERT INTO KARVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, NOTA_COMPLEMENTO) "
            "VALUES (80, 'Complemento de valor', 1)");
        exec(
            "INSERT INTO KARVO_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO, "
            "TIPO_CONDICAO) VALUES (81, '0', 'À vista', 0)");
        // The client's own street differs from the property's on purpose, so the test can tell
        // which address was printed. The postal code matters too: the last test changes just that
        // and the note drops out.
        exec(
            "INSERT INTO KARVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_ENTIDADE, CPF_CNPJ, RG_INSCRICAO, "
            "ENDERECO, NUMERO, BAIRRO, CIDADE, UF, CEP, FONE) VALUES (9401, 9401, 'Antônio Ferreira Lima', 'F', "
            "'123.456.789-09', '', 'Rua Sete', '', 'Centro', 'Guiratinga', 'MT', '78760-000', '(66) 3431-1010')");
        exec(
            "INSERT INTO KARVO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, UF, CGC) VALUES (940, 9401, 'MT', '123.456.789-09')");
        // The registration is expected as 00137778881: the punctuation goes, leaving 137778881,
        // and zeros on the left fill it to eleven digits. The empty house number is expected as
        // SN.
        exec(
            "INSERT INTO KARVO_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, DESCRICAO, INSCRICAO_PRODUTOR, "
            "ENDERECO, NUMERO, BAIRRO, CEP) VALUES (941, 9401, 'Fazenda Santa Rita', '13.777.888-1', 'Estrada do Garimpo, km 9', "
            "'', 'Zona rural', '78760-000')");
        // The note it completes, authorised with its key stored.
        exec(
            "INSERT INTO KARVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, DATA_EMISSAO) "
            "VALUES (8950, 1, 51180, '1', DATE '2026-11-28')");
        // Links the completed note to its key. Note 8951 points to this row's id, 951, and not to
        // the outgoing note's number 8950.
        exec(
            "INSERT INTO KARVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SEQUENCIAL_NOTA_SAIDA, SITUACAO, CHAVE_ACESSO_NFE) VALUES "
            "(951, 8950, 'A', '51261111222333000181550010000511801000089504')");
        // The totals agree with the rows that follow: items of 500 and 100 make 600, and the two
        // discount rows of 12.5 and 7.5 bring it to 580. The tab in the remarks is a real
        // character, there to show that it does not reach the records.
        exec(
            "INSERT INTO KARVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, DATA_EMISSAO, "
            "DATA_SAIDA, ORIGEM, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_CONDICAO_PAGAMENTO, "
            "ID_PROPRIEDADE_RURAL, ID_NOTA_FISCAL_REFERENCIA, TIPO_FRETE, TOTAL_PRODUTOS, VALOR_TOTAL, PLACA_VEICULO, "
            "UF_PLACA, OBSERVACOES_CORPO, OBSERVACOES_ADICIONAIS) VALUES (8951, 1, 51201, '1', DATE '2026-12-16', "
            "DATE '2026-12-16', 'M', 940, 80, 81, 941, 951, 'C', 600, 580, 'NJK.4411', 'MT', 'Complemento de preço \tdo lote 12', "
            "'Acerto comercial')");
        exec(
            "INSERT INTO KARVO_MAT.NOTA_SAIDA_DESCONTO (SEQUENCIAL_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, DESCRICAO, VALOR) "
            "VALUES (1, 8951, 'Bonificação', 12.5)");
        exec(
            "INSERT INTO KARVO_MAT.NOTA_SAIDA_DESCONTO (SEQUENCIAL_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, DESCRICAO, VALOR) "
            "VALUES (2, 8951, 'Avaria', 7.5)");
        // The description holds a real line break after a space; the record must keep the space
        // and lose the break. The item's own discount of 10 is separate from the note's discount
        // rows.
        exec(
            "INSERT INTO KARVO_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, DESCRICAO, "
            "QUANTIDADE, PESO, VALOR_UNITARIO, VALOR_TOTAL, DESCONTO_VALOR, CODIGO_UNIDADE_MEDIDA, CODIGO_NATUREZA_OPERACAO, "
            "SITUACAO_TRIBUTARIA_ICMS, SITUACAO_TRIBUTARIA_PIS, SITUACAO_TRIBUTARIA_COFINS, ALIQUOTA_PERCENTUAL_PIS, "
            "BASE_CALCULO_PIS, VALOR_PIS_NFE) VALUES (1, 8951, 'Complemento de preço \nlote 12', 1, 0, 500, 500, 10, 'UN', 5949, '041', '099', "
            "'003', 1.65, 500, 8.25)");
        // Leaves out the discount and the tax situations and has an empty unit, to exercise an
        // item with little filled in.
        exec(
            "INSERT INTO KARVO_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, DESCRICAO, "
            "QUANTIDADE, PESO, VALOR_UNITARIO, VALOR_TOTAL, CODIGO_UNIDADE_MEDIDA, CODIGO_NATUREZA_OPERACAO) VALUES (2, 8951, "
            "'Frete do lote', 2, 0, 50, 100, '', 5949)");
        // One row of type 1 with zeros and two of type 3: 1.65% of 500 is 8.25 and of 100 is 1.65,
        // together 9.90.
        const char* tributos[] = {"(1, 8951, 1, 5949, 0, 0, 0)", "(2, 8951, 3, 5949, 500, 1.65, 8.25)",
                                  "(3, 8951, 3, 5949, 100, 1.65, 1.65)"};
        for (const char* t : tributos)
            exec(QStringLiteral(
                     "INSERT INTO KARVO_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
                     "CODIGO_TIPO_IMPOSTO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, "
                     "IMPOSTO_DEBITADO) VALUES ") +
                 QLatin1String(t));
    }
};

TEST_F(RegistrosA, AComplementNoteRefersToTheNoteItCompletes) {
    nfe_test::seleciona(*session, {8951});
    const QStringList notas = nfe_test::registros(*session, QStringLiteral("A"));
    // first() may not be called on an empty list, so a missing note has to stop the test here.
    ASSERT_EQ(notas.size(), 1);
    const QString& texto = notas.first();
    // Section 0 is the tag itself, so section 16 is the sixteenth field after it. The other
    // section numbers in these tests count the same way.
    EXPECT_EQ(registro(texto, "B").section('|', 16, 16), "2") << "finNFe of a complement";
    EXPECT_EQ(registro(texto, "B13"), "B13|51261111222333000181550010000511801000089504|");
    // The livestock property gives the recipient's registration and address.
    EXPECT_EQ(registro(texto, "E"), "E|Antonio Ferreira Lima|00137778881| |");
    // Street and district come from the property. The postal code and the phone lose their
    // punctuation, and the field with no value holds one space instead of nothing.
    EXPECT_EQ(registro(texto, "E05"),
              "E05|Estrada do Garimpo, km 9|SN| |Zona rural|5104104|Guiratinga|MT|78760000|1058|BRASIL|6634311010|");
    // The item's discount; none on the second item; no product: CFOP and the note's code.
    EXPECT_EQ(registro(texto, "I").section('|', 1, 3), "CFOP5949| |Complemento de preco lote 12 (1)");
    EXPECT_EQ(registro(texto, "I").section('|', 18, 18), "10.00");
    // A missing discount is a single space, not 0.00 and not an empty field.
    EXPECT_EQ(registro(texto, "I", 2).section('|', 18, 18), " ");
    // Discount rows and PIS rows each counted once.
    EXPECT_EQ(registro(texto, "W02").section('|', 8, 8), "20.00");
    // Guards against rows multiplying when discounts and taxes are read together: two discounts
    // against three tax rows could give 60.00 instead of 20.00, and 19.80 instead of 9.90.
    EXPECT_EQ(registro(texto, "W02").section('|', 11, 11), "9.90");
    const QString z = registro(texto, "Z");
    // Looks for parts of the text, because the record carries both the remarks, joined by full
    // stops, and the reference to the completed note.
    EXPECT_TRUE(z.contains("Complemento de preco do lote 12. Acerto comercial. ")) << z.toStdString();
    EXPECT_TRUE(z.contains("Nota Complementar referente a: Nota fiscal Nro. 51180 emitida em: 28/11/2026"))
        << z.toStdString();
    // Covers the fields not checked one by one. The checks above still hold when the golden file
    // is being rewritten, as they do not read it.
    nfe_test::confere(texto, "a.txt");
}

TEST_F(RegistrosA, ACattleReturnRefersToTheSettlementsEntryNote) {
    // Removes the direct reference, so that the referenced note can be found just through the
    // settlement rows added below.
    exec("UPDATE KARVO_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL_REFERENCIA = NULL WHERE SEQUENCIAL_NOTA_SAIDA = 8951");
    // This entry note gets no stored key here, which leads to B14 with its parts: the issue date
    // 2026-10-05 becomes 2610, followed by the issuer's number, series 2 and number 3120.
    exec(
        "INSERT INTO KARVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, DATA_EMISSAO) "
        "VALUES (8952, 1, 3120, '2', DATE '2026-10-05')");
    // Borrows a purchase order from the base data. MIN yields null on an empty table, so the base
    // fixture has to supply at least one.
    const QVariant ordem = scalar("SELECT MIN(ID_ORDEM_COMPRA_GADO) FROM KARVO_PEC.ORDEM_COMPRA_GADO");
    exec(
        "INSERT INTO KARVO_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, SEQ_NOTA_SAIDA_DEVOLUCAO) VALUES (953, :o, 8951)",
        {{"o", ordem}});
    // Completes the chain: outgoing note 8951, settlement 953, entry note 8952.
    exec(
        "INSERT INTO KARVO_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO_NOTA_FISCAL, ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA, TIPO_NOTA) "
        "VALUES (954, 953, 8952, 'F')");
    nfe_test::seleciona(*session, {8951});
    const QStringList notas = nfe_test::registros(*session, QStringLiteral("A"));
    ASSERT_EQ(notas.size(), 1);
    // No stored key: the referenced note by its parts.
    EXPECT_EQ(registro(notas.first(), "B14"), "B14|51|2610|11222333000181|01|2|3120|");
    EXPECT_TRUE(registro(notas.first(), "Z")
                    .contains("Saida devolucao referente a: Nota fiscal Nro. 3120 emitida em: 05/10/2026"));
}

// Changes the client's postal code alone. The property keeps its valid one and the client's city
// name stays filled in, yet neither saves the note: it is left out entirely instead of being
// returned with gaps.
TEST_F(RegistrosA, ANoteWhoseClientHasNoCityIsNotReturned) {
    exec("UPDATE KARVO_VEN.ENTIDADE SET CEP = '00000-000' WHERE ID_ENTIDADE = 9401");
    nfe_test::seleciona(*session, {8951});
    EXPECT_TRUE(nfe_test::registros(*session, QStringLiteral("A")).isEmpty());
}

}  // namespace
