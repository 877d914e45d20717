// KARVO_PDV.RETORNA_FORMA_PGTO_NFCE: the payment indicator of a coupon.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

// RETORNA_FORMA_PGTO_NFCE(cupom): the layout's indicator of how the coupon
// is paid: 2 (other) when it has no receipt, 1 (in instalments) when a
// receipt's payment form is store credit (authority code "05"), otherwise 0
// (cash).
QVariant retornaFormaPgto(CallContext& ctx) {
    const QVariant cupom = packages::numberArg(ctx.arg(0));
    const QVariant total = ctx.session.scalar(
        QStringLiteral("SELECT COUNT(*) FROM KARVO_PDV.CUPOM_RECEBIMENTO WHERE ID_CUPOM = :CUPOM"), {{"CUPOM", cupom}});
    if (total.toInt() == 0) return 2;
    const QVariant prazo = ctx.session.scalar(
        QStringLiteral("SELECT COUNT(*) FROM KARVO_PDV.CUPOM_RECEBIMENTO R, KARVO_PDV.FORMA_PAGAMENTO F"
                       " WHERE F.ID_FORMA_PAGAMENTO = R.ID_FORMA_PAGAMENTO AND R.ID_CUPOM = :CUPOM"
                       "   AND F.CODIGO_FORMA_PGTO_SEFAZ = '05'"),
        {{"CUPOM", cupom}});
    return prazo.toInt() > 0 ? 1 : 0;
}

}  // namespace

namespace packages::karvo_pdv {

void registraRetornaFormaPgtoNfce() {
    registra(__FILE__, Routine{QStringLiteral("KARVO_PDV.RETORNA_FORMA_PGTO_NFCE"), true, 1, 1, {}, retornaFormaPgto});
}

}  // namespace packages::karvo_pdv
}  // namespace hostdb
