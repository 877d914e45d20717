#pragma once
// The purchase-order screens as karvo-screen opens them.

namespace purchase {
void registraTelas();
}
