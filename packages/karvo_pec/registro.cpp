// The KARVO_PEC routines, registered with the host database when the layer loads.
// Each file registers its own package or stand-alone function.
#include "registro.h"

namespace hostdb::packages::karvo_pec {

// Registers the package routines once, while static objects are being initialised, so no caller
// has to invoke anything here. The functions are only declared in this block; their definitions
// live in the packages' own files, and a declaration without a definition fails at link time. A
// new package needs both a declaration here and a call in the initialiser below.
void registraPkgAcerto();
void registraPkgAdiantamentoCompraGado();
void registraPkgAlcadaCompraDiaria();
void registraPkgCarcacaPesagem();
void registraPkgClassificacaoPesagem();
void registraPkgEscalaOrdemCompra();
void registraPkgFreteCtrc();
void registraPkgLoteAbate();
void registraPkgLoteAbatePreco();
void registraPkgNotaFiscalProdutor();
void registraPkgOrdemCompraGado();
void registraPkgOrdemCompraMonitoramento();
void registraPkgParamOrdemCompraGado();
void registraPkgPrecoOriginacao();
void registraPkgPropriedadeRuralDistanc();
void registraPkgRegistroAbate();
void registraPkgTiposGado();

namespace {

// The lambda runs for its side effects, in the order written; the bool only gives the initialiser
// something to set, and nothing reads it.
[[maybe_unused]] const bool registrado = [] {
    registraPkgAcerto();
    registraPkgAdiantamentoCompraGado();
    registraPkgAlcadaCompraDiaria();
    registraPkgCarcacaPesagem();
    registraPkgClassificacaoPesagem();
    registraPkgEscalaOrdemCompra();
    registraPkgFreteCtrc();
    registraPkgLoteAbate();
    registraPkgLoteAbatePreco();
    registraPkgNotaFiscalProdutor();
    registraPkgOrdemCompraGado();
    registraPkgOrdemCompraMonitoramento();
    registraPkgParamOrdemCompraGado();
    registraPkgPrecoOriginacao();
    registraPkgPropriedadeRuralDistanc();
    registraPkgRegistroAbate();
    registraPkgTiposGado();
    return true;
}();

}  // namespace
}  // namespace hostdb::packages::karvo_pec
