/*
 * Plays a card checkout by splitting the work between a gate and scripted routes. The gate issues
 * tokens, checks the bearer token and applies the chosen failure; what passes falls through to the
 * routes that link(), pagamento() and the other methods register. emitido_ ties the two kinds of
 * call together, as it is set by the token request and compared on the others.
 */
#include "tests/fakes/checkout_cartao.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace fakes {

namespace {

Answer json(const QJsonObject& o) { return {200, {{"Content-Type", "application/json"}}, QJsonDocument(o).toJson()}; }

// Builds the absolute path from a service path and what follows it: "v1/links" and "a1/payments"
// give "/v1/links/a1/payments".
QString caminho(const char* servico, const QString& resto = {}) {
    const QString raiz = QLatin1Char('/') + QLatin1String(servico);
    return resto.isEmpty() ? raiz : raiz + QLatin1Char('/') + resto;
}

}  // namespace

CheckoutCartao::CheckoutCartao() {
    http.setGate([this](const RecordedRequest& r) -> std::optional<Answer> {
        const QByteArray auth = r.header("Authorization");
        // The token path is handled before `falha` is looked at, so a client can still sign in
        // while its other calls fail.
        if (r.path == caminho(kToken)) {
            if (r.method != "POST" || auth != "Basic " + (usuario + ':' + senha).toUtf8().toBase64())
                return Answer{401, {}, "{\"error\":\"invalid_client\"}"};
            // A new token replaces the one before, which is refused from then on unless
            // proximoToken was left at the same value.
            emitido_ = proximoToken;
            ++tokensEmitidos;
            return json({{"access_token", emitido_}, {"token_type", "bearer"}, {"expires_in", expiraEm}});
        }
        // Without the isEmpty() test, a header with "Bearer " and nothing after it would pass
        // before any token is issued or after revogaToken().
        if (emitido_.isEmpty() || auth != "Bearer " + emitido_.toUtf8())
            return Answer{401, {}, "{\"message\":\"Authorization has been denied for this request.\"}"};
        // Failures come after the token check, so a wrong token is answered 401 even while a stall
        // is set.
        switch (falha) {
        case Falha::Recusa:
            return Answer{503, {{"Content-Type", "text/html"}}, "<html><body>Service Unavailable</body></html>"};
        case Falha::Demora:
            return Answer{200, {{"Content-Type", "application/json"}}, "{}", demoraMs};
        case Falha::Lixo:
            // The length is given because the body holds a NUL, where a plain C string would end.
            return Answer{200, {{"Content-Type", "application/json"}}, QByteArray("\x01\xff{\"status\":\x00", 13)};
        case Falha::Nenhuma:
            break;
        }
        return std::nullopt;
    });
}

void CheckoutCartao::link(const QString& id, const QString& shortUrl, qint64 centavos, const QString& expira) {
    QJsonObject o{{"id", id}, {"shortUrl", shortUrl}, {"price", centavos}, {"type", "Asset"}};
    if (!expira.isEmpty()) o.insert("expirationDate", expira);
    http.route("POST", caminho(kLinks), json(o));
    // Update and read answer the same body as create, so a PUT does not reflect the values the
    // client sent.
    for (const char* m : {"PUT", "GET"}) http.route(m, caminho(kLinks, id), json(o));
    http.route("DELETE", caminho(kLinks, id), {204, {}, {}});
}

void CheckoutCartao::pagamentosLink(const QString& idLink, const QString& orderNumber, const QString& status,
                                    qint64 centavos) {
    const QJsonObject pagamento{{"price", centavos}, {"numberOfPayments", 1},
                                {"createdDate", "2026-12-20T10:15:00"}, {"status", status}};
    const QJsonObject pedido{{"orderNumber", orderNumber}, {"createdDate", "2026-12-20T10:15:00"},
                             {"payment", pagamento}};
    http.route("GET", caminho(kLinks, idLink + "/payments"),
               json({{"productId", idLink}, {"orders", QJsonArray{pedido}}}));
}

void CheckoutCartao::semPagamentos(const QString& idLink) {
    // The link is still found: the answer is a 200 with an empty orders array, not a 404.
    http.route("GET", caminho(kLinks, idLink + "/payments"), json({{"productId", idLink}, {"orders", QJsonArray{}}}));
}

void CheckoutCartao::pagamento(const QString& orderNumber, const QString& status, qint64 unitario,
                               const QString& bandeira, const QString& autorizacao) {
    QJsonArray itens;
    // A price of 0 still makes an item. With the quantity at 1, the unit price is also the cart's
    // total.
    if (unitario >= 0) itens.append(QJsonObject{{"name", "Pedido"}, {"unitPrice", unitario}, {"quantity", 1}});
    const QJsonObject pagamento{{"status", status},
                                {"createdDate", "2026-12-20T10:15:00"},
                                {"finishedDate", "2026-12-20T10:16:00"},
                                {"brand", bandeira},
                                {"authorizationCode", autorizacao}};
    http.route("GET", caminho(kPedidos, orderNumber),
               json({{"orderNumber", orderNumber}, {"cart", QJsonObject{{"items", itens}}}, {"payment", pagamento}}));
}

void CheckoutCartao::captura(const QString& orderNumber, int status) {
    // `status` goes into the JSON body only; "success" stays true and the HTTP status 200 whatever
    // its value. anulacao() does the same.
    http.route("PUT", caminho(kPedidos, orderNumber + "/capture"), json({{"success", true}, {"status", status}}));
}

void CheckoutCartao::anulacao(const QString& orderNumber, int status) {
    http.route("PUT", caminho(kPedidos, orderNumber + "/void"), json({{"success", true}, {"status", status}}));
}

}  // namespace fakes
