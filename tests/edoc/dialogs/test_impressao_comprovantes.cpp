// "Impressão Comprovantes" as the console shows it: the choices it hands
// back, and the refusal of an empty choice.
#include "edoc/dialogs/impressao_comprovantes.h"

#include "tests/support/host_fixture.h"

#include <ui/controls.h>

namespace {

// Shows the receipt printing dialog, sets its two boxes, presses a button and then reads the
// outcome from the form, which keeps its boxes and vVisualiza after ShowModal returns. The first
// test runs a table of button and box combinations, and the second covers the case with nothing
// ticked. A form must therefore not be freed until its results have been checked.
class ImpressaoComprovantesTest : public karvo_test::HostTest {};

// One case: the component name of the button to press, the ticks to set, and the modal result and
// vVisualiza expected afterwards.
struct Escolha {
    const char* botao;
    bool entrega, canhotos;
    TModalResult resultado;
    bool visualiza;
};

TEST_F(ImpressaoComprovantesTest, TheButtonsHandBackTheBoxesAndTheScreenOrPrinterChoice) {
    const Escolha casos[] = {
        {"B_Imprime", true, true, mrOk, false},   {"B_Visualiza", true, false, mrOk, true},
        {"B_Imprime", false, true, mrOk, false},  {"B_Sair", true, true, mrCancel, false},
        {"frame", false, true, mrCancel, false},
    };
    for (const Escolha& c : casos) {
        SCOPED_TRACE(std::string(c.botao) + (c.entrega ? " entrega" : "") + (c.canhotos ? " canhotos" : ""));
        auto* f = TForm::Create<TF_eDoc_Impressao_Comprovantes>(nullptr);
        f->vVisualiza = true;  // left over from an earlier use
        expect().expectModal<TF_eDoc_Impressao_Comprovantes>([&](TF_eDoc_Impressao_Comprovantes& d) {
            EXPECT_TRUE(d.cbxComprovanteEntrega->Checked());
            EXPECT_TRUE(d.cbxRelacaoCanhotos->Checked());
            // The true set before showing is already gone, so the dialog resets the flag when it
            // opens. Otherwise a B_Imprime case would hand back the old screen choice.
            EXPECT_FALSE(d.vVisualiza);
            EXPECT_EQ(d.B_Imprime->Caption(), "Im&prime");
            d.cbxComprovanteEntrega->setChecked(c.entrega);
            d.cbxRelacaoCanhotos->setChecked(c.canhotos);
            // "frame" names no button. It stands for closing the window itself, which has to give
            // mrCancel just as B_Sair does.
            if (QString(c.botao) == "frame")
                d.Close();
            else
                d.findChild<TSpeedButton*>(c.botao)->click();
        });
        EXPECT_EQ(f->ShowModal(), c.resultado);
        EXPECT_EQ(f->vVisualiza, c.visualiza);
        EXPECT_EQ(f->cbxComprovanteEntrega->Checked(), c.entrega);
        EXPECT_EQ(f->cbxRelacaoCanhotos->Checked(), c.canhotos);
        f->Free();
        script->verify();
    }
}

TEST_F(ImpressaoComprovantesTest, NothingTickedWarnsAndTheDialogStaysOpen) {
    auto* f = TForm::Create<TF_eDoc_Impressao_Comprovantes>(nullptr);
    expect().expectModal<TF_eDoc_Impressao_Comprovantes>([&](TF_eDoc_Impressao_Comprovantes& d) {
        d.cbxComprovanteEntrega->setChecked(false);
        d.cbxRelacaoCanhotos->setChecked(false);
        // Both output buttons must refuse the empty choice, and each needs its own warning queued
        // before the click that raises it.
        for (TSpeedButton* b : {d.B_Imprime, d.B_Visualiza}) {
            expect().expect(ui::Prompt::Warning, QString::fromUtf8("Não foi selecionado uma opção para impressão!"));
            b->click();
            EXPECT_EQ(d.ModalResult.value(), mrNone);
        }
        // One ticked box is enough, and the same dialog then accepts, so the earlier refusals
        // leave nothing behind that blocks it.
        d.cbxRelacaoCanhotos->setChecked(true);
        d.B_Visualiza->click();
    });
    EXPECT_EQ(f->ShowModal(), mrOk);
    EXPECT_TRUE(f->vVisualiza);
    f->Free();
}

}  // namespace
