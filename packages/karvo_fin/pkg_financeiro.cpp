// KARVO_FIN.PKG_FINANCEIRO and KARVO.DIAS_UTEIS: the working days of a
// company. Saturdays, Sundays and the company's holidays (KARVO_FIN.FERIADO,
// its own rows and those of company 0) are no working days.
#include "package_args.h"

#include "hostdb/routines.h"

#include <QDateTime>

namespace hostdb {
namespace {

// A date argument as the database holds it, without the time; invalid for Null.
QDate dataArg(Session& s, const QVariant& v) {
    if (v.isNull()) return {};
    return s.scalar(QStringLiteral("SELECT TRUNC(:D) FROM DUAL"), {{QStringLiteral("D"), v}}).toDateTime().date();
}

bool diaUtil(Session& s, const QVariant& empresa, const QDate& d) {
    if (d.dayOfWeek() >= 6) return false;
    return s.scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_FIN.FERIADO WHERE CODIGO_EMPRESA IN (0, NVL(:E, 0)) "
                                   "AND TRUNC(DATA) = TRUNC(:D)"),
                    {{QStringLiteral("E"), empresa}, {QStringLiteral("D"), QDateTime(d, QTime(0, 0))}})
               .toInt() == 0;
}

// DIA_UTIL(company, date): the date itself when it is a working day, else the
// next working day. Null for a Null date.
QVariant diaUtilDe(CallContext& c) {
    const QVariant empresa = packages::numberArg(c.arg(0));
    QDate d = dataArg(c.session, c.arg(1));
    if (!d.isValid()) return {};
    for (int i = 0; i < 366 && !diaUtil(c.session, empresa, d); ++i) d = d.addDays(1);
    return QDateTime(d, QTime(0, 0));
}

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

const Registrar registrar{
    {QStringLiteral("KARVO_FIN.PKG_FINANCEIRO.DIA_UTIL"), true, 2, 2, {}, diaUtilDe},
    {QStringLiteral("KARVO.DIAS_UTEIS"), true, 1, 3, {}, diasUteis},
};

}  // namespace
}  // namespace hostdb
