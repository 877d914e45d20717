/*
 * Turns tables of GridColumn into grid columns, translator items and tick-column grids. The
 * table's order becomes both the column order and the order of the title lists, so addColumns and
 * columnTitles belong with the same table. Of the two tick helpers, one reworks the columns a grid
 * already has and the other builds a new view from a table.
 */
#include "framework/forms/grid_columns.h"
#include "framework/forms/grid_marcacao.h"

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
    // Each column adds one entry to all three lists, even where a title is empty, so a position
    // means the same column in every language.
    for (const GridColumn& c : columns) {
        pt << QString::fromUtf8(c.title.pt);
        es << QString::fromUtf8(c.title.es);
        en << QString::fromUtf8(c.title.en);
    }
    lang->Items(grid->objectName(), pt, es, en);
}

void colunasComMarcacao(TDBGrid* grid, const QString& campo) {
    for (int i = 0; i < grid->Columns.Count(); ++i) {
        TColumn* c = grid->Columns[i];
        // The match is case-sensitive, and without one the whole grid ends up read-only. Columns
        // added after this call are not touched by it.
        const bool marca = c->FieldName() == campo;
        c->setReadOnly(!marca);
        if (marca) {
            c->setCheckBox(true);
            c->ValueChecked = QStringLiteral("1");
            c->ValueUnchecked = QStringLiteral("0");
        }
    }
}

TcxGridDBTableView* visaoComMarcacao(TcxGrid* grade, TDataSource* fonte, const char* nome,
                                     std::span<const GridColumn> colunas) {
    auto* v = new TcxGridDBTableView(grade);
    v->setObjectName(QLatin1String(nome));
    v->setDataSource(fonte);
    for (const GridColumn& c : colunas) {
        TcxGridDBColumn* col = v->CreateColumn();
        const bool sel = QLatin1String(c.field) == QLatin1String("SEL");
        col->setFieldName(QLatin1String(c.field));
        col->setCaption(QString::fromUtf8(c.title.pt));
        col->setWidth(c.width);
        // A table with no field named exactly "SEL" gives a view without an editable column.
        col->setEditing(sel);
        if (sel) {
            col->column()->setCheckBox(true);
            col->column()->ValueChecked = QStringLiteral("1");
            col->column()->ValueUnchecked = QStringLiteral("0");
        }
    }
    grade->setActiveView(v);
    v->setGridMode(false);
    return v;
}

}  // namespace fw
