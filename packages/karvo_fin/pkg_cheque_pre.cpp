// KARVO_FIN.PKG_CHEQUE_PRE: pre-dated cheques received.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

// KARVO_FIN.PKG_CHEQUE_PRE.EXCLUIR(cheque): the cheque, its links and the
// cheque receipts left without any link.
QVariant excluiCheque(CallContext& c) {
    Session& s = c.session;
    const Params k{{QStringLiteral("C"), packages::numberArg(c.arg(0))}};
    // The receipt ids are read before any delete, since the link rows are what ties the cheque to
    // its receipts.
    auto q = s.prepare(QStringLiteral("SELECT DISTINCT ID_RECEBIMENTO_TITULO_CHEQUE FROM KARVO_FIN.LINK_RECEBIMENTO_CHEQUE "
                                      " WHERE SEQUENCIAL_CHEQUE_PRE = :C"));
    q->bind(QStringLiteral("C"), k[0].second);
    q->execute();
    QVariantList recebimentos;
    while (q->next()) recebimentos << q->value(0);
    // Links go before receipts: the link table's DELETE trigger finds the title to rederive
    // through the receipt row, which must still exist then.
    s.execute(QStringLiteral("DELETE FROM KARVO_FIN.LINK_RECEBIMENTO_CHEQUE WHERE SEQUENCIAL_CHEQUE_PRE = :C"), k);
    // A receipt shared with another cheque stays: if receipt 7 is linked to cheques 1 and 2,
    // removing cheque 1 leaves the link to 2, so NOT EXISTS is false and 7 is kept.
    for (const QVariant& r : recebimentos)
        s.execute(QStringLiteral("DELETE FROM KARVO_FIN.RECEBIMENTO_TITULO_CHEQUE R WHERE R.ID_RECEBIMENTO_TITULO_CHEQUE = :R "
                                 "   AND NOT EXISTS (SELECT 1 FROM KARVO_FIN.LINK_RECEBIMENTO_CHEQUE L "
                                 "                    WHERE L.ID_RECEBIMENTO_TITULO_CHEQUE = R.ID_RECEBIMENTO_TITULO_CHEQUE)"),
                  {{QStringLiteral("R"), r}});
    // Last, when no link row names the cheque any more.
    s.execute(QStringLiteral("DELETE FROM KARVO_FIN.CHEQUE_PRE WHERE SEQUENCIAL_CHEQUE_PRE = :C"), k);
    return {};
}

}  // namespace

namespace packages::karvo_fin {

void registraPkgChequePre() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_FIN.PKG_CHEQUE_PRE.EXCLUIR"), false, 1, 1, {}, excluiCheque},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_fin
}  // namespace hostdb
