#pragma once
// A fetched row of a dataset.

#include "data/types.h"

#include <QVariant>

#include <memory>
#include <vector>

namespace data {

// Values a row may hold besides its columns; most rows hold none, so that
// they cost a pointer.
class SpareValues {
public:
    bool empty() const { return !v_ || v_->empty(); }
    size_t size() const { return v_ ? v_->size() : 0; }
    QVariant& operator[](size_t i) { return (*v_)[i]; }
    const QVariant& operator[](size_t i) const { return (*v_)[i]; }
    const QVariant* begin() const { return v_ ? v_->data() : nullptr; }
    const QVariant* end() const { return v_ ? v_->data() + v_->size() : nullptr; }
    void clear() { v_.reset(); }
    void resize(size_t n) { values().resize(n); }
    void assign(size_t n, const QVariant& value) { values().assign(n, value); }
    void assign(const QVariant* first, const QVariant* last) { values().assign(first, last); }

private:
    std::vector<QVariant>& values() {
        if (!v_) v_ = std::make_unique<std::vector<QVariant>>();
        return *v_;
    }
    std::unique_ptr<std::vector<QVariant>> v_;
};

struct Row {
    quint64 id = 0;
    QVariant* values = nullptr;  // one per column, in the dataset's pool
    SpareValues orig;  // values before the first cached change; empty when none
    SpareValues calc;  // calculated and look-up values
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
