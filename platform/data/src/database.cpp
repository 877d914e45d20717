/*
 * Keeps a process-wide list of databases that can be found by name, and runs connections and
 * transactions on a host session. The session in use is either opened here, and then owned, or
 * attached from outside and only borrowed. Queries register with their database, so that closing
 * it can shut them while the session still exists.
 */
#include "data/database.h"

#include "data/query.h"

#include "hostdb/hostdb.h"

#include <algorithm>

namespace {
std::vector<TDatabase*>& registry() {
    static std::vector<TDatabase*> databases;
    return databases;
}
}  // namespace

TDatabase::TDatabase(QObject* owner) : QObject(owner) { registry().push_back(this); }

TDatabase::~TDatabase() {
    // An exception leaving a destructor would end the program, and the entry must still leave the
    // registry.
    try {
        Close();
    } catch (const std::exception&) {
    }
    std::erase(registry(), this);
}

void TDatabase::setDatabaseName(const QString& name) {
    // Unnamed databases may coexist, and FindDatabase does not return them; "Main" and "MAIN"
    // count as duplicates.
    if (!name.isEmpty())
        for (TDatabase* db : registry())
            if (db != this && db->databaseName_.compare(name, Qt::CaseInsensitive) == 0)
                DatabaseError(QStringLiteral("Duplicate database name '%1'").arg(name), this);
    databaseName_ = name;
}

TDatabase* TDatabase::FindDatabase(const QString& name) {
    if (name.isEmpty()) return nullptr;
    for (TDatabase* db : registry())
        if (db->databaseName_.compare(name, Qt::CaseInsensitive) == 0) return db;
    return nullptr;
}

void TDatabase::setConnected(bool on) {
    if (on)
        Open();
    else
        Close();
}

void TDatabase::Open() {
    if (Connected()) return;
    const QString file = params_.Values(QStringLiteral("SERVER NAME"));
    if (file.isEmpty()) DatabaseError(QStringLiteral("No database file given (parameter SERVER NAME)"), this);
    hostdb::OpenOptions options;
    options.create = false;
    std::unique_ptr<hostdb::Session> session = hostdb::Session::open(file, options);
    const QString user = params_.Values(QStringLiteral("USER NAME"));
    if (!user.isEmpty()) session->login(user, params_.Values(QStringLiteral("PASSWORD")));
    // The members change only after the login succeeded: a throw before this destroys the local
    // session and leaves the database unconnected.
    own_ = std::move(session);
    session_ = own_.get();
    if (AfterConnect) AfterConnect(this);
}

void TDatabase::Close() {
    if (!Connected()) return;
    // Datasets close and statements are released before the session goes. Only an owned session is
    // rolled back and destroyed; an attached one keeps its open transaction.
    CloseDataSets();
    releaseQueries();
    if (own_) {
        if (own_->inTransaction()) {
            try {
                own_->rollback();
            } catch (const std::exception&) {
            }
        }
        own_.reset();
    }
    session_ = nullptr;
}

void TDatabase::attachHandle(hostdb::Session* session) {
    // Attaching the same session again leaves its queries open.
    if (session_ == session) return;
    Close();
    session_ = session;
}

void TDatabase::detach() { Close(); }

void TDatabase::checkConnected() const {
    if (!Connected()) DatabaseError(QStringLiteral("Database is not connected"), this);
}

bool TDatabase::InTransaction() const { return session_ && session_->inTransaction(); }

void TDatabase::StartTransaction() {
    checkConnected();
    if (InTransaction()) DatabaseError(QStringLiteral("A transaction is already active"), this);
    session_->begin();
}

void TDatabase::Commit() {
    checkConnected();
    // Without a transaction this does nothing, whereas StartTransaction throws when one is active.
    if (InTransaction()) session_->commit();
}

void TDatabase::Rollback() {
    checkConnected();
    if (InTransaction()) session_->rollback();
}

int TDatabase::DataSetCount() const {
    return int(std::count_if(queries_.begin(), queries_.end(), [](TQuery* q) { return q->Active(); }));
}

TQuery* TDatabase::DataSets(int index) const {
    int i = 0;
    // The index counts active queries only: with closed, open, open, index 1 gives the third.
    for (TQuery* q : queries_)
        if (q->Active() && i++ == index) return q;
    DatabaseError(QStringLiteral("List index out of bounds (%1)").arg(index), this);
}

void TDatabase::CloseDataSets() {
    // Closing one query may unregister others, so the loop runs on a copy and skips those gone
    // from the list.
    const std::vector<TQuery*> queries = queries_;
    for (TQuery* q : queries)
        if (std::find(queries_.begin(), queries_.end(), q) != queries_.end()) q->Close();
}

void TDatabase::registerQuery(TQuery* query) {
    if (std::find(queries_.begin(), queries_.end(), query) == queries_.end()) queries_.push_back(query);
}

void TDatabase::unregisterQuery(TQuery* query) { std::erase(queries_, query); }

void TDatabase::releaseQueries() {
    const std::vector<TQuery*> queries = queries_;
    for (TQuery* q : queries) q->releaseHandle();
    queries_.clear();
}
