#pragma once
// Fields: the columns of a dataset's current record, with their types,
// formats and events. A field reads and writes the record its dataset makes
// current (the edit buffer while editing).

#include "data/types.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>

class TDataSet;

class TField : public QObject {
    Q_OBJECT
public:
    // A persistent field is created by the screen before its dataset opens
    // (`dataSet->AddField<TFloatField>("VALOR")`, or `setDataSet`) and keeps
    // its settings across Close and Open; the other fields are created at
    // Open from the result's columns and destroyed at Close.
    explicit TField(QObject* owner = nullptr);
    ~TField() override;

    const QString& FieldName() const { return fieldName_; }
    void setFieldName(const QString& name);
    QString DisplayLabel() const { return displayLabel_.isEmpty() ? fieldName_ : displayLabel_; }
    void setDisplayLabel(const QString& label) { displayLabel_ = label; }
    QString DisplayName() const { return DisplayLabel(); }
    TFieldType DataType() const { return dataType_; }
    int Size() const { return size_; }
    void setSize(int size) { size_ = size; }
    // 1-based column of the result, 0 for calculated and look-up fields.
    int FieldNo() const { return calcIndex_ >= 0 ? 0 : valueIndex_ + 1; }
    int Index() const;
    TDataSet* DataSet() const { return dataSet_; }
    void setDataSet(TDataSet* dataSet);
    TFieldKind FieldKind() const { return fieldKind_; }
    void setFieldKind(TFieldKind kind) { fieldKind_ = kind; }
    bool Calculated() const { return fieldKind_ == fkCalculated; }
    bool Lookup() const { return fieldKind_ == fkLookup; }
    bool isPersistent() const { return persistent_; }

    // Values. Reading outside an open dataset gives Null; writing needs the
    // dataset in edit or insert state (calculated fields: in OnCalcFields).
    QVariant Value() const;
    void setValue(const QVariant& value);
    QVariant AsVariant() const { return Value(); }
    void setAsVariant(const QVariant& value) { setValue(value); }
    QVariant OldValue() const;
    bool IsNull() const;
    void Clear() { setValue(QVariant()); }

    QString AsString() const;
    void setAsString(const QString& value);
    qint64 AsInteger() const;
    void setAsInteger(qint64 value);
    double AsFloat() const;
    void setAsFloat(double value);
    QDateTime AsDateTime() const;
    void setAsDateTime(const QDateTime& value);
    bool AsBoolean() const;
    void setAsBoolean(bool value);

    // Text shown (DisplayFormat, OnGetText) and edit text (EditFormat);
    // setting Text parses it (OnSetText first when set).
    QString DisplayText() const;
    QString Text() const;
    void setText(const QString& text);

    // Masks: numeric fields take float masks ("##,###,##0.00"), date fields
    // date masks ("dd/mm/yyyy"). EditMask is the input mask of edit controls.
    const QString& DisplayFormat() const { return displayFormat_; }
    void setDisplayFormat(const QString& format);
    const QString& EditFormat() const { return editFormat_; }
    void setEditFormat(const QString& format) { editFormat_ = format; }
    const QString& EditMask() const { return editMask_; }
    void setEditMask(const QString& mask) { editMask_ = mask; }

    int DisplayWidth() const { return displayWidth_ > 0 ? displayWidth_ : defaultDisplayWidth(); }
    void setDisplayWidth(int width);
    TAlignment Alignment() const { return alignment_; }
    void setAlignment(TAlignment alignment);
    bool ReadOnly() const { return readOnly_; }
    void setReadOnly(bool on) { readOnly_ = on; }
    bool Required() const { return required_; }
    void setRequired(bool on) { required_ = on; }
    bool Visible() const { return visible_; }
    void setVisible(bool on);
    TProviderFlags ProviderFlags() const { return providerFlags_; }
    void setProviderFlags(TProviderFlags flags) { providerFlags_ = flags; }
    // Set when the value was written since the record was last read or
    // posted (the blob-modified flag of blob fields).
    bool Modified() const { return modified_; }
    void setModified(bool on) { modified_ = on; }
    int Tag = 0;

    // Look-up fields: KeyFields of this dataset ("A;B") matched against
    // LookupKeyFields of LookupDataSet; the value is its LookupResultField.
    const QString& KeyFields() const { return keyFields_; }
    void setKeyFields(const QString& fields) { keyFields_ = fields; }
    TDataSet* LookupDataSet() const;
    void setLookupDataSet(TDataSet* dataSet);
    const QString& LookupKeyFields() const { return lookupKeyFields_; }
    void setLookupKeyFields(const QString& fields) { lookupKeyFields_ = fields; }
    const QString& LookupResultField() const { return lookupResultField_; }
    void setLookupResultField(const QString& field) { lookupResultField_ = field; }

