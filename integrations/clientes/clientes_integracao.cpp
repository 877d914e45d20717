/*
 * Keeps three independent slots, one per kind of outside client. Registering moves ownership into
 * the slot and destroys the client held before; the getters only lend a raw pointer.
 */
#include "integrations/clientes/clientes_integracao.h"

namespace integracao {

namespace {
// Built on first use, so registration may run during static initialisation.
std::unique_ptr<ClienteMonitoramento>& monitoramento() {
    static std::unique_ptr<ClienteMonitoramento> c;
    return c;
}
std::unique_ptr<ClienteMonitoramentoSoap>& monitoramentoSoap() {
    static std::unique_ptr<ClienteMonitoramentoSoap> c;
    return c;
}
std::unique_ptr<ClienteRastreabilidade>& rastreabilidade() {
    static std::unique_ptr<ClienteRastreabilidade> c;
    return c;
}
}  // namespace

// A later registration invalidates this pointer, so fetch it for each use. Registering null
// empties the slot.
ClienteMonitoramento* clienteMonitoramento() { return monitoramento().get(); }
void registraClienteMonitoramento(std::unique_ptr<ClienteMonitoramento> c) { monitoramento() = std::move(c); }
ClienteMonitoramentoSoap* clienteMonitoramentoSoap() { return monitoramentoSoap().get(); }
void registraClienteMonitoramentoSoap(std::unique_ptr<ClienteMonitoramentoSoap> c) { monitoramentoSoap() = std::move(c); }
ClienteRastreabilidade* clienteRastreabilidade() { return rastreabilidade().get(); }
void registraClienteRastreabilidade(std::unique_ptr<ClienteRastreabilidade> c) { rastreabilidade() = std::move(c); }

}  // namespace integracao
