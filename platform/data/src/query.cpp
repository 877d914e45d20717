/*
 * Runs an SQL statement as a dataset and saves changes of its current row. An edit of the text
 * passes through sqlChanged, which rebuilds text_ and params_; opening then resolves the database
 * by name, prepares stmt_, fills parameters from the master dataset, binds and executes. The
 * cursor and ExecSQL share stmt_, so it is dropped whenever the text or the database changes. A
 * row is saved by writeChange, which builds the statement from the fields, or by TUpdateSQL, which
 * runs a given statement for each update kind through an inner query. Both leave a modification to
 * data::updateRow where they can, so that only changed columns are written.
 */
#include "data/query.h"

#include "data/database.h"
#include "data/format.h"
#include "data/row_update.h"
#include "rows.h"
#include "sql_text.h"

#include "hostdb/hostdb.h"

#include <algorithm>
#include <new>
#include <set>

// Follows the master's data source of a detail query.
class TQuery::MasterLink : public TDataLink {
public:
    // The query owns this link through master_ and resets it in its destructor, so the raw pointer
    // stays valid as long as the link lives.
    explicit MasterLink(TQuery* query) : query_(query) {}

protected:
    void DataEvent(TDataEvent event, TField* field) override {
        switch (event) {
        case deCheckBrowseMode:
            if (query_->Active()) query_->checkBrowseMode();
            break;
        case deRecordChange:
            // A set field means that one field of the master changed, and the detail stays as it
            // is; a null field means the whole record changed and falls through to masterChanged.
            if (field) break;
            [[fallthrough]];
        case deUpdateState:
        case deDataSetChange:
        case deDataSetScroll:
        case deLayoutChange:
            query_->masterChanged();
            break;
        default:
            break;
        }
    }

private:
    TQuery* query_;
};

namespace {

data::FieldDef defOf(const hostdb::ColumnInfo& c) {
    data::FieldDef d;
    d.name = c.name;
    // A column without a declared type is taken as computed rather than stored; writeChange leaves
    // such a column out of its statements.
    d.tableColumn = !c.declType.isEmpty();
    switch (c.type) {
    case hostdb::ColumnType::Integer:
        // Size 9 gives ftInteger and size 10 gives ftLargeint: nine digits fit 32 bits (999999999
        // is below 2147483647), ten may not. Size 0 also takes ftInteger.
        d.type = c.size == 0 || c.size <= 9 ? ftInteger : ftLargeint;
        break;
    case hostdb::ColumnType::Float:
        d.type = ftFloat;
        d.scale = c.scale;
        break;
    case hostdb::ColumnType::Date:
        d.type = ftDateTime;
        break;
    case hostdb::ColumnType::Blob:
        d.type = ftBlob;
        break;
    case hostdb::ColumnType::Text: {
        // Trimmed and upper-cased, then tested by prefix, so that " clob(10)" counts as a memo
        // too. The choice matters later: writeChange never compares a memo field when it finds a
        // row by its original values.
        const QString decl = c.declType.trimmed().toUpper();
        if (decl.startsWith(QLatin1String("CLOB")) || decl.startsWith(QLatin1String("NCLOB")) ||
            decl.startsWith(QLatin1String("LONG"))) {
            d.type = ftMemo;
        } else {
            d.type = ftString;
            d.size = c.size;
        }
        break;
    }
    default:
        d.type = ftString;
        break;
    }
    return d;
}

}  // namespace

TQuery::TQuery(QObject* owner) : TDataSet(owner) {
    // Keeps text_, params_ and stmt_ in step with the list: any edit reported by sql_ closes the
    // query and drops the old statement.
    sql_.OnChange = [this] { sqlChanged(); };
}

TQuery::~TQuery() {
    // The order matters: the cursor is closed while its statement still exists, the link goes next
    // so that no master event reaches a half-destroyed query, and the database forgets this
    // pointer last.
    closeSilently();
    master_.reset();
    stmt_.reset();
    if (database_) database_->unregisterQuery(this);
}

