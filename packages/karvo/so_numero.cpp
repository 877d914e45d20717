// KARVO.SO_NUMERO: the digits of a text.
#include "package_args.h"
#include "karvo/mascara.h"
#include "registro.h"

namespace hostdb {
namespace {

using packages::karvo::digitos;
using packages::karvo::textoOuNulo;

// SO_NUMERO(text): the digits of the text; Null when it has none.
QVariant soNumero(CallContext& ctx) { return textoOuNulo(digitos(ctx.arg(0))); }

}  // namespace

namespace packages::karvo {

void registraSoNumero() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO.SO_NUMERO"), true, 1, 1, {}, soNumero},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo
}  // namespace hostdb
