#pragma once
// The card-payment checkout as the consoles call it: capture of an order's
// pre-authorised payment and the query of its payment by order number. Each
// answers "OK" or the failure's text and raises nothing. Until a client is
// registered every call answers "OK", as when the service is not enabled.

#include <QString>

#include <functional>
#include <memory>

namespace hostdb {
class Session;
}

namespace integracao {

class ICheckoutCartao {
public:
    virtual ~ICheckoutCartao() = default;
    virtual QString CapturarTransacao(const QString& AIdPedido, QString& AJsonRetorno) = 0;
    virtual QString ConsultarPagamentoCheckoutOrderNumber(const QString& AIdPedido, QString& AJsonRetorno) = 0;
};

// Makes the checkout of one run over the card sales, on the caller's connection.
using CriadorCheckoutCartao = std::function<std::unique_ptr<ICheckoutCartao>(hostdb::Session&)>;
// Empty: back to no client, whose every call fails with a text saying so.
void defineCheckoutCartao(CriadorCheckoutCartao criador);
std::unique_ptr<ICheckoutCartao> criaCheckoutCartao(hostdb::Session& session);

}  // namespace integracao
