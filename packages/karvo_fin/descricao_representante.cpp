// KARVO_FIN.DESCRICAO_REPRESENTANTE(agent): the sales agent's name; Null for
// an unknown agent.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

QVariant descricaoRepresentante(CallContext& c) {
    return c.session.scalar(
        QStringLiteral("SELECT RAZAO_SOCIAL FROM KARVO_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :R"),
        {{QStringLiteral("R"), packages::numberArg(c.arg(0))}});
}

}  // namespace

namespace packages::karvo_fin {

void registraDescricaoRepresentante() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_FIN.DESCRICAO_REPRESENTANTE"), true, 1, 1, {}, descricaoRepresentante},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_fin
}  // namespace hostdb
