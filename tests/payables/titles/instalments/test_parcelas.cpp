// Instalments of a payable title: the number's parts, the due dates of each
// mode, the cost copy, the stop on a repeated number, each instalment in one
// write, and the editor moved to the last instalment.
#include "tests/payables/editor_titulo_fixture.h"
#include "tests/support/fault_harness.h"

#include "payables/titles/instalments/gerar_parcelas_contas_pagar.h"
#include "payables/titles/instalments/parcelas_titulo.h"

#include <data/data.h>
#include <ui/controls.h>

namespace titulos_test {
namespace {

using payables::ModoVencimento;

// Calls the instalment functions directly on demo titles and reads the outcome back from the title
// and cost tables, then runs the same work once through the editor's dialog. GeraParcelas takes
// the original title's key and a request built by pedido, and returns how many titles it created,
// the last key and, when it stopped, the reason. The helper parcelas loads the stored titles with
// their cost rows, so number, due date, value and split can be checked together. Most checks start
// from 123-1/3, whose cost rows are 1200 and 600.
class Parcelas : public EditorTitulo {
protected:
    struct Linha {
        QString numero;
        QDate vencimento;
        double valor;
        QList<double> custos;
    };
    // The titles numbered like `padrao` with their cost rows, by number.
    QList<Linha> parcelas(const QString& padrao) {
        QList<Linha> l;
        // The pattern is a LIKE pattern: "123-%/3" brings the original and its instalments, a
        // plain number just that title. The order by number puts the original at index 0.
        auto q = session->prepare("SELECT SEQUENCIAL_TITULO_PAGAR, NUMERO_TITULO, DATA_VENCIMENTO, VALOR "
                                  "  FROM KARVO_FIN.TITULO_PAGAR WHERE NUMERO_TITULO LIKE :P ORDER BY NUMERO_TITULO");
        q->bind("P", padrao);
        q->execute();
        while (q->next()) {
            Linha x{q->value(1).toString(), q->value(2).toDate(), q->value(3).toDouble(), {}};
            // Costs come in the order of their keys, so comparing the list also checks that the
            // copy kept the order of the split.
            auto c = session->prepare("SELECT VALOR FROM KARVO_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T "
                                      "ORDER BY ID_CUSTO_TITULO_PAGAR");
            c->bind("T", q->value(0));
            c->execute();
            while (c->next()) x.custos << c->value(0).toDouble();
            l << x;
        }
        return l;
    }
    // Sets quantity, mode and start; whatever else the request holds keeps its default, such as
    // the interval that gives the 30-day steps expected below.
    payables::PedidoParcelas pedido(int n, ModoVencimento modo, const QDate& inicio) {
        payables::PedidoParcelas p;
        p.quantidade = n;
        p.modo = modo;
        p.inicio = inicio;
        return p;
    }
};

// The part after the first separator is counted on when it is a number, and otherwise starts at 1:
// "A-B/C" goes on with "A-1/C". A second hyphen becomes a slash, so "12-3-4" is followed by
// "12-4/4". With no separator the prefix is empty: "4567" gives "-4568" and "NF55" gives "-1".
TEST(NumeroTitulo, SplitsAndNumbersAsTheTitleDid) {
    const struct {
        const char* numero;
        const char* primeira;
        const char* segunda;
    } casos[] = {
        {"123-1/3", "123-2/3", "123-3/3"}, {"123-1", "123-2", "123-3"}, {"12-3-4", "12-4/4", "12-5/4"},
        {"4567", "-4568", "-4569"},        {"NF55", "-1", "-2"},        {"A-B/C", "A-1/C", "A-2/C"},
    };
    for (const auto& c : casos) {
        const payables::NumeroTitulo n = payables::DivideNumeroTitulo(c.numero);
        const qint64 p = payables::PrimeiraParcela(n);
        EXPECT_EQ(payables::NumeroDaParcela(n, p), c.primeira) << c.numero;
        EXPECT_EQ(payables::NumeroDaParcela(n, p + 1), c.segunda) << c.numero;
    }
}

TEST_F(Parcelas, ProjectedDaysAndFixedDayFromAMonthsLastDay) {
    const QVariant origem = titulo("123-1/3");
    // The start date belongs to no instalment: 10 January plus 30 days is 9 February, plus 60 days
    // 11 March.
    auto r = payables::GeraParcelas(*session, origem, pedido(2, ModoVencimento::ProjecaoDias, QDate(2023, 1, 10)));
    EXPECT_EQ(r.criadas, 2);
    EXPECT_FALSE(r.parada);
    QList<Linha> l = parcelas("123-%/3");
    // The original counts too: one title plus two instalments.
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[1].numero, "123-2/3");
    EXPECT_EQ(l[1].vencimento, QDate(2023, 2, 9));
    EXPECT_EQ(l[2].vencimento, QDate(2023, 3, 11));
    EXPECT_EQ(l[2].valor, 1800.0);
    EXPECT_EQ(l[2].custos, (QList<double>{1200, 600})) << "the split copied with the instalment";
    EXPECT_EQ(r.ultimaChave, titulo("123-3/3"));

