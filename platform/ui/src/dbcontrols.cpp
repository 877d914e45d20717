/*
 * Ties the controls to dataset fields through FieldLink. Dataset events reach the link, which
 * fires onChange, and the control's refresh then shows the field. In the other direction, input
 * first asks Edit to put the dataset in an edit state, then marks the link modified, and
 * UpdateRecord later has onUpdate write the value to the field. While a value is pending, refresh
 * leaves the control alone, and refreshing_ marks changes that come from the field and not from
 * the user. The look-up box has a second link, to the dataset that fills its list.
 */
#include "ui/dbcontrols.h"

#include "data/format.h"
#include "data/messages.h"

#include <QApplication>
#include <QTimer>

namespace ui {

// ---- field link

void FieldLink::setFieldName(const QString& name) {
    fieldName_ = name;
    // A pending value belonged to the former field; left set, the flag would also make refresh
    // return without showing the new one.
    modified_ = false;
    fire(onChange);
}

// Looked up at each call instead of being stored, so closing the dataset or changing the source
// leaves no old pointer behind. Null is an ordinary result and callers test for it.
TField* FieldLink::Field() const {
    TDataSet* ds = DataSet();
    return ds && ds->Active() && !fieldName_.isEmpty() ? ds->FindField(fieldName_) : nullptr;
}

bool FieldLink::Editing() const {
    TDataSet* ds = DataSet();
    return ds && (ds->State() == dsEdit || ds->State() == dsInsert);
}

bool FieldLink::CanModify() const {
    TField* f = Field();
    // A field that was found implies an active dataset, so DataSet() needs no test of its own
    // here.
    return f && !controlReadOnly && !f->ReadOnly() && DataSet()->CanModify() && DataSource()->Enabled();
}

bool FieldLink::Edit() {
    if (!CanModify()) return false;
    if (!Editing()) DataSet()->Edit();
    // Asked again after the call, so the answer is the state the dataset really reached. A dataset
    // already editing or inserting is left as it is.
    return Editing();
}

void FieldLink::UpdateRecord() {
    if (!modified_) return;
    // Cleared first: the field's change event shows the value again.
    modified_ = false;
    try {
        fire(onUpdate);
    } catch (...) {
        // The value was not stored, so it is pending again: refresh will not overwrite it and the
        // next UpdateRecord retries.
        modified_ = true;
        throw;
    }
}

void FieldLink::Reset() {
    modified_ = false;
    fire(onChange);
}

void FieldLink::DataEvent(TDataEvent event, TField* field) {
    switch (event) {
    case deFieldChange:
        // A null field stands for a change that may concern any field; a change of another field
        // is ignored.
        if (field && field != Field()) return;
        modified_ = false;
        fire(onChange);
        break;
    case deRecordChange:
    case deDataSetChange:
    case deDataSetScroll:
    case deLayoutChange:
        // The record under the control may be another one now, so a pending value is dropped and
        // the field shown afresh.
        modified_ = false;
        fire(onChange);
        break;
    case deUpdateState:
        // modified_ is left alone here, so a value being typed survives a change of the dataset's
        // state.
        fire(onState);
        fire(onChange);
        break;
    case deUpdateRecord:
        UpdateRecord();
        break;
    default:
        break;
    }
}

void DataControl::setDataSource(TDataSource* source) {
    link_.setDataSource(source);
    fire(link_.onChange);
}

void DataControl::setDataField(const QString& name) { link_.setFieldName(name); }

// Tells whether a key would change the text. Paste, cut, undo and redo are tested first, because
// they carry Ctrl and the modifier test below would reject them. So "a" and Ctrl+V count, while
// Ctrl+C and the arrows, which have no printable text, do not.
bool editsText(const QKeyEvent* e) {
    if (e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut) || e->matches(QKeySequence::Undo) ||
        e->matches(QKeySequence::Redo))
        return true;
    switch (e->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    default:
        break;
    }
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    const QString t = e->text();
    return !t.isEmpty() && t.at(0).isPrint();
}

