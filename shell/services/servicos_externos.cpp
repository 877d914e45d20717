/*
 * Runs the install function of each outside service once per call, in a fixed order and without
 * conditions; an exception from one leaves those after it uninstalled.
 */
#include "shell/services/servicos_externos.h"

#include "shell/services/bank_slips/instalacao.h"
#include "integrations/checkout/cielo_checkout.h"
#include "shell/services/monitoring/instalacao.h"
#include "integrations/monitoring_apisul/apisul_smp.h"
#include "integrations/monitoring_ravex/ravex.h"
#include "integrations/monitoring_soap/integracao_monitoramento.h"
#include "integrations/monitoring_trafegus/trafegus.h"
#include "integrations/niceplanet/nice_planet_api.h"
#include "integrations/safetrace/instalacao.h"
#include "integrations/seguro_atm/averba_cte.h"

namespace shell {

// A new service gets its call here; libTamblor's start-up reaches this after creating the search
// dialog and registering the console and printing creators.
void instalaServicosExternos() {
    integracao::niceplanet::instala();
    integracao::boletos::instala();
    integracao::safetrace::instala();
    integracao::checkout::instala();
    integracao::monitoramento::instala();
    integracao::monitoramento::ravex::instala();
    integracao::monitoramento_soap::instala();
    integracao::apisul::instala();
    integracao::seguro_atm::instala();
    integracao::trafegus::instala();
}

}  // namespace shell
