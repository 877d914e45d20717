// KARVO_PDV.FORMAT_VALOR_NFCE: a value with n decimals and a point.
#include "packages/karvo_pdv/valores_nfce.h"

#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

// FORMAT_VALOR_NFCE(valor, casas): the value's text with that many decimals
// and a point, halves away from zero (karvo_pdv::FORMAT_VALOR_NFCE).
QVariant formatValor(CallContext& ctx) {
    return karvo_pdv::FORMAT_VALOR_NFCE(ctx.arg(0), ctx.arg(1).isNull() ? 2 : ctx.arg(1).toInt());
}

}  // namespace

namespace packages::karvo_pdv {

void registraFormatValorNfce() {
    registra(__FILE__, Routine{QStringLiteral("KARVO_PDV.FORMAT_VALOR_NFCE"), true, 2, 2, {}, formatValor});
}

}  // namespace packages::karvo_pdv
}  // namespace hostdb
