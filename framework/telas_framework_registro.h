#pragma once
// The framework's screens as karvo-screen opens them.

namespace fw {
void registraTelas();
}
