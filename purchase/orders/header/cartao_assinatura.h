#pragma once
// A rancher's signature card as a file the desktop can open. The name comes
// from the database: only its base name is kept, only image and PDF types
// are written, and always into a fresh folder of the user's own.

#include <QByteArray>
#include <QString>

namespace purchase {

// The file's base name: no folders, no leading dots, no control characters;
// empty when nothing is left.
QString nomeCartaoAssinatura(const QString& nome);
// Whether a card of that name may be opened (images and PDF).
bool tipoCartaoPermitido(const QString& nome);
// Writes the card readable by its owner only into a new private folder under
// the temporary folder and returns its path; raises with the reason.
QString gravaCartaoAssinatura(const QString& nome, const QByteArray& conteudo);

}  // namespace purchase
