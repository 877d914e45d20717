// KARVO_PEC.PKG_LOTE_ABATE.NOTAS_FISCAIS_ACERTO: the producer notes of a
// settlement as the settlement list shows them.
#include "package_args.h"

#include "hostdb/routines.h"

namespace hostdb {
namespace {

// NOTAS_FISCAIS_ACERTO(settlement): the numbers of the producer notes linked
// to the settlement ("4101, 4102"), else of its own producer note; Null when
// it has none.
QVariant notasFiscaisAcerto(CallContext& ctx) {
    const QVariant acerto = packages::numberArg(ctx.arg(0));
    if (acerto.isNull()) return {};
    return packages::joinColumn(
        ctx.session,
        QStringLiteral(
            "SELECT DISTINCT NF.NUMERO_NOTA FROM KARVO_PEC.NOTA_FISCAL_PRODUTOR NF "
            " WHERE NF.NUMERO_NOTA IS NOT NULL "
            "   AND (NF.ID_NOTA_FISCAL_PRODUTOR IN (SELECT ANF.ID_NOTA_FISCAL_PRODUTOR FROM KARVO_PEC.ACERTO_NOTA_FISCAL ANF "
            "                                        WHERE ANF.ID_ACERTO = :ID_ACERTO) "
            "     OR NF.ID_NOTA_FISCAL_PRODUTOR = (SELECT A.ID_NOTA_FISCAL_PRODUTOR FROM KARVO_PEC.ACERTO A "
            "                                       WHERE A.ID_ACERTO = :ID_ACERTO)) "
            " ORDER BY NF.NUMERO_NOTA"),
        {{QStringLiteral("ID_ACERTO"), acerto}}, QStringLiteral(", "));
}

const Registrar registrar{
    {QStringLiteral("KARVO_PEC.PKG_LOTE_ABATE.NOTAS_FISCAIS_ACERTO"), true, 1, 1, {}, notasFiscaisAcerto},
};

}  // namespace
}  // namespace hostdb
