#pragma once
// The shipment screens karvo-screen opens.

namespace shipments {
void registraTelas();
}
