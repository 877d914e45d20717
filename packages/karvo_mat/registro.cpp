// The KARVO_MAT routines, registered with the host database when the layer loads.
// Each file registers its own package or stand-alone function.
#include "registro.h"

namespace hostdb::packages::karvo_mat {

void registraChaveAcessoNfe();
void registraConcatenaCfopEntrada();
void registraFBaseIcms();
void registraFNaturezaOperacao();
void registraFValorIcms();
void registraGerarNumeroCte();
void registraGerarNumeroNfe();
void registraNaturezaDevolucao();
void registraPkgIntegracaoLog();
void registraPkgItemNotaServico();
void registraPkgNotaEntradaCusto();
void registraPkgNotaSaida();
void registraPkgOrdemCompraEntregue();
void registraPkgTributacaoEntrada();
void registraComposicaoVirtual();

namespace {

[[maybe_unused]] const bool registrado = [] {
    registraChaveAcessoNfe();
    registraConcatenaCfopEntrada();
    registraFBaseIcms();
    registraFNaturezaOperacao();
    registraFValorIcms();
    registraGerarNumeroCte();
    registraGerarNumeroNfe();
    registraNaturezaDevolucao();
    registraPkgIntegracaoLog();
    registraPkgItemNotaServico();
    registraPkgNotaEntradaCusto();
    registraPkgNotaSaida();
    registraPkgOrdemCompraEntregue();
    registraPkgTributacaoEntrada();
    registraComposicaoVirtual();
    return true;
}();

}  // namespace
}  // namespace hostdb::packages::karvo_mat
