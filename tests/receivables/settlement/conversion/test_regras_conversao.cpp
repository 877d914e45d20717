/*
 * Checks that a conversion swaps old titles for new ones as one unit and can be undone. The
 * origins come from WORK_RECEBIMENTO and the new titles are passed as keys, already stored, to
 * GravaConversao, which returns the conversion's key. That key then leads to its item rows, to its
 * line in the settled listing and to CancelaBaixa. The last test covers the checks made on a new
 * title before it is accepted.
 */
#include "tests/receivables/settlement/liquidacao_fixture.h"
#include "tests/support/fault_harness.h"

#include "receivables/settlement/conversion/regras_conversao.h"
#include "receivables/settlement/rules/liquidacao.h"
#include "receivables/settlement/rules/liquidacao_sql.h"

namespace {

using namespace receivables::conversao;
using liquidacao_test::LiquidacaoTest;

class Conversao : public LiquidacaoTest {
protected:
    // Three origins of 100 with type 16, the type estado() shows once they are settled. The table
    // is emptied first so that the method can be called before every attempt.
    void origens() {
        exec("DELETE FROM WORK_RECEBIMENTO");
        for (const char* n : {"LQ-12801", "LQ-12802", "LQ-12803"})
            exec("INSERT INTO WORK_RECEBIMENTO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CHEQUE_PRE, "
                 "    SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA) "
                 "VALUES (1, 1, :T, 16, 100, 100, TRUNC(SYSDATE))",
                 {{"T", chave(n)}});
    }
    // The key also serves as the title number, which keeps numbers distinct. VALOR_RECEBIDO starts
    // at 0, the state in which undoing the conversion removes the title.
    QVariant novo(double valor) {
        const QVariant k = scalar("SELECT KARVO_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL");
        exec("INSERT INTO KARVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
             "    CODIGO_CLIENTE, NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, VALOR, VALOR_RECEBIDO, DATA_VENCIMENTO, ORIGEM) "
             "VALUES (:K, 3, 3, 93102, :K, 1280, :V, 0, TRUNC(SYSDATE) + 30, 'D')",
             {{"K", k}, {"V", valor}});
        return k;
    }
};

// The conversion's rows, and the database's side: each origin settled by a
// receipt of the conversion type, listed on "Títulos Liquidados"; undoing
// it reopens the origins and removes the new titles that received nothing.
TEST_F(Conversao, RecordsSettlesAndUndoes) {
    // The new titles add up to the origins: 100 + 200 = 3 x 100.
    const QVariantList destinos{novo(100), novo(200)};
    QVariant chave;
    karvo_test::FaultHarness h(*session, {"KARVO_FIN.CONVERSAO_TITULO_RECEBER", "KARVO_FIN.ITEM_CONVERSAO_RECEBER",
                                          "KARVO_FIN.RECEBIMENTO_FATURA", "KARVO_FIN.TITULO_RECEBER"});
    h.reset = [&] { origens(); };
    h.check = [&](const karvo_test::FaultRun& r) {
        EXPECT_TRUE(r.whole || r.none) << r.n;
        if (r.n != 0) return;
        // Three origins and two new titles make five items.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_CONVERSAO = :C", {{"C", chave}}),
                  5);
        for (const char* n : {"LQ-12801", "LQ-12802", "LQ-12803"}) EXPECT_EQ(estado(n), "100|baixado|16") << n;
        EXPECT_EQ(scalar("SELECT CODIGO_CLIENTE FROM KARVO_FIN.CONVERSAO_TITULO_RECEBER WHERE SEQUENCIAL_CONVERSAO = :C",
                         {{"C", chave}})
                      .toInt(),
                  93102);
    };
    h.run([&] { chave = GravaConversao(*session, QDate::currentDate(), 93102, destinos); });
    // The conversion is recorded once more outside the harness, with fresh work rows; the listing
    // and the undo below use this key.
    origens();
    chave = GravaConversao(*session, QDate::currentDate(), 93102, destinos);

    namespace lq = receivables::liquidacao;
    const QString baixa = QString::fromUtf8(lq::sql::kBaixa);
    // The period runs from yesterday to tomorrow, so a conversion dated today falls inside it
    // whatever the time of day.
    hostdb::Params p{{"DATA_INICIAL", QDateTime(QDate::currentDate().addDays(-1), QTime())},
                     {"DATA_FINAL", QDateTime(QDate::currentDate().addDays(1), QTime())},
                     {"EMPRESA", 0},
                     {"LOCAL", 1},
                     {"TIPO_BAIXA", "0"}};
    // The listing is wrapped as a subquery to pick out one line by its document, which is the
    // conversion key as text; its value is the whole 300, not one title's 100.
    EXPECT_EQ(scalar("SELECT VALOR FROM (" + baixa + ") WHERE ESPECIE = 'CONV.' AND DOCUMENTO = :D",
                     [&] {
                         auto q = p;
                         q.emplace_back("D", chave.toString());
                         return q;
                     }())
                  .toDouble(),
              300.0);

    // The origins return to nothing received and no settlement type, and both new titles disappear
    // because neither has a receipt.
    lq::CancelaBaixa(*session, lq::Tipo::Conversao, chave, false);
    for (const char* n : {"LQ-12801", "LQ-12802", "LQ-12803"}) EXPECT_EQ(estado(n), "0|aberto|") << n;
    for (const QVariant& d : destinos)
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T", {{"T", d}}), 0);
}

// The last argument chooses the check and its wording: with 0 the messages speak of the empenho,
// with 1 of the accounting account. So 4100 passes with 0 and is refused with 1, while 501 is
// refused by both. An empty string means accepted.
TEST_F(Conversao, CostItemOfANewTitle) {
    EXPECT_EQ(VerificaEmpenho(*session, 4100, 3, 0), "");
    EXPECT_EQ(VerificaEmpenho(*session, 501, 3, 0),
              QString::fromUtf8("O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !"));
    EXPECT_EQ(VerificaEmpenho(*session, 501, 3, 1),
              QString::fromUtf8("A conta Contábil deve pertencer a um grupo do tipo 'Receitas' ou 'Não Operacionais' !"));
    EXPECT_TRUE(VerificaEmpenho(*session, 4100, 3, 1).startsWith(QString::fromUtf8("Conta Contábil inválida")));
    // The value proposed for the next title is what is still uncovered: 300 - 100 = 200.
    EXPECT_DOUBLE_EQ(ValorNovoTitulo(300, 100), 200);
}

}  // namespace
