// KARVO_FIN.VALOR_LIQUIDO_PAGAR: the updated value of a payable title today.
#include "package_args.h"
#include "registro.h"

#include "hostdb/clock.h"

#include <QDateTime>

namespace hostdb {
namespace {

// VALOR_LIQUIDO_PAGAR(titulo): the updated value of the title today.
QVariant valorLiquidoPagar(CallContext& c) {
    return c.session.scalar("SELECT KARVO_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(:T, :D) FROM DUAL",
                            {{"T", packages::numberArg(c.arg(0))}, {"D", QDateTime(clock::today(), QTime(0, 0))}});
}

}  // namespace

namespace packages::karvo_fin {

void registraValorLiquidoPagar() {
    const Routine rotinas[] = {
        {"KARVO_FIN.VALOR_LIQUIDO_PAGAR", true, 1, 1, {}, valorLiquidoPagar},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_fin
}  // namespace hostdb
