// The component console's MDF-e tab on the demo's manifests: the tab alone,
// its ticks and selection, the transport buttons enabled but the print, the empty
// list that opens nothing, and the live MDF-e its cancellations name.
#include "edoc/consoles/shared/aba_mdfe.h"
#include "edoc/consoles/component/edoc_nativo.h"

#include "framework/routines/clausula_in.h"
#include "tests/support/demo_fixture.h"

#include <data/data.h>
#include <ui/consts.h>
#include <ui/controls.h>

namespace {

// Opens the component console through gerenciarMDFe and checks the form from inside the modal
// callback, since the call returns only once the form has closed. Both tests go through abre,
// which makes the console, fills IN list 16 with the ids a query returns and hands back the global
// form. The fixture owns the console, so that reference holds only until TearDown.
class ConsoleMDFe : public karvo_test::DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        edoc::definePastaConfiguracao(dir.file("sem-ini"));
    }
    void TearDown() override {
        // The console goes first, before the settings folder and the parameters are reset and the
        // base fixture is torn down.
        console.reset();
        edoc::definePastaConfiguracao({});
        edoc::limparParametrosEdoc();
        DemoTest::TearDown();
    }
    TF_eDoc_Nativo& abre(const QString& sql) {
        console = edoc::obterGerenciadorEdoc(1);
        // Emptied first, so a query without rows leaves an empty list and not the ids of an
        // earlier opening.
        LimpaClausulaIn(16);
        auto q = session->prepare(sql);
        q->execute();
        while (q->next()) InsereClausulaIn(16, q->value(0).toDouble());
        return *F_eDoc_Nativo;
    }
    std::unique_ptr<IImplementsEdoc> console;
};

TEST_F(ConsoleMDFe, TheTabListsTheManifestsAndEnablesTheTransport) {
    TF_eDoc_Nativo& f = abre("SELECT ID_MDFE FROM KARVO_FIS.MDFE WHERE ID_MDFE BETWEEN 178001 AND 178009");
    bool mostrado = false;
    expect().expectModal<TF_eDoc_Nativo>([&](TF_eDoc_Nativo& c) {
        mostrado = true;
        EXPECT_EQ(c.PageControl1->ActivePage(), c.TabSheetMDFe);
        for (TTabSheet* t : {c.TabSheetNFe, c.TabSheetRomaneio, c.TabSheetOrdemCompra, c.TabSheetViagem,
                             c.TabSheetNFSe, c.TabSheetCTe})
            EXPECT_FALSE(t->TabVisible()) << t->objectName().toStdString();
        EXPECT_EQ(c.LblDanfeDacte->text(), "DAMDFE");
        EXPECT_EQ(c.Q_MDFe->RecordCount(), 9);
        EXPECT_EQ(c.comboModo->count(), 2);
        for (TBitBtn* b : {c.btnEnvia, c.btnResolve, c.btnCancela, c.btnEncerra, c.btnReenvia, c.btnPreview})
            EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_TRUE(c.btnImprime->isEnabled());
        EXPECT_FALSE(c.abaMDFe_->btnInserirCondutor->isVisibleTo(&c));
        // The nine rows open ticked: inverting leaves 0 selected, and selecting all brings back 9.
        c.b_InverterSelecaoClick(nullptr);
        EXPECT_EQ(c.abaMDFe_->selecionarMDFe()->RecordCount(), 0);
        c.b_SelecionarTodosClick(nullptr);
        EXPECT_EQ(c.abaMDFe_->selecionarMDFe()->RecordCount(), 9);
        EXPECT_FALSE(c.abaMDFe_->Q_MDFeSelecionado->FindField("ARQUIVO_MDFE") == nullptr);
        c.ModalResult = mrCancel;
    });
    f.gerenciarMDFe();
    script->verify();
    EXPECT_TRUE(mostrado);
    // The same form is asked to open again on an emptied list; now only the warning is expected,
    // with no modal.
    LimpaClausulaIn(16);
    expect().expect(ui::Prompt::Warning, QString::fromUtf8("Nenhum documento eletrônico (Próprio) a ser gerenciado"));
    f.gerenciarMDFe();
    script->verify();
}

TEST_F(ConsoleMDFe, ALiveManifestIsNamedAndATypedOneDoesNotBlock) {
    // No ids are needed: possuiMDFeAtivo is asked directly by manifest id and the tab is not
    // opened.
    TF_eDoc_Nativo& f = abre("SELECT 1 FROM DUAL WHERE 1 = 0");
    EXPECT_TRUE(f.possuiMDFeAtivo(178001, 0));
    EXPECT_EQ(f.descricaoMDFeAtivo_, "Em processamento");
    EXPECT_FALSE(f.possuiMDFeAtivo(178003, 0));
}

}  // namespace