namespace {
// A key on a data-aware control: typing edits the dataset or is refused, Esc
// drops the pending value.
bool keyForField(FieldLink& link, QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && link.IsModified()) {
        link.Reset();
        return true;
    }
    // Keys that change no text pass without touching the dataset, so moving the cursor and copying
    // work on a field that cannot be modified.
    if (!editsText(e)) return true;
    if (link.Edit()) return true;
    QApplication::beep();
    return false;
}

// An exit that fails keeps the focus in the control, with its text selected.
template <class Control>
void exitWithFocusKept(Control* c, FieldLink& link) {
    try {
        link.UpdateRecord();
    } catch (...) {
        QPointer<Control> p(c);
        // Focus is still on its way to another control, so taking it back waits for the event
        // loop. The QPointer covers a control destroyed in the meantime.
        QTimer::singleShot(0, c, [p] {
            if (p) p->setFocus(Qt::OtherFocusReason);
        });
        // Thrown on so that the caller's exit stops too: its refresh is skipped and the rejected
        // text stays for correction.
        throw;
    }
}
}  // namespace

}  // namespace ui

using ui::fire;

// ---- edit

TDBEdit::TDBEdit(QWidget* parent) : DataControlOf(parent) {
    link_.onChange = [this] { refresh(); };
    link_.onUpdate = [this] {
        if (TField* f = Field()) f->setText(text());
    };
    markTyping();
}

void TDBEdit::refresh() {
    // A refresh while a value is pending would wipe out what the user has typed.
    if (link_.IsModified()) return;
    refreshing_ = true;
    TField* f = Field();
    // While entered the control shows the field's editable text, and otherwise its display text;
    // enterControl and exitControl refresh to switch between them.
    const QString wanted = !f ? QString() : Entered() ? f->Text() : f->DisplayText();
    // An unchanged text keeps the cursor and selection of the user.
    if (text() != wanted) setText(wanted);
    // Limits typing to the size of a string field; fields of other types leave the length as it
    // was.
    if (f && f->DataType() == ftString && f->Size() > 0 && maxLength() != f->Size()) setMaxLength(f->Size());
    refreshing_ = false;
}

void TDBEdit::enterControl() { refresh(); }

void TDBEdit::exitControl() {
    ui::exitWithFocusKept(this, link_);
    refresh();
}

bool TDBEdit::acceptKey(QKeyEvent* e) { return ui::keyForField(link_, e); }

// ---- memo

TDBMemo::TDBMemo(QWidget* parent) : DataControlOf(parent) {
    link_.onChange = [this] { refresh(); };
    link_.onUpdate = [this] {
        if (TField* f = Field()) f->setAsString(toPlainText());
    };
    QObject::connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // setPlainText in refresh emits textChanged as well, and without the test showing a record
        // would count as typing.
        if (!refreshing_) link_.Modified();
    });
}

void TDBMemo::refresh() {
    if (link_.IsModified()) return;
    refreshing_ = true;
    TField* f = Field();
    const QString text = f ? f->AsString() : QString();
    if (toPlainText() != text) setPlainText(text);
    refreshing_ = false;
}

void TDBMemo::exitControl() { ui::exitWithFocusKept(this, link_); }

bool TDBMemo::acceptKey(QKeyEvent* e) {
    // Enter types a line break here.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // keyForField treats Enter as a key that changes nothing and would let it through without
        // an edit state, so it is handled here first.
        if (link_.Edit()) return true;
        QApplication::beep();
        return false;
    }
    return ui::keyForField(link_, e);
}

// ---- check box

TDBCheckBox::TDBCheckBox(QWidget* parent, const QString& caption) : DataControlOf(parent, caption) {
    link_.onChange = [this] { refresh(); };
    link_.onUpdate = [this] {
        TField* f = Field();
        if (!f) return;
        // A grayed box stores null. For fields that are not boolean, the values may list
        // alternatives split by semicolons and the first is written: with ValueChecked "Y;1" both
        // read as checked, and "Y" is stored.
        if (State() == cbGrayed)
            f->Clear();
        else if (f->DataType() == ftBoolean)
            f->setAsBoolean(Checked());
        else
            f->setAsString((Checked() ? ValueChecked : ValueUnchecked).section(';', 0, 0));
    };
}