void TQuery::setDatabaseName(const QString& name) {
    // A name that differs only in case means the same database, so this is allowed on an open
    // query and keeps the statement. Any other name needs a closed query and leaves database_ null
    // until resolveDatabase looks it up.
    if (name.compare(databaseName_, Qt::CaseInsensitive) == 0) {
        databaseName_ = name;
        return;
    }
    checkInactive();
    stmt_.reset();
    if (database_) database_->unregisterQuery(this);
    database_ = nullptr;
    databaseName_ = name;
}

void TQuery::sqlChanged() {
    // Closing comes first because an open cursor still reads from stmt_.
    Close();
    stmt_.reset();
    explicitPrepared_ = false;
    if (paramCheck_) {
        data::ParsedSql parsed = data::parseSql(sql_.Text());
        text_ = parsed.text;
        params_.rebuild(parsed.names);
    } else {
        // With paramCheck_ off the text is sent as written: params_ keeps its present entries, and
        // a double colon is not reduced to a single one as parseSql would do.
        text_ = sql_.Text();
    }
}

// Looks the database up by name on every call, opens it when it is not connected, and raises an
// error for an empty or unknown name.
TDatabase* TQuery::resolveDatabase() {
    if (databaseName_.isEmpty()) DatabaseError(QStringLiteral("Database name missing"), this);
    TDatabase* db = TDatabase::FindDatabase(databaseName_);
    if (!db) DatabaseError(QStringLiteral("Database '%1' not found").arg(databaseName_), this);
    // The same name may lead to another object than last time. The statement belongs to the former
    // database's session, so it is dropped before the query moves over.
    if (db != database_) {
        stmt_.reset();
        if (database_) database_->unregisterQuery(this);
        database_ = db;
    }
    if (!db->Connected()) db->Open();
    return db;
}

// Null until resolveDatabase has run for the current name; asking here does not look it up.
TDatabase* TQuery::Database() const { return database_; }

hostdb::Session& TQuery::session() { return *resolveDatabase()->Handle(); }

void TQuery::ensureStatement() {
    // Must run before the test of stmt_, even when a statement exists: it resets stmt_ when the
    // database has changed.
    TDatabase* db = resolveDatabase();
    if (stmt_) return;
    if (text_.trimmed().isEmpty()) DatabaseError(QStringLiteral("No SQL statement available"), this);
    stmt_ = db->Handle()->prepare(text_);
    db->registerQuery(this);
}

void TQuery::Prepare() {
    ensureStatement();
    // The flag makes ExecSQL keep a statement that returns rows, and makes closeCursor prepare
    // again after it had to drop one.
    explicitPrepared_ = true;
}

void TQuery::UnPrepare() {
    Close();
    stmt_.reset();
    explicitPrepared_ = false;
}

// Leaves the query closed and without a statement but keeps database_ and the name, so that the
// next use simply prepares again.
void TQuery::releaseHandle() {
    Close();
    stmt_.reset();
    explicitPrepared_ = false;
}

// The text is not examined here; for a query with requestLive_, writeChange decides by
// data::singleTable when a row is written.
bool TQuery::CanModify() const { return CachedUpdates() || requestLive_ || UpdateObject(); }

TDataSource* TQuery::DataSource() const { return master_ ? master_->DataSource() : nullptr; }

void TQuery::setDataSource(TDataSource* source) {
    // A query that is its own master would be told to reopen by its own events.
    if (source && source->DataSet() == this) DatabaseError(QStringLiteral("Circular datalinks are not allowed"), this);
    if (!master_) master_ = std::make_unique<MasterLink>(this);
    master_->setDataSource(source);
}

