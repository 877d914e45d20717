// KARVO_FIS.BASE_ICMS: the ICMS base of an outgoing note.
#include "package_args.h"
#include "documento_fiscal.h"
#include "registro.h"

namespace hostdb {
namespace {

using packages::numberArg;
using packages::totalIcms;

QVariant baseIcms(CallContext& c) { return totalIcms(c.session, numberArg(c.arg(0)), true, false, false); }

}  // namespace

namespace packages::karvo_fis {

void registraBaseIcms() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_FIS.BASE_ICMS"), true, 1, 1, {}, baseIcms},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_fis
}  // namespace hostdb
