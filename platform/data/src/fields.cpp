/*
 * Gives typed and formatted access to the values a dataset holds; a field stores its own settings,
 * not the value. Typed writes go through setValue(), which clears the field for a null and
 * otherwise lets the virtual convert() of the concrete type check and reshape the value. Typed
 * reads convert the stored value and add the field's name to a conversion error, while
 * DisplayText() and Text() go through formatValue() unless an OnGetText handler takes over. A
 * field registers with its dataset and has to leave it before it goes.
 */
#include "data/fields.h"

#include "data/dataset.h"
#include "data/format.h"
#include "data/messages.h"

#include <cmath>

TField::TField(QObject* owner) : QObject(owner) {}

TField::~TField() {
    // Detaches first, so that the dataset is not left with a field that is gone.
    if (dataSet_) dataSet_->unregisterField(this);
}

void TField::setFieldName(const QString& name) { fieldName_ = name; }

int TField::Index() const {
    if (!dataSet_) return -1;
    for (int i = 0; i < dataSet_->FieldCount(); ++i)
        if (dataSet_->Fields(i) == this) return i;
    return -1;
}

void TField::setDataSet(TDataSet* dataSet) {
    if (dataSet_ == dataSet) return;
    // Registration with the new dataset comes first: if it throws, the field is still attached to
    // the old one and dataSet_ is unchanged.
    if (dataSet) dataSet->registerField(this);  // throws on an open dataset
    if (dataSet_) dataSet_->unregisterField(this);
    dataSet_ = dataSet;
    persistent_ = true;
    // A field without an owner becomes the dataset's child and is deleted with it; one that has a
    // parent keeps it.
    if (dataSet && !parent()) setParent(dataSet);
}

TDataSet* TField::LookupDataSet() const { return qobject_cast<TDataSet*>(lookupDataSet_.data()); }

void TField::setLookupDataSet(TDataSet* dataSet) { lookupDataSet_ = dataSet; }

// Without a dataset a read gives a null, whereas setValue() reports an error.
QVariant TField::Value() const { return dataSet_ ? dataSet_->fieldValue(this) : QVariant(); }

void TField::setValue(const QVariant& value) {
    if (!dataSet_) DatabaseError(QStringLiteral("Field '%1' has no dataset").arg(DisplayName()));
    // An empty string counts as null here, so it clears the field without reaching convert().
    dataSet_->setFieldValue(this, data::isNullValue(value) ? QVariant() : convert(value));
}

QVariant TField::OldValue() const { return dataSet_ ? dataSet_->fieldOldValue(this) : QVariant(); }

bool TField::IsNull() const { return data::isNullValue(Value()); }

namespace {
// Runs a conversion of the field's value, naming the field in its error.
template <class Fn>
auto converted(const TField* field, Fn fn) {
    try {
        return fn(field->Value());
    } catch (const EDatabaseError& e) {
        throw EDatabaseError(e.Message() + data::forField(field->DisplayName()));
    }
}
}  // namespace

QString TField::AsString() const {
    const QVariant v = Value();
    return data::isNullValue(v) ? QString() : valueToString(v);
}

void TField::setAsString(const QString& value) { setValue(value); }

// A null reads as 0 here and in AsFloat(), and as false in AsBoolean(); IsNull() tells it apart
// from a real value.
qint64 TField::AsInteger() const { return converted(this, data::variantToInt); }

void TField::setAsInteger(qint64 value) { setValue(QVariant(value)); }

double TField::AsFloat() const { return converted(this, data::variantToFloat); }

void TField::setAsFloat(double value) { setValue(QVariant(value)); }

QDateTime TField::AsDateTime() const { return converted(this, data::variantToDateTime); }

// An invalid date clears the field.
void TField::setAsDateTime(const QDateTime& value) { setValue(value.isValid() ? QVariant(value) : QVariant()); }

bool TField::AsBoolean() const { return converted(this, data::variantToBool); }

void TField::setAsBoolean(bool value) {
    // Text fields store "T" or "F", which variantToBool() reads back by the first letter; other
    // types get 1 or 0.
    const bool text = dataType_ == ftString || dataType_ == ftFixedChar || dataType_ == ftWideString;
    setValue(text ? QVariant(value ? QStringLiteral("T") : QStringLiteral("F")) : QVariant(value ? 1 : 0));
}

