// Instructions for many titles: the search condition, the listed titles kept
// out, Truncar, the confirmation whole or not at all with the species' fine
// and interest, and the return of goods' code, complement and closing check.
#include "tests/support/demo_fixture.h"
#include "tests/support/fault_harness.h"

#include "receivables/instructions_batch/instrucoes_lote.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

namespace lote = receivables::lote;

// Runs the batch instruction functions against the session of the demo database and reads the
// tables back to see what was written. The tests of the SQL builders execute the text they get, so
// a clause counts by the rows it returns; the calculation tests pass tables of inputs and expected
// results. Tests that write call titulos() first, because the later steps lean on its two titles
// and on order 96900, and they build their input rows with linha(). The two confirmation paths
// treat the transaction differently: Confirma leaves none open, while ConfirmaDevolucao works
// inside the one its caller began.
class InstrucoesLote : public karvo_test::DemoTest {
protected:
    // Two open titles of their own: a miscellaneous one of another bank and
    // one of a sales order.
    void titulos() {
        // The fine, daily interest and abatement start at zero, so a later value other than zero
        // can only come from the code under test.
        exec("INSERT INTO KARVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR, "
             "ORIGEM, CODIGO_BANCO, MULTA, MORA_DIARIA, ABATIMENTO) VALUES (96001, 1, 'LT-96001', 1000, 'D', 1, 0, 0, 0)");
        exec("INSERT INTO KARVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR, "
             "ORIGEM, CODIGO_BANCO, MULTA, MORA_DIARIA, ABATIMENTO) VALUES (96002, 1, 'LT-96002', 500, 'P', 1, 0, 0, 0)");
        // Order 96900 is the only link from title 96002 to the shipment items and to the return
        // context used further down; changing the number here breaks both.
        exec("INSERT INTO KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) "
             "VALUES (96002, 96900)");
    }
    // A null especie means the row changes no species; the tests fill it only for code 8, whose
    // complement "2" repeats the species key.
    lote::LinhaInstrucao linha(qint64 titulo, int codigo, const QString& complemento, QVariant especie = {}) {
        lote::LinhaInstrucao l;
        l.titulo = titulo;
        l.codigo = codigo;
        l.data = QDate(2026, 12, 28);
        l.complemento = complemento;
        l.observacao = ".";
        l.especie = especie;
        return l;
    }
    int instrucoes(qint64 titulo) {
        return conta("SELECT COUNT(*) FROM KARVO_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                     {{"T", titulo}});
    }
};

// Despite the name, the result is rounded to two places, with halves going up. The double nearest
// to 2.675 lies slightly below it, so plain rounding would give 2.67; the guard has to lift it to
// 2.68. It must stay small, since 1.2349 still has to give 1.23.
TEST_F(InstrucoesLote, TruncarHalfUpWithItsGuard) {
    const struct {
        double valor, esperado;
    } casos[] = {{0, 0},          {1.234, 1.23}, {1.235, 1.24}, {1.2349, 1.23}, {2.675, 2.68},
                 {10.005, 10.01}, {99.999, 100}, {7, 7},        {0.1 + 0.2, 0.3}};
    // The tolerance is far below one cent, so it absorbs binary noise such as 0.1 + 0.2 without
    // letting a wrong rounding pass.
    for (const auto& c : casos) EXPECT_NEAR(lote::Truncar(c.valor), c.esperado, 1e-9) << c.valor;
}

// Column and operator become part of the SQL text and so must come from fixed lists, while the
// typed value travels as a bind parameter.
TEST_F(InstrucoesLote, SearchBindsItsValueAndNamesOnlyListColumns) {
    const QStringList campos = lote::CamposTitulo();
    // The quote in this name would close the quoted identifier and let the rest run as SQL, so the
    // name has to be refused before any text is built.
    EXPECT_THROW(lote::CondicaoPesquisa(campos, "Favorecido\" OR 1=1 --", "Contendo", "x"), std::invalid_argument);
    // The list knows its columns by their output names: "Numero" is accepted, the table's own
    // column name is not.
    EXPECT_THROW(lote::CondicaoPesquisa(campos, "NUMERO_TITULO", "=", "x"), std::invalid_argument);
    // The column is valid here, so the exception can only come from the operator.
    EXPECT_THROW(lote::CondicaoPesquisa(campos, "Numero", "LIKE", "x"), std::invalid_argument);
    // With no keys there must be no clause at all, because an empty NOT IN () is not valid SQL.
    EXPECT_EQ(lote::ExclusaoTitulos({}), "");
    EXPECT_EQ(lote::ExclusaoTitulos({3, 96001}), "WHERE \"Chave\" NOT IN (3,96001)");

    // Over a small list: a typed "%" or "_" matches itself, empty "Contendo" every non-null row.
    const QString base = "SELECT * FROM (SELECT 1 \"Chave\", 'A_B 50%' \"Favorecido\" FROM DUAL UNION ALL "
                         "SELECT 2, 'AXB 500' FROM DUAL UNION ALL SELECT 3, NULL FROM DUAL UNION ALL "
                         "SELECT 4, 'CASA' FROM DUAL)\n";
    // Appends the condition to the small list, binds whatever parameters it brought and returns
    // the matching keys. ORDER BY 1 fixes the order, which the list comparisons depend on.
    const auto chaves = [&](const QString& op, const QString& valor) {
        const lote::Condicao c = lote::CondicaoPesquisa(campos, "Favorecido", op, valor);
        auto q = session->prepare(base + c.sql + "\nORDER BY 1");
        for (const auto& [k, v] : c.params) q->bind(k, v);
        q->execute();
        QList<int> r;
        while (q->next()) r << q->value(0).toInt();
        return r;
    };
    // Unescaped, "_" would match any character and return rows 1, 2 and 4.
    EXPECT_EQ(chaves("Contendo", "_"), QList<int>({1}));
    // Unescaped, the percent sign would also let 'AXB 500' through, since it contains "50".
    EXPECT_EQ(chaves("Contendo", "50%"), QList<int>({1}));
    EXPECT_EQ(chaves("Contendo", ""), QList<int>({1, 2, 4}));
    // The value is trimmed before the search; with its leading blank kept, nothing would start
    // with it.
    EXPECT_EQ(chaves("Iniciado", " AXB "), QList<int>({2}));
    EXPECT_EQ(chaves("Finalizado", "SA"), QList<int>({4}));
    EXPECT_EQ(chaves("=", "CASA"), QList<int>({4}));
    // Row 3 is missing because comparing NULL with "<>" is not true in SQL.
    EXPECT_EQ(chaves("<>", "CASA"), QList<int>({1, 2}));
}

TEST_F(InstrucoesLote, TitleListAndClosedFolders) {
    titulos();
    // Binds 0 for both company parameters, which still lets the titles of company 1 through. The
    // extra parameters carry the binds of the search condition or of the species filter.
    const auto chaves = [&](const QString& sql, const hostdb::Params& extra = {}) {
        auto q = session->prepare(sql);
        q->bind("empresa", 0);
        q->bind("codigo_empresa_local", 0);
        for (const auto& [k, v] : extra) q->bind(k, v);
        q->execute();
        QList<qint64> r;
        while (q->next()) r << q->value(0).toLongLong();
        return r;
    };
    const lote::Condicao c = lote::CondicaoPesquisa(lote::CamposTitulo(), "Numero", "Iniciado", "LT-9");
    // The title query goes in first and the search wraps it, so the condition can use the output
    // column names.
    const QString pesquisa = lote::SqlPesquisa(lote::SqlTitulos(lote::Periodo::Nenhum), c.sql);
    EXPECT_EQ(chaves(pesquisa, c.params), QList<qint64>({96001, 96002}));
    // A listed title leaves the list, and comes back when its row goes.
    EXPECT_EQ(chaves(lote::SqlSemListados(pesquisa, {96001}), c.params), QList<qint64>({96002}));
    EXPECT_EQ(chaves(lote::SqlSemListados(pesquisa, {}), c.params).size(), 2);
    // A settlement date is enough to take the title out of the search.
    exec("UPDATE KARVO_FIN.TITULO_RECEBER SET DATA_BAIXA = SYSDATE WHERE SEQUENCIAL_TITULO_RECEBER = 96001");
    EXPECT_EQ(chaves(pesquisa, c.params), QList<qint64>({96002}));

    // 96002's order went on a shipment; bound for the bank once the shipment closes.
    exec("UPDATE KARVO_FIN.TITULO_RECEBER SET SEQUENCIAL_ESPECIE_TITULO = 10, ID_ESPECIE_COBRANCA = 2 "
         "WHERE SEQUENCIAL_TITULO_RECEBER = 96002");
    // DATA_BAIXA is left null, so the shipment starts open and the first folder check must not
    // find the title.
    exec("INSERT INTO KARVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (96950, 1)");
    exec("INSERT INTO KARVO_VEN.ITEM_ROMANEIO (ID_ITEM_ROMANEIO, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO) "
         "VALUES (96951, 96950, 96900)");
    // A second item of the same order gives the join two rows for one title; the count of 1 below
    // shows that the title is still listed once.
    exec("INSERT INTO KARVO_VEN.ITEM_ROMANEIO (ID_ITEM_ROMANEIO, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO) "
         "VALUES (96952, 96950, 96900)");
    // False asks for the list without the species filter, so no CODIGO_ESPECIE is bound.
    const auto pastas = [&] { return chaves(lote::SqlPastasFechadas(false)).contains(96002); };
    EXPECT_FALSE(pastas());
    exec("UPDATE KARVO_VEN.ROMANEIO SET DATA_BAIXA = SYSDATE WHERE SEQUENCIAL_ROMANEIO = 96950");
    EXPECT_EQ(chaves(lote::SqlPastasFechadas(false)).count(96002), 1);
    const QString especie = scalar("SELECT CODIGO_ESPECIE FROM KARVO_FIN.ESPECIE_TITULO "
                                   "WHERE SEQUENCIAL_ESPECIE_TITULO = 10").toString();
    EXPECT_TRUE(chaves(lote::SqlPastasFechadas(true), {{"CODIGO_ESPECIE", especie}}).contains(96002));
    EXPECT_TRUE(chaves(lote::SqlPastasFechadas(true), {{"CODIGO_ESPECIE", "XX"}}).isEmpty());
    // An instruction not sent to the bank keeps it; one that is takes it out.
    lote::Confirma(*session, {linha(96002, 7, "Praça")});
    EXPECT_TRUE(pastas());
    lote::Confirma(*session, {linha(96002, 6, "5 dias")});
    EXPECT_FALSE(pastas());
}

// An accepted complement gives no value and a refused one gives the message to show. "31/02/2026"
// has the right shape but is no calendar day, and a mask left blank is refused with the same
// message.
TEST_F(InstrucoesLote, ComplementChecksOfTheDialog) {
    const struct {
        const char *tipo, *complemento;
        std::optional<QString> mensagem;
    } casos[] = {{"N", "-1", QString::fromUtf8("Não são permitidos valores negativos!")},
                 {"N", "1.234,56", std::nullopt},
                 {"N", "0", std::nullopt},
                 {"D", "31/12/2026", std::nullopt},
                 {"D", "31/02/2026", QString::fromUtf8("Data inválida. Por favor, verifique!")},
                 {"D", "  /  /    ", QString::fromUtf8("Data inválida. Por favor, verifique!")},
                 {"C", "", std::nullopt},
                 {"V", ".", std::nullopt}};
    for (const auto& c : casos) EXPECT_EQ(lote::VerificaComplemento(c.tipo, c.complemento), c.mensagem) << c.complemento;
    // Text that is no number at all throws instead of returning a message.
    EXPECT_THROW(lote::VerificaComplemento("N", "cinco"), std::invalid_argument);
}

TEST_F(InstrucoesLote, SpeciesChangeNeedsAnAccountOfItsBank) {
    // Species 2 is Bradesco's; company 1 has company 2 as a branch.
    const QString matriz = scalar("SELECT MIN(CC.NUMERO_CONTA) FROM KARVO_FIN.CONTA_CORRENTE CC, KARVO_FIN.AGENCIA AG "
                                  "WHERE AG.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA AND AG.CODIGO_BANCO = 237 "
                                  "AND CC.CODIGO_EMPRESA = 1").toString();
    // An empty number would take the path for an account not informed and make the head company
    // check fail for the wrong reason.
    ASSERT_FALSE(matriz.isEmpty());
    const QString naoPertence =
        QString::fromUtf8("Conta Corrente não cadastrada ou não pertence ao banco da Espécie de Cobrança!");
    EXPECT_EQ(lote::SelecionaConta(*session, 2, "2", "96010").chave, 9601);
    // Company 2 may use an account of its head company; the next check shows that this does not
    // work the other way round.
    EXPECT_GT(lote::SelecionaConta(*session, 2, "2", matriz).chave, 0);  // the head company's
    EXPECT_EQ(lote::SelecionaConta(*session, 2, "1", "96010").mensagem, naoPertence);  // a branch's, not the head's
    EXPECT_EQ(lote::SelecionaConta(*session, 2, "2", "45678").mensagem, naoPertence);   // another bank's
    EXPECT_TRUE(lote::SelecionaConta(*session, 2, "2", "").mensagem.startsWith(
        QString::fromUtf8("Conta Corrente não Informada!\rPreenchimento obrigatório")));
    EXPECT_EQ(lote::SelecionaConta(*session, 2, "", "96010").mensagem, QString::fromUtf8("Informe a Empresa Local!"));
    EXPECT_EQ(lote::SelecionaConta(*session, 1, "2", "96010").mensagem,
              QString::fromUtf8("Banco não informado na Epécie de Cobrança!"));
    EXPECT_EQ(lote::SelecionaConta(*session, 999, "2", "96010").mensagem,
              QString::fromUtf8("Espécie de Cobrança não cadastrada!"));
    EXPECT_EQ(lote::SelecionaConta(*session, "", "2", "96010").mensagem, QString::fromUtf8("Informe a Epécie de Cobrança!"));
    // An account number with anything but digits is refused by exception, not by a message.
    EXPECT_THROW(lote::SelecionaConta(*session, 2, "2", "96010' OR 1=1"), std::invalid_argument);
}

TEST_F(InstrucoesLote, ConfirmWritesEveryRowOrNone) {
    titulos();
    // 'D' date, 'N' abatement (changes ABATIMENTO), 'V' ".", and a species change to the 'CO' species.
    const std::vector<lote::LinhaInstrucao> linhas = {linha(96001, 5, "10/01/2027"), linha(96002, 2, "1.234,56"),
                                                      linha(96002, 4, "."), linha(96001, 8, "2", 2)};
    // Confirma writes to both tables: the instruction rows to the first, and changes such as the
    // abatement to the title itself.
    karvo_test::FaultHarness h(*session, {"KARVO_FIN.INSTRUCAO_TITULO", "KARVO_FIN.TITULO_RECEBER"});
    h.check = [&](const karvo_test::FaultRun& r) {
        // Holds for each run the harness checks, whatever its outcome; the row checks below apply
        // only when n is 0.
        EXPECT_FALSE(session->inTransaction());
        if (r.n != 0) return;
        EXPECT_EQ(instrucoes(96001), 2);
        EXPECT_EQ(instrucoes(96002), 2);
        // The complement is text in Brazilian notation, so "1.234,56" must reach the numeric
        // column as 1234.56.
        EXPECT_EQ(scalar("SELECT ABATIMENTO FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 96002")
                      .toDouble(),
                  1234.56);
        EXPECT_EQ(scalar("SELECT COMPLEMENTO FROM KARVO_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = 96002 "
                         "AND CODIGO_INSTRUCAO_COBRANCA = 4")
                      .toString(),
                  ".");
        EXPECT_EQ(scalar("SELECT USUARIO FROM KARVO_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = 96001 "
                         "AND CODIGO_INSTRUCAO_COBRANCA = 5")
                      .toInt(),
                  session->uid());
    };
    h.run([&] { lote::Confirma(*session, linhas); });
}

// The same setting works in opposite directions for the two charges. With METODO_C the interest is
// the species' 2 as it stands, otherwise 2% of 1.000,00, which is 20; the fine is 10% with
// METODO_C, which is 100, otherwise the plain 10. The lower-case row shows that case does not
// matter for the interest.
TEST_F(InstrucoesLote, SpeciesChangeFollowsBothSettings) {
    titulos();
    // Species 2: 'CO', bank 237, daily interest 2, fine 10; title 96001 'D' of 1.000,00 at bank 1.
    const struct {
        const char *mora, *multa;
        double moraDiaria, valorMulta;
    } casos[] = {{"METODO_C", "METODO_C", 2, 100}, {"metodo_c", "OUTRO", 2, 10}, {"", "METODO_C", 20, 100},
                 {"OUTRO", "", 20, 10}};
    for (const auto& c : casos) {
        exec("UPDATE KARVO.CONFIG_KARVO SET CALCULO_MORA = :A, CALCULO_MULTA = :B", {{"A", c.mora}, {"B", c.multa}});
        auto e = lote::EncargosEspecie(*session, 96001, 2);
        ASSERT_TRUE(e) << c.mora << c.multa;
        EXPECT_DOUBLE_EQ(e->moraDiaria, c.moraDiaria) << c.mora;
        EXPECT_DOUBLE_EQ(e->multa, c.valorMulta) << c.multa;
    }
    EXPECT_FALSE(lote::EncargosEspecie(*session, 96002, 2));  // not miscellaneous
    EXPECT_FALSE(lote::EncargosEspecie(*session, 96001, 1));  // a portfolio species
    exec("UPDATE KARVO_FIN.TITULO_RECEBER SET CODIGO_BANCO = 237 WHERE SEQUENCIAL_TITULO_RECEBER = 96001");
    EXPECT_FALSE(lote::EncargosEspecie(*session, 96001, 2));  // already at the species' bank
    // The settings left by the last case would give 20 and 10 if charges applied, so the zeros
    // below prove that Confirma leaves the title's charges alone when the bank stays the same.
    lote::Confirma(*session, {linha(96001, 8, "2", 2)});
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 96001 "
                    "AND MULTA = 0 AND MORA_DIARIA = 0"),
              1);
}

