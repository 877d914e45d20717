// The route planner's import of routes and their cancellation.
#include "integrations/monitoring_ravex/ravex.h"

namespace integracao::monitoramento::ravex {

bool RotaRavex::RoteirizadorRetorno(FrameMonitoramentoViagens& f, double) { return indisponivel(f); }

bool RotaRavex::RoteirizadorCancelaRotas(FrameMonitoramentoViagens& f, double) { return indisponivel(f); }

}  // namespace integracao::monitoramento::ravex
