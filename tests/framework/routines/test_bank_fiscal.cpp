// Bank-slip checks, fiscal, integration and permission look-ups.
#include "tests/framework/routines/hostdb_fixture.h"

#include "framework/routines/bank_slips.h"
#include "framework/routines/fiscal_lookups.h"

#include "hostdb/routines.h"
#include "ui/guard.h"
#include "ui/testing/script.h"

namespace {

using routines_test::HostDbTest;
using ui::Prompt;

// Sets up one bank whose own account is 100, and three accounts shown as 1234-5, 999-0 and 777-1.
// Only account 100 has a homologation row for charge type 12. The titles differ in where their
// account comes from and in which note they belong to, so each test can isolate one step of the
// decision. New titles or accounts here can change how many warnings the note test gets.
class RoutinesBankSlips : public HostDbTest {
protected:
    void SetUp() override {
        HostDbTest::SetUp();
        exec("INSERT INTO KARVO_FIN.BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE) VALUES (1, 'Banco', 100)");
        for (auto [seq, conta, digito] : {std::tuple{100, "1234", "5"}, {200, "999", "0"}, {300, "777", "1"}})
            exec(
                "INSERT INTO KARVO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, NUMERO_CONTA, DIGITO) "
                "VALUES (:s, 1, :c, :d)",
                {{"s", seq}, {"c", conta}, {"d", digito}});
        // The flag is 0 on purpose: the row's existence is what the checks go by.
        exec(
            "INSERT INTO KARVO_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, HOMOLOGADO) "
            "VALUES (12, 100, 0)");
        // title, own account, correspondent account, note
        const std::tuple<int, QVariant, QVariant, QVariant> titulos[] = {
            {1, {}, {}, 50}, {2, 200, {}, {}}, {3, 200, 100, {}}, {4, 200, {}, 60}, {5, 300, {}, 60}, {6, 200, {}, 60}};
        // An empty QVariant is bound as NULL. Title 1 therefore has no account of its own and
        // falls back to the bank's, while title 3 has both its own account 200 and the
        // correspondent 100.
        for (const auto& [t, conta, correspondente, nota] : titulos) {
            exec(
                "INSERT INTO KARVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_BANCO, ID_ESPECIE_COBRANCA, "
                "SEQUENCIAL_CONTA_CORRENTE, SEQ_CONTA_CORRESPONDENTE) VALUES (:t, 1, 12, :c, :r)",
                {{"t", t}, {"c", conta}, {"r", correspondente}});
            // Titles 2 and 3 get no link row and so belong to no note.
            if (!nota.isNull())
                exec(
                    "INSERT INTO KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                    "SEQUENCIAL_NOTA_SAIDA) VALUES (:t, :n)",
                    {{"t", t}, {"n", nota}});
        }
        for (int nota : {50, 60})
            exec("INSERT INTO KARVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA) VALUES (:n)", {{"n", nota}});
        // Only note 50 gets a fiscal record, in the state that blocks printing. Note 60 has none,
        // and that alone does not stop its slips.
        exec(
            "INSERT INTO KARVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SEQUENCIAL_NOTA_SAIDA, SITUACAO, FORMA_EMISSAO) "
            "VALUES (1, 50, 'P', 1)");
    }
    // The text has to follow the program's message to the letter: charge type 12 is padded to five
    // digits and two spaces come after it.
    static QString naoHomologada(const QString& conta) {
        return "ATENÇÃO: Não está homologada a impressão de boleto para a conta " + conta +
               ", espécie de cobrança 00012  e não será possível a emissão do boleto, por favor, contacte o "
               "administrador do sistema!";
    }
    ui::testing::Script script;
};

