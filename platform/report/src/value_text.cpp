/*
 * Turns a variant into report text: its stored type picks the branch, an empty format selects that
 * type's default, and a null value gives an empty string.
 */
#include "report/value_text.h"

#include "data/format.h"

#include <QDateTime>

namespace report {

QString formatValue(const QVariant& value, const QString& format) {
    if (value.isNull() || !value.isValid()) return {};
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return FormatFloat(format, value.toDouble());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        // Without a format, integers keep their plain digits, whereas floating-point values go
        // through FormatFloat even then.
        return format.isEmpty() ? value.toString() : FormatFloat(format, value.toDouble());
    case QMetaType::QDate: {
        // UTC: a local date-time would look the time zone up for every value.
        const QDateTime day(value.toDate(), QTime(0, 0), Qt::UTC);
        return FormatDateTime(format.isEmpty() ? QStringLiteral("dd/mm/yyyy") : format, day);
    }
    case QMetaType::QDateTime:
        return FormatDateTime(format.isEmpty() ? QStringLiteral("c") : format, value.toDateTime());
    case QMetaType::QTime:
        // FormatDateTime takes a full date-time, so the time is placed on a fixed day. The default
        // pattern prints only the time part, such as 14:05:09.
        return FormatDateTime(format.isEmpty() ? QStringLiteral("hh:nn:ss") : format,
                              QDateTime(QDate(1899, 12, 30), value.toTime(), Qt::UTC));
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

}  // namespace report
