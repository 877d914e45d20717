// KARVO.FORMATA_CPF: a CPF in its mask "999.999.999-99".
#include "package_args.h"
#include "karvo/mascara.h"
#include "registro.h"

namespace hostdb {
namespace {

using packages::karvo::mascara;

QVariant formataCpf(CallContext& ctx) { return mascara(ctx.arg(0), QStringLiteral("999.999.999-99")); }

}  // namespace

namespace packages::karvo {

void registraFormataCpf() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO.FORMATA_CPF"), true, 1, 1, {}, formataCpf},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo
}  // namespace hostdb
