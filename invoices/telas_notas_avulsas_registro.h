#pragma once
// The manual outgoing-note screens karvo-screen opens.

namespace invoices {
void registraTelas();
}
