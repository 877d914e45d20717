// The transit guides (GTA) of the receivings placed in a slaughter lot's pens,
// as its waybill report prints them.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

using packages::joinColumn;
using packages::numberArg;

// GTA_LOTE_ABATE(order, lot, mode): the GTA numbers of the order's
// receivings placed in the lot's pens (every receiving of the order for a
// lot 0), distinct and ordered; Null without one.
QVariant gtaLoteAbate(CallContext& c) {
    return joinColumn(c.session,
                      "SELECT DISTINCT R.NUMERO_GTA FROM KARVO_PEC.RECEBIMENTO_GADO R "
                      "WHERE R.ID_ORDEM_COMPRA_GADO = :O AND R.NUMERO_GTA IS NOT NULL "
                      "AND (NVL(:L, 0) = 0 OR R.ID_RECEBIMENTO_GADO IN (SELECT IR.ID_RECEBIMENTO_GADO "
                      "FROM KARVO_PEC.ITEM_RECEBIMENTO_GADO IR, KARVO_PEC.LOTE_ABATE_CURRAL LC "
                      "WHERE LC.ID_LOTE_ABATE = :L AND IR.ID_ITEM_RECEBIMENTO_GADO = LC.ID_ITEM_RECEBIMENTO_GADO)) "
                      "ORDER BY R.NUMERO_GTA",
                      {{"O", numberArg(c.arg(0))}, {"L", numberArg(c.arg(1))}}, QStringLiteral(", "));
}

}  // namespace

namespace packages::karvo_pec {

void registraPkgRegistroAbate() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_PEC.PKG_REGISTRO_ABATE.GTA_LOTE_ABATE"), true, 3, 3, {}, gtaLoteAbate},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_pec
}  // namespace hostdb
