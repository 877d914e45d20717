// KARVO.FORMATA_CNPJ: a CNPJ in its mask "99.999.999/9999-99".
#include "package_args.h"
#include "karvo/mascara.h"
#include "registro.h"

namespace hostdb {
namespace {

using packages::karvo::mascara;

QVariant formataCnpj(CallContext& ctx) { return mascara(ctx.arg(0), QStringLiteral("99.999.999/9999-99")); }

}  // namespace

namespace packages::karvo {

void registraFormataCnpj() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO.FORMATA_CNPJ"), true, 1, 1, {}, formataCnpj},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo
}  // namespace hostdb
