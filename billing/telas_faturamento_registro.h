#pragma once
// The billing screens as karvo-screen opens them.

namespace billing {
void registraTelas();
}
