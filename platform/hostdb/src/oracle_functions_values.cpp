// Reading and returning values with Oracle semantics.
#include "oracle_functions.h"

#include <QDate>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace hostdb::dialect::ora {
namespace {

constexpr qint64 kDay = 86400;
// Day zero of a Stamp is 1 January of year 1, so earlier dates have negative seconds. stampDate
// and stampText must therefore round down, not toward zero.
const qint64 kEpochJd = QDate(1, 1, 1).toJulianDay();

}  // namespace

// A zero-length text or blob counts as NULL, as Oracle treats an empty string; numbers are not
// NULL here, zero included.
bool isNull(sqlite3_value* v) {
    const int t = sqlite3_value_type(v);
    if (t == SQLITE_NULL) return true;
    if (t == SQLITE_TEXT || t == SQLITE_BLOB) return sqlite3_value_bytes(v) == 0;
    return false;
}

// Floats go through nlsNumberText, so with ',' as the session's decimal character 0.5 reads as
// ",5"; integers have no separator to adapt.
QString text(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return QString::number(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return nlsNumberText(sqlite3_value_double(v));
    default:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
    }
}

// On success out borrows SQLite's own buffer, so it must not outlive the value or a conversion of
// it. Text that is not valid UTF-8 returns false with out already set.
bool utf8Text(sqlite3_value* v, QByteArrayView& out) {
    if (sqlite3_value_type(v) != SQLITE_TEXT) return false;
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    out = QByteArrayView(p, sqlite3_value_bytes(v));
    return out.isValidUtf8();
}

// Fields are cut at fixed offsets: in "2024-03-05 14:30:00" the month starts at 5, the day at 8,
// the hour at 11, the minute at 14 and the second at 17.
bool toStamp(const QString& s, Stamp& out) {
    if (!values::isDateText(s)) return false;
    const QDate d(s.mid(0, 4).toInt(), s.mid(5, 2).toInt(), s.mid(8, 2).toInt());
    out = makeStamp(d, s.mid(11, 2).toInt(), s.mid(14, 2).toInt(), s.mid(17, 2).toInt());
    return true;
}

bool isDate(sqlite3_value* v) {
    return sqlite3_value_type(v) == SQLITE_TEXT && sqlite3_value_bytes(v) == 19 &&
           values::isDateText(reinterpret_cast<const char*>(sqlite3_value_text(v)), 19);
}

bool toStamp(sqlite3_value* v, Stamp& out) {
    if (sqlite3_value_type(v) != SQLITE_TEXT || sqlite3_value_bytes(v) != 19) return false;
    // Latin-1 maps each byte to one character, so the 19 bytes checked above give 19 characters
    // and the offsets hold.
    return toStamp(QString::fromLatin1(reinterpret_cast<const char*>(sqlite3_value_text(v)), 19), out);
}

// Seconds since the epoch day: 2 January of year 1 at 01:02:03 gives 86400 + 3723 = 90123. Fields
// are not range-checked, so an hour of 24 lands on the next day.
Stamp makeStamp(const QDate& d, int h, int mi, int se) {
    return Stamp{(d.toJulianDay() - kEpochJd) * kDay + h * 3600 + mi * 60 + se};
}

QDate stampDate(const Stamp& s) {
    qint64 days = s.secs / kDay;
    // Division truncates toward zero: -1 second gives day 0 with remainder -1, and the step back
    // puts it on the day before the epoch.
    if (s.secs % kDay < 0) --days;
    return QDate::fromJulianDay(days + kEpochJd);
}

QString stampText(const Stamp& s) {
    qint64 rem = s.secs % kDay;
    // The same rounding down for the time of day: -1 becomes 86399, which is 23:59:59 on the date
    // stampDate returns.
    if (rem < 0) rem += kDay;
    const QDate d = stampDate(s);
    return values::dateToText(QDateTime(d, QTime(int(rem / 3600), int(rem / 60 % 60), int(rem % 60))));
}

