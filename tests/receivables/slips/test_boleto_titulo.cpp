// The rules behind a title's slip actions and the database routines of the
// complementary and substitute titles, the bank withdrawal and the
// credit-bureau slip's temporary title.
#include "tests/support/demo_fixture.h"
#include "tests/support/fault_harness.h"

#include "receivables/slips/boleto_titulo.h"

#include <hostdb/clock.h>

using receivables::slips::PartesNumero;

TEST(BoletoTitulo, TheBatchQuestionIsSingularForOneTitleOnly) {
    // The count alone picks the wording: 1 gives "do boleto do Título selecionado", 3 gives the
    // plural in all three places.
    EXPECT_EQ(receivables::slips::PerguntaLoteBoletos(1),
              QString::fromUtf8("Confirma a geração do boleto do Título selecionado?"));
    EXPECT_EQ(receivables::slips::PerguntaLoteBoletos(3),
              QString::fromUtf8("Confirma a geração dos boletos dos Títulos selecionados?"));
    // The collection species is padded to five digits, so 41 prints as 00041, and the account
    // stands between spaces inside its quotes. The comparison is exact, so a change to either
    // breaks it.
    EXPECT_EQ(receivables::slips::TextoContaNaoHomologada("12345-6", 41),
              QString::fromUtf8("ATENÇÃO: Não está homologada a impressão de boleto para a conta \" 12345-6 \", espécie "
                                "de cobrança 00041 e não será possível a emissão do boleto, por favor, contacte o "
                                "administrador do sistema!"));
}

TEST(BoletoTitulo, OnlyAGeradoNaoWithInconsistenciesShowsTheButton) {
    struct Caso {
        QVariant gerado, qtde;
        bool botao;
    };
    // The values arrive as raw column variants. A count that is zero, null or not a number, such
    // as "x", must read as no inconsistencies, and a "Sim" hides the button even with 3 of them.
    for (const Caso& c : {Caso{QString::fromUtf8("Não"), 2, true}, Caso{QString::fromUtf8("Não"), 0, false},
                          Caso{QString::fromUtf8("Não"), "x", false}, Caso{QString::fromUtf8("Não"), QVariant(), false},
                          Caso{"Sim", 3, false}})
        EXPECT_EQ(receivables::slips::MostraBotaoInconsistencia(c.gerado, c.qtde), c.botao) << c.qtde.toString().toStdString();
}

TEST(BoletoTitulo, ATitleNumberIsCutAtTheCompanysSeparator) {
    struct Caso {
        const char* numero;
        const char* separador;
        const char* prefixo;
        const char* sufixo;
        qlonglong parcela;
    };
    // "123/7" shows that a slash also cuts, even when the company's separator is "-". In
    // "NF10-2-3-A" the prefix ends at the first cut, the digits 2 and 3 join into instalment 23,
    // and the trailing letter becomes the suffix. A number without a separator is all instalment,
    // with no prefix, while "ABC-", with nothing after the cut, counts as instalment 1.
    for (const Caso& c : {Caso{"123-1", "-", "123", "", 1}, Caso{"123/7", "-", "123", "", 7},
                          Caso{"NF10-2-3-A", "-", "NF10", "A", 23}, Caso{"123", "-", "", "", 123},
                          Caso{"ABC-", "-", "ABC", "", 1}}) {
        const auto p = PartesNumero(c.numero, c.separador);
        EXPECT_EQ(p.prefixo, c.prefixo) << c.numero;
        EXPECT_EQ(p.sufixo, c.sufixo) << c.numero;
        EXPECT_EQ(p.parcela, c.parcela) << c.numero;
    }
}