// Takes the values of unbound parameters from master fields of the same name. It also records
// which parameters were fed (masterFed_) and with what (masterKey_), so that masterChanged can
// tell later whether a reopening is needed.
void TQuery::fillMasterParams() {
    masterFed_.clear();
    masterKey_.clear();
    TDataSet* master = master_ ? master_->DataSet() : nullptr;
    if (!master) return;
    for (int i = 0; i < params_.Count(); ++i) {
        TParam* p = params_.Items(i);
        if (p->Bound()) continue;  // set by the screen
        TField* f = master->FindField(p->Name());
        if (!f) {
            // An open master without such a field is an error only if the parameter has no type
            // either; a typed parameter keeps what it holds. A closed master raises nothing here,
            // and bindParams judges the parameter afterwards.
            if (master->Active() && p->DataType() == ftUnknown)
                DatabaseError(QStringLiteral("Field '%1' not found").arg(p->Name()), master);
            continue;
        }
        p->AssignFieldValue(f, f->Value());
        // Keeps the parameter open to the next fill: a bound one would be skipped by the test
        // above, and the detail would stay on the first master row.
        p->setBound(false);
        masterFed_.insert(p->Name().toUpper());
        masterKey_ << p->Value();
    }
}

// Lists the master's present values in the order of params_, as fillMasterParams does for
// masterKey_, because the two lists are compared by index. A field that is gone gives an empty
// value and so keeps its place.
QVariantList TQuery::masterValues() const {
    QVariantList values;
    TDataSet* master = master_ ? master_->DataSet() : nullptr;
    for (int i = 0; i < params_.Count(); ++i) {
        const TParam* p = params_.Items(i);
        if (!masterFed_.count(p->Name().toUpper())) continue;
        const TField* f = master ? master->FindField(p->Name()) : nullptr;
        values << (f ? f->Value() : QVariant());
    }
    return values;
}

void TQuery::masterChanged() {
    if (!Active()) return;
    // Reopens only when a fed value differs. With masterKey_ holding 7, a move to another master
    // row that also has 7 does nothing, while 8 closes and opens the query. Without fed parameters
    // both lists are empty and nothing happens.
    const QVariantList now = masterValues();
    bool same = now.size() == masterKey_.size();
    for (qsizetype i = 0; same && i < now.size(); ++i) same = data::sameValue(now[i], masterKey_[i]);
    if (same) return;
    // Controls stay disabled over both steps so that they do not show the closed state in between;
    // each path out, the failing one included, must enable them again.
    DisableControls();
    try {
        Close();
        Open();
    } catch (...) {
        EnableControls();
        throw;
    }
    EnableControls();
}

void TQuery::bindParams() {
    // The statement may be kept from an earlier run, so its old bindings are removed first.
    stmt_->clearBindings();
    for (int i = 0; i < params_.Count(); ++i) {
        const TParam* p = params_.Items(i);
        // Needs fillMasterParams to have run, since it reads masterFed_. A parameter that was
        // neither set, typed nor fed is refused; one with only a type goes on to bindValue.
        if (!p->Bound() && p->DataType() == ftUnknown && !masterFed_.count(p->Name().toUpper()))
            DatabaseError(QStringLiteral("No value for parameter '%1'").arg(p->Name()), this);
        stmt_->bind(p->Name(), p->bindValue());
    }
}

void TQuery::openCursor() {
    ensureStatement();
    // Tested before execute, so that opening a query on an UPDATE, say, does not run it.
    if (!stmt_->isQuery())
        DatabaseError(QStringLiteral("Error creating cursor handle: the statement returns no rows"), this);
    fillMasterParams();
    bindParams();
    stmt_->execute();
    // fieldDefs and fetchRow both count by this value, so it is taken anew after each execution.
    columnCount_ = stmt_->columnCount();
}

std::vector<data::FieldDef> TQuery::fieldDefs() const {
    std::vector<data::FieldDef> defs;
    if (!stmt_) return defs;
    defs.reserve(size_t(columnCount_));
    // Kept in column order: field number n finds its definition at index n - 1, which writeChange
    // relies on.
    for (int i = 0; i < columnCount_; ++i) defs.push_back(defOf(stmt_->column(i)));
    return defs;
}

