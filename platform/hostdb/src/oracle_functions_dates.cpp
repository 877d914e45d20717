// Date functions, ROUND/TRUNC on numbers and dates, TO_CHAR and TO_DATE with
// Oracle format models.
#include "oracle_functions.h"

#include "hostdb/clock.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace hostdb::dialect::ora {
namespace {

// Seconds in a day. Stamp counts whole seconds with no time zone, so each day has exactly this
// many.
constexpr qint64 kDay = 86400;

// Portuguese names are the default for output, and parseDate accepts them too. The index is the
// month minus 1. MONTH pads to FEVEREIRO, 9 letters, so a longer name here needs a new monthWidth
// in formatDate.
const char16_t* const kMonths[] = {u"JANEIRO", u"FEVEREIRO", u"MARÇO",    u"ABRIL",   u"MAIO",     u"JUNHO",
                                   u"JULHO",   u"AGOSTO",    u"SETEMBRO", u"OUTUBRO", u"NOVEMBRO", u"DEZEMBRO"};
// NLS_DATE_LANGUAGE=SPANISH; MONTH pads to its longest name, SEPTIEMBRE.
const char16_t* const kMesesEs[] = {u"ENERO", u"FEBRERO", u"MARZO",      u"ABRIL",   u"MAYO",      u"JUNIO",
                                    u"JULIO", u"AGOSTO",  u"SEPTIEMBRE", u"OCTUBRE", u"NOVIEMBRE", u"DICIEMBRE"};
const char16_t* const kMesEs[] = {u"ENE", u"FEB", u"MAR", u"ABR", u"MAY", u"JUN",
                                  u"JUL", u"AGO", u"SEP", u"OCT", u"NOV", u"DIC"};
const char16_t* const kDiasEs[] = {u"DOMINGO", u"LUNES",   u"MARTES", u"MIÉRCOLES",
                                   u"JUEVES",  u"VIERNES", u"SÁBADO"};
// Sunday first like kDays, because formatDate indexes all the day tables with dayOfWeek() - 1.
const char16_t* const kDiaEs[] = {u"DOM", u"LUN", u"MAR", u"MIÉ", u"JUE", u"VIE", u"SÁB"};
const char16_t* const kMons[] = {u"JAN", u"FEV", u"MAR", u"ABR", u"MAI", u"JUN",
                                 u"JUL", u"AGO", u"SET", u"OUT", u"NOV", u"DEZ"};
// Sunday first, as D counts them.
const char16_t* const kDays[] = {u"DOMINGO",      u"SEGUNDA-FEIRA", u"TERÇA-FEIRA", u"QUARTA-FEIRA",
                                 u"QUINTA-FEIRA", u"SEXTA-FEIRA",   u"SÁBADO"};
const char16_t* const kDys[] = {u"DOM", u"SEG", u"TER", u"QUA", u"QUI", u"SEX", u"SÁB"};
// English names are accepted when reading dates.
const char* const kMonthsEn[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                 "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};

// Calendar fields of a Stamp: month and day count from 1, and the hour is 0 to 23.
struct Parts {
    int y, mo, d, h, mi, s;
};

// Splits a Stamp into fields. The remainder of a negative count is negative in C++, so it is moved
// up by a day: -1 becomes 86399, which reads as 23:59:59 and not as negative fields.
Parts parts(const Stamp& st) {
    const QDate d = stampDate(st);
    qint64 rem = st.secs % kDay;
    if (rem < 0) rem += kDay;
    return {d.year(), d.month(), d.day(), int(rem / 3600), int(rem / 60 % 60), int(rem % 60)};
}

// Qt numbers Monday 1 to Sunday 7. The remainder turns Sunday into 0, so adding 1 gives Sunday 1,
// Monday 2 and Saturday 7.
int dayOfWeek(const QDate& d) { return d.dayOfWeek() % 7 + 1; }  // Sunday = 1

// Case of a name element follows the format: MON -> JAN, Mon -> Jan, mon -> jan.
QString caseLike(const QString& name, const QString& element) {
    // Two leading capitals mean the whole name in capitals, and one means only its first letter.
    // The size test comes first so that a one-letter element is never indexed past its end.
    if (element.size() >= 2 && element[0].isUpper() && element[1].isUpper()) return name.toUpper();
    if (!element.isEmpty() && element[0].isUpper()) return name.left(1).toUpper() + name.mid(1).toLower();
    return name.toLower();
}

// Pads with zeros on the left unless FM is on: 3 at width 2 gives "03", or "3" under FM. A number
// longer than the width is kept whole.
QString padNumber(qint64 v, int width, bool fm) {
    return fm ? QString::number(v) : QString::number(v).rightJustified(width, u'0');
}

// Format elements, longest first.
const char* const kElements[] = {"SYYYY", "YYYY", "RRRR", "MONTH", "HH24", "HH12", "YYY", "DDD", "DAY",
                                 "MON",   "YY",   "RR",   "MM",    "DD",   "DY",   "HH",  "MI",  "SS",
                                 "AM",    "PM",   "WW",   "IW",    "FM",   "Y",    "D",   "Q",   "J"};

// Returns the element at position i as the format spells it, so that caseLike can follow its case,
// or an empty string when none starts there. The first match wins, which is why kElements must
// keep longer names ahead of their prefixes: with MON before MONTH, "MONTH" would read as MON
// followed by a literal "TH".
QString elementAt(const QString& fmt, qsizetype i) {
    for (const char* e : kElements) {
        const auto n = qsizetype(std::strlen(e));
        if (fmt.size() - i >= n && QStringView(fmt).mid(i, n).compare(QLatin1String(e), Qt::CaseInsensitive) == 0)
            return fmt.mid(i, n);
    }
    return {};
}

// Cuts a date down to the start of the unit the format names. An empty format means the day, which
// is how the one-argument call arrives here. Unknown units throw, and roundOrTrunc turns that into
// an SQL error.
Stamp truncDate(const Stamp& st, const QString& fmtIn) {
    const QString f = fmtIn.toUpper();
    const Parts p = parts(st);
    const QDate day(p.y, p.mo, p.d);
    if (f.isEmpty() || f == u"DD" || f == u"DDD" || f == u"J") return makeStamp(day);
    if (f == u"MM" || f == u"MON" || f == u"MONTH" || f == u"RM") return makeStamp(QDate(p.y, p.mo, 1));
    if (f == u"YYYY" || f == u"YEAR" || f == u"YYY" || f == u"YY" || f == u"Y" || f == u"SYYYY" || f == u"RRRR" ||
        f == u"RR")
        return makeStamp(QDate(p.y, 1, 1));
    // Integer division finds the quarter's first month: for August, (8 - 1) / 3 * 3 + 1 = 7, so
    // July 1.
    if (f == u"Q") return makeStamp(QDate(p.y, (p.mo - 1) / 3 * 3 + 1, 1));
    // Goes back to the week's Sunday: a Wednesday is day 4, so 1 - 4 moves it 3 days back.
    if (f == u"D" || f == u"DY" || f == u"DAY") return makeStamp(day.addDays(1 - dayOfWeek(day)));
    // Here the week starts on Monday, so Qt's own numbering is used: a Sunday is day 7 and goes
    // back 6 days.
    if (f == u"IW") return makeStamp(day.addDays(1 - day.dayOfWeek()));
    if (f == u"HH" || f == u"HH24" || f == u"HH12") return makeStamp(day, p.h);
    if (f == u"MI") return makeStamp(day, p.h, p.mi);
    throw Error(1898, QStringLiteral("too many precision specifiers"));
}

// Rounds to the nearest start of the unit, with the halfway point going up: noon for a day, the
// 16th for a month, July 1 for a year. Smaller units shift the time by half a unit and leave the
// cut to truncDate.
Stamp roundDate(const Stamp& st, const QString& fmtIn) {
    const QString f = fmtIn.toUpper();
    const Parts p = parts(st);
    const QDate day(p.y, p.mo, p.d);
    if (f.isEmpty() || f == u"DD" || f == u"DDD" || f == u"J") return makeStamp(p.h >= 12 ? day.addDays(1) : day);
    if (f == u"MM" || f == u"MON" || f == u"MONTH" || f == u"RM") {
        const QDate first(p.y, p.mo, 1);
        // addMonths carries into the next year: December 16 rounds to January 1.
        return makeStamp(p.d >= 16 ? first.addMonths(1) : first);
    }
    if (f == u"YYYY" || f == u"YEAR" || f == u"YYY" || f == u"YY" || f == u"Y" || f == u"SYYYY" || f == u"RRRR" ||
        f == u"RR")
        return makeStamp(QDate(p.mo >= 7 ? p.y + 1 : p.y, 1, 1));
    if (f == u"Q") {
        const QDate first(p.y, (p.mo - 1) / 3 * 3 + 1, 1);
        // The middle of a quarter is the 16th of its second month: August 15 goes back to July 1,
        // while August 16 and any day of September go on to October 1.
        const bool up = p.mo - first.month() == 2 || (p.mo - first.month() == 1 && p.d >= 16);
        return makeStamp(up ? first.addMonths(3) : first);
    }
    // Half an hour is added before cutting, so 10:30:00 becomes 11:00 and 10:29:59 becomes 10:00.
    // Adding to the seconds also carries past midnight: 23:45 gives 00:00 of the next day.
    if (f == u"HH" || f == u"HH24" || f == u"HH12") return Stamp{truncDate(Stamp{st.secs + 1800}, f).secs};
    if (f == u"MI") return Stamp{truncDate(Stamp{st.secs + 30}, f).secs};
    // Three and a half days are added before cutting to Sunday, so the week turns at Wednesday
    // noon: Wednesday 12:00 lands on Sunday 00:00 and rounds up, while 11:59:59 stays in its own
    // week.
    if (f == u"D" || f == u"DY" || f == u"DAY") return truncDate(Stamp{st.secs + 3 * kDay + kDay / 2}, f);
    throw Error(1898, QStringLiteral("too many precision specifiers"));
}

}  // namespace

double roundNumber(double x, int digits, bool truncate) {
    // A double holds about 15 significant digits, so rounding at more decimals than that returns
    // the number as it is.
    if (!std::isfinite(x) || digits > 15) return x;
    // Stops before the power of ten below can overflow a double. Numbers under kNumberLimit would
    // round to 0 here in any case.
    if (digits < -300) return 0;
    const double scale = std::pow(10.0, std::abs(digits));
    // The scaled value is cleaned to 15 digits before the cut, since binary error would otherwise
    // decide the half: 2.675 * 100 is just under 267.5, round15 makes it 267.5, and the floor
    // after adding 0.5 gives 268, so 2.68. Negative digits divide instead: 1250 at -2 is 12.5,
    // then 13, then 1300.
    double y = round15(digits >= 0 ? x * scale : x / scale);
    // Rounding works on the absolute value and puts the sign back, so -2.5 goes to -3 and not to
    // -2.
    y = truncate ? std::trunc(y) : std::copysign(std::floor(std::fabs(y) + 0.5), y);
    return round15(digits >= 0 ? y / scale : y * scale);
}

namespace {

// One body serves ROUND and TRUNC, each with one or two arguments. The first argument decides the
// meaning of the second: a unit name when it is a date, a count of decimals when it is a number.
// The date test must therefore come first.
template <bool Truncate>
void roundOrTrunc(sqlite3_context* ctx, int n, sqlite3_value** a) {
    if (isNull(a[0])) return sqlite3_result_null(ctx);
    if (Truncate && n == 1 && sqlite3_value_type(a[0]) == SQLITE_TEXT && sqlite3_value_bytes(a[0]) == 19) {
        // TRUNC(date): the stored text's day at midnight.
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(a[0]));
        if (values::isDateText(p, 19)) {
            // Exactly 19 bytes with no terminator, 10 of the date and 9 of the time. The length is
            // passed to SQLite explicitly, and SQLITE_TRANSIENT makes it copy the text before this
            // array goes away.
            char day[19];
            std::memcpy(day, p, 10);
            std::memcpy(day + 10, " 00:00:00", 9);
            return sqlite3_result_text(ctx, day, 19, SQLITE_TRANSIENT);
        }
    }
    Stamp st;
    if (toStamp(a[0], st)) {
        const QString f = n > 1 ? text(a[1]) : QString();
        // A Null unit gives Null. Without this test it would look like the empty format, which
        // means the day.
        if (n > 1 && f.isEmpty()) return sqlite3_result_null(ctx);
        // Errors are caught here and reported through the context, because a C++ exception must
        // not travel through SQLite's C frames.
        try {
            return resultStamp(ctx, Truncate ? truncDate(st, f) : roundDate(st, f));
        } catch (const Error& e) {
            return resultError(ctx, e.code(), e.text().toUtf8().constData());
        }
    }
    double x;
    if (!toNumber(a[0], x)) return resultError(ctx, 1722, "invalid number");
    int digits = 0;
    if (n > 1) {
        if (isNull(a[1])) return sqlite3_result_null(ctx);
        double d;
        if (!toNumber(a[1], d)) return resultError(ctx, 1722, "invalid number");
        // The clamp keeps the cast to int in range and changes no result: roundNumber treats
        // everything above 15 alike, and everything below -300 alike.
        digits = int(std::clamp<qint64>(integerPart(d), -400, 400));
    }
    // An integer has no decimals to drop, so the argument itself is returned. Going through the
    // double x would alter integers beyond 2^53.
    if (sqlite3_value_type(a[0]) == SQLITE_INTEGER && digits >= 0) return sqlite3_result_value(ctx, a[0]);
    resultNumber(ctx, roundNumber(x, digits, Truncate));
}

// The clock's local date and time to the second; fractions of a second are dropped because a Stamp
// holds none.
void sysdate(sqlite3_context* ctx, int, sqlite3_value**) {
    const QDateTime now = clock::now();
    const QTime t = now.time();
    resultStamp(ctx, makeStamp(now.date(), t.hour(), t.minute(), t.second()));
}

// SESSIONTIMEZONE: the clock's offset from UTC as "+HH:MM" or "-HH:MM".
void sessionTimeZone(sqlite3_context* ctx, int, sqlite3_value**) {
    const int segundos = clock::now().offsetFromUtc();
    // The sign is taken off before dividing, so that hours and minutes both come out positive:
    // -12600 seconds are 210 minutes, printed as "-03:30".
    const int minutos = std::abs(segundos) / 60;
    const QByteArray t = QStringLiteral("%1%2:%3")
                             .arg(segundos < 0 ? QStringLiteral("-") : QStringLiteral("+"))
                             .arg(minutos / 60, 2, 10, QLatin1Char('0'))
                             .arg(minutos % 60, 2, 10, QLatin1Char('0'))
                             .toUtf8();
    sqlite3_result_text(ctx, t.constData(), int(t.size()), SQLITE_TRANSIENT);
}

// Reads a date argument, either stored date text or text in the session's format. On false the SQL
// error is already set on the context, so the caller must return without setting a result.
bool dateArg(sqlite3_context* ctx, sqlite3_value* v, Stamp& st) {
    if (toStamp(v, st)) return true;
    // A text in the session's format converts implicitly.
    try {
        const SessionState* s = state(ctx);
        st = parseDate(text(v), s ? s->nlsDateFormat : QStringLiteral("DD/MM/YYYY"));
        return true;
    } catch (const Error& e) {
        resultError(ctx, e.code(), e.text().toUtf8().constData());
        return false;
    }
}

// Adds months and keeps the time of day. The last day of a month stays a last day: February 28,
// 2023 plus 1 is March 31. Other days are cut to the length of the target month: January 30, 2023
// plus 1 is February 28.
Stamp addMonths(const Stamp& st, int months) {
    const Parts p = parts(st);
    const QDate d(p.y, p.mo, p.d);
    // The month is moved from its first day, which every month has. The final day is chosen
    // afterwards, from the original day and not from one already shortened.
    QDate r = QDate(p.y, p.mo, 1).addMonths(months);
    const bool lastDay = p.d == d.daysInMonth();
    r = QDate(r.year(), r.month(), lastDay ? r.daysInMonth() : std::min(p.d, r.daysInMonth()));
    return makeStamp(r, p.h, p.mi, p.s);
}

void addMonthsFn(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0]) || isNull(a[1])) return sqlite3_result_null(ctx);
    Stamp st;
    if (!dateArg(ctx, a[0], st)) return;
    double n;
    if (!toNumber(a[1], n)) return resultError(ctx, 1722, "invalid number");
    // Beyond 10000 years no date is left to reach.
    resultStamp(ctx, addMonths(st, int(std::clamp<qint64>(integerPart(n), -120000, 120000))));
}

