// KARVO_FIN.CARTEIRA_ATUAL: the portfolio a receivable title is in now.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

using packages::numberArg;

// CARTEIRA_ATUAL(titulo): the portfolio the title's borderô put it in; Null
// for a title outside any borderô.
QVariant carteiraAtual(CallContext& c) {
    return c.session.scalar(
        QStringLiteral("SELECT B.CODIGO_CARTEIRA FROM KARVO_FIN.TITULO_RECEBER T "
                       "  JOIN KARVO_FIN.BORDERO B ON B.SEQUENCIAL_BORDERO = T.SEQUENCIAL_BORDERO "
                       " WHERE T.SEQUENCIAL_TITULO_RECEBER = :T"),
        {{QStringLiteral("T"), numberArg(c.arg(0))}});
}

}  // namespace

namespace packages::karvo_fin {

void registraCarteiraAtual() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_FIN.CARTEIRA_ATUAL"), true, 1, 1, {}, carteiraAtual},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_fin
}  // namespace hostdb
