#pragma once
// The risk-management route of the trip-monitoring frame (layout 'A'): the
// shipment handed to the service as an SMP, the SMP looked up and cancelled,
// over the port type of apisul_log.h at the "SMP" resource's registry
// address. The shipment keeps the reference "number/year" in
// ID_INTEGRACAO_APISUL and the code of the last success message in
// STATUS_MONITORAMENTO.

#include "integrations/monitoring/monitoramento_viagens.h"
#include "integrations/monitoring_apisul/apisul_log.h"

#include <QVariant>

#include <memory>

namespace integracao::apisul {

using integracao::monitoramento::FrameMonitoramentoViagens;

std::unique_ptr<integracao::monitoramento::RotaMonitoramento> criaRotaApisul();
// Registers the route under the letter 'A'.
void instala();

// Q_ValidaStatusRomaneio's split of the shipment's reference: the number
// before the "/" (Null without one) and the text after it (the whole text
// without one; Null only when there is no reference).
struct ReferenciaSMP {
    QVariant NumeroSMP, AnoSMP;
};
ReferenciaSMP ValidaStatusRomaneio(FrameMonitoramentoViagens& f);

// The SMP of the shipment as the send fills it (Q_RomaneioApisul,
// Q_VeiculoApisul, Q_MotoristaApisul, Q_LocalEntregaApisul).
Objeto montaSMP(FrameMonitoramentoViagens& f);

// The three hidden buttons: the send, the look-up and the cancellation.
bool btnApisulEnviaClick(FrameMonitoramentoViagens& f, double AIdAPI);
bool btnApisulBuscaClick(FrameMonitoramentoViagens& f, double AIdAPI);
bool btnApisulCancelaClick(FrameMonitoramentoViagens& f, double AIdAPI);

}  // namespace integracao::apisul
