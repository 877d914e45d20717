// QVariant <-> SQLite values and declared types.
#include "session_impl.h"

#include <cmath>
#include <limits>

namespace hostdb::detail {
namespace {

// Both date cases of convert() go through this helper, so a QDate and a QDateTime bind in one text
// form.
QByteArray dateBytes(const QDateTime& dt) { return values::dateToText(dt).toUtf8(); }

// The text a value binds as; `null` when it binds Null.
template <typename Sink>
void convert(const QVariant& value, Sink&& sink) {
    // In Qt 6 a variant that holds a null or empty QString is not null itself, which is why the
    // string and byte array cases below test for emptiness again.
    if (!value.isValid() || value.isNull()) return sink.null();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return sink.integer(value.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
        return sink.integer(value.toLongLong());
    case QMetaType::ULongLong: {
        const qulonglong u = value.toULongLong();
        // SQLite integers are signed 64-bit. A larger value such as 18446744073709551615 would
        // turn negative in the cast, so it binds as its decimal digits instead.
        if (u <= qulonglong(std::numeric_limits<qint64>::max())) return sink.integer(qint64(u));
        return sink.text(QByteArray::number(u));
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        if (std::isnan(d)) return sink.null();
        return sink.real(d);
    }
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        if (!d.isValid()) return sink.null();
        // A date without a time is taken at the start of its day before it is formatted.
        return sink.text(dateBytes(d.startOfDay()));
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (!dt.isValid()) return sink.null();
        return sink.text(dateBytes(dt));
    }
    case QMetaType::QByteArray: {
        const QByteArray b = value.toByteArray();
        // Oracle treats an empty string as NULL. Empty byte arrays follow the same rule here, as
        // empty strings do in the default case.
        if (b.isEmpty()) return sink.null();
        return sink.blob(b);
    }
    default: {
        // Any type not listed above binds as its string form. One that QVariant cannot turn into a
        // string yields an empty string and so binds Null.
        const QString s = value.toString();
        if (s.isEmpty()) return sink.null();
        return sink.text(s.toUtf8());
    }
    }
}

// One of two sinks with the same five methods. convert() chooses the SQLite type once, and the
// sink decides whether the value goes to a statement parameter or to a function result. SQLite
// numbers parameters from 1.
struct BindSink {
    sqlite3_stmt* stmt;
    int index;
    void null() { sqlite3_bind_null(stmt, index); }
    void integer(qint64 v) { sqlite3_bind_int64(stmt, index, v); }
    void real(double v) { sqlite3_bind_double(stmt, index, v); }
    // SQLITE_TRANSIENT makes SQLite copy the bytes before the call returns. convert() hands over
    // temporaries, so a pointer kept by SQLite would dangle.
    void text(const QByteArray& b) { sqlite3_bind_text(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT); }
    void blob(const QByteArray& b) { sqlite3_bind_blob(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT); }
};

struct ResultSink {
    sqlite3_context* ctx;
    void null() { sqlite3_result_null(ctx); }
    void integer(qint64 v) { sqlite3_result_int64(ctx, v); }
    void real(double v) { sqlite3_result_double(ctx, v); }
    void text(const QByteArray& b) { sqlite3_result_text(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT); }
    void blob(const QByteArray& b) { sqlite3_result_blob(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT); }
};

}  // namespace

void bindValue(sqlite3_stmt* stmt, int index, const QVariant& value) { convert(value, BindSink{stmt, index}); }

void resultValue(sqlite3_context* ctx, const QVariant& value) { convert(value, ResultSink{ctx}); }

// Not an exact inverse of convert(): a bool comes back as a qlonglong, and any text that
// isDateText() accepts comes back as a date, whatever type it was bound from.
QVariant fromSqliteValue(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_value_int64(v)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_value_double(v));
    case SQLITE_TEXT: {
        // The text is fetched before its length, because sqlite3_value_text() may convert the
        // value and sqlite3_value_bytes() must count the bytes of the converted form.
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        const QString s = QString::fromUtf8(p, sqlite3_value_bytes(v));
        if (values::isDateText(s)) return QVariant(values::textToDate(s));
        return QVariant(s);
    }
    case SQLITE_BLOB: {
        const auto* p = static_cast<const char*>(sqlite3_value_blob(v));
        return QVariant(QByteArray(p, sqlite3_value_bytes(v)));
    }
    default:
        // SQL NULL becomes an invalid QVariant, which convert() binds as Null again.
        return QVariant();
    }
}

// Splits a declaration such as "NUMBER(10,2)" into the base NUMBER, size 10 and scale 2, then
// picks the column type from the base. Missing or unreadable numbers are stored as 0.
void parseDeclType(const QString& decl, ColumnInfo& info) {
    info.declType = decl;
    const QString d = decl.trimmed().toUpper();
    int open = int(d.indexOf(QLatin1Char('(')));
    const QString base = (open < 0 ? d : d.left(open)).trimmed();
    int p = 0, s = 0;
    bool hasP = false, hasS = false;
    if (open >= 0) {
        const int close = int(d.indexOf(QLatin1Char(')'), open));
        // Without a closing parenthesis, mid() gets -1 and takes the rest of the string.
        const QStringList parts = d.mid(open + 1, close < 0 ? -1 : close - open - 1).split(QLatin1Char(','));
        if (!parts.isEmpty()) {
            // "VARCHAR2(40 CHAR)" and "NUMBER(*,2)" are fine: leading digits only.
            const QString first = parts[0].trimmed().section(QLatin1Char(' '), 0, 0);
            p = first.toInt(&hasP);
        }
        if (parts.size() > 1) s = parts[1].trimmed().toInt(&hasS);
    }
    info.size = hasP ? p : 0;
    info.scale = hasS ? s : 0;
    if (base == u"NUMBER" || base == u"NUMERIC" || base == u"DECIMAL") {
        // NUMBER(10) and NUMBER(10,0) are Integer. NUMBER(10,2) is Float, and so is a bare NUMBER,
        // which may hold fractions.
        info.type = (hasP && (!hasS || s == 0)) ? ColumnType::Integer : ColumnType::Float;
    } else if (base == u"INTEGER" || base == u"INT" || base == u"SMALLINT" || base == u"BIGINT") {
        info.type = ColumnType::Integer;
    } else if (base == u"FLOAT" || base == u"REAL" || base == u"DOUBLE" || base == u"DOUBLE PRECISION" ||
               base == u"BINARY_DOUBLE" || base == u"BINARY_FLOAT") {
        info.type = ColumnType::Float;
    } else if (base == u"VARCHAR2" || base == u"VARCHAR" || base == u"NVARCHAR2" || base == u"CHAR" ||
               base == u"NCHAR" || base == u"CLOB" || base == u"NCLOB" || base == u"LONG" || base == u"TEXT") {
        info.type = ColumnType::Text;
    } else if (base == u"DATE" || base.startsWith(u"TIMESTAMP")) {
        // A prefix test, since "TIMESTAMP WITH TIME ZONE" has no parenthesis to cut the base
        // short.
        info.type = ColumnType::Date;
    } else if (base == u"BLOB" || base == u"RAW" || base == u"LONG RAW") {
        info.type = ColumnType::Blob;
    } else {
        info.type = ColumnType::Unknown;
    }
}

}  // namespace hostdb::detail
