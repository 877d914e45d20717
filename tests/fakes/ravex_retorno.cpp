/*
 * Builds route-planner replies as JSON and installs them as scripts on a Ravex that the caller
 * owns and must keep alive. planeja turns the given routes into one list reply and one items reply
 * per route; a later call lays new scripts over the old ones. The JSON type keeps keys in
 * insertion order, so the order of the assignments is the order in the reply.
 */
#include "tests/fakes/ravex_retorno.h"

#include <nlohmann/json.hpp>

namespace fakes {

namespace {

using Json = nlohmann::ordered_json;

QByteArray texto(const Json& j) { return QByteArray::fromStdString(j.dump()); }

}  // namespace

RavexRoteirizador::RavexRoteirizador(Ravex& ravex) : ravex_(ravex) {
    // The login in Ravex compares against this field, so the planner's user replaces the one set
    // there.
    ravex_.usuario = QStringLiteral("karvo.rioclaro");
    planeja({});
    ravex_.responde("PUT", QString::fromLatin1(kCancelarRota),
                    Ravex::json(R"({"success":true,"data":"Rota cancelada"})"));
    ravex_.responde("PUT", QString::fromLatin1(kCancelarPedidos),
                    Ravex::json(R"({"success":true,"data":"Pedidos cancelados"})"));
}

QByteArray RavexRoteirizador::lista(const std::vector<RotaPlanejada>& rotas) {
    Json dados = Json::array();
    for (const RotaPlanejada& r : rotas) {
        // The vehicle carries an id of its own ahead of the route's.
        Json veiculo = Json::object();
        veiculo["id"] = 4400 + int(dados.size());
        veiculo["Placa"] = r.placa.toStdString();
        Json rota = Json::object();
        rota["veiculo"] = veiculo;
        rota["distanciaAjustadaemMetros"] = r.metros;
        rota["id"] = r.id.toStdString();
        dados.push_back(rota);
    }
    Json doc = Json::object();
    doc["success"] = true;
    doc["data"] = dados;
    return texto(doc);
}

QByteArray RavexRoteirizador::itens(const RotaPlanejada& rota) {
    Json dados = Json::array();
    int n = 0;
    for (const PedidoRota& p : rota.pedidos) {
        Json pedido = Json::object();
        pedido["numero"] = static_cast<long long>(p.numero);
        pedido["ordemCarregamento"] = p.ordemCarregamento ? Json(*p.ordemCarregamento) : Json(nullptr);
        Json item = Json::object();
        // Numbered from 1 within the route: the second order of route "R7" gets the item id
        // "R7-2".
        item["id"] = (rota.id + QStringLiteral("-%1").arg(++n)).toStdString();
        item["pedido"] = pedido;
        dados.push_back(item);
    }
    Json doc = Json::object();
    doc["success"] = true;
    doc["data"] = dados;
    return texto(doc);
}

void RavexRoteirizador::planeja(const std::vector<RotaPlanejada>& rotas) {
    ravex_.responde("GET", QString::fromLatin1(kRotas), Ravex::json(lista(rotas)));
    // The items of a route left out of a later plan are still answered, since no script is
    // removed.
    for (const RotaPlanejada& r : rotas)
        ravex_.responde("GET", QStringLiteral("/api/roteirizacao/rota/%1/itens").arg(r.id), Ravex::json(itens(r)));
}

}  // namespace fakes
