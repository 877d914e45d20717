#pragma once
// The PathFind route of the trip-monitoring frame: the loading confirmation
// of the route's points, the release request, its query and its reversal.

#include "integrations/monitoring/monitoramento_viagens.h"

#include <memory>

namespace integracao::monitoramento {

std::unique_ptr<RotaMonitoramento> criaRotaPathFind();

// The requests, each with the registry resource name it is given.
bool ConfirmarCarregamento(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso);
bool LiberarViagem(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso);
bool ConsultarLiberacaoViagem(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso);
bool ReverterLiberacaoViagem(FrameMonitoramentoViagens& f, double AIdAPI, const QString& ARecurso);

}  // namespace integracao::monitoramento
