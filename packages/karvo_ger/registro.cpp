// The KARVO_GER routines, registered with the host database when the layer loads.
// Each file registers its own package or stand-alone function.
#include "registro.h"

namespace hostdb::packages::karvo_ger {

void registraPkgTabelaRateioItem();

namespace {

[[maybe_unused]] const bool registrado = [] {
    registraPkgTabelaRateioItem();
    return true;
}();

}  // namespace
}  // namespace hostdb::packages::karvo_ger
