// KARVO.SET_NLS_PARAMETERS: the session's NLS settings.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

// SET_NLS_PARAMETERS: the Brazilian conventions of the installation. Dates
// convert as DD/MM/YYYY; numbers use the decimal comma and the group dot
// (NLS_NUMERIC_CHARACTERS ',.': the D and G of number formats, and text
// conversions).
QVariant setNlsParameters(CallContext& ctx) {
    auto& state = ctx.session.state();
    state.nlsDateFormat = QStringLiteral("DD/MM/YYYY");
    state.nlsNumericChars = QStringLiteral(",.");
    return {};
}

}  // namespace

namespace packages::karvo {

void registraSetNlsParameters() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO.SET_NLS_PARAMETERS"), false, 0, 0, {}, setNlsParameters},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo
}  // namespace hostdb
