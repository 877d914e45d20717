// Declared column types on write, as Oracle checks them, and Oracle's
// implicit conversion where a number or a date meets a text in a comparison.
//
// Every table with Oracle column types gets two AFTER triggers (insert, and
// update of a checked column) that hand the row to karvo_check: it reads the
// row back (one prepared statement per table and connection) and asks fits()
// of each value. A row that does not fit gets karvo_fit of each value put back
// (a rounded number, a text in the session's date format as a date), or the
// statement fails with ORA-01722, ORA-01438, ORA-12899 or a date error.
// Triggers see every path that writes: bound and literal values, INSERT ...
// SELECT, UPDATE SET col = expr and the statements that stored routines run.
// The trigger body stays one call, since every statement that writes the table
// compiles it.
#include "oracle_functions.h"
#include "session_impl.h"
#include "tokenizer.h"

#include <cmath>
#include <cstring>
#include <map>

namespace hostdb::dialect::ora {
namespace {

// A column's check as one integer: kind | (scale + 512) << 4 | size << 14.
enum CheckKind { kNone = 0, kNumber = 1, kAnyNumber = 2, kText = 3, kDate = 4 };

struct Check {
    int kind = kNone;
    int size = 0;  // NUMBER precision, text length
    int scale = 0;
};

Check checkFrom(qint64 packed) { return Check{int(packed & 15), int(packed >> 14), int((packed >> 4) & 1023) - 512}; }

double pow10(int n) {
    static const double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                     1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    return n >= 0 && n <= 22 ? kPowers[n] : std::pow(10.0, n);
}

// Characters of UTF-8 text.
int characters(const unsigned char* p, int bytes) {
    int n = 0;
    for (int k = 0; k < bytes; ++k) n += (p[k] & 0xC0) != 0x80;
    return n;
}

bool dateText(sqlite3_value* v) {
    if (sqlite3_value_bytes(v) != 19) return false;
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return values::isDateText(QString::fromLatin1(p, 19));
}

// True when the value can be stored as it is.
bool fits(sqlite3_value* v, const Check& c) {
    const int type = sqlite3_value_type(v);
    if (type == SQLITE_NULL) return true;
    switch (c.kind) {
    case kNumber: {
        const int whole = c.size - c.scale;  // digits before the point
        if (type == SQLITE_INTEGER) {
            const qint64 i = sqlite3_value_int64(v);
            if (c.scale < 0 && (-c.scale > 18 || i % qint64(pow10(-c.scale)) != 0)) return false;
            return whole > 18 || (i < 0 ? -double(i) : double(i)) < pow10(whole);
        }
        if (type != SQLITE_FLOAT || c.scale <= 0) return false;
        const double d = sqlite3_value_double(v);
        if (!(std::fabs(d) < pow10(whole))) return false;
        const double m = d * pow10(c.scale);
        return std::fabs(m) >= 9007199254740992.0 || std::nearbyint(m) / pow10(c.scale) == d;
    }
    case kAnyNumber:
        return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
    case kText: {
        if (type != SQLITE_TEXT && type != SQLITE_BLOB) return true;
        const int bytes = sqlite3_value_bytes(v);
        if (bytes <= c.size) return true;
        return type == SQLITE_TEXT && characters(sqlite3_value_text(v), bytes) <= c.size;
    }
    case kDate:
        return type == SQLITE_TEXT && dateText(v);
    default:
        return true;
    }
}

// The number a text stands for in the session's numeric characters.
bool textNumber(sqlite3_context* ctx, sqlite3_value* v, double& out) {
    QString s = text(v).trimmed();
    const SessionState* st = state(ctx);
    const QChar dec = st && !st->nlsNumericChars.isEmpty() ? st->nlsNumericChars[0] : QChar(u'.');
    if (dec != u'.') {
        if (s.contains(u'.')) return false;
        s.replace(dec, u'.');
    }
    return parseNumber(s, out);
}

void inconsistent(sqlite3_context* ctx, const char* expected, sqlite3_value* v) {
    const int type = sqlite3_value_type(v);
    const char* got = type == SQLITE_BLOB                              ? "BINARY"
                      : type == SQLITE_TEXT && dateText(v)             ? "DATE"
                      : type == SQLITE_INTEGER || type == SQLITE_FLOAT ? "NUMBER"
                                                                       : "CHAR";
    char buf[96];
    std::snprintf(buf, sizeof buf, "inconsistent datatypes: expected %s got %s", expected, got);
    resultError(ctx, 932, buf);
}

void errorNamed(sqlite3_context* ctx, int code, const QString& text) {
    resultError(ctx, code, text.toUtf8().constData());
}

// karvo_fit(value, packed, column): the value as the column stores it.
void karvoFit(sqlite3_context* ctx, int, sqlite3_value** a) {
    sqlite3_value* v = a[0];
    const Check c = checkFrom(sqlite3_value_int64(a[1]));
    const QString column = text(a[2]);
    const int type = sqlite3_value_type(v);
    if (type == SQLITE_NULL || fits(v, c)) return sqlite3_result_value(ctx, v);
    switch (c.kind) {
    case kNumber:
    case kAnyNumber: {
        double d = 0;
        if (type == SQLITE_TEXT && dateText(v)) return inconsistent(ctx, "NUMBER", v);
        if (type == SQLITE_BLOB) return inconsistent(ctx, "NUMBER", v);
        if (type == SQLITE_TEXT) {
            if (!textNumber(ctx, v, d)) return resultError(ctx, 1722, "invalid number");
        } else {
            d = sqlite3_value_double(v);
        }
        if (c.kind == kAnyNumber) return resultNumber(ctx, round15(d));
        const double r = roundNumber(d, c.scale, false);
        if (!(std::fabs(r) < pow10(c.size - c.scale)))
            return errorNamed(
                ctx, 1438,
                QStringLiteral("value larger than specified precision allowed for this column %1").arg(column));
        return resultNumber(ctx, r);
    }
    case kText:
        return errorNamed(ctx, 12899,
                          QStringLiteral("value too large for column %1 (actual: %2, maximum: %3)")
                              .arg(column)
                              .arg(characters(sqlite3_value_text(v), sqlite3_value_bytes(v)))
                              .arg(c.size));
    case kDate: {
        if (type != SQLITE_TEXT) return inconsistent(ctx, "DATE", v);
        const SessionState* st = state(ctx);
        try {
            return resultStamp(ctx, parseDate(text(v), st ? st->nlsDateFormat : QStringLiteral("DD/MM/YYYY")));
        } catch (const Error& e) {
            return errorNamed(ctx, e.code(), e.text());
        }
    }
    default:
        return sqlite3_result_value(ctx, v);
    }
}

// ora_cmp(x, y): <0, 0 or >0 as Oracle compares the two, Null when one is.
// A number against a text compares as numbers (ORA-01722 when the text is no
// number); a date against a text in the session's date format as dates.
void oraCmp(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0]) || isNull(a[1])) return sqlite3_result_null(ctx);
    const int tx = sqlite3_value_type(a[0]), ty = sqlite3_value_type(a[1]);
    const bool nx = tx == SQLITE_INTEGER || tx == SQLITE_FLOAT, ny = ty == SQLITE_INTEGER || ty == SQLITE_FLOAT;
    if (nx || ny) {
        if (tx == SQLITE_INTEGER && ty == SQLITE_INTEGER) {
            const qint64 p = sqlite3_value_int64(a[0]), q = sqlite3_value_int64(a[1]);
            return sqlite3_result_int(ctx, p < q ? -1 : p > q);
        }
        double p, q;
        if (!(nx ? (p = sqlite3_value_double(a[0]), true) : textNumber(ctx, a[0], p)) ||
            !(ny ? (q = sqlite3_value_double(a[1]), true) : textNumber(ctx, a[1], q)))
            return resultError(ctx, 1722, "invalid number");
        return sqlite3_result_int(ctx, p < q ? -1 : p > q);
    }
    if (tx == SQLITE_TEXT && ty == SQLITE_TEXT) {
        const bool dx = dateText(a[0]), dy = dateText(a[1]);
        if (dx != dy) {
            // The text that is no stored date may be one in the session's format.
            const SessionState* st = state(ctx);
            try {
                const Stamp other = parseDate(text(dx ? a[1] : a[0]),
                                              st ? st->nlsDateFormat : QStringLiteral("DD/MM/YYYY"));
                Stamp date;
                toStamp(dx ? a[0] : a[1], date);
                const qint64 p = dx ? date.secs : other.secs, q = dx ? other.secs : date.secs;
                return sqlite3_result_int(ctx, p < q ? -1 : p > q);
            } catch (const Error&) {
                // Not a date: both are texts.
            }
        }
    }
    const int bx = sqlite3_value_bytes(a[0]), by = sqlite3_value_bytes(a[1]);
    const void* px = tx == SQLITE_BLOB ? sqlite3_value_blob(a[0]) : sqlite3_value_text(a[0]);
    const void* py = ty == SQLITE_BLOB ? sqlite3_value_blob(a[1]) : sqlite3_value_text(a[1]);
    const int c = std::memcmp(px, py, size_t(std::min(bx, by)));
    sqlite3_result_int(ctx, c != 0 ? c : bx < by ? -1 : bx > by);
}

}  // namespace

}  // namespace hostdb::dialect::ora

