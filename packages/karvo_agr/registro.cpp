// The KARVO_AGR routines, registered with the host database when the layer loads.
// Each file registers its own package or stand-alone function.
#include "registro.h"

namespace hostdb::packages::karvo_agr {

void registraPkgEmissaoReceituario();

namespace {

[[maybe_unused]] const bool registrado = [] {
    registraPkgEmissaoReceituario();
    return true;
}();

}  // namespace
}  // namespace hostdb::packages::karvo_agr
