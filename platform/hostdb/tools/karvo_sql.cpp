// karvo-sql: runs Oracle-dialect statements on a host database file.
//
//   karvo-sql [--demo] [--header] [--translate] DBFILE [SQL ...]
//
// Options may also follow DBFILE, before the first statement. Creates DBFILE
// from the schema files when it does not exist (--demo: with the demo data
// and its login, as karvo-host makes it). Runs each SQL argument, or without any each statement read
// from standard input, in order and in one session. A query prints its rows one
// per line, values separated by a tab: Null as an empty field, dates as
// "YYYY-MM-DD HH:MM:SS", numbers without a trailing ".0", binary values in hex;
// --header puts the column names first, in the same form. A failing statement
// prints its "ORA-xxxxx: text" on standard error and the run goes on with the
// next one; the exit status is then 1 (2: wrong usage).
//
// --translate runs nothing and leaves DBFILE alone: it prints each statement as
// the engine hands it to SQLite, ended by ";", with "-- " lines for the
// parameters (?N = :NAME) and for what the engine does itself (sequences,
// block steps, locks, roles).

#include "dialect.h"
#include "hostdb/hostdb.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QTextStream>

#include <cmath>
#include <cstdio>

namespace {

const char kUsage[] =
    "usage: karvo-sql [--demo] [--header] [--translate] DBFILE [SQL ...]\n"
    "\n"
    "Options may come before or after DBFILE, before the first SQL argument.\n"
    "Runs each SQL argument, or else each statement read from standard input\n"
    "(ended by ';', a block by \"END;\" or a line holding only '/'), in one session\n"
    "on the host database file DBFILE, which is created when it does not exist.\n"
    "A query prints one line a row, values separated by tabs. Errors go to\n"
    "standard error as \"ORA-xxxxx: text\"; the exit status is then 1.\n"
    "Every statement commits by itself: a later ROLLBACK undoes nothing\n"
    "(\"INSERT ...; ROLLBACK;\" keeps the row).\n"
    "\n"
    "  --demo       a new DBFILE gets the demo data and the demo login too\n"
    "  --header     a query prints its column names first\n"
    "  --translate  prints the SQLite text the engine runs instead of running it\n"
    "               (DBFILE is not opened)\n"
    "  --help       prints this text\n";

QString formatValue(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return {};
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::Double: {
        const double d = v.toDouble();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) return QString::number(qlonglong(d));
        return QString::number(d, 'g', 15);
    }
    case QMetaType::QByteArray:
        return QString::fromLatin1(v.toByteArray().toHex().toUpper());
    default:
        return v.toString();
    }
}

// "-- ?1 = :A, ?2 = :B", or nothing without parameters.
QString parameterLine(const std::vector<QString>& names) {
    if (names.empty()) return {};
    QStringList parts;
    for (size_t i = 0; i < names.size(); ++i) parts << QStringLiteral("?%1 = :%2").arg(i + 1).arg(names[i]);
    return QStringLiteral("-- ") + parts.join(QStringLiteral(", ")) + QLatin1Char('\n');
}

