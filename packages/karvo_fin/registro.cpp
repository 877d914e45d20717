// The KARVO_FIN routines, registered with the host database when the layer loads.
// Each file registers its own package or stand-alone function.
#include "registro.h"

namespace hostdb::packages::karvo_fin {

// Declared here rather than in a header, each is defined in another source file of this same
// namespace, as registraProcuraContaEmpenho is. Name, namespace and signature must match the
// definition exactly: a mismatch still compiles here and shows up only at link time.
void registraCarteiraAtual();
void registraComplementoTitulo();
void registraDescricaoTitulo();
void registraDescricaoTituloReceber();
void registraPkgAdiantamentoFornecedor();
void registraPkgBaixaReceber();
void registraPkgChequePre();
void registraPkgCliente();
void registraPkgFinanceiro();
void registraPkgIndice();
void registraPkgInstrucaoCobranca();
void registraPkgOcorrenciaPagar();
void registraPkgTipoBaixa();
void registraPkgTituloPagar();
void registraPkgTituloReceber();
void registraProcuraContaEmpenho();
void registraValorIndice();
void registraValorLiquidoPagar();
void registraValorTituloLucroPerda();
void registraParcela();
void registraPkgRemessa();
void registraDescricaoRepresentante();
void registraDataLiquidacao();
void registraPkgSerasaPefinItem();
void registraPkgHistoricoPlugBoleto();

namespace {

// Initialising this constant runs the lambda once, during static initialisation, so no caller has
// to start the registration. Naming the functions also makes the linker keep their object files
// when the layer is a static library. The value itself is never read, hence maybe_unused.
[[maybe_unused]] const bool registrado = [] {
    registraCarteiraAtual();
    registraComplementoTitulo();
    registraDescricaoTitulo();
    registraDescricaoTituloReceber();
    registraPkgAdiantamentoFornecedor();
    registraPkgBaixaReceber();
    registraPkgChequePre();
    registraPkgCliente();
    registraPkgFinanceiro();
    registraPkgIndice();
    registraPkgInstrucaoCobranca();
    registraPkgOcorrenciaPagar();
    registraPkgTipoBaixa();
    registraPkgTituloPagar();
    registraPkgTituloReceber();
    registraProcuraContaEmpenho();
    registraValorIndice();
    registraValorLiquidoPagar();
    registraValorTituloLucroPerda();
    registraParcela();
    registraPkgRemessa();
    registraDescricaoRepresentante();
    registraDataLiquidacao();
    registraPkgSerasaPefinItem();
    registraPkgHistoricoPlugBoleto();
    return true;
}();

}  // namespace
}  // namespace hostdb::packages::karvo_fin
