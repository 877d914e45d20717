#pragma once
// A company's working days: Saturdays, Sundays and the company's holidays
// (KARVO_FIN.FERIADO, its own rows and those of company 0) are none.

#include "hostdb/hostdb.h"

#include <QDate>
#include <QDateTime>

namespace hostdb::packages::karvo_fin {

// A date argument as the database holds it, without the time; invalid for Null.
inline QDate dataArg(Session& s, const QVariant& v) {
    if (v.isNull()) return {};
    return s.scalar(QStringLiteral("SELECT TRUNC(:D) FROM DUAL"), {{QStringLiteral("D"), v}}).toDateTime().date();
}

inline bool diaUtil(Session& s, const QVariant& empresa, const QDate& d) {
    if (d.dayOfWeek() >= 6) return false;
    return s.scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_FIN.FERIADO WHERE CODIGO_EMPRESA IN (0, NVL(:E, 0)) "
                                   "AND TRUNC(DATA) = TRUNC(:D)"),
                    {{QStringLiteral("E"), empresa}, {QStringLiteral("D"), QDateTime(d, QTime(0, 0))}})
               .toInt() == 0;
}

}  // namespace hostdb::packages::karvo_fin
