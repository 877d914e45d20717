// KARVO_FIN.PKG_FINANCEIRO: the working day of a date and a due date moved to it.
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

// VENCIMENTO_PRORROGADO(empresa, data): a due date that falls on no working
// day of the company moves to the next one (DIA_UTIL's rule).
QVariant vencimentoProrrogado(CallContext& c) {
    if (c.arg(1).isNull()) return {};
    return c.session.scalar(QStringLiteral("SELECT KARVO_FIN.PKG_FINANCEIRO.DIA_UTIL(:E, :D) FROM DUAL"),
                            {{QStringLiteral("E"), packages::numberArg(c.arg(0))}, {QStringLiteral("D"), c.arg(1)}});
}

}  // namespace

namespace packages::karvo_fin {

void registraPkgFinanceiro() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_FIN.PKG_FINANCEIRO.DIA_UTIL"), true, 2, 2, {}, diaUtilDe},
        {QStringLiteral("KARVO_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO"), true, 2, 2, {}, vencimentoProrrogado},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_fin
}  // namespace hostdb
