#pragma once
// The occurrence catalogue as the occurrence grids read it.

#include <hostdb/hostdb.h>

namespace billing {

// Description, type and the type's text of a code; false when unknown.
bool CatalogoOcorrencia(hostdb::Session& s, const QVariant& codigo, QVariant& descricao, QVariant& tipo,
                        QVariant& descricaoTipo);

}  // namespace billing
