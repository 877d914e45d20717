#pragma once
// Datasets: a result kept as rows fetched on demand, a cursor over them,
// the edit states, events, filters and cached updates. TQuery is the
// dataset of the screens; data sources connect datasets to controls and to
// detail queries.

#include "data/fields.h"
#include "data/types.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

class TDataSource;
class TUpdateSQL;
class TDataLink;

namespace data {
struct Row;
class RowPool;
struct FieldDef {
    QString name;
    TFieldType type = ftUnknown;
    int size = 0;
    int scale = 0;
    bool tableColumn = false;  // a column of a table (not an expression)
};
class Filter;
}  // namespace data

class TDataSet : public QObject {
    Q_OBJECT
public:
    explicit TDataSet(QObject* owner = nullptr);
    ~TDataSet() override;

    // Opening and closing. Open fetches the first row only; navigation
    // fetches what it needs (RecordCount, Last and Locate may fetch all).
    bool Active() const { return state_ != dsInactive; }
    void setActive(bool on);
    void Open() { setActive(true); }
    void Close() { setActive(false); }
    TDataSetState State() const { return state_; }

    // Navigation. Leaving a record in edit or insert state posts it when it
    // was modified and cancels it otherwise.
    void First();
    void Next() { MoveBy(1); }
    void Prior() { MoveBy(-1); }
    void Last();
    int MoveBy(int distance);
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    int RecNo() const;  // 1-based; 0 when empty
    void setRecNo(int recNo);
    int RecordCount();  // fetches every row
    bool IsEmpty() const;

    // Fields "A;B" with values (a QVariantList for several fields).
    // loPartialKey matches text prefixes, loCaseInsensitive ignores case.
    bool Locate(const QString& keyFields, const QVariant& keyValues, TLocateOptions options = 0);
    // The result fields ("A;B" gives a QVariantList) of the first matching
    // row, Null when none; the cursor does not move.
    QVariant Lookup(const QString& keyFields, const QVariant& keyValues, const QString& resultFields);

    TBookmark GetBookmark() const;
    void GotoBookmark(TBookmark bookmark);
    bool BookmarkValid(TBookmark bookmark) const;
    void FreeBookmark(TBookmark& bookmark) { bookmark = 0; }

    // True when the field holds a table's column (not an expression).
    bool fieldIsTableColumn(const TField* field) const;
    // Fields. FieldByName throws EDatabaseError "Field 'X' not found".
    TField* FieldByName(const QString& name) const;
    TField* FindField(const QString& name) const;
    TField* Fields(int index) const;
    int FieldCount() const { return int(fields_.size()); }
    // A persistent field, defined before Open. When a dataset has persistent
    // data fields, they are its fields (in their order) and other columns
    // are not fields; with only calculated or look-up persistent fields,
    // every column gets a field too.
    template <class F>
    F* AddField(const QString& fieldName, TFieldKind kind = fkData) {
        checkInactive();
        auto* f = new F(this);
        f->setFieldName(fieldName);
        f->setFieldKind(kind);
        f->setDataSet(this);
        return f;
    }

