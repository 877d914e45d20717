#pragma once
// The receivable titles of a manual outgoing note: their deletion and the
// check of their sum against the note's total. No widgets.

#include <hostdb/hostdb.h>

#include <QString>
#include <QVariant>

#include <optional>

namespace invoices {

// Deletes a title of a note with its links, in one transaction (the
// caller's when open). A title with a settlement (DATA_BAIXA) is refused
// with RecusaNota before anything is deleted.
void ExcluiTituloNota(hostdb::Session& s, const QVariant& sequencialTituloReceber);

// The warning the titles' sum and the note's total give when they differ
// as the screen shows them ("##,###,###,##0.00"); nothing when they agree.
std::optional<QString> AvisoTotalTitulos(hostdb::Session& s, const QVariant& sequencialNotaSaida,
                                         const QVariant& valorTotal);

}  // namespace invoices
