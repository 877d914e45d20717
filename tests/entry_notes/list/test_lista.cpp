// The note list on the demo plant: filters, colours and cancelling.
#include "tests/entry_notes/notas_fixture.h"

#include "entry_notes/list/nota_entrada.h"

#include <data/data.h>
#include <ui/dbgrid.h>

#include <QRadioButton>

namespace notas_test {
namespace {

class Lista : public NotasTest {
protected:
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
    EXPECT_EQ(f->DBGrid1->cellStyle(0, 0, false, false).Foreground, QColor(29, 158, 165));
}

TEST(CorDaNota, FollowsKindAndSituation) {
    EXPECT_EQ(CorDaNota(0, "F"), clGreen);
    EXPECT_EQ(CorDaNota(1, "N"), clBlue);
    EXPECT_EQ(CorDaNota(1, "C"), clRed);
    EXPECT_EQ(CorDaNota(1, "R"), QColor(29, 158, 165)) << "denied wins over automatic";
}

TEST_F(Lista, CancelsTheSelectedServiceNotes) {
    abre();
    ASSERT_TRUE(f->MainTable->Locate("NOTA_ENTRADA", 5001, {}));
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
    EXPECT_EQ(numeros(), QList<int>({5002, 5003, 5010, 5012, 5460}));
}

}  // namespace
}  // namespace notas_test
