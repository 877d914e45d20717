// KARVO_FIS.BASE_ICMS_SUBSTITUICAO_ENTR: the substitution ICMS base of an entry note.
#include "package_args.h"
#include "documento_fiscal.h"
#include "registro.h"

namespace hostdb {
namespace {

using packages::numberArg;
using packages::totalIcms;

QVariant baseIcmsSubstituicaoEntr(CallContext& c) {
    return totalIcms(c.session, numberArg(c.arg(0)), false, true, false);
}

}  // namespace

namespace packages::karvo_fis {

void registraBaseIcmsSubstituicaoEntr() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_FIS.BASE_ICMS_SUBSTITUICAO_ENTR"), true, 1, 1, {}, baseIcmsSubstituicaoEntr},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_fis
}  // namespace hostdb
