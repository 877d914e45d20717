// Creating a database. A new database is a copy of a template kept in the
// template folder: the schema template (internal objects and schema scripts)
// or the demo template (a copy of the schema template with the demo scripts).
// Each is built once for the contents of its script folders (a demo template
// also for the day, since demo rows are dated from "today") and reused by
// every later creation. A copy then gets its own role password, demo password
// and settings. Without a usable template folder the database is built in
// place. Either way it is made in a temporary file renamed when complete.
#include "session_impl.h"

#include "hostdb/demo.h"

#include "hostdb/clock.h"

#include <QCryptographicHash>
#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSettings>

#include <cerrno>
#include <vector>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef KARVO_HOSTDB_SCHEMA_DIR
#define KARVO_HOSTDB_SCHEMA_DIR ""
#endif
#ifndef KARVO_HOSTDB_DEMO_DIR
#define KARVO_HOSTDB_DEMO_DIR ""
#endif
#ifndef KARVO_HOSTDB_TEMPLATE_DIR
#define KARVO_HOSTDB_TEMPLATE_DIR ""
#endif

namespace hostdb::detail {
namespace {

const char* kInternalObjects = R"(
CREATE TABLE DUAL (DUMMY VARCHAR2(1));
INSERT INTO DUAL VALUES ('X');
CREATE TABLE KARVO_USERS (
    USER_ID INTEGER PRIMARY KEY,
    USERNAME VARCHAR2(128) NOT NULL UNIQUE,
    SALT BLOB, HASH BLOB, ITERATIONS INTEGER,
    CREATED DATE NOT NULL);
CREATE VIEW ALL_USERS AS SELECT USERNAME, USER_ID, CREATED FROM KARVO_USERS;
CREATE VIEW ALL_TAB_COLUMNS AS
SELECT SUBSTR(M.NAME, 1, INSTR(M.NAME, '.') - 1) OWNER, SUBSTR(M.NAME, INSTR(M.NAME, '.') + 1) TABLE_NAME,
       UPPER(P.NAME) COLUMN_NAME, P.TYPE DATA_TYPE, P.CID + 1 COLUMN_ID
  FROM sqlite_master M, pragma_table_info(M.NAME) P
 WHERE M.TYPE IN ('table', 'view') AND INSTR(M.NAME, '.') > 0;
CREATE TABLE KARVO_ROLES (ROLE VARCHAR2(128) PRIMARY KEY, SALT BLOB, HASH BLOB, ITERATIONS INTEGER);
CREATE TABLE KARVO_TEMP_TABLES (NAME TEXT PRIMARY KEY, SQL TEXT NOT NULL, DELETE_ON_COMMIT INTEGER NOT NULL);
CREATE TABLE KARVO_LOCK (N INTEGER);
CREATE TABLE aux.KARVO_LOCK (N INTEGER);
)";

QString folderFrom(const QString& option, const char* env, const char* builtIn) {
    if (!option.isEmpty()) return option;
    const QString fromEnv = qEnvironmentVariable(env);
    if (!fromEnv.isEmpty()) return fromEnv;
    return QString::fromUtf8(builtIn);
}

struct Script {
    QString name;
    QByteArray text;
};
using Scripts = std::vector<Script>;

// Every *.sql of a folder, in name order.
Scripts loadScripts(const QString& folder, bool required) {
    QDir dir(folder);
    if (folder.isEmpty() || !dir.exists()) {
        if (!required) return {};
        throw Error(1034, QStringLiteral("database not available: schema folder %1 not found").arg(folder));
    }
    Scripts scripts;
    // By the number the name starts with ("1000_" after "999_"), then by name.
    QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    auto numero = [](const QString& f) {
        qsizetype i = 0;
        while (i < f.size() && f.at(i).isDigit()) ++i;
        return f.left(i).toLongLong();
    };
    std::stable_sort(files.begin(), files.end(),
                     [&](const QString& a, const QString& b) { return numero(a) < numero(b); });
    for (const QString& file : files) {
        QFile f(dir.filePath(file));
        if (!f.open(QIODevice::ReadOnly))
            throw Error(1034, QStringLiteral("database not available: cannot read %1").arg(f.fileName()));
        scripts.push_back({file, f.readAll()});
    }
    return scripts;
}

void applyScripts(Session& session, const Scripts& scripts) {
    for (const Script& script : scripts) {
        const QStringList statements = dialect::splitScript(QString::fromUtf8(script.text));
        int n = 0;
        for (const QString& sql : statements) {
            ++n;
            if (sql.trimmed().isEmpty()) continue;
            try {
                session.execute(sql);
            } catch (const Error& e) {
                throw Error(e.code(), QStringLiteral("%1 [%2, statement %3]").arg(e.text(), script.name).arg(n));
            }
        }
    }
}

QString newRolePassword() {
    const QString fromEnv = qEnvironmentVariable("KARVO_ROLE_PASSWORD");
    if (!fromEnv.isEmpty()) return fromEnv;
    static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString p;
    for (int i = 0; i < 29; ++i) p += QLatin1Char(kChars[QRandomGenerator::system()->bounded(36)]);
    return p;
}

// Writes the role password to the settings file, readable by the owner only.
void writeSettings(const QString& dbPath, const QString& role, const QString& password) {
    const QString path = settingsPath(dbPath);
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT, 0600);
    if (fd >= 0) ::close(fd);
    ::chmod(native.constData(), 0600);
    {
        QSettings s(path, QSettings::IniFormat);
        s.setValue(QStringLiteral("roles/") + role, password);
        // The key of the secrets stored encrypted in the database (AES-256).
        if (!s.contains(QStringLiteral("edoc/key"))) {
            QByteArray key(32, '\0');
            QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(key.data()), 8);
            s.setValue(QStringLiteral("edoc/key"), key.toBase64());
        }
        s.sync();
        if (s.status() != QSettings::NoError)
            throw Error(1034, QStringLiteral("database not available: cannot write %1").arg(path));
    }
    ::chmod(native.constData(), 0600);
}

