// Instalments of a receivable title: the number split at the company's
// separator, the due dates of both modes, the full value on every
// instalment, the stop on a repeated number and each instalment in one
// write.
#include "tests/support/demo_fixture.h"
#include "tests/support/fault_harness.h"

#include "receivables/instalments/parcelas_titulo_receber.h"

#include <QDateTime>

namespace {

using receivables::PedidoParcelasReceber;

// Each database test stores a source title with titulo, has GeraParcelasReceber add instalments to
// it and reads the new rows back with novos, so stored rows are checked as well as the returned
// summary. titulo and novos share the keys, customer, species and observation they write and
// filter by, and have to change together.
class ParcelasReceber : public karvo_test::DemoTest {
protected:
    const QDate vence{2027, 1, 10};
    // A second title needs its own key. novos leaves out 94000 and 94001, so a source title under
    // another key would be counted as an instalment.
    QVariant titulo(const QString& numero, int chave = 94001) {
        exec("INSERT INTO KARVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, "
             "SEQUENCIAL_ESPECIE_TITULO, NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, "
             "VALOR, ORIGEM, OBSERVACAO) VALUES (:K, 1, 1, 10, :N, :E, :V, :V, 1500.25, 'M', 'Venda a prazo')",
             {{"K", chave},
              {"N", numero},
              {"E", QDateTime(QDate(2026, 12, 10), {})},
              {"V", QDateTime(vence, {})}});
        return chave;
    }
    PedidoParcelasReceber pedido(int n, bool fixo = false, int dias = 30) {
        return PedidoParcelasReceber{n, fixo, vence, dias};
    }
    struct Linha {
        QString numero;
        QDate vencimento;
        double valor;
        QString observacao;
        bool naLista;
    };
    QList<Linha> novos() {
        QList<Linha> l;
        // The subquery counts the title's key in list 33 of CLAUSULA_IN. naLista is true for
        // exactly one entry, so a key listed twice fails like a missing one.
        auto q = session->prepare(
            "SELECT T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.DATA_VENCIMENTO_ORIGINAL, T.VALOR, T.OBSERVACAO, "
            "       (SELECT COUNT(*) FROM KARVO.CLAUSULA_IN C WHERE C.CHAVE = 33 "
            "           AND C.NUMERO = T.SEQUENCIAL_TITULO_RECEBER) "
            "  FROM KARVO_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER NOT IN (94000, 94001) "
            "   AND T.CODIGO_CLIENTE = 1 AND T.SEQUENCIAL_ESPECIE_TITULO = 10 AND T.OBSERVACAO = 'Venda a prazo' "
            " ORDER BY T.SEQUENCIAL_TITULO_RECEBER");
        q->execute();
        while (q->next()) {
            // Checked here so that every test that reads the rows also proves both due dates
            // equal.
            EXPECT_EQ(q->value(1).toDate(), q->value(2).toDate());
            l << Linha{q->value(0).toString(), q->value(1).toDate(), q->value(3).toDouble(), q->value(4).toString(),
                       q->value(5).toInt() == 1};
        }
        return l;
    }
    // A null QVariant clears the separator of company 1.
    void separador(const QVariant& s) {
        exec("UPDATE KARVO_FIN.PARAMETROS SET SEPARADOR_SUFIXO_PARCELA = :S WHERE CODIGO_EMPRESA = 1", {{"S", s}});
    }
};

TEST(NumeroParcela, SplitsAtSlashHyphenOrTheCompanysSeparator) {
    const struct {
        const char* numero;
        const char* separador;
        const char* prefixo;
        // The number that follows the suffix: "123/1/5" counts from the 1 after the first slash
        // and gives 2, "123-" counts as 1 and gives 2, "12-A" has no number and gives 1. Without a
        // separator the whole text is the number, so "4567" gives 4568 with an empty prefix.
        qint64 primeira;
    } casos[] = {
        {"123/1", "-", "123", 2},   {"123-1", "-", "123", 2},  {"123/1/5", "-", "123", 2}, {"123-7", "", "123", 8},
        {"123/1", ".", "123", 2},   {"123.4", ".", "123", 5},  {"4567", "-", "", 4568},    {"NF55", "-", "", 1},
        {"123-", "-", "123", 2},    {"12-A", "-", "12", 1},    {"9 / 3 ", "-", "9 ", 4},
    };
    for (const auto& c : casos) {
        const receivables::NumeroParcela n = receivables::DivideNumeroParcela(c.numero, c.separador);
        EXPECT_EQ(n.prefixo, c.prefixo) << c.numero << " " << c.separador;
        EXPECT_EQ(receivables::PrimeiraParcelaReceber(n), c.primeira) << c.numero << " " << c.separador;
    }
}

TEST_F(ParcelasReceber, ProjectedDaysEachWithTheFullValue) {
    const QVariant origem = titulo("123/1");
    const auto r = receivables::GeraParcelasReceber(*session, origem, pedido(2));
    EXPECT_EQ(r.criadas, 2);
    EXPECT_FALSE(r.repetido);
    // The slash of "123/1" is not kept: the parts are joined again with the company's hyphen and a
    // two-digit suffix.
    EXPECT_EQ(r.ultimoNumero, "123-03");
    const QList<Linha> l = novos();
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].numero, "123-02");
    // 10 January plus 30 days; the second instalment is 60 days on, 11 March, as February 2027 has
    // 28 days.
    EXPECT_EQ(l[0].vencimento, QDate(2027, 2, 9));
    EXPECT_EQ(l[1].numero, "123-03");
    EXPECT_EQ(l[1].vencimento, QDate(2027, 3, 11));
    for (const Linha& x : l) {
        EXPECT_EQ(x.valor, 1500.25);
        EXPECT_TRUE(x.naLista) << x.numero.toStdString();
    }
    EXPECT_EQ(scalar("SELECT NUMERO_TITULO FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :K",
                     {{"K", r.ultimaChave}})
                  .toString(),
              "123-03");
    EXPECT_EQ(scalar("SELECT VALOR FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 94001").toDouble(),
              1500.25);
}