bool parseNumber(const QString& text, double& out) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    const QByteArray b = t.toLatin1();
    char* end = nullptr;
    const char* p = b.constData();
    // Oracle accepts "+5", "-.5", "5.", "1e3"; not hex, inf or nan.
    for (char c : b)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) return false;
    // out is written even when the result is then refused. "1e" fails because strtod stops before
    // the 'e', and "1e999" because it overflows to infinity.
    out = std::strtod(p, &end);
    return end && *end == '\0' && std::isfinite(out);
}

namespace {
// The session state whose decimal character applies on this thread. It is borrowed, set by
// StateScope, and null outside any scope, where '.' is used.
thread_local const SessionState* runningState = nullptr;
}  // namespace

// With ',' as decimal character "1,5" gives 1.5. "1.5" holds no comma and is still read as it
// stands, while "1.234,5" holds both characters and is refused.
bool nlsNumber(const QString& text, double& out) {
    const SessionState* st = runningState;
    if (!st || st->nlsNumericChars.isEmpty() || st->nlsNumericChars[0] == u'.' || !text.contains(st->nlsNumericChars[0]))
        return parseNumber(text, out);
    if (text.contains(u'.')) return false;
    QString s = text;
    s.replace(st->nlsNumericChars[0], u'.');
    return parseNumber(s, out);
}

QString nlsNumberText(double d) {
    QString s = numberText(d);
    const SessionState* st = runningState;
    if (st && !st->nlsNumericChars.isEmpty() && st->nlsNumericChars[0] != u'.') s.replace(u'.', st->nlsNumericChars[0]);
    return s;
}

// Scopes nest: each one puts back the state it found, so they must end in reverse order on the
// thread that opened them, and the state must outlive its scope.
StateScope::StateScope(const SessionState* state) : outer_(runningState) { runningState = state; }
StateScope::~StateScope() { runningState = outer_; }

// isInt and intOut may be null. intOut is written only for an integer and keeps digits that the
// double in out loses above 2^53. NULL and blobs return false.
bool toNumber(sqlite3_value* v, double& out, bool* isInt, qint64* intOut) {
    if (isInt) *isInt = false;
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: {
        const qint64 i = sqlite3_value_int64(v);
        out = double(i);
        if (isInt) *isInt = true;
        if (intOut) *intOut = i;
        return true;
    }
    case SQLITE_FLOAT:
        out = sqlite3_value_double(v);
        return true;
    case SQLITE_TEXT: {
        const QString s = text(v);
        if (!nlsNumber(s, out)) return false;
        bool ok = false;
        // "42" parses here and is reported as an integer; "5." and "1e3" do not, so they stay
        // plain doubles although their value is whole.
        const qint64 i = s.trimmed().toLongLong(&ok);
        if (ok) {
            if (isInt) *isInt = true;
            if (intOut) *intOut = i;
        }
        return true;
    }
    default:
        return false;
    }
}

// Drops the fraction toward zero, so -2.7 gives -2. Clamping to 2^53 either way keeps the cast
// defined for huge values and infinities; NaN would pass through the clamp and is caught first.
qint64 integerPart(double d) {
    constexpr double kMax = 9007199254740992.0;
    if (std::isnan(d)) return 0;
    return qint64(std::trunc(std::clamp(d, -kMax, kMax)));
}

namespace {

// The powers of ten a double holds exactly.
constexpr double kExactTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

}  // namespace