void lastDay(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0])) return sqlite3_result_null(ctx);
    Stamp st;
    if (!dateArg(ctx, a[0], st)) return;
    const Parts p = parts(st);
    const QDate d(p.y, p.mo, 1);
    resultStamp(ctx, makeStamp(QDate(p.y, p.mo, d.daysInMonth()), p.h, p.mi, p.s));
}

// Whole months plus a fraction based on a 31-day month, negative when the first date is the
// earlier one. March 15 against February 10 at the same time is 1 + 5/31, about 1.16129.
void monthsBetween(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0]) || isNull(a[1])) return sqlite3_result_null(ctx);
    Stamp s1, s2;
    if (!dateArg(ctx, a[0], s1) || !dateArg(ctx, a[1], s2)) return;
    const Parts p = parts(s1), q = parts(s2);
    const int months = (p.y - q.y) * 12 + (p.mo - q.mo);
    const bool last1 = p.d == QDate(p.y, p.mo, 1).daysInMonth();
    const bool last2 = q.d == QDate(q.y, q.mo, 1).daysInMonth();
    // Equal days, or two last days of a month, give a whole number and the time of day is ignored:
    // March 31 against February 28, 2023 is exactly 1.
    if (p.d == q.d || (last1 && last2)) return resultNumber(ctx, months);
    const double secs1 = p.d * double(kDay) + p.h * 3600 + p.mi * 60 + p.s;
    const double secs2 = q.d * double(kDay) + q.h * 3600 + q.mi * 60 + q.s;
    resultNumber(ctx, round15(months + (secs1 - secs2) / (31.0 * kDay)));
}

