// Oracle functions and operators on SQLite: registration, arithmetic,
// Null handling and comparisons.
#include "oracle_functions.h"

#include <QRegularExpression>
#include <QVarLengthArray>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace hostdb::dialect::ora {
namespace {

// Seconds in a day. Stamp counts seconds while date arithmetic counts days, so this factor
// converts both ways.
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

// Rounds to the nearest second instead of cutting off. A third of a day written as
// 0.333333333333333 gives 28799.99999999997 seconds, which must become 28800 and not 28799.
Stamp addDays(const Stamp& s, double days) { return Stamp{s.secs + qint64(std::llround(days * kDay))}; }

// An operand or intermediate result of the arithmetic and concatenation
// operators. A run of one precedence level is folded left to right in one
// call (ora_add(a, b, c), ora_chain('+-|', a, b, c)) with the same result as
// nested binary calls, so that long chains do not nest in SQL.
struct Val {
    // The type tells which of the fields below holds the value; the others keep their defaults.
    // Null is also what the operators return next to a Fault, so the fault has to be looked at
    // first.
    enum Type { Null, Int, Real, Date, Text } type = Null;
    qint64 i = 0;
    double d = 0;
    Stamp s;
    QString str;
};

// Code 0 means no fault. The text is a bare pointer that nobody frees, so it has to be a string
// literal or something else that outlives the call.
struct Fault {
    int code = 0;
    const char* text = nullptr;
};

Val valueOf(sqlite3_value* v) {
    Val r;
    if (isNull(v)) return r;
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        r.type = Val::Int;
        r.i = sqlite3_value_int64(v);
        return r;
    case SQLITE_FLOAT:
        r.type = Val::Real;
        r.d = sqlite3_value_double(v);
        return r;
    default:
        // The date test comes before the text case, because dates arrive from SQLite as text too.
        // Whatever toStamp accepts takes part in date arithmetic from here on.
        if (toStamp(v, r.s)) {
            r.type = Val::Date;
            return r;
        }
        r.type = Val::Text;
        r.str = text(v);
        return r;
    }
}

// Null and Date give false and leave out untouched. The callers deal with Null beforehand, so a
// false there means a date or a text that is no number.
bool numberOf(const Val& v, double& out) {
    switch (v.type) {
    case Val::Int:
        out = double(v.i);
        return true;
    case Val::Real:
        out = v.d;
        return true;
    case Val::Text:
        return nlsNumber(v.str, out);
    default:
        return false;
    }
}

// A computed number: Oracle's range, integral values as integers.
Val numberVal(double d, Fault& f) {
    Val r;
    // The isfinite test is needed beside the limit: a NaN compares false with everything and would
    // slip past the second condition.
    if (!std::isfinite(d) || std::fabs(d) >= kNumberLimit) {
        f = {1426, "numeric overflow"};
        return r;
    }
    // Below 2^53 a double holds every integer exactly, so the cast loses nothing: 6 / 2 leaves as
    // the integer 3. Larger whole values stay Real, because their last digits are no longer
    // certain.
    if (d == std::floor(d) && std::fabs(d) < 9007199254740992.0) {
        r.type = Val::Int;
        r.i = qint64(d);
    } else {
        r.type = Val::Real;
        r.d = d;
    }
    return r;
}

Val intVal(qint64 i) {
    Val r;
    r.type = Val::Int;
    r.i = i;
    return r;
}

Val dateVal(const Stamp& s, Fault& f) {
    Val r;
    const QDate d = stampDate(s);
    // QDate reports year 0 for an invalid date, so a day count that leads outside the calendar
    // ends in this error as well.
    if (d.year() < 1 || d.year() > 9999) {
        f = {1841, "(full) year must be between -4713 and +9999, and not be 0"};
        return r;
    }
    r.type = Val::Date;
    r.s = s;
    return r;
}

// Both operands must convert; p and q may be used only when this returns true. A date operand
// fails here with ORA-01722, which is how mul and divide refuse dates.
bool numbers(const Val& x, const Val& y, double& p, double& q, Fault& f) {
    if (numberOf(x, p) && numberOf(y, q)) return true;
    f = {1722, "invalid number"};
    return false;
}