QString TField::DisplayText() const {
    if (OnGetText) {
        QString text;
        // The handler runs for null values too and replaces all formatting; true asks for display
        // text, where Text() passes false.
        OnGetText(const_cast<TField*>(this), text, true);
        return text;
    }
    const QVariant v = Value();
    return data::isNullValue(v) ? QString() : formatValue(v, true);
}

QString TField::Text() const {
    if (OnGetText) {
        QString text;
        OnGetText(const_cast<TField*>(this), text, false);
        return text;
    }
    const QVariant v = Value();
    return data::isNullValue(v) ? QString() : formatValue(v, false);
}

void TField::setText(const QString& text) {
    // A handler replaces the assignment, so it has to store the value itself.
    if (OnSetText)
        OnSetText(this, text);
    else
        setAsString(text);
}

void TField::setDisplayFormat(const QString& format) {
    displayFormat_ = format;
    layoutChanged();
}

void TField::setDisplayWidth(int width) {
    displayWidth_ = width;
    layoutChanged();
}

void TField::setAlignment(TAlignment alignment) {
    alignment_ = alignment;
    layoutChanged();
}

void TField::setVisible(bool on) {
    visible_ = on;
    layoutChanged();
}

void TField::layoutChanged() {
    // A closed dataset gets no event, so settings can be changed before opening without notice to
    // it.
    if (dataSet_ && dataSet_->Active()) dataSet_->dataEvent(deLayoutChange);
}

// Overrides get no null or empty text from setValue(). They return the value to store or raise an
// error that names the field.
QVariant TField::convert(const QVariant& value) const { return value; }

QString TField::valueToString(const QVariant& value) const { return data::variantToString(value); }

QString TField::formatValue(const QVariant& value, bool) const { return valueToString(value); }

// Has to end in an exception: the convert() overrides have no return after it. A kind other than
// the two tested here counts as a date and time.
void TField::invalidValue(const QString& text, const char* kind) const {
    const QLatin1String k(kind);
    const data::Conversao c = k == QLatin1String("integer")          ? data::Conversao::Inteiro
                              : k == QLatin1String("floating point") ? data::Conversao::Numero
                                                                     : data::Conversao::DataHora;
    DatabaseError(data::conversionMessage(c, text, DisplayName()));
}

// ---------------------------------------------------------------- kinds

TStringField::TStringField(QObject* owner) : TField(owner) { setDataType(ftString); }

QVariant TStringField::convert(const QVariant& value) const {
    QString s = value.typeId() == QMetaType::QString ? value.toString() : data::variantToString(value);
    if (s.isEmpty()) return {};
    // A Size() of 0 sets no limit. Longer text is cut without an error: with size 3, ABCD is
    // stored as ABC.
    if (Size() > 0 && s.size() > Size()) s.truncate(Size());
    return s;
}

TNumericField::TNumericField(QObject* owner) : TField(owner) { setAlignment(taRightJustify); }

QString TNumericField::formatValue(const QVariant& value, bool display) const {
    const QString& format = display ? DisplayFormat() : EditFormat();
    // Without a mask the value's plain text serves both for display and for editing.
    if (format.isEmpty()) return valueToString(value);
    return FormatFloat(format, data::variantToFloat(value));
}

TIntegerField::TIntegerField(QObject* owner) : TNumericField(owner) { setDataType(ftInteger); }

QVariant TIntegerField::convert(const QVariant& value) const {
    switch (value.typeId()) {
    case QMetaType::QString: {
        qint64 v;
        if (!data::tryStrToInt(value.toString(), v)) invalidValue(value.toString(), "integer");
        return v;
    }
    case QMetaType::Double:
    case QMetaType::Float:
        // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
        return qint64(std::llround(value.toDouble()));
    case QMetaType::Bool:
        return qint64(value.toBool() ? 1 : 0);
    case QMetaType::QDateTime:
    case QMetaType::QDate:
    case QMetaType::QByteArray:
        invalidValue(data::variantToString(value), "integer");
    default:
        return value.toLongLong();
    }
}

TSmallintField::TSmallintField(QObject* owner) : TIntegerField(owner) { setDataType(ftSmallint); }

