#pragma once
// The kilograms and the value of a sales-order item, as the card checkout
// sends them and the pre-authorisation adds them up. Kilograms: the weighed
// quantity of a shipped item (else its quantity); for an item measured in
// units, the quantity times its average stock weight (else the product's net
// weight); otherwise the quantity. Value: the kilograms times the unit price,
// rounded to the cent. `I` is KARVO_VEN.ITEM_PEDIDO, `PR` its KARVO_VEN.PRODUTO.

#include <QString>

namespace hostdb::packages::karvo_ven {

inline QString PesoItemPedido() {
    return QStringLiteral("(CASE WHEN NVL(I.EXPEDIDO, 0) = 1 THEN NVL(I.QUANTIDADE_PESO, NVL(I.QUANTIDADE, 0)) "
                          "WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN "
                          "NVL(I.QUANTIDADE, 0) * NVL(I.PESO_MEDIO_ESTOQUE, NVL(PR.PESO_LIQUIDO, 0)) "
                          "ELSE NVL(I.QUANTIDADE, 0) END)");
}

inline QString ValorItemPedido() {
    return QStringLiteral("ROUND(%1 * NVL(I.VALOR_UNITARIO, 0), 2)").arg(PesoItemPedido());
}

}  // namespace hostdb::packages::karvo_ven
