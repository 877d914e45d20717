/*
 * Drives the trip-monitoring form from code for the consoles' monitoring client, and offers the
 * same form as a modal screen for the screen tool. In both uses the form is created, stored in the
 * global F_IntegracaoMonitoramentoViagens, given its company and shipment, and freed when the call
 * ends. instala() registers the client and the log sink, while registraTelas() registers the
 * screen.
 */
#include "shell/services/monitoring/instalacao.h"

#include "edoc/consoles/manager/edoc.h"
#include "integrations/clientes/clientes_integracao.h"
#include "integrations/monitoring/integracao_monitoramento_viagens.h"

#include <ui/screens.h>

#include <memory>

namespace integracao::monitoramento {

namespace {

class ClienteTelaMonitoramento final : public ClienteMonitoramento {
public:
    void IntegraViagem(hostdb::Session& s, int vCodigoEmpresa, double vSequencialRomaneio, QString& memoRetorno,
                       bool& vViagemFaturada) override {
        auto* f = TForm::Create<TF_IntegracaoMonitoramentoViagens>(nullptr, &s);
        // Frees the form on every way out, including an exception from its handlers, which travels
        // on to the caller.
        struct Libera {
            TF_IntegracaoMonitoramentoViagens* f;
            ~Libera() { f->Free(); }
        } libera{f};
        F_IntegracaoMonitoramentoViagens = f;
        f->vCodigoEmpresa = vCodigoEmpresa;
        f->vSequencialRomaneio = vSequencialRomaneio;
        // The form is not shown here, so its show handler is called by hand, after the keys are
        // set and before the click.
        f->FormShow(f);
        f->btn_EnviaClick(f->btn_Envia);
        memoRetorno = f->memoRetorno->toPlainText();
        vViagemFaturada = f->vViagemFaturada;
    }
};

}  // namespace

void instala() {
    registraClienteMonitoramento(std::make_unique<ClienteTelaMonitoramento>());
    defineConsoleLog([](const QString& texto, const QColor& cor) {
        // Tested at each line, since the console may open or close between lines; false tells the
        // caller that the text was not shown.
        if (!F_eDoc || !F_eDoc->isVisible()) return false;
        F_eDoc->exibirLog(texto, cor);
        return true;
    });
}

void registraTelas() {
    ui::registerScreen(
        {"TF_IntegracaoMonitoramentoViagens",
         "the demo PathFind shipment 184001 of company 1841 (or the shipment KARVO_ROMANEIO names, of the company "
         "KARVO_EMPRESA names; 184002: company 1842, layout 'Z'; 200001: company 2001, Trafegus)",
         [](QWidget* app) {
             // An unset or non-numeric variable leaves its flag false, and the default applies.
             bool ok = false;
             const double romaneio = qEnvironmentVariable("KARVO_ROMANEIO").toDouble(&ok);
             bool okEmpresa = false;
             const int empresa = qEnvironmentVariable("KARVO_EMPRESA").toInt(&okEmpresa);
             auto* f = TForm::Create<TF_IntegracaoMonitoramentoViagens>(app);
             struct Libera {
                 TF_IntegracaoMonitoramentoViagens* f;
                 ~Libera() { f->Free(); }
             } libera{f};
             F_IntegracaoMonitoramentoViagens = f;
             f->vSequencialRomaneio = ok ? romaneio : 184001;
             // A given company wins over the one tied to the shipment: 200001 alone opens company
             // 2001, but with KARVO_EMPRESA=1841 it opens company 1841.
             f->vCodigoEmpresa = okEmpresa                        ? empresa
                                 : ok && romaneio == 184002 ? 1842
                                 : ok && romaneio == 200001 ? 2001
                                                            : 1841;
             f->ShowModal();
         }});
}

}  // namespace integracao::monitoramento
