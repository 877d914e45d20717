#pragma once
// The due-date and promissory-note dialogs of the note editor as karvo-screen opens them.

namespace entry_notes {
void registraTelasVencimentos();
}
