#include "framework/forms/grid_columns.h"

#include <ui/dbgrid.h>
#include <ui/lang.h>

namespace fw {

TColumn* addColumn(TDBGrid* grid, const GridColumn& c) {
    TColumn* col = grid->Columns.Add();
    col->setFieldName(QString::fromUtf8(c.field));
    col->setTitleCaption(QString::fromUtf8(c.title.pt));
    col->setWidth(c.width);
    if (c.color.isValid()) col->setColor(c.color);
    return col;
}

void addColumns(TDBGrid* grid, std::span<const GridColumn> columns) {
    for (const GridColumn& c : columns) addColumn(grid, c);
}

void columnTitles(TsiLang* lang, TDBGrid* grid, std::span<const GridColumn> columns) {
    QStringList pt, es, en;
    for (const GridColumn& c : columns) {
        pt << QString::fromUtf8(c.title.pt);
        es << QString::fromUtf8(c.title.es);
        en << QString::fromUtf8(c.title.en);
    }
    lang->Items(grid->objectName(), pt, es, en);
}

}  // namespace fw
