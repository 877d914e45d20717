#pragma once
// Text helpers that the configured print routines of a shipment's notes use
// to lay out fixed-width forms.

#include <QString>

class QIODevice;

namespace shipments {

// The text left-padded with "0" to the width; unchanged when longer.
QString RetZero(const QString& texto, int largura);
// The text left-padded with blanks to the width; unchanged when longer.
QString RetRec(const QString& texto, int largura);
// The text right-padded with blanks and cut to the width.
QString RetSpace(const QString& texto, int largura);
// Writes `num` empty lines (CRLF) to an open text file; nothing for 0 or less.
void pula_linha(QIODevice& F, int num);

}  // namespace shipments