// TO_CHAR of a number by a format model (9 0 D G , . FM S MI).
QString formatNumber(double x, const QString& fmtIn, const SessionState* st) {
    // Only the upper-case format is used from here on, so lower-case models work too. FM is
    // removed first because the sign markers are looked for at the ends of what remains.
    QString fmt = fmtIn.toUpper();
    bool fm = false;
    if (fmt.startsWith(QLatin1String("FM"))) {
        fm = true;
        fmt.remove(0, 2);
    }
    // At most one of the three sign markers is taken, and it is cut from the format so that the
    // pattern below holds only digit positions and separators.
    bool leadS = false, trailS = false, trailMI = false;
    if (fmt.startsWith(u'S')) {
        leadS = true;
        fmt.remove(0, 1);
    } else if (fmt.endsWith(u'S')) {
        trailS = true;
        fmt.chop(1);
    } else if (fmt.endsWith(QLatin1String("MI"))) {
        trailMI = true;
        fmt.chop(2);
    }
    // The first character is the decimal one (D) and the second the group one (G). Session
    // settings with fewer than two characters fall back to ".,", so both indexes below exist.
    const QString nls = st && st->nlsNumericChars.size() >= 2 ? st->nlsNumericChars : QStringLiteral(".,");
    // The first D or point splits the pattern. A second one stays in fracPat, where the character
    // check refuses it with ORA-01481.
    qsizetype dot = -1;
    for (qsizetype i = 0; i < fmt.size(); ++i) {
        if (fmt[i] == u'D' || fmt[i] == u'.') {
            dot = i;
            break;
        }
    }
    const QString intPat = dot < 0 ? fmt : fmt.left(dot);
    const QString fracPat = dot < 0 ? QString() : fmt.mid(dot + 1);
    for (QChar c : intPat + fracPat)
        if (c != u'9' && c != u'0' && c != u'G' && c != u',')
            throw Error(1481, QStringLiteral("invalid number format model"));
    // Group separators pass the check above but are refused after the decimal character. What
    // passes leaves fracPat with one position per decimal, and the FM trimming relies on that to
    // pair fracPat with fracText index by index.
    int fracDigits = 0;
    for (QChar c : fracPat)
        if (c == u'9' || c == u'0')
            ++fracDigits;
        else
            throw Error(1481, QStringLiteral("invalid number format model"));

    const bool negative = x < 0;
    // Rounding is done in decimal before the conversion to text, as printing 2.675 with 2 decimals
    // directly would give 2.67. The sign is dropped here and placed at the end.
    const double r = std::fabs(roundNumber(x, fracDigits, false));
    // Decimal digits of the rounded value.
    QString digits = QString::number(r, 'f', fracDigits);
    QString intDigits = digits.section(u'.', 0, 0);
    QString fracText = fracDigits ? digits.section(u'.', 1, 1) : QString();
    // With decimals in the format, a zero integer part is left to the pattern: 0.5 by "990D00"
    // shows "0.50", by "999D00" only ".50". Without decimals the 0 stays, so that zero still
    // prints a digit.
    if (intDigits == u"0" && fracDigits > 0) intDigits.clear();

    int intPositions = 0;
    for (QChar c : intPat)
        if (c == u'9' || c == u'0') ++intPositions;
    // A number with too many integer digits gives only # signs, one per pattern character plus one
    // for the sign: 1234 by "999" gives "####".
    if (intDigits.size() > intPositions) return QString(fmt.size() + 1, u'#');

    // Integer part, right to left.
    const qsizetype firstZero = intPat.indexOf(u'0');
    QString out;
    // di walks the digits leftwards while i walks the pattern. 1234.5 by "9G999D00" with ",."
    // takes 4, 3 and 2, then the group character, then 1, which makes "1.234"; the decimals and
    // the sign follow. Positions left of the number become zeros from the first 0 of the pattern
    // on, and blanks before it.
    qsizetype di = intDigits.size() - 1;
    for (qsizetype i = intPat.size() - 1; i >= 0; --i) {
        const QChar c = intPat[i];
        if (c == u'9' || c == u'0') {
            if (di >= 0)
                out.prepend(intDigits[di--]);
            else if (firstZero >= 0 && i >= firstZero)
                out.prepend(u'0');
            else
                out.prepend(u' ');
        } else {
            // A group separator shows only between digits.
            const bool digitLeft = di >= 0 || (firstZero >= 0 && i > firstZero);
            out.prepend(digitLeft ? (c == u'G' ? nls[1] : QChar(u',')) : QChar(u' '));
        }
    }
    if (dot >= 0) {
        // D prints the session's decimal character, while a point in the format is printed
        // literally.
        out += fmt[dot] == u'D' ? nls[0] : QChar(u'.');
        if (fm) {
            // FM drops the trailing zeros that 9 allows.
            qsizetype keep = fracText.size();
            while (keep > 0 && fracPat[keep - 1] == u'9' && fracText[keep - 1] == u'0') --keep;
            // Only zeros under a 9 go, and only from the right: 0.5 by "FM0D09" keeps "5", while
            // "FM0D00" keeps "50". The decimal character stays even when no decimal is left.
            fracText.truncate(keep);
        }
        out += fracText;
    }
    // The sign goes just before the first digit.
    qsizetype first = 0;
    while (first < out.size() && out[first] == u' ') ++first;
    // A plain positive number gets a blank where the minus would be, so both signs give the same
    // width. S prints the sign in either case, and a trailing MI prints a minus or a blank.
    if (leadS)
        out.insert(first, negative ? u'-' : u'+');
    else if (trailS)
        out += negative ? u'-' : u'+';
    else if (trailMI)
        out += negative ? u'-' : u' ';
    else
        out.insert(first, negative ? u'-' : u' ');
    if (fm) out = out.trimmed();
    return out;
}

