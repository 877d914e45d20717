// Oracle functions and operators on SQLite: registration, arithmetic,
// Null handling and comparisons.
#include "oracle_functions.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace hostdb::dialect::ora {
namespace {

constexpr double kDay = 86400.0;

bool isInteger(sqlite3_value* v, qint64& out) {
    if (sqlite3_value_type(v) != SQLITE_INTEGER) return false;
    out = sqlite3_value_int64(v);
    return true;
}

// A number operand; reports ORA-01722 when it is none.
bool number(sqlite3_context* ctx, sqlite3_value* v, double& out) {
    if (toNumber(v, out)) return true;
    resultError(ctx, 1722, "invalid number");
    return false;
}

Stamp addDays(const Stamp& s, double days) { return Stamp{s.secs + qint64(std::llround(days * kDay))}; }

void oraAdd(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0]) || isNull(a[1])) return sqlite3_result_null(ctx);
    Stamp s;
    const bool d0 = toStamp(a[0], s);
    Stamp s1;
    const bool d1 = !d0 && toStamp(a[1], s1);
    if (d0 || d1) {
        if (d0 && isDate(a[1])) return resultError(ctx, 975, "date + date not allowed");
        double n;
        if (!number(ctx, d0 ? a[1] : a[0], n)) return;
        return resultStamp(ctx, addDays(d0 ? s : s1, n));
    }
    qint64 x, y, r;
    if (isInteger(a[0], x) && isInteger(a[1], y) && !__builtin_add_overflow(x, y, &r))
        return sqlite3_result_int64(ctx, r);
    double p, q;
    if (!number(ctx, a[0], p) || !number(ctx, a[1], q)) return;
    resultNumber(ctx, round15(p + q));
}

void oraSub(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0]) || isNull(a[1])) return sqlite3_result_null(ctx);
    Stamp s;
    if (toStamp(a[0], s)) {
        Stamp t;
        if (toStamp(a[1], t)) return resultNumber(ctx, round15(double(s.secs - t.secs) / kDay));
        double n;
        if (!number(ctx, a[1], n)) return;
        return resultStamp(ctx, addDays(s, -n));
    }
    if (isDate(a[1])) return resultError(ctx, 932, "inconsistent datatypes: expected NUMBER got DATE");
    qint64 x, y, r;
    if (isInteger(a[0], x) && isInteger(a[1], y) && !__builtin_sub_overflow(x, y, &r))
        return sqlite3_result_int64(ctx, r);
    double p, q;
    if (!number(ctx, a[0], p) || !number(ctx, a[1], q)) return;
    resultNumber(ctx, round15(p - q));
}

void oraMul(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0]) || isNull(a[1])) return sqlite3_result_null(ctx);
    qint64 x, y, r;
    if (isInteger(a[0], x) && isInteger(a[1], y) && !__builtin_mul_overflow(x, y, &r))
        return sqlite3_result_int64(ctx, r);
    double p, q;
    if (!number(ctx, a[0], p) || !number(ctx, a[1], q)) return;
    resultNumber(ctx, round15(p * q));
}

void oraDiv(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0]) || isNull(a[1])) return sqlite3_result_null(ctx);
    double p, q;
    if (!number(ctx, a[0], p) || !number(ctx, a[1], q)) return;
    if (q == 0) return resultError(ctx, 1476, "divisor is equal to zero");
    resultNumber(ctx, round15(p / q));
}

// Text of a value inside a concatenation: numbers as Oracle prints them,
// dates by the session's date format.
QString concatText(sqlite3_context* ctx, sqlite3_value* v) {
    Stamp s;
    if (toStamp(v, s)) {
        const SessionState* st = state(ctx);
        return formatDate(s, st ? st->nlsDateFormat : QStringLiteral("DD/MM/YYYY"));
    }
    return text(v);
}

void oraConcat(sqlite3_context* ctx, int n, sqlite3_value** a) {
    QString s;
    for (int i = 0; i < n; ++i) s += concatText(ctx, a[i]);
    resultText(ctx, s);
}

