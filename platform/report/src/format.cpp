/*
 * Turns numbers, dates, times and variants into text according to format strings. formatValue
 * picks the route by the variant's type: numbers go through formatFloat, which takes a parsed
 * pattern from a per-thread cache, rounds the decimal text and lays it out, while dates and times
 * go through formatParts, which reads its format afresh on each call. Both routes take separators
 * from one shared settings object at the moment of output, so setFormatSettings affects the calls
 * that follow it.
 */
#include "report/format.h"

#include <QHash>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace report {

namespace {

FormatSettings& settings() {
    static FormatSettings s;
    return s;
}

// One section of a number format taken apart.
struct NumberPattern {
    QString prefix, suffix;
    int minInt = 0;        // '0's before the point
    int minDecimals = 0;   // up to the last '0' after the point
    int maxDecimals = 0;   // '0's and '#'s after the point
    bool grouping = false;
    // Set by the first '0', '#', '.' or ','. While it is false the whole section is literal text
    // held in prefix, and formatFloat returns that text without the value.
    bool hasDigits = false;
};

// Walks one section once, filling the prefix until a placeholder appears. For example "#,##0.0#"
// gives minInt 1, grouping on, minDecimals 1 and maxDecimals 2.
NumberPattern parsePattern(const QString& section) {
    NumberPattern p;
    bool inNumber = false, afterPoint = false, done = false;
    QString* literal = &p.prefix;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == u'"' || c == u'\'') {
            const qsizetype end = section.indexOf(c, i + 1);
            // An unclosed quote takes the rest of the section as literal text. Otherwise i lands
            // on the closing quote and the loop's increment steps past it.
            const qsizetype stop = end < 0 ? section.size() : end;
            literal->append(section.mid(i + 1, stop - i - 1));
            i = stop;
            continue;
        }
        const bool placeholder = c == u'0' || c == u'#' || c == u'.' || c == u',';
        if (placeholder && !done) {
            if (!inNumber) {
                inNumber = true;
                p.hasDigits = true;
            }
            if (c == u'.') {
                afterPoint = true;
            } else if (c == u',') {
                // Only the presence of a comma before the point counts, not its position; groups
                // are always three digits.
                if (!afterPoint) p.grouping = true;
            } else if (afterPoint) {
                ++p.maxDecimals;
                if (c == u'0') p.minDecimals = p.maxDecimals;
            } else if (c == u'0') {
                ++p.minInt;
            }
            continue;
        }
        if (inNumber) {
            // The first unquoted literal after the number closes it. From then on even '0' and '#'
            // are plain suffix text, so a section holds a single number.
            done = true;
            literal = &p.suffix;
        }
        literal->append(c);
    }
    return p;
}

// Digits of |value| rounded half away from zero to `decimals`, decided on the
// shortest decimal text of the double (so 1.005 rounds to 1.01).
void roundedDigits(double value, int decimals, QString& intPart, QString& fracPart) {
    // The 'f' form never uses an exponent, so splitting at the point is enough to separate the two
    // digit strings. The sign is dropped here and the callers decide how to show it.
    QString text = QString::number(std::fabs(value), 'f', QLocale::FloatingPointShortest);
    const qsizetype point = text.indexOf(u'.');
    intPart = point < 0 ? text : text.left(point);
    fracPart = point < 0 ? QString() : text.mid(point + 1);
    if (fracPart.size() > decimals) {
        const bool up = fracPart[decimals] >= u'5';
        fracPart.truncate(decimals);
        if (up) {
            // The carry has to run across the point, so both parts are joined, incremented from
            // the right and split again by length. With 9.995 and two decimals, "999" becomes
            // "000", a leading 1 makes "1000", and the split gives "10" and "00".
            QString all = intPart + fracPart;
            qsizetype i = all.size() - 1;
            for (; i >= 0; --i) {
                if (all[i] == u'9') {
                    all[i] = u'0';
                } else {
                    all[i] = QChar(all[i].unicode() + 1);
                    break;
                }
            }
            if (i < 0) all.prepend(u'1');
            intPart = all.left(all.size() - decimals);
            fracPart = all.right(decimals);
        }
    }
    while (fracPart.size() < decimals) fracPart.append(u'0');
}

bool allZero(const QString& a, const QString& b) {
    for (QChar c : a) if (c != u'0') return false;
    for (QChar c : b) if (c != u'0') return false;
    return true;
}