// The order of the cases matters: Null wins over any error, then dates, then exact integers, then
// doubles. The date may stand on either side, so 1 + d equals d + 1.
Val add(const Val& x, const Val& y, Fault& f) {
    if (x.type == Val::Null || y.type == Val::Null) return {};
    if (x.type == Val::Date || y.type == Val::Date) {
        if (x.type == Val::Date && y.type == Val::Date) {
            f = {975, "date + date not allowed"};
            return {};
        }
        double n;
        if (!numberOf(x.type == Val::Date ? y : x, n)) {
            f = {1722, "invalid number"};
            return {};
        }
        return dateVal(addDays(x.type == Val::Date ? x.s : y.s, n), f);
    }
    qint64 r;
    // Integers are added exactly while the sum fits 64 bits. On overflow r is ignored and the sum
    // is made again in doubles below, so it does not wrap round to a negative number.
    if (x.type == Val::Int && y.type == Val::Int && !__builtin_add_overflow(x.i, y.i, &r)) return intVal(r);
    double p, q;
    if (!numbers(x, y, p, q, f)) return {};
    return numberVal(round15(p + q), f);
}

Val sub(const Val& x, const Val& y, Fault& f) {
    if (x.type == Val::Null || y.type == Val::Null) return {};
    if (x.type == Val::Date) {
        // The difference of two dates is a number of days with a fraction: 36 hours apart is
        // 129600 / 86400 = 1.5.
        if (y.type == Val::Date) return numberVal(round15(double(x.s.secs - y.s.secs) / kDay), f);
        double n;
        if (!numberOf(y, n)) {
            f = {1722, "invalid number"};
            return {};
        }
        return dateVal(addDays(x.s, -n), f);
    }
    // Only a left operand that is no date gets this far, so a date on the right is number minus
    // date, which has no meaning.
    if (y.type == Val::Date) {
        f = {932, "inconsistent datatypes: expected NUMBER got DATE"};
        return {};
    }
    qint64 r;
    if (x.type == Val::Int && y.type == Val::Int && !__builtin_sub_overflow(x.i, y.i, &r)) return intVal(r);
    double p, q;
    if (!numbers(x, y, p, q, f)) return {};
    return numberVal(round15(p - q), f);
}

Val mul(const Val& x, const Val& y, Fault& f) {
    if (x.type == Val::Null || y.type == Val::Null) return {};
    qint64 r;
    if (x.type == Val::Int && y.type == Val::Int && !__builtin_mul_overflow(x.i, y.i, &r)) return intVal(r);
    double p, q;
    if (!numbers(x, y, p, q, f)) return {};
    return numberVal(round15(p * q), f);
}

// There is no integer path here as in the other operators, because 7 / 2 has to give 3.5.
// numberVal turns whole quotients back into integers.
Val divide(const Val& x, const Val& y, Fault& f) {
    if (x.type == Val::Null || y.type == Val::Null) return {};
    double p, q;
    if (!numbers(x, y, p, q, f)) return {};
    // Must come before the division: the infinity it would produce would be reported by numberVal
    // as an overflow, ORA-01426, instead.
    if (q == 0) {
        f = {1476, "divisor is equal to zero"};
        return {};
    }
    return numberVal(round15(p / q), f);
}

// Text of a value inside a concatenation: numbers as Oracle prints them in
// the session's decimal character, dates by the session's date format.
QString concatText(const Val& v, const QString& dateFormat) {
    switch (v.type) {
    case Val::Null:
        return {};
    case Val::Int:
        return QString::number(v.i);
    case Val::Real:
        return nlsNumberText(v.d);
    case Val::Date:
        return formatDate(v.s, dateFormat);
    default:
        return v.str;
    }
}