TEST_F(RoutinesBankSlips, Homologation) {
    EXPECT_TRUE(BoletoHomologado("1234-5", true, 100, 12));  // a row, whatever its flag
    // The second argument decides whether a refusal is shown. With false nothing appears, which is
    // why only one prompt has been seen by the end of the test.
    EXPECT_FALSE(BoletoHomologado("999-0", false, 200, 12));
    script.expect(Prompt::Box, naoHomologada("999-0"), IDOK);
    EXPECT_FALSE(BoletoHomologado("999-0", true, 200, 12));
    ASSERT_EQ(script.seen().size(), 1);
    EXPECT_EQ(script.seen()[0].text, naoHomologada("999-0"));
    EXPECT_EQ(script.seen()[0].caption, ".:: Advertência ::.");
    EXPECT_EQ(script.seen()[0].flags, MB_ICONWARNING);
}

TEST_F(RoutinesBankSlips, TitleAccountAndNoteTransmission) {
    EXPECT_FALSE(PodeImprimirBoleto(999));  // no title: no message
    // With this state note 50 no longer holds title 1 back, so the next checks depend on the
    // choice of account alone.
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'A'");
    EXPECT_TRUE(PodeImprimirBoleto(1));  // the bank's account
    // The title's own account 200 has no homologation, so a true answer can only come from the
    // correspondent account 100.
    EXPECT_TRUE(PodeImprimirBoleto(3));  // the correspondent account first
    script.expect(Prompt::Box, naoHomologada("999-0"));
    EXPECT_FALSE(PodeImprimirBoleto(2));  // its own account

    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'P'");
    script.expect(Prompt::Box, "ATENÇÃO: o boleto só poderá ser impresso após a transmissão da nota !");
    // Account 100 is still accepted; what stops title 1 now is its note, in state 'P' with normal
    // emission.
    EXPECT_FALSE(PodeImprimirBoleto(1));
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET FORMA_EMISSAO = 9");
    // The state is still 'P'; changing the form of emission to 9 is enough to let the slip
    // through.
    EXPECT_TRUE(PodeImprimirBoleto(1));  // contingency emission
    script.verify();
}

TEST_F(RoutinesBankSlips, EveryGroupOfTheNoteIsChecked) {
    // titles 4 and 6 share account 200, title 5 is in 300: two groups, two warnings
    script.expect(Prompt::Box, naoHomologada("999-0"));
    script.expect(Prompt::Box, naoHomologada("777-1"));
    // The check must not stop at the first refused group, or the second scripted warning would be
    // left over.
    EXPECT_FALSE(PodeImprimirBoletosNota(60));
    script.verify();
    // With account 300 accepted only the group of account 200 is refused. The flag column is not
    // even filled in, as the row is what counts.
    exec("INSERT INTO KARVO_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE) VALUES (12, 300)");
    script.expect(Prompt::Box, naoHomologada("999-0"));
    EXPECT_FALSE(PodeImprimirBoletosNota(60));
    exec("INSERT INTO KARVO_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE) VALUES (12, 200)");
    EXPECT_TRUE(PodeImprimirBoletosNota(60));
    EXPECT_TRUE(PodeImprimirBoletosNota(70));  // a note without titles
    script.verify();
}

class RoutinesFiscal : public HostDbTest {
protected:
    ui::testing::Script script;
};

// The list is built on first use and shared by the whole test program, so a test has to clear it
// before it counts calls.
std::vector<QVariantList>& chamadas() {
    static std::vector<QVariantList> c;
    return c;
}

// A namespace-level object, so both procedures are registered before any test runs. RECEBE notes
// the arguments it gets, and FALHA raises an application error. The 2 and 3 cover the two ways the
// test calls them: key and operation letter, with or without a further text.
const hostdb::Registrar procedimentoTeste{
    {"KARVO_MAT.PKG_TESTE_INTEGRACAO.RECEBE",
     false,
     2,
     3,
     {},
     [](hostdb::CallContext& c) {
         chamadas().push_back(QVariantList(c.args.begin(), c.args.end()));
         return QVariant();
     }},
    {"KARVO_MAT.PKG_TESTE_INTEGRACAO.FALHA",
     false,
     2,
     3,
     {},
     [](hostdb::CallContext&) -> QVariant { hostdb::raiseApplicationError(20001, "Integração recusada"); }},
};

