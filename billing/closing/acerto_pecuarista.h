#pragma once
// The settlement announced to the maker's webhook API ("AcertoPecuarista"):
// its head, payment lines and fiscal documents with their items.

#include <QJsonObject>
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
    QJsonObject Documento(const QString& AId_Acerto, const QString& AOperacao);
    // "OK" on success or when the resource is off; else the failure's text.
    QString Post_AcertoPecuarista(const QString& AId_Acerto, const QString& AOperacao, const QString& AJsonRetorno);

private:
    hostdb::Session& session_;
};

// Posts the settlement when the resource is on; throws
// "Erro ao comunicar com o WebHooks \n<reason>" on failure.
void EnviaWebhookAcerto(hostdb::Session& session, const QString& AId_Acerto, const QString& AOperacao);

}  // namespace billing
