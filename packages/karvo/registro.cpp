// The KARVO routines, registered with the host database when the layer loads.
// Each file registers its own package or stand-alone function.
#include "registro.h"

namespace hostdb::packages::karvo {

void registraCodigoUfIbge();
void registraCompletarIe();
void registraDiasUteis();
void registraExtenso();
void registraExtensoEspanhol();
void registraFormataCnpj();
void registraFormataCpf();
void registraFormataRgInscricao();
void registraPermissaoEmpresa();
void registraPkgErro();
void registraPkgKarvo();
void registraPkgRpl();
void registraSetNlsParameters();
void registraSoNumero();
void registraRetiraEspacos();
void registraRetiraEspacosEnter();
void registraValidaGtin();

namespace {

[[maybe_unused]] const bool registrado = [] {
    registraCodigoUfIbge();
    registraCompletarIe();
    registraDiasUteis();
    registraExtenso();
    registraExtensoEspanhol();
    registraFormataCnpj();
    registraFormataCpf();
    registraFormataRgInscricao();
    registraPermissaoEmpresa();
    registraPkgErro();
    registraPkgKarvo();
    registraPkgRpl();
    registraSetNlsParameters();
    registraSoNumero();
    registraRetiraEspacos();
    registraRetiraEspacosEnter();
    registraValidaGtin();
    return true;
}();

}  // namespace
}  // namespace hostdb::packages::karvo
