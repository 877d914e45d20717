#pragma once
// An order's settlements and the advance receipt as karvo-screen opens them.

namespace entry_notes {
void registraTelasAcertos();
}
