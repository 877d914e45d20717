// The component console on a shipment: "Desfazer Faturamento" takes the
// ticked notes out of billing, and "Reenvia Email" queues the carrier's
// e-mails of the shipment.
#include "edoc/console/edoc_nativo.h"
#include "framework/routines/clausula_in.h"
#include "tests/support/demo_fixture.h"

#include <data/data.h>
#include <ui/consts.h>
#include <ui/controls.h>

namespace {

// Drives the console of a shipment through its modal window and then counts the rows left in the
// database. The helper abre puts the shipment under selection key 14, scripts the certificate
// error and the modal, and runs the test's steps while the window is open; the steps add their own
// expected prompts just before the click that raises them. What must hold once the window has
// closed is checked after abre returns.
class ConsoleRomaneio : public karvo_test::DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        // The tests write no configuration into this folder, and abre expects the missing
        // certificate error at each opening.
        edoc::definePastaConfiguracao(dir.file("sem-ini"));
    }
    void TearDown() override {
        // The console goes first, while the folder and the parameters it was opened with are still
        // in place.
        console.reset();
        edoc::definePastaConfiguracao({});
        edoc::limparParametrosEdoc();
        DemoTest::TearDown();
    }
    void abre(double romaneio, const std::function<void(TF_eDoc_Nativo&)>& passos) {
        console = edoc::obterGerenciadorEdoc(1);
        LimpaClausulaIn(14);
        InsereClausulaIn(14, romaneio);
        expect()
            .expect(ui::Prompt::Error, "Certificado digital não configurado")
            .expectModal<TF_eDoc_Nativo>([&](TF_eDoc_Nativo& f) {
                passos(f);
                // Ends the modal, so that gerenciarRomaneio returns and the script can be
                // verified.
                f.ModalResult = mrCancel;
            });
        console->gerenciarRomaneio();
        script->verify();
    }
    std::unique_ptr<IImplementsEdoc> console;
};

TEST_F(ConsoleRomaneio, UndoOfTheShipmentsBilling) {
    abre(16803, [&](TF_eDoc_Nativo& f) {
        EXPECT_TRUE(f.btnDesfazer->isEnabled());
        EXPECT_FALSE(f.BtnMonitoramento->isEnabled()) << "no monitoring client";
        // Declining stops before anything is written.
        expect().expect(ui::Prompt::Question, "Deseja desfazer o faturamento", mrNo);
        f.btnDesfazer->Click();
        // Both notes of the shipment are still there after the answer No.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 16803"), 2);
        expect()
            .expect(ui::Prompt::Question, "Deseja desfazer o faturamento", mrYes)
            .expect(ui::Prompt::Information, QString::fromUtf8("Processamento Concluído!"));
        f.btnDesfazer->Click();
        EXPECT_TRUE(f.btnEnvia->isEnabled()) << "the buttons back";
    });
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 16803"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_VEN.CONTROLE_ICMSST_RETIDO WHERE SEQUENCIAL_NOTA_SAIDA = 168050"), 0);
}

TEST_F(ConsoleRomaneio, AnAuthorisedNoteIsNotUndone) {
    // One authorised note is enough to refuse the whole selection: all are ticked, and the count
    // at the end is still 2.
    exec("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 168051");
    abre(16803, [&](TF_eDoc_Nativo& f) {
        f.btnSelecionarTodos->Click();
        expect().expect(ui::Prompt::Warning,
                        QString::fromUtf8("Somente é permitido Desfazer o faturamento de notas fiscais em digitaçao!"));
        f.btnDesfazer->Click();
    });
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 16803"), 2);
}

}  // namespace
