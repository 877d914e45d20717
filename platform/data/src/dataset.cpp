/*
 * Keeps a table of records in memory over a forward-reading cursor, with lazy fetching,
 * navigation, editing, filtering, calculated fields and cached updates. Rows come from fetchRow
 * into pool storage, are held in rows_, and those that pass the filter are listed in view_, which
 * cur_ indexes. Field access goes through activeRow: a RowScope can point it at another row for a
 * while, otherwise it follows the cursor. An edit lives in editBuf_ until internalPost moves it
 * into the row. Changes travel as events from the dataset to its sources and on to their links;
 * handlers may change the dataset, so state is rechecked after many of them.
 */
#include "data/dataset.h"

#include "data/format.h"
#include "data/query.h"
#include "dataset_filter.h"
#include "rows.h"

#include <algorithm>
#include <memory>

using data::Row;

namespace data {

// Two nulls are the same and a null never equals a value. Numeric types compare by value across
// types, so Int 2 equals Double 2.0; other pairs are left to QVariant's own comparison.
bool sameValue(const QVariant& a, const QVariant& b) {
    const bool an = isNullValue(a), bn = isNullValue(b);
    if (an || bn) return an == bn;
    auto numeric = [](const QVariant& v) {
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Short:
        case QMetaType::UShort:
            return true;
        default:
            return false;
        }
    };
    if (numeric(a) && numeric(b)) {
        if (a.typeId() == QMetaType::Double || b.typeId() == QMetaType::Double) return a.toDouble() == b.toDouble();
        return a.toLongLong() == b.toLongLong();
    }
    return a == b;
}

// Rows and their values sit in heap arrays that a block owns, so adding a block to the vector
// never moves a Row already handed out. rows_, view_ and editRow_ depend on those pointers staying
// put.
Row* RowPool::allocate(int columns) {
    const size_t need = size_t(std::max(columns, 0));
    for (; current_ < blocks_.size(); ++current_) {
        Block& b = blocks_[current_];
        // A block can run out of value slots before row slots when it was sized for fewer columns
        // and reused after clear. A block made for 10 rows of 3 columns has 30 slots: at 7 columns
        // it takes 4 rows (28), and a fifth would need 35.
        if (b.rowsUsed < b.rowCap && b.valuesUsed + need <= b.valueCap) break;
    }
    if (current_ == blocks_.size()) {
        Block b;
        // Capacity doubles from block to block up to kLastBlock, so small results stay cheap and
        // large ones need few allocations.
        b.rowCap = blocks_.empty() ? kFirstBlock : std::min(blocks_.back().rowCap * 2, kLastBlock);
        b.rows = std::make_unique<Row[]>(b.rowCap);
        b.valueCap = b.rowCap * need;
        if (b.valueCap > 0) b.values = std::make_unique<QVariant[]>(b.valueCap);
        blocks_.push_back(std::move(b));
    }
    Block& b = blocks_[current_];
    Row* r = &b.rows[b.rowsUsed++];  // fresh, or reset by releaseLast or clear
    r->values = need > 0 ? &b.values[b.valuesUsed] : nullptr;
    b.valuesUsed += need;
    lastColumns_ = columns;
    return r;
}

// Undoes the latest allocate and nothing earlier, because lastColumns_ remembers a single call.
// fetchOne and setActive use it when the slot they took turns out to have no record.
void RowPool::releaseLast() {
    Block& b = blocks_[current_];
    Row* r = &b.rows[--b.rowsUsed];
    // allocate hands out slots without clearing them, so they have to be reset here.
    for (int i = 0; i < lastColumns_; ++i) r->values[i] = QVariant();
    *r = Row();
    b.valuesUsed -= size_t(std::max(lastColumns_, 0));
    lastColumns_ = 0;
}

// Keeps the blocks for reuse and rebuilds just the used part of each, as the rest is still fresh.
// Row pointers from before now refer to blank slots, so callers must also empty rows_, view_ and
// prefetched_.
void RowPool::clear() {
    for (Block& b : blocks_) {
        for (size_t i = 0; i < b.rowsUsed; ++i) {
            std::destroy_at(&b.rows[i]);
            std::construct_at(&b.rows[i]);
        }
        for (size_t i = 0; i < b.valuesUsed; ++i) {
            std::destroy_at(&b.values[i]);
            std::construct_at(&b.values[i]);
        }
        b.rowsUsed = b.valuesUsed = 0;
    }
    current_ = 0;
    lastColumns_ = 0;
}

}  // namespace data

namespace {

// fieldValue returns a reference, so "no value" needs an object that outlives the call.
const QVariant kNull;
// Shared by all datasets and raised before use, so the first id is 1 and 0 is free to mean "no
// bookmark". A row read again after Refresh gets a new id, and bookmarks taken earlier no longer
// match.
quint64 gNextRowId = 0;

// Blanks around names and empty parts are dropped: " ID ; ;Name" gives "ID" and "Name".
QStringList splitNames(const QString& names) {
    QStringList out;
    for (const QString& n : names.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString t = n.trimmed();
        if (!t.isEmpty()) out << t;
    }
    return out;
}

// Decides which key fields matches compares as numbers; booleans are among them and so are not
// compared as text.
bool isNumberType(TFieldType t) {
    return t == ftSmallint || t == ftInteger || t == ftLargeint || t == ftFloat || t == ftCurrency || t == ftBCD ||
           t == ftBoolean;
}

}  // namespace

// Makes a row the active record for field reads while it lives.
struct TDataSet::RowScope {
    // The previous row is saved, not assumed null, so scopes can nest, for example when a filter
    // reads a calculated field.
    RowScope(const TDataSet* ds, Row* row) : ds_(ds), saved_(ds->tempRow_) { ds->tempRow_ = row; }
    ~RowScope() { ds_->tempRow_ = saved_; }
    const TDataSet* ds_;
    Row* saved_;
};

// Holds a state for the duration of an event and restores the previous one.
namespace {
struct StateScope {
    // Writes the state directly and not through setState, so sources get no deUpdateState for
    // these short-lived states. The destructor restores it even when a handler throws.
    StateScope(TDataSetState& state, TDataSetState temp) : ref(state), saved(state) { state = temp; }
    ~StateScope() { ref = saved; }
    TDataSetState& ref;
    TDataSetState saved;
};
}  // namespace

TDataSet::TDataSet(QObject* owner) : QObject(owner), pool_(std::make_unique<data::RowPool>()) {}

// Sources and persistent fields can outlive the dataset, so their back pointers are cleared.
// Otherwise ~TDataSource would call detachSource on a destroyed object.
TDataSet::~TDataSet() {
    for (TDataSource* s : sources_) s->dataSet_ = nullptr;
    sources_.clear();
    for (TField* f : fields_) {
        f->dataSet_ = nullptr;
        if (!f->persistent_) delete f;
    }
    fields_.clear();
}

// ---------------------------------------------------------------- fields

