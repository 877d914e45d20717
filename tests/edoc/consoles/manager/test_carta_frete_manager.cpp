// The manager console on company 2's demo trip 16611: its print entry prints
// the ticked CT-e's letters, the documents button's hook makes one entry note
// per new letter (a second run none), and the trip grid's tick sets the buttons.
#include "edoc/consoles/manager/edoc.h"
#include "edoc/consoles/manager/nota_entrada_carta_frete.h"
#include "framework/routines/clausula_in.h"

#include "tests/edoc/consoles/manager/console_manager_test.h"
#include "tests/fakes/fake_lp.h"

#include <data/data.h>
#include <report/document.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>

#include <QAbstractItemModel>

namespace {

class CartaFreteManager : public karvo_test::ConsoleManagerTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        manager.emOperacao();
        manager.cte();
        exec("UPDATE KARVO_NFE.PARAMETROS SET EDOC_PORTA = :p WHERE CODIGO_EMPRESA = 2", {{"p", manager.baseUrl().port()}});
        session->execute("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(2); END;");
        LimpaClausulaIn(14);
        InsereClausulaIn(14, 16611.0);
    }
    int notas() {
        return conta("SELECT COUNT(*) FROM KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_CARTA_FRETE IN (16611, 16612)");
    }
    // Ticks a row of the trip grid through its check box, as the user does.
    static void clica(TF_eDoc& f, int linha, bool marcar) {
        QAbstractItemModel* m = f.cxGridDBTViagem->Control()->table()->model();
        ASSERT_TRUE(m->setData(m->index(linha, 0), marcar ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole));
    }
};

TEST_F(CartaFreteManager, TheDocumentsHookMakesOneEntryNotePerNewLetterAndASecondRunNone) {
    mostra([&] { console().gerenciarViagem(); },
           [&](TF_eDoc& f) {
               ASSERT_EQ(f.Q_Viagem->RecordCount(), 2);
               int paginas = 0;
               f.mostrarRelatorio = [&](report::Document& d, bool tela) {
                   EXPECT_FALSE(tela);
                   paginas += d.layOut().pageCount();
               };
               clica(f, 0, true);
               clica(f, 1, true);
               EXPECT_EQ(f.btnImprime->isEnabled(), true) << "authorised CT-e: the operations";
               f.imprimeCartaFrete(true);
               EXPECT_EQ(paginas, 2);
               EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIS.CTE_CARTA_FRETE_EMISSAO "
                               "WHERE ID_CTE_CARTA_FRETE IN (16611, 16612)"),
                         2);
               edoc::geraNotaEntradaCartaFrete(f);
               EXPECT_EQ(notas(), 2);
               edoc::geraNotaEntradaCartaFrete(f);
               EXPECT_EQ(notas(), 2);

               // Nothing ticked: every operation off.
               clica(f, 0, false);
               clica(f, 1, false);
               for (TBitBtn* b : {f.btnImprime, f.btnPreview, f.btnEnvia})
                   EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
           });
}

// The letters go to lp: one it refuses records nothing and says why; the
// next print is a first print still.
TEST_F(CartaFreteManager, ALetterLpRefusedIsNotRecorded) {
    karvo_test::FakeLp lp;
    lp.falha("Destination refused");
    auto emissoes = [this] {
        return conta("SELECT COUNT(*) FROM KARVO_FIS.CTE_CARTA_FRETE_EMISSAO WHERE ID_CTE_CARTA_FRETE IN (16611, 16612)");
    };
    mostra([&] { console().gerenciarViagem(); },
           [&](TF_eDoc& f) {
               clica(f, 0, true);
               clica(f, 1, true);
               try {
                   f.imprimeCartaFrete(true);
                   ADD_FAILURE() << "a refused print went through";
               } catch (const std::exception& e) {
                   EXPECT_TRUE(QString::fromUtf8(e.what()).contains("Destination refused")) << e.what();
               }
               EXPECT_TRUE(lp.rodou());
               EXPECT_EQ(emissoes(), 0);
               qunsetenv("KARVO_FAKE_LP_FAIL");
               f.imprimeCartaFrete(true);
               EXPECT_EQ(emissoes(), 2);
           });
}

}  // namespace
