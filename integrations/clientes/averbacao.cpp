/*
 * Owns the process's single insurer client in a function-local static and lends it as a raw
 * pointer, valid until the next registration.
 */
#include "integrations/clientes/averbacao.h"

namespace edoc::seguro {

namespace {
std::unique_ptr<ClienteAverbacao>& registrado() {
    static std::unique_ptr<ClienteAverbacao> c;
    return c;
}
}  // namespace

ClienteAverbacao* clienteAverbacao() { return registrado().get(); }

void registraClienteAverbacao(std::unique_ptr<ClienteAverbacao> c) { registrado() = std::move(c); }

}  // namespace edoc::seguro
