// KARVO_FIN.VALOR_LIQUIDO_PAGAR: the updated value of a payable title today.
#include "package_args.h"

#include "hostdb/routines.h"
#include "hostdb/clock.h"

#include <QDateTime>

namespace hostdb {
namespace {

// VALOR_LIQUIDO_PAGAR(titulo): the updated value of the title today.
QVariant valorLiquidoPagar(CallContext& c) {
    return c.session.scalar("SELECT KARVO_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(:T, :D) FROM DUAL",
                            {{"T", packages::numberArg(c.arg(0))},
                             {"D", QDateTime(clock::today(), QTime(0, 0))}});
}

const Registrar registrar{
    {"KARVO_FIN.VALOR_LIQUIDO_PAGAR", true, 1, 1, {}, valorLiquidoPagar},
};

}  // namespace
}  // namespace hostdb