namespace hostdb::detail {
namespace {

using dialect::ora::Check;

Check checkOf(const QString& declType) {
    ColumnInfo info;
    parseDeclType(declType, info);
    QString base = declType.trimmed().toUpper();
    if (const qsizetype open = base.indexOf(u'('); open >= 0) base = base.left(open).trimmed();
    const bool hasScale = declType.contains(u',');
    using namespace dialect::ora;
    if (base == u"NUMBER" || base == u"NUMERIC" || base == u"DECIMAL") {
        if (info.size > 0) return Check{kNumber, std::min(info.size, 38), info.scale};
        if (hasScale) return Check{kNumber, 38, info.scale};  // NUMBER(*,s)
        return Check{kAnyNumber};
    }
    if (base == u"INTEGER" || base == u"SMALLINT") return Check{kNumber, 38, 0};
    if (base == u"FLOAT" || base == u"BINARY_DOUBLE" || base == u"BINARY_FLOAT") return Check{kAnyNumber};
    if (base == u"VARCHAR2" || base == u"VARCHAR" || base == u"NVARCHAR2") return Check{kText, info.size};
    if (base == u"CHAR" || base == u"NCHAR") return Check{kText, info.size > 0 ? info.size : 1};
    if (base == u"DATE" || base.startsWith(u"TIMESTAMP")) return Check{kDate};
    return Check{};
}

struct Checked {
    QString name;
    qint64 packed;
};

// The columns of a table that have a check, with their checks.
std::vector<Checked> checkedColumns(sqlite3* db, const QString& schema, const QString& table) {
    std::vector<Checked> cols;
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = QStringLiteral("PRAGMA %1.table_info(%2)").arg(schema, dialect::quoteName(table)).toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            const auto* decl = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
            const Check c = checkOf(QString::fromUtf8(decl ? decl : ""));
            if (c.kind == dialect::ora::kNone || (c.kind == dialect::ora::kText && c.size <= 0)) continue;
            const qint64 packed = qint64(c.kind) | qint64(c.scale + 512) << 4 | qint64(c.size) << 14;
            cols.push_back({QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))), packed});
        }
    }
    sqlite3_finalize(st);
    return cols;
}