bool TQuery::fetchRow(QVariant* values) {
    // The caller must supply columnCount_ slots; at the end of the rows none of them is touched.
    if (!stmt_ || !stmt_->next()) return false;
    // The dataset's row pool hands out null slots, and a large result's slots
    // are cold: each value is built straight into its slot, which is written
    // and never read first (a null QVariant owns nothing to release).
    for (int i = 0; i < columnCount_; ++i) {
        QVariant* slot = values + i;
        Q_ASSERT(slot->isNull() && !slot->isValid());
        try {
            new (slot) QVariant(stmt_->value(i));
        } catch (...) {
            // A failed read still leaves a null QVariant in the slot, because the pool goes on
            // treating it as a live object.
            new (slot) QVariant();
            throw;
        }
    }
    return true;
}

void TQuery::closeCursor() {
    // A statement left in the middle of its rows keeps a read open on the
    // database: drop it (and prepare it again when the screen prepared it).
    if (stmt_ && !FetchComplete()) {
        stmt_.reset();
        if (explicitPrepared_) {
            try {
                ensureStatement();
            } catch (const std::exception&) {
                // Closing does not fail because preparing again did. The flag is cleared, and the
                // next ensureStatement tries once more and reports the error itself.
                explicitPrepared_ = false;
            }
        }
    }
}

void TQuery::ExecSQL() {
    // The dataset must be closed, since this run uses the same stmt_ as an open cursor would.
    checkInactive();
    ensureStatement();
    fillMasterParams();
    bindParams();
    stmt_->execute();
    rowsAffected_ = stmt_->rowsAffected();
    // Output values are copied into the parameters now, because the statement that holds them may
    // be dropped below.
    for (int i = 0; i < params_.Count(); ++i) {
        TParam* p = params_.Items(i);
        if (p->ParamType() == ptOutput || p->ParamType() == ptInputOutput || p->ParamType() == ptResult)
            p->setValue(stmt_->outValue(p->Name()));
    }
    // A statement with rows would be left standing before its first one, so it goes unless Prepare
    // asked to keep it. Others stay for the next run.
    if (stmt_->isQuery() && !explicitPrepared_) stmt_.reset();
}

