// KARVO_PEC.PKG_ADIANTAMENTO_COMPRA_GADO: the advances of a cattle purchase order.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

// VALOR_ADIANTAMENTO_ICMS(order): the ICMS to advance for an order, that is
// the ICMS of its list-price value as the order's totals compute it: per ICMS
// rate of the ranch's state, funrural rate of the ranch and ICMS discount of
// the state's list price, heads x list price (the state's list price of the
// species, else the item's own), times the rate, times the discount when there
// is one, rounded to cents per group and added up. 0 for an order without
// items or rate.
QVariant valorAdiantamentoIcms(CallContext& c) {
    const QVariant ordem = packages::numberArg(c.arg(0));
    if (ordem.isNull()) return 0;
    return c.session.scalar(
        QStringLiteral(
            "SELECT NVL(SUM(ICMS), 0) FROM ("
            "SELECT NVL(ROUND(SUM(I.QUANTIDADE * NVL(P.VALOR, NVL(I.VALOR_PAUTA, 0))) * NVL(UF.ALIQUOTA_ICMS_GADO, 0) "
            "       / 100 * DECODE(NVL(P.DESCONTO_ICMS, 0), 0, 1, P.DESCONTO_ICMS / 100), 2), 0) ICMS "
            "  FROM KARVO_PEC.ITEM_ORDEM_COMPRA_GADO I "
            "  JOIN KARVO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = I.ID_ORDEM_COMPRA_GADO "
            "  LEFT JOIN KARVO_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL "
            "  LEFT JOIN KARVO_FIN.CEP CE ON CE.CEP = PR.CEP "
            "  LEFT JOIN KARVO_FIN.CIDADE CI ON CI.CODIGO_CIDADE = CE.CODIGO_CIDADE "
            "  LEFT JOIN KARVO_MAT.ESTADO UF ON UF.UF = CI.UF "
            "  LEFT JOIN KARVO_PEC.PAUTA_COMPRA_GADO P ON P.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO AND P.UF = CI.UF "
            " WHERE I.ID_ORDEM_COMPRA_GADO = :ORDEM "
            " GROUP BY UF.ALIQUOTA_ICMS_GADO, PR.ALIQUOTA_FUNRURAL, P.DESCONTO_ICMS)"),
        {{QStringLiteral("ORDEM"), ordem}});
}

}  // namespace

namespace packages::karvo_pec {

void registraPkgAdiantamentoCompraGado() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_PEC.PKG_ADIANTAMENTO_COMPRA_GADO.VALOR_ADIANTAMENTO_ICMS"),
         true,
         1,
         1,
         {},
         valorAdiantamentoIcms},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_pec
}  // namespace hostdb