void TDataSet::registerField(TField* field) {
    // Fields get their column and calc indexes in createFields during open, so one added later
    // would have none.
    checkInactive();
    fields_.push_back(field);
}

void TDataSet::unregisterField(TField* field) { std::erase(fields_, field); }

// The first match wins, and an unknown name gives null, where FieldByName raises an error.
TField* TDataSet::FindField(const QString& name) const {
    // Case folding keeps a name's length: names of other lengths never match.
    for (TField* f : fields_) {
        const QString& n = f->FieldName();
        if (n.size() == name.size() && n.compare(name, Qt::CaseInsensitive) == 0) return f;
    }
    return nullptr;
}

TField* TDataSet::FieldByName(const QString& name) const {
    TField* f = FindField(name);
    if (!f) DatabaseError(QStringLiteral("Field '%1' not found").arg(name), this);
    return f;
}

TField* TDataSet::Fields(int index) const {
    if (index < 0 || index >= FieldCount())
        DatabaseError(QStringLiteral("List index out of bounds (%1)").arg(index), this);
    return fields_[size_t(index)];
}

// Keeps the order of the names, which callers pair by position with key values. One unknown name
// raises an error for the whole list.
std::vector<TField*> TDataSet::fieldList(const QString& names) const {
    std::vector<TField*> out;
    for (const QString& n : splitNames(names)) out.push_back(FieldByName(n));
    return out;
}

// The caller has to place the new field in fields_. As long as it isn't marked persistent,
// destroyAutoFields deletes it on close.
TField* TDataSet::newField(const data::FieldDef& def) {
    TField* f = nullptr;
    switch (def.type) {
    case ftSmallint:
        f = new TSmallintField(this);
        break;
    case ftInteger:
        f = new TIntegerField(this);
        break;
    case ftLargeint:
        f = new TLargeintField(this);
        break;
    case ftFloat:
    case ftCurrency:
        f = new TFloatField(this);
        break;
    case ftBCD:
        f = new TBCDField(this);
        break;
    case ftDate:
        f = new TDateField(this);
        break;
    case ftDateTime:
    case ftTime:
        f = new TDateTimeField(this);
        break;
    case ftBlob:
        f = new TBlobField(this);
        break;
    case ftMemo:
        f = new TMemoField(this);
        break;
    // Types without a case of their own are read through a string field.
    default:
        f = new TStringField(this);
        break;
    }
    f->fieldName_ = def.name;
    f->size_ = def.size;
    f->precision_ = def.scale;
    f->dataSet_ = this;
    return f;
}