// Saves the current row of a live query. For table T with key ID = 5 and NAME changed from A to B,
// addChange stores B as P1, the condition becomes "ID = :P2" with 5, and updateRow adds the check
// that NAME still holds A or already holds B.
void TQuery::writeChange(TUpdateKind kind) {
    const QString table = requestLive_ ? data::singleTable(text_) : QString();
    if (table.isEmpty()) DatabaseError(QStringLiteral("Cannot modify a read-only dataset"), this);
    std::vector<TField*> columns;
    for (int i = 0; i < FieldCount(); ++i) {
        TField* f = Fields(i);
        // FieldNo counts from 1 and is reduced by one as an index below, so fields numbered 0 must
        // be left out here.
        if (f->FieldKind() != fkData || f->FieldNo() == 0) continue;
        if (!defs()[size_t(f->FieldNo() - 1)].tableColumn) continue;
        columns.push_back(f);
    }
    hostdb::Params params;
    // Stores a value and returns its placeholder: ":P1" for an empty list, then ":P2". addChange
    // numbers by the same rule on the same list, so the names never clash.
    auto param = [&](const QVariant& v) {
        const QString name = QStringLiteral("P%1").arg(params.size() + 1);
        params.emplace_back(name, v);
        return QLatin1Char(':') + name;
    };
    // Without key fields the row is found by every original value (a change
    // of any column meanwhile refuses the save).
    const bool whereAll = std::none_of(columns.begin(), columns.end(),
                                       [](const TField* f) { return f->ProviderFlags() & pfInKey; });
    // Each call appends the old values to params again, so it is called once per statement. Blob
    // and memo fields are left out when every value is compared.
    auto condition = [&] {
        std::vector<TField*> keys;
        for (TField* f : columns)
            if (f->ProviderFlags() & pfInKey) keys.push_back(f);
        if (whereAll)
            for (TField* f : columns)
                if ((f->ProviderFlags() & pfInWhere) && f->DataType() != ftBlob && f->DataType() != ftMemo)
                    keys.push_back(f);
        QStringList terms;
        for (TField* f : keys) {
            // The value as read is used, so that a row whose key was edited is still found. Null
            // needs its own form because "= NULL" matches no row in SQL.
            const QVariant old = f->OldValue();
            terms << (data::isNullValue(old) ? f->FieldName() + QStringLiteral(" IS NULL")
                                             : f->FieldName() + QStringLiteral(" = ") + param(old));
        }
        return terms.join(QStringLiteral(" AND "));
    };
    auto where = [&] { return QStringLiteral(" WHERE ") + condition(); };
    QString sql;
    switch (kind) {
    case ukInsert: {
        QStringList names, values;
        for (TField* f : columns)
            if (f->ProviderFlags() & pfInUpdate) {
                names << f->FieldName();
                values << param(f->Value());
            }
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(table, names.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
        break;
    }
    case ukModify: {
        // Only the changed columns, each while it still holds what was read.
        std::vector<data::ColumnWrite> writes;
        for (TField* f : columns)
            if (f->ProviderFlags() & pfInUpdate) data::addChange(writes, params, f->FieldName(), f);
        // Built before params is handed over: updateRow takes the list by value and would miss
        // anything added later.
        const QString keys = condition();
        // Without changed columns updateRow runs nothing. It checks the row count itself, hence
        // the return that skips the common execute below.
        data::updateRow(session(), QStringLiteral("UPDATE ") + table, writes, keys, params, this, whereAll);
        return;
    }
    case ukDelete:
        sql = QStringLiteral("DELETE FROM %1").arg(table) + where();
        break;
    }
    // An insert or delete must touch exactly one row; 0 means the row was not found as read, and 2
    // that the condition was not unique.
    if (session().execute(sql, params) != 1) DatabaseError(QStringLiteral("Update failed"), this);
}

// ---------------------------------------------------------------- TUpdateSQL


TUpdateSQL::TUpdateSQL(QObject* owner) : QObject(owner) {
    // The index is the TUpdateKind value, as Query uses it. A query that does not exist yet needs
    // no update, since it takes the text when it is created.
    for (int k = 0; k < 3; ++k)
        sql_[k].OnChange = [this, k] {
            if (queries_[k]) queries_[k]->SQL().Assign(sql_[k].toList());
        };
}

TUpdateSQL::~TUpdateSQL() = default;

void TUpdateSQL::setDataSet(TDataSet* dataSet) {
    // Also ends the round trip should setUpdateObject call back here with the same dataset.
    if (dataSet_ == dataSet) return;
    dataSet_ = dataSet;
    if (dataSet && dataSet->UpdateObject() != this) dataSet->setUpdateObject(this);
}

TQuery* TUpdateSQL::Query(TUpdateKind kind) {
    auto& q = queries_[kind];
    if (!q) {
        q = std::make_unique<TQuery>();
        q->SQL().Assign(sql_[kind].toList());
    }
    // Repeated on each call, so that the inner query follows a dataset whose database name has
    // changed. With a dataset that is no TQuery it keeps its own name.
    if (auto* source = qobject_cast<TQuery*>(dataSet_.data())) q->setDatabaseName(source->DatabaseName());
    return q.get();
}

void TUpdateSQL::SetParams(TUpdateKind kind) {
    if (!dataSet_) DatabaseError(QStringLiteral("No dataset for the update object"), this);
    TQuery* q = Query(kind);
    for (int i = 0; i < q->Params().Count(); ++i) {
        TParam* p = q->Params().Items(i);
        // A parameter OLD_CODE gets the value of CODE as it was read, and CODE gets the present
        // one. Parameters that match no field keep the value they have.
        const bool old = p->Name().startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive);
        TField* f = dataSet_->FindField(old ? p->Name().mid(4) : p->Name());
        if (!f) continue;
        p->AssignFieldValue(f, old ? f->OldValue() : f->Value());
    }
}