const char* const kFileSuffixes[] = {"", "-wal", "-shm", "-journal"};

void removeFiles(const QString& base) {
    for (const QString& f : {base, auxPath(base), seqPath(base)})
        for (const char* suffix : kFileSuffixes) QFile::remove(f + QLatin1String(suffix));
}

// An empty file readable by its owner only: SQLite gives its logs the mode of
// the database file.
void createPrivateFile(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) throw Error(1034, QStringLiteral("database not available: cannot create %1").arg(path));
    ::fchmod(fd, 0600);
    ::close(fd);
}

void renameFile(const QString& from, const QString& to) {
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw Error(1034, QStringLiteral("database not available: cannot create %1").arg(to));
}


void copyFile(const QString& from, const QString& to) {
    const int in = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) throw Error(1034, QStringLiteral("database not available: cannot read %1").arg(from));
    int out = -1;
    try {
        createPrivateFile(to);
    } catch (...) {
        ::close(in);
        throw;
    }
    out = ::open(QFile::encodeName(to).constData(), O_WRONLY | O_CLOEXEC);
    bool ok = out >= 0, kernel = true;
    while (ok && kernel) {
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, size_t(1) << 30, 0);
        if (n == 0) break;
        if (n > 0 || errno == EINTR) continue;
        if (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)
            kernel = false;  // no copy in the kernel between these files: through a buffer
        else
            ok = false;
    }
    if (ok && !kernel) {
        char buffer[1 << 16];
        for (;;) {
            const ssize_t r = ::read(in, buffer, sizeof buffer);
            if (r == 0) break;
            if (r < 0) {
                if (errno == EINTR) continue;
                ok = false;
                break;
            }
            for (ssize_t done = 0; ok && done < r;) {
                const ssize_t w = ::write(out, buffer + done, size_t(r - done));
                if (w > 0)
                    done += w;
                else if (errno != EINTR)
                    ok = false;
            }
            if (!ok) break;
        }
    }
    if (out >= 0 && ::close(out) != 0) ok = false;
    ::close(in);
    if (!ok) throw Error(1034, QStringLiteral("database not available: cannot copy %1").arg(from));
}

// The main file, the autonomous tables and the sequences.
QStringList databaseFiles(const QString& base) { return {base, auxPath(base), seqPath(base)}; }

void copyDatabase(const QString& from, const QString& to) {
    const QStringList source = databaseFiles(from), target = databaseFiles(to);
    for (qsizetype i = 0; i < source.size(); ++i) copyFile(source[i], target[i]);
}

QString temporaryName(const QString& path) {
    return QStringLiteral("%1.new-%2").arg(path).arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
}