// Statements that read a checked row back, per connection: the user data of
// karvo_check. The connection finalizes them when it closes.
struct RowChecks {
    struct Table {
        QString schema, name;
        sqlite3_stmt* select = nullptr;  // made at the first row
        std::vector<Checked> cols;
    };
    // By "schema|table"; entries stay (statements keep pointers to them).
    std::map<QString, Table> tables;
};

// Puts karvo_fit of every checked column back into the row; an error of a
// value that cannot fit is the statement's.
bool mendRow(sqlite3_context* ctx, sqlite3* db, const QString& schema, const QString& table,
             const std::vector<Checked>& cols, sqlite3_value* rowid) {
    // "SCHEMA"."TABLE"."COLUMN" as Oracle names a column in its messages.
    QString prefix;
    for (const QString& part : table.split(u'.')) prefix += dialect::quoteName(part) + u'.';
    QString set;
    for (const Checked& c : cols) {
        const QString col = dialect::quoteName(c.name);
        if (!set.isEmpty()) set += QStringLiteral(", ");
        set += col + QStringLiteral(" = karvo_fit(") + col + QStringLiteral(", ") + QString::number(c.packed) +
               QStringLiteral(", ") + dialect::quoteString(prefix + col) + u')';
    }
    const QByteArray sql = (QStringLiteral("UPDATE %1.%2 SET ").arg(schema, dialect::quoteName(table)) + set +
                            QStringLiteral(" WHERE rowid = ?1"))
                               .toUtf8();
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_bind_value(st, 1, rowid);
        rc = sqlite3_step(st);
    }
    if (rc != SQLITE_DONE) {
        const QByteArray message = sqlite3_errmsg(db);
        sqlite3_finalize(st);
        sqlite3_result_error(ctx, message.constData(), int(message.size()));
        return false;
    }
    sqlite3_finalize(st);
    return true;
}

