// An order's confirmed settlements on the demo plant: listed once per
// producer-note text, their payment lines added, changed and deleted through
// the line editor with the payment form's due date and budget item, the
// half-to-even rounding of a share, and the lines whose title is paid.
#include "tests/entry_notes/notas_fixture.h"
#include "tests/support/fault_harness.h"

#include "entry_notes/settlements/acerto.h"
#include "entry_notes/settlements/acerto_detalhe.h"
#include "entry_notes/settlements/acerto_detalhe_item.h"
#include "entry_notes/settlements/acerto_regras.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>

#include <functional>

namespace notas_test {
namespace {

// Opens the settlements of one purchase order, enters the detail of one of them and works on its
// payment lines as a user would. abre() shows the list, detalhe() finds a settlement in it and
// runs a function inside the modal detail, and formas() reads the stored lines back for
// comparison. Tests that type into a field call its exit handler themselves, because setting a
// value in the dataset does not leave the field. The rounding and the choice of budget item are
// also tested alone, without a database.
class Acertos : public NotasTest {
protected:
    void TearDown() override {
        // Null when a test never opened the list or has already freed it.
        if (lista) lista->Free();
        lista = nullptr;
        NotasTest::TearDown();
    }
    TF_Acerto& abre(int ordem) {
        lista = F_Acerto = TForm::Create<TF_Acerto>(nullptr);
        // Set before Show: callers read the list's rows as soon as this method returns.
        lista->FIdOrdemCompraGado = ordem;
        lista->Show();
        return *lista;
    }
    // Opens the detail of the settlement and runs `drive` in it.
    void detalhe(int acerto, const std::function<void(TF_AcertoDetalhe&)>& drive) {
        // The button opens the settlement under the cursor, so the row must be found first.
        ASSERT_TRUE(lista->MainTable->Locate("ID_ACERTO", acerto, {}));
        expect().expectModal<TF_AcertoDetalhe>([drive](TF_AcertoDetalhe& d) {
            drive(d);
            d.Close();
        });
        lista->B_Altera->Click();
        // Also fails when a dialog queued inside `drive` never came up.
        expect().verify();
    }
    // Gives one word per line in key order, its columns joined by ':'. No column shown holds a
    // blank, so a caller may split the result at blanks.
    QString formas(int acerto) {
        return linhas("SELECT CODIGO_FORMA_PAGAMENTO, TO_CHAR(DATA, 'DD/MM/YYYY'), PERCENTAGEM, VALOR, CODIGO_EMPENHO "
                      "FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO = :A ORDER BY ID_ACERTO_FORMA_PAGAMENTO",
                      {{"A", acerto}});
    }
    TF_Acerto* lista = nullptr;
};

TEST_F(Acertos, ConfirmedSettlementsAreListedOncePerProducerNoteText) {
    TF_Acerto& l = abre(7);
    EXPECT_FALSE(l.B_Novo->isVisible());
    EXPECT_FALSE(l.B_Exclui->isVisible());
    QStringList rows;
    for (l.MainTable->First(); !l.MainTable->Eof(); l.MainTable->Next())
        rows << l.MainTable->FieldByName("ID_ACERTO")->AsString() + ":" + l.MainTable->FieldByName("NFP")->AsString();
    // Sorted because the order of the list is not what is being checked. Two settlements with two
    // texts each make the four rows.
    rows.sort();
    EXPECT_EQ(rows, QStringList({"5:4106", "5:4151", "6:4106", "6:4151"})) << "the refused settlement is left out";
    EXPECT_EQ(l.Q_Parametros->RecordCount(), 1);
    l.Free();
    // Cleared at once, so TearDown cannot free the form a second time if opening the next list
    // fails.
    lista = nullptr;
    EXPECT_TRUE(abre(12).MainTable->IsEmpty()) << "an order without confirmed settlements";
}

// A tie goes to the even neighbour: 0.125 falls to 0.12, while 0.375 rises to 0.38. The same holds
// below zero and without decimals, where 2.5 gives 2 and 3.5 gives 4.
TEST(AcertoRegras, AShareIsRoundedHalfToEven) {
    const struct {
        double valor;
        double esperado;
    } casos[] = {{12.5 * 1.00 / 100, 0.12}, {37.5 * 1.00 / 100, 0.38}, {0.125, 0.12}, {0.135, 0.14},
                 {41933.325, 41933.32}, {-0.125, -0.12},  {2.5, 2.5}};
    for (const auto& c : casos) EXPECT_DOUBLE_EQ(entry_notes::acerto::Redonda(c.valor, 2), c.esperado) << c.valor;
    EXPECT_DOUBLE_EQ(entry_notes::acerto::Redonda(2.5, 0), 2);
    EXPECT_DOUBLE_EQ(entry_notes::acerto::Redonda(3.5, 0), 4);
}

TEST(AcertoRegras, TheBudgetItemFollowsTheFormsDaysAndATransferPurchase) {
    using entry_notes::acerto::EmpenhoDaForma;
    // Up to 10 days, or no days at all, give the cash item 503; from 11 days on it is the term
    // item 504. A transfer purchase takes 777 whatever the days, here 60.
    const struct {
        bool transferencia;
        std::optional<int> dias;
        int esperado;
    } casos[] = {{false, 10, 503}, {false, 11, 504}, {false, std::nullopt, 503}, {false, 0, 503}, {true, 60, 777}};
    for (const auto& c : casos)
        EXPECT_EQ(EmpenhoDaForma(c.transferencia, c.dias, 777, 504, 503).toInt(), c.esperado) << c.dias.value_or(-1);
}

// A new line of 12,5 % of a net value of 1,00 gets 0,12; its form of 30 days
// dates it today + 30 and takes the term budget item; the form 99 lets the
// due date be typed, written as a date.
TEST_F(Acertos, APaymentLineTakesItsFormsDueDateAndTheRoundedShare) {
    // A net value of 1 turns the shares of 12.5 and 37.5 percent into exact ties at the third
    // decimal.
    exec("UPDATE KARVO_PEC.ACERTO SET VALOR_LIQUIDO = 1 WHERE ID_ACERTO = 6");
    abre(7);
    detalhe(6, [&](TF_AcertoDetalhe& d) {
        EXPECT_TRUE(d.Q_FormaPagamento->IsEmpty());
        expect().expectModal<TF_AcertoDetalheItem>([&](TF_AcertoDetalheItem& i) {
            TDataSet* q = i.MainTable;
            q->FieldByName("CODIGO_FORMA_PAGAMENTO")->setValue(30);
            // Leaving the form's code is what fills in the due date and the budget item and locks
            // or frees the date field.
            i.DBEdit1Exit(i.DBEdit1);
            EXPECT_EQ(q->FieldByName("DATA")->AsString(), hostdb::clock::today().addDays(30).toString("dd/MM/yyyy"));
            EXPECT_FALSE(i.DBEdit_Vencimento->isEnabled());
            // 30 days are more than 10, hence the term item.
            EXPECT_EQ(q->FieldByName("CODIGO_EMPENHO")->AsInteger(), 504);
            q->FieldByName("SEQUENCIAL_ESPECIE_TITULO")->setValue(10);
            q->FieldByName("PERCENTAGEM")->setValue(12.5);
            i.DBEdit3Exit(i.DBEdit3);
            EXPECT_DOUBLE_EQ(q->FieldByName("VALOR")->AsFloat(), 0.12);
            // A value already there stays when the share changes.
            q->FieldByName("PERCENTAGEM")->setValue(37.5);
            i.DBEdit3Exit(i.DBEdit3);
            EXPECT_DOUBLE_EQ(q->FieldByName("VALOR")->AsFloat(), 0.12);
            i.B_Grava->Click();
        });
        d.SpeedButton1->Click();
        // This button reopens the line just saved, the only one the settlement has.
        expect().expectModal<TF_AcertoDetalheItem>([&](TF_AcertoDetalheItem& i) {
            TDataSet* q = i.MainTable;
            EXPECT_FALSE(i.DBEdit_Vencimento->isEnabled()) << "the form's due date";
            q->FieldByName("CODIGO_FORMA_PAGAMENTO")->setValue(99);
            i.DBEdit1Exit(i.DBEdit1);
            EXPECT_TRUE(i.DBEdit_Vencimento->isEnabled());
            q->FieldByName("DATA")->setValue("31/03/2027");
            // The value must be emptied first, as a share is worked out only into an empty value:
            // 37.5 percent of 1 is 0.375, stored as 0.38.
            q->FieldByName("VALOR")->Clear();
            q->FieldByName("PERCENTAGEM")->setValue(37.5);
            i.DBEdit3Exit(i.DBEdit3);
            i.B_Grava->Click();
        });
        d.SpeedButton2->Click();
        EXPECT_EQ(d.Q_FormaPagamento->FieldByName("DATA")->AsString(), "31/03/2027");
    });
    EXPECT_EQ(formas(6), "99:31/03/2027:37.5:0.38:503") << "a form without days takes the cash budget item";
    // Compares with a real date, which a text merely looking like one in the output above would
    // not prove.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO = 6 "
                     "AND DATA = TO_DATE('31/03/2027', 'DD/MM/YYYY')")
                  .toInt(),
              1)
        << "stored as a date";
}