namespace {

class RotinasBoleto : public karvo_test::DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        // Several tests compare figures that the database has joined into text, such as 3145,3, so
        // the session's number format has to be set before their first query.
        exec("BEGIN KARVO.SET_NLS_PARAMETERS; END;");
    }
    // The COMMIT sits in the same block as the call, so an error raised by the routine leaves the
    // block before anything is committed. The tests vary the kind: VA takes the open value and VT
    // the updated one.
    void gera(const QVariant& titulo, const QString& numero, const QString& tipo, const QString& origem = "S") {
        exec("BEGIN KARVO_FIN.PKG_TITULO_RECEBER.GERA_TITULO_COMPLEMENTAR(:t, :n, 4100, 2, 237, 5, :v, :o, :tipo); "
             "COMMIT; END;",
             {{"t", titulo}, {"n", numero}, {"v", QDateTime(QDate(2027, 1, 20), QTime(0, 0))}, {"o", origem}, {"tipo", tipo}});
    }
    // Finds the generated title through the conversion that has this title as its origin, by
    // joining the conversion's items to themselves. MAX makes the query return one row in every
    // case: null when there is no conversion, the highest sequence when there are several.
    QVariant gerado(const QVariant& titulo) {
        return scalar("SELECT MAX(D.SEQUENCIAL_TITULO_DESTINO) FROM KARVO_FIN.ITEM_CONVERSAO_RECEBER O, "
                      "       KARVO_FIN.ITEM_CONVERSAO_RECEBER D "
                      " WHERE O.SEQUENCIAL_TITULO_ORIGEM = :T AND D.SEQUENCIAL_CONVERSAO = O.SEQUENCIAL_CONVERSAO",
                      {{"T", titulo}});
    }
    // As a member it is built before SetUp runs and lives until the fixture is destroyed, so the
    // whole test sees 16 December 2026, 10:00.
    hostdb::clock::Fixed relogio{QDateTime(QDate(2026, 12, 16), QTime(10, 0))};
};

}  // namespace

TEST_F(RotinasBoleto, TheNextFreeInstalmentIsProposed) {
    EXPECT_EQ(receivables::slips::NumeroTituloComplementar(*session, 12601), "123-03");  // 123-02 exists
    EXPECT_EQ(receivables::slips::NumeroTituloComplementar(*session, 12603), "456-02");
    // Title 12602 is the one holding 123-02. Moving it to client 5006 frees that instalment for
    // 12601, so a number counts as taken per client and not across the whole table.
    exec("UPDATE KARVO_FIN.TITULO_RECEBER SET CODIGO_CLIENTE = 5006 WHERE SEQUENCIAL_TITULO_RECEBER = 12602");
    EXPECT_EQ(receivables::slips::NumeroTituloComplementar(*session, 12601), "123-02");  // another client's
}

TEST_F(RotinasBoleto, BankWithdrawalIsTheCompanysCancellationInstruction) {
    auto retirada = [&](int t) {
        return scalar("SELECT KARVO_FIN.PKG_TITULO_RECEBER.POSSUI_RETIRADA_BANCO(:T) FROM DUAL", {{"T", t}}).toInt();
    };
    EXPECT_EQ(retirada(12601), 1);
    EXPECT_EQ(retirada(12602), 0);
    // Neither title 12601 nor its instructions change here, yet the answer turns from 1 to 0: the
    // routine has to compare with the company's configured code, not with a fixed one.
    exec("UPDATE KARVO_VEN.PARAMETROS SET CODIGO_INSTRUCAO_CANCELAMENTO = 6 WHERE CODIGO_EMPRESA = 1");
    EXPECT_EQ(retirada(12601), 0);
}