// Rounds to fifteen significant digits, which hides binary noise: 0.1 + 0.2 comes out as 0.3.
double round15(double d) {
    if (d == 0 || !std::isfinite(d)) return d;
    const double a = std::fabs(d);
    // Integers below 10^15 have at most 15 digits: they stay as they are.
    if (a < 1e15 && d == std::trunc(d)) return d;
    // Scaled to fifteen integral digits, the value is off by at most 1/16
    // (half the last place below 10^15): away from a half, the integer
    // nearest to it is the fifteen digits the text would hold, and dividing
    // that integer by an exact power of ten rounds as reading the text does.
    if (a >= 1e-7) {
        // The shift that leaves fifteen digits before the point: for 123.456 the exponent is 2, s
        // is 12 and t is 123456000000000. If log10 lands on the wrong side of a power of ten, t
        // falls outside the range tested below and the text conversion takes over.
        const int s = 14 - int(std::floor(std::log10(a)));
        if (s >= 0 && s <= 22) {
            const double t = a * kExactTens[s];
            const double f = t - std::floor(t);
            if (t >= 1e14 + 1 && t < 1e15 - 1 && std::fabs(f - 0.5) > 0.25)
                return std::copysign(std::round(t) / kExactTens[s], d);
        }
    }
    // Both conversions round correctly, as "%.15g" and strtod do, only faster.
    char buf[40];
    const auto end = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, 15).ptr;
    double r = d;
    std::from_chars(buf, end, r);
    return r;
}

// Infinities print as "~" and "-~", NaN as an empty string. Other values print without an exponent
// and without the zero before the point: -0.5 gives "-.5".
QString numberText(double d) {
    if (!std::isfinite(d)) return d > 0 ? QStringLiteral("~") : d < 0 ? QStringLiteral("-~") : QString();
    d = round15(d);
    // Whole numbers leave here, zero included, so log10 below does not see a zero.
    if (d == std::floor(d) && std::fabs(d) < 1e18) return QString::number(qint64(d));
    const int e = int(std::floor(std::log10(std::fabs(d))));
    // Enough decimals for fifteen significant digits: 123.456 has e = 2 and gets 12, and 0.00123
    // has e = -3 and gets 17.
    const int prec = std::min(60, std::max(0, 14 - e));
    QString s = QString::number(d, 'f', prec);
    // Zeros are cut only after a point; a number of 1e18 or more is printed without decimals and
    // must keep its zeros.
    if (s.contains(u'.')) {
        while (s.endsWith(u'0')) s.chop(1);
        if (s.endsWith(u'.')) s.chop(1);
    }
    if (s.startsWith(QLatin1String("0.")))
        s.remove(0, 1);
    else if (s.startsWith(QLatin1String("-0.")))
        s.remove(1, 1);
    return s;
}

void resultText(sqlite3_context* ctx, const QString& s) {
    if (s.isEmpty()) return sqlite3_result_null(ctx);
    const QByteArray b = s.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since b is gone when this returns.
    sqlite3_result_text(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

void resultNumber(sqlite3_context* ctx, double d) {
    if (!std::isfinite(d) || std::fabs(d) >= kNumberLimit) return resultError(ctx, 1426, "numeric overflow");
    // Whole values below 2^53 go back as integers, so 2.0 is stored and shown as 2.
    if (d == std::floor(d) && std::fabs(d) < 9007199254740992.0) return sqlite3_result_int64(ctx, qint64(d));
    sqlite3_result_double(ctx, d);
}

void resultStamp(sqlite3_context* ctx, const Stamp& s) {
    const QDate d = stampDate(s);
    // Date arithmetic can leave the years 1 to 9999. An invalid QDate has year 0 and is refused
    // here too.
    if (d.year() < 1 || d.year() > 9999)
        return resultError(ctx, 1841, "(full) year must be between -4713 and +9999, and not be 0");
    resultText(ctx, stampText(s));
}

void resultError(sqlite3_context* ctx, int code, const char* text) {
    char buf[256];
    // The code is padded to five digits, so 1426 gives "ORA-01426"; a message longer than the
    // buffer is cut short.
    std::snprintf(buf, sizeof buf, "ORA-%05d: %s", code, text);
    sqlite3_result_error(ctx, buf, -1);
}

// Valid only in functions registered with a SessionState as user data; the karvo_ functions in
// session.cpp carry a Session::Impl instead.
SessionState* state(sqlite3_context* ctx) { return static_cast<SessionState*>(sqlite3_user_data(ctx)); }

}  // namespace hostdb::dialect::ora
