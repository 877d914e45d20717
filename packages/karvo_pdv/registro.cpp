// The KARVO_PDV routines, registered with the host database when the layer loads.
#include "registro.h"

namespace hostdb::packages::karvo_pdv {

void registraDataVigenciaNotaTecnica();
void registraDescricaoSituacao();
void registraSoNumero();
void registraFormatDatePdv();
void registraFormatValorNfce();
void registraFormatDateNfce();
void registraRetornaFormaPgtoNfce();

namespace {

[[maybe_unused]] const bool registrado = [] {
    registraDataVigenciaNotaTecnica();
    registraDescricaoSituacao();
    registraSoNumero();
    registraFormatDatePdv();
    registraFormatValorNfce();
    registraFormatDateNfce();
    registraRetornaFormaPgtoNfce();
    return true;
}();

}  // namespace
}  // namespace hostdb::packages::karvo_pdv