// The result of a concatenation as the next operator sees it: the empty text
// is Null, a date text a date.
Val textVal(const QString& text) {
    Val r;
    if (text.isEmpty()) return r;
    // This lets a chain go on calculating with a date that it has just put together: '2024-01-31'
    // || ' 10:00:00' becomes a Date, and a following + 1 adds a day.
    if (toStamp(text, r.s)) {
        r.type = Val::Date;
        return r;
    }
    r.type = Val::Text;
    r.str = text;
    return r;
}

QString dateFormatOf(sqlite3_context* ctx) {
    const SessionState* st = state(ctx);
    return st ? st->nlsDateFormat : QStringLiteral("DD/MM/YYYY");
}

void resultVal(sqlite3_context* ctx, const Val& v) {
    switch (v.type) {
    case Val::Null:
        return sqlite3_result_null(ctx);
    case Val::Int:
        return sqlite3_result_int64(ctx, v.i);
    case Val::Real:
        return sqlite3_result_double(ctx, v.d);
    // A date goes back in its stored form, not in the session's format, so that it still sorts,
    // compares and serves as a date operand in an outer call.
    case Val::Date:
        return resultText(ctx, stampText(v.s));
    default:
        return resultText(ctx, v.str);
    }
}

// Folds operands a[0..n) left to right; ops[k] joins the result so far and
// a[k + 1]: '+', '-', '*', '/' or '|' (concatenation).
void fold(sqlite3_context* ctx, const QChar* ops, int n, sqlite3_value** a) {
    Fault f;
    QString format;
    Val acc = valueOf(a[0]);
    // A fault ends the loop, so the leftmost failing operator is the one reported: ora_chain('/+',
    // 1, 0, 'x') gives ORA-01476 and does not look at 'x'.
    for (int k = 1; k < n && !f.code; ++k) {
        const char16_t op = ops[k - 1].unicode();
        if (op == u'|') {
            // A null QString marks a format not yet read. It is fetched at the first concatenation
            // and kept for the rest of the call; pure arithmetic does without it.
            if (format.isNull()) format = dateFormatOf(ctx);
            acc = textVal(concatText(acc, format) + concatText(valueOf(a[k]), format));
            continue;
        }
        const Val y = valueOf(a[k]);
        switch (op) {
        case u'+':
            acc = add(acc, y, f);
            break;
        case u'-':
            acc = sub(acc, y, f);
            break;
        case u'*':
            acc = mul(acc, y, f);
            break;
        case u'/':
            acc = divide(acc, y, f);
            break;
        default:
            f = {900, "invalid SQL statement"};
        }
    }
    if (f.code) return resultError(ctx, f.code, f.text);
    resultVal(ctx, acc);
}

// SQLite needs one plain function per name, so the operator is a template argument. The functions
// are registered for any number of arguments, which leaves the count to be checked here.
template <char16_t Op>
void oraOp(sqlite3_context* ctx, int n, sqlite3_value** a) {
    if (n < 2) return sqlite3_result_error(ctx, "wrong number of arguments to function", -1);
    // fold expects one operator between each two operands, so the same one is repeated n - 1
    // times: ora_sub(10, 3, 2) becomes "--" and gives (10 - 3) - 2 = 5.
    const QVarLengthArray<QChar, 8> ops(n - 1, QChar(Op));
    fold(ctx, ops.constData(), n, a);
}

// ora_chain('+-|', a, b, c, d): a + b - c || d.
void oraChain(sqlite3_context* ctx, int n, sqlite3_value** a) {
    const QString ops = text(a[0]);
    if (n < 2 || ops.size() != n - 2) return sqlite3_result_error(ctx, "wrong number of arguments to function", -1);
    // The operator text is skipped, which leaves n - 1 operands for n - 2 operators. The check
    // above keeps fold from reading past the end of ops.
    fold(ctx, ops.constData(), n - 1, a + 1);
}

