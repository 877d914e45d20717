// KARVO_PEC.PKG_NOTA_FISCAL_PRODUTOR: the producer notes of an order as one text.
#include "package_args.h"
#include "registro.h"

#include "hostdb/hostdb.h"

#include <QStringList>

namespace hostdb {
namespace {

// CONCATENA_NOTA_PRODUTOR(order): the numbers of the order's producer notes,
// ascending, joined by ", "; Null when the order has none.
QVariant concatenaNotaProdutor(CallContext& c) {
    auto st = c.session.prepare(
        "SELECT NUMERO_NOTA FROM KARVO_PEC.NOTA_FISCAL_PRODUTOR WHERE ID_ORDEM_COMPRA_GADO = :O "
        "AND NUMERO_NOTA IS NOT NULL ORDER BY NUMERO_NOTA");
    st->bind("O", packages::numberArg(c.arg(0)));
    st->execute();
    QStringList numeros;
    while (st->next()) numeros << QString::number(st->value(0).toLongLong());
    return numeros.isEmpty() ? QVariant() : QVariant(numeros.join(QStringLiteral(", ")));
}

}  // namespace

namespace packages::karvo_pec {

void registraPkgNotaFiscalProdutor() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_PEC.PKG_NOTA_FISCAL_PRODUTOR.CONCATENA_NOTA_PRODUTOR"),
         true,
         1,
         1,
         {},
         concatenaNotaProdutor},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_pec
}  // namespace hostdb