TEST_F(Acertos, ALineWhosePayableTitleIsPaidNeitherChangesNorGoes) {
    const QString antes = formas(5);
    abre(7);
    detalhe(5, [&](TF_AcertoDetalhe& d) {
        // Both buttons act on the line under the cursor, here the one whose title is paid.
        ASSERT_TRUE(d.Q_FormaPagamento->Locate("CODIGO_FORMA_PAGAMENTO", 30, {}));
        const QString recusa = QString::fromUtf8("já foi pago");
        expect().expect(ui::Prompt::Warning, recusa);
        d.SpeedButton2->Click();
        expect().expect(ui::Prompt::Warning, recusa);
        d.SpeedButton3->Click();
        // The other line goes after the question.
        ASSERT_TRUE(d.Q_FormaPagamento->Locate("CODIGO_FORMA_PAGAMENTO", 99, {}));
        expect().expect(ui::Prompt::Question, "Deseja excluir", mrYes);
        d.SpeedButton3->Click();
        EXPECT_EQ(d.Q_FormaPagamento->RecordCount(), 1);
    });
    // The line that stays is the last in key order, so the stored text must equal the last word of
    // what was there before.
    EXPECT_EQ(formas(5), antes.split(' ').last());
}

TEST_F(Acertos, ALinesDeletionIsWholeOrNothing) {
    abre(7);
    ASSERT_TRUE(lista->MainTable->Locate("ID_ACERTO", 5, {}));
    // The detail is not shown here; it is given the list's dataset by hand so that it knows the
    // settlement.
    TF_AcertoDetalhe* d = F_AcertoDetalhe;
    d->MainTable = lista->MainTable;
    karvo_test::FaultHarness h(*session, {"KARVO_PEC.ACERTO_FORMA_PAGAMENTO"});
    // Reopens the lines and puts the cursor back on form 99, since the deletion acts on the
    // current row and a run before may have moved it.
    h.reset = [&] {
        d->ReabreFormas();
        ASSERT_TRUE(d->Q_FormaPagamento->Locate("CODIGO_FORMA_PAGAMENTO", 99, {}));
    };
    h.run([&] {
        auto* item = TForm::Create<TF_AcertoDetalheItem>(d);
        try {
            // The answer is passed in as mrYes, so no question has to be queued.
            item->ExcluiRegistro(d->Q_FormaPagamento, false, mrYes);
        } catch (...) {
            item->Free();
            // Passed on after the form is freed, so that the harness learns of the failure.
            throw;
        }
        item->Free();
    });
    // Makes sure that failures did occur; without one, the test would say nothing about a deletion
    // that breaks off.
    EXPECT_GT(h.failures(), 0);
}

}  // namespace
}  // namespace notas_test