// The kind, full or partial return, broken weight and species together choose the code. Kind 0
// with species 2 gives 2 when partial and 1 when full, but 5 when full with broken weight, so that
// flag wins over the full return.
TEST_F(InstrucoesLote, ReturnCodeFromKindAndSpecies) {
    lote::ContextoDevolucao d;
    const struct {
        int tipo;
        bool integral, quebra;
        int especie;
        QVariant codigo;
    } casos[] = {{0, false, false, 2, 2}, {0, true, false, 2, 1}, {1, false, false, 1, 3}, {1, true, false, 1, 6},
                 {0, true, true, 2, 5},   {6, false, false, 1, 7}, {8, true, false, 1, 9}, {8, false, false, 2, 4}};
    for (const auto& c : casos) {
        d.tipo = c.tipo;
        d.integral = c.integral;
        d.quebraPeso = c.quebra;
        auto r = lote::CodigoDevolucao(*session, d, c.especie);
        ASSERT_TRUE(r) << c.tipo;
        EXPECT_EQ(r->toInt(), c.codigo.toInt()) << c.tipo << c.integral << c.especie;
    }
    d.tipo = 3;
    EXPECT_FALSE(lote::CodigoDevolucao(*session, d, 2));    // a kind without its own code
    // Back to a kind that has a code, so that the empty result below is due to the species alone.
    d.tipo = 0;
    EXPECT_FALSE(lote::CodigoDevolucao(*session, d, 999));  // no such species
}