// The internal objects and the schema owner, in new files.
void createBase(const QString& file) {
    for (const QString& f : databaseFiles(file)) createPrivateFile(f);
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(db);
        throw Error(1034, QStringLiteral("database not available: cannot create %1").arg(file));
    }
    try {
        exec(db, "PRAGMA journal_mode=WAL");
        exec(db, QStringLiteral("ATTACH DATABASE '%1' AS aux")
                     .arg(auxPath(file).replace(QLatin1Char('\''), QLatin1String("''"))));
        exec(db, "PRAGMA aux.journal_mode=WAL");
        exec(db, "BEGIN");
        exec(db, kInternalObjects);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO KARVO_USERS (USERNAME, CREATED) VALUES ('KARVO', ?1)", -1, &st, nullptr);
        bindValue(st, 1, clock::now());
        sqlite3_step(st);
        sqlite3_finalize(st);
        exec(db, "COMMIT");
    } catch (...) {
        sqlite3_close_v2(db);
        throw;
    }
    sqlite3_close_v2(db);
}

void runScripts(const QString& file, const OpenOptions& options, std::initializer_list<const Scripts*> scripts) {
    OpenOptions o = options;
    o.create = false;
    auto session = Session::open(file, o);
    // The schema and demo scripts are the database's own: they may create
    // users, and no statement of theirs is cut short by the time limit.
    const TrustedAccess trusted;
    session->setStatementTimeLimit(0);
    for (const Scripts* s : scripts) applyScripts(*session, *s);
    if (session->inTransaction()) session->commit();
}

void checkComplete(const QString& file, const QString& path) {
    for (const QString& f : databaseFiles(file))
        if (QFileInfo::exists(f + QLatin1String("-wal")))
            throw Error(1034, QStringLiteral("database not available: %1 was not completed").arg(path));
}

// Renames a complete database, its main file last: a database whose main file
// exists is whole. Logs of an earlier database of that name must not replay
// into this one.
void moveDatabase(const QString& from, const QString& to) {
    for (const QString& f : databaseFiles(to))
        for (const char* suffix : {"-wal", "-shm", "-journal"}) QFile::remove(f + QLatin1String(suffix));
    renameFile(auxPath(from), auxPath(to));
    renameFile(seqPath(from), seqPath(to));
    renameFile(from, to);
}

// What a copy has of its own: the schema owner's creation time, a new role
// password (returned) and, in a demo database, the demo user's password.
QString personalize(const QString& file, const OpenOptions& options) {
    OpenOptions o = options;
    o.create = false;
    auto session = Session::open(file, o);
    const TrustedAccess trusted;
    sqlite3* db = session->handle();
    exec(db, "BEGIN");
    QString password;
    try {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "UPDATE main.KARVO_USERS SET CREATED = ?1 WHERE USERNAME = 'KARVO'", -1, &st, nullptr);
        bindValue(st, 1, clock::now());
        const int rc = sqlite3_step(st);
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) throw mapSqliteError(db, rc);
        password = newRolePassword();
        createRole(db, QStringLiteral("KARVO_USER"), password);
        if (options.demo) setPassword(db, demoUser(), demoPassword());
        exec(db, "COMMIT");
    } catch (...) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    return password;
}

QString templateFolder() {
    if (qEnvironmentVariableIsSet("KARVO_HOSTDB_TEMPLATE_DIR")) return qEnvironmentVariable("KARVO_HOSTDB_TEMPLATE_DIR");
    return QString::fromUtf8(KARVO_HOSTDB_TEMPLATE_DIR);
}

bool usableFolder(const QString& folder) {
    return !folder.isEmpty() && QDir().mkpath(folder) && ::access(QFile::encodeName(folder).constData(), W_OK) == 0;
}

void addScripts(QCryptographicHash& hash, const Scripts& scripts) {
    for (const Script& s : scripts) {
        hash.addData(s.name.toUtf8());
        hash.addData(QByteArrayView("\0", 1));
        hash.addData(QByteArray::number(s.text.size()));
        hash.addData(QByteArrayView("\0", 1));
        hash.addData(s.text);
    }
}

// Builds `file` with `build` unless it exists: under a lock, in a temporary
// file renamed when complete.
template <class Build>
void makeOnce(const QString& file, Build build) {
    if (QFileInfo::exists(file)) return;
    const CreationLock lock(file);
    if (QFileInfo::exists(file)) return;
    const QString tmp = temporaryName(file);
    try {
        build(tmp);
        checkComplete(tmp, file);
        moveDatabase(tmp, file);
    } catch (...) {
        removeFiles(tmp);
        throw;
    }
}