// Expects digits already rounded to the section's maxDecimals. Trailing zeros are then cut down to
// minDecimals, so "50" under one '0' and one '#' is left as "5"; if nothing remains, the decimal
// separator is left out too.
QString applyPattern(const NumberPattern& p, const QString& intDigits, QString frac, bool minus) {
    const FormatSettings& s = settings();
    QString digits = intDigits;
    while (digits.size() > 1 && digits.startsWith(u'0')) digits.remove(0, 1);
    // Without a '0' before the point a zero integer part vanishes, so 0.5 under "#.##" starts with
    // the separator.
    if (digits == u"0" && p.minInt == 0) digits.clear();
    while (digits.size() < p.minInt) digits.prepend(u'0');
    if (p.grouping) {
        // Padding comes first so that padded zeros are grouped as well. Inserting from the right
        // keeps the remaining positions valid: "1234567" is split at 4 and then at 1.
        for (qsizetype i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, s.thousandSeparator);
    }
    while (frac.size() > p.minDecimals && frac.endsWith(u'0')) frac.chop(1);
    QString out = p.prefix;
    if (minus) out.append(u'-');
    out.append(digits);
    if (!frac.isEmpty()) {
        out.append(s.decimalSeparator);
        out.append(frac);
    }
    out.append(p.suffix);
    return out;
}

// Used when there is no pattern to apply, and for NaN and infinities, which have no digits to
// round.
QString general(double value) {
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    return text.replace(u'.', settings().decimalSeparator);
}

// Day and month names are always Brazilian Portuguese, whatever the system locale is.
const QLocale& names() {
    static const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    return locale;
}

QString pad(int value, int width) { return QString::number(value).rightJustified(width, u'0'); }

}  // namespace

const FormatSettings& formatSettings() { return settings(); }
// Cached patterns hold no separators, so the cache stays valid when the settings are replaced.
void setFormatSettings(const FormatSettings& s) { settings() = s; }

namespace {

// Sections are in the order positive, negative, zero; count says how many the format supplied, at
// most three.
struct ParsedFormat {
    NumberPattern sections[3];
    int count = 0;
};

ParsedFormat parseFormat(const QString& format) {
    // Split on ';' outside quotes.
    QStringList sections;
    QString current;
    QChar quote;
    for (QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            sections << current;
            current.clear();
            continue;
        }
        // Quotes are kept in the section text because parsePattern needs them to recognise
        // literals. Inside one kind of quote the other kind is ordinary text.
        current.append(c);
    }
    // Added unconditionally, so there is always a first section, even for an empty format.
    sections << current;
    ParsedFormat parsed;
    parsed.count = int(std::min<qsizetype>(3, sections.size()));
    // A minInt of -1, which parsePattern never produces, marks the empty section; usable() tests
    // for it.
    for (int i = 0; i < parsed.count; ++i) {
        // An empty second or third section stands for the first one.
        parsed.sections[i] = i > 0 && sections[i].isEmpty() ? NumberPattern{QString(), QString(), -1}
                                                            : parsePattern(sections[i]);
    }
    return parsed;
}

// Reports format the same few patterns over and over.
const ParsedFormat& parsedFormat(const QString& format) {
    // One cache per thread, so lookups need no lock. The returned reference is only good until the
    // next call on the same thread, which may clear or grow the table; formatFloat finishes with
    // it before any such call.
    thread_local QHash<QString, ParsedFormat> cache;
    auto it = cache.constFind(format);
    if (it == cache.constEnd()) {
        if (cache.size() > 256) cache.clear();
        it = cache.insert(format, parseFormat(format));
    }
    return it.value();
}

bool usable(const ParsedFormat& f, int i) { return f.count > i && f.sections[i].minInt >= 0; }

}  // namespace

// Chooses the section after rounding, not from the raw value. With "0.00", -0.004 rounds to zero,
// so it uses the zero section if there is one and otherwise prints as 0.00 without a minus.
QString formatFloat(const QString& format, double value) {
    if (format.isEmpty() || std::isnan(value) || std::isinf(value)) return general(value);
    const ParsedFormat& parsed = parsedFormat(format);
    const NumberPattern& positive = parsed.sections[0];
    if (!positive.hasDigits) return positive.prefix;
    QString intPart, frac;
    roundedDigits(value, positive.maxDecimals, intPart, frac);
    const bool zero = allZero(intPart, frac);
    if (zero && usable(parsed, 2)) {
        const NumberPattern& z = parsed.sections[2];
        if (!z.hasDigits) return z.prefix;
        roundedDigits(0, z.maxDecimals, intPart, frac);
        return applyPattern(z, intPart, frac, false);
    }
    if (value < 0 && !zero && usable(parsed, 1)) {
        const NumberPattern& n = parsed.sections[1];
        if (!n.hasDigits) return n.prefix;
        // Rounded again from the original value because this section may have a different number
        // of decimals. No minus is added: the section's own literals show the sign, so -1.5 under
        // "0.00;(0.00)" gives "(1.50)".
        roundedDigits(value, n.maxDecimals, intPart, frac);
        return applyPattern(n, intPart, frac, false);
    }
    return applyPattern(positive, intPart, frac, value < 0 && !zero);
}