// The context is changed step by step and never reset, so each expectation depends on the
// assignments above it and the order of the lines matters.
TEST_F(InstrucoesLote, ReturnComplement) {
    lote::ContextoDevolucao d;
    d.totalDesconto = 300;
    d.totalDesconto2 = 1200;
    d.totalIcmsSt = 34.56;
    d.totalGeral = 150.5;
    d.descontoSobrepreco = 12.345;
    EXPECT_EQ(lote::ComplementoDevolucao(d, 1000, 0, 900), "150,5");  // partial: TOTAL_GERAL
    d.integral = true;
    // A full return takes totalDesconto2 plus the ICMS ST, 1200 + 34.56, and stays under the limit
    // of 2000.
    EXPECT_EQ(lote::ComplementoDevolucao(d, 2000, 0, 2000), "1.234,56");
    // The same 1.234,56 is now above the last argument, 900, which caps it.
    EXPECT_EQ(lote::ComplementoDevolucao(d, 1000, 0, 900), "900");
    d.agrupado = 1;
    // A grouped return uses totalDesconto, 300, in place of the sum above; the next line caps it
    // at 250.
    EXPECT_EQ(lote::ComplementoDevolucao(d, 1000, 100, 900), "300");
    EXPECT_EQ(lote::ComplementoDevolucao(d, 350, 100, 250), "250");
    // Composition "O" takes precedence over the grouping still set and gives the over-price
    // discount, 12.345 rounded half up to 12,35.
    d.composicao = "O";
    EXPECT_EQ(lote::ComplementoDevolucao(d, 1000, 0, 900), "12,35");
}

