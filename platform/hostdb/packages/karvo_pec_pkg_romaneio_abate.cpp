// The texts of a slaughter lot's waybill report: its producer notes and the
// transit guides (GTA) of the receivings placed in its pens.
#include "package_args.h"

#include "hostdb/routines.h"

namespace hostdb {
namespace {

using packages::joinColumn;
using packages::numberArg;

// NOTAS_FISCAIS(lot): the producer-note numbers of the lot's settlements
// that are not cancelled, distinct and ordered ("4101, 4102"); Null without one.
QVariant notasFiscais(CallContext& c) {
    return joinColumn(c.session,
                      "SELECT DISTINCT NF.NUMERO_NOTA FROM KARVO_PEC.ACERTO_LOTE AL, KARVO_PEC.ACERTO A, "
                      "KARVO_PEC.ACERTO_NOTA_FISCAL ANF, KARVO_PEC.NOTA_FISCAL_PRODUTOR NF "
                      "WHERE AL.ID_LOTE_ABATE = :L AND A.ID_ACERTO = AL.ID_ACERTO AND NVL(A.CANCELADO, 0) = 0 "
                      "AND ANF.ID_ACERTO = A.ID_ACERTO AND NF.ID_NOTA_FISCAL_PRODUTOR = ANF.ID_NOTA_FISCAL_PRODUTOR "
                      "AND NF.NUMERO_NOTA IS NOT NULL ORDER BY NF.NUMERO_NOTA",
                      {{"L", numberArg(c.arg(0))}}, QStringLiteral(", "));
}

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

const Registrar registrar{
    {QStringLiteral("KARVO_PEC.PKG_LOTE_ABATE.NOTAS_FISCAIS"), true, 1, 1, {}, notasFiscais},
    {QStringLiteral("KARVO_PEC.PKG_REGISTRO_ABATE.GTA_LOTE_ABATE"), true, 3, 3, {}, gtaLoteAbate},
};

}  // namespace
}  // namespace hostdb
