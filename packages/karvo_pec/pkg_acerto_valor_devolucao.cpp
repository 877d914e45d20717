// KARVO_PEC.PKG_ACERTO.VALOR_DEVOLUCAO_ACERTO(settlement): the value of the
// settlement's returned animals, the sum of VALOR_TOTAL of its
// KARVO_PEC.ACERTO_DEVOLUCAO rows; 0 without returns.
#include "package_args.h"

#include "hostdb/routines.h"

namespace hostdb {
namespace {

QVariant valorDevolucaoAcerto(CallContext& c) {
    return c.session.scalar("SELECT NVL(SUM(VALOR_TOTAL), 0) FROM KARVO_PEC.ACERTO_DEVOLUCAO WHERE ID_ACERTO = :A",
                            {{"A", packages::numberArg(c.arg(0))}});
}

const Registrar registrar{
    {"KARVO_PEC.PKG_ACERTO.VALOR_DEVOLUCAO_ACERTO", true, 1, 1, {}, valorDevolucaoAcerto},
};

}  // namespace
}  // namespace hostdb
