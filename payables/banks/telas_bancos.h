#pragma once

namespace payables::bancos {

// The bank registry's screens as karvo-screen opens them.
void registraTelas();

}  // namespace payables::bancos