    // Editing. Writes of a non-cached dataset happen at Post and Delete.
    void Edit();
    void Insert();
    void Append();
    void Post();
    void Cancel();
    void Delete();
    // Reads the rows again, staying at the same record number.
    void Refresh();
    bool Modified() const { return modified_; }
    virtual bool CanModify() const;

    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return disableCount_ > 0; }

    // Filters: Filter is an expression over fields ("STATUS = 'A' and
    // VALOR > 10", 'ABC*' matches a prefix unless foNoPartialCompare);
    // OnFilterRecord decides too. Both apply while Filtered.
    const QString& Filter() const { return filterText_; }
    void setFilter(const QString& text);
    bool Filtered() const { return filtered_; }
    void setFiltered(bool on);
    TFilterOptions FilterOptions() const { return filterOptions_; }
    void setFilterOptions(TFilterOptions options);

    // Cached updates: Post and Delete keep their changes per row until
    // ApplyUpdates writes them (OnUpdateRecord, else the update object, else
    // statements generated on the query's table); CommitUpdates forgets
    // them, CancelUpdates restores the rows.
    bool CachedUpdates() const { return cachedUpdates_; }
    void setCachedUpdates(bool on);
    void ApplyUpdates();
    void CommitUpdates();
    void CancelUpdates();
    bool UpdatesPending() const;
    TUpdateStatus UpdateStatus() const;
    void RevertRecord();
    TUpdateSQL* UpdateObject() const;
    void setUpdateObject(TUpdateSQL* updateObject);

    TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    TDataSetNotifyEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
    TDataSetNotifyEvent BeforePost, AfterPost, BeforeCancel, AfterCancel;
    TDataSetNotifyEvent BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    TDataSetNotifyEvent OnNewRecord, OnCalcFields;
    std::function<void(TDataSet* DataSet, bool& Accept)> OnFilterRecord;
    std::function<void(TDataSet* DataSet, TUpdateKind UpdateKind, TUpdateAction& UpdateAction)> OnUpdateRecord;
    std::function<void(TDataSet* DataSet, const std::exception& E, TUpdateKind UpdateKind, TUpdateAction& UpdateAction)>
        OnUpdateError;
    std::function<void(TDataSet* DataSet, const std::exception& E, TDataAction& Action)> OnPostError;
    int Tag = 0;

    // For grids: the visible rows fetched so far (0-based indexes), whether
    // the result is complete, fetching more, and values of any row without
    // moving the cursor or firing events.
    int BufferCount() const { return int(view_.size()); }
    bool FetchComplete() const { return fetchDone_; }
    void FetchMore(int rows);
    int CurrentIndex() const { return cur_; }
    QVariant ValueAt(int index, const TField* field) const;
    QString DisplayTextAt(int index, const TField* field) const;
    TBookmark BookmarkAt(int index) const;

    const std::vector<TDataSource*>& dataSources() const { return sources_; }

protected:
    // The cursor of a concrete dataset: openCursor runs the statement,
    // fieldDefs describes its columns (after the first fetch, which settles
    // the types of expressions), fetchRow reads the next row.
    virtual void openCursor() = 0;
    virtual std::vector<data::FieldDef> fieldDefs() const = 0;
    virtual bool fetchRow(QVariant* values) = 0;
    virtual void closeCursor() = 0;
    // Writes one change of the active row with statements of its own (no
    // update object).
    virtual void writeChange(TUpdateKind kind) = 0;
    // Closes without events (destruction, a database going away).
    void closeSilently();
    // Reads the rows again from a new cursor.
    void reopenCursor();
    const std::vector<data::FieldDef>& defs() const { return defs_; }

    // Sends a data event to the data sources (held back while controls are
    // disabled).
    void dataEvent(TDataEvent event, TField* field = nullptr);
    void checkActive() const;
    void checkInactive() const;
    void checkBrowseMode();
    // The row whose values fields show and statements take.
    data::Row* activeRow() const;