void TDBCheckBox::refresh() {
    if (link_.IsModified()) return;
    TField* f = Field();
    int state = cbUnchecked;
    if (f && !f->IsNull()) {
        if (f->DataType() == ftBoolean) {
            state = f->AsBoolean() ? cbChecked : cbUnchecked;
        } else {
            const QString v = f->AsString();
            auto in = [&](const QString& list) {
                for (const QString& alt : list.split(';'))
                    if (alt.compare(v, Qt::CaseInsensitive) == 0) return true;
                return false;
            };
            // The checked list is tried first, without regard to case. A value in neither list
            // shows as grayed if the box has three states, and as unchecked if not.
            state = in(ValueChecked)     ? cbChecked
                    : in(ValueUnchecked) ? cbUnchecked
                                         : (isTristate() ? cbGrayed : cbUnchecked);
        }
    } else if (f && isTristate()) {
        state = cbGrayed;
    }
    // setState would otherwise emit stateChanged and fire OnClick for a mere change of record.
    const bool blocked = blockSignals(true);
    setState(state);
    blockSignals(blocked);
}

// Called before the box changes, so a refusal leaves the shown state untouched and nothing has to
// be undone.
bool TDBCheckBox::beforeToggle() {
    if (link_.Edit()) return true;
    QApplication::beep();
    return false;
}

// Marks the value as pending; the field is written on exit or when the dataset asks for it with
// deUpdateRecord.
void TDBCheckBox::userToggled() { link_.Modified(); }

void TDBCheckBox::exitControl() { link_.UpdateRecord(); }

// ---- combo box

TDBComboBox::TDBComboBox(QWidget* parent, TComboBoxStyle style) : DataControlOf(parent, style == csDropDown) {
    link_.onChange = [this] { refresh(); };
    link_.onUpdate = [this] {
        if (TField* f = Field()) f->setText(Text());
    };
}

void TDBComboBox::refresh() {
    if (link_.IsModified()) return;
    refreshing_ = true;
    TField* f = Field();
    const bool blocked = blockSignals(true);
    // In a box that is not editable, a field text missing from the items leaves nothing selected.
    setText(f ? f->Text() : QString());
    blockSignals(blocked);
    refreshing_ = false;
}

void TDBComboBox::userChanged() {
    if (refreshing_) return;
    // Kept before Edit, because the state change can refresh the box and bring back the field's
    // old text; the choice is then set again.
    const QString chosen = Text();
    if (!link_.Editing()) {
        if (!link_.Edit()) {
            // The dataset refused the edit, so the box returns to the field's text.
            refresh();
            return;
        }
        setText(chosen);
    }
    link_.Modified();
    // A choice from the list goes to the field at once; typing waits for the exit.
    if (!isEditable()) link_.UpdateRecord();
}

void TDBComboBox::exitControl() { link_.UpdateRecord(); }

bool TDBComboBox::acceptKey(QKeyEvent* e) {
    // Without a text to type in, keys just move the choice, and userChanged asks for the edit
    // state when that happens.
    if (!isEditable()) return true;
    return ui::keyForField(link_, e);
}

// ---- look-up combo box

class TDBLookupComboBox::ListLink : public TDataLink {
public:
    explicit ListLink(TDBLookupComboBox* owner) : owner_(owner) {}

protected:
    void DataEvent(TDataEvent event, TField*) override {
        // Scrolling is left out on purpose of the list: locateKey moves this dataset, and the rows
        // are the same afterwards.
        if (event == deDataSetChange || event == deLayoutChange || event == deRecordChange) owner_->reloadList();
    }

private:
    TDBLookupComboBox* owner_;
};

TDBLookupComboBox::TDBLookupComboBox(QWidget* parent)
    : DataControlOf(parent, false), list_(std::make_unique<ListLink>(this)) {
    link_.onChange = [this] {
        // With a field, the key follows it. A field name that finds no field clears the key, while
        // a box without a field name keeps the key set by code.
        if (TField* f = Field())
            keyValue_ = f->Value();
        else if (!DataField().isEmpty())
            keyValue_ = QVariant();
        showKey();
    };
}

// Defined here because the unique_ptr needs the full ListLink type to delete it.
TDBLookupComboBox::~TDBLookupComboBox() = default;

