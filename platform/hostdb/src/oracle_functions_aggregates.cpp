// SUM and AVG in decimal, as Oracle's NUMBER adds: ten rows of 0.1 sum to 1,
// not to 0.9999999999999999. Each value is taken as the shortest decimal that
// reads back as it (at most 15 significant digits, as `+` rounds) and the
// digits are added exactly; both work as window functions too.
#include "oracle_functions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace hostdb::dialect::ora {
namespace {

using Int128 = __int128;

constexpr int kMaxScale = 30;
constexpr double kExact = 9007199254740992.0;  // 2^53
const Int128 kUnitsLimit = Int128(1000000000000000000LL) * Int128(1000000000000000000LL);  // 10^36

Int128 pow10i(int k) {
    Int128 p = 1;
    while (k-- > 0) p *= 10;
    return p;
}

// State in the zero-filled aggregate context of SQLite, which is aligned for
// 8 bytes only: the 128-bit sum is copied in and out.
struct DecimalSum {
    unsigned char unitsBytes[sizeof(Int128)];  // sum x 10^scale while exact
    int scale;
    bool inexact;  // beyond the exact range: a double sum instead
    double approx;
    qint64 count;  // non-null values

    Int128 units() const {
        Int128 u;
        std::memcpy(&u, unitsBytes, sizeof u);
        return u;
    }
    void setUnits(Int128 u) { std::memcpy(unitsBytes, &u, sizeof u); }
};

// |a x 10^k| stays in the exact range.
bool fits(Int128 a, int k) {
    if (k > 36) return a == 0;
    const Int128 bound = kUnitsLimit / pow10i(k);
    return a < bound && a > -bound;
}

// d as m x 10^-k with the least k that reads back as d (|m| < 2^53), else by
// its 15 significant digits; false beyond the exact range.
bool decimalOf(double d, Int128& m, int& k) {
    static const double kPow[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                                  1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
    for (k = 0; k < int(std::size(kPow)); ++k) {
        const double t = std::nearbyint(d * kPow[k]);
        if (std::fabs(t) >= kExact) break;
        if (t / kPow[k] == d) {
            m = Int128(qint64(t));
            return true;
        }
    }
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", d);  // d.dddddddddddddde±x: 15 digits
    const char* p = buf;
    const bool neg = *p == '-';
    if (neg) ++p;
    qint64 digits = 0;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits = digits * 10 + (*p - '0');
    k = 14 - (*p == 'e' ? std::atoi(p + 1) : 0);
    while (k > 0 && digits % 10 == 0) {
        digits /= 10;
        --k;
    }
    m = neg ? -digits : digits;
    if (k < 0) {
        if (!fits(m, -k)) return false;
        m *= pow10i(-k);
        k = 0;
    }
    return k <= kMaxScale;
}

void goInexact(DecimalSum& s, double current) {
    s.inexact = true;
    s.approx = current;
}

double decimalValue(const DecimalSum& s) {
    const Int128 units = s.units();
    if (s.scale == 0 && units < Int128(kExact) && units > -Int128(kExact)) return double(qint64(units));
    // The digits as text, read back with correct rounding.
    Int128 u = units < 0 ? -units : units;
    char digits[64];
    int n = 0;
    do {
        digits[n++] = char('0' + int(u % 10));
        u /= 10;
    } while (u > 0);
    char buf[80];
    int o = 0;
    if (units < 0) buf[o++] = '-';
    for (int i = n - 1; i >= 0; --i) buf[o++] = digits[i];
    o += std::snprintf(buf + o, sizeof buf - size_t(o), "e-%d", s.scale);
    return std::strtod(buf, nullptr);
}

void addValue(DecimalSum& s, sqlite3_value* v, int sign) {
    s.count += sign;
    Int128 m = 0;
    int k = 0;
    double d = 0;
    bool exact = !s.inexact;
    if (sqlite3_value_type(v) == SQLITE_INTEGER) {
        m = sqlite3_value_int64(v);
        d = double(sqlite3_value_int64(v));
    } else {
        toNumber(v, d);
        exact = exact && decimalOf(d, m, k);
    }
    Int128 units = s.units();
    if (exact && k > s.scale) {
        exact = fits(units, k - s.scale);
        if (exact) {
            units *= pow10i(k - s.scale);
            s.scale = k;
            s.setUnits(units);
        }
    }
    exact = exact && fits(m, s.scale - k);
    if (exact) {
        const Int128 sum = units + sign * (m * pow10i(s.scale - k));
        if (fits(sum, 0)) return s.setUnits(sum);
    }
    if (!s.inexact) goInexact(s, decimalValue(s));
    s.approx += sign * d;
}

DecimalSum* sumState(sqlite3_context* ctx, bool create) {
    return static_cast<DecimalSum*>(sqlite3_aggregate_context(ctx, create ? int(sizeof(DecimalSum)) : 0));
}

bool acceptable(sqlite3_context* ctx, sqlite3_value* v) {
    double d;
    if (toNumber(v, d)) return true;
    resultError(ctx, 1722, "invalid number");
    return false;
}

void sumStep(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0]) || !acceptable(ctx, a[0])) return;
    if (DecimalSum* s = sumState(ctx, true)) addValue(*s, a[0], 1);
}

