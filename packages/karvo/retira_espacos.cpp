// KARVO.RETIRA_ESPACOS: a text without its blanks; KARVO.RETIRA_ESPACOS_ENTER:
// without its blanks and line breaks.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

QVariant retiraEspacos(CallContext& c) {
    QString t = packages::textArg(c.arg(0));
    t.remove(QLatin1Char(' '));
    return t.isEmpty() ? QVariant() : QVariant(t);
}

QVariant retiraEspacosEnter(CallContext& c) {
    QString t = packages::textArg(c.arg(0));
    t.remove(QLatin1Char(' ')).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    return t.isEmpty() ? QVariant() : QVariant(t);
}

}  // namespace

namespace packages::karvo {

void registraRetiraEspacos() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO.RETIRA_ESPACOS"), true, 1, 1, {}, retiraEspacos},
        {QStringLiteral("KARVO.RETIRA_ESPACOS_ENTER"), true, 1, 1, {}, retiraEspacosEnter},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo
}  // namespace hostdb