void TUpdateSQL::ExecSQL(TUpdateKind kind) {
    TQuery* q = Query(kind);
    // The property "wholeRow" keeps a screen's modify statement as written:
    // one that posts again what its own engine wrote into the row meanwhile.
    if (kind == ukModify && dataSet_ && !property("wholeRow").toBool() && modifyChanged(q)) return;
    q->ExecSQL();
    // Only INSERT, UPDATE and DELETE are judged by their row count; a text that starts with
    // another word, such as a BEGIN block, is not.
    if (data::isDml(q->Text()) && q->RowsAffected() != 1) DatabaseError(QStringLiteral("Update failed"), this);
}

// Runs the modify statement with only the assignments whose values changed,
// each checked against the value read (see data::updateRow); false when the
// statement has another shape and runs as written.
bool TUpdateSQL::modifyChanged(TQuery* q) {
    // A row the cache holds as inserted was never read: no value to keep or check.
    if (dataSet_->UpdateStatus() == usInserted) return false;
    data::UpdateText u;
    // Nothing has been executed at this point, so falling back to the full statement cannot write
    // twice.
    if (!data::splitUpdate(q->Text(), u)) return false;
    hostdb::Params params;
    for (int i = 0; i < q->Params().Count(); ++i) {
        const TParam* p = q->Params().Items(i);
        params.emplace_back(p->Name(), p->bindValue());
    }
    auto paramValue = [&](const QString& name) {
        for (const auto& [n, v] : params)
            if (n.compare(name, Qt::CaseInsensitive) == 0) return v;
        return QVariant();
    };
    std::vector<data::ColumnWrite> writes;
    for (const data::UpdateText::Item& item : u.items) {
        // An assignment of a field the dataset read and nobody changed ("COL =
        // :FIELD") is left out; one that computes (NVL(:X, 0), SYSDATE) runs.
        const QString value = item.text.mid(item.text.indexOf(QLatin1Char('=')) + 1).trimmed();
        // For "NAME = :NAME" the value is ":NAME", just the one parameter, so it can be compared
        // with what was read. An OLD_ parameter always equals the old value and would be dropped
        // wrongly, hence its exclusion.
        if (item.params.size() == 1 && value.compare(QLatin1Char(':') + item.params.front(), Qt::CaseInsensitive) == 0 &&
            !item.params.front().startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive)) {
            const TField* f = dataSet_->FindField(item.params.front());
            if (f && data::sameValue(paramValue(item.params.front()), f->OldValue())) continue;
        }
        data::ColumnWrite w{item.column, item.text, false, {}};
        // Reduces "T.NAME" to NAME for the field lookup. The check is asked for only if that field
        // is a real table column and its value changed; other assignments are written without one.
        const QString column = item.column.section(QLatin1Char('.'), -1);
        if (const TField* f = dataSet_->FindField(column);
            f && dataSet_->fieldIsTableColumn(f) && !data::sameValue(f->Value(), f->OldValue())) {
            w.check = true;
            w.old = f->OldValue();
        }
        writes.push_back(w);
    }
    // Reports success, as otherwise ExecSQL would run the full statement and write back every
    // column.
    if (writes.empty()) return true;
    data::updateRow(q->session(), u.head, writes, u.condition, params, this);
    return true;
}

void TUpdateSQL::Apply(TUpdateKind kind) {
    // The parameters must be filled first, since ExecSQL and modifyChanged work from their values.
    SetParams(kind);
    ExecSQL(kind);
}
