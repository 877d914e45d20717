// KARVO_VEN.PKG_ITEM_PEDIDO_LOTE: what an order item's boxes (ITEM_PEDIDO_LOTE)
// decide. ATUALIZA_* are called over the central database link too: their
// statements then name the link's tables.
//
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

// ATUALIZA_ITEM_PEDIDO(sequencial_item_pedido): the item's shipped quantity and
// weight are those of its boxes (0 without boxes).
QVariant atualizaItemPedido(CallContext& c) {
    c.session.execute(
        QStringLiteral("UPDATE %1 I SET QUANTIDADE_EXPEDIDO = (SELECT NVL(SUM(L.QUANTIDADE), 0) FROM %2 L "
                       "WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO), "
                       "PESO_EXPEDIDO = (SELECT NVL(SUM(L.PESO), 0) FROM %2 L "
                       "WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO) "
                       "WHERE I.SEQUENCIAL_ITEM_PEDIDO = :ITEM")
            .arg(c.over(QStringLiteral("KARVO_VEN.ITEM_PEDIDO")), c.over(QStringLiteral("KARVO_VEN.ITEM_PEDIDO_LOTE"))),
        {{QStringLiteral("ITEM"), c.arg(0)}});
    return {};
}

// ATUALIZA_CONSIST_ITEM_RECEPCAO(id_item_pedido_lote): a box that changed order
// was no longer checked against the reception of its new order: its
// consistency rows are marked to be checked again.
QVariant atualizaConsistItemRecepcao(CallContext& c) {
    c.session.execute(QStringLiteral("UPDATE %1 SET CONSISTENTE = 0 WHERE ID_ITEM_PEDIDO_LOTE = :LOTE")
                          .arg(c.over(QStringLiteral("KARVO_VEN.CONSISTENCIA_ITEM_RECEPCAO"))),
                      {{QStringLiteral("LOTE"), c.arg(0)}});
    return {};
}

}  // namespace

namespace packages::karvo_ven {

void registraPkgItemPedidoLote() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_VEN.PKG_ITEM_PEDIDO_LOTE.VOLUMES"), true, 1, 1, {}, volumes},
        {"KARVO_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO", false, 1, 1, {}, atualizaItemPedido},
        {"KARVO_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_CONSIST_ITEM_RECEPCAO", false, 1, 1, {}, atualizaConsistItemRecepcao},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_ven
}  // namespace hostdb
