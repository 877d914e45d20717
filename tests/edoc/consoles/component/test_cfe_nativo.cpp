// The component console's CF-e send does nothing, so its coupons' re-send
// sends nothing either.
#include "edoc/consoles/component/edoc_nativo.h"

#include "tests/fakes/document_manager.h"
#include "tests/support/demo_fixture.h"

#include <ui/screens.h>

namespace {

// Drives the component console's CF-e paths against a fake SAT: first the send called directly,
// then the coupon's re-send, checked through the result, the coupon's row and the requests the
// fake received.
class CFeNativo : public karvo_test::DemoTest {
protected:
    void TearDown() override {
        // The form goes while the base fixture it was created under is still up.
        form.reset();
        DemoTest::TearDown();
    }
    struct Libera {
        void operator()(TF_eDoc_Nativo* f) const { f->Free(); }
    };
    std::unique_ptr<TF_eDoc_Nativo, Libera> form;
    fakes::DocumentManager sat;
};

TEST_F(CFeNativo, AReSendOfACouponTheSatDoesNotKnowOnlyPutsItBackInTyping) {
    sat.sat();
    exec("UPDATE KARVO_PDV.PDV SET SAT_PORTA = :p WHERE SEQUENCIAL_PDV = 5", {{"p", sat.baseUrl().port()}});
    exec("UPDATE KARVO_PDV.CUPOM SET SITUACAO = 'P' WHERE ID_CUPOM = 198002");
    form.reset(TForm::Create<TF_eDoc_Nativo>(nullptr));
    edoc::pdv::FitaTexto fita;
    TRetornoManager r;
    // A marker: if the text survives the call, the send left the result untouched.
    r.descricaoRetorno = "antes";
    form->EnviarCFeSAT(198002, nullptr, {1, "NORMAL", ""}, TTipoEnvioNFCe::TeCFE, r);
    EXPECT_EQ(r.descricaoRetorno, "antes");
    EXPECT_FALSE(form->cupons().ReenviarCFe(198002, &fita, {1, "NORMAL", ""}, "DEMO", TTipoEnvioNFCe::TeCFE));
    EXPECT_EQ(scalar("SELECT SITUACAO FROM KARVO_PDV.CUPOM WHERE ID_CUPOM = 198002"), "D");
    // One query and no send, so the coupon went from P to D without being transmitted again.
    EXPECT_EQ(sat.consultasSat.size(), 1);
    EXPECT_TRUE(sat.enviosSat.isEmpty());
    EXPECT_FALSE(fita.conteudo().contains("Envio da CFe")) << fita.conteudo().toStdString();
}

}  // namespace
