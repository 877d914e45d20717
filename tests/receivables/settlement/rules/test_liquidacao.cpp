/*
 * Checks the settlement rules from the proposed line to the cancelled receipt. LinhaPadrao turns
 * an open title and the parameters into a work line, InsereLinhaTrabalho stores it for the
 * connection, and GravaMovimentoBancario turns the stored lines into one bank movement with its
 * receipts. CancelaBaixa and RetiraTituloMovimento go the other way, for the whole movement or one
 * title. In between, the database itself keeps each title's received amount, settlement date and
 * type in step with its receipts, which the tests read through estado(). Writes over several
 * tables run under a fault harness.
 */
#include "tests/receivables/settlement/liquidacao_fixture.h"
#include "tests/support/fault_harness.h"

#include "receivables/settlement/rules/liquidacao.h"

namespace {

using namespace receivables::liquidacao;
using liquidacao_test::LiquidacaoTest;

// The amounts come with the title; the flags only decide which of the four columns each one goes
// to.
TEST(LinhaPadrao, RoutesChargesByTheFlags) {
    const QDate base(2026, 12, 16);
    struct Caso {
        const char* nome;
        TituloAberto t;
        ParametrosRecebimento p;
        QDate base;
        double a1, a2, d1, d2;
    };
    ParametrosRecebimento multaMora;
    multaMora.acrescimo1Multa = multaMora.acrescimo2Mora = true;
    ParametrosRecebimento ambas = multaMora;
    ambas.acrescimo1Mora = true;
    ParametrosRecebimento descontos;
    descontos.desconto1Ate = descontos.desconto2Abatimento = true;
    // After the key come the open value, the updated value, the fine, the interest, the days late,
    // the last day of the early discount, its percentage and the abatement. emDia has the same
    // fine and interest as atrasado but 0 days late, so the day count alone must keep them out.
    const TituloAberto atrasado{1, 100, 102.5, 2, 0.5, 10, {}, 0, 0};
    const TituloAberto emDia{1, 100, 100, 2, 0.5, 0, {}, 0, 0};
    const TituloAberto comDesconto{1, 200, 196, 0, 0, 0, base, 5, 4};
    // With both interest flags on, addition 1 takes 2 + 0.5 = 2.5 and addition 2 takes the 0.5
    // again. The early discount is 5 % of 200 = 10 and still holds on the limit day itself; one
    // day later it falls to 0 while the abatement of 4 stays.
    const Caso casos[] = {
        {"fine into 1, interest into 2", atrasado, multaMora, base, 2, 0.5, 0, 0},
        {"interest counted in both additions", atrasado, ambas, base, 2.5, 0.5, 0, 0},
        {"not late: no charges", emDia, ambas, base, 0, 0, 0, 0},
        {"early discount on its last day", comDesconto, descontos, base, 0, 0, 10, 4},
        {"a day later only the abatement", comDesconto, descontos, base.addDays(1), 0, 0, 0, 4},
    };
    for (const Caso& c : casos) {
        const LinhaTrabalho l = LinhaPadrao(c.t, c.p, c.base, "11");
        EXPECT_DOUBLE_EQ(l.acrescimo1, c.a1) << c.nome;
        EXPECT_DOUBLE_EQ(l.acrescimo2, c.a2) << c.nome;
        EXPECT_DOUBLE_EQ(l.desconto1, c.d1) << c.nome;
        EXPECT_DOUBLE_EQ(l.desconto2, c.d2) << c.nome;
        // The net stays the updated value until a line is saved in the dialog.
        EXPECT_DOUBLE_EQ(l.liquido, c.t.valorAtualizado) << c.nome;
        EXPECT_DOUBLE_EQ(l.bruto, c.t.valorAberto) << c.nome;
    }
    // The last argument asks for a line without amounts: even this late title with every charge
    // flag on gives zeros, and no account is set for addition 1.
    const LinhaTrabalho zero = LinhaPadrao(atrasado, ambas, base, "15", true);
    EXPECT_EQ(zero.bruto + zero.liquido + zero.acrescimo1 + zero.acrescimo2, 0);
    EXPECT_TRUE(zero.contaAcrescimo1.isNull());
}

// Blanks around the number are dropped, but one inside refuses it, as do a sign, a decimal point,
// a hexadecimal prefix and any other text. Eleven digits are refused as well; 12345678901 would
// not fit a 32-bit integer.
TEST(InteiroValido, OnlyWholeNumbersEnterTheStatement) {
    EXPECT_EQ(InteiroValido(" 10601 "), 10601);
    for (const char* ruim : {"1) OR (1=1", "-1", "1.5", "12345678901", "", "1 2", "0x10"})
        EXPECT_FALSE(InteiroValido(ruim).has_value()) << ruim;
}

TEST_F(LiquidacaoTest, FineInterestAndUpdatedValueAtTheBaseDate) {
    const QDate venc = vencimento("LQ-10603");  // 100.00, fine 2 %, 0.05 a day
    // The function name is pasted into the text because SQL cannot bind a name; the title and the
    // date are bound.
    auto valor = [&](const char* f, const QDate& d) {
        return scalar(QStringLiteral("SELECT KARVO_FIN.PKG_TITULO_RECEBER.%1(:T, :D) FROM DUAL").arg(f),
                      {{"T", chave("LQ-10603")}, {"D", QDateTime(d, QTime(0, 0))}})
            .toDouble();
    };
    // Ten days late: 2 % of 100 = 2.00 once, plus 10 x 0.05 = 0.50, giving 102.50. On the due date
    // itself nothing is charged yet.
    EXPECT_DOUBLE_EQ(valor("VALOR_MULTA", venc.addDays(10)), 2.0);
    EXPECT_DOUBLE_EQ(valor("VALOR_MORA", venc.addDays(10)), 0.5);
    EXPECT_DOUBLE_EQ(valor("VALOR_ATUALIZADO", venc.addDays(10)), 102.5);
    EXPECT_DOUBLE_EQ(valor("VALOR_ATUALIZADO", venc), 100.0);
    EXPECT_DOUBLE_EQ(valor("VALOR_MULTA", venc), 0.0);
}

TEST_F(LiquidacaoTest, TheTitleFollowsItsReceipts) {
    const QVariant t = chave("LQ-10601");
    // Gross 100 and net 107 differ on purpose: the title must count the gross, so it shows 100 and
    // stays open against its value of 150.
    exec("INSERT INTO KARVO_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, "
         "VALOR_LIQUIDO, DATA) VALUES (:T, '13', 100, 107, SYSDATE)",
         {{"T", t}});
    EXPECT_EQ(estado("LQ-10601"), "100|aberto|");
    // 100 + 50 reaches 150: the title is settled and takes the type of the receipt that closed it,
    // 14.
    exec("INSERT INTO KARVO_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, "
         "VALOR_LIQUIDO, DATA) VALUES (:T, '14', 50, 50, SYSDATE)",
         {{"T", t}});
    EXPECT_EQ(estado("LQ-10601"), "150|baixado|14");
    // The database gives the key; the payables read the net in VALOR.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = :T "
                    "AND SEQUENCIAL_RECEBIMENTO_FATURA IS NOT NULL AND VALOR = VALOR_LIQUIDO",
                    {{"T", t}}),
              2);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T "
                    "AND USUARIO_BAIXA = USER",
                    {{"T", t}}),
              1);
    // Removing the closing receipt brings the sum back to 100, which reopens the title and clears
    // its type.
    exec("DELETE FROM KARVO_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = :T AND CODIGO_TIPO_BAIXA = '14'",
         {{"T", t}});
    EXPECT_EQ(estado("LQ-10601"), "100|aberto|");
    exec("DELETE FROM KARVO_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = :T", {{"T", t}});
    EXPECT_EQ(estado("LQ-10601"), "0|aberto|");
    // A cancellation settles whatever it took off.
    exec("INSERT INTO KARVO_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, "
         "VALOR_LIQUIDO, DATA) VALUES (:T, '15', 0, 0, SYSDATE)",
         {{"T", t}});
    EXPECT_EQ(estado("LQ-10601"), "0|baixado|15");
}

