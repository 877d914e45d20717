// KARVO.RETIRA_ESPACOS_ENTER: a text without its blanks and line breaks.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

// RETIRA_ESPACOS_ENTER(text): Null when nothing but blanks, CR and LF is left.
QVariant retiraEspacosEnter(CallContext& c) {
    QString t = packages::textArg(c.arg(0));
    t.remove(QLatin1Char(' ')).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    return t.isEmpty() ? QVariant() : QVariant(t);
}

}  // namespace

namespace packages::karvo {

void registraRetiraEspacosEnter() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO.RETIRA_ESPACOS_ENTER"), true, 1, 1, {}, retiraEspacosEnter},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo
}  // namespace hostdb
