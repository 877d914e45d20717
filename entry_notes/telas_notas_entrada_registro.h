#pragma once
// The entry-note screens as karvo-screen opens them.

namespace entry_notes {
void registraTelas();
}