// Titles go in as keys and come back as document numbers, ready for the message. LQ-10605 is
// refused for type 11 but accepted for 13, so the rule depends on the pair and not on the title
// alone.
TEST_F(LiquidacaoTest, ForbiddenPairNamesEveryTitleOfThatSpecies) {
    const QStringList n = TitulosProibidos(*session, "11", {chave("LQ-10601"), chave("LQ-10605")});
    EXPECT_EQ(n, QStringList{"LQ-10605"});
    EXPECT_EQ(MensagemProibidos(n), QString::fromUtf8("O tipo de baixa selecionado não é permitido para a espécie de "
                                                      "cobrança do(s) título(s): LQ-10605!"));
    EXPECT_TRUE(TitulosProibidos(*session, "13", {chave("LQ-10605")}).isEmpty());
}

TEST_F(LiquidacaoTest, WorkRowsArePrivateToTheirConnection) {
    auto outra = session->openSibling();
    LinhaTrabalho l;
    l.titulo = chave("LQ-10601");
    l.tipo = 11;
    l.data = QDate(2026, 12, 16);
    l.bruto = l.liquido = 150;
    InsereLinhaTrabalho(*session, l, 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM WORK_RECEBIMENTO"), 1);
    EXPECT_EQ(outra->scalar("SELECT COUNT(*) FROM WORK_RECEBIMENTO").toInt(), 0);
    // The same title is entered on the second connection and deleted there without a WHERE; the
    // first connection must still have its one row.
    InsereLinhaTrabalho(*outra, l, 1);
    outra->execute("DELETE FROM WORK_RECEBIMENTO");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM WORK_RECEBIMENTO"), 1);
}

// Two titles of 150.00 and 49.90 through one movement, then the whole
// settlement cancelled.
TEST_F(LiquidacaoTest, BankMovementAndItsCancellationAreWholeOrNothing) {
    const auto p = LeParametros(*session, 1);
    ASSERT_TRUE(p.has_value());
    auto trabalho = [&] {
        exec("DELETE FROM WORK_RECEBIMENTO");
        for (const char* n : {"LQ-10601", "LQ-10602"}) {
            TituloAberto t;
            t.chave = chave(n);
            // Open and updated value are equal and no fine or interest is given, so gross and net
            // are the title's own value.
            t.valorAberto = t.valorAtualizado =
                scalar("SELECT VALOR FROM KARVO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = :N", {{"N", n}}).toDouble();
            InsereLinhaTrabalho(*session, LinhaPadrao(t, *p, QDate(2026, 12, 16), 11), 1);
        }
    };
    // No amount is given here: the movement's value must come from the work rows, 150 + 49.9 =
    // 199.9. The check reads it joined to the origin R, hence 199.9R.
    MovimentoBanco m;
    m.contaCorrente = 1;
    m.data = QDate(2026, 12, 16);
    m.historico = 101;
    m.especie = "DEP";
    m.documento = "DIVERSOS";
    m.empresa = 3;
    QVariant mov;
    {
    // The block ends this harness before the movement is recorded again and the second harness is
    // made.
    karvo_test::FaultHarness h(*session, {"KARVO_FIN.MOVIMENTO_BANCARIO", "KARVO_FIN.RECEBIMENTO_TITULO",
                                          "KARVO_FIN.TITULO_RECEBER"});
    h.reset = trabalho;
    h.check = [&](const karvo_test::FaultRun& r) {
        EXPECT_TRUE(r.whole || r.none) << r.n;
        if (r.n == 0) {
            EXPECT_EQ(scalar("SELECT VALOR || ORIGEM FROM KARVO_FIN.MOVIMENTO_BANCARIO WHERE "
                             "SEQUENCIAL_MOVIMENTO_BANCARIO = :M",
                             {{"M", mov}})
                          .toString(),
                      "199.9R");
            EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :M",
                            {{"M", mov}}),
                      2);
            EXPECT_EQ(estado("LQ-10601"), "150|baixado|11");
            EXPECT_EQ(estado("LQ-10602"), "49.9|baixado|11");
        }
    };
    // mov is captured by reference, so the check looks up the movement of the attempt just made.
    h.run([&] { mov = GravaMovimentoBancario(*session, m); });
    }

    // The movement to cancel is recorded outside a harness, from refilled work rows, so that it
    // exists before the cancellation runs.
    trabalho();
    mov = GravaMovimentoBancario(*session, m);
    karvo_test::FaultHarness c(*session, {"KARVO_FIN.MOVIMENTO_BANCARIO", "KARVO_FIN.RECEBIMENTO_TITULO",
                                          "KARVO_FIN.TITULO_RECEBER"});
    c.check = [&](const karvo_test::FaultRun& r) {
        EXPECT_TRUE(r.whole || r.none) << r.n;
        EXPECT_FALSE(session->inTransaction());
        if (r.n == 0) {
            EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :M",
                            {{"M", mov}}),
                      0);
            EXPECT_EQ(estado("LQ-10601"), "0|aberto|");
            EXPECT_EQ(estado("LQ-10602"), "0|aberto|");
        }
    };
    // The movement key goes in the second place with zeros around it; TipoDaLinha derives from
    // this which kind of settlement CancelaBaixa has to undo.
    c.run([&] { CancelaBaixa(*session, TipoDaLinha(0, mov, 0), mov, false); });
}

