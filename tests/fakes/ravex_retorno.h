// The route planner's routes on the Ravex fake, as the demo's route-planner
// API (2060) addresses them: the route list of a period, each route's items,
// and the cancellations of a route and of its orders.
#pragma once

#include "tests/fakes/ravex.h"

#include <QString>

#include <optional>
#include <vector>

namespace fakes {

struct PedidoRota {
    double numero = 0;
    std::optional<int> ordemCarregamento;  // JSON null when unset
};

struct RotaPlanejada {
    QString id;
    QString placa;
    double metros = 0;
    std::vector<PedidoRota> pedidos;
};

class RavexRoteirizador {
public:
    static constexpr const char* kRotas = "/api/roteirizacao/rotas";
    static constexpr const char* kItens = "/api/roteirizacao/rota/*/itens";
    static constexpr const char* kCancelarRota = "/api/roteirizacao/rota/*/cancelar";
    static constexpr const char* kCancelarPedidos = "/api/roteirizacao/rota/*/pedidos/cancelar";

    // Answers the demo's route planner: the token for its user, no route yet,
    // and cancellations accepted.
    explicit RavexRoteirizador(Ravex& ravex);

    // The route list answers these routes, each route's items its orders.
    void planeja(const std::vector<RotaPlanejada>& rotas);
    // The list's reply text and a route's items' reply text.
    static QByteArray lista(const std::vector<RotaPlanejada>& rotas);
    static QByteArray itens(const RotaPlanejada& rota);

private:
    Ravex& ravex_;
};

}  // namespace fakes
