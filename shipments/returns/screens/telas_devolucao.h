#pragma once
// The returns-of-goods screens as karvo-screen opens them.

namespace shipments {
void registraTelasDevolucao();
}  // namespace shipments