    TFieldNotifyEvent OnChange;
    // Runs with the new value in place; throwing rejects it.
    TFieldNotifyEvent OnValidate;
    std::function<void(TField* Sender, QString& Text, bool DisplayText)> OnGetText;
    std::function<void(TField* Sender, const QString& Text)> OnSetText;

protected:
    // Converts a value written to the field into the field's type.
    virtual QVariant convert(const QVariant& value) const;
    // AsString of a non-null value.
    virtual QString valueToString(const QVariant& value) const;
    // Display text or edit text of a non-null value.
    virtual QString formatValue(const QVariant& value, bool display) const;
    virtual int defaultDisplayWidth() const { return 10; }
    void setDataType(TFieldType type) { dataType_ = type; }
    [[noreturn]] void invalidValue(const QString& text, const char* kind) const;

private:
    friend class TDataSet;
    void layoutChanged();

    QString fieldName_, displayLabel_;
    TFieldType dataType_ = ftUnknown;
    TFieldKind fieldKind_ = fkData;
    int size_ = 0;
    int precision_ = 0;
    TDataSet* dataSet_ = nullptr;
    bool persistent_ = false;
    int valueIndex_ = -1;  // column of the record values
    int calcIndex_ = -1;  // slot of calculated and look-up values
    QString displayFormat_, editFormat_, editMask_;
    int displayWidth_ = 0;
    TAlignment alignment_ = taLeftJustify;
    bool readOnly_ = false, required_ = false, visible_ = true, modified_ = false;
    TProviderFlags providerFlags_ = pfInUpdate | pfInWhere;
    QString keyFields_, lookupKeyFields_, lookupResultField_;
    QPointer<QObject> lookupDataSet_;
};

class TStringField : public TField {
    Q_OBJECT
public:
    explicit TStringField(QObject* owner = nullptr);

protected:
    // Text longer than Size is cut to Size; the empty text is Null.
    QVariant convert(const QVariant& value) const override;
    int defaultDisplayWidth() const override { return Size() > 0 ? Size() : 20; }
};

class TNumericField : public TField {
    Q_OBJECT
public:
    explicit TNumericField(QObject* owner = nullptr);

protected:
    QString formatValue(const QVariant& value, bool display) const override;
};

class TIntegerField : public TNumericField {
    Q_OBJECT
public:
    explicit TIntegerField(QObject* owner = nullptr);

protected:
    QVariant convert(const QVariant& value) const override;
};

class TSmallintField : public TIntegerField {
    Q_OBJECT
public:
    explicit TSmallintField(QObject* owner = nullptr);
};

class TLargeintField : public TIntegerField {
    Q_OBJECT
public:
    explicit TLargeintField(QObject* owner = nullptr);
};

class TFloatField : public TNumericField {
    Q_OBJECT
public:
    explicit TFloatField(QObject* owner = nullptr);

protected:
    QVariant convert(const QVariant& value) const override;
};

class TBCDField : public TFloatField {
    Q_OBJECT
public:
    explicit TBCDField(QObject* owner = nullptr);
};

class TDateTimeField : public TField {
    Q_OBJECT
public:
    explicit TDateTimeField(QObject* owner = nullptr);

protected:
    QVariant convert(const QVariant& value) const override;
    QString formatValue(const QVariant& value, bool display) const override;
    int defaultDisplayWidth() const override { return 18; }
};

// A date without time: written values drop their time.
class TDateField : public TDateTimeField {
    Q_OBJECT
public:
    explicit TDateField(QObject* owner = nullptr);

protected:
    QVariant convert(const QVariant& value) const override;
    QString valueToString(const QVariant& value) const override;
    QString formatValue(const QVariant& value, bool display) const override;
    int defaultDisplayWidth() const override { return 10; }
};

class TBlobField : public TField {
    Q_OBJECT
public:
    explicit TBlobField(QObject* owner = nullptr);
    QByteArray AsBytes() const;

protected:
    QVariant convert(const QVariant& value) const override;
    // Blobs display as "(BLOB)", memos as "(MEMO)" (their text is AsString).
    QString formatValue(const QVariant& value, bool display) const override;
};

class TMemoField : public TBlobField {
    Q_OBJECT
public:
    explicit TMemoField(QObject* owner = nullptr);

protected:
    QVariant convert(const QVariant& value) const override;
    QString valueToString(const QVariant& value) const override;
};
