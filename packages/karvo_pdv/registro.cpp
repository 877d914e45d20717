// The KARVO_PDV routines, registered with the host database when the layer loads.
#include "registro.h"

namespace hostdb::packages::karvo_pdv {

void registraDataVigenciaNotaTecnica();
void registraRotinasPdv();

namespace {

[[maybe_unused]] const bool registrado = [] {
    registraDataVigenciaNotaTecnica();
    registraRotinasPdv();
    return true;
}();

}  // namespace
}  // namespace hostdb::packages::karvo_pdv
