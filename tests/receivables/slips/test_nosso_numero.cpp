// Our-numbers: the title's number handed out by its bank or account, by two
// sessions at once, and the range check that warns before it runs out.
#include "tests/receivables/slips/boletos_fixture.h"
#include "tests/support/fault_harness.h"

#include "receivables/slips/faixa_nosso_numero.h"
#include "receivables/slips/mensagem_nosso_numero.h"

#include <ui/controls.h>

#include <thread>

namespace boletos_test {
namespace {

// Exercises the handing out of our-numbers by the database procedure and the check that warns
// about the end of a range. The counter holds the last number given and sits on the bank, or on
// the account when the bank numbers by account; the limit and the warning settings sit on the
// account. The tests move these counters through numera(), then read the titles back, while
// AvaliaFaixa is checked on plain records and AcabouFaixaNN on the seeded rows with its dialog.
class NossoNumero : public karvo_test::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        // The last number given is 995, so the first title numbered in a test takes 996.
        exec("INSERT INTO KARVO_FIN.BANCO (CODIGO_BANCO, NOME, NUMERO_BOLETO) VALUES (237, 'Banco Bradesco S.A.', 995)");
        // Type 'C' moves the counter to the account. The bank row has no counter of its own and
        // names account 2 as its default.
        exec("INSERT INTO KARVO_FIN.BANCO (CODIGO_BANCO, NOME, TIPO_NUMERACAO_BOLETO, SEQUENCIAL_CONTA_CORRENTE) "
             "VALUES (104, 'Caixa', 'C', 2)");
        exec("INSERT INTO KARVO_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA) VALUES (1, 237, '1172')");
        exec("INSERT INTO KARVO_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA) VALUES (2, 104, '1565')");
        // With the bank's counter at 995 and the limit at 1000, five numbers are left. That is
        // within the ten of QUANTIDADE_RESTA_MSG, so the check warns on the untouched seed.
        exec("INSERT INTO KARVO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, NUMERO_CONTA, DIGITO, NOME, "
             "SEQUENCIAL_AGENCIA, NOSSO_NUMERO_INI, NOSSO_NUMERO_FIM, FLAG_MENSAGEM, QUANTIDADE_RESTA_MSG) "
             "VALUES (1, 237, '0403005', '2', 'Cobrança', 1, 1, 1000, 1, 10)");
        exec("INSERT INTO KARVO_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, NUMERO_CONTA, DIGITO, NOME, "
             "SEQUENCIAL_AGENCIA, NUMERO_BOLETO, NOSSO_NUMERO_FIM) VALUES (2, 104, '345', '2', 'Caixa', 2, 41, 60)");
        for (int t = 1; t <= 4; ++t)
            exec("INSERT INTO KARVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE) "
                 "VALUES (:T, 237, 1)",
                 {{"T", t}});
    }
    // Takes the session as a parameter so that a test can number titles from a second connection.
    void numera(hostdb::Session& s, int titulo) {
        s.execute("BEGIN KARVO_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO(:T); END;", {{"T", titulo}});
    }
    QString numero(int titulo) {
        return scalar("SELECT NUMERO_TITULO_BANCO FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                      {{"T", titulo}})
            .toString();
    }
};

TEST_F(NossoNumero, TitlesTakeTheBanksNextNumbersAndKeepThem) {
    // A lone '.' counts as no number, so title 2 is numbered like an empty one and gets 997.
    exec("UPDATE KARVO_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '.' WHERE SEQUENCIAL_TITULO_RECEBER = 2");
    numera(*session, 1);
    numera(*session, 2);
    EXPECT_EQ(numero(1), "996");
    EXPECT_EQ(numero(2), "997");
    numera(*session, 1);  // numbered: kept
    EXPECT_EQ(numero(1), "996");
    // The third call on title 1 must not have moved the counter, or it would stand at 998.
    EXPECT_EQ(scalar("SELECT NUMERO_BOLETO FROM KARVO_FIN.BANCO WHERE CODIGO_BANCO = 237").toInt(), 997);

    // Numbering by account: the title's account, else the bank's default one.
    exec("INSERT INTO KARVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_BANCO) VALUES (5, 104)");
    numera(*session, 5);
    EXPECT_EQ(numero(5), "42");
    // The number 42 came from account 2's counter at 41; the bank's own counter stays null.
    EXPECT_EQ(scalar("SELECT NUMERO_BOLETO FROM KARVO_FIN.BANCO WHERE CODIGO_BANCO = 104").isNull(), true);

    exec("INSERT INTO KARVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER) VALUES (6)");
    // Title 6 has no bank to number from and title 99 does not exist: both must raise an error
    // instead of leaving a title silently unnumbered.
    EXPECT_THROW(numera(*session, 6), hostdb::Error);
    EXPECT_THROW(numera(*session, 99), hostdb::Error);
}

TEST_F(NossoNumero, NumberingIsAllOrNothing) {
    // Names the two tables that one numbering changes, the title's number and the bank's counter,
    // which must succeed or fail together.
    karvo_test::FaultHarness h(*session, {"KARVO_FIN.TITULO_RECEBER", "KARVO_FIN.BANCO"});
    h.run([&] { numera(*session, 3); });
    // Without at least one injected failure the run above would prove nothing.
    EXPECT_GT(h.failures(), 0);
}

TEST_F(NossoNumero, TwoSessionsNeverShareANumber) {
    auto outra = session->openSibling();
    // One session holds its numbering open: the other waits for it, then
    // takes the number after.
    session->begin();
    numera(*session, 1);
    // A short wait makes the blocked call fail quickly. The longer one set afterwards lets the
    // threads below queue for the counter instead of failing.
    hostdb::setLockWait(50);
    EXPECT_THROW(numera(*outra, 2), hostdb::Error);
    hostdb::setLockWait(10000);
    session->commit();
    // The attempt that timed out spent nothing, so title 2 takes 997, right after the committed
    // 996.
    numera(*outra, 2);
    EXPECT_EQ(numero(1), "996");
    EXPECT_EQ(numero(2), "997");

    // Both at once, many titles each.
    for (int t = 10; t < 50; ++t)
        exec("INSERT INTO KARVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_BANCO) VALUES (:T, 237)",
             {{"T", t}});
    QString erro;
    // An exception that leaves a std::thread ends the whole process, so the text is caught and
    // carried out in erro. It is read after the join, when the thread no longer writes to it.
    std::thread segunda([&] {
        try {
            for (int t = 11; t < 50; t += 2) numera(*outra, t);
        } catch (const std::exception& e) {
            erro = e.what();
        }
    });
    // This session takes the even titles and the other the odd ones, twenty each, all from bank
    // 237's counter.
    for (int t = 10; t < 50; t += 2) numera(*session, t);
    segunda.join();
    EXPECT_EQ(erro, "");
    EXPECT_EQ(scalar("SELECT COUNT(DISTINCT NUMERO_TITULO_BANCO) FROM KARVO_FIN.TITULO_RECEBER "
                     " WHERE SEQUENCIAL_TITULO_RECEBER >= 10")
                  .toInt(),
              40);
    // Forty numbers after 997 run from 998 to 1037, so no gap is left either. TO_NUMBER matters
    // because the column is compared as text otherwise, and "1037" would sort before "998".
    EXPECT_EQ(scalar("SELECT MIN(TO_NUMBER(NUMERO_TITULO_BANCO)) || '-' || MAX(TO_NUMBER(NUMERO_TITULO_BANCO)) "
                     "  FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER >= 10")
                  .toString(),
              "998-1037");
}

TEST(FaixaNossoNumero, WarnsWhenTheRangeIsUsedUpOrEnding) {
    struct Caso {
        QVariant atual, fim, resta, flag;
        const char* tipo;
        // True once the last number given has reached the limit. At 99 of 100 the text already
        // says the range is used up, but the result is false because 100 can still be given.
        bool acabou;
        const char* cabeca;  // empty: no warning
        const char* atualTexto;
    };
    // The message shows the next number, hence "96" for a counter at 95. With five as the
    // threshold, 95 of 100 leaves five and warns, while 94 leaves six and does not. The flag
    // silences the "ending" text but not the "used up" one, and a missing limit means no warning.
    const Caso casos[] = {
        {99, 100, 0, 0, "B", false, "A faixa de nosso-número acabou!", "100"},
        {100, 100, 0, 0, "B", true, "A faixa de nosso-número acabou!", "101"},
        {95, 100, 5, 1, "B", false, "A faixa de nosso-número atual está acabando!!", "96"},
        {95, 100, 5, 0, "B", false, "", ""},
        {94, 100, 5, 1, "B", false, "", ""},
        {500, {}, 5, 1, "B", false, "", ""},
        {100, 100, 0, 0, "C", true, "A faixa de nosso-número da conta corrente 0403005-2(Cobrança) acabou!", "101"},
        {95, 100, 5, 1, "C", false,
         "A faixa de nosso-número atual da conta corrente 0403005-2(Cobrança) está acabando!!", "96"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.atual.toString().toStdString());
        const Registro r = Registro::DeMapa({{"TIPO_NUMERACAO_BOLETO", c.tipo},
                                             {"NUMERO_BOLETO", c.atual},
                                             {"NOME_BANCO", "Banco Bradesco S.A."},
                                             {"NOME_CONTA", "0403005-2(Cobrança)"},
                                             {"NOSSO_NUMERO_FIM", c.fim},
                                             {"FLAG_MENSAGEM", c.flag},
                                             {"QUANTIDADE_RESTA_MSG", c.resta}});
        const AvisoFaixa a = AvaliaFaixa(r, true);
        EXPECT_EQ(a.acabou, c.acabou);
        if (*c.cabeca == 0) {
            EXPECT_EQ(a.mensagem, "");
            continue;
        }
        // The message breaks its lines with a bare carriage return, so the comparison must not use
        // a line feed.
        const QString cr(QChar(13));
        EXPECT_EQ(a.mensagem, QString::fromUtf8(c.cabeca) + cr + "Nosso-Número: " + cr + " Atual  -> " + c.atualTexto +
                                  cr + " Limite -> 100" + cr + cr +
                                  "Entre em contato com o Banco Banco Bradesco S.A., para obter uma nova faixa.");
    }
    EXPECT_FALSE(AvaliaFaixa(Registro(), false).acabou);
    // With true as the second argument a record lacking its fields is an error, whereas the false
    // case above accepts an empty one.
    EXPECT_THROW(AvaliaFaixa(Registro::DeMapa({{"NOSSO_NUMERO_FIM", 10}}), true), std::exception);
}

TEST_F(NossoNumero, TheCheckShowsItsWarningWithTheAccountAndSwallowsFailures) {
    QString mensagem;
    QVariant conta;
    // Must be registered before the call: the dialog is modal, so AcabouFaixaNN returns only after
    // this handler has clicked it shut. The caption and account are copied out for the checks that
    // follow.
    expect().expectModal<TF_MensagemNossoNumero>([&](TF_MensagemNossoNumero& f) {
        mensagem = f.lblMensagem->Caption();
        conta = f.SeqNumeroConta;
        EXPECT_EQ(f.Caption(), "Limite da Faixa de Nosso Número atingido ...");
        EXPECT_EQ(f.B_Sair->Caption(), "&Ok");
        f.B_Sair->Click();
    });
    // Five numbers are left, so the dialog appears but the result is still false.
    EXPECT_FALSE(AcabouFaixaNN(237, 1));
    expect().verify();
    EXPECT_TRUE(mensagem.startsWith("A faixa de nosso-número atual está acabando!!"));
    EXPECT_EQ(conta.toInt(), 1);
    EXPECT_EQ(F_MensagemNossoNumero, nullptr);

    // The account's own numbers, used up: the dialog, and true.
    expect().expectModal<TF_MensagemNossoNumero>([&](TF_MensagemNossoNumero& f) {
        mensagem = f.lblMensagem->Caption();
        f.B_Sair->Click();
    });
    // Puts the counter on the limit of 60. The account's warning flag was not set, yet the dialog
    // must appear.
    exec("UPDATE KARVO_FIN.CONTA_CORRENTE SET NUMERO_BOLETO = 60 WHERE SEQUENCIAL_CONTA_CORRENTE = 2");
    EXPECT_TRUE(AcabouFaixaNN(104, 2));
    expect().verify();
    EXPECT_TRUE(mensagem.startsWith("A faixa de nosso-número da conta corrente 345-2(Caixa) acabou!"));

    // Unknown account, a bank that is not the account's, a failing query: false, nothing shown.
    EXPECT_FALSE(AcabouFaixaNN(237, 99));
    EXPECT_FALSE(AcabouFaixaNN(104, 1));
    // A failing query also gives false, so callers cannot take false as proof that numbers are
    // left.
    session->failFrom(1, hostdb::Error(20999, "falha injetada"));
    EXPECT_FALSE(AcabouFaixaNN(237, 1));
    session->clearFaults();
}

}  // namespace
}  // namespace boletos_test
