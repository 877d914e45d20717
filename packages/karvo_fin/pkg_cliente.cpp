// KARVO_FIN.PKG_CLIENTE: what a client's credit counts of its orders.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

using packages::numberArg;

// PEDIDOS_PENDENTES(client, company, order): the value of the client's
// orders of the company that are neither cancelled nor invoiced (no
// outgoing note), the given order left out; an item by unit ('U') is worth
// quantity × net weight × unit price, any other quantity × unit price. 0
// when there are none.
QVariant pedidosPendentes(CallContext& c) {
    const QVariant v = c.session.scalar(
        QStringLiteral("SELECT SUM(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' "
                       "                THEN NVL(I.QUANTIDADE, 0) * NVL(PR.PESO_LIQUIDO, 0) * NVL(I.VALOR_UNITARIO, 0) "
                       "                ELSE NVL(I.QUANTIDADE, 0) * NVL(I.VALOR_UNITARIO, 0) END) "
                       "  FROM KARVO_VEN.PEDIDO P "
                       "  JOIN KARVO_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
                       "  JOIN KARVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
                       " WHERE P.CODIGO_CLIENTE = :C AND P.CODIGO_EMPRESA = :E AND NVL(P.SITUACAO, 'A') <> 'C' "
                       "   AND P.SEQUENCIAL_PEDIDO <> NVL(:P, -1) "
                       "   AND NOT EXISTS (SELECT 1 FROM KARVO_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)"),
        {{QStringLiteral("C"), numberArg(c.arg(0))},
         {QStringLiteral("E"), numberArg(c.arg(1))},
         {QStringLiteral("P"), numberArg(c.arg(2))}});
    return v.isNull() ? QVariant(0) : v;
}

}  // namespace

namespace packages::karvo_fin {

void registraPkgCliente() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES"), true, 3, 3, {}, pedidosPendentes},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_fin
}  // namespace hostdb