TEST_F(RoutinesFiscal, IntegrationSwitchesAndCalls) {
    EXPECT_FALSE(IntegracaoProtheusAtiva());
    exec("INSERT INTO KARVO_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL) VALUES (1, 'ERP Protheus', NULL)");
    // The row alone is not enough: without a URL the integration counts as off.
    EXPECT_FALSE(IntegracaoProtheusAtiva());
    exec("UPDATE KARVO_MAT.INTEGRACAO_API SET URL = 'http://127.0.0.1:1/api'");
    EXPECT_TRUE(IntegracaoProtheusAtiva());
    exec("INSERT INTO KARVO_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL) VALUES (2, 'ValdraneWebhooks', NULL)");
    exec(
        "INSERT INTO KARVO_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, "
        "STORED_PROCEDURE) VALUES (1, 2, 'Reclassificacao', NULL)");
    EXPECT_FALSE(RecursoIntegracaoHabilitado("webhooks", "reclassificacao"));  // no URL
    exec("UPDATE KARVO_MAT.INTEGRACAO_API SET URL = 'http://127.0.0.1:1/hooks' WHERE ID_INTEGRACAO_API = 2");
    // API and resource are found without regard to case, and the API by part of its name. The
    // stored procedure is NULL here, so being enabled does not depend on it.
    EXPECT_TRUE(RecursoIntegracaoHabilitado("webhooks", "RECLASSIFICACAO"));
    // The resource is registered under API 2 only, so asking for it through the other API finds
    // nothing.
    EXPECT_FALSE(RecursoIntegracaoHabilitado("protheus", "Reclassificacao"));

    const std::tuple<int, const char*, const char*> recursos[] = {
        {2, "ACERTOPECUARISTA", "KARVO_MAT.PKG_TESTE_INTEGRACAO.RECEBE"},
        {3, "RECLASSIFICACAO", "KARVO_MAT.PKG_TESTE_INTEGRACAO.RECEBE"},
        {4, "ABATE", "KARVO_MAT.PKG_TESTE_INTEGRACAO.FALHA"},
        {5, "DESOSSA", "KARVO_MAT.PKG_TESTE_INTEGRACAO.RECEBE('1','I'); DELETE KARVO_MAT.INTEGRACAO_API; --"}};
    // All four resources go under API 1. The last one holds whole statements where a procedure
    // name belongs, for the refusal tested below.
    for (const auto& [id, nome, proc] : recursos)
        exec(
            "INSERT INTO KARVO_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, "
            "STORED_PROCEDURE) VALUES (:i, 1, :n, :p)",
            {{"i", id}, {"n", nome}, {"p", proc}});

    chamadas().clear();
    // The operation number becomes a letter, 1 giving "U" and 2 giving "D". Quotes inside the
    // values must arrive unchanged, and the third argument is passed on only when the caller gives
    // a text.
    EXPECT_TRUE(IntegraProtheus(riACERTOPECUARISTA, "15'7", 1));
    EXPECT_TRUE(IntegraProtheus(riRECLASSIFICACAO, "16", 2, "lote 'A'"));
    ASSERT_EQ(chamadas().size(), 2u);
    EXPECT_EQ(chamadas()[0], QVariantList({"15'7", "U"}));
    EXPECT_EQ(chamadas()[1], QVariantList({"16", "D", "lote 'A'"}));

    script.expect(Prompt::Information,
                  "Recurso (PRODUTO) não lozalizado no Console de Integração. Por favor verifique.");
    // No resource row exists for this one, so the call ends with a message that names it.
    EXPECT_FALSE(IntegraProtheus(riPRODUTO, "1", 0));
    script.expect(Prompt::Information, "Integração recusada");
    // The procedure's own error becomes a message and a false result; it does not reach the caller
    // as an exception.
    EXPECT_FALSE(IntegraProtheus(riABATE, "1", 0));
    script.expect(Prompt::Information, "Nome de procedimento inválido");
    EXPECT_FALSE(IntegraProtheus(riDESOSSA, "1", 0));
    // None of the three refused calls got as far as RECEBE.
    EXPECT_EQ(chamadas().size(), 2u);
    // Both API rows are still there, so the DELETE in the stored name was not run.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KARVO_MAT.INTEGRACAO_API").toInt(), 2);
    script.verify();
}

