// The KARVO_FIN routines, registered with the host database when the layer loads.
// Each file registers its own package or stand-alone function.
#include "registro.h"

namespace hostdb::packages::karvo_fin {

void registraCarteiraAtual();
void registraComplementoTitulo();
void registraDescricaoTitulo();
void registraPkgAdiantamentoFornecedor();
void registraPkgFinanceiro();
void registraPkgIndice();
void registraPkgInstrucaoCobranca();
void registraPkgOcorrenciaPagar();
void registraPkgTituloPagar();
void registraPkgTituloReceber();
void registraProcuraContaEmpenho();
void registraValorIndice();
void registraValorLiquidoPagar();
void registraValorTituloLucroPerda();
void registraBoletosGeracao();

namespace {

[[maybe_unused]] const bool registrado = [] {
    registraCarteiraAtual();
    registraComplementoTitulo();
    registraDescricaoTitulo();
    registraPkgAdiantamentoFornecedor();
    registraPkgFinanceiro();
    registraPkgIndice();
    registraPkgInstrucaoCobranca();
    registraPkgOcorrenciaPagar();
    registraPkgTituloPagar();
    registraPkgTituloReceber();
    registraProcuraContaEmpenho();
    registraValorIndice();
    registraValorLiquidoPagar();
    registraValorTituloLucroPerda();
    registraBoletosGeracao();
    return true;
}();

}  // namespace
}  // namespace hostdb::packages::karvo_fin
