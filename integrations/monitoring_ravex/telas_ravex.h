#pragma once
// The trip-monitoring screen on the demo Ravex shipment, opened as the route
// planner's screen would drive it: its four buttons shown, the vehicle of the
// load and the planner's orders in the selection list.

namespace integracao::monitoramento::ravex {

void registraTelas();

}  // namespace integracao::monitoramento::ravex
