#pragma once
// Number and date texts as the screens show and type them: the platform's
// format masks with the Brazilian separators (decimal ',', thousands '.',
// dates dd/mm/yyyy).

#include <QDateTime>
#include <QString>
#include <QVariant>

// Formats with a float mask: '0' digit, '#' optional digit, the first '.'
// the decimal point, ',' turns on thousands grouping, 'E+'/'E-' exponent,
// text in quotes and any other character literal; up to three ';' sections
// for positive, negative and zero values (an empty or missing negative
// section prints the positive one with a '-' sign). Values are rounded half
// away from zero on their 15 significant digits. An empty mask gives the
// general format.
QString FormatFloat(const QString& format, double value);

// Formats with a date mask: d dd ddd dddd, m mm mmm mmmm, yy yyyy, h hh,
// n nn (minutes), s ss, z zzz, am/pm, '/' ':' and quoted text; "c" (or an
// empty mask) is the short date followed by the time when it is not midnight.
QString FormatDateTime(const QString& format, const QDateTime& value);

namespace data {

// General format: up to 15 significant digits, decimal ',' and no grouping
// ("1234,5", "0,1", "1E20" for very large values).
QString floatToStr(double value);
// "dd/mm/yyyy", and " hh:nn:ss" when the time is not midnight.
QString dateTimeToStr(const QDateTime& value);

// Typed text to values: numbers with ',' as decimal separator and optional
// '.' thousands groups ("1.234,50"); dates "dd/mm/yyyy" with an optional
// "hh:nn[:ss]". Leading and trailing blanks are ignored.
bool tryStrToFloat(const QString& text, double& value);
bool tryStrToInt(const QString& text, qint64& value);
bool tryStrToDateTime(const QString& text, QDateTime& value);

// Value conversions of fields and parameters. Null converts to "", 0, an
// invalid date and false; a text that does not convert throws EDatabaseError
// ("'abc' is not a valid integer value").
QString variantToString(const QVariant& value);
double variantToFloat(const QVariant& value);
qint64 variantToInt(const QVariant& value);
QDateTime variantToDateTime(const QVariant& value);
bool variantToBool(const QVariant& value);

// Null and the empty text are Null (as the host database stores them).
bool isNullValue(const QVariant& value);

}  // namespace data
