#pragma once
// Kinds, states and errors of the dataset layer, and the line list that SQL
// texts and parameter lists are kept in.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <exception>
#include <functional>
#include <stdexcept>

class QObject;
class TDataSet;
class TField;

using TNotifyEvent = std::function<void(QObject* Sender)>;

enum TFieldType {
    ftUnknown,
    ftString,
    ftSmallint,
    ftInteger,
    ftLargeint,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftBCD,
    ftDate,
    ftTime,
    ftDateTime,
    ftBlob,
    ftMemo,
    ftFixedChar,
    ftWideString,
};

enum TFieldKind { fkData, fkCalculated, fkLookup };

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsCalcFields, dsFilter };

enum TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };
enum TUpdateKind { ukModify, ukInsert, ukDelete };
enum TUpdateAction { uaFail, uaAbort, uaSkip, uaRetry, uaApplied };
enum TDataAction { daFail, daAbort, daRetry };

enum TParamType { ptUnknown, ptInput, ptOutput, ptInputOutput, ptResult };

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// Locate and Lookup options, combined with '|'.
enum TLocateOption : unsigned { loCaseInsensitive = 1u << 0, loPartialKey = 1u << 1 };
using TLocateOptions = unsigned;

enum TFilterOption : unsigned { foCaseInsensitive = 1u << 0, foNoPartialCompare = 1u << 1 };
using TFilterOptions = unsigned;

// How a field takes part in generated insert/update/delete statements.
enum TProviderFlag : unsigned { pfInUpdate = 1u << 0, pfInWhere = 1u << 1, pfInKey = 1u << 2, pfHidden = 1u << 3 };
using TProviderFlags = unsigned;

// What a dataset tells its data sources (and through them the controls).
enum TDataEvent {
    deFieldChange,  // field: a value of the current record changed
    deRecordChange,  // the current record changed as a whole (edit, cancel, post)
    deDataSetChange,  // rows came or went (open, insert, delete, filter, refresh)
    deDataSetScroll,  // the cursor moved
    deLayoutChange,  // fields were created or destroyed
    deUpdateRecord,  // controls write their pending text into the fields now
    deUpdateState,  // State changed
    deCheckBrowseMode,  // the record is about to be posted or left
};

// A record's identity within an open dataset; 0 is no bookmark.
using TBookmark = quint64;

using TDataSetNotifyEvent = std::function<void(TDataSet* DataSet)>;
using TFieldNotifyEvent = std::function<void(TField* Sender)>;

// Errors of the dataset layer ("Dataset not in edit or insert mode", "Field
// 'X' must have a value"). Database errors come as hostdb::Error.
class EDatabaseError : public std::runtime_error {
public:
    explicit EDatabaseError(const QString& message);
    const QString& Message() const { return message_; }

private:
    QString message_;
};

// Raises an EDatabaseError, its text prefixed with the component's name as
// "MainTable: text" when the component has one.
[[noreturn]] void DatabaseError(const QString& message, const QObject* component = nullptr);

namespace data {
// Stops an operation silently when a handler answers daAbort or uaAbort.
// The application installs its silent abort here; by default an
// EDatabaseError "Operation aborted" is thrown.
void setAbortHandler(std::function<void()> handler);
[[noreturn]] void abortOperation();
}  // namespace data

// A list of text lines with change notification: the SQL of queries and
// update objects, the parameters of a database ("NAME=value" lines).
class TStrings {
public:
    TStrings() = default;
    TStrings(const QStringList& lines) : lines_(lines) {}
    TStrings(const TStrings& other) : lines_(other.lines_) {}
    TStrings& operator=(const TStrings& other);
    TStrings& operator=(const QStringList& lines);

    int Count() const { return int(lines_.size()); }
    QString Strings(int index) const;
    QString operator[](int index) const { return Strings(index); }
    void setStrings(int index, const QString& line);
    int Add(const QString& line);
    void Insert(int index, const QString& line);
    void Delete(int index);
    void Clear();
    // Case-insensitive, as the platform compares; -1 when absent.
    int IndexOf(const QString& line) const;
    void Assign(const QStringList& lines);
    void AddStrings(const QStringList& lines);

    // Every line followed by a line break.
    QString Text() const;
    void setText(const QString& text);

    // "NAME=value" lines: names compare case-insensitively; setting an empty
    // value removes the line.
    QString Values(const QString& name) const;
    void setValues(const QString& name, const QString& value);
    QString Names(int index) const;
    int IndexOfName(const QString& name) const;

    // Several changes announced as one.
    void BeginUpdate();
    void EndUpdate();

    const QStringList& toList() const { return lines_; }
    operator const QStringList&() const { return lines_; }
    QStringList::const_iterator begin() const { return lines_.cbegin(); }
    QStringList::const_iterator end() const { return lines_.cend(); }

    std::function<void()> OnChange;

private:
    void changed();
    QStringList lines_;
    int updateCount_ = 0;
    bool pending_ = false;
};
