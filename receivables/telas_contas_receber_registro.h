#pragma once
// The receivable screens karvo-screen opens.

namespace receivables {
void registraTelas();
}
