// KARVO_FIS.PKG_CONTA_CONTABIL: the chart of accounts.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

// POSSUI_FILHOS(account[, company]): 1 when some account (of that company,
// or of any company without one) names it as its CONTA_SUPERIOR, else 0.
QVariant possuiFilhos(CallContext& c) {
    const QVariant conta = packages::numberArg(c.arg(0));
    if (conta.isNull()) return 0;
    const QVariant empresa = packages::numberArg(c.arg(1));
    const int n = c.session
                      .scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_FIS.CONTA_CONTABIL WHERE CONTA_SUPERIOR = :C "
                                             "AND (:E IS NULL OR CODIGO_EMPRESA = :E)"),
                              {{QStringLiteral("C"), conta}, {QStringLiteral("E"), empresa}})
                      .toInt();
    return n > 0 ? 1 : 0;
}

}  // namespace

namespace packages::karvo_fis {

void registraPkgContaContabil() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS"), true, 1, 2, {}, possuiFilhos},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_fis
}  // namespace hostdb