void nvl(sqlite3_context* ctx, int, sqlite3_value** a) { sqlite3_result_value(ctx, isNull(a[0]) ? a[1] : a[0]); }

void nvl2(sqlite3_context* ctx, int, sqlite3_value** a) { sqlite3_result_value(ctx, isNull(a[0]) ? a[2] : a[1]); }

void coalesce(sqlite3_context* ctx, int n, sqlite3_value** a) {
    for (int i = 0; i < n; ++i)
        if (!isNull(a[i])) return sqlite3_result_value(ctx, a[i]);
    sqlite3_result_null(ctx);
}

bool isNumeric(sqlite3_value* v) {
    const int t = sqlite3_value_type(v);
    return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

// Oracle comparison of two non-null values: numerically when the first is a
// number, else as text. Returns <0, 0, >0; sets `bad` when a text is no number.
int compare(sqlite3_value* x, sqlite3_value* y, bool& bad) {
    if (isNumeric(x) || isNumeric(y)) {
        double p, q;
        if (!toNumber(x, p) || !toNumber(y, q)) {
            bad = true;
            return 0;
        }
        return p < q ? -1 : p > q ? 1 : 0;
    }
    const QString a = text(x), b = text(y);
    return a < b ? -1 : a > b ? 1 : 0;
}

void decode(sqlite3_context* ctx, int n, sqlite3_value** a) {
    if (n < 3) return sqlite3_result_error(ctx, "wrong number of arguments to function DECODE()", -1);
    const bool null0 = isNull(a[0]);
    int i = 1;
    for (; i + 1 < n; i += 2) {
        const bool nullS = isNull(a[i]);
        bool bad = false;
        if ((null0 && nullS) || (!null0 && !nullS && compare(a[0], a[i], bad) == 0 && !bad))
            return sqlite3_result_value(ctx, a[i + 1]);
        if (bad) return resultError(ctx, 1722, "invalid number");
    }
    if (i < n) return sqlite3_result_value(ctx, a[i]);
    sqlite3_result_null(ctx);
}

template <bool Greatest>
void extreme(sqlite3_context* ctx, int n, sqlite3_value** a) {
    if (n < 1) return sqlite3_result_error(ctx, "wrong number of arguments to function", -1);
    int best = 0;
    for (int i = 0; i < n; ++i)
        if (isNull(a[i])) return sqlite3_result_null(ctx);
    for (int i = 1; i < n; ++i) {
        bool bad = false;
        const int c = isNumeric(a[0]) ? compare(a[i], a[best], bad)
                                      : (text(a[i]) < text(a[best]) ? -1 : text(a[i]) > text(a[best]) ? 1 : 0);
        if (bad) return resultError(ctx, 1722, "invalid number");
        if (Greatest ? c > 0 : c < 0) best = i;
    }
    sqlite3_result_value(ctx, a[best]);
}

template <double (*F)(double)>
void unaryMath(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0])) return sqlite3_result_null(ctx);
    double x;
    if (!number(ctx, a[0], x)) return;
    resultNumber(ctx, F(x));
}

double signOf(double x) { return x > 0 ? 1 : x < 0 ? -1 : 0; }

void absFn(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0])) return sqlite3_result_null(ctx);
    qint64 i;
    if (isInteger(a[0], i) && i != std::numeric_limits<qint64>::min()) return sqlite3_result_int64(ctx, i < 0 ? -i : i);
    double x;
    if (!number(ctx, a[0], x)) return;
    resultNumber(ctx, std::fabs(x));
}

void sqrtFn(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0])) return sqlite3_result_null(ctx);
    double x;
    if (!number(ctx, a[0], x)) return;
    if (x < 0) return resultError(ctx, 1428, "argument is out of range");
    resultNumber(ctx, round15(std::sqrt(x)));
}

void power(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0]) || isNull(a[1])) return sqlite3_result_null(ctx);
    double x, y;
    if (!number(ctx, a[0], x) || !number(ctx, a[1], y)) return;
    if (x < 0 && y != std::floor(y)) return resultError(ctx, 1428, "argument is out of range");
    resultNumber(ctx, round15(std::pow(x, y)));
}

