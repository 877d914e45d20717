#pragma once
// A fetched row of a dataset.

#include "data/types.h"

#include <QVariant>

#include <vector>

namespace data {

struct Row {
    quint64 id = 0;
    std::vector<QVariant> values;   // by column
    std::vector<QVariant> orig;     // values before the first cached change; empty when none
    std::vector<QVariant> calc;     // calculated and look-up values
    TUpdateStatus status = usUnmodified;
    bool accepted = true;           // passes the filter
    bool calcValid = false;
    bool shown() const { return accepted && status != usDeleted; }
};

// Numbers compare by value whatever their types; texts and dates as stored.
bool sameValue(const QVariant& a, const QVariant& b);

}  // namespace data