// Formats a date or a number, whichever the value turns out to be. The date test comes first,
// since stored dates are plain text and would fail as numbers. Without a format, dates take the
// session's and numbers their default text.
void toChar(sqlite3_context* ctx, int n, sqlite3_value** a) {
    if (isNull(a[0])) return sqlite3_result_null(ctx);
    const SessionState* st = state(ctx);
    if (n > 1 && isNull(a[1])) return sqlite3_result_null(ctx);
    const QString fmt = n > 1 ? text(a[1]) : QString();
    // The third argument: 'NLS_DATE_LANGUAGE = SPANISH' names months and days in Spanish.
    const bool spanish = n > 2 && !isNull(a[2]) &&
                         text(a[2]).toUpper().remove(u' ').contains(QStringLiteral("NLS_DATE_LANGUAGE=SPANISH"));
    try {
        Stamp s;
        if (toStamp(a[0], s))
            return resultText(
                ctx, formatDate(s, n > 1 ? fmt : (st ? st->nlsDateFormat : QStringLiteral("DD/MM/YYYY")), spanish));
        if (n == 1) return resultText(ctx, text(a[0]));
        double x;
        if (!toNumber(a[0], x)) return resultError(ctx, 1722, "invalid number");
        resultText(ctx, formatNumber(x, fmt, st));
    } catch (const Error& e) {
        resultError(ctx, e.code(), e.text().toUtf8().constData());
    }
}

