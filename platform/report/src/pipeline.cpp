/*
 * Keeps a table in memory with a current row and serves its values by column name. Columns must be
 * set first, because setting them drops the rows. After that addRow appends and moveTo picks the
 * row that value and displayText read.
 */
#include "report/value_text.h"
#include "report/pipeline.h"

#include <algorithm>

namespace report {

MemoryPipeline::MemoryPipeline(const QStringList& columns) { setColumns(columns); }

void MemoryPipeline::setColumns(const QStringList& columns) {
    columns_ = columns;
    index_.clear();
    exact_.clear();
    for (int i = 0; i < columns.size(); ++i) {
        index_.insert(columns[i].toUpper(), i);
        exact_.insert(columns[i], i);
    }
    values_.clear();
    row_ = 0;
}

void MemoryPipeline::addRow(const QVariantList& values) {
    // Short rows are padded with nulls so that a declared column can be indexed later: with three
    // columns, a single value gains two nulls.
    QVariantList row = values;
    while (row.size() < columns_.size()) row.append(QVariant());
    values_.push_back(std::move(row));
}

void MemoryPipeline::clear() {
    values_.clear();
    row_ = 0;
}

void MemoryPipeline::setDisplayFormat(const QString& column, const QString& format) {
    formats_.insert(this->column(column), format);
}

int MemoryPipeline::column(const QString& field) const {
    // The exact spelling wins, so columns that differ only in case stay distinct; the upper-case
    // map is the fallback.
    const auto exact = exact_.constFind(field);
    if (exact != exact_.constEnd()) return exact.value();
    const auto it = index_.constFind(field.toUpper());
    if (it == index_.constEnd()) throw Error(QStringLiteral("Campo '%1' não encontrado").arg(field));
    return it.value();
}

QVariant MemoryPipeline::value(const QString& field) const {
    // Resolved before the end test, so an unknown field throws even without a current row.
    const int c = column(field);
    if (eof()) return {};
    return values_[size_t(row_)][c];
}

QString MemoryPipeline::displayText(const QString& field) const {
    const int c = column(field);
    if (eof()) return {};
    return formatValue(values_[size_t(row_)][c], formats_.value(c));
}

// recNo counts from 1, and rows() itself is allowed as the position past the last row.
void MemoryPipeline::moveTo(int recNo) { row_ = std::clamp(recNo - 1, 0, rows()); }

}  // namespace report
