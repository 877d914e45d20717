#pragma once
// The side dialogs this console opens: the EPEC contingency list (through
// "Transmitir" of the alert panel) and the CT-e number-range voiding.

#include <functional>

class TF_eDoc;

namespace edoc {
// Binds the console's commands of the dialogs and makes the open console the
// one the EPEC list resolves through.
void ligaDialogosConsoleManager(TF_eDoc& f);
}  // namespace edoc
