// karvo-sql: runs Oracle-dialect statements on a host database file.
//
//   karvo-sql [--demo] DBFILE [SQL ...]
//
// Creates DBFILE from the schema files when it does not exist (--demo: with the
// demo data too). Runs each SQL argument, or without any each statement read
// from standard input, in order and in one session. A query prints its rows one
// per line, values separated by a tab: Null as an empty field, dates as
// "YYYY-MM-DD HH:MM:SS", numbers without a trailing ".0", binary values in hex.
// A failing statement prints its "ORA-xxxxx: text" on standard error and the
// run goes on with the next one; the exit status is then 1 (2: wrong usage).

#include "hostdb/hostdb.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QTextStream>

#include <cmath>
#include <cstdio>

namespace {

QString formatValue(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return {};
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::Double: {
        const double d = v.toDouble();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qlonglong(d));
        return QString::number(d, 'g', 15);
    }
    case QMetaType::QByteArray:
        return QString::fromLatin1(v.toByteArray().toHex().toUpper());
    default:
        return v.toString();
    }
}

int usage() {
    std::fputs("usage: karvo-sql [--demo] DBFILE [SQL ...]\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    hostdb::OpenOptions options;
    if (!args.isEmpty() && args.first() == QLatin1String("--demo")) {
        options.demo = true;
        args.removeFirst();
    }
    if (args.isEmpty() || args.first().startsWith(QLatin1String("--"))) return usage();
    const QString dbFile = args.takeFirst();

    QTextStream out(stdout);
    QTextStream err(stderr);
    std::unique_ptr<hostdb::Session> session;
    try {
        session = hostdb::Session::open(dbFile, options);
    } catch (const hostdb::Error& e) {
        err << e.message() << Qt::endl;
        return 1;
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
    for (const QString& sql : statements) {
        if (sql.trimmed().isEmpty()) continue;
        try {
            auto st = session->prepare(sql);
            st->execute();
            if (!st->isQuery()) continue;
            const int n = st->columnCount();
            QString line;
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
