// KARVO_MAT.PKG_ITEM_NOTA_SERVICO: tax rules of outgoing-note items.
#include "registro.h"

namespace hostdb {
namespace {

// SOMA_IPI_BASE_CALCULO_ICMS(categoria, cliente, produto): 1 when the IPI
// value joins the ICMS base. Rule: the order category's SOMA_IPI_BASE_ICMS is 1.
QVariant somaIpiBaseCalculoIcms(CallContext& c) {
    const QVariant flag = c.session.scalar(
        "SELECT NVL(SOMA_IPI_BASE_ICMS, 0) FROM KARVO_VEN.CATEGORIA_PEDIDO "
        " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA",
        {{"CATEGORIA", c.arg(0)}});
    return flag.toInt() == 1 ? 1 : 0;
}

}  // namespace

namespace packages::karvo_mat {

void registraPkgItemNotaServico() {
    const Routine rotinas[] = {
        {"KARVO_MAT.PKG_ITEM_NOTA_SERVICO.SOMA_IPI_BASE_CALCULO_ICMS", true, 3, 3, {}, somaIpiBaseCalculoIcms},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_mat
}  // namespace hostdb