void mod(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0]) || isNull(a[1])) return sqlite3_result_null(ctx);
    qint64 x, y;
    if (isInteger(a[0], x) && isInteger(a[1], y)) {
        if (y == 0) return sqlite3_result_int64(ctx, x);
        if (y == -1) return sqlite3_result_int64(ctx, 0);
        return sqlite3_result_int64(ctx, x % y);
    }
    double p, q;
    if (!number(ctx, a[0], p) || !number(ctx, a[1], q)) return;
    if (q == 0) return resultNumber(ctx, p);
    resultNumber(ctx, round15(p - q * std::trunc(round15(p / q))));
}

void toNumberFn(sqlite3_context* ctx, int n, sqlite3_value** a) {
    if (isNull(a[0])) return sqlite3_result_null(ctx);
    if (isNumeric(a[0])) return sqlite3_result_value(ctx, a[0]);
    QString s = text(a[0]).trimmed();
    if (n > 1 && !isNull(a[1])) {
        const QString fmt = text(a[1]).toUpper();
        const SessionState* st = state(ctx);
        const QString nls = st && st->nlsNumericChars.size() >= 2 ? st->nlsNumericChars : QStringLiteral(".,");
        const QChar dec = fmt.contains(u'D') ? nls[0] : QChar(u'.');
        const QChar grp = fmt.contains(u'G') ? nls[1] : QChar(u',');
        s.remove(grp);
        s.replace(dec, u'.');
        if (fmt.contains(u'L') || fmt.contains(u'$')) s.remove(QRegularExpression(QStringLiteral("[^0-9.+-]")));
        if (s.endsWith(u'-') && fmt.endsWith(QLatin1String("MI"))) s = u'-' + s.chopped(1);
    }
    double d;
    if (!parseNumber(s, d)) return resultError(ctx, 1722, "invalid number");
    bool ok = false;
    const qint64 i = s.toLongLong(&ok);
    if (ok) return sqlite3_result_int64(ctx, i);
    resultNumber(ctx, round15(d));
}

}  // namespace

void define(sqlite3* db, SessionState* state, const char* name, int nArgs, Fn fn, bool volatileFn) {
    const int flags = SQLITE_UTF8 | (volatileFn ? 0 : SQLITE_DETERMINISTIC);
    sqlite3_create_function_v2(db, name, nArgs, flags, state, fn, nullptr, nullptr, nullptr);
}

}  // namespace hostdb::dialect::ora

namespace hostdb::dialect {

void registerOracleFunctions(sqlite3* db, SessionState* state) {
    using namespace ora;
    define(db, state, "ora_add", 2, oraAdd);
    define(db, state, "ora_sub", 2, oraSub);
    define(db, state, "ora_mul", 2, oraMul);
    define(db, state, "ora_div", 2, oraDiv);
    // The session's date format decides how dates concatenate.
    define(db, state, "ora_concat", 2, oraConcat, true);
    define(db, state, "concat", 2, oraConcat, true);
    define(db, state, "nvl", 2, nvl);
    define(db, state, "nvl2", 3, nvl2);
    define(db, state, "coalesce", -1, coalesce);
    define(db, state, "decode", -1, decode);
    define(db, state, "greatest", -1, extreme<true>);
    define(db, state, "least", -1, extreme<false>);
    define(db, state, "ceil", 1, unaryMath<std::ceil>);
    define(db, state, "floor", 1, unaryMath<std::floor>);
    define(db, state, "sign", 1, unaryMath<signOf>);
    define(db, state, "abs", 1, absFn);
    define(db, state, "sqrt", 1, sqrtFn);
    define(db, state, "power", 2, power);
    define(db, state, "mod", 2, mod);
    define(db, state, "to_number", 1, toNumberFn);
    define(db, state, "to_number", 2, toNumberFn, true);
    registerStringFunctions(db, state);
    registerDateFunctions(db, state);
    registerTypeFunctions(db, state);
}

}  // namespace hostdb::dialect
