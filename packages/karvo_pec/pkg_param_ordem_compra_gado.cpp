// KARVO_PEC.PKG_PARAM_ORDEM_COMPRA_GADO: the purchase parameters of a company.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

// UNIDADE_COMPRA(company): '@' when the company buys by the arroba
// (UNIDADE_COMPRA 'A' or '@' of KARVO_PEC.PARAMETRO_ORDEM_COMPRA_GADO), else
// the stored code; 'K' (kilogram) for a company without parameters.
QVariant unidadeCompra(CallContext& ctx) {
    const QVariant company = packages::numberArg(ctx.arg(0));
    if (company.isNull()) return QStringLiteral("K");
    const QString unit = ctx.session
                             .scalar(QStringLiteral("SELECT UNIDADE_COMPRA FROM KARVO_PEC.PARAMETRO_ORDEM_COMPRA_GADO "
                                                    "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                                     {{QStringLiteral("CODIGO_EMPRESA"), company}})
                             .toString()
                             .trimmed()
                             .toUpper();
    if (unit.isEmpty()) return QStringLiteral("K");
    if (unit == QLatin1String("A") || unit == QLatin1String("@")) return QStringLiteral("@");
    return unit;
}

}  // namespace

namespace packages::karvo_pec {

void registraPkgParamOrdemCompraGado() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_PEC.PKG_PARAM_ORDEM_COMPRA_GADO.UNIDADE_COMPRA"), true, 1, 1, {}, unidadeCompra},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_pec
}  // namespace hostdb
