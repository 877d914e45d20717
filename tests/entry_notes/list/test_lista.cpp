// The note list on the demo plant: filters, colours and cancelling.
#include "tests/entry_notes/notas_fixture.h"

#include "entry_notes/list/nota_entrada.h"

#include "tests/support/fault_harness.h"

#include <data/data.h>
#include <ui/dbgrid.h>

#include <QRadioButton>
#include <QTest>

namespace notas_test {
namespace {

// Checks which notes the list shows under each filter, how they are coloured, and what cancelling
// does to notes and their payable titles. Each fixture test opens the form through abre, moves its
// dataset to a note and selects rows in the grid, because cancelling works on the grid's selection
// and not on the dataset's position. The last test repeats the cancel under a fault harness and
// judges it by the tables alone.
class Lista : public NotasTest {
protected:
    // Does not free a form opened earlier, so a caller that reopens the list must free the old one
    // first.
    TF_NotaEntrada& abre() {
        f = TForm::Create<TF_NotaEntrada>(nullptr);
        F_NotaEntrada = f;
        f->Show();
        return *f;
    }
    void TearDown() override {
        if (f) f->Free();
        F_NotaEntrada = nullptr;
        NotasTest::TearDown();
    }
    // Walks the whole dataset and leaves it at the end, so a test must locate its note again
    // before acting on the current row. Sorting makes the comparisons independent of the grid's
    // order.
    QList<int> numeros() {
        QList<int> l;
        for (f->MainTable->First(); !f->MainTable->Eof(); f->MainTable->Next())
            l << f->MainTable->FieldByName("NOTA_ENTRADA")->AsInteger();
        std::sort(l.begin(), l.end());
        return l;
    }
    TF_NotaEntrada* f = nullptr;
};

TEST_F(Lista, FiltersByKindAndSituation) {
    abre();
    EXPECT_EQ(numeros(), QList<int>({5001, 5002, 5003, 5004, 5010, 5012, 5460}));
    f->RadioButton2->click();
    const QList<int> automaticas = numeros();
    EXPECT_TRUE(automaticas.contains(7010));
    EXPECT_FALSE(automaticas.contains(5001));
    for (int n : automaticas) EXPECT_GE(n, 2000) << "only settlement notes";
    f->RadioButton3->click();
    EXPECT_TRUE(numeros().contains(5005));
    f->RbDenegadas->click();
    EXPECT_EQ(numeros(), QList<int>({5006}));
    // Row 0 is note 5006, the only one left by the filter, so its colour must be the denied one.
    EXPECT_EQ(f->DBGrid1->cellStyle(0, 0, false, false).Foreground, QColor(29, 158, 165));
}

TEST(CorDaNota, FollowsKindAndSituation) {
    EXPECT_EQ(CorDaNota(0, "F"), clGreen);
    EXPECT_EQ(CorDaNota(1, "N"), clBlue);
    // Cancelled wins over automatic as well: the same first argument gives blue with situation N.
    EXPECT_EQ(CorDaNota(1, "C"), clRed);
    EXPECT_EQ(CorDaNota(1, "R"), QColor(29, 158, 165)) << "denied wins over automatic";
}

TEST_F(Lista, CancelsTheSelectedServiceNotes) {
    abre();
    ASSERT_TRUE(f->MainTable->Locate("NOTA_ENTRADA", 5001, {}));
    // Marks whichever row is current, hence a locate before each of the two calls.
    f->DBGrid1->SelectedRows.setCurrentRowSelected(true);
    ASSERT_TRUE(f->MainTable->Locate("NOTA_ENTRADA", 5004, {}));
    f->DBGrid1->SelectedRows.setCurrentRowSelected(true);
    expect().expect(ui::Prompt::Question,
                    QString::fromUtf8("Deseja realmente cancelar a(s) nota(s) selecionada(s), e fazer "
                                      "a exclusão dos títulos relacionados à ela?"),
                    mrYes);
    expect().expect(ui::Prompt::Information, "Nota(s) cancelada(s) com sucesso!");
    f->SpeedButton2->Click();
    expect().verify();
    // Exactly the two selected notes have left the default list.
    EXPECT_EQ(numeros(), QList<int>({5002, 5003, 5010, 5012, 5460}));
}

// As the user does it: 5004 clicked, 5002 Ctrl+clicked twice, so 5002 is
// the current row but not selected. Only 5004 is cancelled.
TEST_F(Lista, CancelsTheSelectionOnlyNotAnUnselectedCurrentRow) {
    const QVariant cancelada = nota(5004), corrente = nota(5002);
    auto situacao = [&](const QVariant& n) {
        return scalar("SELECT SITUACAO FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", n}})
            .toString();
    };
    auto titulos = [&](const QVariant& n) {
        return scalar("SELECT COUNT(*) FROM KARVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", n}})
            .toInt();
    };
    const int titulosCorrente = titulos(corrente);
    // With no titles to begin with, finding the count unchanged later would prove nothing.
    ASSERT_GT(titulosCorrente, 0);
    std::unique_ptr<ui::testing::Script> respostas;
    karvo_test::FaultHarness h(*session, {"KARVO_MAT.NOTA_ENTRADA", "KARVO_FIN.TITULO_PAGAR"});
    // Rebuilds form and selection for every run, since a cancel that went through changes both.
    // The old script goes first and the new one is installed after the clicks.
    h.reset = [&] {
        respostas.reset();
        if (f) f->Free();
        abre();
        auto clica = [&](int numero, Qt::KeyboardModifiers mods) {
            ASSERT_TRUE(f->MainTable->Locate("NOTA_ENTRADA", numero, {}));
            // RecNo counts from 1 and model rows from 0, so the third record is row 2.
            const QModelIndex i = f->DBGrid1->model()->index(f->MainTable->RecNo() - 1, 1);
            QTest::mouseClick(f->DBGrid1->viewport(), Qt::LeftButton, mods, f->DBGrid1->visualRect(i).center());
        };
        clica(5004, Qt::NoModifier);
        clica(5002, Qt::ControlModifier);
        // The first Ctrl+click adds 5002 to the selection and this one takes it out again, but the
        // dataset stays on it.
        clica(5002, Qt::ControlModifier);
        ASSERT_EQ(f->DBGrid1->SelectedRows.Count(), 1);
        ASSERT_EQ(f->MainTable->FieldByName("NOTA_ENTRADA")->AsInteger(), 5002);
        // Script complaints are ignored, because a run cut short by a fault may leave the success
        // message unshown; the check looks at the tables instead.
        respostas = std::make_unique<ui::testing::Script>([](const QString&) {});
        respostas->expect(ui::Prompt::Question, QString::fromUtf8("Deseja realmente cancelar"), mrYes);
        respostas->expect(ui::Prompt::Information, "Nota(s) cancelada(s) com sucesso!");
    };
    h.check = [&](const karvo_test::FaultRun& r) {
        // A failure after the commit (the reload) leaves the cancel whole.
        EXPECT_TRUE(r.whole || (r.failed && r.none)) << r.n;
        // Holds in every run, failed or not: the current but unselected note keeps its situation
        // and its titles.
        EXPECT_EQ(situacao(corrente), "F") << r.n;
        EXPECT_EQ(titulos(corrente), titulosCorrente) << r.n;
        // The cancelled values can be expected only where the whole change was written.
        if (!r.whole) return;
        EXPECT_EQ(situacao(cancelada), "C") << r.n;
        EXPECT_EQ(titulos(cancelada), 0) << r.n;
    };
    h.run([&] { f->SpeedButton2Click(f->SpeedButton2); });
    respostas.reset();
}

}  // namespace
}  // namespace notas_test
