#pragma once
// The pipe-separated records of the text-file NF-e emitter: one note's
// records from its header, items, referenced notes and instalments, the copy
// of one note kept in the database and the file of several notes.

#include "edoc/nfe/records/linha_nfe.h"

#include <QStringList>

namespace nfe {

// A note's records in their order. A "|", carriage return or line feed inside
// a value becomes a blank; every record ends with a carriage return only.
// Accents are left for the caller to remove from the whole text.
QString RegistrosNotaNFe(const NotaNFe& nota);

// "NOTA FISCAL|1|", a carriage return and the note's records.
QString CopiaNotaNFe(const QString& registros);
// "NOTA FISCAL|" + count + "|", a carriage return and the notes' records.
QString ArquivoNFe(const QStringList& notas);

}  // namespace nfe