TLargeintField::TLargeintField(QObject* owner) : TIntegerField(owner) { setDataType(ftLargeint); }

TFloatField::TFloatField(QObject* owner) : TNumericField(owner) { setDataType(ftFloat); }

QVariant TFloatField::convert(const QVariant& value) const {
    switch (value.typeId()) {
    case QMetaType::QString: {
        double v;
        // Text is read with a decimal comma: 1.234,5 gives 1234.5.
        if (!data::tryStrToFloat(value.toString(), v)) invalidValue(value.toString(), "floating point");
        return v;
    }
    case QMetaType::QDateTime:
    case QMetaType::QDate:
    case QMetaType::QByteArray:
        invalidValue(data::variantToString(value), "floating point");
    default:
        return value.toDouble();
    }
}

TBCDField::TBCDField(QObject* owner) : TFloatField(owner) { setDataType(ftBCD); }

TDateTimeField::TDateTimeField(QObject* owner) : TField(owner) { setDataType(ftDateTime); }

QVariant TDateTimeField::convert(const QVariant& value) const {
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value;
    case QMetaType::QDate:
        return value.toDate().startOfDay();
    case QMetaType::QString: {
        QDateTime dt;
        if (!data::tryStrToDateTime(value.toString(), dt)) invalidValue(value.toString(), "date and time");
        return dt;
    }
    default:
        try {
            // Numbers are taken as days since 30/12/1899. The error from variantToDateTime() has
            // no field name, so it is replaced by one that does.
            return data::variantToDateTime(value);
        } catch (const EDatabaseError&) {
            invalidValue(value.toString(), "date and time");
        }
    }
}

QString TDateTimeField::formatValue(const QVariant& value, bool display) const {
    // Editing passes an empty mask, which yields dd/MM/yyyy with the time if it is not midnight, a
    // form tryStrToDateTime() reads back.
    return FormatDateTime(display ? DisplayFormat() : QString(), data::variantToDateTime(value));
}

TDateField::TDateField(QObject* owner) : TDateTimeField(owner) { setDataType(ftDate); }

QVariant TDateField::convert(const QVariant& value) const {
    const QVariant v = TDateTimeField::convert(value);
    // Drops the time of day, so 15/03/2024 10:30 is stored as midnight of that day.
    return v.isNull() ? v : QVariant(v.toDateTime().date().startOfDay());
}

QString TDateField::valueToString(const QVariant& value) const {
    return data::variantToDateTime(value).date().toString(QStringLiteral("dd/MM/yyyy"));
}

QString TDateField::formatValue(const QVariant& value, bool display) const {
    if (display && !DisplayFormat().isEmpty()) return FormatDateTime(DisplayFormat(), data::variantToDateTime(value));
    return valueToString(value);
}

TBlobField::TBlobField(QObject* owner) : TField(owner) { setDataType(ftBlob); }

QByteArray TBlobField::AsBytes() const {
    const QVariant v = Value();
    // Text is encoded as UTF-8, since TMemoField stores strings rather than bytes.
    return v.typeId() == QMetaType::QString ? v.toString().toUtf8() : v.toByteArray();
}

QVariant TBlobField::convert(const QVariant& value) const {
    if (value.typeId() == QMetaType::QString) return value.toString().toUtf8();
    return value.toByteArray();
}

QString TBlobField::formatValue(const QVariant& value, bool display) const {
    // Display text is a fixed marker; the content itself appears just in the edit text.
    if (display) return DataType() == ftMemo ? QStringLiteral("(MEMO)") : QStringLiteral("(BLOB)");
    return valueToString(value);
}

TMemoField::TMemoField(QObject* owner) : TBlobField(owner) { setDataType(ftMemo); }

QVariant TMemoField::convert(const QVariant& value) const {
    // Bytes are decoded as UTF-8 and kept as a string, and an empty result is stored as null.
    const QString s = value.typeId() == QMetaType::QByteArray ? QString::fromUtf8(value.toByteArray())
                                                              : data::variantToString(value);
    return s.isEmpty() ? QVariant() : QVariant(s);
}

QString TMemoField::valueToString(const QVariant& value) const {
    return value.typeId() == QMetaType::QByteArray ? QString::fromUtf8(value.toByteArray()) : value.toString();
}
