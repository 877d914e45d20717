// KARVO_FIN.PKG_FINANCEIRO: the working day of a date.
#include "package_args.h"
#include "karvo_fin/dia_util.h"
#include "registro.h"

#include <QDateTime>

namespace hostdb {
namespace {

using packages::karvo_fin::dataArg;
using packages::karvo_fin::diaUtil;

// DIA_UTIL(company, date): the date itself when it is a working day, else the
// next working day. Null for a Null date.
QVariant diaUtilDe(CallContext& c) {
    const QVariant empresa = packages::numberArg(c.arg(0));
    QDate d = dataArg(c.session, c.arg(1));
    if (!d.isValid()) return {};
    for (int i = 0; i < 366 && !diaUtil(c.session, empresa, d); ++i) d = d.addDays(1);
    return QDateTime(d, QTime(0, 0));
}

}  // namespace

namespace packages::karvo_fin {

void registraPkgFinanceiro() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_FIN.PKG_FINANCEIRO.DIA_UTIL"), true, 2, 2, {}, diaUtilDe},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_fin
}  // namespace hostdb
