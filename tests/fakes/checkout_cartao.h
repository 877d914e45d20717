// The card-payment checkout on loopback: a bearer token for the store's basic
// credentials, payment links, the payments of a link, a payment by the
// checkout's order number, capture and void. Every call but the token's must
// carry the token issued last (401 otherwise). The answers are scripted per
// link and order number; `http.route` scripts anything else (garbage, empty
// bodies, stalls) and a closed port refuses.
#pragma once

#include "tests/fakes/http_server.h"

#include <QString>

namespace fakes {

class CheckoutCartao {
public:
    static constexpr const char* kUsuario = "loja-1880";
    static constexpr const char* kSenha = "s3nha-checkout";
    // The service paths the fake serves (the resources' stored paths).
    static constexpr const char* kToken = "v1/token";
    static constexpr const char* kLinks = "v1/links";
    static constexpr const char* kPedidos = "v1/pedidos";

    CheckoutCartao();

    HttpServer http;
    // The store's credentials the token request must carry.
    QString usuario = kUsuario, senha = kSenha;
    // Every call but the token's fails: a 503, a stall of `demoraMs`, or a
    // 200 whose body is no JSON.
    enum class Falha { Nenhuma, Recusa, Demora, Lixo };
    Falha falha = Falha::Nenhuma;
    int demoraMs = 60000;
    QString proximoToken = "tk-1880-1";  // what the next token request issues
    int expiraEm = 1800;  // its expires_in, in seconds
    int tokensEmitidos = 0;
    // Takes this token as issued already (a checkout restarted with the token its client kept).
    void aceitaToken(const QString& token) { emitido_ = token; }
    // Forgets the token it issued, as a checkout that revoked it: the token a
    // client kept, in force by its own expiry, is answered 401.
    void revogaToken() { emitido_.clear(); }

    // A link as create, update and read answer it (price in cents;
    // `expira` an ISO date, or none).
    void link(const QString& id, const QString& shortUrl, qint64 centavos, const QString& expira = {});
    // The payments of a link: one order with its payment, or none at all.
    void pagamentosLink(const QString& idLink, const QString& orderNumber, const QString& status, qint64 centavos);
    void semPagamentos(const QString& idLink);
    // A payment by order number; `unitario` < 0: a cart without items.
    void pagamento(const QString& orderNumber, const QString& status, qint64 unitario, const QString& bandeira = "Visa",
                   const QString& autorizacao = "188001");
    // The capture's and the void's numeric status.
    void captura(const QString& orderNumber, int status);
    void anulacao(const QString& orderNumber, int status);

private:
    QString emitido_;
};

}  // namespace fakes
