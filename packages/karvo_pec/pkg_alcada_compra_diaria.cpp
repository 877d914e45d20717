// KARVO_PEC.PKG_ALCADA_COMPRA_DIARIA: an order's payment lines and the day's available cash.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

using packages::numberArg;

// REPROCESSA_SALDO_PELA_OC(company, order): each payment line of the order
// takes the company's available cash of its date (0 when none).
QVariant reprocessaSaldo(CallContext& c) {
    c.session.execute(
        "UPDATE KARVO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA F SET CAIXA_DISPONIVEL = NVL((SELECT A.CAIXA_DISPONIVEL "
        "FROM KARVO_PEC.ALCADA_COMPRA_DIARIA A WHERE A.CODIGO_EMPRESA = :E AND TRUNC(A.DATA) = TRUNC(F.DATA)), 0) "
        "WHERE F.ID_ORDEM_COMPRA_GADO = :O",
        {{"E", numberArg(c.arg(0))}, {"O", numberArg(c.arg(1))}});
    return {};
}

}  // namespace

namespace packages::karvo_pec {

void registraPkgAlcadaCompraDiaria() {
    const Routine rotinas[] = {
        {"KARVO_PEC.PKG_ALCADA_COMPRA_DIARIA.REPROCESSA_SALDO_PELA_OC", false, 2, 2, {}, reprocessaSaldo},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_pec
}  // namespace hostdb
