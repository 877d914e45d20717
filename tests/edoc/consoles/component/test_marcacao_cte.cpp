// The ticks of the component console's trip grid on the demo's trip 16601:
// the selection rebuilt from the grid and the buttons set by the kind of
// the document the selection returns last.
#include "tests/edoc/consoles/component/console_cte_fixture.h"

#include <ui/controls.h>
#include <ui/dbgrid.h>

#include <QAbstractItemModel>

namespace {

class MarcacaoCTe : public karvo_test::ConsoleCTeTest {
protected:
    // Ticks (or clears) the grid row of a CT-e as the user does, through its check box.
    static void clica(TF_eDoc_Nativo& f, int idCte, bool marcar) {
        TDBGrid* g = f.cxGridDBTViagem;
        for (int r = 0; r < g->RowCount(); ++r)
            if (g->RowValue(r, "ID_CTE").toInt() == idCte) {
                QAbstractItemModel* m = g->model();
                ASSERT_TRUE(m->setData(m->index(r, 0), marcar ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole));
                return;
            }
        FAIL() << "CT-e " << idCte << " not on the trip tab";
    }
    static void limpa(TF_eDoc_Nativo& f) { marca(f.Q_Viagem, {}); }
};

TEST_F(MarcacaoCTe, TheSpeciesOfTheLastSelectedDocumentSetsTheButtons) {
    exec("UPDATE KARVO_FIS.CTE SET ESPECIE = 'CT' WHERE ID_CTE = 16605");
    exec("UPDATE KARVO_FIS.CTE SET ID_CATEGORIA_CTE = 12403 WHERE ID_CTE = 16605");
    naConsole(true, [&](TF_eDoc_Nativo& f) {
        limpa(f);
        clica(f, 16601, true);
        EXPECT_EQ(f.Q_CTeSelecionado->RecordCount(), 1);
        EXPECT_TRUE(f.btnImprime->isEnabled());
        EXPECT_EQ(f.btnEnvia->isEnabled(), f.temComando(f.btnEnvia));
        EXPECT_EQ(f.btnDocumentos->isEnabled(), f.temComando(f.btnDocumentos));

        // A printed-only CT issued outside the system: print, preview and cancel.
        clica(f, 16605, true);
        EXPECT_EQ(f.Q_CTeSelecionado->FieldByName("id_cte")->AsInteger(), 16605) << "the last row is current";
        EXPECT_TRUE(f.btnImprime->isEnabled());
        EXPECT_TRUE(f.btnPreview->isEnabled());
        for (TBitBtn* b : {f.btnEnvia, f.btnResolve, f.btnEncerra, f.btnReenvia, f.btnExporta, f.btnInutiliza,
                           f.btnDocumentos, f.BtnCertificados})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_FALSE(f.btnTermoCompromisso->isVisibleTo(&f));
        EXPECT_EQ(f.btnCancela->isEnabled(), f.temComando(f.btnCancela));

        // Nothing ticked: nothing to do.
        clica(f, 16601, false);
        clica(f, 16605, false);
        EXPECT_EQ(f.Q_CTeSelecionado->RecordCount(), 0);
        for (TBitBtn* b : {f.btnImprime, f.btnPreview, f.btnEnvia, f.btnCancela})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    });
}

}  // namespace
