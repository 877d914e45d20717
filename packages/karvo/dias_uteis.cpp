// KARVO.DIAS_UTEIS: whether a date is a working day, or the working days between two.
#include "package_args.h"
#include "karvo_fin/dia_util.h"
#include "registro.h"

#include <QDateTime>

namespace hostdb {
namespace {

using packages::karvo_fin::dataArg;
using packages::karvo_fin::diaUtil;

// DIAS_UTEIS(date[, company]): 1 on a working day, else 0.
// DIAS_UTEIS(company, from, to): the working days from one date to the other,
// both included; 0 when the second is before the first.
QVariant diasUteis(CallContext& c) {
    if (c.args.size() == 3) {
        const QVariant empresa = packages::numberArg(c.arg(0));
        QDate d = dataArg(c.session, c.arg(1));
        const QDate ate = dataArg(c.session, c.arg(2));
        if (!d.isValid() || !ate.isValid()) return {};
        int n = 0;
        for (; d <= ate; d = d.addDays(1))
            if (diaUtil(c.session, empresa, d)) ++n;
        return n;
    }
    const QDate d = dataArg(c.session, c.arg(0));
    if (!d.isValid()) return {};
    return diaUtil(c.session, packages::numberArg(c.arg(1)), d) ? 1 : 0;
}

}  // namespace

namespace packages::karvo {

void registraDiasUteis() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO.DIAS_UTEIS"), true, 1, 3, {}, diasUteis},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo
}  // namespace hostdb
