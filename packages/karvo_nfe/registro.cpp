// The KARVO_NFE routines, registered with the host database when the layer loads.
// Each file registers its own package or stand-alone function.
#include "registro.h"

namespace hostdb::packages::karvo_nfe {

void registraDescricaoFormaEmissao();
void registraDescricaoSituacao();
void registraDescricaoSituacaoTelas();
void registraPkgItemNota();
void registraPkgNotaFiscal();
void registraChaveAcessoContingencia();

namespace {

[[maybe_unused]] const bool registrado = [] {
    registraDescricaoFormaEmissao();
    registraDescricaoSituacao();
    registraDescricaoSituacaoTelas();
    registraPkgItemNota();
    registraPkgNotaFiscal();
    registraChaveAcessoContingencia();
    return true;
}();

}  // namespace
}  // namespace hostdb::packages::karvo_nfe
