#pragma once
// A list grid whose one editable column ticks its rows.

#include <QString>

class TDBGrid;

namespace fw {

// Every column read-only but the tick column `campo`, a check box of "1" and "0".
void colunasComMarcacao(TDBGrid* grid, const QString& campo);

}  // namespace fw
