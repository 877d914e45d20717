// KARVO_VEN.PKG_PEDIDO.CANCELAR_NOTA_SAIDA(order, note, reprint): cancels an
// outgoing note of an order. Rule: the note goes to SITUACAO 'C'; with
// reprint 1 the order is marked REIMPRIMIR_NOTA 1, for a new note to be made
// and printed in place of the cancelled one. A note that is not the order's
// refuses (ORA-20002). Runs in the caller's transaction.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

using packages::numberArg;

QVariant cancelarNotaSaida(CallContext& c) {
    const QVariant pedido = numberArg(c.arg(0));
    const QVariant nota = numberArg(c.arg(1));
    const int n = c.session.execute(QStringLiteral("UPDATE KARVO_MAT.NOTA_SAIDA SET SITUACAO = 'C' "
                                                   "WHERE SEQUENCIAL_NOTA_SAIDA = :N AND SEQUENCIAL_PEDIDO = :P"),
                                    {{QStringLiteral("N"), nota}, {QStringLiteral("P"), pedido}});
    if (n == 0)
        raiseApplicationError(20002, QStringLiteral("Nota de saída %1 não encontrada no pedido %2.")
                                         .arg(nota.toString(), pedido.toString()));
    if (numberArg(c.arg(2)).toInt() == 1)
        c.session.execute(QStringLiteral("UPDATE KARVO_VEN.PEDIDO SET REIMPRIMIR_NOTA = 1 WHERE SEQUENCIAL_PEDIDO = :P"),
                          {{QStringLiteral("P"), pedido}});
    return {};
}

}  // namespace

namespace packages::karvo_ven {

void registraPkgPedido() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_VEN.PKG_PEDIDO.CANCELAR_NOTA_SAIDA"), false, 3, 3, {}, cancelarNotaSaida},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_ven
}  // namespace hostdb
