// KARVO_VEN.PKG_ITEM_PEDIDO_LOTE.VOLUMES(order item): the volumes text of an
// order item for the loading order. Rule: the item's batches
// (KARVO_VEN.ITEM_PEDIDO_LOTE) as their total quantity followed by " VOL."
// and, when they carry lot numbers, " LOTE(S): " and the distinct lots in
// order, joined by ", "; Null without batches.
#include "package_args.h"
#include "registro.h"

#include <QLocale>

namespace hostdb {
namespace {

using packages::numberArg;

QVariant volumes(CallContext& c) {
    const Params p{{QStringLiteral("I"), numberArg(c.arg(0))}};
    if (c.session.scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO = :I"),
                         p)
            .toInt() == 0)
        return {};
    const double quantidade =
        c.session
            .scalar(QStringLiteral("SELECT NVL(SUM(QUANTIDADE), 0) FROM KARVO_VEN.ITEM_PEDIDO_LOTE "
                                   "WHERE SEQUENCIAL_ITEM_PEDIDO = :I"),
                    p)
            .toDouble();
    QString texto = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(quantidade, 'f', quantidade == qRound64(quantidade) ? 0 : 2) +
                    QStringLiteral(" VOL.");
    const QVariant lotes = packages::joinColumn(
        c.session,
        QStringLiteral("SELECT DISTINCT LOTE FROM KARVO_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO = :I "
                       "AND LOTE IS NOT NULL ORDER BY LOTE"),
        p, QStringLiteral(", "));
    if (!lotes.isNull()) texto += QStringLiteral(" LOTE(S): ") + lotes.toString();
    return texto;
}

}  // namespace

namespace packages::karvo_ven {

void registraPkgItemPedidoLote() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_VEN.PKG_ITEM_PEDIDO_LOTE.VOLUMES"), true, 1, 1, {}, volumes},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_ven
}  // namespace hostdb
