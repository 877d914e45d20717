// The side dialogs from the manager console on company 2's demo CT-e: "Inutiliza"
// opens the CT-e voiding, "Transmitir" the EPEC list, which resolves through
// the open console.
#include "edoc/consoles/shared/inutilizacao_edoc.h"
#include "edoc/dialogs/contingencia_epec.h"
#include "edoc/cte/dialogs/inutilizacao_cte.h"
#include "edoc/consoles/manager/edoc.h"
#include "framework/routines/clausula_in.h"

#include "tests/edoc/consoles/manager/console_manager_test.h"

#include <ui/consts.h>
#include <ui/controls.h>

namespace {

// Side dialogs are opened by button clicks on a live console and closed from inside their queued
// handlers. SetUp connects company 2 to the fake manager and fills key 15 with all its CT-e, so
// the CT-e console has rows to open on. The handlers set a flag or compare a global pointer, which
// proves that the expected dialog opened and let go of its state afterwards.
class DialogosConsole : public karvo_test::ConsoleManagerTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        manager.emOperacao();
        manager.cte();
        exec("UPDATE KARVO_NFE.PARAMETROS SET EDOC_PORTA = :p WHERE CODIGO_EMPRESA = 2", {{"p", manager.baseUrl().port()}});
        LimpaClausulaIn(15);
        auto st = session->prepare("SELECT ID_CTE FROM KARVO_FIS.CTE WHERE CODIGO_EMPRESA = 2 ORDER BY 1");
        st->execute();
        while (st->next()) InsereClausulaIn(15, st->value(0).toDouble());
    }
};

TEST_F(DialogosConsole, InutilizaOnTheCTeTabOpensTheVoidingAndTransmitirTheEPECList) {
    mostra([&] { console().gerenciarCTe(); },
           [&](TF_eDoc& f) {
               // consoleEPEC() finds the console through this global, so it is set by hand while
               // the form is alive. It is cleared after mostra, since the pointer must not outlast
               // the form, and the lookup then gives null.
               F_eDoc = &f;
               EXPECT_NE(edoc::consoleEPEC(), nullptr);
               ASSERT_TRUE(f.btnInutiliza->isEnabled());
               bool inutilizacao = false;
               expect().expectModal<TF_Inutilizacao_CTe>([&](TF_Inutilizacao_CTe& d) {
                   inutilizacao = true;
                   EXPECT_EQ(d.parentWidget(), &f);
                   d.B_Sair->click();
               });
               f.btnInutiliza->click();
               EXPECT_TRUE(inutilizacao);
               // The alert panel as the EPEC watch shows it when NF-e are pending.
               f.pnlAlerta->setVisible(true);
               f.pnlAlerta->setEnabled(true);
               ASSERT_TRUE(f.btnContingencia->isEnabled());
               // The branch follows the emission mode the console is in: in normal mode the EPEC
               // list opens, in another mode a warning takes its place. The prompt queued has to
               // match the path the click will take.
               if (f.formaEmissaoAtual().descricao.toUpper() == "NORMAL") {
                   expect().expectModal<TF_eDocContingenciaEPEC>([&](TF_eDocContingenciaEPEC& d) {
                       // The global points to the dialog while it is open and is null again once
                       // the click returns.
                       EXPECT_EQ(F_eDocContingenciaEPEC, &d);
                       d.B_Sair->click();
                   });
               } else {
                   expect().expect(ui::Prompt::Warning, QString::fromUtf8("A forma de emissão deve estar no Modo Normal"));
               }
               f.btnContingencia->click();
               EXPECT_EQ(F_eDocContingenciaEPEC, nullptr);
           });
    F_eDoc = nullptr;
    EXPECT_EQ(edoc::consoleEPEC(), nullptr);
}

// On the NF-e tab "Inutiliza" opens the document voiding for NF-e numbers.
TEST_F(DialogosConsole, InutilizaOnTheNFeTabOpensTheDocumentVoiding) {
    const int nota = conta("SELECT MIN(ID_NOTA_FISCAL) FROM KARVO_NFE.NOTA_FISCAL WHERE CODIGO_EMPRESA = 2");
    // Type 1 is set beforehand so that the 0 read inside the dialog can only come from the
    // console's button and not from a leftover default.
    TF_Inutilizacao_eDoc::setarTipoInutilizacao(1);
    mostra([&] { console().gerenciarNFe(nota); },
           [&](TF_eDoc& f) {
               ASSERT_TRUE(f.btnInutiliza->isEnabled());
               bool inutilizacao = false;
               expect().expectModal<TF_Inutilizacao_eDoc>([&](TF_Inutilizacao_eDoc& d) {
                   inutilizacao = true;
                   EXPECT_EQ(TF_Inutilizacao_eDoc::tipoInutilizacao(), 0);
                   d.B_Sair->click();
               });
               f.btnInutiliza->click();
               EXPECT_TRUE(inutilizacao);
           });
}

}  // namespace
