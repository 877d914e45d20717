#pragma once
// Tells the webhook API's reclassification resource about a shipment's
// billing ("FAT"); nothing when the resource is off. Throws
// std::runtime_error "Erro ao comunicar com o WebHooks " + CR + the reason
// when the post fails, so that the caller's transaction rolls back.

#include <QString>

namespace hostdb {
class Session;
}

namespace integracao {

void notificarReclassificacao(hostdb::Session& session, const QString& id, const QString& operacao);

}  // namespace integracao
