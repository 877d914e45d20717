// The list of manual outgoing notes on the demo plant: the situation boxes,
// the selection list they fill and the rows' colours.
#include "invoices/list/nota_avulsa.h"

#include "tests/support/demo_fixture.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>

#include <QSet>

namespace {

class ListaNotaAvulsa : public karvo_test::DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        lista = TForm::Create<TF_Nota_Avulsa>(nullptr);
        lista->FormCreate(lista);
        lista->FormShow(lista);
    }
    void TearDown() override {
        lista->FormDestroy(lista);
        lista->Free();
        DemoTest::TearDown();
    }
    QSet<QString> situacoes() {
        QSet<QString> s;
        TQuery* q = lista->Q_Nota_Saida;
        for (q->First(); !q->Eof(); q->Next()) s << q->FieldByName("SITUACAO_NOTA")->AsString();
        return s;
    }
    void marca(std::initializer_list<TCheckBox*> caixas) {
        for (TCheckBox* c : {lista->CkbAbertas, lista->CkbDivergentes, lista->CkbEmEmissao, lista->CkbEmitidas,
                             lista->CkbCanceladas, lista->CkbDenegadas})
            c->setChecked(false);
        for (TCheckBox* c : caixas) c->setChecked(true);
        lista->B_LocalizaClick(nullptr);
    }
    TF_Nota_Avulsa* lista = nullptr;
};

TEST_F(ListaNotaAvulsa, BoxesAreCaptionedAndColouredAndFilterBySituation) {
    EXPECT_EQ(lista->CkbEmitidas->Caption(), "* Emitidas");
    EXPECT_EQ(lista->CkbDivergentes->Caption(), "* Divergentes");
    EXPECT_EQ(lista->CkbCanceladas->palette().color(QPalette::WindowText), QColor("red"));
    EXPECT_EQ(situacoes(), (QSet<QString>{"P", "D", "G"})) << "the boxes ticked at design";
    marca({lista->CkbEmitidas});
    EXPECT_EQ(situacoes(), QSet<QString>{"I"});
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO.CLAUSULA_IN WHERE CHAVE = 0"), 1);
    marca({lista->CkbDivergentes});
    EXPECT_EQ(situacoes(), QSet<QString>{"D"}) << "a null situation with divergences";
    marca({});
    EXPECT_EQ(lista->Q_Nota_Saida->RecordCount(), 0) << "no box, no rows";
    // A cancelled note draws in the cancelled box's colour.
    marca({lista->CkbCanceladas});
    TCellStyle estilo;
    lista->DBGrid1->OnDrawColumnCell(lista->DBGrid1, 0, nullptr, 0, estilo);
    EXPECT_EQ(estilo.Foreground, QColor("red"));
}

TEST_F(ListaNotaAvulsa, ThePeriodIsTheLastThirtyDaysOfTheServerDate) {
    const QDate hoje = hostdb::clock::today();
    EXPECT_EQ(lista->ADTDataFinal->Date(), hoje);
    EXPECT_EQ(lista->ADTDataInicial->Date(), hoje.addDays(-30));
    EXPECT_FALSE(lista->b_eDoc->isEnabled()) << "its hand-over comes with the detail";
    EXPECT_FALSE(lista->B_Novo->isEnabled()) << "the detail comes later";
}

}  // namespace
