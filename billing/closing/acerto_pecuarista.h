#pragma once
// The settlement announced to the maker's webhook API ("AcertoPecuarista"):
// its head, payment lines and fiscal documents with their items.

#include <net/json.h>

#include <QString>

namespace hostdb {
class Session;
}

namespace billing {

class TAcertoPecuarista {
public:
    explicit TAcertoPecuarista(hostdb::Session& session) : session_(session) {}

    // The envelope posted for the settlement ('I' insert, 'D' delete).
    // Throws std::runtime_error with the user's message when data is missing.
    net::Json Documento(const QString& AId_Acerto, const QString& AOperacao);
    // "OK" on success or when the resource is off; else the failure's text.
    QString Post_AcertoPecuarista(const QString& AId_Acerto, const QString& AOperacao, const QString& AJsonRetorno);

private:
    hostdb::Session& session_;
};

// Posts the settlement when the resource is on; throws
// "Erro ao comunicar com o WebHooks \n<reason>" on failure.
void EnviaWebhookAcerto(hostdb::Session& session, const QString& AId_Acerto, const QString& AOperacao);

// The same in two steps, so that a caller holds no write lock while the peer
// is awaited: the document is read first (a failure to read it is kept as
// the reason), then sent.
struct WebhookAcerto {
    bool ativo = false;  // the resource is on
    QString id, operacao;
    net::Json documento;
    QString erro;  // why the document could not be made
};
WebhookAcerto PreparaWebhookAcerto(hostdb::Session& session, const QString& AId_Acerto, const QString& AOperacao);
void EnviaWebhookAcerto(hostdb::Session& session, const WebhookAcerto& webhook);

}  // namespace billing
