#pragma once
// The purchase screens as karvo-screen opens them.

namespace purchase {
void registraTelas();
}