    // The cost rows go first, because they are found through the titles deleted next. Without this
    // cleaning the second run would stop on a repeated number.
    exec("DELETE FROM KARVO_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR IN "
         "(SELECT SEQUENCIAL_TITULO_PAGAR FROM KARVO_FIN.TITULO_PAGAR WHERE NUMERO_TITULO IN ('123-2/3', '123-3/3'))");
    exec("DELETE FROM KARVO_FIN.TITULO_PAGAR WHERE NUMERO_TITULO IN ('123-2/3', '123-3/3')");
    // Three instalments are asked for after 123-1/3, so the last becomes 123-4/3; the total after
    // the slash is no limit.
    r = payables::GeraParcelas(*session, origem, pedido(3, ModoVencimento::DiaFixo, QDate(2027, 1, 31)));
    EXPECT_EQ(r.criadas, 3);
    l = parcelas("123-%/3");
    ASSERT_EQ(l.size(), 4);
    // Day 31 is cut to the month's last day, 28 February, yet March is back on the 31st: each date
    // is worked out from the fixed day and not from the previous due date.
    EXPECT_EQ(l[1].vencimento, QDate(2027, 2, 28));
    EXPECT_EQ(l[2].vencimento, QDate(2027, 3, 31));
    EXPECT_EQ(l[3].vencimento, QDate(2027, 4, 30));

