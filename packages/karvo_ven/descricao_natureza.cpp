// KARVO_VEN.DESCRICAO_NATUREZA: the operation name of an outgoing note.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

using packages::numberArg;

// DESCRICAO_NATUREZA(outgoing note): the name of the outgoing operation whose
// code CODIGO_NATUREZA gives (its highest tax row's code); Null without one.
QVariant descricaoNatureza(CallContext& c) {
    return c.session.scalar(
        QStringLiteral("SELECT N.NOME FROM KARVO_MAT.NATUREZA_OPERACAO N WHERE N.OPERACAO = 'S' AND "
                       "N.CODIGO_NATUREZA_OPERACAO = (SELECT TRUNC(MAX(T.CODIGO_NATUREZA_OPERACAO)) "
                       "FROM KARVO_FIS.TRIBUTACAO_SAIDA T WHERE T.SEQUENCIAL_NOTA_SAIDA = :n)"),
        {{QStringLiteral("n"), numberArg(c.arg(0))}});
}

}  // namespace

namespace packages::karvo_ven {

void registraDescricaoNatureza() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_VEN.DESCRICAO_NATUREZA"), true, 1, 1, {}, descricaoNatureza},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_ven
}  // namespace hostdb
