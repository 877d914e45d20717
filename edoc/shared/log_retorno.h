#pragma once
// The manager's answers logged in KARVO.LOG_KARVO, by every document kind's
// send and by what follows a shipment's send.

#include <QString>

namespace hostdb {
class Session;
}

namespace edoc::romaneio {

// The manager's answer in KARVO.LOG_KARVO; never fails.
void Registra_Log_Retorno(hostdb::Session& s, const QString& form, const QString& action,
                          const QString& observacao);

}  // namespace edoc::romaneio
