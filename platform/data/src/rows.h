#pragma once
// A fetched row of a dataset.

#include "data/types.h"

#include <QVariant>

#include <memory>
#include <vector>

namespace data {

struct Row {
    quint64 id = 0;
    QVariant* values = nullptr;  // one per column, in the dataset's pool
    std::vector<QVariant> orig;  // values before the first cached change; empty when none
    std::vector<QVariant> calc;  // calculated and look-up values
    TUpdateStatus status = usUnmodified;
    bool accepted = true;  // passes the filter
    bool calcValid = false;
    bool shown() const { return accepted && status != usDeleted; }
};

// Rows and their values for one cursor, allocated in blocks that grow from
// a few rows to a thousand: fetching a row costs no allocation of its own.
// Everything is freed at once by clear().
class RowPool {
public:
    Row* allocate(int columns);
    void releaseLast();  // undoes the last allocate (a fetch that found no row)
    void clear();

private:
    static constexpr size_t kFirstBlock = 8;
    static constexpr size_t kLastBlock = 1024;
    std::vector<std::unique_ptr<Row[]>> rowBlocks_;
    std::vector<std::unique_ptr<QVariant[]>> valueBlocks_;
    size_t rowsUsed_ = 0, rowsCap_ = 0;
    size_t valuesUsed_ = 0, valuesCap_ = 0;
    int lastColumns_ = 0;
};

// Numbers compare by value whatever their types; texts and dates as stored.
bool sameValue(const QVariant& a, const QVariant& b);

}  // namespace data