void oraConcat(sqlite3_context* ctx, int n, sqlite3_value** a) {
    // Plain texts and integers are joined as UTF-8 bytes; dates and other
    // numbers take their Oracle text.
    std::string s;
    QString format;
    size_t total = 0;
    // Only an estimate to spare reallocations: texts count with their real size, everything else
    // with 24 bytes. The string still grows when a value turns out longer.
    for (int i = 0; i < n; ++i)
        total += sqlite3_value_type(a[i]) == SQLITE_TEXT ? size_t(sqlite3_value_bytes(a[i])) : 24;
    s.reserve(total);
    for (int i = 0; i < n; ++i) {
        QByteArrayView bytes;
        if (sqlite3_value_type(a[i]) == SQLITE_INTEGER) {
            // The longest 64-bit integer, -9223372036854775808, has 20 characters, so to_chars
            // cannot run out of room.
            char digits[24];
            const auto end = std::to_chars(digits, digits + sizeof digits, sqlite3_value_int64(a[i])).ptr;
            s.append(digits, size_t(end - digits));
            continue;
        }
        // Has to be asked before the plain text path, since a stored date is text as well and
        // would otherwise be appended in its stored form instead of the session's format.
        const bool date = isDate(a[i]);
        if (!date && utf8Text(a[i], bytes)) {
            s.append(bytes.data(), size_t(bytes.size()));
            continue;
        }
        if (date && format.isNull()) format = dateFormatOf(ctx);
        const QByteArray text = concatText(valueOf(a[i]), format).toUtf8();
        s.append(text.constData(), size_t(text.size()));
    }
    // Joining nothing but Nulls leaves no bytes, and an empty text is Null here.
    if (s.empty()) return sqlite3_result_null(ctx);
    // SQLITE_TRANSIENT makes SQLite copy the bytes before s is destroyed on return.
    sqlite3_result_text(ctx, s.data(), int(s.size()), SQLITE_TRANSIENT);
}

// The chosen argument is passed on as it is, so its type is kept and the two arguments need not
// agree in type.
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
    // A number on either side is enough. 10 against '9' compares as numbers and is greater, while
    // the texts '10' and '9' compare by character and '10' comes first.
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

// Two texts by their bytes where that decides: the same bytes are the same
// text, and valid UTF-8 that differs is another text. -1: undecided.
int sameText(sqlite3_value* x, sqlite3_value* y) {
    if (sqlite3_value_type(x) != SQLITE_TEXT || sqlite3_value_type(y) != SQLITE_TEXT) return -1;
    QByteArrayView p, q;
    // The single & is deliberate: both calls must run, because p and q are compared below even
    // when one of them reports false.
    const bool valid = utf8Text(x, p) & utf8Text(y, q);
    if (p == q) return 1;
    // Different bytes prove different texts only for valid UTF-8. Invalid sequences can decode to
    // the same replacement character, so that case is left to compare.
    return valid ? 0 : -1;
}

void decode(sqlite3_context* ctx, int n, sqlite3_value** a) {
    if (n < 3) return sqlite3_result_error(ctx, "wrong number of arguments to function DECODE()", -1);
    const bool null0 = isNull(a[0]);
    int i = 1;
    // Walks the pairs of search value and result. An argument left without a partner is the
    // default: with n = 4 the loop stops at i = 3, and a[3] is returned after it.
    for (; i + 1 < n; i += 2) {
        const bool nullS = isNull(a[i]);
        bool bad = false;
        // Nulls skip the byte comparison, since Null matches Null in DECODE, unlike with the =
        // operator. The condition below settles that case.
        const int same = null0 || nullS ? -1 : sameText(a[0], a[i]);
        if (same == 0) continue;
        if ((null0 && nullS) || same == 1 || (!null0 && !nullS && compare(a[0], a[i], bad) == 0 && !bad))
            return sqlite3_result_value(ctx, a[i + 1]);
        // Raised only when the search gets as far as the bad value; a match in an earlier pair has
        // already returned.
        if (bad) return resultError(ctx, 1722, "invalid number");
    }
    if (i < n) return sqlite3_result_value(ctx, a[i]);
    sqlite3_result_null(ctx);
}

