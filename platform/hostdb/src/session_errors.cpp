// SQLite errors -> Oracle errors.
#include "session_impl.h"
#include "session_scan.h"

#include <QRegularExpression>

namespace hostdb::detail {
namespace {

const QString kBusy = QStringLiteral("resource busy and acquire with NOWAIT specified or timeout expired");

// "KARVO.T" -> "KARVO.T"; a bare name gets the schema of `table`.
QString qualified(const QString& name, const QString& table) {
    if (name.contains(QLatin1Char('.'))) return name;
    const qsizetype dot = table.indexOf(QLatin1Char('.'));
    return dot < 0 ? name : table.left(dot) + QLatin1Char('.') + name;
}

// "KARVO.T.COL" -> ("KARVO"."T"."COL")
QString quotedPath(const QString& path) {
    QStringList parts = path.split(QLatin1Char('.'));
    for (auto& p : parts) p = QLatin1Char('"') + p + QLatin1Char('"');
    return parts.join(QLatin1Char('.'));
}

// A constraint of a table, from its CREATE TABLE text.
struct Constraint {
    QString name;
    enum Type { PrimaryKey, Unique, Check, ForeignKey } type = Check;
    QStringList columns;  // upper case
    QString refTable;
};

// Reads "( a, b )" at the scanner's position; upper-cased names.
QStringList columnList(SqlScanner& sc) {
    QStringList cols;
    SqlToken t = sc.next();
    if (!t.isPunct('(')) return cols;
    int depth = 1;
    while (depth > 0) {
        t = sc.next();
        if (t.type == SqlToken::End) break;
        if (t.isPunct('('))
            ++depth;
        else if (t.isPunct(')'))
            --depth;
        else if (depth == 1 && t.isName() && !t.is("ASC") && !t.is("DESC"))
            cols << t.text.toUpper();
    }
    return cols;
}

std::vector<Constraint> constraintsOf(const QString& createSql) {
    std::vector<Constraint> out;
    SqlScanner sc(createSql);
    SqlToken t;
    // Skip to the body.
    do {
        t = sc.next();
    } while (t.type != SqlToken::End && !t.isPunct('('));
    QString column;  // column of the current element, when it is a column definition
    bool elementStart = true;
    int depth = 1;
    while (depth > 0) {
        t = sc.next();
        if (t.type == SqlToken::End) break;
        if (t.isPunct('(')) {
            ++depth;
            continue;
        }
        if (t.isPunct(')')) {
            --depth;
            continue;
        }
        if (depth == 1 && t.isPunct(',')) {
            elementStart = true;
            column.clear();
            continue;
        }
        if (depth != 1) continue;
        if (elementStart) {
            elementStart = false;
            if (!(t.is("CONSTRAINT") || t.is("PRIMARY") || t.is("UNIQUE") || t.is("CHECK") || t.is("FOREIGN"))) {
                column = t.text.toUpper();
                continue;
            }
        }
        if (!t.is("CONSTRAINT")) continue;
        Constraint c;
        c.name = sc.next().text;
        SqlToken kind = sc.next();
        if (kind.is("PRIMARY")) {
            sc.next();  // KEY
            c.type = Constraint::PrimaryKey;
        } else if (kind.is("UNIQUE")) {
            c.type = Constraint::Unique;
        } else if (kind.is("CHECK")) {
            c.type = Constraint::Check;
        } else if (kind.is("FOREIGN")) {
            sc.next();  // KEY
            c.type = Constraint::ForeignKey;
        } else if (kind.is("REFERENCES")) {
            c.type = Constraint::ForeignKey;
            c.columns << column;
            c.refTable = sc.next().text;
            out.push_back(c);
            continue;
        } else {
            continue;  // NOT NULL, DEFAULT ...
        }
        if (c.type == Constraint::Check) {
            if (!column.isEmpty()) c.columns << column;
        } else {
            const size_t save = sc.pos();
            QStringList cols = columnList(sc);
            if (cols.isEmpty() && !column.isEmpty()) {
                sc.seek(save);
                cols << column;
            }
            c.columns = cols;
            if (c.type == Constraint::ForeignKey) {
                SqlToken r = sc.next();
                if (r.is("REFERENCES")) c.refTable = sc.next().text;
            }
        }
        out.push_back(c);
    }
    return out;
}

QString tableSql(sqlite3* db, const QString& table) {
    if (!db) return {};
    static const char* kSql =
        "SELECT sql FROM main.sqlite_master WHERE type='table' AND name=?1 "
        "UNION ALL SELECT sql FROM temp.sqlite_master WHERE type='table' AND name=?1";
    QString sql;
    sqlite3_stmt* st = nullptr;
    const QByteArray name = table.toUtf8();
    for (const char* q : {kSql, "SELECT sql FROM aux.sqlite_master WHERE type='table' AND name=?1"}) {
        if (sqlite3_prepare_v2(db, q, -1, &st, nullptr) != SQLITE_OK) {
            sqlite3_finalize(st);
            continue;
        }
        sqlite3_bind_text(st, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW)
            sql = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        if (!sql.isEmpty()) break;
    }
    return sql;
}

QStringList allTables(sqlite3* db) {
    QStringList out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM main.sqlite_master WHERE type='table'", -1, &st, nullptr) ==
        SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW)
            out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    }
    sqlite3_finalize(st);
    return out;
}

