// KARVO_MAT.F_BASE_ICMS: the ICMS base of an entry note.
#include "package_args.h"
#include "documento_fiscal.h"
#include "registro.h"

namespace hostdb {
namespace {

using packages::numberArg;
using packages::totalIcms;

QVariant fBaseIcms(CallContext& c) { return totalIcms(c.session, numberArg(c.arg(0)), false, false, false); }

}  // namespace

namespace packages::karvo_mat {

void registraFBaseIcms() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_MAT.F_BASE_ICMS"), true, 1, 1, {}, fBaseIcms},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_mat
}  // namespace hostdb
