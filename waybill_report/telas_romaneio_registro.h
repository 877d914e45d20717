#pragma once
// The waybill screens as karvo-screen opens them.

namespace waybill {
void registraTelas();
}
