// KARVO_VEN.NOTAS_PEDIDO: the invoice numbers of a sales order.
#include "package_args.h"
#include "registro.h"

#include <QStringList>

namespace hostdb {
namespace {

using packages::numberArg;

// NOTAS_PEDIDO(order): the numbers of the order's outgoing notes in
// ascending order, joined by ", "; Null when it has none.
QVariant notasPedido(CallContext& c) {
    auto q = c.session.prepare(QStringLiteral("SELECT DISTINCT NOTA_SAIDA FROM KARVO_MAT.NOTA_SAIDA "
                                              " WHERE SEQUENCIAL_PEDIDO = :P AND NOTA_SAIDA IS NOT NULL "
                                              " ORDER BY NOTA_SAIDA"));
    q->bind(QStringLiteral("P"), numberArg(c.arg(0)));
    q->execute();
    QStringList notas;
    while (q->next()) notas << q->value(0).toString();
    return notas.isEmpty() ? QVariant() : QVariant(notas.join(QStringLiteral(", ")));
}

}  // namespace

namespace packages::karvo_ven {

void registraNotasPedido() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_VEN.NOTAS_PEDIDO"), true, 1, 1, {}, notasPedido},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_ven
}  // namespace hostdb
