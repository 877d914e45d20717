// The KARVO_FRO routines, registered with the host database when the layer loads.
#include "registro.h"

namespace hostdb::packages::karvo_fro {

void registraPkgEquipamento();

namespace {

[[maybe_unused]] const bool registrado = [] {
    registraPkgEquipamento();
    return true;
}();

}  // namespace
}  // namespace hostdb::packages::karvo_fro