// karvo_check(schema, table, rowid): checks a row just written.
void karvoCheck(sqlite3_context* ctx, int, sqlite3_value** a) {
    // The mended row fits: the mending update's own check has nothing to do.
    thread_local int depth = 0;
    if (depth > 0) return sqlite3_result_null(ctx);
    struct Depth {
        Depth() { ++depth; }
        ~Depth() { --depth; }
    } inside;
    sqlite3* db = sqlite3_context_db_handle(ctx);
    // The table's entry, kept with the calling statement.
    auto* entry = static_cast<RowChecks::Table*>(sqlite3_get_auxdata(ctx, 1));
    if (!entry) {
        auto* checks = static_cast<RowChecks*>(sqlite3_user_data(ctx));
        const QString schema = dialect::ora::text(a[0]), table = dialect::ora::text(a[1]);
        entry = &checks->tables[schema + u'|' + table];
        entry->schema = schema;
        entry->name = table;
        sqlite3_set_auxdata(ctx, 1, entry, nullptr);
    }
    RowChecks::Table& t = *entry;
    const QString& schema = t.schema;
    const QString& table = t.name;
    if (!t.select) {
        t.cols = checkedColumns(db, schema, table);
        if (t.cols.empty()) return sqlite3_result_null(ctx);
        QString list;
        for (const Checked& c : t.cols)
            list += (list.isEmpty() ? QString() : QStringLiteral(", ")) + dialect::quoteName(c.name);
        const QByteArray sql = QStringLiteral("SELECT %1 FROM %2.%3 WHERE rowid = ?1")
                                   .arg(list, schema, dialect::quoteName(table))
                                   .toUtf8();
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &t.select, nullptr) != SQLITE_OK) {
            sqlite3_finalize(t.select);
            t.select = nullptr;
            return sqlite3_result_error(ctx, sqlite3_errmsg(db), -1);
        }
    }
    sqlite3_bind_value(t.select, 1, a[2]);
    bool fit = true;
    if (sqlite3_step(t.select) == SQLITE_ROW) {
        for (size_t k = 0; k < t.cols.size() && fit; ++k)
            fit = dialect::ora::fits(sqlite3_column_value(t.select, int(k)), dialect::ora::checkFrom(t.cols[k].packed));
    }
    sqlite3_reset(t.select);
    if (fit || mendRow(ctx, db, schema, table, t.cols, a[2])) sqlite3_result_null(ctx);
}

// karvo_forget(): a table changed; its statements are made anew.
void karvoForget(sqlite3_context* ctx, int, sqlite3_value**) {
    auto* checks = static_cast<RowChecks*>(sqlite3_user_data(ctx));
    for (auto& [name, t] : checks->tables) {
        sqlite3_finalize(t.select);
        t.select = nullptr;
        t.cols.clear();
    }
    sqlite3_result_null(ctx);
}

}  // namespace

void createColumnChecks(sqlite3* db, const QString& schema, const QString& table) {
    const std::vector<Checked> cols = checkedColumns(db, schema, table);
    const bool temp = schema == u"temp";
    const QString on = temp ? QStringLiteral("temp.") + dialect::quoteName(table) : dialect::quoteName(table);
    const QString names[] = {dialect::quoteName(QStringLiteral("karvo_check_insert:") + table),
                             dialect::quoteName(QStringLiteral("karvo_check_update:") + table)};
    for (const QString& n : names) exec(db, QStringLiteral("DROP TRIGGER IF EXISTS %1.%2").arg(schema, n));
    if (cols.empty()) return;

    QString list;
    for (const Checked& c : cols)
        list += (list.isEmpty() ? QString() : QStringLiteral(", ")) + dialect::quoteName(c.name);
    const QString events[] = {QStringLiteral("INSERT"), QStringLiteral("UPDATE OF ") + list};
    for (int e = 0; e < 2; ++e) {
        exec(db, QStringLiteral("CREATE %1TRIGGER %2%3 AFTER %4 ON %5 BEGIN SELECT karvo_check(%6, %7, NEW.rowid); END")
                     .arg(temp ? QStringLiteral("TEMP ") : QString(), temp ? QString() : schema + u'.', names[e],
                          events[e], on, dialect::quoteString(schema), dialect::quoteString(table)));
    }
    exec(db, "SELECT karvo_forget()");
}

void createAllColumnChecks(sqlite3* db, const QString& schema) {
    QStringList tables;
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = QStringLiteral(
                               "SELECT name FROM %1.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'")
                               .arg(schema)
                               .toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
            tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    for (const QString& t : tables) createColumnChecks(db, schema, t);
}

}  // namespace hostdb::detail

namespace hostdb::dialect::ora {

void registerTypeFunctions(sqlite3* db, SessionState* state) {
    define(db, state, "karvo_fit", 3, karvoFit, true);
    auto* checks = new detail::RowChecks;
    const auto drop = [](void* p) { delete static_cast<detail::RowChecks*>(p); };
    sqlite3_create_function_v2(db, "karvo_check", 3, SQLITE_UTF8, checks, detail::karvoCheck, nullptr, nullptr, drop);
    sqlite3_create_function_v2(db, "karvo_forget", 0, SQLITE_UTF8, checks, detail::karvoForget, nullptr, nullptr,
                               nullptr);
    define(db, state, "ora_cmp", 2, oraCmp, true);
}

}  // namespace hostdb::dialect::ora
