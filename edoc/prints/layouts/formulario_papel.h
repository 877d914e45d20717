#pragma once
// A paper form of ax by ay centimetres named `FormName`, defined on the
// application's current printer and chosen in its device mode, so that the
// next print job takes that paper. Nothing happens without a printer; a
// printer that cannot be opened is selected again unchanged. Throws
// report::Error with the spooler's message when the form cannot be added.

#include <QString>

namespace edoc {

void definirFormularioPapel(const QString& FormName, int ax, int ay);

}  // namespace edoc
