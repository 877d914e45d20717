#pragma once
// The fiscal notes of a settlement as the database holds them: the notes
// query of the item dialog, the value still open for complement and own
// notes, the generation of a saved note's entry note and the removal of a
// note with what was generated for it. No widgets.

#include <hostdb/hostdb.h>

#include <QString>
#include <QVariant>

namespace billing {

// The settlement's notes with their types, categories and NF-e state. A
// note is listed once its entry note and NF-e row exist; the settlement's
// own note (the posting's) is listed without an NF-e row.
QString sqlAcertoNotaFiscal();

// The gap between the value of the settlement's live notes (NF-e not
// cancelled or denied) and its gross value plus returns, the Funrural when
// the company shows it on the note and the Fundeinfra when it is deducted;
// never negative, 0 without such notes.
namespace notas {
double vValorsugeridoNFComplemento(hostdb::Session& session, double id_acerto);
}  // namespace notas

// The entry note, NF-e row and Funrural spread of a saved note row.
void GeraNotaAcerto(hostdb::Session& session, const QVariant& idAcerto, const QVariant& idAcertoNotaFiscal);

// Removes a note row with its species lines and, when no other row or
// settlement uses them, its entry note, the note's items, taxes and NF-e
// row; the Funrural is spread again over what is left.
void ExcluiNotaAcerto(hostdb::Session& session, const QVariant& idAcerto, const QVariant& idAcertoNotaFiscal);

}  // namespace billing