TDataSource* TDBLookupComboBox::ListSource() const { return list_->DataSource(); }

void TDBLookupComboBox::setListSource(TDataSource* source) {
    list_->setDataSource(source);
    reloadList();
}

void TDBLookupComboBox::setKeyField(const QString& name) {
    KeyField = name;
    reloadList();
}

void TDBLookupComboBox::setListField(const QString& name) {
    ListField = name;
    reloadList();
}

void TDBLookupComboBox::reloadList() {
    refreshing_ = true;
    const bool blocked = blockSignals(true);
    clear();
    keys_.clear();
    TDataSet* ds = list_->DataSet();
    TField* key = ds && ds->Active() ? ds->FindField(KeyField) : nullptr;
    // ListField may name several fields split by semicolons; the first one is shown.
    TField* shown = ds && ds->Active() ? ds->FindField(ListField.section(';', 0, 0)) : nullptr;
    // Without both fields the list stays empty. Otherwise rows are fetched in blocks of 1000 until
    // the dataset has them all, so that a key far down can be found too.
    if (key && shown) {
        while (!ds->FetchComplete()) ds->FetchMore(1000);
        for (int i = 0; i < ds->BufferCount(); ++i) {
            // Item i and keys_[i] must come from the same row, so the two are filled side by side.
            keys_.append(ds->ValueAt(i, key));
            addItem(ds->DisplayTextAt(i, shown));
        }
    }
    blockSignals(blocked);
    refreshing_ = false;
    showKey();
}

void TDBLookupComboBox::showKey() {
    int index = -1;
    // A null key selects nothing. Otherwise the first match wins, by value or by text, so a number
    // 7 also finds a key held as "7".
    if (!keyValue_.isNull())
        for (int i = 0; i < keys_.size(); ++i)
            if (keys_[i] == keyValue_ || keys_[i].toString() == keyValue_.toString()) {
                index = i;
                break;
            }
    // The index is set for display; with signals blocked and the flag up it does not pass for a
    // user's choice.
    refreshing_ = true;
    const bool blocked = blockSignals(true);
    setCurrentIndex(index);
    blockSignals(blocked);
    refreshing_ = false;
}

void TDBLookupComboBox::locateKey() {
    TDataSet* ds = list_->DataSet();
    if (ds && ds->Active() && !keyValue_.isNull() && !KeyField.isEmpty()) ds->Locate(KeyField, keyValue_);
}

void TDBLookupComboBox::setKeyValue(const QVariant& value) {
    keyValue_ = value;
    showKey();
    locateKey();
}

void TDBLookupComboBox::userChanged() {
    if (refreshing_) return;
    const int index = currentIndex();
    // Read before Edit, which can refresh the box and move the index back to the field's key.
    const QVariant chosen = index >= 0 && index < keys_.size() ? keys_[index] : QVariant();
    if (!DataField().isEmpty()) {
        if (!link_.Edit()) {
            // Refused by the dataset: firing onChange reads the key from the field again and shows
            // it.
            fire(link_.onChange);
            return;
        }
        // Edit has succeeded, so the field exists. The value goes to it at once, as this control
        // sets no onUpdate.
        Field()->setValue(chosen);
    }
    setKeyValue(chosen);
}

// ---- radio group

TDBRadioGroup::TDBRadioGroup(QWidget* parent, const QString& caption) : DataControlOf(parent, caption) {
    link_.onChange = [this] { refresh(); };
    link_.onUpdate = [this] {
        if (TField* f = Field()) f->setText(Value());
    };
}

void TDBRadioGroup::setValues(const QStringList& values) {
    values_ = values;
    refresh();
}

void TDBRadioGroup::setItems(const QStringList& items) {
    DataControlOf::setItems(items);
    // The items take part in finding the value, so the choice is worked out again from the field.
    refresh();
}

// An item without a value of its own, or with an empty one, stands for its caption. With items
// "Yes" and "No" and values "Y" and "", index 0 gives "Y" and index 1 gives "No".
QString TDBRadioGroup::valueOf(int index) const {
    if (index < 0) return {};
    if (index < values_.size() && !values_[index].isEmpty()) return values_[index];
    return index < Items().size() ? Items()[index] : QString();
}