// Converts text by the given format or by the session's. A value that is already a date is
// returned before the format is looked at, so the format does not have to match it.
void toDate(sqlite3_context* ctx, int n, sqlite3_value** a) {
    if (isNull(a[0]) || (n > 1 && isNull(a[1]))) return sqlite3_result_null(ctx);
    Stamp s;
    // A date already: TO_DATE of a date keeps it.
    if (toStamp(a[0], s)) return resultStamp(ctx, s);
    const SessionState* st = state(ctx);
    try {
        resultStamp(
            ctx, parseDate(text(a[0]), n > 1 ? text(a[1]) : (st ? st->nlsDateFormat : QStringLiteral("DD/MM/YYYY"))));
    } catch (const Error& e) {
        resultError(ctx, e.code(), e.text().toUtf8().constData());
    }
}

}  // namespace

QString formatDate(const Stamp& st, const QString& fmt) { return formatDate(st, fmt, false); }

QString formatDate(const Stamp& st, const QString& fmt, bool spanish) {
    const auto* const months = spanish ? kMesesEs : kMonths;
    const auto* const mons = spanish ? kMesEs : kMons;
    const auto* const days = spanish ? kDiasEs : kDays;
    const auto* const dys = spanish ? kDiaEs : kDys;
    // Widths of the longest names in each language: SEPTIEMBRE has 10 letters and FEVEREIRO 9,
    // MIÉRCOLES 9 and SEGUNDA-FEIRA 13. Padding to them keeps the columns aligned.
    const int monthWidth = spanish ? 10 : 9;
    const int dayWidth = spanish ? 9 : 13;
    const Parts p = parts(st);
    const QDate day(p.y, p.mo, p.d);
    QString out;
    // Each FM in the format flips this, so it affects only the elements after it: "FMDD/FMMM"
    // prints March 5 as "5/03".
    bool fm = false;
    qsizetype i = 0;
    while (i < fmt.size()) {
        const QChar c = fmt[i];
        // Quoted text is copied without the quotes and is not searched for elements. A quote that
        // is never closed takes the rest of the format.
        if (c == u'"') {
            const qsizetype e = fmt.indexOf(u'"', i + 1);
            out += fmt.mid(i + 1, e < 0 ? -1 : e - i - 1);
            i = e < 0 ? fmt.size() : e + 1;
            continue;
        }
        const QString el = elementAt(fmt, i);
        // Anything that starts no element, such as punctuation and blanks, is copied as it stands.
        if (el.isEmpty()) {
            out += c;
            ++i;
            continue;
        }
        i += el.size();
        // Elements are compared in upper case, while el keeps the spelling that sets the case of
        // names. AM and PM are interchangeable: 15:00 prints PM under either.
        const QString u = el.toUpper();
        if (u == u"FM")
            fm = !fm;
        else if (u == u"YYYY" || u == u"SYYYY" || u == u"RRRR")
            out += padNumber(p.y, 4, fm);
        else if (u == u"YYY")
            out += padNumber(p.y % 1000, 3, fm);
        else if (u == u"YY" || u == u"RR")
            out += padNumber(p.y % 100, 2, fm);
        else if (u == u"Y")
            out += QString::number(p.y % 10);
        else if (u == u"MM")
            out += padNumber(p.mo, 2, fm);
        else if (u == u"MON")
            out += caseLike(QString::fromUtf16(mons[p.mo - 1]), el);
        else if (u == u"MONTH") {
            QString m = caseLike(QString::fromUtf16(months[p.mo - 1]), el);
            out += fm ? m : m.leftJustified(monthWidth);
        } else if (u == u"DD")
            out += padNumber(p.d, 2, fm);
        else if (u == u"DDD")
            out += padNumber(day.dayOfYear(), 3, fm);
        else if (u == u"D")
            out += QString::number(dayOfWeek(day));
        else if (u == u"DY")
            out += caseLike(QString::fromUtf16(dys[dayOfWeek(day) - 1]), el);
        else if (u == u"DAY") {
            QString d = caseLike(QString::fromUtf16(days[dayOfWeek(day) - 1]), el);
            out += fm ? d : d.leftJustified(dayWidth);
        } else if (u == u"HH24")
            out += padNumber(p.h, 2, fm);
        else if (u == u"HH" || u == u"HH12")
            out += padNumber(p.h % 12 == 0 ? 12 : p.h % 12, 2, fm);
        else if (u == u"MI")
            out += padNumber(p.mi, 2, fm);
        else if (u == u"SS")
            out += padNumber(p.s, 2, fm);
        else if (u == u"AM" || u == u"PM")
            out += caseLike(p.h < 12 ? QStringLiteral("AM") : QStringLiteral("PM"), el);
        else if (u == u"Q")
            out += QString::number((p.mo - 1) / 3 + 1);
        else if (u == u"WW")
            out += padNumber((day.dayOfYear() - 1) / 7 + 1, 2, fm);
        else if (u == u"IW")
            out += padNumber(day.weekNumber(), 2, fm);
        else if (u == u"J")
            out += QString::number(day.toJulianDay());
    }
    return out;
}