TEST_F(RoutinesFiscal, TaxLookups) {
    exec(
        "INSERT INTO KARVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, OPERACAO, TIPO_NATUREZA, OPERACAO_ST_DIEF, "
        "OPERACAO_ST_DIEF_SEM) VALUES (5109, 'S', 'S', 'COM', 'SEM')");
    // The first argument is a list of quoted operation types and must contain the type of the row,
    // 'S'. The last is a value that picks the column: 10.5 reads OPERACAO_ST_DIEF, 0 reads
    // OPERACAO_ST_DIEF_SEM.
    EXPECT_EQ(RetornaOperacaoSTDief("'S','E'", 5109, 10.5), QVariant("COM"));
    EXPECT_EQ(RetornaOperacaoSTDief("'S'", 5109, 0), QVariant("SEM"));
    // When the type is not in the list the answer is a null value, not an empty text.
    EXPECT_TRUE(RetornaOperacaoSTDief("'E'", 5109, 1).isNull());
    // Anything beyond quoted items in the list is refused with an exception instead of becoming
    // part of the condition.
    EXPECT_THROW(RetornaOperacaoSTDief("'E') OR (1=1", 5109, 1), std::invalid_argument);

    exec("INSERT INTO KARVO_MAT.ESTADO (UF, CODIGO_REGIAO_UF) VALUES ('MS', 'CO')");
    exec("INSERT INTO KARVO_FIN.CLIENTE (CODIGO_CLIENTE, UF) VALUES (70, 'MS')");
    exec("INSERT INTO KARVO_FIN.CLIENTE (CODIGO_CLIENTE, UF) VALUES (71, '  ')");
    // The region is found through the customer's state. A blank state (71) and an unknown customer
    // (72) both give an empty text.
    EXPECT_EQ(RegiaoUFCliente(70), "CO");
    EXPECT_EQ(RegiaoUFCliente(71), "");
    EXPECT_EQ(RegiaoUFCliente(72), "");

    for (auto [codigo, flag] : {std::pair{"102", 1}, {"02", 1}, {"161", 1}, {"160", 1}, {"115", 0}, {"253", 1}})
        exec(
            "INSERT INTO KARVO_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, TRIBUTACAO_MONOFASICA) "
            "VALUES (:c, :f)",
            {{"c", codigo}, {"f", flag}});
    const std::pair<const char*, bool> monofasica[] = {{"102", true},  {"02", false}, {"161", true}, {"160", false},
                                                       {"115", false}, {"253", true}, {"999", false}};
    // The flag alone does not decide: 02 and 160 are stored with 1 and still give false, while
    // 102, 161 and 253 give true. 115 fails on its flag of 0, and 999 has no row.
    for (const auto& [codigo, esperado] : monofasica) EXPECT_EQ(TributacaoMonofasica(codigo), esperado) << codigo;

    exec("INSERT INTO KARVO_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, UNIDADE_TRIBUTAVEL) VALUES (9, 'KG')");
    exec(
        "INSERT INTO KARVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, ID_CLASSIFICACAO_FISCAL) VALUES (5, 'ABC', 9)");
    exec("INSERT INTO KARVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO) VALUES (6, 'DEF')");
    EXPECT_EQ(UnidadeTributavelProduto(5), "KG");
    // Product 6 has no fiscal classification, which gives an empty unit and no error.
    EXPECT_EQ(UnidadeTributavelProduto(6), "");

    // No row means 0. Once the row for type 'P' exists only that type changes; 'E' on the same
    // product stays at 0.
    EXPECT_EQ(TributacaoMonofasicaProduto("P", 5), 0);
    exec(
        "INSERT INTO KARVO_VEN.PRODUTO_ORIGEM_COMBUSTIVEL (ID_PRODUTO_ORIGEM_COMBUSTIVEL, SEQUENCIAL_PRODUTO, TIPO, "
        "TRIBUTACAO_MONOFASICA) VALUES (1, 5, 'P', 1)");
    EXPECT_EQ(TributacaoMonofasicaProduto("P", 5), 1);
    EXPECT_EQ(TributacaoMonofasicaProduto("E", 5), 0);

    exec(
        "INSERT INTO KARVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, SOMA_IPI_BASE_ICMS) "
        "VALUES (3, 'Consumidor final', 1)");
    exec("INSERT INTO KARVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) VALUES (4, 'Revenda')");
    // The flag comes from the order category: 1 in category 3, and NULL in category 4, which
    // counts as 0.
    EXPECT_EQ(SomaIpiBaseIcmsProduto("ABC", 3, 70), 1);
    EXPECT_EQ(SomaIpiBaseIcmsProduto("ABC", 4, 70), 0);
    EXPECT_EQ(SomaIpiBaseIcmsProduto("XYZ", 3, 70), 0);  // no such product
}