void sumInverse(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0]) || !acceptable(ctx, a[0])) return;
    if (DecimalSum* s = sumState(ctx, true)) addValue(*s, a[0], -1);
}

double total(const DecimalSum& s) { return s.inexact ? round15(s.approx) : decimalValue(s); }

void sumValue(sqlite3_context* ctx) {
    const DecimalSum* s = sumState(ctx, false);
    if (!s || s->count <= 0) return sqlite3_result_null(ctx);
    const Int128 units = s->units();
    if (!s->inexact && s->scale == 0 && units <= Int128(INT64_MAX) && units >= Int128(INT64_MIN))
        return sqlite3_result_int64(ctx, qint64(units));
    resultNumber(ctx, total(*s));
}

void avgValue(sqlite3_context* ctx) {
    const DecimalSum* s = sumState(ctx, false);
    if (!s || s->count <= 0) return sqlite3_result_null(ctx);
    resultNumber(ctx, round15(total(*s) / double(s->count)));
}

// LISTAGG: karvo_listagg(value, separator, distinct, key, descending) keeps
// the group's non-null values with their order keys and joins them sorted by
// the key at the end (nulls last ascending, first descending, as Oracle
// sorts), dropping repeated values when distinct.
struct ListaggItem {
    int kind;  // 0 number, 1 text, 2 null (of the key)
    double number;
    std::string text;
    std::string value;
};

struct Listagg {
    std::vector<ListaggItem> items;
    std::string separator;
    bool distinct = false, descending = false;
};

// The zero-filled aggregate context holds a pointer to the group's values.
Listagg* listagg(sqlite3_context* ctx, bool create) {
    auto** s = static_cast<Listagg**>(sqlite3_aggregate_context(ctx, create ? int(sizeof(Listagg*)) : 0));
    if (!s) return nullptr;
    if (!*s && create) *s = new Listagg;
    return *s;
}

std::string textOf(sqlite3_value* v) {
    // Numbers as their implicit conversion gives them.
    if (sqlite3_value_type(v) != SQLITE_TEXT) return text(v).toStdString();
    const unsigned char* t = sqlite3_value_text(v);
    return t ? std::string(reinterpret_cast<const char*>(t), size_t(sqlite3_value_bytes(v))) : std::string();
}

void listaggStep(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0])) return;
    Listagg* s = listagg(ctx, true);
    if (!s) return sqlite3_result_error_nomem(ctx);
    s->separator = isNull(a[1]) ? std::string() : textOf(a[1]);
    s->distinct = sqlite3_value_int(a[2]) != 0;
    s->descending = sqlite3_value_int(a[4]) != 0;
    ListaggItem item{2, 0, {}, textOf(a[0])};
    const int type = sqlite3_value_type(a[3]);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        item.kind = 0;
        item.number = sqlite3_value_double(a[3]);
    } else if (type != SQLITE_NULL) {
        item.kind = 1;
        item.text = textOf(a[3]);
    }
    s->items.push_back(std::move(item));
}

void listaggFinal(sqlite3_context* ctx) {
    std::unique_ptr<Listagg> s(listagg(ctx, false));
    if (!s) return sqlite3_result_null(ctx);
    const bool descending = s->descending;
    std::stable_sort(s->items.begin(), s->items.end(), [descending](const ListaggItem& x, const ListaggItem& y) {
        if (x.kind != y.kind) return descending ? x.kind > y.kind : x.kind < y.kind;
        if (x.kind == 0) return descending ? x.number > y.number : x.number < y.number;
        if (x.kind == 1) return descending ? x.text > y.text : x.text < y.text;
        return false;
    });
    std::string out;
    std::vector<const std::string*> seen;
    bool first = true;
    for (const ListaggItem& i : s->items) {
        if (s->distinct && std::any_of(seen.begin(), seen.end(), [&](const std::string* v) { return *v == i.value; }))
            continue;
        seen.push_back(&i.value);
        if (!first) out += s->separator;
        out += i.value;
        first = false;
    }
    sqlite3_result_text(ctx, out.data(), int(out.size()), SQLITE_TRANSIENT);
}

}  // namespace

void registerAggregateFunctions(sqlite3* db) {
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_window_function(db, "sum", 1, flags, nullptr, sumStep, sumValue, sumValue, sumInverse, nullptr);
    sqlite3_create_window_function(db, "avg", 1, flags, nullptr, sumStep, avgValue, avgValue, sumInverse, nullptr);
    sqlite3_create_function(db, "karvo_listagg", 5, flags, nullptr, nullptr, listaggStep, listaggFinal);
}

}  // namespace hostdb::dialect::ora