    // "Data Fixa": every instalment on the start date.
    EXPECT_EQ(payables::VencimentoParcela(*session, ModoVencimento::DataFixa, QDate(2027, 5, 5), QDate(2027, 6, 1), 2, 30),
              QDate(2027, 5, 5));
}

TEST_F(Parcelas, CostCopySharesInProportionRemainderOnTheLast) {
    const QVariant origem = titulo("RT-4002"), novo = titulo("RT-4001");
    // The target must have no cost rows, since the copy leaves a title that has some as it is.
    exec("DELETE FROM KARVO_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T", {{"T", novo}});
    for (double v : {200.0, 100.0})
        exec("INSERT INTO KARVO_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, "
             "VALOR) VALUES (KARVO_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, :T, 4001, :V)",
             {{"T", origem}, {"V", v}});
    payables::CopiaCustoTituloPagar(*session, 100, novo, origem);
    // 100 shared over 200 and 100 gives 66.67 for the first row; the last takes what is left,
    // 33.33, so the rows add up to exactly 100.
    EXPECT_EQ(parcelas("RT-4001")[0].custos, (QList<double>{66.67, 33.33})) << "not 200 and -100";
    // A title that has rows already keeps them.
    payables::CopiaCustoTituloPagar(*session, 50, novo, origem);
    // A copy added to the existing rows would make four.
    EXPECT_EQ(parcelas("RT-4001")[0].custos.size(), 2);
}

TEST_F(Parcelas, StopsOnARepeatedNumberKeepingTheEarlierOnes) {
    // Another title takes the number of the second instalment, so the run creates 123-2/3, stops
    // at 123-3/3 and does not reach 123-4/3.
    exec("UPDATE KARVO_FIN.TITULO_PAGAR SET NUMERO_TITULO = '123-3/3' WHERE NUMERO_TITULO = 'RT-4001'");
    const auto r =
        payables::GeraParcelas(*session, titulo("123-1/3"), pedido(3, ModoVencimento::ProjecaoDias, QDate(2027, 1, 1)));
    EXPECT_EQ(r.criadas, 1);
    ASSERT_TRUE(r.parada);
    EXPECT_TRUE(r.parada->mensagem.startsWith("Operação não permitida! Já existe um título a pagar"));
    // After a stop the last key is null although one instalment was stored, so a caller must test
    // it before moving to that title.
    EXPECT_TRUE(r.ultimaChave.isNull());
    EXPECT_FALSE(titulo("123-2/3").isNull());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = '123-4/3'"), 0);

    // A split that does not add up stops before the first.
    const auto s =
        payables::GeraParcelas(*session, titulo("RT-4002"), pedido(2, ModoVencimento::ProjecaoDias, QDate(2027, 1, 1)));
    EXPECT_EQ(s.criadas, 0);
    ASSERT_TRUE(s.parada);
    EXPECT_TRUE(s.parada->mensagem.startsWith("O total do rateio custo"));
}

TEST_F(Parcelas, EachInstalmentAndItsCostCopyIsOneWrite) {
    const QVariant origem = titulo("123-1/3");
    karvo_test::FaultHarness h(*session, {"KARVO_FIN.TITULO_PAGAR", "KARVO_FIN.CUSTO_TITULO_PAGAR"});
    h.check = [&](const karvo_test::FaultRun& r) {
        // What a failed run may leave is not examined here; a run that succeeds must have stored
        // one instalment with both of its cost rows.
        if (r.failed) return;
        const QList<Linha> l = parcelas("123-2/3");
        ASSERT_EQ(l.size(), 1);
        EXPECT_EQ(l[0].custos, (QList<double>{1200, 600}));
    };
    h.run([&] { payables::GeraParcelas(*session, origem, pedido(1, ModoVencimento::ProjecaoDias, QDate(2027, 1, 1))); });
}

TEST_F(Parcelas, TheEditorMovesToTheLastInstalment) {
    editor("123-1/3");
    // Read before the dialog runs, because afterwards the editor stands on another title.
    const QDate vencimento = linhaTitulo().FieldByName("DATA_VENCIMENTO_ORIGINAL")->AsDateTime().date();
    expect().expectModal<TF_GerarParcelasContasPagar>([this](TF_GerarParcelasContasPagar& f) {
        EXPECT_EQ(f.Label7->text(), "1.800,00");
        EXPECT_EQ(f.AdrockRadioGroup1->ItemIndex(), 2);
        // Zero is refused after the confirmation, and the dialog stays open, so the same button is
        // used again with a valid quantity.
        f.Edit1->setText("0");
        expect().expect(ui::Prompt::Question, "Confirma a criação das parcelas?", mrYes);
        expect().expect(ui::Prompt::Error, "Digite a quantidade de parcelas !");
        f.B_OK->Click();
        f.Edit1->setText("2");
        expect().expect(ui::Prompt::Question, "Confirma a criação das parcelas?", mrYes);
        expect().expect(ui::Prompt::Information, "Parcelas geradas com sucesso !");
        f.B_OK->Click();
        f.ModalResult = mrOk;
    });
    e->b_parcela->Click();
    expect().verify();
    EXPECT_EQ(linhaTitulo().FieldByName("NUMERO_TITULO")->AsString(), "123-3/3");
    EXPECT_EQ(linhaTitulo().State(), dsEdit);
    EXPECT_EQ(e->gerou_parcela, 1);
    // Two instalments at 30 days each, counted from the original due date: 60 days for the last.
    EXPECT_EQ(parcelas("123-3/3")[0].vencimento, vencimento.addDays(60));
}

}  // namespace
}  // namespace titulos_test
