// KARVO_PEC.PKG_LOTE_ABATE_PRECO: the session's switch of the lot-price generation.
#include "package_args.h"
#include "karvo_pec/comum.h"
#include "registro.h"

namespace hostdb {
namespace {

using packages::numberArg;

// g_gerar_registros := n: lot-price rows are generated while it is 1.
QVariant gerarRegistros(CallContext& c) {
    c.session.state().vars[packages::karvo_pec::kGerarRegistros()] = numberArg(c.arg(0));
    return {};
}

}  // namespace

namespace packages::karvo_pec {

void registraPkgLoteAbatePreco() {
    const Routine rotinas[] = {
        {karvo_pec::kGerarRegistros(), false, 1, 1, {}, gerarRegistros},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_pec
}  // namespace hostdb
