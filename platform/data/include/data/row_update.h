#pragma once
// Saving one row without losing what other sessions wrote meanwhile: a save
// writes only the columns whose value changed, and each of them only while it
// still holds the value the screen read.

#include "hostdb/hostdb.h"

#include <QString>
#include <QVariant>

#include <vector>

class QObject;
class TField;

namespace data {

// A column a save writes: "COL = expr", and when `check`, the value the
// column held when it was read (Null: IS NULL).
struct ColumnWrite {
    QString column;
    QString assignment;
    bool check = false;
    QVariant old;
};

// Adds the write of `field` into `column` when the field's value differs
// from its old value, bound as a new parameter of `params`; checked when the
// field was read from a table column of that name (or, `aliased`, from that
// column under another name). False when unchanged.
bool addChange(std::vector<ColumnWrite>& writes, hostdb::Params& params, const QString& column, const TField* field,
               bool aliased = false);

// Runs "head SET assignments WHERE (condition) AND <each checked column holds
// its old value, or the value written>" and returns true, or does nothing and returns false when
// there is no assignment. One row must change: when none does and a column
// was checked, EDatabaseError tells the clerk the record was changed or
// removed by another session and that nothing was written (see
// changedMeanwhile); so too when `conditionHoldsOldValues` (the condition
// compares every column with what was read); otherwise "Update failed".
bool updateRow(hostdb::Session& session, const QString& head, const std::vector<ColumnWrite>& writes,
               const QString& condition, hostdb::Params params, const QObject* component = nullptr,
               bool conditionHoldsOldValues = false);

// The message of a save refused because the columns were changed meanwhile.
QString changedMeanwhile(const QStringList& columns);

}  // namespace data
