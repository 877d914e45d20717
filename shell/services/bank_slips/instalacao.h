#pragma once
// Puts the bank-slip client behind the slip calls of the receivable titles
// and of both e-document consoles.

namespace integracao::boletos {

void instala();

}  // namespace integracao::boletos
