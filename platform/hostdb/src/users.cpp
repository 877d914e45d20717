// Database users and roles: salted PBKDF2 password hashes, login, SET ROLE.
#include "session_impl.h"

#include "hostdb/clock.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

namespace hostdb {

using namespace detail;

namespace detail {

// PBKDF2 with HMAC-SHA256, cut to a single block, so the result is always 32 bytes. The password
// keys the MAC; the first round hashes the salt plus the block number, and each later round hashes
// the previous round's output. With iterations = 3 the loop runs twice and the result is U1 ^ U2 ^
// U3; a count of 1 or less returns U1 as it is.
QByteArray pbkdf2(const QByteArray& password, const QByteArray& salt, int iterations) {
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    mac.addData(salt);
    // The explicit length 4 is needed because the literal starts with zero bytes, where a length
    // taken by strlen would be 0.
    mac.addData(QByteArray("\x00\x00\x00\x01", 4));  // first (and only) block
    QByteArray u = mac.result();
    QByteArray t = u;
    for (int i = 1; i < iterations; ++i) {
        // reset() drops the data but keeps the key, so the password is set only once.
        mac.reset();
        mac.addData(u);
        u = mac.result();
        for (qsizetype k = 0; k < t.size(); ++k) t[k] = char(t[k] ^ u[k]);
    }
    return t;
}

QByteArray randomBytes(int n) {
    QByteArray b(n, Qt::Uninitialized);
    for (int i = 0; i < n; ++i) b[i] = char(QRandomGenerator::system()->bounded(256));
    return b;
}

// ORs the XOR of every byte pair into diff and does not stop at the first mismatch, so the time
// taken doesn't tell how many leading bytes agree. Only a length difference returns early.
bool constantTimeEquals(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

}  // namespace detail

namespace {

struct Credentials {
    bool found = false;
    qint64 id = 0;
    QByteArray salt, hash;
    int iterations = kHashIterations;
};

// Expects sql to take the name as ?1 and to select id, salt, hash and iterations in that order;
// setRole selects a literal 0 to fill the id column. With no matching row, found stays false and
// the defaults remain.
Credentials readCredentials(sqlite3* db, const char* sql, const QString& name) {
    Credentials c;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        // The error is built before the finalize call, while the connection still describes the
        // failed prepare.
        Error e = mapSqliteError(db, SQLITE_ERROR, dialect::Kind::Query);
        sqlite3_finalize(st);
        throw e;
    }
    bindValue(st, 1, name);
    if (sqlite3_step(st) == SQLITE_ROW) {
        c.found = true;
        c.id = sqlite3_column_int64(st, 0);
        // The bytes are copied here because SQLite's blob pointer dies with the statement. A NULL
        // column becomes an empty array, which passwordMatches treats as unusable.
        c.salt = QByteArray(static_cast<const char*>(sqlite3_column_blob(st, 1)), sqlite3_column_bytes(st, 1));
        c.hash = QByteArray(static_cast<const char*>(sqlite3_column_blob(st, 2)), sqlite3_column_bytes(st, 2));
        c.iterations = sqlite3_column_int(st, 3);
    }
    sqlite3_finalize(st);
    return c;
}

// Checks a password against stored credentials, spending the same work when
// there are none.
bool passwordMatches(const Credentials& c, const QString& password) {
    const bool usable = c.found && !c.salt.isEmpty() && !c.hash.isEmpty() && c.iterations > 0;
    const QByteArray salt = usable ? c.salt : QByteArray(16, '\0');
    const QByteArray h = pbkdf2(password.toUtf8(), salt, usable ? c.iterations : kHashIterations);
    // For unusable credentials the comparison runs against zeros just to do the work; the final
    // "&& usable" makes the answer false whatever it yields.
    return constantTimeEquals(h, usable ? c.hash : QByteArray(h.size(), '\0')) && usable;
}

// Shared by inserts and updates, so each sql must number its parameters alike: ?1 name, ?2 salt,
// ?3 hash, ?4 iterations, and ?5 only when extra is valid. A fresh salt is drawn on each call, so
// equal passwords get different hashes. The iteration count is stored with the row, so older rows
// still verify if kHashIterations changes.
void insertSecret(sqlite3* db, const char* sql, const QString& name, const QString& password,
                  const QVariant& extra = {}) {
    const QByteArray salt = randomBytes(16);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    bindValue(st, 1, name);
    bindValue(st, 2, salt);
    bindValue(st, 3, pbkdf2(password.toUtf8(), salt, kHashIterations));
    bindValue(st, 4, kHashIterations);
    if (extra.isValid()) bindValue(st, 5, extra);
    const int rc = sqlite3_step(st);
    if (rc != SQLITE_DONE) {
        Error e = mapSqliteError(db, rc);
        sqlite3_finalize(st);
        throw e;
    }
    sqlite3_finalize(st);
}

// Accepts a letter followed by letters, digits, '_', '$' or '#', 128 UTF-16 units at most: "A$1"
// passes, "1A" and "A-B" don't. The empty test must come first because n[0] is read after it.
bool validName(const QString& n) {
    if (n.isEmpty() || n.size() > 128 || !n[0].isLetter()) return false;
    for (QChar c : n)
        if (!(c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#')) return false;
    return true;
}

}  // namespace

namespace detail {
// The name is stored in upper case because setRole looks it up that way.
void createRole(sqlite3* db, const QString& role, const QString& password) {
    insertSecret(db, "INSERT OR REPLACE INTO KARVO_ROLES (ROLE, SALT, HASH, ITERATIONS) VALUES (?1, ?2, ?3, ?4)",
                 role.toUpper(), password);
}

// Does nothing, and reports nothing, when the user doesn't exist. The name is bound as passed,
// without the trimming and upper-casing that createUser and login apply.
void setPassword(sqlite3* db, const QString& user, const QString& password) {
    if (readCredentials(db, "SELECT USER_ID, SALT, HASH, ITERATIONS FROM main.KARVO_USERS WHERE USERNAME = ?1", user)
            .found)
        insertSecret(db, "UPDATE main.KARVO_USERS SET SALT = ?2, HASH = ?3, ITERATIONS = ?4 WHERE USERNAME = ?1", user,
                     password);
}
}  // namespace detail

QString demoUser() { return QStringLiteral("DEMO"); }

QString demoPassword() {
    // For the demo only; a real installation sets KARVO_DEMO_PASSWORD.
    const QString password = qEnvironmentVariable("KARVO_DEMO_PASSWORD");
    return password.isEmpty() ? QStringLiteral("demo") : password;
}

QString settingsPath(const QString& dbPath) { return dbPath + QStringLiteral(".settings"); }

int createUser(Session& session, const QString& user, const QString& password) {
    const QString name = user.trimmed().toUpper();
    if (name.isEmpty()) throw Error(1935, QStringLiteral("missing user or role name"));
    if (!validName(name)) throw Error(911, QStringLiteral("invalid character"));
    if (password.isEmpty()) throw Error(988, QStringLiteral("missing or invalid password(s)"));
    sqlite3* db = session.handle();
    if (readCredentials(db, "SELECT USER_ID, SALT, HASH, ITERATIONS FROM main.KARVO_USERS WHERE USERNAME = ?1", name)
            .found)
        throw Error(1920, QStringLiteral("user name '%1' conflicts with another user or role name").arg(name));
    insertSecret(db,
                 "INSERT INTO main.KARVO_USERS (USERNAME, SALT, HASH, ITERATIONS, CREATED) "
                 "VALUES (?1, ?2, ?3, ?4, ?5)",
                 name, password, values::dateToText(clock::now()));
    // Reads the connection's last rowid, so no other insert may come between insertSecret and this
    // line.
    return int(sqlite3_last_insert_rowid(db));
}

void Session::login(const QString& user, const QString& password) {
    const QString name = user.trimmed().toUpper();
    const Credentials c = readCredentials(
        impl_->db, "SELECT USER_ID, SALT, HASH, ITERATIONS FROM main.KARVO_USERS WHERE USERNAME = ?1", name);
    // An unknown user and a wrong password give the same error. The session's user and uid are
    // assigned only afterwards, so a failed login leaves the previous identity in place.
    if (!passwordMatches(c, password)) throw Error(1017, QStringLiteral("invalid username/password; logon denied"));
    impl_->user = name;
    impl_->uid = int(c.id);
}

void Session::Impl::setRole(const QString& role, const QString& password) {
    const QString name = role.trimmed().toUpper();
    const Credentials c = readCredentials(db, "SELECT 0, SALT, HASH, ITERATIONS FROM main.KARVO_ROLES WHERE ROLE = ?1",
                                          name);
    // Unlike login, a missing name gets an error of its own, before any hashing. The current role
    // changes only after both checks pass.
    if (!c.found) throw Error(1919, QStringLiteral("role '%1' does not exist").arg(name));
    if (!passwordMatches(c, password))
        throw Error(1979, QStringLiteral("missing or invalid password for role '%1'").arg(name));
    conn->state.role = name;
}

}  // namespace hostdb
