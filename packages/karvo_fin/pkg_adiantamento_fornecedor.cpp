// KARVO_FIN.PKG_ADIANTAMENTO_FORNECEDOR: what a supplier paid back of an advance.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

// VALOR_RESSARCIMENTO(adiantamento): what the supplier paid back of the
// advance, the received value of the receivable titles tied to it by
// KARVO_FIN.ADIANTAMENTO_RESARCIMENTO; 0 when none.
QVariant valorRessarcimento(CallContext& c) {
    const QVariant v = c.session.scalar(
        "SELECT NVL(SUM(KARVO_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_NOMINAL(R.SEQUENCIAL_TITULO_RECEBER)), 0) "
        "  FROM KARVO_FIN.ADIANTAMENTO_RESARCIMENTO R WHERE R.ID_ADIANTAMENTO_FORNECEDOR = :A",
        {{"A", packages::numberArg(c.arg(0))}});
    return v.isNull() ? QVariant(0) : v;
}

}  // namespace

namespace packages::karvo_fin {

void registraPkgAdiantamentoFornecedor() {
    const Routine rotinas[] = {
        {"KARVO_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO", true, 1, 1, {}, valorRessarcimento},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_fin
}  // namespace hostdb
