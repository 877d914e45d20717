// A settlement posted into its entry note becomes its producer invoice: the
// records of kind "FE" in their order, with the species items, the origin
// ICMS line, the rancher, the carrier and payment indicator of the order's
// receptions, the producer notes and the payment lines in the texts.
#include "tests/billing/billing_fixture.h"
#include "tests/billing/posting/lancamento_fixture.h"
#include "tests/edoc/nfe/records/nfe_fixture.h"

#include "framework/routines/access_key.h"

namespace {

using lancamento_test::Cenario;
using nfe_test::registro;

// Sets up one purchase order in the test database, posts its settlement and reads the resulting
// entry note back as text records. SetUp() writes the parameters, rancher, carrier, weighing,
// producer notes and payment lines around the order held by the Cenario in c. posta() then makes
// the lot and the settlement and returns the note's number, which textoDe() selects and turns into
// text. Tests change rows either before posta() or between it and textoDe().
class RegistrosFE : public billing_test::BillingTest {
protected:
    void SetUp() override {
        BillingTest::SetUp();
        c = std::make_unique<Cenario>(*session, module->Database1);
        exec("UPDATE KARVO_VEN.PARAMETROS SET VERSAO_XML_NFE = ' 4.00 ', VERSAO_PROCESSO_EMISSAO_NFE = 'Karvo 2.1', "
             "IDENTIFICACAO_AMBIENTE_NFE = 2, EXIBE_PESO_NFE_ENTRADA = 1, CASA_DECIMAL_PESO_NFE = 0 WHERE CODIGO_EMPRESA = 1");
        exec("UPDATE KARVO_PEC.PARAMETROS SET NATUREZA_DENTRO_ESTADO = 1101, NATUREZA_FORA_ESTADO = 2101, "
             "NATUREZA_DEV_DENTRO_ESTADO = 5201, NATUREZA_DEV_FORA_ESTADO = 6201, SEQUENCIAL_GRUPO_ICMS = 7, "
             "FUNRURAL_PESSOA_FISICA = 1.5 WHERE CODIGO_EMPRESA = 1");
        exec("INSERT INTO KARVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, OPERACAO, NOME) "
             "VALUES (1101, 'E', 'Compra para industrialização')");
        // Group 7 and nature 5201 repeat the values just put in KARVO_PEC.PARAMETROS. The text
        // holds a '|', the character that separates fields in the records.
        exec("INSERT INTO KARVO_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, CODIGO_NATUREZA_OPERACAO, DESTINO, CODIGO_SITUACAO_TRIBUTARIA, SEQUENCIAL_GRUPO_ICMS, "
             "OBSERVACAO) VALUES (1, 5201, 'F', '051', 7, 'ICMS diferido | art. 12 do RICMS')");
        exec("UPDATE KARVO_PEC.PECUARISTA SET DESTACA_FUNRURAL = 1, POSSUI_CNPJ = 0 WHERE ID_ENTIDADE = "
             "(SELECT ID_ENTIDADE FROM KARVO_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = 1005)");
        exec("UPDATE KARVO_VEN.ENTIDADE SET FONE = '(66) 99876-5432' WHERE CODIGO_ENTIDADE = 1005");
        exec("UPDATE KARVO_PEC.PROPRIEDADE_RURAL SET ENDERECO = 'Rodovia BR-070, km 18', INSCRICAO_PRODUTOR = '13.456.789-0' "
             "WHERE ID_PROPRIEDADE_RURAL = :p",
             {{"p", c->tela.propriedade}});
        // The truck that brought the cattle, and the carrier of the reception.
        exec("INSERT INTO KARVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_ENTIDADE, CPF_CNPJ, ENDERECO, NUMERO, "
             "CIDADE, UF) VALUES (9101, 9101, 'Transportes Araguaia Ltda', 'J', '22.333.445/0001-26', 'Av. Goiás', '77', "
             "'Barra do Garças', 'MT')");
        exec("INSERT INTO KARVO_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CNPJ, ID_ENTIDADE) "
             "VALUES (31, 'Transportes Araguaia Ltda', '22.333.445/0001-26', 9101)");
        recepcao(31);
        // The net load is 22000.4 - 17500 = 4500.4, which at the zero decimals set above is 4500,
        // the same as the 3000 + 1500 in the lot of posta().
        exec("INSERT INTO KARVO_PEC.PESAGEM_GADO (ID_PESAGEM_GADO, ID_ORDEM_COMPRA_GADO, DATA, PESO_ENTRADA, PESO_SAIDA, "
             "PLACA_CAMINHAO, UF_PLACA) VALUES (KARVO_PEC.SQ_PESAGEM_GADO.NEXTVAL, :o, DATE '2026-12-09', 22000.4, 17500, "
             "'QBX-1A23', 'MT')",
             {{"o", c->tela.ordem}});
        // Two producer notes of the order, ranch and rancher, for Boi.
        for (const auto& [numero, aliquota, valor] : {std::tuple{4411, 7, 30000.0}, {4412, 12, 16200.0}}) {
            // The number doubles as the row's id and sets the date: 4411 - 4404 gives 7 December,
            // 4412 the 8th. The SELECT adds no row if entity 1005 is absent. The values make 30000
            // + 16200 = 46200, equal to 3000 x 10.5 + 1500 x 9.8 in posta().
            exec("INSERT INTO KARVO_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, ID_ORDEM_COMPRA_GADO, ID_ENTIDADE, "
                 "NUMERO_NOTA, SERIE, DATA_EMISSAO, QUANTIDADE, VALOR_TOTAL, ID_PROPRIEDADE_RURAL, ALIQUOTA_ICMS) "
                 "SELECT :id, :o, ID_ENTIDADE, :num, '1', :dia, 8, :v, :p, :a FROM KARVO_VEN.ENTIDADE "
                 "WHERE CODIGO_ENTIDADE = 1005",
                 {{"id", numero}, {"o", c->tela.ordem}, {"num", numero}, {"dia", QDate(2026, 12, numero - 4404)}, {"v", valor},
                  {"p", c->tela.propriedade}, {"a", aliquota}});
            exec("INSERT INTO KARVO_PEC.ITEM_NOTA_FISCAL_PRODUTOR (ID_ITEM_NOTA_FISCAL_PRODUTOR, ID_NOTA_FISCAL_PRODUTOR, "
                 "ID_ESPECIE_GADO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL) VALUES (:id, :id, 1, 8, 1, :v)",
                 {{"id", numero}, {"v", valor}});
        }
        // Two halves that make 100 percent: code 1 is the line at zero days and code 30 the one at
        // thirty, which together give payment indicator 1.
        c->formaPagamento(1, 50);
        c->formaPagamento(30, 50);
    }
    void TearDown() override {
        // The Cenario was built on the session, so it goes before the base class tears its part
        // down.
        c.reset();
        BillingTest::TearDown();
    }
    // The id comes from a sequence, so a test can add further receptions to the order. A null
    // QVariant stores one without a carrier.
    void recepcao(const QVariant& transportadora) {
        exec("INSERT INTO KARVO_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO, ID_PROPRIEDADE_RURAL, DATA, "
             "SEQUENCIAL_TRANSPORTADORA) VALUES (KARVO_PEC.SQ_RECEBIMENTO_GADO.NEXTVAL, :o, :p, DATE '2026-12-09', :t)",
             {{"o", c->tela.ordem}, {"p", c->tela.propriedade}, {"t", transportadora}});
    }
    // The posting of a settlement of two species with 320.50 of ICMS paid at the origin.
    double posta(double icmsOrigem = 320.5) {
        const double lote = c->lote({{1, 10, 3000, 10.5}, {2, 6, 1500, 9.8}});
        Cenario::Valores v;
        v.adiantamento = 1200;
        const double acerto = c->novo(v);
        c->set("ICMS_ORIGEM", icmsOrigem);
        c->campos.NumeroLote = lote;
        c->campos.gerando_acerto = true;
        c->grava();
        c->liga(acerto, lote);
        return scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = :a", {{"a", acerto}}).toDouble();
    }
    // Returns an empty string when the builder yields no note for the selection, which is how a
    // test sees that a note was left out.
    QString textoDe(double nota) {
        nfe_test::seleciona(*session, {nota});
        const QStringList notas = nfe_test::registros(*session, QStringLiteral("FE"));
        return notas.isEmpty() ? QString() : notas.first();
    }
    std::unique_ptr<Cenario> c;
};

TEST_F(RegistrosFE, APostedSettlementBecomesItsProducerInvoice) {
    const double nota = posta();
    ASSERT_GT(nota, 0);
    // The connection as the shell sets it: decimal comma and DD/MM/YYYY.
    exec("BEGIN KARVO.SET_NLS_PARAMETERS; END;");
    const QString texto = textoDe(nota);
    ASSERT_FALSE(texto.isEmpty());

    // The access key is the note's and its check digit holds.
    const QString id = registro(texto, "A").section('|', 2, 2);
    ASSERT_TRUE(id.startsWith("NFe"));
    const QString chave = id.mid(3);
    const int numero = scalar("SELECT NOTA_ENTRADA FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n",
                              {{"n", nota}}).toInt();
    EXPECT_EQ(ValidaChaveAcesso(chave, 51, "11222333000181", QDate(2026, 12, 18), 55, 1, numero, QString()), QString());
    EXPECT_EQ(registro(texto, "B").section('|', 14, 14), chave.right(1));

    // The record order, two species items and the origin ICMS as the last item.
    const QString item = "H I M N N06 Q Q04 S S04";
    // The species items carry N06, with origin and code only; the item for the origin ICMS carries
    // N02, with base, rate and value.
    const QString esperado = "A B C C02 C05 E E03 E05 " + item + " " + item + " H I M N N02 Q Q04 S S04 W W02 X X03 X04 X18 X26 Z";
    EXPECT_EQ(nfe_test::tags(texto).join(' '), esperado);

    nfe_test::confere(texto, "fe.txt");
}

// The payment indicator ("B|") and the carrier's number record of the note.
void confereTransporte(const QString& texto, const QString& indPag, const QString& transporte) {
    EXPECT_EQ(registro(texto, "B").section('|', 4, 4), indPag);
    // The first three characters of the expected text are its tag, so the one string both picks
    // the record and gives its content.
    EXPECT_EQ(registro(texto, transporte.left(3)), transporte);
}

TEST_F(RegistrosFE, OneCarrierWithLinesAtZeroAndThirtyDaysGivesIndicatorOne) {
    confereTransporte(textoDe(posta()), "1", "X04|22333445000126|");
}

TEST_F(RegistrosFE, ReceptionsByDifferentCarriersLeaveNoCarrierAndIndicatorTwo) {
    // The payment lines stay at 50 and 50; a reception without a carrier beside the one of carrier
    // 31 is enough to move the indicator from 1 to 2.
    recepcao(QVariant());
    const QString texto = textoDe(posta());
    confereTransporte(texto, "2", "X05| |");
    EXPECT_EQ(registro(texto, "X03"), "X03| | | | | |");
}

TEST_F(RegistrosFE, LinesOfZeroDaysOnlyGiveIndicatorZero) {
    exec("DELETE FROM KARVO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA WHERE CODIGO_FORMA_PAGAMENTO = 30");
    exec("UPDATE KARVO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA SET PORCENTAGEM = 100");
    confereTransporte(textoDe(posta()), "0", "X04|22333445000126|");
}

TEST_F(RegistrosFE, WithoutOriginIcmsTheNoteHasOnlyItsOwnItems) {
    const QString texto = textoDe(posta(0));
    EXPECT_FALSE(texto.contains("DESPESAS ACESSORIAS"));
    EXPECT_EQ(nfe_test::tags(texto).count("H"), 2);
}

TEST_F(RegistrosFE, ANoteWithoutItsSupplierIsNotReturnedAndAnUnknownKindReadsNothing) {
    const double nota = posta();
    // Done after posting, so the note exists and only its supplier cannot be found.
    exec("UPDATE KARVO_MAT.NOTA_ENTRADA SET CODIGO_FORNECEDOR = 99999 WHERE SEQUENCIAL_NOTA_ENTRADA = :n", {{"n", nota}});
    EXPECT_TRUE(textoDe(nota).isEmpty());

    // Counted after textoDe() has run its own statements; an equal count afterwards shows that the
    // unknown kind is refused before any statement is run.
    const quint64 antes = session->statementCount();
    EXPECT_THROW(nfe::DadosNFe(*session, QStringLiteral("XX")), nfe::ETipoNFe);
    EXPECT_EQ(session->statementCount(), antes);
}

}  // namespace
