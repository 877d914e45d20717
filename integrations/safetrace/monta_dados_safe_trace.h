#pragma once
// The transfer objects of a waybill from the host database: its orders of
// taking-part clients, each order's shipped boxes and the carcass quarters
// of the production tables the boxes came from.

#include "integrations/safetrace/transferencia_safe_trace.h"

namespace hostdb {
class Session;
}

namespace integracao::safetrace {

// The orders of the waybill (all of them with `pedido` 0) whose company
// integrates and whose client, or another of its head office, takes part.
romaneio MontaDadosSafeTrace(hostdb::Session& db, qint64 sequencialRomaneio, qint64 sequencialPedido = 0);

}  // namespace integracao::safetrace
