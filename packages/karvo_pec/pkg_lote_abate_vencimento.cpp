// KARVO_PEC.PKG_LOTE_ABATE.VENCIMENTO_ACERTO(lot): the due date a slaughter
// lot is settled on: the latest payment line of its settlements that are not
// cancelled, else the latest payment form of its order; Null without either.
#include "package_args.h"

#include "hostdb/routines.h"

namespace hostdb {
namespace {

using packages::numberArg;

QVariant vencimentoAcerto(CallContext& c) {
    const QVariant lote = numberArg(c.arg(0));
    const QVariant acerto = c.session.scalar(
        "SELECT MAX(P.DATA) FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO P, KARVO_PEC.ACERTO A, KARVO_PEC.ACERTO_LOTE AL "
        "WHERE AL.ID_LOTE_ABATE = :L AND A.ID_ACERTO = AL.ID_ACERTO AND NVL(A.CANCELADO, 0) = 0 "
        "AND P.ID_ACERTO = A.ID_ACERTO",
        {{"L", lote}});
    if (!acerto.isNull()) return acerto;
    return c.session.scalar(
        "SELECT MAX(F.DATA) FROM KARVO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA F, KARVO_PEC.LOTE_ABATE L "
        "WHERE L.ID_LOTE_ABATE = :L AND F.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO",
        {{"L", lote}});
}

const Registrar registrar{
    {QStringLiteral("KARVO_PEC.PKG_LOTE_ABATE.VENCIMENTO_ACERTO"), true, 1, 1, {}, vencimentoAcerto},
};

}  // namespace
}  // namespace hostdb
