/*
 * Registers one screen entry whose callback opens the trip-monitoring form on a demo shipment,
 * letting environment variables replace the shipment, company and vehicle. The callback fills
 * selection list 1 first, then creates the form, sets its fields and shows its buttons. It stays
 * in the modal call until the form closes, and the form is freed on the way out.
 */
#include "integrations/monitoring_ravex/telas_ravex.h"

#include "framework/routines/clausula_in.h"
#include "integrations/monitoring/integracao_monitoramento_viagens.h"

#include <ui/controls.h>
#include <ui/screens.h>

namespace integracao::monitoramento::ravex {

void registraTelas() {
    ui::registerScreen(
        {"TF_IntegracaoMonitoramentoViagensRavex",
         "the demo Ravex shipment 202001 of company 2020 with the route planner's buttons shown, its vehicle 202001 "
         "and its order 202003 in selection list 1 (KARVO_ROMANEIO, KARVO_EMPRESA and KARVO_EQUIPAMENTO name others)",
         [](QWidget* app) {
             bool ok = false;
             // The flag, not the value, decides below whether the demo number is used: an unset or
             // non-numeric variable clears it, while an explicit 0 counts as given.
             const double romaneio = qEnvironmentVariable("KARVO_ROMANEIO").toDouble(&ok);
             bool okEmpresa = false;
             const int empresa = qEnvironmentVariable("KARVO_EMPRESA").toInt(&okEmpresa);
             bool okEquipamento = false;
             const int equipamento = qEnvironmentVariable("KARVO_EQUIPAMENTO").toInt(&okEquipamento);
             LimpaClausulaIn(1);
             InsereClausulaIn(1, 202003.0);
             auto* f = TForm::Create<TF_IntegracaoMonitoramentoViagens>(app);
             // Frees the form however the callback is left, including by an exception from a line
             // below.
             struct Libera {
                 TF_IntegracaoMonitoramentoViagens* f;
                 ~Libera() { f->Free(); }
             } libera{f};
             F_IntegracaoMonitoramentoViagens = f;
             f->vSequencialRomaneio = ok ? romaneio : 202001;
             f->vCodigoEmpresa = okEmpresa ? empresa : 2020;
             f->vCodigoEquipamento = okEquipamento ? equipamento : 202001;
             // The route the route planner's screen would cancel (KARVO_RETORNO_ROTEIRIZADOR).
             f->vidRetornoRoteirizador = qEnvironmentVariable("KARVO_RETORNO_ROTEIRIZADOR").toDouble();
             for (TBitBtn* b : {f->btnEnviaPedidos, f->btnEnviaCarga, f->btnProcessaRetorno, f->btnCancelaRota})
                 b->setVisible(true);
             f->ShowModal();
         },
         "TF_IntegracaoMonitoramentoViagens"});
}

}  // namespace integracao::monitoramento::ravex
