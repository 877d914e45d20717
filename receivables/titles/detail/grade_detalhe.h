#pragma once
// A read-only grid of the title detail's tabs, its columns from a table.

#include "framework/forms/entry_grid2.h"
#include "framework/forms/grid_columns.h"

#include <data/data.h>
#include <ui/dbgrid.h>

#include <span>

namespace receivables::detalhe {

// ordena: a click on a column title orders the rows by it.
inline TDBGrid* grade(QWidget* pai, const char* nome, TDataSource* ds, std::span<const fw::GridColumn> colunas,
                      bool ordena = false) {
    auto* g = new TDBGrid(pai);
    g->setObjectName(nome);
    g->setDataSource(ds);
    g->setReadOnly(true);
    fw::addColumns(g, colunas);
    if (ordena) g->OnTitleClick = [g](TColumn* c) { CliqueTituloGrid(g, c); };
    return g;
}

}  // namespace receivables::detalhe
