#pragma once
// Data-aware controls: bound to a field through a data source and a field
// name. Typing puts the dataset in edit state; the value reaches the field on
// exit, when the dataset posts, or at once for choices (look-up combo, radio
// group, calendar); changes of the dataset refresh the control.

#include "ui/controls.h"

#include "data/data.h"

#include <QPointer>

namespace ui {

// The link of one control to one field.
class FieldLink : public TDataLink {
public:
    QString FieldName() const { return fieldName_; }
    void setFieldName(const QString& name);
    // The field when the dataset is open and has it.
    TField* Field() const;
    bool Editing() const;
    // Puts the dataset in edit state when it is not; false when it cannot be
    // edited (no field, read-only field or control, dataset that cannot modify).
    bool Edit();
    bool CanModify() const;
    // The control holds a value the field has not got yet.
    void Modified() { modified_ = true; }
    bool IsModified() const { return modified_; }
    // Writes a pending value into the field.
    void UpdateRecord();
    // Forgets a pending value and shows the field again.
    void Reset();

    bool controlReadOnly = false;
    std::function<void()> onChange;  // show the field
    std::function<void()> onUpdate;  // write the control's value into the field
    std::function<void()> onState;  // the dataset's state changed

protected:
    void DataEvent(TDataEvent event, TField* field) override;

private:
    QString fieldName_;
    bool modified_ = false;
};

// DataSource and DataField of a data-aware control.
class DataControl {
public:
    virtual ~DataControl() = default;
    TDataSource* DataSource() const { return link_.DataSource(); }
    void setDataSource(TDataSource* source);
    QString DataField() const { return link_.FieldName(); }
    void setDataField(const QString& name);
    TField* Field() const { return link_.Field(); }
    FieldLink& dataLink() { return link_; }

protected:
    FieldLink link_;
};

// Whether a key changes the text of an edit.
bool editsText(const QKeyEvent* event);

// A data-aware control on a plain control's base: ReadOnly also stops the link
// from editing; for line edits, typing marks the value pending.
template <class Base>
class DataControlOf : public Base, public DataControl {
public:
    using Base::Base;
    // Whether the control is showing its field's value (no choice of the user's).
    bool Refreshing() const { return refreshing_; }
    void setReadOnly(bool on) override {
        link_.controlReadOnly = on;
        Base::setReadOnly(on);
    }

protected:
    void markTyping() {
        QObject::connect(this, &QLineEdit::textEdited, this, [this] {
            if (!refreshing_) link_.Modified();
        });
    }
    bool refreshing_ = false;
};

}  // namespace ui

class TDBEdit : public ui::DataControlOf<ui::CustomEdit> {
    Q_OBJECT
    Q_CLASSINFO("componentKind", "TDBEdit")
public:
    explicit TDBEdit(QWidget* parent = nullptr);

protected:
    void enterControl() override;
    void exitControl() override;
    bool acceptKey(QKeyEvent* e) override;

private:
    void refresh();
};

class TDBMemo : public ui::DataControlOf<ui::CustomMemo> {
    Q_OBJECT
    Q_CLASSINFO("componentKind", "TDBMemo")
public:
    explicit TDBMemo(QWidget* parent = nullptr);

protected:
    void exitControl() override;
    bool acceptKey(QKeyEvent* e) override;

private:
    void refresh();
};

// Checked when the field holds ValueChecked (alternatives separated by ';'),
// unchecked for ValueUnchecked; Boolean fields use their value.
class TDBCheckBox : public ui::DataControlOf<ui::CustomCheckBox> {
    Q_OBJECT
    Q_CLASSINFO("componentKind", "TDBCheckBox")
public:
    explicit TDBCheckBox(QWidget* parent = nullptr, const QString& caption = {});
    QString ValueChecked = "True";
    QString ValueUnchecked = "False";
    // Shows the field again (after changing ValueChecked or ValueUnchecked).
    void refresh();

protected:
    bool beforeToggle() override;
    void userToggled() override;
    void exitControl() override;
};

class TDBComboBox : public ui::DataControlOf<ui::CustomComboBox> {
    Q_OBJECT
    Q_CLASSINFO("componentKind", "TDBComboBox")
public:
    explicit TDBComboBox(QWidget* parent = nullptr, TComboBoxStyle style = csDropDown);
    void refresh();

protected:
    void userChanged() override;
    void exitControl() override;
    bool acceptKey(QKeyEvent* e) override;
};

// A choice from the rows of ListSource: shows ListField (the first of a
// ';' list), keeps KeyField. Bound to a field, the choice is written into it
// at once; either way the list dataset moves to the chosen row.
class TDBLookupComboBox : public ui::DataControlOf<ui::CustomComboBox> {
    Q_OBJECT
    Q_CLASSINFO("componentKind", "TDBLookupComboBox")
public:
    explicit TDBLookupComboBox(QWidget* parent = nullptr);
    ~TDBLookupComboBox() override;
    TDataSource* ListSource() const;
    void setListSource(TDataSource* source);
    QString KeyField;
    QString ListField;
    void setKeyField(const QString& name);
    void setListField(const QString& name);
    QVariant KeyValue() const { return keyValue_; }
    void setKeyValue(const QVariant& value);
    // Reads the list rows again.
    void reloadList();

protected:
    void userChanged() override;

private:
    class ListLink;
    void showKey();
    void locateKey();
    std::unique_ptr<ListLink> list_;
    QVariantList keys_;
    QVariant keyValue_;
};

// Values[i] is the field value of Items[i]; without Values the items are the values.
class TDBRadioGroup : public ui::DataControlOf<ui::CustomRadioGroup> {
    Q_OBJECT
    Q_CLASSINFO("componentKind", "TDBRadioGroup")
public:
    explicit TDBRadioGroup(QWidget* parent = nullptr, const QString& caption = {});
    QStringList Values() const { return values_; }
    void setValues(const QStringList& values);
    void setItems(const QStringList& items);
    QString Value() const;
    void refresh();

protected:
    void itemChosen(int index) override;

private:
    QString valueOf(int index) const;
    QStringList values_;
};

class TDBDateEdit : public ui::DataControlOf<ui::CustomDateEdit> {
    Q_OBJECT
    Q_CLASSINFO("componentKind", "TDBDateEdit")
public:
    explicit TDBDateEdit(QWidget* parent = nullptr);
    void refresh();

protected:
    void exitControl() override;
    bool acceptKey(QKeyEvent* e) override;
    void datePicked() override;
};

// Shows the field in its display format (or the control's own DisplayFormat).
class TDBNumEdit : public ui::DataControlOf<ui::CustomNumEdit> {
    Q_OBJECT
    Q_CLASSINFO("componentKind", "TDBNumEdit")
public:
    explicit TDBNumEdit(QWidget* parent = nullptr);
    void refresh();

protected:
    void enterControl() override;
    void exitControl() override;
    bool acceptKey(QKeyEvent* e) override;
};