// The first argument's kind decides: a number first compares all as numbers
// (ORA-01722 for one that is none) and gives a number; otherwise as text.
template <bool Greatest>
void extreme(sqlite3_context* ctx, int n, sqlite3_value** a) {
    if (n < 1) return sqlite3_result_error(ctx, "wrong number of arguments to function", -1);
    // Nulls are looked for in a pass of their own, so that a Null anywhere gives Null even when
    // another argument is no number.
    for (int i = 0; i < n; ++i)
        if (isNull(a[i])) return sqlite3_result_null(ctx);
    int best = 0;
    if (isNumeric(a[0])) {
        double top = 0;
        for (int i = 0; i < n; ++i) {
            double x;
            if (!toNumber(a[i], x)) return resultError(ctx, 1722, "invalid number");
            // The first argument seeds top, as the initial 0 would beat a list of negative
            // numbers. The strict comparison keeps the earliest of equal values.
            if (i == 0 || (Greatest ? x > top : x < top)) {
                best = i;
                top = x;
            }
        }
        // Returning the argument itself keeps a large integer exact, where top has gone through a
        // double. A winning text is returned as its number: greatest(1, '5') gives 5.
        if (isNumeric(a[best])) return sqlite3_result_value(ctx, a[best]);
        return resultNumber(ctx, round15(top));
    }
    QString top = text(a[0]);
    for (int i = 1; i < n; ++i) {
        QString t = text(a[i]);
        if (Greatest ? t > top : t < top) {
            best = i;
            top = std::move(t);
        }
    }
    // A number that wins among texts is returned as text, so the result follows the kind of the
    // first argument: least('a', 5) gives '5'.
    if (best == 0 || !isNumeric(a[best])) return sqlite3_result_value(ctx, a[best]);
    resultText(ctx, top);
}

// Wraps a function on doubles as an SQL function with Null and number checks. F is a template
// argument, so each instance has the plain signature that SQLite calls.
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
    // The smallest 64-bit integer has no positive counterpart and negating it would overflow, so
    // it goes through the double path below.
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
    // A negative base has a real power only for a whole exponent: power(-2, 3) is -8, while
    // power(-2, 0.5) would be NaN and is refused here.
    if (x < 0 && y != std::floor(y)) return resultError(ctx, 1428, "argument is out of range");
    resultNumber(ctx, round15(std::pow(x, y)));
}

void mod(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0]) || isNull(a[1])) return sqlite3_result_null(ctx);
    qint64 x, y;
    if (isInteger(a[0], x) && isInteger(a[1], y)) {
        // Oracle defines MOD(x, 0) as x; in C++ the remainder by zero is undefined.
        if (y == 0) return sqlite3_result_int64(ctx, x);
        // The remainder by -1 is 0 for every integer, but computing it for the smallest 64-bit
        // integer overflows, so it is answered without dividing.
        if (y == -1) return sqlite3_result_int64(ctx, 0);
        return sqlite3_result_int64(ctx, x % y);
    }
    double p, q;
    if (!number(ctx, a[0], p) || !number(ctx, a[1], q)) return;
    if (q == 0) return resultNumber(ctx, p);
    // Truncating towards zero gives the result the sign of the first operand, like % above: for
    // -7.5 and 2 the quotient -3.75 becomes -3, and -7.5 + 6 = -1.5.
    resultNumber(ctx, round15(p - q * std::trunc(round15(p / q))));
}

