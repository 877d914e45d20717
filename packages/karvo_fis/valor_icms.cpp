// KARVO_FIS.VALOR_ICMS: the ICMS of an outgoing note.
#include "package_args.h"
#include "documento_fiscal.h"
#include "registro.h"

namespace hostdb {
namespace {

using packages::numberArg;
using packages::totalIcms;

QVariant valorIcms(CallContext& c) { return totalIcms(c.session, numberArg(c.arg(0)), true, false, true); }

}  // namespace

namespace packages::karvo_fis {

void registraValorIcms() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_FIS.VALOR_ICMS"), true, 1, 1, {}, valorIcms},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_fis
}  // namespace hostdb