TEST_F(ParcelasReceber, FixedDateAndTheCompanysSeparatorAndFormat) {
    exec("UPDATE KARVO_FIN.PARAMETROS SET FORMATO_SUFIXO_PARCELA = '000' WHERE CODIGO_EMPRESA = 1");
    separador(".");
    // The hyphen still splits "200-1" although the company's separator is a dot. The dot and the
    // three-digit format shape the new numbers, hence "200.002".
    const auto r = receivables::GeraParcelasReceber(*session, titulo("200-1"), pedido(3, true));
    EXPECT_EQ(r.criadas, 3);
    const QList<Linha> l = novos();
    ASSERT_EQ(l.size(), 3);
    QStringList numeros;
    for (const Linha& x : l) {
        numeros << x.numero;
        EXPECT_EQ(x.vencimento, vence);
    }
    EXPECT_EQ(numeros, (QStringList{"200.002", "200.003", "200.004"}));
}

TEST_F(ParcelasReceber, WithoutACompanySeparatorTheSlashNumbers) {
    separador(QVariant());
    receivables::GeraParcelasReceber(*session, titulo("123-1"), pedido(1));
    const QList<Linha> l = novos();
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].numero, "123/02");
}

TEST_F(ParcelasReceber, ARepeatedNumberStopsKeepingTheEarlierOnes) {
    const QVariant origem = titulo("123/1");
    // Takes the number of the second instalment in advance, under the key that novos skips.
    titulo("123-03", 94000);
    const auto r = receivables::GeraParcelasReceber(*session, origem, pedido(3));
    // Of the three asked for, 123-02 is written, 123-03 stops the run and 123-04 is not reached.
    EXPECT_EQ(r.criadas, 1);
    ASSERT_TRUE(r.repetido);
    EXPECT_EQ(*r.repetido, receivables::kParcelaRepetida);
    const QList<Linha> l = novos();
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].numero, "123-02");
    // Another emission date is another title.
    exec("UPDATE KARVO_FIN.TITULO_RECEBER SET DATA_EMISSAO = DATA_EMISSAO - 1 WHERE SEQUENCIAL_TITULO_RECEBER = 94000");
    // Without this the 123-02 of the first run would itself be the repeated number.
    exec("DELETE FROM KARVO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = '123-02'");
    EXPECT_EQ(receivables::GeraParcelasReceber(*session, origem, pedido(2)).criadas, 2);
}

TEST_F(ParcelasReceber, EachInstalmentIsOneWrite) {
    const QVariant origem = titulo("123/1");
    karvo_test::FaultHarness h(*session, {"KARVO_FIN.TITULO_RECEBER"});
    h.check = [&](const karvo_test::FaultRun& r) {
        if (r.failed) return;
        // Exactly one row also shows that no instalment of an earlier run is still there.
        ASSERT_EQ(novos().size(), 1);
    };
    h.run([&] { receivables::GeraParcelasReceber(*session, origem, pedido(1)); });
}

}  // namespace
