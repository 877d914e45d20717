// The KARVO_PDV routines, registered with the host database when the layer loads.
#include "registro.h"

namespace hostdb::packages::karvo_pdv {

void registraDataVigenciaNotaTecnica();

namespace {

[[maybe_unused]] const bool registrado = [] {
    registraDataVigenciaNotaTecnica();
    return true;
}();

}  // namespace
}  // namespace hostdb::packages::karvo_pdv
