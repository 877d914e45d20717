#pragma once
// Puts the trip-monitoring screen behind the consoles' monitoring client and
// routes its log lines to the document-manager console while that is shown.

namespace integracao::monitoramento {

void instala();
// The screen karvo-screen opens.
void registraTelas();

}  // namespace integracao::monitoramento
