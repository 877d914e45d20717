// KARVO_FIN.PKG_INDICE: the currency symbol of an index.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

using packages::numberArg;

// CIFRA_MOEDA(index): the currency symbol of the index; Null when unknown.
QVariant cifraMoeda(CallContext& c) {
    return c.session.scalar("SELECT CIFRA FROM KARVO_FIN.INDICE WHERE CODIGO_INDICE = :I",
                            {{"I", numberArg(c.arg(0))}});
}

}  // namespace

namespace packages::karvo_fin {

void registraPkgIndice() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_FIN.PKG_INDICE.CIFRA_MOEDA"), true, 1, 1, {}, cifraMoeda},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_fin
}  // namespace hostdb
