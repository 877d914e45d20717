#pragma once
// Parameters of queries and of routines that return parameter lists.

#include "data/types.h"

#include <QDateTime>

#include <memory>
#include <vector>

class TParam {
public:
    explicit TParam(const QString& name = {}, TFieldType dataType = ftUnknown, TParamType paramType = ptUnknown);

    const QString& Name() const { return name_; }
    void setName(const QString& name) { name_ = name; }
    TFieldType DataType() const { return dataType_; }
    void setDataType(TFieldType type);
    TParamType ParamType() const { return paramType_; }
    void setParamType(TParamType type) { paramType_ = type; }

    // The value as stored; setting a Value of a parameter without a data type
    // takes the type of the value.
    const QVariant& Value() const { return value_; }
    void setValue(const QVariant& value);
    QString AsString() const;
    void setAsString(const QString& value);  // makes the parameter ftString
    qint64 AsInteger() const;
    void setAsInteger(qint64 value);  // ftInteger
    double AsFloat() const;
    void setAsFloat(double value);  // ftFloat
    QDateTime AsDateTime() const;
    void setAsDateTime(const QDateTime& value);  // ftDateTime
    bool AsBoolean() const;
    void setAsBoolean(bool value);  // ftBoolean

    bool IsNull() const;
    void Clear();
    // Bound once a value was given. A parameter with neither a value nor a
    // data type fails the statement ("No value for parameter 'X'"); one with
    // a data type only is sent as Null.
    bool Bound() const { return bound_; }
    void setBound(bool bound) { bound_ = bound; }

    // Name, types and value of another parameter.
    void Assign(const TParam& other);
    // Data type and value of a field (its current value, or `value`).
    void AssignField(const TField* field);
    void AssignFieldValue(const TField* field, const QVariant& value);

    // The value converted to the data type, as it is sent to the database.
    QVariant bindValue() const;

private:
    QString name_;
    TFieldType dataType_;
    TParamType paramType_;
    QVariant value_;
    bool bound_ = false;
};

// A list of parameters; names compare case-insensitively.
class TParams {
public:
    TParams() = default;
    TParams(const TParams& other);
    TParams& operator=(const TParams& other);
    TParams(TParams&&) noexcept = default;
    TParams& operator=(TParams&&) noexcept = default;

    int Count() const { return int(items_.size()); }
    TParam* Items(int index) const;
    TParam* operator[](int index) const { return Items(index); }
    // Throws EDatabaseError "Parameter 'X' not found".
    TParam* ParamByName(const QString& name) const;
    TParam* FindParam(const QString& name) const;
    TParam* CreateParam(TFieldType dataType, const QString& name, TParamType paramType);
    void AddParam(std::unique_ptr<TParam> param);
    void RemoveParam(TParam* param);
    void Clear();
    // Copies the values (and types) of same-named parameters of `source`.
    void AssignValues(const TParams& source);

    // Replaces the list by the names given, in order, keeping the objects
    // (and values) of names that stay.
    void rebuild(const std::vector<QString>& names);

private:
    std::vector<std::unique_ptr<TParam>> items_;
};
