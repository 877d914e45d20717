// KARVO_PEC.PKG_PROPRIEDADE_RURAL_DISTANC: the distances of a rural property.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

using packages::numberArg;
using packages::textArg;

// DISTANCIA_PROPRIEDADE_RURAL(property, company, kind): the property's land
// ('T') or asphalt ('A') distance; 0 when not recorded.
QVariant distancia(CallContext& c) {
    const QString kind = textArg(c.arg(2)).trimmed().toUpper();
    const QString col = kind == QLatin1String("A") ? QStringLiteral("DISTANCIA_ASFALTO")
                                                   : QStringLiteral("DISTANCIA_TERRA");
    const QVariant v = c.session.scalar(
        QStringLiteral("SELECT NVL(%1, 0) FROM KARVO_PEC.PROPRIEDADE_RURAL WHERE ID_PROPRIEDADE_RURAL = :P").arg(col),
        {{"P", numberArg(c.arg(0))}});
    return v.isNull() ? QVariant(0) : v;
}

}  // namespace

namespace packages::karvo_pec {

void registraPkgPropriedadeRuralDistanc() {
    const Routine rotinas[] = {
        {"KARVO_PEC.PKG_PROPRIEDADE_RURAL_DISTANC.DISTANCIA_PROPRIEDADE_RURAL", true, 3, 3, {}, distancia},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_pec
}  // namespace hostdb