void toNumberFn(sqlite3_context* ctx, int n, sqlite3_value** a) {
    if (isNull(a[0])) return sqlite3_result_null(ctx);
    if (isNumeric(a[0])) return sqlite3_result_value(ctx, a[0]);
    QString s = text(a[0]).trimmed();
    if (n > 1 && !isNull(a[1])) {
        const QString fmt = text(a[1]).toUpper();
        const SessionState* st = state(ctx);
        // Needs two characters, the decimal one first and the group one second; with fewer, the
        // point and the comma stand in.
        const QString nls = st && st->nlsNumericChars.size() >= 2 ? st->nlsNumericChars : QStringLiteral(".,");
        const QChar dec = fmt.contains(u'D') ? nls[0] : QChar(u'.');
        const QChar grp = fmt.contains(u'G') ? nls[1] : QChar(u',');
        // Groups must go before the decimal character is replaced. With ',' as decimal and '.' as
        // group, '1.234,5' becomes '1234,5' and then '1234.5'; the other way round the new point
        // would be removed too.
        s.remove(grp);
        s.replace(dec, u'.');
        if (fmt.contains(u'L') || fmt.contains(u'$')) s.remove(QRegularExpression(QStringLiteral("[^0-9.+-]")));
        // MI puts the sign behind the number, so '123-' is rewritten as '-123' for parseNumber.
        if (s.endsWith(u'-') && fmt.endsWith(QLatin1String("MI"))) s = u'-' + s.chopped(1);
    } else if (const SessionState* st = state(ctx);
               st && !st->nlsNumericChars.isEmpty() && st->nlsNumericChars[0] != u'.' && s.contains(st->nlsNumericChars[0])) {
        // The rule of a text stored into a number column: the session's decimal
        // character, or the point, never both.
        if (s.contains(u'.')) return resultError(ctx, 1722, "invalid number");
        s.replace(st->nlsNumericChars[0], u'.');
    }
    double d;
    if (!parseNumber(s, d)) {
        // A well-formed number beyond the range of doubles.
        const QByteArray b = s.toLatin1();
        char* end = nullptr;
        const double big = std::strtod(b.constData(), &end);
        // strtod also reads words such as "inf" and hexadecimal numbers, so texts with those
        // letters are excluded and end as invalid numbers. '1e400' consists of digits and an
        // exponent and counts as overflow.
        if (!b.isEmpty() && end && *end == '\0' && std::isinf(big) && !b.contains('n') && !b.contains('N') &&
            !b.contains('i') && !b.contains('I') && !b.contains('x') && !b.contains('X'))
            return resultError(ctx, 1426, "numeric overflow");
        return resultError(ctx, 1722, "invalid number");
    }
    bool ok = false;
    // Whole numbers are read again as 64-bit integers to keep every digit: 9007199254740993 would
    // come out of the double d as 9007199254740992.
    const qint64 i = s.toLongLong(&ok);
    if (ok) return sqlite3_result_int64(ctx, i);
    resultNumber(ctx, round15(d));
}

}  // namespace

// Without SQLITE_DETERMINISTIC, SQLite does not reuse one result for repeated calls with the same
// constant arguments. Functions whose result can change with the session's settings between calls
// need volatileFn.
void define(sqlite3* db, SessionState* state, const char* name, int nArgs, Fn fn, bool volatileFn) {
    const int flags = SQLITE_UTF8 | (volatileFn ? 0 : SQLITE_DETERMINISTIC);
    sqlite3_create_function_v2(db, name, nArgs, flags, state, fn, nullptr, nullptr, nullptr);
}

}  // namespace hostdb::dialect::ora

namespace hostdb::dialect {

// Names that SQLite already has, such as coalesce and abs, are replaced on this connection by the
// versions here. A count of -1 accepts any number of arguments and leaves the check to the
// function.
void registerOracleFunctions(sqlite3* db, SessionState* state) {
    using namespace ora;
    define(db, state, "ora_add", -1, oraOp<u'+'>);
    define(db, state, "ora_sub", -1, oraOp<u'-'>);
    define(db, state, "ora_mul", -1, oraOp<u'*'>);
    define(db, state, "ora_div", -1, oraOp<u'/'>);
    // The session's date format decides how dates concatenate.
    define(db, state, "ora_chain", -1, oraChain, true);
    define(db, state, "ora_concat", -1, oraConcat, true);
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
    // The form with a format can read the session's numeric characters for D and G, so its result
    // does not depend on the arguments alone.
    define(db, state, "to_number", 2, toNumberFn, true);
    registerStringFunctions(db, state);
    registerDateFunctions(db, state);
    registerAggregateFunctions(db);
    registerTypeFunctions(db, state);
}

}  // namespace hostdb::dialect