// The template of a new database in `folder`, made when missing. Each is
// named after what it was made from; a build of the tree empties the folder.
QString templateFor(const QString& folder, const Scripts& schema, const Scripts* demo, const OpenOptions& options) {
    QCryptographicHash schemaHash(QCryptographicHash::Sha256);
    addScripts(schemaHash, schema);
    const QByteArray schemaKey = schemaHash.result().toHex().left(32);
    const QString base = QStringLiteral("%1/schema-%2.db").arg(folder, QString::fromLatin1(schemaKey));
    makeOnce(base, [&](const QString& tmp) {
        createBase(tmp);
        runScripts(tmp, options, {&schema});
    });
    if (!demo) return base;
    QCryptographicHash demoHash(QCryptographicHash::Sha256);
    demoHash.addData(schemaKey);
    demoHash.addData(clock::today().toString(Qt::ISODate).toLatin1());
    addScripts(demoHash, *demo);
    const QString full =
        QStringLiteral("%1/demo-%2.db").arg(folder, QString::fromLatin1(demoHash.result().toHex().left(32)));
    makeOnce(full, [&](const QString& tmp) {
        copyDatabase(base, tmp);
        runScripts(tmp, options, {demo});
    });
    return full;
}

}  // namespace

QString schemaFolder(const OpenOptions& o) {
    return folderFrom(o.schemaDir, "KARVO_HOSTDB_SCHEMA_DIR", KARVO_HOSTDB_SCHEMA_DIR);
}

QString demoFolder(const OpenOptions& o) {
    return folderFrom(o.demoDir, "KARVO_HOSTDB_DEMO_DIR", KARVO_HOSTDB_DEMO_DIR);
}

std::vector<DemoStep>& demoSteps() {
    static std::vector<DemoStep> steps;
    return steps;
}

void runDemoSteps(const QString& file, const QString& path, const QString& cacheFolder, const OpenOptions& options) {
    if (demoSteps().empty()) return;
    OpenOptions o = options;
    o.create = false;
    auto session = Session::open(file, o);
    const TrustedAccess trusted;
    for (const DemoStep& step : demoSteps()) step(*session, path, cacheFolder);
}

void createDatabase(const QString& path, const OpenOptions& options) {
    const Scripts schema = loadScripts(schemaFolder(options), true);
    const Scripts demo = options.demo ? loadScripts(demoFolder(options), false) : Scripts();
    const QString tmp = temporaryName(path);
    try {
        const QString folder = templateFolder();
        const bool templates = usableFolder(folder);
        if (templates) {
            copyDatabase(templateFor(folder, schema, options.demo ? &demo : nullptr, options), tmp);
        } else {
            createBase(tmp);
            runScripts(tmp, options, {&schema, &demo});
        }
        const QString password = personalize(tmp, options);
        checkComplete(tmp, path);
        writeSettings(path, QStringLiteral("KARVO_USER"), password);
        if (options.demo) runDemoSteps(tmp, path, templates ? folder : QString(), options);
        moveDatabase(tmp, path);
    } catch (...) {
        removeFiles(tmp);
        throw;
    }
}

CreationLock::CreationLock(const QString& dbPath) : path_(QFile::encodeName(dbPath + QStringLiteral(".lock"))) {
    // The holder removes the file when done: a lock taken on a file that is no
    // longer at the path is taken again on the new one.
    for (;;) {
        fd_ = ::open(path_.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ < 0) throw Error(1034, QStringLiteral("database not available: cannot create %1.lock").arg(dbPath));
        int rc;
        do rc = ::flock(fd_, LOCK_EX);
        while (rc != 0 && errno == EINTR);
        if (rc != 0) {
            ::close(fd_);
            throw Error(1034, QStringLiteral("database not available: cannot lock %1.lock").arg(dbPath));
        }
        struct stat held {
        }, current{};
        if (::fstat(fd_, &held) == 0 && ::stat(path_.constData(), &current) == 0 && held.st_dev == current.st_dev &&
            held.st_ino == current.st_ino)
            return;
        ::close(fd_);
    }
}

CreationLock::~CreationLock() {
    ::unlink(path_.constData());
    ::close(fd_);
}

}  // namespace hostdb::detail

namespace hostdb {

void registerDemoStep(DemoStep step) { detail::demoSteps().push_back(std::move(step)); }

}  // namespace hostdb
