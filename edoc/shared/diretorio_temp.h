#pragma once
// The consoles' folder for the XML and PDF files they write on their way to
// a print, a preview or an e-mail: a folder of the user's own (mode 0700), not
// the shared temporary folder, since those files carry personal data.

#include <QString>

namespace edoc {

// The folder with a trailing "/", made when missing and put back to 0700;
// empty when it cannot be made or belongs to another user.
QString GetNomeDiretorioTemp();

}  // namespace edoc
