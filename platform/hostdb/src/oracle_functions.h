#pragma once
// Helpers shared by the Oracle functions: reading SQLite values with Oracle
// semantics (the empty string is Null, dates are "YYYY-MM-DD HH:MM:SS" text)
// and returning results.

#include "dialect.h"

#include <sqlite3.h>

#include <QByteArrayView>
#include <QString>

#include <cstdint>

namespace hostdb::dialect::ora {

// Seconds since 0001-01-01 00:00:00 of a date text, no time zone involved.
struct Stamp {
    qint64 secs = 0;
};

bool isNull(sqlite3_value* v);
QString text(sqlite3_value* v);  // "" for Null; numbers as Oracle prints them (nlsNumberText)
// The bytes of a text value that is valid UTF-8 (what text() would give,
// without the round trip through QString); false for any other value.
bool utf8Text(sqlite3_value* v, QByteArrayView& out);
bool isDate(sqlite3_value* v);
bool toStamp(sqlite3_value* v, Stamp& out);
bool toStamp(const QString& text, Stamp& out);
QString stampText(const Stamp& s);
QDate stampDate(const Stamp& s);
Stamp makeStamp(const QDate& d, int h = 0, int mi = 0, int se = 0);

// Numbers of this magnitude or more overflow Oracle's NUMBER (ORA-01426).
constexpr double kNumberLimit = 1e126;

// A number from a value (implicit conversion of text); false when the text
// is no number.
// A text converts by the numeric characters of the session whose statement
// runs on this thread (see StateScope): its decimal character, or the point,
// never both.
bool toNumber(sqlite3_value* v, double& out, bool* isInt = nullptr, qint64* intOut = nullptr);
// The session whose statement runs on this thread while one lives.
class StateScope {
public:
    explicit StateScope(const SessionState* state);
    ~StateScope();
    StateScope(const StateScope&) = delete;
    StateScope& operator=(const StateScope&) = delete;

private:
    const SessionState* outer_;
};
bool parseNumber(const QString& text, double& out);
// The same after the running session's decimal character (see StateScope):
// a text holding it, and no point, reads it as the point.
bool nlsNumber(const QString& text, double& out);

// Oracle's default text of a number: 10 -> "10", 0.5 -> ".5", 15 significant digits.
QString numberText(double d);
// The same with the running session's decimal character (see StateScope):
// the text of every implicit conversion of a number, as TO_CHAR(n) gives it.
QString nlsNumberText(double d);
double round15(double d);
// Rounds or truncates a number to `digits` decimals, decimal-safe
// (ROUND(2.675, 2) = 2.68) and half away from zero.
double roundNumber(double x, int digits, bool truncate);
// The integer part of a number, limited to +-2^53 (Oracle's integer arguments).
qint64 integerPart(double d);

void resultText(sqlite3_context* ctx, const QString& s);  // Null when empty
void resultNumber(sqlite3_context* ctx, double d);  // integral values as integers; ORA-01426 out of range
void resultStamp(sqlite3_context* ctx, const Stamp& s);
void resultError(sqlite3_context* ctx, int code, const char* text);

SessionState* state(sqlite3_context* ctx);

}  // namespace hostdb::dialect::ora

namespace hostdb::dialect::ora {

using Fn = void (*)(sqlite3_context*, int, sqlite3_value**);
// Registers `fn` under `name` for `nArgs` arguments (-1: any), UTF-8,
// deterministic unless `volatileFn`.
void define(sqlite3* db, SessionState* state, const char* name, int nArgs, Fn fn, bool volatileFn = false);

void registerDateFunctions(sqlite3* db, SessionState* state);
void registerStringFunctions(sqlite3* db, SessionState* state);
void registerAggregateFunctions(sqlite3* db);  // SUM, AVG
// karvo_ok and karvo_fit (declared column types on write) and ora_cmp.
void registerTypeFunctions(sqlite3* db, SessionState* state);

// Dates by an Oracle format model ("DD/MM/YYYY HH24:MI:SS").
QString formatDate(const Stamp& s, const QString& format);
// The same with month and day names in Spanish when `spanish` is set.
QString formatDate(const Stamp& s, const QString& format, bool spanish);
// Parses text by a format model; throws hostdb::Error (ORA-01843, 01858, 01861, ...).
Stamp parseDate(const QString& text, const QString& format);

}  // namespace hostdb::dialect::ora
