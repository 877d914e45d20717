#pragma once
// The e-document console as billing asks for it: the factory hands out the
// company's console, and the caller releases it when done.

#include <QVariant>

#include <functional>
#include <memory>

class IImplementsEdoc {
public:
    virtual ~IImplementsEdoc() = default;
    // Shows the electronic documents of the purchase order's settlements.
    virtual void gerenciarOrdemCompra(int id_ordem_compra) = 0;
};

namespace edoc {

using FabricaGerenciador = std::function<std::unique_ptr<IImplementsEdoc>(const QVariant& codigoEmpresa)>;

// The company's console; empty while no console is installed.
std::unique_ptr<IImplementsEdoc> obterGerenciadorEdoc(const QVariant& codigoEmpresa);
bool gerenciadorEdocDisponivel();
// Installs the factory (an empty one removes it).
void defineFabricaGerenciador(FabricaGerenciador fabrica);

}  // namespace edoc