namespace {

// Dates go through here without QDateTime, whose local-time arithmetic looks
// the time zone up on every value.
QString formatParts(const QString& format, const QDate& date, const QTime& time) {
    const FormatSettings& s = settings();
    QString out;
    // Lets 'm' mean minutes after an hour field. Separators and literals leave it set, while other
    // date and time fields clear it, so in "dd/mm hh:mm" the first "mm" is the month and the
    // second the minutes.
    bool lastWasHour = false;
    for (qsizetype i = 0; i < format.size();) {
        // A field is a run of the same letter in either case, and the run length selects its width
        // or style.
        const QChar c = format[i];
        qsizetype run = 1;
        while (i + run < format.size() && format[i + run].toLower() == c.toLower()) ++run;
        const QChar k = c.toLower();
        if (c == u'"' || c == u'\'') {
            const qsizetype end = format.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? format.size() : end;
            out.append(format.mid(i + 1, stop - i - 1));
            // Quoted text sets its own next position, so the run counted above is ignored here.
            i = stop + 1;
            continue;
        }
        if (k == u'd') {
            if (run == 1) out += QString::number(date.day());
            else if (run == 2) out += pad(date.day(), 2);
            else if (run == 3) out += names().dayName(date.dayOfWeek(), QLocale::ShortFormat);
            else if (run == 4) out += names().dayName(date.dayOfWeek(), QLocale::LongFormat);
            else out += formatParts(s.shortDateFormat, date, time);
            lastWasHour = false;
        } else if (k == u'm') {
            if (lastWasHour && run <= 2) {
                out += run == 1 ? QString::number(time.minute()) : pad(time.minute(), 2);
            } else if (run == 1) {
                out += QString::number(date.month());
            } else if (run == 2) {
                out += pad(date.month(), 2);
            } else if (run == 3) {
                out += names().monthName(date.month(), QLocale::ShortFormat);
            } else {
                out += names().monthName(date.month(), QLocale::LongFormat);
            }
            lastWasHour = false;
        } else if (k == u'y') {
            // One or two letters give the last two digits of the year, as in 24 for 2024; longer
            // runs give at least four.
            out += run <= 2 ? pad(date.year() % 100, 2) : pad(date.year(), 4);
            lastWasHour = false;
        } else if (k == u'h') {
            out += run == 1 ? QString::number(time.hour()) : pad(time.hour(), 2);
            lastWasHour = true;
        } else if (k == u'n') {
            out += run == 1 ? QString::number(time.minute()) : pad(time.minute(), 2);
            lastWasHour = false;
        } else if (k == u's') {
            out += run == 1 ? QString::number(time.second()) : pad(time.second(), 2);
            lastWasHour = false;
        } else if (k == u'z') {
            out += run >= 3 ? pad(time.msec(), 3) : QString::number(time.msec());
            lastWasHour = false;
        } else if (k == u'c' && run == 1) {
            out += formatParts(s.shortDateFormat, date, time);
            // The time is left out at exactly midnight, so a pure date prints without "00:00:00".
            if (time != QTime(0, 0)) out += u' ' + formatParts(s.longTimeFormat, date, time);
        } else if (c == u'/') {
            out += QString(run, s.dateSeparator);
        } else if (c == u':') {
            out += QString(run, s.timeSeparator);
        } else {
            // Copied from the format rather than from k, so unrecognised text keeps its case.
            out += format.mid(i, run);
        }
        i += run;
    }
    return out;
}

}  // namespace

QString formatDateTime(const QString& format, const QDateTime& value) {
    if (!value.isValid()) return {};
    return formatParts(format, value.date(), value.time());
}

// Null and invalid values give an empty string. Types without a case of their own, and booleans,
// ignore the format.
QString formatValue(const QVariant& value, const QString& format) {
    if (value.isNull() || !value.isValid()) return {};
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return formatFloat(format, value.toDouble());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        // Without a format the integer is printed directly and never passes through double.
        return format.isEmpty() ? value.toString() : formatFloat(format, value.toDouble());
    case QMetaType::QDate: {
        const QDate date = value.toDate();
        if (!date.isValid()) return {};
        // A date is paired with midnight, so time fields print zeros and a lone "c" shows only the
        // date.
        return formatParts(format.isEmpty() ? settings().shortDateFormat : format, date, QTime(0, 0));
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (!format.isEmpty()) return formatDateTime(format, dt);
        return formatDateTime(QStringLiteral("c"), dt);
    }
    case QMetaType::QTime:
        // The fixed date only supplies values for date fields that a time's format may contain.
        return formatParts(format.isEmpty() ? settings().longTimeFormat : format, QDate(1899, 12, 30),
                           value.toTime());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

}  // namespace report
