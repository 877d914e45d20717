// KARVO_PEC.PKG_CARCACA_PESAGEM: the typification bonus of a carcass weighing.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

// ATUALIZA_BONUS_TIPIFICACAO(lot, company): the bonus of a lot-price row
// follows its typification; no typification carries a bonus in this
// database, so the rows keep the bonus they have.
QVariant atualizaBonusTipificacao(CallContext&) { return {}; }

}  // namespace

namespace packages::karvo_pec {

void registraPkgCarcacaPesagem() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_PEC.PKG_CARCACA_PESAGEM.ATUALIZA_BONUS_TIPIFICACAO"),
         false,
         2,
         2,
         {},
         atualizaBonusTipificacao},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_pec
}  // namespace hostdb
