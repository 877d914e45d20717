#pragma once
// TQuery: a dataset over an SQL statement on a database found by name;
// TUpdateSQL: the statements that write a query's cached changes.

#include "data/database.h"
#include "data/dataset.h"
#include "data/params.h"

#include <memory>
#include <set>

namespace hostdb {
class Statement;
class Session;
}  // namespace hostdb

class TDatabase;

class TQuery : public TDataSet {
    Q_OBJECT
public:
    explicit TQuery(QObject* owner = nullptr);
    ~TQuery() override;

    // The database, found by name (case-insensitively) when the query is
    // prepared or opened; it connects when it is not connected yet.
    const QString& DatabaseName() const { return databaseName_; }
    void setDatabaseName(const QString& name);
    TDatabase* Database() const;

    // The statement as lines. Changing it closes the query and, with
    // ParamCheck, parses the parameters again (":NAME"; "::" is a colon),
    // keeping the values of parameters whose names stay.
    TStrings& SQL() { return sql_; }
    const TStrings& SQL() const { return sql_; }
    // The text sent to the database.
    const QString& Text() const { return text_; }
    bool ParamCheck() const { return paramCheck_; }
    void setParamCheck(bool on) { paramCheck_ = on; }
    TParams& Params() { return params_; }
    const TParams& Params() const { return params_; }
    int ParamCount() const { return params_.Count(); }
    TParam* ParamByName(const QString& name) const { return params_.ParamByName(name); }

    void Prepare();
    void UnPrepare();
    bool Prepared() const { return bool(stmt_); }
    // Runs a statement that returns no rows (DML, DDL, a BEGIN ... END;
    // block); output parameters take the values the block left.
    void ExecSQL();
    int RowsAffected() const { return rowsAffected_; }

    // Live queries write at Post and Delete (through the update object, or
    // statements generated on the one table of the query).
    bool RequestLive() const { return requestLive_; }
    void setRequestLive(bool on) { requestLive_ = on; }
    bool CanModify() const override;

    // Master-detail: parameters not set by the screen take the values of the
    // master's fields of the same name; the query opens again when the
    // master moves to a record with other values.
    TDataSource* DataSource() const;
    void setDataSource(TDataSource* source);

    // The session of the database (connecting it when needed).
    hostdb::Session& session();
    // Closes and releases the statement: the database is going away.
    void releaseHandle();

protected:
    void openCursor() override;
    std::vector<data::FieldDef> fieldDefs() const override;
    bool fetchRow(QVariant* values) override;
    void closeCursor() override;
    void writeChange(TUpdateKind kind) override;

private:
    class MasterLink;
    void sqlChanged();
    TDatabase* resolveDatabase();
    void ensureStatement();
    void fillMasterParams();
    void bindParams();
    void masterChanged();
    QVariantList masterValues() const;

    QString databaseName_;
    QPointer<TDatabase> database_;
    TStrings sql_;
    QString text_;
    bool paramCheck_ = true;
    TParams params_;
    std::unique_ptr<hostdb::Statement> stmt_;
    bool explicitPrepared_ = false;
    int columnCount_ = 0;
    int rowsAffected_ = 0;
    bool requestLive_ = false;
    std::unique_ptr<MasterLink> master_;
    std::set<QString> masterFed_;  // parameters that take the master's values (upper case)
    QVariantList masterKey_;  // their values at the last open
};

class TUpdateSQL : public QObject {
    Q_OBJECT
public:
    explicit TUpdateSQL(QObject* owner = nullptr);
    ~TUpdateSQL() override;

    // ":X" takes the new value of field X, ":OLD_X" its old value.
    TStrings& InsertSQL() { return sql_[ukInsert]; }
    TStrings& ModifySQL() { return sql_[ukModify]; }
    TStrings& DeleteSQL() { return sql_[ukDelete]; }
    TStrings& SQL(TUpdateKind kind) { return sql_[kind]; }

    // The dataset whose changes this writes (set by setUpdateObject).
    TDataSet* DataSet() const { return dataSet_; }
    void setDataSet(TDataSet* dataSet);
    // The query that runs the statement of a kind, on the dataset's database.
    TQuery* Query(TUpdateKind kind);
    // Fills the statement's parameters from the dataset's record.
    void SetParams(TUpdateKind kind);
    // Runs the statement; an INSERT, UPDATE or DELETE must change exactly
    // one row, or EDatabaseError "Update failed".
    void ExecSQL(TUpdateKind kind);
    void Apply(TUpdateKind kind);

private:
    bool modifyChanged(TQuery* q);

    TStrings sql_[3];
    std::unique_ptr<TQuery> queries_[3];
    QPointer<TDataSet> dataSet_;
};
