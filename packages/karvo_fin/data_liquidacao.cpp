// KARVO_FIN.DATA_LIQUIDACAO(title): the day a receivable title was settled
// (its DATA_BAIXA); Null while it is open.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

QVariant dataLiquidacao(CallContext& c) {
    return c.session.scalar(
        QStringLiteral("SELECT DATA_BAIXA FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T"),
        {{QStringLiteral("T"), packages::numberArg(c.arg(0))}});
}

}  // namespace

namespace packages::karvo_fin {

void registraDataLiquidacao() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_FIN.DATA_LIQUIDACAO"), true, 1, 1, {}, dataLiquidacao},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_fin
}  // namespace hostdb