QString TDBRadioGroup::Value() const { return valueOf(ItemIndex()); }

void TDBRadioGroup::refresh() {
    if (link_.IsModified()) return;
    TField* f = Field();
    // A null field, or a value that matches no item, leaves the group without a choice.
    int index = -1;
    if (f && !f->IsNull()) {
        const QString v = f->Text();
        for (int i = 0; i < Items().size(); ++i)
            if (valueOf(i) == v) {
                index = i;
                break;
            }
    }
    refreshing_ = true;
    setItemIndex(index);
    refreshing_ = false;
}

void TDBRadioGroup::itemChosen(int) {
    if (refreshing_) return;
    if (!link_.Edit()) {
        QApplication::beep();
        // Qt has already checked the clicked button, so the field's own choice is put back.
        refresh();
        return;
    }
    link_.Modified();
    link_.UpdateRecord();
}

// ---- date edit

TDBDateEdit::TDBDateEdit(QWidget* parent) : DataControlOf(parent) {
    link_.onChange = [this] { refresh(); };
    link_.onUpdate = [this] {
        TField* f = Field();
        if (!f) return;
        const QString t = Text();
        if (t.isEmpty()) {
            f->Clear();
            return;
        }
        const QDate d = Date();
        // Incomplete or impossible dates stop here. The exception makes UpdateRecord keep the
        // value pending, and on exit the focus comes back to the control.
        if (!d.isValid()) throw EDatabaseError(data::conversionMessage(data::Conversao::Data, t));
        // The time of a date-time value stays as it was.
        const QDateTime old = f->IsNull() ? QDateTime() : f->AsDateTime();
        // A field at 14:30 given a new day stays at 14:30; a null field starts at midnight.
        f->setAsDateTime(QDateTime(d, old.isValid() ? old.time() : QTime(0, 0)));
    };
    markTyping();
}

void TDBDateEdit::refresh() {
    if (link_.IsModified()) return;
    refreshing_ = true;
    TField* f = Field();
    setDate(f && !f->IsNull() ? f->AsDateTime().date() : QDate());
    refreshing_ = false;
}

void TDBDateEdit::exitControl() {
    ui::exitWithFocusKept(this, link_);
    refresh();
}

bool TDBDateEdit::acceptKey(QKeyEvent* e) { return ui::keyForField(link_, e); }

void TDBDateEdit::datePicked() {
    // Taken before Edit, since a refresh on the state change can put the old date back; it is set
    // again below and stored without waiting for the exit.
    const QDate d = Date();
    if (!link_.Edit()) {
        refresh();
        return;
    }
    setDate(d);
    link_.Modified();
    link_.UpdateRecord();
}

// ---- numeric edit

TDBNumEdit::TDBNumEdit(QWidget* parent) : DataControlOf(parent) {
    link_.onChange = [this] { refresh(); };
    link_.onUpdate = [this] {
        TField* f = Field();
        if (!f) return;
        // Value() holds the last number parsed, not the text, so the text has to be read first.
        commitText();
        if (Value().isNull())
            f->Clear();
        else
            f->setAsFloat(Value().toDouble());
    };
    markTyping();
}

void TDBNumEdit::refresh() {
    if (link_.IsModified()) return;
    refreshing_ = true;
    TField* f = Field();
    // The field's format is taken over when the control has none, so one set on the control wins.
    if (f && DisplayFormat().isEmpty() && !f->DisplayFormat().isEmpty()) setDisplayFormat(f->DisplayFormat());
    setValue(f && !f->IsNull() ? QVariant(f->AsFloat()) : QVariant());
    refreshing_ = false;
}

void TDBNumEdit::enterControl() {
    // The field's value is loaded first, and the base class then shows it in its editing form.
    refresh();
    DataControlOf::enterControl();
}

void TDBNumEdit::exitControl() {
    // If the write fails, the exception leaves before the refresh, so the typed number is not
    // replaced.
    ui::exitWithFocusKept(this, link_);
    refresh();
    DataControlOf::exitControl();
}

bool TDBNumEdit::acceptKey(QKeyEvent* e) { return ui::keyForField(link_, e); }
