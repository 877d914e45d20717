#pragma once
// A grid's columns given as a table: field, title in the three languages,
// width and, where it has one, colour.

#include "framework/forms/base_layout.h"

#include <QColor>

#include <span>

class TColumn;
class TDBGrid;
class TsiLang;

namespace fw {

struct GridColumn {
    const char* field;
    Caption3 title;  // the Spanish and English titles may be left out where the grid is not translated
    int width;
    QColor color{};  // none: the grid's own
};

// Adds one column at the end, titled in Portuguese.
TColumn* addColumn(TDBGrid* grid, const GridColumn& column);
// Adds the columns in order.
void addColumns(TDBGrid* grid, std::span<const GridColumn> columns);
// The columns' titles in the three languages, as the grid's items.
void columnTitles(TsiLang* lang, TDBGrid* grid, std::span<const GridColumn> columns);

}  // namespace fw
