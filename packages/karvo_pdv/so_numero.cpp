// KARVO_PDV.SO_NUMERO: the digits of a text.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

// SO_NUMERO(texto): the digits of the text in their order; Null when it has none.
QVariant soNumero(CallContext& ctx) {
    const QString t = packages::textArg(ctx.arg(0));
    QString digitos;
    for (const QChar c : t)
        if (c >= u'0' && c <= u'9') digitos += c;
    if (digitos.isEmpty()) return {};
    return digitos;
}

}  // namespace

namespace packages::karvo_pdv {

void registraSoNumero() {
    registra(__FILE__, Routine{QStringLiteral("KARVO_PDV.SO_NUMERO"), true, 1, 1, {}, soNumero});
}

}  // namespace packages::karvo_pdv
}  // namespace hostdb