private:
    friend class TField;
    friend class TDataSource;
    struct RowScope;

    // Fields.
    void registerField(TField* field);
    void unregisterField(TField* field);
    void createFields(const std::vector<data::FieldDef>& defs);
    void destroyAutoFields();
    const QVariant& fieldValue(const TField* field) const;
    QVariant fieldOldValue(const TField* field) const;
    void setFieldValue(TField* field, const QVariant& value);
    void calculateFields(data::Row* row) const;
    TField* newField(const data::FieldDef& def);
    std::vector<TField*> fieldList(const QString& names) const;

    // Rows.
    bool fetchOne();
    bool ensureIndex(int index);
    void fetchAll();
    bool accepts(data::Row* row) const;
    void rebuildView();
    int rowPosition(const data::Row* row) const;  // index in rows_
    int viewIndexOf(quint64 id) const;
    void removeRow(data::Row* row);
    void clearRows();
    bool matches(data::Row* row, const std::vector<TField*>& fields, const QVariantList& values,
                 TLocateOptions options) const;
    int findRow(const std::vector<TField*>& fields, const QVariantList& values, TLocateOptions options);

    // States.
    void setState(TDataSetState state);
    void updateRecord();
    void insertRecord(bool append);
    void internalPost();
    void checkRequired();
    void checkCanModify() const;
    void fire(const TDataSetNotifyEvent& handler);
    void applyRow(data::Row* row, TUpdateKind kind);
    void restoreRow(data::Row* row);
    void sendToSources(TDataEvent event, TField* field);
    void attachSource(TDataSource* source);
    void detachSource(TDataSource* source);

    TDataSetState state_ = dsInactive;
    std::vector<TField*> fields_;
    std::vector<data::FieldDef> defs_;
    int calcCount_ = 0;
    std::vector<int> floatColumns_;
    std::unique_ptr<data::RowPool> pool_;
    int columns_ = 0;  // values per row
    std::vector<data::Row*> rows_;  // every fetched and inserted row, in order
    std::vector<data::Row*> view_;  // the rows shown: filtered, without cached deletes
    int cur_ = -1;
    bool bof_ = true, eof_ = true;
    bool fetchDone_ = true;
    data::Row* prefetched_ = nullptr;
    data::Row* editRow_ = nullptr;
    std::vector<QVariant> editBuf_;
    bool modified_ = false;
    mutable data::Row* tempRow_ = nullptr;
    mutable bool calculating_ = false;
    bool cachedUpdates_ = false;
    QPointer<TUpdateSQL> updateObject_;
    QString filterText_;
    bool filtered_ = false;
    TFilterOptions filterOptions_ = 0;
    std::unique_ptr<data::Filter> filter_;
    int disableCount_ = 0;
    TDataSetState disableState_ = dsInactive;
    TDataEvent enableEvent_ = deDataSetChange;
    std::vector<TDataSource*> sources_;
};

// Links a data source to whoever follows its dataset (detail queries,
// controls): every data event of the dataset reaches DataEvent.
class TDataLink {
public:
    TDataLink() = default;
    TDataLink(const TDataLink&) = delete;
    TDataLink& operator=(const TDataLink&) = delete;
    virtual ~TDataLink();
    TDataSource* DataSource() const { return source_; }
    void setDataSource(TDataSource* source);
    TDataSet* DataSet() const;
    bool Active() const;

protected:
    friend class TDataSource;
    virtual void DataEvent(TDataEvent event, TField* field) = 0;

private:
    TDataSource* source_ = nullptr;
};

// The link between a dataset and its controls. Controls either connect to
// the signals (emitted synchronously, inside the dataset's operation) or
// derive a TDataLink.
class TDataSource : public QObject {
    Q_OBJECT
public:
    explicit TDataSource(QObject* owner = nullptr);
    ~TDataSource() override;

    TDataSet* DataSet() const { return dataSet_; }
    void setDataSet(TDataSet* dataSet);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool on);
    // The dataset's state; dsInactive without a dataset or while disabled.
    TDataSetState State() const;

    // Field is the changed field for a field change, null for whole
    // records, scrolling and dataset changes.
    std::function<void(QObject* Sender, TField* Field)> OnDataChange;
    TNotifyEvent OnStateChange;
    // Before a record is posted: controls write what is being typed.
    TNotifyEvent OnUpdateData;

Q_SIGNALS:
    void dataEvent(TDataEvent event, TField* field);
    void stateChanged();
    void dataChanged(TField* field);
    void updateData();

private:
    friend class TDataSet;
    friend class TDataLink;
    void notify(TDataEvent event, TField* field);
    void broadcast(TDataEvent event, TField* field);
    TDataSet* dataSet_ = nullptr;
    bool enabled_ = true;
    std::vector<TDataLink*> links_;
};
