#include "integrations/clientes/clientes_integracao.h"

namespace integracao {

namespace {
std::unique_ptr<ClienteMonitoramento>& monitoramento() {
    static std::unique_ptr<ClienteMonitoramento> c;
    return c;
}
std::unique_ptr<ClienteRastreabilidade>& rastreabilidade() {
    static std::unique_ptr<ClienteRastreabilidade> c;
    return c;
}
std::unique_ptr<ClienteCheckout>& checkout() {
    static std::unique_ptr<ClienteCheckout> c;
    return c;
}
}  // namespace

ClienteMonitoramento* clienteMonitoramento() { return monitoramento().get(); }
void registraClienteMonitoramento(std::unique_ptr<ClienteMonitoramento> c) { monitoramento() = std::move(c); }
ClienteRastreabilidade* clienteRastreabilidade() { return rastreabilidade().get(); }
void registraClienteRastreabilidade(std::unique_ptr<ClienteRastreabilidade> c) { rastreabilidade() = std::move(c); }
ClienteCheckout* clienteCheckout() { return checkout().get(); }
void registraClienteCheckout(std::unique_ptr<ClienteCheckout> c) { checkout() = std::move(c); }

}  // namespace integracao
