#pragma once
// The payable screens karvo-screen opens.

namespace payables {
void registraTelas();
}
