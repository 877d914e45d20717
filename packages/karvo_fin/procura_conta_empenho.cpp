// KARVO_FIN.PROCURA_CONTA_EMPENHO: the ledger account of a commitment.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

using packages::numberArg;

// PROCURA_CONTA_EMPENHO(commitment, company, cost object): the ledger account
// the commitment posts to for the company and cost object; Null without one.
QVariant procuraContaEmpenho(CallContext& c) {
    return c.session.scalar(QStringLiteral("SELECT CONTA FROM KARVO_GER.EMPENHO_CONTA WHERE CODIGO_EMPENHO = :E "
                                           "AND CODIGO_EMPRESA = :C AND CODIGO_OBJETO_CUSTO = :O"),
                            {{QStringLiteral("E"), numberArg(c.arg(0))},
                             {QStringLiteral("C"), numberArg(c.arg(1))},
                             {QStringLiteral("O"), numberArg(c.arg(2))}});
}

}  // namespace

namespace packages::karvo_fin {

void registraProcuraContaEmpenho() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_FIN.PROCURA_CONTA_EMPENHO"), true, 3, 3, {}, procuraContaEmpenho},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_fin
}  // namespace hostdb
