// KARVO_VEN.PKG_ITEM_PEDIDO_LOTE: what an order item's boxes (ITEM_PEDIDO_LOTE)
// decide. Called over the central database link too: the statements then
// name the link's tables.
#include "registro.h"

namespace hostdb {
namespace {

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
        {"KARVO_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO", false, 1, 1, {}, atualizaItemPedido},
        {"KARVO_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_CONSIST_ITEM_RECEPCAO", false, 1, 1, {}, atualizaConsistItemRecepcao},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_ven
}  // namespace hostdb
