// KARVO_MAT.F_VALOR_ICMS: the ICMS of an entry note.
#include "package_args.h"
#include "documento_fiscal.h"
#include "registro.h"

namespace hostdb {
namespace {

using packages::numberArg;
using packages::totalIcms;

QVariant fValorIcms(CallContext& c) { return totalIcms(c.session, numberArg(c.arg(0)), false, false, true); }

}  // namespace

namespace packages::karvo_mat {

void registraFValorIcms() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_MAT.F_VALOR_ICMS"), true, 1, 1, {}, fValorIcms},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_mat
}  // namespace hostdb
