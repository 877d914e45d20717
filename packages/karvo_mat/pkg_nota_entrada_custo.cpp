// KARVO_MAT.PKG_NOTA_ENTRADA_CUSTO: a payable title's cost split from its
// entry note's commitment.
#include "package_args.h"
#include "karvo_fin/custo_titulo_pagar.h"
#include "registro.h"

namespace hostdb {
namespace {

using packages::centavos;
using packages::insereCusto;
using packages::numberArg;

// GERA_CUSTO_TITULO_PAGAR(note, title, due date): the title's rows become one
// row with the note's commitment and cost object and the title's value. A
// note without a commitment leaves the rows as they are.
QVariant geraCustoTituloPagar(CallContext& c) {
    const QVariant nota = numberArg(c.arg(0)), titulo = numberArg(c.arg(1));
    auto q = c.session.prepare(QStringLiteral(
        "SELECT N.CODIGO_EMPENHO, N.CODIGO_OBJETO_CUSTO, T.VALOR FROM KARVO_MAT.NOTA_ENTRADA N, KARVO_FIN.TITULO_PAGAR T "
        " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :N AND T.SEQUENCIAL_TITULO_PAGAR = :T"));
    q->bind(QStringLiteral("N"), nota);
    q->bind(QStringLiteral("T"), titulo);
    q->execute();
    if (!q->next() || q->value(0).isNull()) return {};
    const QVariant empenho = q->value(0), objeto = q->value(1);
    const qint64 valor = centavos(q->value(2));
    q.reset();
    c.session.execute(QStringLiteral("DELETE FROM KARVO_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T"),
                      {{QStringLiteral("T"), titulo}});
    insereCusto(c.session, titulo, empenho, objeto, valor);
    return {};
}

}  // namespace

namespace packages::karvo_mat {

void registraPkgNotaEntradaCusto() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR"),
         false,
         2,
         3,
         {},
         geraCustoTituloPagar},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_mat
}  // namespace hostdb