// Walks the format with i and the text with k, filling the fields as elements come. Ranges of
// single fields are checked on reading; whether the day exists in its month is checked at the end,
// because day, month and year may come in any order.
Stamp parseDate(const QString& input, const QString& fmt) {
    const QDate today = clock::today();
    // Fields missing from the format default to the current year and month, day 1 and midnight, so
    // "HH24:MI" alone gives the first of this month.
    int y = today.year(), mo = today.month(), d = 1, h = 0, mi = 0, s = 0;
    bool pm = false, hasAmPm = false;
    qsizetype i = 0, k = 0;
    const qsizetype n = input.size();
    const auto skipBlanks = [&] {
        while (k < n && input[k].isSpace()) ++k;
    };
    // Reads up to maxDigits digits after any blanks and returns how many there were, which tells
    // the RR years whether a century was given. Fewer digits are accepted ("5/3/2024" by
    // DD/MM/YYYY), but not with a letter right behind them. Stopping at the maximum lets
    // "20240315" be read by YYYYMMDD.
    const auto readInt = [&](int maxDigits, int& out) {
        skipBlanks();
        if (k >= n) throw Error(1840, QStringLiteral("input value not long enough for date format"));
        qsizetype j = k;
        while (j < n && j - k < maxDigits && input[j].isDigit()) ++j;
        if (j == k || (j - k < maxDigits && j < n && input[j].isLetter()))
            throw Error(1858, QStringLiteral("a non-numeric character was found where a numeric was expected"));
        out = input.mid(k, j - k).toInt();
        const int digits = int(j - k);
        k = j;
        return digits;
    };
    // Time fields at the end of the format may be left out of the text.
    const auto restoSoHoras = [&](qsizetype de) {
        // True when the format from this position holds only time elements and punctuation. Quoted
        // text, other letters or digits and any date element make it false, so a missing date part
        // is still an error.
        for (qsizetype j = de; j < fmt.size();) {
            const QString e = elementAt(fmt, j).toUpper();
            if (e.isEmpty()) {
                if (fmt[j].isLetterOrNumber() || fmt[j] == u'"') return false;
                ++j;
                continue;
            }
            if (e != u"HH24" && e != u"HH" && e != u"HH12" && e != u"MI" && e != u"SS" && e != u"AM" && e != u"PM")
                return false;
            j += e.size();
        }
        return true;
    };
    while (i < fmt.size()) {
        const QChar c = fmt[i];
        // The text has ended: "15/03/2024" by "DD/MM/YYYY HH24:MI:SS" stops here with the time at
        // 00:00:00.
        if (k >= n && restoSoHoras(i)) break;
        if (c == u'"') {
            const qsizetype e = fmt.indexOf(u'"', i + 1);
            const QString lit = fmt.mid(i + 1, e < 0 ? -1 : e - i - 1);
            // Compared without regard to case. mid() is cut at the end of the text, so a text that
            // is too short fails to match.
            if (QStringView(input).mid(k, lit.size()).compare(lit, Qt::CaseInsensitive) != 0)
                throw Error(1861, QStringLiteral("literal does not match format string"));
            k += lit.size();
            i = e < 0 ? fmt.size() : e + 1;
            continue;
        }
        const QString el = elementAt(fmt, i);
        if (el.isEmpty()) {
            // Punctuation in the format matches any punctuation in the text.
            ++i;
            // A blank in the format matches any number of blanks in the text, including none.
            if (c.isSpace()) {
                skipBlanks();
                continue;
            }
            // A letter or digit where punctuation is due is an error. At the end of the text
            // nothing is consumed, and the next element decides whether the text was too short.
            if (k < n && !input[k].isLetterOrNumber())
                ++k;
            else if (k < n)
                throw Error(1861, QStringLiteral("literal does not match format string"));
            continue;
        }
        i += el.size();
        const QString u = el.toUpper();
        if (u == u"FM") continue;
        if (u == u"YYYY" || u == u"SYYYY" || u == u"RRRR") {
            const int digits = readInt(4, y);
            // One or two digits get a century by their value: 24 becomes 2024 and 75 becomes 1975.
            // This is for RRRR alone; YYYY keeps the number as written.
            if (digits <= 2 && u == u"RRRR") y += y < 50 ? 2000 : 1900;
        } else if (u == u"YY") {
            readInt(2, y);
            // YY takes the current century whatever the value, unlike RR.
            y += today.year() / 100 * 100;
        } else if (u == u"RR") {
            const int digits = readInt(4, y);
            if (digits <= 2) y += y < 50 ? 2000 : 1900;
        } else if (u == u"MM") {
            readInt(2, mo);
            if (mo < 1 || mo > 12) throw Error(1843, QStringLiteral("not a valid month"));
        } else if (u == u"MON" || u == u"MONTH") {
            skipBlanks();
            int found = 0;
            qsizetype len = 0;
            for (int m = 0; m < 12 && !found; ++m) {
                // Full names come before the short ones. With "MAR" first, "MARÇO" would match
                // after 3 letters and leave "ÇO" to break the next element.
                for (const QString& name : {QString::fromUtf16(kMonths[m]), QString::fromLatin1(kMonthsEn[m]),
                                            QString::fromUtf16(kMons[m]), QString::fromLatin1(kMonthsEn[m]).left(3)}) {
                    if (QStringView(input).mid(k, name.size()).compare(name, Qt::CaseInsensitive) == 0) {
                        found = m + 1;
                        len = name.size();
                        break;
                    }
                }
            }
            if (!found) throw Error(1843, QStringLiteral("not a valid month"));
            mo = found;
            k += len;
        } else if (u == u"DD") {
            // Only a first check; a day such as February 30 passes here and is refused when the
            // whole date is built.
            readInt(2, d);
            if (d < 1 || d > 31)
                throw Error(1847, QStringLiteral("day of month must be between 1 and last day of month"));
        } else if (u == u"DDD") {
            int ddd = 0;
            readInt(3, ddd);
            if (ddd < 1 || ddd > 366)
                throw Error(1848, QStringLiteral("day of year must be between 1 and 365 (366 for leap year)"));
            const QDate r = QDate(y, 1, 1).addDays(ddd - 1);
            mo = r.month();
            d = r.day();
        } else if (u == u"HH24") {
            readInt(2, h);
            if (h > 23) throw Error(1850, QStringLiteral("hour must be between 0 and 23"));
        } else if (u == u"HH" || u == u"HH12") {
            readInt(2, h);
            if (h < 1 || h > 12) throw Error(1849, QStringLiteral("hour must be between 1 and 12"));
            // Marks that the hour is on the 12-hour clock; the conversion waits until the end
            // because the AM or PM may come before or after the hour.
            hasAmPm = true;
        } else if (u == u"MI") {
            readInt(2, mi);
            if (mi > 59) throw Error(1851, QStringLiteral("minutes must be between 0 and 59"));
        } else if (u == u"SS") {
            readInt(2, s);
            if (s > 59) throw Error(1852, QStringLiteral("seconds must be between 0 and 59"));
        } else if (u == u"AM" || u == u"PM") {
            skipBlanks();
            const QString t = input.mid(k, 2).toUpper();
            if (t != u"AM" && t != u"PM") throw Error(1855, QStringLiteral("AM/A.M. or PM/P.M. required"));
            pm = t == u"PM";
            k += 2;
        } else if (u == u"DY" || u == u"DAY") {
            // The day name is skipped without being compared with the date. The hyphen belongs to
            // names such as SEGUNDA-FEIRA.
            skipBlanks();
            while (k < n && (input[k].isLetter() || input[k] == u'-')) ++k;
        } else if (u == u"J") {
            int j = 0;
            readInt(7, j);
            // A Julian day number is a complete date, so it replaces year, month and day together.
            const QDate r = QDate::fromJulianDay(j);
            y = r.year();
            mo = r.month();
            d = r.day();
        } else {
            int ignored = 0;
            readInt(u == u"Y" || u == u"D" || u == u"Q" ? 1 : 2, ignored);
        }
    }
    skipBlanks();
    // Blanks may trail, but any other text the format did not use is an error.
    if (k < n) throw Error(1830, QStringLiteral("date format picture ends before converting entire input string"));
    // 12 counts as 0 before the half day is added: 12 AM is 0, 12 PM is 12, 3 PM is 15. Without a
    // marker the hour is taken as AM, and with HH24 a marker changes nothing.
    if (hasAmPm) h = (h % 12) + (pm ? 12 : 0);
    if (y < 1 || y > 9999)
        throw Error(1841, QStringLiteral("(full) year must be between -4713 and +9999, and not be 0"));
    const QDate date(y, mo, d);
    if (!date.isValid()) throw Error(1839, QStringLiteral("date not valid for month specified"));
    return makeStamp(date, h, mi, s);
}

