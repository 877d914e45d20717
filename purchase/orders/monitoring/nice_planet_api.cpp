/*
 * Holds one process-wide maker of monitoring clients that can be swapped, and calls it to build a
 * client for a given session.
 */
#include "integrations/clientes/nice_planet_api.h"

#include <stdexcept>

namespace purchase {

namespace {
// Being a function-local static, it is ready even when another static's initializer uses it.
FabricaNicePlanet& fabrica() {
    static FabricaNicePlanet f;
    return f;
}
}  // namespace

FabricaNicePlanet setFabricaNicePlanet(FabricaNicePlanet f) {
    FabricaNicePlanet antes = std::move(fabrica());
    fabrica() = std::move(f);
    return antes;
}

std::unique_ptr<tNicePlanetAPI> tNicePlanetAPI::Create(hostdb::Session& database) {
    if (!fabrica()) throw std::runtime_error("O cliente do monitoramento socioambiental não está instalado.");
    return fabrica()(database);
}

}  // namespace purchase
