// KARVO_FIS.VALOR_ICMS_SUBSTITUICAO: the substitution ICMS of an outgoing note.
#include "package_args.h"
#include "documento_fiscal.h"
#include "registro.h"

namespace hostdb {
namespace {

using packages::numberArg;
using packages::totalIcms;

QVariant valorIcmsSubstituicao(CallContext& c) { return totalIcms(c.session, numberArg(c.arg(0)), true, true, true); }

}  // namespace

namespace packages::karvo_fis {

void registraValorIcmsSubstituicao() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_FIS.VALOR_ICMS_SUBSTITUICAO"), true, 1, 1, {}, valorIcmsSubstituicao},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_fis
}  // namespace hostdb