// Name of the unique index (CREATE UNIQUE INDEX) of `table` on exactly `cols`.
QString uniqueIndexOn(sqlite3* db, const QString& table, const QStringList& cols) {
    QString found;
    sqlite3_stmt* st = nullptr;
    const char* q =
        "SELECT il.name, group_concat(upper(ii.name), ',') FROM pragma_index_list(?1) il, "
        "pragma_index_info(il.name) ii WHERE il.\"unique\" AND il.origin = 'c' GROUP BY il.name";
    if (sqlite3_prepare_v2(db, q, -1, &st, nullptr) == SQLITE_OK) {
        const QByteArray name = table.toUtf8();
        sqlite3_bind_text(st, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        const QString want = cols.join(QLatin1Char(','));
        while (sqlite3_step(st) == SQLITE_ROW) {
            const QString c = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
            if (c == want) {
                found = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
                break;
            }
        }
    }
    sqlite3_finalize(st);
    return found;
}

// The table an INSERT, UPDATE or DELETE writes.
QString targetTable(const QString& sql) {
    SqlScanner sc(sql);
    SqlToken t = sc.next();
    if (t.is("WITH")) return {};
    const bool update = t.is("UPDATE");
    if (!(update || t.is("INSERT") || t.is("DELETE") || t.is("REPLACE"))) return {};
    for (int i = 0; i < 4; ++i) {
        t = sc.next();
        if (t.is("OR")) {
            sc.next();
            continue;
        }
        if (t.is("INTO") || t.is("FROM")) continue;
        break;
    }
    if (!t.isName()) return {};
    QString name = t.text;
    SqlToken dot = sc.next();
    if (dot.isPunct('.')) name = sc.next().text;  // schema.table: the table
    return name;
}

// (SCHEMA.NAME) of the constraint of `type` on `table` with `cols`, else the table.
QString constraintName(sqlite3* db, const QString& table, Constraint::Type type, const QStringList& cols) {
    if (!db || table.isEmpty()) return table;
    if (type == Constraint::Unique || type == Constraint::PrimaryKey) {
        const QString idx = uniqueIndexOn(db, table, cols);
        if (!idx.isEmpty()) return qualified(idx, table);
    }
    for (const auto& c : constraintsOf(tableSql(db, table))) {
        const bool keyType = c.type == Constraint::Unique || c.type == Constraint::PrimaryKey;
        const bool wanted = type == Constraint::Unique || type == Constraint::PrimaryKey
                                ? keyType && c.columns == cols
                                : c.type == type && (cols.isEmpty() || c.columns == cols);
        if (wanted) return qualified(c.name, table);
    }
    return table;
}

QString foreignKeyName(sqlite3* db, const QString& table, bool childFound) {
    if (!db || table.isEmpty()) return table;
    std::vector<std::pair<QString, QString>> fks;  // name, table it belongs to
    if (childFound) {
        for (const QString& t : allTables(db))
            for (const auto& c : constraintsOf(tableSql(db, t)))
                if (c.type == Constraint::ForeignKey && c.refTable.compare(table, Qt::CaseInsensitive) == 0)
                    fks.emplace_back(c.name, t);
    } else {
        for (const auto& c : constraintsOf(tableSql(db, table)))
            if (c.type == Constraint::ForeignKey) fks.emplace_back(c.name, table);
    }
    return fks.size() == 1 ? qualified(fks[0].first, fks[0].second) : table;
}

// "T.A, T.B" -> table T, columns [A, B]
void splitColumns(const QString& list, QString& table, QStringList& cols) {
    for (const QString& part : list.split(QLatin1Char(','))) {
        const QString p = part.trimmed();
        const qsizetype dot = p.lastIndexOf(QLatin1Char('.'));
        if (dot < 0) {
            cols << p.toUpper();
            continue;
        }
        table = p.left(dot);
        cols << p.mid(dot + 1).toUpper();
    }
}

Error constraintError(sqlite3* db, int ext, const QString& msg, dialect::Kind kind, const QString& sql) {
    const qsizetype colon = msg.indexOf(QLatin1String(": "));
    const QString detail = colon < 0 ? QString() : msg.mid(colon + 2).trimmed();
    if (ext == SQLITE_CONSTRAINT_UNIQUE || ext == SQLITE_CONSTRAINT_PRIMARYKEY ||
        msg.startsWith(QLatin1String("UNIQUE"))) {
        QString table;
        QStringList cols;
        splitColumns(detail, table, cols);
        if (table.isEmpty()) table = targetTable(sql);
        return Error(
            1,
            QStringLiteral("unique constraint (%1) violated").arg(constraintName(db, table, Constraint::Unique, cols)));
    }
    if (ext == SQLITE_CONSTRAINT_NOTNULL || msg.startsWith(QLatin1String("NOT NULL"))) {
        return Error(1400, QStringLiteral("cannot insert NULL into (%1)").arg(quotedPath(detail)));
    }
    if (ext == SQLITE_CONSTRAINT_FOREIGNKEY || msg.startsWith(QLatin1String("FOREIGN KEY"))) {
        const QString table = targetTable(sql);
        const bool deleting = SqlScanner(sql).next().is("DELETE");
        if (deleting)
            return Error(2292, QStringLiteral("integrity constraint (%1) violated - child record found")
                                   .arg(foreignKeyName(db, table, true)));
        return Error(2291, QStringLiteral("integrity constraint (%1) violated - parent key not found")
                               .arg(foreignKeyName(db, table, false)));
    }
    if (ext == SQLITE_CONSTRAINT_CHECK || msg.startsWith(QLatin1String("CHECK"))) {
        const QString table = targetTable(sql);
        static const QRegularExpression ident(QStringLiteral("^[\"]?[A-Za-z_][A-Za-z0-9_$#.]*[\"]?$"));
        QString name = detail;
        if (ident.match(name).hasMatch()) {
            name.remove(QLatin1Char('"'));
            name = qualified(name, table);
        } else {
            name = table;
        }
        return Error(2290, QStringLiteral("check constraint (%1) violated").arg(name));
    }
    Q_UNUSED(kind);
    return Error(600, QStringLiteral("internal error code, arguments: [constraint], [%1]").arg(msg));
}

Error mapMessage(sqlite3* db, int rc, const QString& msg, dialect::Kind kind, const QString& sql) {
    // Our own functions raise "ORA-xxxxx: text"; SQLite may add nothing.
    if (msg.startsWith(QLatin1String("ORA-")) && msg.size() >= 9) {
        bool ok = false;
        const int code = msg.mid(4, 5).toInt(&ok);
        if (ok) {
            QString text = msg.mid(9);
            if (text.startsWith(QLatin1String(": "))) text = text.mid(2);
            return Error(code, text);
        }
    }
    const int primary = rc & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return takeCancelledLockWait() ? interruptedError() : Error(54, kBusy);
    if (primary == SQLITE_CONSTRAINT) return constraintError(db, rc, msg, kind, sql);
    if (primary == SQLITE_INTERRUPT) return interruptedError();
    // Kept out of the sessions' reach: as if it did not exist.
    if (primary == SQLITE_AUTH) return refusedError();
    if (msg.contains(QLatin1String("may not be modified")))
        return Error(1031, QStringLiteral("insufficient privileges: %1").arg(msg));
    if (primary == SQLITE_READONLY) return Error(16000, QStringLiteral("database open for read-only access"));
    if (primary == SQLITE_MISMATCH) return Error(1722, QStringLiteral("invalid number"));

    auto after = [&](const char* prefix) { return msg.mid(qsizetype(qstrlen(prefix))).trimmed(); };
    if (msg.startsWith(QLatin1String("no such table:")) || msg.startsWith(QLatin1String("no such view:"))) {
        // A table over a link that was never made.
        QString link;
        dialect::unlinkedName(msg.section(QLatin1Char(':'), 1).trimmed(), &link);
        if (!link.isEmpty() && !link.contains(QLatin1Char('.')) && db && !linkConfigured(db, link))
            return linkNotFound();
        return Error(942, QStringLiteral("table or view does not exist"));
    }
    if (msg.startsWith(QLatin1String("no such column:")))
        return Error(904, QStringLiteral("%1: invalid identifier").arg(quotedPath(after("no such column:").toUpper())));
    if (msg.startsWith(QLatin1String("no such function:")))
        return Error(904,
                     QStringLiteral("%1: invalid identifier").arg(quotedPath(after("no such function:").toUpper())));
    if (msg.contains(QLatin1String(" has no column named "))) {
        const QString col = msg.mid(msg.indexOf(QLatin1String(" has no column named ")) + 21).trimmed();
        return Error(904, QStringLiteral("%1: invalid identifier").arg(quotedPath(col.toUpper())));
    }
    if (msg.startsWith(QLatin1String("cannot commit - no transaction")) ||
        msg.startsWith(QLatin1String("cannot rollback - no transaction")) ||
        msg.startsWith(QLatin1String("cannot start a transaction within a transaction")))
        return Error(900, QStringLiteral("invalid SQL statement"));
    if (msg.startsWith(QLatin1String("wrong number of arguments to function")))
        return Error(909, QStringLiteral("invalid number of arguments"));
    if (msg.startsWith(QLatin1String("ambiguous column name:")))
        return Error(918, QStringLiteral("column ambiguously defined"));
    if (msg.contains(QLatin1String("already exists")))
        return Error(955, QStringLiteral("name is already used by an existing object"));
    if (msg.startsWith(QLatin1String("no such index:")))
        return Error(1418, QStringLiteral("specified index does not exist"));
    if (msg.startsWith(QLatin1String("incomplete input")))
        return Error(921, QStringLiteral("unexpected end of SQL command"));
    if (msg.startsWith(QLatin1String("unrecognized token"))) return Error(911, QStringLiteral("invalid character"));
    if (msg.startsWith(QLatin1String("near ")) && msg.endsWith(QLatin1String("syntax error"))) {
        // Nothing recognisable at the start: not a statement at all.
        const SqlToken first = SqlScanner(sql).next();
        const qsizetype nearStart = msg.indexOf(QLatin1Char('"'));
        const QString nearTok = msg.mid(nearStart + 1, msg.lastIndexOf(QLatin1Char('"')) - nearStart - 1);
        if (first.type == SqlToken::Word && first.text == nearTok.toUpper())
            return Error(900, QStringLiteral("invalid SQL statement"));
        return Error(933, QStringLiteral("SQL command not properly ended"));
    }
    static const QRegularExpression valuesCount(QStringLiteral(
        "(?:table \\S+ has (\\d+) columns but (\\d+) values were supplied)|(?:(\\d+) values for (\\d+) columns)"));
    if (const auto m = valuesCount.match(msg); m.hasMatch()) {
        const int cols = m.captured(1).isEmpty() ? m.captured(4).toInt() : m.captured(1).toInt();
        const int vals = m.captured(1).isEmpty() ? m.captured(3).toInt() : m.captured(2).toInt();
        return vals > cols ? Error(913, QStringLiteral("too many values"))
                           : Error(947, QStringLiteral("not enough values"));
    }
    if (msg.contains(QLatin1String("do not have the same number of result columns")))
        return Error(1789, QStringLiteral("query block has incorrect number of result columns"));
    if (msg.startsWith(QLatin1String("misuse of aggregate")))
        return Error(934, QStringLiteral("group function is not allowed here"));
    if (msg.contains(QLatin1String("parser stack overflow")) ||
        msg.startsWith(QLatin1String("Expression tree is too large")))
        return dialect::nestingTooDeep();
    if (primary == SQLITE_TOOBIG) return Error(1489, QStringLiteral("result of string concatenation is too long"));
    return Error(
        600,
        QStringLiteral("internal error code, arguments: [%1], [%2]").arg(QString::fromUtf8(sqlite3_errstr(rc)), msg));
}

}  // namespace

Error mapSqliteMessage(int rc, const QString& message, dialect::Kind kind, const QString& sql) {
    return mapMessage(nullptr, rc, message, kind, sql);
}

Error mapSqliteError(sqlite3* db, int rc, dialect::Kind kind, const QString& sql) {
    const int ext = db ? sqlite3_extended_errcode(db) : rc;
    const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    return mapMessage(db, (ext & 0xff) == (rc & 0xff) ? ext : rc, msg, kind, sql);
}

}  // namespace hostdb::detail
