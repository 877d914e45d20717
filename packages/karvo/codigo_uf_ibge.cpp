// KARVO.CODIGO_UF_IBGE: a state's IBGE code.
#include "package_args.h"
#include "documento_fiscal.h"
#include "registro.h"

namespace hostdb {
namespace {

using packages::textArg;
using packages::ufIbge;

// CODIGO_UF_IBGE(uf): the state's two-digit IBGE code; Null for anything
// that is not a Brazilian state (a foreign "EX" included).
QVariant codigoUfIbge(CallContext& c) {
    const int codigo = ufIbge(textArg(c.arg(0)));
    return codigo ? QVariant(codigo) : QVariant();
}

}  // namespace

namespace packages::karvo {

void registraCodigoUfIbge() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO.CODIGO_UF_IBGE"), true, 1, 1, {}, codigoUfIbge},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo
}  // namespace hostdb
