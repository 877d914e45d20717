#pragma once
// The approved-order webhook: the document of an order (header, payment
// forms, items) posted to the integration API when an order is approved or
// its approval undone.

#include <net/json.h>

#include <QString>

namespace hostdb {
class Session;
class Statement;
}  // namespace hostdb

namespace purchase {

inline constexpr const char* kRecursoOrdemCompraAnimais = "OrdemCompraAnimais";

// A row as the order document carries it, each value by the kind its column
// is declared with: texts as strings ("" when empty), whole numbers and
// floating numbers as numbers (0 when empty), fixed-point decimals as numbers
// (null when empty), dates as "yyyy-MM-dd hh:mm:ss" (null when empty).
net::Json linhaOrdemJson(const hostdb::Statement& q);

class TOrdemCompraAnimais {
public:
    // The queries run on `session`, so that they see the approval's
    // uncommitted changes.
    explicit TOrdemCompraAnimais(hostdb::Session& session) : session_(session) {}

    // The document of an order for an operation letter; throws when the
    // order is not found.
    net::Json Documento(const QString& AId_OrdemCompraAnimais, const QString& AOperacao);
    // "OK" when posted, or when the integration is not enabled; otherwise the
    // failure's text. Never throws for an ordinary failure.
    void Post_OrdemCompraAnimais(const QString& AId_OrdemCompraAnimais, const QString& AOperacao, QString& AResultado,
                                 const QString& AJsonRetorno);

private:
    hostdb::Session& session_;
};

// The notifier of the order detail: nothing when the resource is not
// enabled; otherwise the post, whose failure is raised as "Erro ao comunicar
// com o WebHooks \r" followed by its cause.
void NotificaWebhookOrdemCompra(hostdb::Session& session, const QString& AId, const QString& AOperacao);

// The same in parts, for a caller that makes the document inside its
// transaction and sends it once it holds no write lock: whether the resource
// is on, and the sending of a document made already.
bool WebhookOrdemCompraHabilitado();
void EnviaWebhookOrdemCompra(hostdb::Session& session, const QString& AId, const QString& AOperacao,
                             const net::Json& documento);

}  // namespace purchase