QString argumentText(const hostdb::dialect::Arg& a) {
    if (a.isParam) return QLatin1Char(':') + a.param;
    QString text = a.exprSql;
    if (!a.exprParams.empty()) {
        QStringList names;
        for (size_t i = 0; i < a.exprParams.size(); ++i)
            names << QStringLiteral("?%1 = :%2").arg(i + 1).arg(a.exprParams[i]);
        text += QStringLiteral(" [") + names.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    return text;
}

QString blockStepText(const hostdb::dialect::BlockStep& step) {
    using hostdb::dialect::BlockStep;
    switch (step.type) {
    case BlockStep::Null:
        return QStringLiteral("-- NULL\n");
    case BlockStep::Commit:
        return QStringLiteral("COMMIT;\n");
    case BlockStep::Rollback:
        return QStringLiteral("ROLLBACK;\n");
    case BlockStep::Call:
    case BlockStep::Assign:
        break;
    }
    QString text = QStringLiteral("-- ");
    if (step.type == BlockStep::Assign) text += QLatin1Char(':') + step.target + QStringLiteral(" := ");
    if (step.routine.isEmpty()) {
        if (!step.args.empty()) text += QStringLiteral("SELECT ") + argumentText(step.args[0]);
    } else {
        QStringList args;
        for (const auto& a : step.args) args << argumentText(a);
        text += QStringLiteral("routine ") + step.routine + QLatin1Char('(') + args.join(QStringLiteral(", ")) +
                QLatin1Char(')');
    }
    return text + QLatin1Char('\n');
}

// The statement as the engine runs it; the role's password is never shown.
QString translation(const QString& sql) {
    using hostdb::dialect::Kind;
    const auto tr = hostdb::dialect::translate(sql);
    QString text;
    switch (tr->kind) {
    case Kind::Query:
    case Kind::Dml:
    case Kind::Ddl:
    case Kind::CreateTempTable:
        if (tr->sql.trimmed().isEmpty()) return QStringLiteral("-- nothing: the statement is ignored\n");
        if (tr->replace && !tr->object.isEmpty())
            text += QStringLiteral("DROP VIEW IF EXISTS \"%1\";\n").arg(tr->object);
        text += tr->sql + QStringLiteral(";\n") + parameterLine(tr->params);
        if (tr->deleteOnCommit) text += QStringLiteral("-- its rows go at every commit\n");
        return text;
    case Kind::CreateSequence:
        return QStringLiteral("-- sequence %1 created: starts at %2, increments by %3\n")
            .arg(tr->object)
            .arg(tr->start)
            .arg(tr->increment);
    case Kind::DropSequence:
        return QStringLiteral("-- sequence %1 dropped\n").arg(tr->object);
    case Kind::CreateLink:
        return QStringLiteral("-- database link %1: every table and sequence copied under \"%1@\"\n").arg(tr->object);
    case Kind::Block:
        text = QStringLiteral("-- block, atomic as one statement\n");
        for (const auto& step : tr->steps) text += blockStepText(step);
        return text;
    case Kind::Commit:
        return QStringLiteral("COMMIT;\n");
    case Kind::Rollback:
        return QStringLiteral("ROLLBACK;\n");
    case Kind::LockTable:
        return QStringLiteral("-- lock of table %1%2\n")
            .arg(tr->object, tr->nowait ? QStringLiteral(", NOWAIT") : QString());
    case Kind::SetRole:
        return QStringLiteral("-- role %1 enabled with its password\n").arg(tr->object);
    }
    return text;
}

int usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    hostdb::OpenOptions options;
    bool header = false, translateOnly = false;
    // Options come anywhere before the first statement: before DBFILE or after it.
    QString dbFile;
    while (!args.isEmpty()) {
        if (!args.first().startsWith(QLatin1String("--"))) {
            if (!dbFile.isEmpty()) break;
            dbFile = args.takeFirst();
            continue;
        }
        const QString option = args.takeFirst();
        if (option == QLatin1String("--help")) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (option == QLatin1String("--demo"))
            options.demo = true;
        else if (option == QLatin1String("--header"))
            header = true;
        else if (option == QLatin1String("--translate"))
            translateOnly = true;
        else
            return usage();
    }
    if (dbFile.isEmpty()) return usage();

    QTextStream out(stdout);
    QTextStream err(stderr);
    std::unique_ptr<hostdb::Session> session;
    if (!translateOnly) {
        try {
            session = hostdb::Session::open(dbFile, options);
        } catch (const hostdb::Error& e) {
            err << e.message() << Qt::endl;
            return 1;
        }
    }

    QStringList statements = args;
    if (statements.isEmpty()) {
        QFile in;
        if (!in.open(stdin, QIODevice::ReadOnly)) return usage();
        try {
            statements = hostdb::splitScript(QString::fromUtf8(in.readAll()));
        } catch (const hostdb::Error& e) {
            err << e.message() << Qt::endl;
            return 1;
        }
    }

    bool failed = false;
    QString line;
    for (const QString& sql : statements) {
        if (sql.trimmed().isEmpty()) continue;
        try {
            if (translateOnly) {
                out << translation(sql);
                continue;
            }
            auto st = session->prepare(sql);
            st->execute();
            if (!st->isQuery()) continue;
            const int n = st->columnCount();
            if (header) {
                line.clear();
                for (int i = 0; i < n; ++i) {
                    if (i) line += QLatin1Char('\t');
                    line += st->column(i).name;
                }
                out << line << '\n';
            }
            while (st->next()) {
                line.clear();
                for (int i = 0; i < n; ++i) {
                    if (i) line += QLatin1Char('\t');
                    line += formatValue(st->value(i));
                }
                out << line << '\n';
            }
            out.flush();
        } catch (const hostdb::Error& e) {
            out.flush();
            err << e.message() << Qt::endl;
            failed = true;
        } catch (const std::exception& e) {
            out.flush();
            err << "ORA-00600: internal error code, arguments: [" << e.what() << "]" << Qt::endl;
            failed = true;
        }
    }
    out.flush();
    return failed ? 1 : 0;
}
