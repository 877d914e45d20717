/*
 * Holds named, typed values for database parameters and converts each to the form its declared
 * type calls for. A TParam keeps a raw variant, a type and a bound flag; setters store the variant
 * as given, and conversion waits until a getter or bindValue reads it. TParams owns its TParam
 * objects through unique_ptr, so the raw pointers it hands out last only while the object stays in
 * the list. Lookups by name ignore case and return the first match.
 */
#include "data/params.h"

#include "data/fields.h"
#include "data/format.h"

namespace {

TFieldType typeOfVariant(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::QString:
        return ftString;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
        return ftInteger;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return ftLargeint;
    case QMetaType::Double:
    case QMetaType::Float:
        return ftFloat;
    case QMetaType::Bool:
        return ftBoolean;
    case QMetaType::QDate:
        return ftDate;
    case QMetaType::QTime:
        return ftTime;
    case QMetaType::QDateTime:
        return ftDateTime;
    case QMetaType::QByteArray:
        return ftBlob;
    default:
        return ftUnknown;
    }
}

}  // namespace

TParam::TParam(const QString& name, TFieldType dataType, TParamType paramType)
    : name_(name), dataType_(dataType), paramType_(paramType) {}

void TParam::setDataType(TFieldType type) { dataType_ = type; }

// The type is inferred only while it is still ftUnknown, so the first typed value fixes it. After
// 5 and then "abc", the type stays ftInteger and bindValue passes "abc" through variantToInt. An
// empty variant leaves the type ftUnknown.
void TParam::setValue(const QVariant& value) {
    value_ = value;
    if (dataType_ == ftUnknown) dataType_ = typeOfVariant(value);
    bound_ = true;
}

QString TParam::AsString() const { return data::variantToString(value_); }

void TParam::setAsString(const QString& value) {
    dataType_ = ftString;
    value_ = value;
    bound_ = true;
}

qint64 TParam::AsInteger() const { return data::variantToInt(value_); }

void TParam::setAsInteger(qint64 value) {
    dataType_ = ftInteger;
    value_ = value;
    bound_ = true;
}

double TParam::AsFloat() const { return data::variantToFloat(value_); }

void TParam::setAsFloat(double value) {
    dataType_ = ftFloat;
    value_ = value;
    bound_ = true;
}

QDateTime TParam::AsDateTime() const { return data::variantToDateTime(value_); }

void TParam::setAsDateTime(const QDateTime& value) {
    dataType_ = ftDateTime;
    // An invalid date is stored as an empty variant, yet the parameter still becomes bound and
    // typed ftDateTime.
    value_ = value.isValid() ? QVariant(value) : QVariant();
    bound_ = true;
}

bool TParam::AsBoolean() const { return data::variantToBool(value_); }

void TParam::setAsBoolean(bool value) {
    dataType_ = ftBoolean;
    value_ = value;
    bound_ = true;
}

bool TParam::IsNull() const { return data::isNullValue(value_); }

// Keeps the data type and marks the parameter bound, so a cleared parameter counts as an
// explicitly supplied null.
void TParam::Clear() {
    value_ = QVariant();
    bound_ = true;
}

void TParam::Assign(const TParam& other) {
    name_ = other.name_;
    dataType_ = other.dataType_;
    paramType_ = other.paramType_;
    value_ = other.value_;
    bound_ = other.bound_;
}

void TParam::AssignField(const TField* field) { AssignFieldValue(field, field->Value()); }

void TParam::AssignFieldValue(const TField* field, const QVariant& value) {
    // The field's own type wins even when the value is null; the variant is inspected only if the
    // field reports ftUnknown.
    dataType_ = field->DataType() == ftUnknown ? typeOfVariant(value) : field->DataType();
    value_ = value;
    bound_ = true;
}

QVariant TParam::bindValue() const {
    // Nulls leave before the switch, so they are bound as an empty variant rather than converted
    // to a type's value such as 0.
    if (data::isNullValue(value_)) return {};
    switch (dataType_) {
    case ftString:
    case ftFixedChar:
    case ftWideString:
    case ftMemo:
        return data::variantToString(value_);
    case ftSmallint:
    case ftInteger:
    case ftLargeint:
        return data::variantToInt(value_);
    case ftFloat:
    case ftCurrency:
    case ftBCD:
        return data::variantToFloat(value_);
    case ftBoolean:
        return data::variantToBool(value_) ? 1 : 0;
    case ftDate:
        // Drops the time of day: 14:30 on 3 May becomes the start of 3 May.
        return QVariant(data::variantToDateTime(value_).date().startOfDay());
    case ftTime:
    case ftDateTime:
        return data::variantToDateTime(value_);
    default:
        return value_;
    }
}

TParams::TParams(const TParams& other) {
    for (const auto& p : other.items_) items_.push_back(std::make_unique<TParam>(*p));
}

TParams& TParams::operator=(const TParams& other) {
    // Without this check, self-assignment would clear the very list it is about to copy.
    if (this == &other) return *this;
    items_.clear();
    for (const auto& p : other.items_) items_.push_back(std::make_unique<TParam>(*p));
    return *this;
}

TParam* TParams::Items(int index) const {
    if (index < 0 || index >= Count()) throw EDatabaseError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return items_[size_t(index)].get();
}

TParam* TParams::FindParam(const QString& name) const {
    for (const auto& p : items_)
        if (p->Name().compare(name, Qt::CaseInsensitive) == 0) return p.get();
    return nullptr;
}

TParam* TParams::ParamByName(const QString& name) const {
    TParam* p = FindParam(name);
    if (!p) throw EDatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
    return p;
}

TParam* TParams::CreateParam(TFieldType dataType, const QString& name, TParamType paramType) {
    items_.push_back(std::make_unique<TParam>(name, dataType, paramType));
    return items_.back().get();
}

void TParams::AddParam(std::unique_ptr<TParam> param) { items_.push_back(std::move(param)); }

// Matches by address, not name, and destroys the object, so the caller's pointer dangles
// afterwards. A pointer not in the list changes nothing.
void TParams::RemoveParam(TParam* param) {
    std::erase_if(items_, [param](const auto& p) { return p.get() == param; });
}

void TParams::Clear() { items_.clear(); }

void TParams::AssignValues(const TParams& source) {
    for (const auto& p : items_)
        if (const TParam* s = source.FindParam(p->Name())) {
            // Assign overwrites the name too, so this copy is taken first to restore the target's
            // own spelling.
            const QString name = p->Name();
            p->Assign(*s);
            p->setName(name);
        }
}

// Reuses existing parameters, with their values and addresses, in the order of names. With items
// A, B and names b, c, b, the result is the old B renamed b, a new c and a new b; A is destroyed.
void TParams::rebuild(const std::vector<QString>& names) {
    std::vector<std::unique_ptr<TParam>> next;
    for (const QString& name : names) {
        // Entries already moved out are null, hence the check on p before its name is read.
        auto it = std::find_if(items_.begin(), items_.end(),
                               [&](const auto& p) { return p && p->Name().compare(name, Qt::CaseInsensitive) == 0; });
        if (it != items_.end()) {
            next.push_back(std::move(*it));
            next.back()->setName(name);
        } else {
            next.push_back(std::make_unique<TParam>(name));
        }
    }
    items_ = std::move(next);
}