// Registers each function once per accepted number of arguments; the shared bodies tell the forms
// apart by n. The names round and trunc replace SQLite's own functions of the same name and
// argument count on this connection.
void registerDateFunctions(sqlite3* db, SessionState* state) {
    // Volatile, as the clock moves on between calls and SQLite must not treat the result as
    // constant.
    define(db, state, "karvo_sysdate", 0, sysdate, true);
    define(db, state, "karvo_sessiontimezone", 0, sessionTimeZone, true);
    define(db, state, "round", 1, roundOrTrunc<false>);
    define(db, state, "round", 2, roundOrTrunc<false>);
    define(db, state, "trunc", 1, roundOrTrunc<true>);
    define(db, state, "trunc", 2, roundOrTrunc<true>);
    // Formats default to the session's settings: not deterministic.
    define(db, state, "to_char", 1, toChar, true);
    define(db, state, "to_char", 2, toChar, true);
    define(db, state, "to_char", 3, toChar, true);
    define(db, state, "to_date", 1, toDate, true);
    define(db, state, "to_date", 2, toDate, true);
    // These also read text through dateArg, whose result depends on the session's date format, so
    // they are volatile like TO_CHAR and TO_DATE.
    define(db, state, "add_months", 2, addMonthsFn, true);
    define(db, state, "last_day", 1, lastDay, true);
    define(db, state, "months_between", 2, monthsBetween, true);
}

}  // namespace hostdb::dialect::ora
