#pragma once
// Display formats of the platform: "#,0.00;-#,0.00" for numbers (positive;
// negative;zero sections, 0 and # digits, "," grouping, "." decimal point,
// quoted literals) and "dd/mm/yyyy hh:nn:ss" for dates, printed with the
// separators of the format settings (Brazilian by default).

#include <QChar>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace report {

struct FormatSettings {
    QChar decimalSeparator = u',';
    QChar thousandSeparator = u'.';
    QChar dateSeparator = u'/';
    QChar timeSeparator = u':';
    QString shortDateFormat = QStringLiteral("dd/mm/yyyy");
    QString longTimeFormat = QStringLiteral("hh:nn:ss");
};

const FormatSettings& formatSettings();
void setFormatSettings(const FormatSettings& settings);

QString formatFloat(const QString& format, double value);
QString formatDateTime(const QString& format, const QDateTime& value);
// A value as text: numbers and dates through the format when one is given,
// otherwise dates in the short date format (with the time when it has one)
// and numbers with the decimal separator. Null gives an empty text.
QString formatValue(const QVariant& value, const QString& format = {});

}  // namespace report
