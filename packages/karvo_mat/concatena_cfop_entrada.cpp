// KARVO_MAT.CONCATENA_CFOP_ENTRADA: the operation codes of an entry note.
#include "package_args.h"
#include "documento_fiscal.h"
#include "registro.h"

namespace hostdb {
namespace {

using packages::concatenaCfop;
using packages::numberArg;

QVariant concatenaCfopEntrada(CallContext& c) { return concatenaCfop(c.session, numberArg(c.arg(0)), false); }

}  // namespace

namespace packages::karvo_mat {

void registraConcatenaCfopEntrada() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_MAT.CONCATENA_CFOP_ENTRADA"), true, 1, 1, {}, concatenaCfopEntrada},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_mat
}  // namespace hostdb
