#pragma once
// The CT-e and trip tabs both consoles show: their lists, the CT-e ticked on
// them, and the grid columns.

#include "framework/forms/grid_columns.h"

#include <QString>

#include <span>

namespace edoc {

// The closed CT-e of selection key 15; SEL 1 for those in typing or
// processing whose category is not typed by hand.
QString sqlCTeAvulso();
// The CT-e of the trips of selection key 14 issued by the trip's issuer
// (by a trip order, or on the trip directly when the CT-e's own order is none).
QString sqlViagem();
// The same for the trips whose orders carry outgoing notes of the shipment
// `:sequencial_romaneio`.
QString sqlViagemCteNfe();
// The CT-e of selection key 1 with their parties, note, freight letter and category.
QString sqlCTeSelecionado();

std::span<const fw::GridColumn> colunasCTe();
std::span<const fw::GridColumn> colunasViagem();

}  // namespace edoc