TEST_F(InstrucoesLote, IntegralReturnClosingCheck) {
    titulos();
    // An older instruction on the same title, with the code that d.instrucaoIntegral names, so the
    // closing check has to count it too.
    exec("INSERT INTO KARVO_FIN.INSTRUCAO_TITULO (ID_INSTRUCAO_TITULO, SEQUENCIAL_INSTRUCAO_RECEBER, "
         "SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, COMPLEMENTO) VALUES (96500, 96500, 96002, 1, '100')");
    lote::ContextoDevolucao d;
    d.sequencialPedido = 96900;
    d.idDevolucao = 77;
    d.integral = true;
    d.instrucaoIntegral = 1;
    // The new 1.234,56 plus the older 100, so the first check finds no difference.
    d.totalDesconto = 1334.56;
    session->begin();  // the opener's transaction
    const auto chaves = lote::ConfirmaDevolucao(*session, {linha(96002, 1, "1.234,56")}, d);
    // Stops the test here if no key came back, since chaves[0] is read next.
    ASSERT_EQ(chaves.size(), 1u);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO WHERE ID_DEVOLUCAO_PEDIDO = 77 "
                    "AND SEQUENCIAL_INSTRUCAO_RECEBER = :K",
                    {{"K", chaves[0]}}),
              1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO.CLAUSULA_IN WHERE CHAVE = 5 AND NUMERO = 96002"), 1);
    // ConfirmaDevolucao must not commit: the caller still has to ask the closing question and may
    // undo everything.
    EXPECT_TRUE(session->inTransaction());
    // "1.234,56" and "100" sum to the discount: no question.
    EXPECT_FALSE(lote::VerificaFechamento(*session, d));
    d.totalDesconto = 1500;
    const auto pergunta = lote::VerificaFechamento(*session, d);
    ASSERT_TRUE(pergunta);
    EXPECT_EQ(*pergunta, QString::fromUtf8("Valor da Instrução (R$ 1.334,56) não confere com o Valor Total da "
                                           "Devolução (R$ 1.500,00). Deseja Continuar!"));
    // "No": only this opening's instruction goes; the older one stays.
    lote::ExcluiInstrucoes(*session, chaves);
    EXPECT_EQ(instrucoes(96002), 1);
    // Deleting the instruction must take its link to the return along with it.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO"), 0);
    session->rollback();
    // Not checked: partial, grouped, or settled by the over-price discount.
    d.integral = false;
    // The total is still the 1500 that raised the question above; a partial return is not compared
    // at all.
    EXPECT_FALSE(lote::VerificaFechamento(*session, d));
    // A return without its key is refused by the relation.
    d.idDevolucao = QVariant();
    EXPECT_THROW(lote::ConfirmaDevolucao(*session, {linha(96002, 1, "1")}, d), hostdb::Error);
}

}  // namespace
