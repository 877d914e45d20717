// KARVO_PDV.FORMAT_DATE_PDV: a date written by the point of sale.
#include "package_args.h"
#include "registro.h"

#include <QDateTime>

namespace hostdb {
namespace {

// FORMAT_DATE_PDV(texto): a date and time written "dd/mm/yyyy hh24:mi:ss"
// (the time, or its seconds, may be left out) as a date; Null for Null;
// ORA-01843 for a text that is no such date.
QVariant formatDatePdv(CallContext& ctx) {
    const QVariant v = ctx.arg(0);
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDateTime) return v;
    if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    const QString t = v.toString().trimmed();
    if (t.isEmpty()) return {};
    for (const char* formato : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy"}) {
        const QDateTime d = QDateTime::fromString(t, QLatin1String(formato));
        if (d.isValid()) return d;
    }
    throw Error(1843, QStringLiteral("not a valid month"));
}

}  // namespace

namespace packages::karvo_pdv {

void registraFormatDatePdv() {
    registra(__FILE__, Routine{QStringLiteral("KARVO_PDV.FORMAT_DATE_PDV"), true, 1, 1, {}, formatDatePdv});
}

}  // namespace packages::karvo_pdv
}  // namespace hostdb
