#pragma once
// A list grid whose one editable column ticks its rows.

#include "framework/forms/grid_columns.h"

#include <QString>

#include <span>

class TDataSource;
class TDBGrid;
class TcxGrid;
class TcxGridDBTableView;

namespace fw {

// Every column read-only but the tick column `campo`, a check box of "1" and "0".
void colunasComMarcacao(TDBGrid* grid, const QString& campo);

// A table view `nome` of `fonte` with `colunas`, made the grid's view with every row loaded:
// every column read-only but SEL, a check box of "1" and "0".
TcxGridDBTableView* visaoComMarcacao(TcxGrid* grade, TDataSource* fonte, const char* nome,
                                     std::span<const GridColumn> colunas);

}  // namespace fw
