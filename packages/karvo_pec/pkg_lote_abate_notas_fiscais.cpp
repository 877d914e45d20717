// KARVO_PEC.PKG_LOTE_ABATE.NOTAS_FISCAIS: the producer notes of a slaughter lot.
#include "package_args.h"

#include "hostdb/routines.h"

namespace hostdb {
namespace {

// NOTAS_FISCAIS(lot): the numbers of the producer notes of the lot's
// settlements that are not cancelled ("4101, 4102"); without them those that
// came with the lot, or, when none names the lot, those of the lot's order;
// Null when there are none.
QVariant notasFiscais(CallContext& ctx) {
    const QVariant lote = packages::numberArg(ctx.arg(0));
    if (lote.isNull()) return {};
    const QVariant acertadas = packages::joinColumn(
        ctx.session,
        QStringLiteral("SELECT DISTINCT NF.NUMERO_NOTA FROM KARVO_PEC.ACERTO_LOTE AL, KARVO_PEC.ACERTO A, "
                       "KARVO_PEC.ACERTO_NOTA_FISCAL ANF, KARVO_PEC.NOTA_FISCAL_PRODUTOR NF "
                       "WHERE AL.ID_LOTE_ABATE = :LOTE AND A.ID_ACERTO = AL.ID_ACERTO AND NVL(A.CANCELADO, 0) = 0 "
                       "AND ANF.ID_ACERTO = A.ID_ACERTO AND NF.ID_NOTA_FISCAL_PRODUTOR = ANF.ID_NOTA_FISCAL_PRODUTOR "
                       "AND NF.NUMERO_NOTA IS NOT NULL ORDER BY NF.NUMERO_NOTA"),
        {{QStringLiteral("LOTE"), lote}}, QStringLiteral(", "));
    if (!acertadas.isNull()) return acertadas;
    const QVariant proprias = packages::joinColumn(
        ctx.session,
        QStringLiteral("SELECT DISTINCT NF.NUMERO_NOTA FROM KARVO_PEC.NOTA_FISCAL_PRODUTOR NF "
                       " WHERE NF.ID_LOTE_ABATE = :LOTE AND NF.NUMERO_NOTA IS NOT NULL ORDER BY NF.NUMERO_NOTA"),
        {{QStringLiteral("LOTE"), lote}}, QStringLiteral(", "));
    if (!proprias.isNull()) return proprias;
    return packages::joinColumn(
        ctx.session,
        QStringLiteral("SELECT DISTINCT NF.NUMERO_NOTA FROM KARVO_PEC.NOTA_FISCAL_PRODUTOR NF, KARVO_PEC.LOTE_ABATE L "
                       " WHERE L.ID_LOTE_ABATE = :LOTE AND NF.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO "
                       "   AND NF.NUMERO_NOTA IS NOT NULL ORDER BY NF.NUMERO_NOTA"),
        {{QStringLiteral("LOTE"), lote}}, QStringLiteral(", "));
}

const Registrar registrar{
    {QStringLiteral("KARVO_PEC.PKG_LOTE_ABATE.NOTAS_FISCAIS"), true, 1, 1, {}, notasFiscais},
};

}  // namespace
}  // namespace hostdb
