#pragma once
// TDatabase: a named connection to the host database that queries find by
// name. It either adopts a session opened by someone else (the host's
// connection) or opens and logs in by itself from its Params:
//   SERVER NAME=<database file>   USER NAME=<user>   PASSWORD=<password>
// (without USER NAME the session stays the schema owner). The password is
// only passed to the login and never shown in an error.

#include "data/types.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

namespace hostdb {
class Session;
}

class TQuery;

class TDatabase : public QObject {
    Q_OBJECT
public:
    explicit TDatabase(QObject* owner = nullptr);
    ~TDatabase() override;

    // The alias queries use ("Data_Base"); names compare case-insensitively
    // and two databases may not share one.
    const QString& DatabaseName() const { return databaseName_; }
    void setDatabaseName(const QString& name);
    // The database of that name, or null.
    static TDatabase* FindDatabase(const QString& name);

    TStrings& Params() { return params_; }
    const TStrings& Params() const { return params_; }

    bool Connected() const { return session_ != nullptr; }
    void setConnected(bool on);
    // Opens the file of SERVER NAME and logs in; then AfterConnect runs.
    void Open();
    // Closes the datasets; an own session is closed, an adopted one left.
    void Close();
    // Adopts a session owned by someone else: no login, no AfterConnect.
    void attachHandle(hostdb::Session* session);
    void detach();
    hostdb::Session* Handle() const { return session_; }

    bool InTransaction() const;
    void StartTransaction();
    void Commit();
    void Rollback();

    // The open datasets on this database.
    int DataSetCount() const;
    TQuery* DataSets(int index) const;
    void CloseDataSets();

    TNotifyEvent AfterConnect;

    // Queries that prepared a statement on this database register here, so
    // that closing it releases them first.
    void registerQuery(TQuery* query);
    void unregisterQuery(TQuery* query);

private:
    void checkConnected() const;
    void releaseQueries();
    QString databaseName_;
    TStrings params_;
    hostdb::Session* session_ = nullptr;
    std::unique_ptr<hostdb::Session> own_;
    std::vector<TQuery*> queries_;
};
