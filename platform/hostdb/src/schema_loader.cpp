// Creating a database: internal objects, the schema scripts, the demo data and
// the role password, built in a temporary file renamed when complete.
#include "session_impl.h"

#include "hostdb/clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSettings>

#include <cerrno>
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

void applyFolder(Session& session, const QString& folder, bool required) {
    QDir dir(folder);
    if (folder.isEmpty() || !dir.exists()) {
        if (!required) return;
        throw Error(1034, QStringLiteral("database not available: schema folder %1 not found").arg(folder));
    }
    const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        QFile f(dir.filePath(file));
        if (!f.open(QIODevice::ReadOnly))
            throw Error(1034, QStringLiteral("database not available: cannot read %1").arg(f.fileName()));
        const QStringList statements = dialect::splitScript(QString::fromUtf8(f.readAll()));
        int n = 0;
        for (const QString& sql : statements) {
            ++n;
            if (sql.trimmed().isEmpty()) continue;
            try {
                session.execute(sql);
            } catch (const Error& e) {
                throw Error(e.code(), QStringLiteral("%1 [%2, statement %3]").arg(e.text(), file).arg(n));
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

}  // namespace

QString schemaFolder(const OpenOptions& o) {
    return folderFrom(o.schemaDir, "KARVO_HOSTDB_SCHEMA_DIR", KARVO_HOSTDB_SCHEMA_DIR);
}

QString demoFolder(const OpenOptions& o) {
    return folderFrom(o.demoDir, "KARVO_HOSTDB_DEMO_DIR", KARVO_HOSTDB_DEMO_DIR);
}

void createDatabase(const QString& path, const OpenOptions& options) {
    const QString tmp =
        QStringLiteral("%1.new-%2").arg(path).arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
    QString password;
    try {
        for (const QString& f : {tmp, auxPath(tmp), seqPath(tmp)}) createPrivateFile(f);
        {
            sqlite3* db = nullptr;
            const int rc = sqlite3_open_v2(QFile::encodeName(tmp).constData(), &db,
                                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
            if (rc != SQLITE_OK) {
                sqlite3_close_v2(db);
                throw Error(1034, QStringLiteral("database not available: cannot create %1").arg(path));
            }
            try {
                exec(db, "PRAGMA journal_mode=WAL");
                exec(db, QStringLiteral("ATTACH DATABASE '%1' AS aux")
                             .arg(auxPath(tmp).replace(QLatin1Char('\''), QLatin1String("''"))));
                exec(db, "PRAGMA aux.journal_mode=WAL");
                exec(db, "BEGIN");
                exec(db, kInternalObjects);
                sqlite3_stmt* st = nullptr;
                sqlite3_prepare_v2(db, "INSERT INTO KARVO_USERS (USERNAME, CREATED) VALUES ('KARVO', ?1)", -1, &st,
                                   nullptr);
                bindValue(st, 1, clock::now());
                sqlite3_step(st);
                sqlite3_finalize(st);
                password = newRolePassword();
                createRole(db, QStringLiteral("KARVO_USER"), password);
                exec(db, "COMMIT");
            } catch (...) {
                sqlite3_close_v2(db);
                throw;
            }
            sqlite3_close_v2(db);
        }
        {
            OpenOptions o = options;
            o.create = false;
            auto session = Session::open(tmp, o);
            // The schema and demo scripts are the database's own: they may create users.
            const TrustedAccess trusted;
            applyFolder(*session, schemaFolder(options), true);
            if (options.demo) applyFolder(*session, demoFolder(options), false);
            if (session->inTransaction()) session->commit();
        }
        for (const QString& f : {tmp, auxPath(tmp), seqPath(tmp)})
            if (QFileInfo::exists(f + QLatin1String("-wal")))
                throw Error(1034, QStringLiteral("database not available: %1 was not completed").arg(path));
        writeSettings(path, QStringLiteral("KARVO_USER"), password);
        // Logs of an earlier database of that name must not replay into this one.
        for (const QString& f : {path, auxPath(path), seqPath(path)})
            for (const char* suffix : {"-wal", "-shm", "-journal"}) QFile::remove(f + QLatin1String(suffix));
        renameFile(auxPath(tmp), auxPath(path));
        renameFile(seqPath(tmp), seqPath(path));
        renameFile(tmp, path);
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
