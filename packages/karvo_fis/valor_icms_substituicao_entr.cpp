// KARVO_FIS.VALOR_ICMS_SUBSTITUICAO_ENTR: the substitution ICMS of an entry note.
#include "package_args.h"
#include "documento_fiscal.h"
#include "registro.h"

namespace hostdb {
namespace {

using packages::numberArg;
using packages::totalIcms;

QVariant valorIcmsSubstituicaoEntr(CallContext& c) {
    return totalIcms(c.session, numberArg(c.arg(0)), false, true, true);
}

}  // namespace

namespace packages::karvo_fis {

void registraValorIcmsSubstituicaoEntr() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_FIS.VALOR_ICMS_SUBSTITUICAO_ENTR"), true, 1, 1, {}, valorIcmsSubstituicaoEntr},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_fis
}  // namespace hostdb
