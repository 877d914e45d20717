// KARVO_VEN.PKG_PRODUTO_ORIGEM_COMBUSTIVEL: fuel origin of products.
#include "registro.h"

namespace hostdb {
namespace {

// PRODUTO_TRIBUTACAO_MONOFASICA(sequencial_produto, tipo): 1 when the product
// has a fuel-origin row of that type flagged TRIBUTACAO_MONOFASICA = 1, else 0.
QVariant produtoTributacaoMonofasica(CallContext& c) {
    const QVariant n = c.session.scalar(
        "SELECT COUNT(*) FROM KARVO_VEN.PRODUTO_ORIGEM_COMBUSTIVEL "
        " WHERE SEQUENCIAL_PRODUTO = :PRODUTO AND TIPO = :TIPO AND NVL(TRIBUTACAO_MONOFASICA, 0) = 1",
        {{"PRODUTO", c.arg(0)}, {"TIPO", c.arg(1)}});
    return n.toInt() > 0 ? 1 : 0;
}

}  // namespace

namespace packages::karvo_ven {

void registraPkgProdutoOrigemCombustivel() {
    const Routine rotinas[] = {
        {"KARVO_VEN.PKG_PRODUTO_ORIGEM_COMBUSTIVEL.PRODUTO_TRIBUTACAO_MONOFASICA",
         true,
         2,
         2,
         {},
         produtoTributacaoMonofasica},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_ven
}  // namespace hostdb
