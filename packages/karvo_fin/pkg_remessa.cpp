// KARVO_FIN.PKG_REMESSA: what the slips take of the remittance package.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

// FORMATA_CODIGO_CEDENTE(banco, codigo): the beneficiary code as the
// remittance writes it: without blanks; Null stays Null.
QVariant formataCodigoCedente(CallContext& c) {
    QString t = packages::textArg(c.arg(1));
    t.remove(QLatin1Char(' '));
    return t.isEmpty() ? QVariant() : QVariant(t);
}

}  // namespace

namespace packages::karvo_fin {

void registraPkgRemessa() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE"), true, 2, 2, {}, formataCodigoCedente},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_fin
}  // namespace hostdb