TEST_F(RoutinesFiscal, FinanceFunctions) {
    const QDateTime vencimento(QDate(2024, 6, 10), QTime(0, 0));
    // A release must exist for the title: with no row the answer is 0. The later calls change one
    // value at a time, first the user and then the due date, and each change loses the match.
    EXPECT_EQ(VerificaLiberacaoVencimento("NF-15", "OPERADOR", 1, 300, vencimento), 0);
    exec(
        "INSERT INTO KARVO_FIN.LIBERACAO_VENCIMENTO_PAGAR (ID_LIBERACAO_VENCIMENTO_PAGAR, CODIGO_EMPRESA, "
        "CODIGO_FORNECEDOR, NUMERO_TITULO, DATA_VENCIMENTO, USUARIO_LIBERADO) "
        "VALUES (1, 1, 300, 'NF-15', TO_DATE('10/06/2024','DD/MM/YYYY'), 'OPERADOR')");
    EXPECT_EQ(VerificaLiberacaoVencimento("NF-15", "OPERADOR", 1, 300, vencimento), 1);
    EXPECT_EQ(VerificaLiberacaoVencimento("NF-15", "OUTRO", 1, 300, vencimento), 0);
    EXPECT_EQ(VerificaLiberacaoVencimento("NF-15", "OPERADOR", 1, 300, vencimento.addDays(1)), 0);

    // Even a valid number gives an empty text until the configuration row exists. The row added
    // next sets neither separator nor mask, so the defaults apply: "/" and two digits, turning
    // instalment 2 into "02".
    EXPECT_EQ(FormataNumeroTitulo("123", "", "", 1, 2), "");  // no configuration row
    exec("INSERT INTO KARVO.CONFIG_KARVO (ATIVA_LOG_AUDITORIA) VALUES (1)");
    EXPECT_EQ(FormataNumeroTitulo("123", "", "", 1, 2), "123/02");
    // Spaces around the number are trimmed, and the caller's separator and mask replace the
    // defaults: "-" and "000" give "-002".
    EXPECT_EQ(FormataNumeroTitulo(" 123 ", "-", "000", 1, 2), "123-002");
    // Without an instalment the separator is dropped as well.
    EXPECT_EQ(FormataNumeroTitulo("123", "", "", 1, QVariant()), "123");
}

