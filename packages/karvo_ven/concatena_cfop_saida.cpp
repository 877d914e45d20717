// KARVO_VEN.CONCATENA_CFOP_SAIDA: the operation codes of an outgoing note.
#include "package_args.h"
#include "documento_fiscal.h"
#include "registro.h"

namespace hostdb {
namespace {

using packages::concatenaCfop;
using packages::numberArg;

QVariant concatenaCfopSaida(CallContext& c) { return concatenaCfop(c.session, numberArg(c.arg(0)), true); }

}  // namespace

namespace packages::karvo_ven {

void registraConcatenaCfopSaida() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_VEN.CONCATENA_CFOP_SAIDA"), true, 1, 1, {}, concatenaCfopSaida},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_ven
}  // namespace hostdb
