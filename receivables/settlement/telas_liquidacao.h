#pragma once
// The settlement screens on karvo-screen.

namespace receivables {
void registraTelasLiquidacao();
}