TEST_F(RoutinesFiscal, RegistryChecks) {
    exec(
        "INSERT INTO KARVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, IGNORAR_CONSULTA_SEFAZ) "
        "VALUES (10, 10, 'Ignorada', 1)");
    exec("INSERT INTO KARVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (11, 11, 'Consultada')");
    // Consulting is the default: code 0 and the unknown 99 both give true, and only an entity
    // flagged to be ignored gives false.
    EXPECT_TRUE(ConsultaSefazEntidade(0));
    EXPECT_FALSE(ConsultaSefazEntidade(10));
    EXPECT_TRUE(ConsultaSefazEntidade(11));
    EXPECT_TRUE(ConsultaSefazEntidade(99));

    exec(
        "INSERT INTO KARVO_VEN.PARAMETROS (CODIGO_EMPRESA, CONSULTAR_SEFAZ_PEDIDO, CONSULTAR_SEFAZ_OC_ORIGINACAO) "
        "VALUES (1, 1, 1)");
    // Two things must agree: the company's parameter for this origin is on, and the entity is not
    // flagged to be ignored, as 10 is.
    EXPECT_TRUE(ConsultaSefazCadastro("PEDIDO", 1, 11));
    EXPECT_FALSE(ConsultaSefazCadastro("PEDIDO", 1, 10));
    // The origin is compared with its exact case.
    EXPECT_FALSE(ConsultaSefazCadastro("pedido", 1, 11));
    EXPECT_FALSE(ConsultaSefazCadastro("FATSAIDA", 1, 11));
    EXPECT_FALSE(ConsultaSefazCadastro("PEDIDO", 2, 11));  // a company without parameters
    // Company 0 stands for the session's current company. None is set yet, so no parameters are
    // found; after SET_EMPRESA(1) the same call uses those of company 1, and a null company does
    // the same.
    EXPECT_FALSE(ConsultaSefazCadastro("OCORIGINACAO", 0, 11));  // no current company yet
    exec("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(1); END;");
    EXPECT_TRUE(ConsultaSefazCadastro("OCORIGINACAO", 0, 11));
    EXPECT_TRUE(ConsultaSefazCadastro("OCORIGINACAO", QVariant(), 0));
}

TEST_F(RoutinesFiscal, Permissions) {
    const QString semPermissao =
        "O seu Usuário não tem Permissão para Manifestar um CTe (Cadastro de Funcionário aba \"Permissões\" sub-aba "
        "\"CTe\". Por Favor Verifique!";
    script.expect(Prompt::Warning, semPermissao);  // no employee row
    // The warning is shown first, then EAbort leaves the caller's operation.
    EXPECT_THROW(PermiteFaturarCTe(), EAbort);
    exec(
        "INSERT INTO KARVO_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, CTE_PERMITIR_FATURAR) VALUES (1, 'KARVO', NULL)");
    // A NULL permission lets the user through; only a 0 or a missing employee row refuses.
    EXPECT_NO_THROW(PermiteFaturarCTe());
    exec("UPDATE KARVO_RH.FUNCIONARIO SET CTE_PERMITIR_FATURAR = 0");
    script.expect(Prompt::Warning, semPermissao);
    EXPECT_THROW(PermiteFaturarCTe(), EAbort);

    exec("INSERT INTO KARVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) VALUES (3, 'A', 1)");
    exec("INSERT INTO KARVO_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) VALUES (4, 'B', 0)");
    // Category 0 must be answered without touching the database, so the session's statement count
    // may not move.
    const quint64 antes = session->statementCount();
    EXPECT_TRUE(CategoriaPedidoAtiva(0));
    EXPECT_EQ(session->statementCount(), antes);
    EXPECT_TRUE(CategoriaPedidoAtiva(3));
    script.expect(Prompt::Box, "Atenção! Esta categoria está desativada!");
    EXPECT_FALSE(CategoriaPedidoAtiva(4));
    script.expect(Prompt::Box, "Categoria não cadastrada!");
    EXPECT_FALSE(CategoriaPedidoAtiva(5));
    ASSERT_EQ(script.seen().size(), 4);
    // Entries 0 and 1 are the two permission warnings, so the category prompts start at 2. An
    // inactive category shows the error icon, an unknown one the warning icon.
    EXPECT_EQ(script.seen()[2].flags, MB_ICONERROR);
    EXPECT_EQ(script.seen()[3].flags, MB_ICONWARNING);
    EXPECT_EQ(script.seen()[3].caption, "Atenção");
    script.verify();
}

}  // namespace