TEST_F(LiquidacaoTest, TakingOneTitleOutKeepsItsOtherReceipts) {
    const QVariant t1 = chave("LQ-10601"), t2 = chave("LQ-10604");
    // The movement's 250 is the sum of the two receipts below, 150 + 100. It has to match, since
    // taking a title out lowers this value by its receipt.
    exec("INSERT INTO KARVO_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, VALOR, ORIGEM) VALUES (90001, 250, 'R')");
    exec("INSERT INTO KARVO_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, "
         "CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES (90001, :T, '11', 150, 150, SYSDATE)",
         {{"T", t1}});
    exec("INSERT INTO KARVO_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, "
         "CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES (90001, :T, '11', 100, 100, SYSDATE)",
         {{"T", t2}});
    // LQ-10604 also holds an invoice receipt of the other 100.00.
    exec("INSERT INTO KARVO_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, "
         "VALOR_LIQUIDO, DATA) VALUES (:T, '13', 100, 100, SYSDATE)",
         {{"T", t2}});
    ASSERT_TRUE(estado("LQ-10604").startsWith("200|baixado|"));
    karvo_test::FaultHarness h(*session, {"KARVO_FIN.MOVIMENTO_BANCARIO", "KARVO_FIN.RECEBIMENTO_TITULO",
                                          "KARVO_FIN.TITULO_RECEBER"});
    h.check = [&](const karvo_test::FaultRun& r) {
        EXPECT_TRUE(r.whole || r.none) << r.n;
        if (r.n == 0) {
            // The bank receipt of 100 goes and the invoice receipt of 100 stays: the title falls
            // from 200 to 100 and reopens, and the movement drops to 250 - 100 = 150.
            EXPECT_EQ(estado("LQ-10604"), "100|aberto|");
            EXPECT_EQ(scalar("SELECT VALOR FROM KARVO_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 90001")
                          .toDouble(),
                      150.0);
        }
    };
    // False means the movement still has other titles and was kept.
    h.run([&] { EXPECT_FALSE(RetiraTituloMovimento(*session, 90001, t2, false)); });
    RetiraTituloMovimento(*session, 90001, t2, false);
    // LQ-10601 is the last title on the movement, so taking it out removes the movement too, and
    // the result is true.
    EXPECT_TRUE(RetiraTituloMovimento(*session, 90001, t1, false));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 90001"), 0);
    EXPECT_EQ(estado("LQ-10601"), "0|aberto|");
}

}  // namespace
