// The screen and the consoles' client on a Ravex company.

#include "tests/integrations/monitoring_ravex/ravex_teste.h"

#include "integrations/clientes/clientes_integracao.h"
#include "shell/services/monitoring/instalacao.h"
#include "integrations/monitoring/integracao_monitoramento_viagens.h"
#include "integrations/monitoring_ravex/telas_ravex.h"

#include <ui/controls.h>
#include <ui/screens.h>

#include <QTextEdit>

namespace {

using namespace ravex_teste;

// The trip goes through the registered client with no form created here, so the outcome comes back
// through the two output arguments and the stored ids.
TEST_F(RavexTest, TheConsolesClientSendsTheTripUnseen) {
    integracao::monitoramento::instala();
    integracao::ClienteMonitoramento* cliente = integracao::clienteMonitoramento();
    ASSERT_NE(cliente, nullptr);
    QString memo;
    bool faturada = false;
    cliente->IntegraViagem(*session, 2020, 202001, memo, faturada);
    EXPECT_TRUE(faturada) << memo.toStdString();
    EXPECT_TRUE(memo.contains(QString::fromUtf8("Notas Fiscal Concluída")));
    EXPECT_FALSE(idsViagem()[0].isEmpty());
    // Both registrations are made outside the fixture, so they are undone here to keep this client
    // and its log from reaching a later test.
    integracao::registraClienteMonitoramento(nullptr);
    integracao::monitoramento::defineConsoleLog({});
}

TEST_F(RavexTest, TheRoutePlannersButtonsStayHiddenButKarvoScreensOpeningShowsThem) {
    auto* tela = TForm::Create<TF_IntegracaoMonitoramentoViagens>(nullptr);
    // Freeing from a destructor releases the form even when a failing ASSERT returns early from
    // the test.
    struct Libera {
        TF_IntegracaoMonitoramentoViagens* f;
        ~Libera() { f->Free(); }
    } libera{tela};
    tela->vCodigoEmpresa = 2020;
    tela->vSequencialRomaneio = 202001;
    tela->Show();
    EXPECT_EQ(tela->windowTitle(), QString::fromUtf8("Integração Monioramento de Viagem - Ravex"));
    EXPECT_EQ(tela->lblPlaca->text(), "QRX-2A20");
    // In Qt a child of a window that was not shown is never visible, so this check says something
    // about the buttons only after Show().
    for (TBitBtn* b : {tela->btnEnviaCarga, tela->btnProcessaRetorno, tela->btnCancelaRota, tela->btnEnviaPedidos})
        EXPECT_FALSE(b->isVisible());

    integracao::monitoramento::ravex::registraTelas();
    // The Ravex screen has a name of its own but opens the shared form class.
    const ui::Screen* s = ui::findScreen("TF_IntegracaoMonitoramentoViagensRavex");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->shownClass(), "TF_IntegracaoMonitoramentoViagens");
}

}  // namespace