TEST_F(RotinasBoleto, AComplementIsTheOpenOrUpdatedValueAndUndoRemovesExactlyIt) {
    // Both counts are taken before anything is generated, so that after the undo they show whether
    // a title or a conversion item was left behind.
    const int titulos = conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER");
    const int itens = conta("SELECT COUNT(*) FROM KARVO_FIN.ITEM_CONVERSAO_RECEBER");
    gera(12603, "456-02", "VA", "C");
    const QVariant novo = gerado(12603);
    ASSERT_FALSE(novo.isNull());
    // The value is the 1500 still open after the 500 already received. The new title stores origin
    // O although the call passed C.
    EXPECT_EQ(scalar("SELECT NUMERO_TITULO || '|' || VALOR || '|' || CODIGO_CLIENTE || '|' || ORIGEM "
                     "  FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                     {{"T", novo}})
                  .toString(),
              "456-02|1500|5006|O");
    // Counted over the whole table and not for this title alone, so demo data that gained items of
    // origin B would upset the figure.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.ITEM_CONVERSAO_RECEBER WHERE ORIGEM = 'B'"), 2);
    // The original keeps its receipt and stays open.
    EXPECT_EQ(scalar("SELECT NVL(VALOR_RECEBIDO, 0) FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 12603")
                  .toDouble(),
              500);
    // The undo takes the original title's key, not the new one's, and finds the complement from
    // there.
    exec("BEGIN KARVO_FIN.PKG_TITULO_RECEBER.EXCLUI_TITULO_COMPLEMENTAR(12603); COMMIT; END;");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER"), titulos);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.ITEM_CONVERSAO_RECEBER"), itens);
    EXPECT_EQ(scalar("SELECT DATA_BAIXA FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 12603"), QVariant());

    // Updated value, then undo refused once the new title has a slip.
    gera(12601, "123-03", "VT");
    const QVariant substituto = gerado(12601);
    // The expected value comes from the database's own VALOR_ATUALIZADO for the original, so the
    // check follows that calculation instead of repeating it as a fixed figure.
    EXPECT_DOUBLE_EQ(scalar("SELECT VALOR FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                            {{"T", substituto}})
                         .toDouble(),
                     scalar("SELECT KARVO_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(12601) FROM DUAL").toDouble());
    exec("INSERT INTO KARVO_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, ORIGEM) "
         "VALUES (KARVO_FIN.SQ_TITULO_RECEBER_BOLETO.NEXTVAL, :T, 'M')",
         {{"T", substituto}});
    EXPECT_THROW(exec("BEGIN KARVO_FIN.PKG_TITULO_RECEBER.EXCLUI_TITULO_COMPLEMENTAR(12601); COMMIT; END;"), hostdb::Error);
    // The refused undo must leave the conversion in place, so the same substitute is still found
    // from its original.
    EXPECT_EQ(gerado(12601), substituto);
}

TEST_F(RotinasBoleto, GeneratingAndUndoingAreAllOrNothing) {
    const QStringList tabelas{"KARVO_FIN.TITULO_RECEBER", "KARVO_FIN.CONVERSAO_TITULO_RECEBER",
                              "KARVO_FIN.ITEM_CONVERSAO_RECEBER"};
    {
        // The inner block ends this harness's life before the ordinary generation further down,
        // which has to run without it.
        karvo_test::FaultHarness h(*session, tabelas);
        h.run([&] { gera(12601, "123-03", "VA"); });
        // A run in which no failure occurred would prove nothing about all or nothing, so at least
        // one is required.
        EXPECT_GT(h.failures(), 0);
    }
    // The undo needs a complement to remove, so one is generated outside the faulted action.
    gera(12601, "123-03", "VA");
    karvo_test::FaultHarness u(*session, tabelas);
    u.run([&] { exec("BEGIN KARVO_FIN.PKG_TITULO_RECEBER.EXCLUI_TITULO_COMPLEMENTAR(12601); COMMIT; END;"); });
    EXPECT_GT(u.failures(), 0);
}

TEST_F(RotinasBoleto, APefinItemGetsATemporaryTitleOfItsOwn) {
    // The function creates a title although it is called from a query. Oracle lets a function do
    // that only in an autonomous transaction, which matters to whoever changes the routine or this
    // form of call.
    const QVariant t = scalar("SELECT KARVO_FIN.PKG_SERASA_PEFIN_ITEM.GERA_BOLETO_PEFIN(10201) FROM DUAL");
    ASSERT_FALSE(t.isNull());
    // The item has to remember the title made for it, and it must be the same key the function
    // returned.
    EXPECT_EQ(scalar("SELECT SEQUENCIAL_TITULO_GERADO FROM KARVO_FIN.SERASA_PEFIN_ITEM WHERE ID_SERASA_PEFIN_ITEM = 10201"), t);
    // The session has the decimal comma, as the host connects.
    EXPECT_EQ(scalar("SELECT NUMERO_TITULO || '|' || VALOR || '|' || CODIGO_BANCO || '|' || ID_ESPECIE_COBRANCA "
                     "  FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                     {{"T", t}})
                  .toString(),
              "PF-10201|3145,3|237|2");
}
