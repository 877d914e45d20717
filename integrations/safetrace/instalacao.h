#pragma once
// Puts the traceability export behind the consoles' traceability client.

namespace integracao::safetrace {

void instala();

}  // namespace integracao::safetrace