// Binds fields to columns in one of two ways. If a data field already exists, the existing ones
// are matched by name and no others are made, so some columns may have no field. If none exists,
// one field is made per column. In both cases calculated and lookup fields are then numbered
// separately.
void TDataSet::createFields(const std::vector<data::FieldDef>& defs) {
    defs_ = defs;
    // Gives the index of the first column with that name, ignoring case, or -1.
    auto column = [&](const QString& name) {
        for (size_t i = 0; i < defs_.size(); ++i)
            if (defs_[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
        return -1;
    };
    const bool persistentData = std::any_of(fields_.begin(), fields_.end(),
                                            [](TField* f) { return f->FieldKind() == fkData; });
    if (persistentData) {
        for (TField* f : fields_) {
            if (f->FieldKind() != fkData) continue;
            f->valueIndex_ = column(f->FieldName());
            if (f->valueIndex_ < 0) DatabaseError(QStringLiteral("Field '%1' not found").arg(f->FieldName()), this);
            // A size of 0 counts as not set and is taken from the column.
            if (f->size_ == 0) f->size_ = defs_[size_t(f->valueIndex_)].size;
        }
    } else {
        std::vector<TField*> all;
        for (size_t i = 0; i < defs_.size(); ++i) {
            TField* f = newField(defs_[i]);
            f->valueIndex_ = int(i);
            all.push_back(f);
        }
        // What fields_ holds here is calculated or lookup fields, and they go after the columns.
        // With 3 columns and one lookup field, the lookup is Fields(3) but has calcIndex_ 0.
        all.insert(all.end(), fields_.begin(), fields_.end());
        fields_ = std::move(all);
    }
    calcCount_ = 0;
    floatColumns_.clear();
    for (TField* f : fields_) {
        if (f->FieldKind() != fkData) {
            // valueIndex_ points into Row::values and calcIndex_ into Row::calc. fieldValue tests
            // calcIndex_ first, so the two numberings don't collide.
            f->calcIndex_ = calcCount_++;
            f->valueIndex_ = -1;
        } else if (f->DataType() == ftFloat || f->DataType() == ftBCD || f->DataType() == ftCurrency) {
            // fetchOne turns the values of these columns into Double.
            floatColumns_.push_back(f->valueIndex_);
        }
    }
}

// Runs on close and after a failed open. Persistent fields stay but lose their indexes, so they
// read as null until the next open binds them again.
void TDataSet::destroyAutoFields() {
    std::vector<TField*> keep;
    for (TField* f : fields_) {
        if (f->persistent_) {
            f->valueIndex_ = -1;
            f->calcIndex_ = -1;
            keep.push_back(f);
        } else {
            // With no dataset to reach, the field can't alter fields_ through it while this loop
            // is walking the list.
            f->dataSet_ = nullptr;
            delete f;
        }
    }
    fields_ = std::move(keep);
    defs_.clear();
    calcCount_ = 0;
}

// A row set by RowScope takes precedence over the cursor. The result is null when the dataset is
// closed or empty, since cur_ is then -1.
Row* TDataSet::activeRow() const {
    if (tempRow_) return tempRow_;
    if (cur_ < 0 || cur_ >= int(view_.size())) return nullptr;
    return view_[size_t(cur_)];
}

// The reference points into the row or the edit buffer, so it is good only until either changes.
const QVariant& TDataSet::fieldValue(const TField* field) const {
    Row* r = activeRow();
    if (!r) return kNull;
    if (field->calcIndex_ >= 0) {
        // Calculated values are worked out on first read. Code that changes a row or moves to it
        // clears calcValid to force a new calculation.
        if (!r->calcValid) calculateFields(r);
        return size_t(field->calcIndex_) < r->calc.size() ? r->calc[size_t(field->calcIndex_)] : kNull;
    }
    const int i = field->valueIndex_;
    if (i < 0 || i >= columns_) return kNull;
    // The row under edit reads from its buffer however it was reached, through the cursor or a
    // RowScope.
    return r == editRow_ ? editBuf_[size_t(i)] : r->values[i];
}

// FieldNo counts from 1, with 0 for a field without a column, so FieldNo 1 looks at defs_[0].
bool TDataSet::fieldIsTableColumn(const TField* field) const {
    if (!field || field->DataSet() != this || field->FieldKind() != fkData || field->FieldNo() == 0) return false;
    const size_t i = size_t(field->FieldNo() - 1);
    return i < defs_.size() && defs_[i].tableColumn;
}

// Gives the value before the change. During an edit that is still r->values, since new values wait
// in editBuf_.
QVariant TDataSet::fieldOldValue(const TField* field) const {
    Row* r = activeRow();
    const int i = field->valueIndex_;
    if (!r || i < 0 || i >= columns_) return {};
    // orig is filled by the first cached post and not by later ones. If 5 is posted as 6 and then
    // as 7, the old value is still 5.
    if (!r->orig.empty()) return r->orig[size_t(i)];
    if (r->status == usInserted || (r == editRow_ && state_ == dsInsert)) return {};
    return r->values[i];
}

// Calculated and lookup values go straight into the row's calc list, while column values go to
// editBuf_ and become part of the row on Post.
void TDataSet::setFieldValue(TField* field, const QVariant& value) {
    Row* r = activeRow();
    if (field->calcIndex_ >= 0) {
        if (!(state_ == dsCalcFields || state_ == dsEdit || state_ == dsInsert))
            DatabaseError(QStringLiteral("Dataset not in edit or insert mode"), this);
        if (!r) return;
        if (r->calc.size() < size_t(calcCount_)) r->calc.resize(size_t(calcCount_));
        r->calc[size_t(field->calcIndex_)] = value;
        // No event during calculation: the value is being derived for a read and is not a change
        // by the user.
        if (!calculating_) dataEvent(deFieldChange, field);
        return;
    }
    // Comparing with editRow_ stops a write to another row that a RowScope has made active during
    // an edit.
    if (!(state_ == dsEdit || state_ == dsInsert) || !r || r != editRow_)
        DatabaseError(QStringLiteral("Dataset not in edit or insert mode"), this);
    if (field->ReadOnly())
        DatabaseError(QStringLiteral("Field '%1' cannot be modified").arg(field->DisplayName()), this);
    QVariant& slot = editBuf_[size_t(field->valueIndex_)];
    if (field->OnValidate) {
        QVariant old = slot;
        // The handler reads the new value through the field itself, so it must be in the buffer
        // before the call and be taken back if the handler throws.
        slot = value;
        try {
            field->OnValidate(field);
        } catch (...) {
            // The handler may have posted or cancelled, which empties editBuf_, so the old value
            // goes back only if this row is still under edit.
            if (editRow_ == r) editBuf_[size_t(field->valueIndex_)] = old;
            throw;
        }
    } else {
        slot = value;
    }
    modified_ = true;
    field->modified_ = true;
    // Calculated fields may depend on this column, so they are worked out again on the next read.
    r->calcValid = false;
    dataEvent(deFieldChange, field);
    if (field->OnChange) field->OnChange(field);
}

// Fills the calc values of one row. It is const because plain field reads trigger it. calcValid is
// set before any handler runs, so reading a calculated field inside OnCalcFields does not start
// the calculation over.
void TDataSet::calculateFields(Row* row) const {
    auto* self = const_cast<TDataSet*>(this);
    row->calc.assign(size_t(calcCount_), QVariant());
    row->calcValid = true;
    // While one row is being calculated, another row reached from it is not: its calculated fields
    // stay null.
    if (calculating_ || calcCount_ == 0) return;
    RowScope scope(this, row);
    StateScope state(self->state_, dsCalcFields);
    calculating_ = true;
    try {
        for (TField* f : fields_) {
            // Lookup fields are filled first, so OnCalcFields can build on their results. One
            // whose lookup dataset is missing or closed stays null.
            if (f->FieldKind() != fkLookup) continue;
            TDataSet* lookup = f->LookupDataSet();
            if (!lookup || !lookup->Active()) continue;
            QVariantList keys;
            for (TField* k : fieldList(f->KeyFields())) keys << k->Value();
            // A single key is passed bare and several as a list, the two forms that keyList takes
            // apart at the other end.
            row->calc[size_t(f->calcIndex_)] = lookup->Lookup(
                f->LookupKeyFields(), keys.size() == 1 ? keys[0] : QVariant(keys), f->LookupResultField());
        }
        if (OnCalcFields) OnCalcFields(self);
    } catch (...) {
        calculating_ = false;
        throw;
    }
    calculating_ = false;
}

// ---------------------------------------------------------------- rows

bool TDataSet::accepts(Row* row) const {
    // Either the filter text or the handler is enough to filter; if both are present, a row must
    // pass both.
    if (!filtered_ || (!filter_ && !OnFilterRecord)) return true;
    RowScope scope(this, row);
    StateScope state(const_cast<TDataSet*>(this)->state_, dsFilter);
    bool ok = true;
    if (filter_) ok = filter_->accepts(*this, filterOptions_);
    // The handler receives ok as true and rejects the row by clearing it. It isn't asked about
    // rows the filter text has already refused.
    if (ok && OnFilterRecord) OnFilterRecord(const_cast<TDataSet*>(this), ok);
    return ok;
}

// Adds the next record to rows_, and to view_ if it is shown. A true result therefore doesn't mean
// that view_ has grown, which is why ensureIndex loops.
bool TDataSet::fetchOne() {
    if (fetchDone_) return false;
    // Opening has already read one row, so that one is used before the cursor is asked for more.
    Row* row = std::exchange(prefetched_, nullptr);
    if (!row) {
        row = pool_->allocate(columns_);
        if (!fetchRow(row->values)) {
            pool_->releaseLast();
            fetchDone_ = true;
            return false;
        }
    }
    row->id = ++gNextRowId;
    // Done before the filter runs, so filters and handlers see doubles in these columns whatever
    // type the cursor delivered.
    for (int c : floatColumns_) {
        QVariant& v = row->values[c];
        if (!v.isNull() && v.typeId() != QMetaType::Double) v = QVariant(v.toDouble());
    }
    // Rejected rows are kept too, so that a changed filter can be applied again without another
    // read.
    rows_.push_back(row);
    row->accepted = accepts(row);
    if (row->shown()) view_.push_back(row);
    return true;
}

// Fetches until view_ reaches the index or the cursor ends. Rejected rows don't count: with 3 rows
// in view, index 4 needs two more that pass. A negative index fetches nothing and gives false.
bool TDataSet::ensureIndex(int index) {
    while (index >= int(view_.size()) && fetchOne()) {
    }
    return index >= 0 && index < int(view_.size());
}

void TDataSet::fetchAll() {
    while (fetchOne()) {
    }
}

// Counts rows that pass the filter: with 100 in view, asking for 50 more means reaching index 149.
void TDataSet::FetchMore(int rows) {
    if (Active() && rows > 0) ensureIndex(int(view_.size()) + rows - 1);
}

// Leaves cur_ as it was, so the caller must set the cursor again afterwards.
void TDataSet::rebuildView() {
    view_.clear();
    for (Row* r : rows_)
        if (r->shown()) view_.push_back(r);
}

int TDataSet::rowPosition(const Row* row) const {
    const auto it = std::find(rows_.begin(), rows_.end(), row);
    return it == rows_.end() ? -1 : int(it - rows_.begin());
}

// Finds rows in view only; one that is filtered out, deleted or not yet fetched gives -1.
int TDataSet::viewIndexOf(quint64 id) const {
    if (id == 0) return -1;
    for (size_t i = 0; i < view_.size(); ++i)
        if (view_[i]->id == id) return int(i);
    return -1;
}

// Takes the row out of both lists but leaves cur_ alone, so callers must bring the cursor back
// into range. The Row object stays in the pool, and a pointer to it can still be read.
void TDataSet::removeRow(Row* row) {
    std::erase(view_, row);
    if (tempRow_ == row) tempRow_ = nullptr;
    const int pos = rowPosition(row);
    if (pos >= 0) rows_.erase(rows_.begin() + pos);
    for (int i = 0; i < columns_; ++i) row->values[i] = QVariant();  // the slot stays in the pool until Close
    row->orig.clear();
    row->calc.clear();
}

// Drops the pointers into the pool along with its contents. fetchDone_ is left to the caller,
// because opening and closing need opposite values.
void TDataSet::clearRows() {
    view_.clear();
    rows_.clear();
    prefetched_ = nullptr;
    pool_->clear();
    editRow_ = nullptr;
    editBuf_.clear();
    tempRow_ = nullptr;
    cur_ = -1;
    bof_ = eof_ = true;
    modified_ = false;
}

// Reads another record without moving the cursor or fetching: an index beyond the rows in view
// gives an empty value.
QVariant TDataSet::ValueAt(int index, const TField* field) const {
    if (index < 0 || index >= int(view_.size()) || field->DataSet() != this) return {};
    RowScope scope(this, view_[size_t(index)]);
    return field->Value();
}

TBookmark TDataSet::BookmarkAt(int index) const {
    return index >= 0 && index < int(view_.size()) ? view_[size_t(index)]->id : 0;
}

QString TDataSet::DisplayTextAt(int index, const TField* field) const {
    if (index < 0 || index >= int(view_.size()) || field->DataSet() != this) return {};
    RowScope scope(this, view_[size_t(index)]);
    return field->DisplayText();
}

// ---------------------------------------------------------------- events

void TDataSet::fire(const TDataSetNotifyEvent& handler) {
    if (handler) handler(this);
}

void TDataSet::setState(TDataSetState state) {
    if (state_ == state) return;
    state_ = state;
    dataEvent(deUpdateState);
}

void TDataSet::dataEvent(TDataEvent event, TField* field) {
    if (disableCount_ > 0) {
        // While controls are disabled events are dropped, but a close or a layout change is
        // remembered, so that EnableControls sends deLayoutChange in place of deDataSetChange.
        if ((event == deUpdateState && state_ == dsInactive) || event == deLayoutChange) enableEvent_ = deLayoutChange;
        return;
    }
    sendToSources(event, field);
}

void TDataSet::sendToSources(TDataEvent event, TField* field) {
    // Works on a copy because a handler may attach or detach sources. The lookup in the live list
    // skips a source that has gone in the meantime, whose pointer may be dangling.
    const std::vector<TDataSource*> sources = sources_;
    for (TDataSource* s : sources)
        if (std::find(sources_.begin(), sources_.end(), s) != sources_.end()) s->notify(event, field);
}

void TDataSet::attachSource(TDataSource* source) {
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void TDataSet::detachSource(TDataSource* source) { std::erase(sources_, source); }

// Calls nest, and the outermost one records the state to compare with later.
void TDataSet::DisableControls() {
    if (disableCount_++ == 0) {
        disableState_ = state_;
        enableEvent_ = deDataSetChange;
    }
}

// An unmatched call does nothing, and of nested calls only the last one sends events.
void TDataSet::EnableControls() {
    if (disableCount_ == 0 || --disableCount_ > 0) return;
    if (disableState_ != state_) sendToSources(deUpdateState, nullptr);
    // If the dataset was closed and reopened in between, the state is equal again, yet
    // enableEvent_ is deLayoutChange, so links still learn that the fields were rebuilt.
    if (disableState_ != dsInactive && state_ != dsInactive) sendToSources(enableEvent_, nullptr);
}

void TDataSet::checkActive() const {
    if (!Active()) DatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"), this);
}

void TDataSet::checkInactive() const {
    if (Active()) DatabaseError(QStringLiteral("Cannot perform this operation on an open dataset"), this);
}

// ---------------------------------------------------------------- open / close

void TDataSet::setActive(bool on) {
    if (on == Active()) return;
    if (on) {
        fire(BeforeOpen);
        // The BeforeOpen handler may have opened the dataset itself.
        if (Active()) return;
        clearRows();
        fetchDone_ = false;
        try {
            openCursor();
            columns_ = int(fieldDefs().size());
            Row* first = pool_->allocate(columns_);
            if (fetchRow(first->values)) {
                // Held back until the fields exist, because fetchOne runs the filter, which reads
                // through fields.
                prefetched_ = first;
            } else {
                pool_->releaseLast();
                fetchDone_ = true;
            }
            // fieldDefs is asked again here, so the fields reflect the column definitions as they
            // stand after the first fetch.
            createFields(fieldDefs());
            state_ = dsBrowse;
            ensureIndex(0);
        } catch (...) {
            // A failed open leaves the dataset closed, with rows, cursor and automatic fields
            // released. No source has been told of an opening, since events are sent after this
            // block.
            state_ = dsInactive;
            clearRows();
            fetchDone_ = true;
            closeCursor();
            destroyAutoFields();
            throw;
        }
        cur_ = view_.empty() ? -1 : 0;
        bof_ = true;
        eof_ = view_.empty();
        dataEvent(deUpdateState);
        dataEvent(deDataSetChange);
        fire(AfterOpen);
        // The AfterOpen handler may have closed the dataset again.
        if (Active() && !view_.empty()) fire(AfterScroll);
    } else {
        fire(BeforeClose);
        // The BeforeClose handler may already have closed it.
        if (!Active()) return;
        state_ = dsInactive;
        clearRows();
        fetchDone_ = true;
        closeCursor();
        dataEvent(deUpdateState);  // fields still exist, with no record
        destroyAutoFields();
        // Sent once the automatic fields are gone, so a link that reacts finds none of them in the
        // dataset.
        dataEvent(deLayoutChange);
        fire(AfterClose);
    }
}

// Same teardown as closing through setActive, but without handlers or events.
void TDataSet::closeSilently() {
    if (state_ == dsInactive) return;
    state_ = dsInactive;
    clearRows();
    fetchDone_ = true;
    closeCursor();
    destroyAutoFields();
}

// Reads the data again while state and fields stay as they are. The position is kept by index and
// not by id: from index 7 with 5 rows left, the cursor lands on 4. editRow_ isn't reset, so
// editing must have ended before the call, as Refresh ensures.
void TDataSet::reopenCursor() {
    const int index = cur_;
    closeCursor();
    rows_.clear();
    view_.clear();
    prefetched_ = nullptr;
    pool_->clear();
    fetchDone_ = false;
    try {
        openCursor();
    } catch (...) {
        // The dataset stays open but empty, and nothing will try to read from the cursor that
        // failed to open.
        fetchDone_ = true;
        cur_ = -1;
        bof_ = eof_ = true;
        throw;
    }
    ensureIndex(std::max(index, 0));
    cur_ = view_.empty() ? -1 : std::min(index < 0 ? 0 : index, int(view_.size()) - 1);
    bof_ = cur_ <= 0;
    eof_ = view_.empty();
}

// ---------------------------------------------------------------- navigation

void TDataSet::checkBrowseMode() {
    checkActive();
    dataEvent(deCheckBrowseMode);
    if (state_ == dsEdit || state_ == dsInsert) {
        // Links may still write values into the fields here, which can set modified_, so the flag
        // is tested afterwards.
        updateRecord();
        // An untouched edit is cancelled and not posted. A new record in which nothing was changed
        // therefore disappears when the user moves away.
        if (modified_)
            Post();
        else
            Cancel();
    }
}

// Fires the scroll events even when the cursor is already on the first record.
void TDataSet::First() {
    checkBrowseMode();
    fire(BeforeScroll);
    ensureIndex(0);
    cur_ = view_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = view_.empty();
    // Calculated fields are renewed on arrival at a record, as they may depend on data outside
    // this row.
    if (Row* r = activeRow()) r->calcValid = false;
    dataEvent(deDataSetScroll);
    fire(AfterScroll);
}

void TDataSet::Last() {
    checkBrowseMode();
    fire(BeforeScroll);
    // The last record is known only after the cursor has been read to its end.
    fetchAll();
    cur_ = int(view_.size()) - 1;
    eof_ = true;
    bof_ = view_.empty();
    if (Row* r = activeRow()) r->calcValid = false;
    dataEvent(deDataSetScroll);
    fire(AfterScroll);
}

// Returns the signed number of steps really taken. From index 1 of 3 rows, MoveBy(5) stops at
// index 2, sets eof_ and returns 1.
int TDataSet::MoveBy(int distance) {
    checkBrowseMode();
    fire(BeforeScroll);
    int moved = 0;
    if ((distance > 0 && !eof_) || (distance < 0 && !bof_)) {
        // The flags come on again when a step beyond an end fails, not on reaching the last or
        // first record, so a loop until Eof still processes the last one.
        bof_ = eof_ = false;
        while (distance > 0) {
            if (!ensureIndex(cur_ + 1)) {
                eof_ = true;
                break;
            }
            ++cur_;
            ++moved;
            --distance;
        }
        while (distance < 0) {
            if (cur_ <= 0) {
                bof_ = true;
                break;
            }
            --cur_;
            --moved;
            ++distance;
        }
        if (view_.empty()) bof_ = eof_ = true;
        if (Row* r = activeRow()) r->calcValid = false;
        dataEvent(deDataSetScroll);
        fire(AfterScroll);
    }
    return moved;
}

int TDataSet::RecNo() const { return Active() ? cur_ + 1 : 0; }

// Record numbers start at 1. One that is out of range is ignored without an error, though rows may
// have been fetched to find that out.
void TDataSet::setRecNo(int recNo) {
    checkBrowseMode();
    if (recNo < 1 || !ensureIndex(recNo - 1)) return;
    if (recNo - 1 == cur_) {
        // Moving to the record the cursor is on leaves the end of the data.
        bof_ = eof_ = false;
        return;
    }
    fire(BeforeScroll);
    cur_ = recNo - 1;
    bof_ = eof_ = false;
    view_[size_t(cur_)]->calcValid = false;
    dataEvent(deDataSetScroll);
    fire(AfterScroll);
}

// Reads the remaining rows to get an exact count, which can be costly on a large result. A record
// still being inserted is in view_ but is not counted.
int TDataSet::RecordCount() {
    checkActive();
    fetchAll();
    return int(view_.size()) - (state_ == dsInsert ? 1 : 0);
}

bool TDataSet::IsEmpty() const { return view_.empty(); }

// Compares field by field and stops at the first difference. Nulls match nulls only, and a key
// with no value supplied counts as null. The options affect text comparison alone.
bool TDataSet::matches(Row* row, const std::vector<TField*>& fields, const QVariantList& values,
                       TLocateOptions options) const {
    RowScope scope(this, row);
    for (size_t i = 0; i < fields.size(); ++i) {
        const QVariant fv = fields[i]->Value();
        const QVariant kv = i < size_t(values.size()) ? values[qsizetype(i)] : QVariant();
        const bool fn = data::isNullValue(fv), kn = data::isNullValue(kv);
        if (fn || kn) {
            if (fn != kn) return false;
            continue;
        }
        const TFieldType t = fields[i]->DataType();
        try {
            if (isNumberType(t)) {
                if (data::variantToFloat(fv) != data::variantToFloat(kv)) return false;
                continue;
            }
            if (t == ftDate || t == ftDateTime || t == ftTime) {
                if (data::variantToDateTime(fv) != data::variantToDateTime(kv)) return false;
                continue;
            }
        } catch (const EDatabaseError&) {
            // A key that can't be converted, such as "abc" against a number column, means no match
            // and not an error.
            return false;
        }
        const QString s = data::variantToString(fv), k = data::variantToString(kv);
        const Qt::CaseSensitivity cs = (options & loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
        // With loPartialKey the field has to start with the key: "Smi" finds "Smith", but not the
        // other way round.
        if ((options & loPartialKey) ? !s.startsWith(k, cs) : s.compare(k, cs) != 0) return false;
    }
    return true;
}

// Scans from the first row, fetching as it goes, and leaves the rows after a hit unread.
int TDataSet::findRow(const std::vector<TField*>& fields, const QVariantList& values, TLocateOptions options) {
    for (int i = 0; ensureIndex(i); ++i)
        if (matches(view_[size_t(i)], fields, values, options)) return i;
    return -1;
}

namespace {
// Wraps a plain value for a single key field. A list is used as it stands, paired with the fields
// by position.
QVariantList keyList(const QVariant& values, size_t count) {
    if (count > 1 || values.typeId() == QMetaType::QVariantList) return values.toList();
    return QVariantList{values};
}
}  // namespace

bool TDataSet::Locate(const QString& keyFields, const QVariant& keyValues, TLocateOptions options) {
    checkBrowseMode();
    const auto fields = fieldList(keyFields);
    fire(BeforeScroll);
    const int i = findRow(fields, keyList(keyValues, fields.size()), options);
    // On a miss the cursor stays where it was. BeforeScroll has fired by then, but AfterScroll
    // does not follow.
    if (i < 0) return false;
    cur_ = i;
    bof_ = eof_ = false;
    view_[size_t(i)]->calcValid = false;
    dataEvent(deDataSetScroll);
    fire(AfterScroll);
    return true;
}

// Reads from the first matching record without moving the cursor. One result field gives its bare
// value, several give a list in the order named, and a miss gives an invalid QVariant. A pending
// edit in this dataset is still posted or cancelled first.
QVariant TDataSet::Lookup(const QString& keyFields, const QVariant& keyValues, const QString& resultFields) {
    checkBrowseMode();
    const auto fields = fieldList(keyFields);
    const auto results = fieldList(resultFields);
    const int i = findRow(fields, keyList(keyValues, fields.size()), 0);
    if (i < 0) return {};
    RowScope scope(this, view_[size_t(i)]);
    if (results.size() == 1) return results[0]->Value();
    QVariantList out;
    for (TField* f : results) out << f->Value();
    return out;
}

TBookmark TDataSet::GetBookmark() const {
    const Row* r = Active() ? activeRow() : nullptr;
    return r ? r->id : 0;
}

bool TDataSet::BookmarkValid(TBookmark bookmark) const { return Active() && viewIndexOf(bookmark) >= 0; }

// A bookmark of 0 is ignored, while one whose row is no longer in view raises an error.
void TDataSet::GotoBookmark(TBookmark bookmark) {
    if (bookmark == 0) return;
    checkBrowseMode();
    // Looked up after checkBrowseMode, because a post or cancel there can change view_ and shift
    // the indexes.
    const int i = viewIndexOf(bookmark);
    if (i < 0) DatabaseError(QStringLiteral("Record not found"), this);
    fire(BeforeScroll);
    cur_ = i;
    bof_ = eof_ = false;
    view_[size_t(i)]->calcValid = false;
    dataEvent(deDataSetScroll);
    fire(AfterScroll);
}

// ---------------------------------------------------------------- editing

bool TDataSet::CanModify() const { return cachedUpdates_ || updateObject_; }

void TDataSet::checkCanModify() const {
    if (!CanModify()) DatabaseError(QStringLiteral("Cannot modify a read-only dataset"), this);
}

// Lets links and OnUpdateData handlers bring the fields up to date before the record is posted.
void TDataSet::updateRecord() {
    if (state_ != dsEdit && state_ != dsInsert)
        DatabaseError(QStringLiteral("Dataset not in edit or insert mode"), this);
    dataEvent(deUpdateRecord);
}

// Does nothing if an edit is already under way, and starts an insert when there is no record to
// edit.
void TDataSet::Edit() {
    if (state_ == dsEdit || state_ == dsInsert) return;
    checkActive();
    if (view_.empty()) {
        Insert();
        return;
    }
    checkBrowseMode();
    checkCanModify();
    fire(BeforeEdit);
    // The BeforeEdit handler may have closed the dataset, started an edit or removed the record.
    if (state_ != dsBrowse || !activeRow()) return;
    Row* r = activeRow();
    editRow_ = r;
    // The row keeps its stored values while the buffer takes the changes, so Cancel just drops the
    // buffer and fieldOldValue can still read the old ones.
    editBuf_.assign(r->values, r->values + columns_);
    modified_ = false;
    for (TField* f : fields_) f->modified_ = false;
    setState(dsEdit);
    dataEvent(deRecordChange);
    fire(AfterEdit);
}

void TDataSet::Insert() { insertRecord(false); }
void TDataSet::Append() { insertRecord(true); }

// Insert puts the new row before the current one, Append puts it at the end. It joins rows_ and
// view_ at once, but its values stay in editBuf_ until Post.
void TDataSet::insertRecord(bool append) {
    checkBrowseMode();
    checkCanModify();
    fire(BeforeInsert);
    fire(BeforeScroll);
    if (state_ != dsBrowse) return;
    // Unread rows are fetched first, as they would otherwise land behind the appended one.
    if (append) fetchAll();
    const int pos = append || cur_ < 0 ? int(view_.size()) : cur_;
    Row* raw = pool_->allocate(columns_);
    raw->id = ++gNextRowId;
    // Translates the view position into one in rows_, which also holds hidden rows. With A, B, C
    // and B filtered out, inserting at view position 1 gives A, B, new, C.
    const int at = pos < int(view_.size()) ? rowPosition(view_[size_t(pos)]) : int(rows_.size());
    rows_.insert(rows_.begin() + at, raw);
    view_.insert(view_.begin() + pos, raw);
    const int previous = cur_;
    cur_ = pos;
    bof_ = eof_ = false;
    editRow_ = raw;
    editBuf_.assign(size_t(columns_), QVariant());
    for (TField* f : fields_) f->modified_ = false;
    setState(dsInsert);
    try {
        fire(OnNewRecord);
    } catch (...) {
        // The handler may have ended the insert itself before throwing, and then there is nothing
        // left to undo.
        if (editRow_ == raw) {
            editRow_ = nullptr;
            editBuf_.clear();
            removeRow(raw);
            cur_ = std::min(previous, int(view_.size()) - 1);
            bof_ = eof_ = view_.empty();
            setState(dsBrowse);
            dataEvent(deDataSetChange);
        }
        throw;
    }
    // Values set by OnNewRecord are defaults and don't count as changes, so checkBrowseMode can
    // still discard the record if nothing else is entered.
    modified_ = false;
    dataEvent(deDataSetChange);
    fire(AfterInsert);
    fire(AfterScroll);
}

void TDataSet::checkRequired() {
    for (TField* f : fields_)
        if (f->Required() && f->FieldKind() == fkData && f->IsNull())
            DatabaseError(QStringLiteral("Field '%1' must have a value").arg(f->DisplayName()), this);
}

// Retries the write for as long as OnPostError asks for it. BeforePost runs once, whereas the
// required-field check is part of every attempt.
void TDataSet::Post() {
    updateRecord();
    dataEvent(deCheckBrowseMode);
    Row* row = editRow_;
    fire(BeforePost);
    if ((state_ != dsEdit && state_ != dsInsert) || editRow_ != row) return;  // the handler posted or cancelled
    for (;;) {
        try {
            internalPost();
            break;
        } catch (const std::exception& e) {
            // Without a handler the action stays daFail and the error reaches the caller, with the
            // record still under edit.
            TDataAction action = daFail;
            if (OnPostError) OnPostError(this, e, action);
            if (action == daFail) throw;
            if (action == daAbort) data::abortOperation();
        }
    }
    dataEvent(deDataSetChange);
    fire(AfterPost);
}

// Writes or records the change first and only then makes it part of the row. During the write the
// state is still edit or insert, so the fields give new values and fieldOldValue gives the old
// ones.
void TDataSet::internalPost() {
    checkRequired();
    Row* r = editRow_;
    const bool inserting = state_ == dsInsert;
    if (!cachedUpdates_) {
        fetchAll();  // a write may change what the open cursor would still read
        if (updateObject_) {
            updateObject_->Apply(inserting ? ukInsert : ukModify);
        } else {
            writeChange(inserting ? ukInsert : ukModify);
        }
    } else if (inserting) {
        r->status = usInserted;
    } else if (r->status == usUnmodified) {
        // Only the first change to a fetched row saves its originals; later posts must not replace
        // them with intermediate values.
        r->orig.assign(r->values, r->values + columns_);
        r->status = usModified;
    }
    // A failed write throws before this point, so the buffer is intact and Post can try again.
    std::move(editBuf_.begin(), editBuf_.end(), r->values);
    editBuf_.clear();
    editRow_ = nullptr;
    modified_ = false;
    r->calcValid = false;
    state_ = dsBrowse;
    // editRow_ is already null, so the filter judges the stored values. A row that no longer
    // passes leaves the view but stays in rows_, where a cached change to it is still pending.
    if (filtered_ && !accepts(r)) {
        r->accepted = false;
        std::erase(view_, r);
        cur_ = std::min(cur_, int(view_.size()) - 1);
        if (!view_.empty() && cur_ < 0) cur_ = 0;
    }
    dataEvent(deUpdateState);
}

// Has no effect outside an edit or insert, so CancelUpdates and RevertRecord can call it
// unconditionally.
void TDataSet::Cancel() {
    if (state_ != dsEdit && state_ != dsInsert) return;
    dataEvent(deCheckBrowseMode);
    Row* row = editRow_;
    fire(BeforeCancel);
    if ((state_ != dsEdit && state_ != dsInsert) || editRow_ != row) return;
    const bool inserting = state_ == dsInsert;
    editRow_ = nullptr;
    editBuf_.clear();
    modified_ = false;
    if (inserting) {
        // Removing the new row leaves cur_ on the record it was inserted before, or past the end
        // after an append, hence the clamp.
        removeRow(row);
        if (cur_ >= int(view_.size())) cur_ = int(view_.size()) - 1;
        bof_ = eof_ = view_.empty();
    } else {
        row->calcValid = false;
    }
    setState(dsBrowse);
    dataEvent(inserting ? deDataSetChange : deRecordChange);
    fire(AfterCancel);
}

// In insert state this only cancels the new record. An edit under way is discarded, not posted.
void TDataSet::Delete() {
    checkActive();
    if (state_ == dsInsert) {
        Cancel();
        return;
    }
    if (view_.empty()) DatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset"), this);
    dataEvent(deCheckBrowseMode);
    checkCanModify();
    Row* row = activeRow();
    fire(BeforeDelete);
    fire(BeforeScroll);
    // A handler may have moved the cursor or closed the dataset, and then a different record would
    // be deleted.
    if (!Active() || activeRow() != row) return;
    if (!cachedUpdates_) {
        // As in internalPost, the open cursor is read to its end before the write can affect it.
        fetchAll();
        if (updateObject_)
            updateObject_->Apply(ukDelete);
        else
            writeChange(ukDelete);
    }
    // Comes after the write, so a failed delete leaves the edit in place.
    if (state_ == dsEdit) {
        editRow_ = nullptr;
        editBuf_.clear();
        modified_ = false;
    }
    if (!cachedUpdates_) {
        removeRow(row);
    } else if (row->status == usInserted) {
        // The row was added under cached updates and not committed, so no trace of it has to be
        // kept.
        removeRow(row);
    } else {
        // The deleted row stays in rows_, hidden from the view, until it is committed or restored.
        // Originals saved by an earlier modification are kept.
        if (row->orig.empty()) row->orig.assign(row->values, row->values + columns_);
        row->status = usDeleted;
        std::erase(view_, row);
    }
    // The next row has moved into this index. If the last fetched row was deleted, another is read
    // so that the cursor goes forward before it falls back.
    ensureIndex(cur_);
    if (cur_ >= int(view_.size())) cur_ = int(view_.size()) - 1;
    bof_ = eof_ = view_.empty();
    if (Row* r = activeRow()) r->calcValid = false;
    setState(dsBrowse);
    dataEvent(deDataSetChange);
    fire(AfterDelete);
    fire(AfterScroll);
}

void TDataSet::Refresh() {
    checkBrowseMode();
    // Reading again discards the rows, and cached changes would go with them.
    if (UpdatesPending()) DatabaseError(QStringLiteral("Cannot refresh a dataset with pending updates"), this);
    reopenCursor();
    if (Row* r = activeRow()) r->calcValid = false;
    dataEvent(deDataSetChange);
}

// ---------------------------------------------------------------- filters

void TDataSet::setFilter(const QString& text) {
    // Parsed into a local first, so if parsing throws, the old text and filter remain in force.
    std::unique_ptr<data::Filter> parsed;
    if (!text.trimmed().isEmpty()) parsed = std::make_unique<data::Filter>(text);
    filterText_ = text;
    filter_ = std::move(parsed);
    if (Active() && filtered_) {
        checkBrowseMode();
        // Judges again the rows already read; rows still to come meet the new filter in fetchOne.
        for (Row* r : rows_) r->accepted = accepts(r);
        rebuildView();
        First();
        dataEvent(deDataSetChange);
    }
}

void TDataSet::setFiltered(bool on) {
    if (filtered_ == on) return;
    // Ends a pending edit before the flag changes, so its post is handled under the old setting.
    if (Active()) checkBrowseMode();
    filtered_ = on;
    if (Active()) {
        for (Row* r : rows_) r->accepted = accepts(r);
        rebuildView();
        First();
        dataEvent(deDataSetChange);
    }
}

void TDataSet::setFilterOptions(TFilterOptions options) {
    filterOptions_ = options;
    // Setting the same text again makes every fetched row be judged with the new options.
    if (Active() && filtered_) setFilter(filterText_);
}

// ---------------------------------------------------------------- cached updates

void TDataSet::setCachedUpdates(bool on) {
    if (cachedUpdates_ == on) return;
    // Switching cached updates off while open throws the pending changes away; it doesn't apply
    // them.
    if (Active() && !on) CancelUpdates();
    cachedUpdates_ = on;
}

TUpdateSQL* TDataSet::UpdateObject() const { return updateObject_; }

void TDataSet::setUpdateObject(TUpdateSQL* updateObject) {
    updateObject_ = updateObject;
    // Keeps both sides pointing at each other. The check ends the exchange if setDataSet calls
    // back here.
    if (updateObject && updateObject->DataSet() != this) updateObject->setDataSet(this);
}

// Looks at rows_ and not view_, so deleted rows and changed rows hidden by the filter count too.
bool TDataSet::UpdatesPending() const {
    return std::any_of(rows_.begin(), rows_.end(), [](const Row* r) { return r->status != usUnmodified; });
}

TUpdateStatus TDataSet::UpdateStatus() const {
    if (state_ == dsInsert) return usInserted;
    const Row* r = Active() ? activeRow() : nullptr;
    return r ? r->status : usUnmodified;
}

// The scope lets handlers and the update object read this row through the fields, even a deleted
// one that the cursor can't reach.
void TDataSet::applyRow(Row* row, TUpdateKind kind) {
    RowScope scope(this, row);
    if (OnUpdateRecord) {
        // With a handler assigned, the default write below is not used: the handler reports the
        // row as applied or skipped, stops with an error, or is called again, as with uaRetry.
        for (;;) {
            TUpdateAction action = uaFail;
            OnUpdateRecord(this, kind, action);
            if (action == uaApplied || action == uaSkip) return;
            if (action == uaAbort) data::abortOperation();
            if (action == uaFail) DatabaseError(QStringLiteral("Update failed"), this);
        }
    }
    if (updateObject_)
        updateObject_->Apply(kind);
    else
        writeChange(kind);
}

// Sends the pending changes in the order of rows_ but leaves their status as it is. They count as
// pending until CommitUpdates accepts them or CancelUpdates undoes them, so after a failure
// halfway the rows already sent are still marked as well.
void TDataSet::ApplyUpdates() {
    checkActive();
    if (!cachedUpdates_) DatabaseError(QStringLiteral("Cached updates not enabled"), this);
    checkBrowseMode();
    // Ids are collected instead of pointers because handlers may remove rows during the run; each
    // one is looked up again before use.
    std::vector<quint64> pending;
    for (const Row* r : rows_)
        if (r->status != usUnmodified) pending.push_back(r->id);
    for (quint64 id : pending) {
        auto it = std::find_if(rows_.begin(), rows_.end(), [id](const Row* r) { return r->id == id; });
        if (it == rows_.end() || (*it)->status == usUnmodified) continue;
        Row* row = *it;
        const TUpdateKind kind = row->status == usInserted ? ukInsert
                                                           : (row->status == usDeleted ? ukDelete : ukModify);
        for (;;) {
            try {
                applyRow(row, kind);
                break;
            } catch (const std::exception& e) {
                TUpdateAction action = uaFail;
                if (OnUpdateError) {
                    // applyRow's scope has ended with the exception, so the row is made active
                    // again for the error handler.
                    RowScope scope(this, row);
                    OnUpdateError(this, e, kind, action);
                }
                if (action == uaFail) throw;
                if (action == uaAbort) data::abortOperation();
                if (action == uaRetry) continue;
                break;  // uaSkip, uaApplied
            }
        }
    }
}

// Writes nothing: it accepts the current values as the new originals and drops the deleted rows
// for good.
void TDataSet::CommitUpdates() {
    checkActive();
    std::vector<Row*> deleted;
    for (Row* r : rows_) {
        if (r->status == usDeleted) {
            // Collected first, because removeRow erases from rows_ and would upset this loop.
            // Deleted rows are not in view_, so the cursor needs no correction.
            deleted.push_back(r);
            continue;
        }
        r->status = usUnmodified;
        r->orig.clear();
    }
    for (Row* r : deleted) removeRow(r);
}

// Puts the saved originals back. It doesn't touch view_, so a restored deleted row reappears only
// after rebuildView.
void TDataSet::restoreRow(Row* row) {
    if (row->status == usModified || row->status == usDeleted) {
        std::copy(row->orig.begin(), row->orig.end(), row->values);
        row->orig.clear();
        row->status = usUnmodified;
        row->calcValid = false;
    }
}

// Undoes every cached change: inserted rows go, modified and deleted ones get their originals
// back.
void TDataSet::CancelUpdates() {
    checkActive();
    Cancel();
    const TBookmark current = GetBookmark();
    std::vector<Row*> inserted;
    for (Row* r : rows_) {
        if (r->status == usInserted)
            inserted.push_back(r);
        else
            restoreRow(r);
    }
    for (Row* r : inserted) removeRow(r);
    rebuildView();
    // The cursor stays on its record if that is still in view. Otherwise the old index is clamped:
    // 4 in a view of 3 rows becomes 2.
    const int at = viewIndexOf(current);
    cur_ = at >= 0 ? at : (view_.empty() ? -1 : std::clamp(cur_, 0, int(view_.size()) - 1));
    bof_ = eof_ = view_.empty();
    dataEvent(deDataSetChange);
}

// Undoes the changes to the current record alone. Deleted records can't be reached this way, as
// the cursor never stands on them; CancelUpdates brings them back.
void TDataSet::RevertRecord() {
    checkActive();
    Cancel();
    Row* r = activeRow();
    if (!r) return;
    if (r->status == usInserted) {
        removeRow(r);
        if (cur_ >= int(view_.size())) cur_ = int(view_.size()) - 1;
        bof_ = eof_ = view_.empty();
    } else {
        restoreRow(r);
    }
    dataEvent(deDataSetChange);
}

// ---------------------------------------------------------------- data sources

TDataLink::~TDataLink() { setDataSource(nullptr); }

// Keeps source_ and the source's links_ in step, so that neither side is left with a pointer to a
// destroyed object.
void TDataLink::setDataSource(TDataSource* source) {
    if (source_ == source) return;
    if (source_) std::erase(source_->links_, this);
    source_ = source;
    if (source_) source_->links_.push_back(this);
}

TDataSet* TDataLink::DataSet() const { return source_ ? source_->DataSet() : nullptr; }

// A disabled source reports dsInactive, so its links are inactive even while the dataset is open.
bool TDataLink::Active() const { return source_ && source_->State() != dsInactive; }

TDataSource::TDataSource(QObject* owner) : QObject(owner) {}

TDataSource::~TDataSource() {
    if (dataSet_) dataSet_->detachSource(this);
    for (TDataLink* l : links_) l->source_ = nullptr;
}

void TDataSource::setDataSet(TDataSet* dataSet) {
    if (dataSet_ == dataSet) return;
    if (dataSet_) dataSet_->detachSource(this);
    dataSet_ = dataSet;
    if (dataSet_) dataSet_->attachSource(this);
    // Uses broadcast and not notify, so links learn of the new dataset even while the source is
    // disabled.
    broadcast(deUpdateState, nullptr);
    broadcast(deDataSetChange, nullptr);
}

void TDataSource::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // notify would drop these events once enabled_ is false, and the links would not find out that
    // the source has gone inactive.
    broadcast(deUpdateState, nullptr);
    broadcast(deDataSetChange, nullptr);
}

TDataSetState TDataSource::State() const { return enabled_ && dataSet_ ? dataSet_->State() : dsInactive; }

void TDataSource::notify(TDataEvent event, TField* field) {
    if (enabled_) broadcast(event, field);
}

// State handlers run first, then the links, then the general signal, and last the update and
// data-change handlers, which therefore see links that have already reacted.
void TDataSource::broadcast(TDataEvent event, TField* field) {
    if (event == deUpdateState) {
        emit stateChanged();
        if (OnStateChange) OnStateChange(this);
    }
    // Same precaution as in sendToSources: a link may be removed by another link's handler.
    const std::vector<TDataLink*> links = links_;
    for (TDataLink* l : links)
        if (std::find(links_.begin(), links_.end(), l) != links_.end()) l->DataEvent(event, field);
    emit dataEvent(event, field);
    if (event == deUpdateRecord) {
        emit updateData();
        if (OnUpdateData) OnUpdateData(this);
    }
    if (event == deFieldChange || event == deRecordChange || event == deDataSetChange || event == deDataSetScroll ||
        event == deLayoutChange) {
        // A null field tells the handler that the change isn't limited to one field.
        TField* changed = event == deFieldChange ? field : nullptr;
        emit dataChanged(changed);
        if (OnDataChange) OnDataChange(this, changed);
    }
}
