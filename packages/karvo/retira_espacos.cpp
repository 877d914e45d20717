// KARVO.RETIRA_ESPACOS: a text without its blanks.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

QVariant retiraEspacos(CallContext& c) {
    QString t = packages::textArg(c.arg(0));
    t.remove(QLatin1Char(' '));
    return t.isEmpty() ? QVariant() : QVariant(t);
}

}  // namespace

namespace packages::karvo {

void registraRetiraEspacos() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO.RETIRA_ESPACOS"), true, 1, 1, {}, retiraEspacos},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo
}  // namespace hostdb
