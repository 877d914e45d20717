// The KARVO_FIS routines, registered with the host database when the layer loads.
// Each file registers its own package or stand-alone function.
#include "registro.h"

namespace hostdb::packages::karvo_fis {

void registraBaseIcms();
void registraBaseIcmsSubstituicao();
void registraBaseIcmsSubstituicaoEntr();
void registraPkgContaContabil();
void registraPkgInconsistenciaContabil();
void registraPkgTributacaoSaida();
void registraValorIcms();
void registraValorIcmsSubstituicao();
void registraValorIcmsSubstituicaoEntr();
void registraPkgCte();
void registraPkgComprovanteRetencaoIva();
void registraPkgMdfe();

namespace {

[[maybe_unused]] const bool registrado = [] {
    registraBaseIcms();
    registraBaseIcmsSubstituicao();
    registraBaseIcmsSubstituicaoEntr();
    registraPkgContaContabil();
    registraPkgInconsistenciaContabil();
    registraPkgTributacaoSaida();
    registraValorIcms();
    registraValorIcmsSubstituicao();
    registraValorIcmsSubstituicaoEntr();
    registraPkgCte();
    registraPkgComprovanteRetencaoIva();
    registraPkgMdfe();
    return true;
}();

}  // namespace
}  // namespace hostdb::packages::karvo_fis
