/*
 * Keeps one process-wide console factory in a function-local static, built on first use; with none
 * installed, callers get a null console.
 */
#include "edoc/gerenciador_edoc.h"

namespace edoc {

namespace {
FabricaGerenciador& fabrica() {
    static FabricaGerenciador f;
    return f;
}
}  // namespace

std::unique_ptr<IImplementsEdoc> obterGerenciadorEdoc(const QVariant& codigoEmpresa) {
    return fabrica() ? fabrica()(codigoEmpresa) : nullptr;
}

bool gerenciadorEdocDisponivel() { return bool(fabrica()); }

void defineFabricaGerenciador(FabricaGerenciador f) { fabrica() = std::move(f); }

}  // namespace edoc
