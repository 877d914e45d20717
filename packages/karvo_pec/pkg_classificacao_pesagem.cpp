// KARVO_PEC.PKG_CLASSIFICACAO_PESAGEM: the value discount of a weight class.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

using packages::numberArg;

// VALOR_DESCONTO_POR_INDICE(class, index): the class's value discount, kept
// in the order's currency; 0 when the class has none.
QVariant valorDescontoPorIndice(CallContext& c) {
    const QVariant v = c.session.scalar(
        "SELECT NVL(VALOR_DESCONTO, 0) FROM KARVO_PEC.CLASSIFICACAO_PESAGEM WHERE ID_CLASSIFICACAO_PESAGEM = :C",
        {{"C", numberArg(c.arg(0))}});
    return v.isNull() ? QVariant(0) : v;
}

}  // namespace

namespace packages::karvo_pec {

void registraPkgClassificacaoPesagem() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_PEC.PKG_CLASSIFICACAO_PESAGEM.VALOR_DESCONTO_POR_INDICE"),
         true,
         2,
         2,
         {},
         valorDescontoPorIndice},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_pec
}  // namespace hostdb
