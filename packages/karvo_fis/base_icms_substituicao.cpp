// KARVO_FIS.BASE_ICMS_SUBSTITUICAO: the substitution ICMS base of an outgoing note.
#include "package_args.h"
#include "documento_fiscal.h"
#include "registro.h"

namespace hostdb {
namespace {

using packages::numberArg;
using packages::totalIcms;

QVariant baseIcmsSubstituicao(CallContext& c) { return totalIcms(c.session, numberArg(c.arg(0)), true, true, false); }

}  // namespace

namespace packages::karvo_fis {

void registraBaseIcmsSubstituicao() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_FIS.BASE_ICMS_SUBSTITUICAO"), true, 1, 1, {}, baseIcmsSubstituicao},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_fis
}  // namespace hostdb
