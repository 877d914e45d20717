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
// clear() ends every row at once and keeps the blocks, so that the cursor's
// next run writes into memory it has used already.
class RowPool {
public:
    Row* allocate(int columns);
    void releaseLast();  // undoes the last allocate (a fetch that found no row)
    void clear();

private:
    static constexpr size_t kFirstBlock = 8;
    static constexpr size_t kLastBlock = 1024;
    struct Block {
        std::unique_ptr<Row[]> rows;
        std::unique_ptr<QVariant[]> values;
        size_t rowCap = 0, valueCap = 0;
        size_t rowsUsed = 0, valuesUsed = 0;
    };
    std::vector<Block> blocks_;
    size_t current_ = 0;  // the block rows are taken from
    int lastColumns_ = 0;
};

// Numbers compare by value whatever their types; texts and dates as stored.
bool sameValue(const QVariant& a, const QVariant& b);

}  // namespace data
