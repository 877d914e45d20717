// The KARVO_VEN routines, registered with the host database when the layer loads.
// Each file registers its own package or stand-alone function.
#include "registro.h"

namespace hostdb::packages::karvo_ven {

void registraCodigoNatureza();
void registraConcatenaCfopSaida();
void registraDescricaoNatureza();
void registraPkgNotaSaida();
void registraPkgPedido();
void registraPkgDevolucaoPedido();
void registraPkgTabelaPreco();
void registraNotasPedido();
void registraPkgProdutoOrigemCombustivel();
void registraPkgItemPedidoLote();
void registraPkgSupplierPay();
void registraPkgImpressaoNota();
void registraPkgEntidade();

namespace {

[[maybe_unused]] const bool registrado = [] {
    registraCodigoNatureza();
    registraConcatenaCfopSaida();
    registraDescricaoNatureza();
    registraPkgNotaSaida();
    registraPkgPedido();
    registraPkgDevolucaoPedido();
    registraPkgTabelaPreco();
    registraNotasPedido();
    registraPkgProdutoOrigemCombustivel();
    registraPkgItemPedidoLote();
    registraPkgSupplierPay();
    registraPkgImpressaoNota();
    registraPkgEntidade();
    return true;
}();

}  // namespace
}  // namespace hostdb::packages::karvo_ven
