// KARVO_MAT.PKG_ORDEM_COMPRA_ENTREGUE: the purchase orders of an entry note.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

// PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA(nota): the purchase orders
// settled into the entry note, joined by ", ".
QVariant concatenaOrdemCompra(CallContext& c) {
    return packages::joinColumn(
        c.session,
        QStringLiteral("SELECT DISTINCT TO_CHAR(A.ID_ORDEM_COMPRA_GADO) FROM KARVO_PEC.ACERTO A "
                       "  JOIN KARVO_PEC.ACERTO_NOTA_FISCAL N ON N.ID_ACERTO = A.ID_ACERTO "
                       " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :N"),
        {{"N", packages::numberArg(c.arg(0))}}, QStringLiteral(", "));
}

}  // namespace

namespace packages::karvo_mat {

void registraPkgOrdemCompraEntregue() {
    const Routine rotinas[] = {
        {"KARVO_MAT.PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA", true, 1, 1, {}, concatenaOrdemCompra},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_mat
}  // namespace hostdb
