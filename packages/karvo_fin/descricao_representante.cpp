// KARVO_FIN.DESCRICAO_REPRESENTANTE(agent): the sales agent's name; Null for
// an unknown agent.
// KARVO_FIN.DATA_LIQUIDACAO(title): the day a receivable title was settled
// (its DATA_BAIXA); Null while it is open.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

QVariant descricaoRepresentante(CallContext& c) {
    return c.session.scalar(
        QStringLiteral("SELECT RAZAO_SOCIAL FROM KARVO_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :R"),
        {{QStringLiteral("R"), packages::numberArg(c.arg(0))}});
}

QVariant dataLiquidacao(CallContext& c) {
    return c.session.scalar(
        QStringLiteral("SELECT DATA_BAIXA FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T"),
        {{QStringLiteral("T"), packages::numberArg(c.arg(0))}});
}

}  // namespace

namespace packages::karvo_fin {

void registraDescricaoRepresentante() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_FIN.DESCRICAO_REPRESENTANTE"), true, 1, 1, {}, descricaoRepresentante},
        {QStringLiteral("KARVO_FIN.DATA_LIQUIDACAO"), true, 1, 1, {}, dataLiquidacao},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_fin
}  // namespace hostdb
