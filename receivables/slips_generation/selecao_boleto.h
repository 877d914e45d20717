#pragma once
// The texts of the slip selection: titles by the title list (key 10) or by
// their outgoing notes (key 9), in the title variant (titles without a note
// appear) and the note variant (only titles linked to a note); both have the
// switchable blocks "CRITERIO-00" and "CRITERIO-01", both off, and the
// parameters :OPCAO_VALOR and :DATA_BASE.

#include <QString>

namespace receivables::slips {

const QString& SqlBoletoLaser();
const QString& SqlBoletoAvulsoLaser();

}  // namespace receivables::slips
