// KARVO_MAT.NATUREZA_DEVOLUCAO: the return operation of a cattle entry note.
#include "package_args.h"
#include "documento_fiscal.h"
#include "registro.h"

namespace hostdb {
namespace {

using packages::numberArg;

// NATUREZA_DEVOLUCAO(entry note): the return operation of the company's cattle
// parameters for the note's state: inside the company's state
// NATUREZA_DEV_DENTRO_ESTADO, else NATUREZA_DEV_FORA_ESTADO.
QVariant naturezaDevolucao(CallContext& c) {
    return c.session.scalar(
        QStringLiteral("SELECT DECODE(N.UF, E.UF, P.NATUREZA_DEV_DENTRO_ESTADO, P.NATUREZA_DEV_FORA_ESTADO) "
                       "FROM KARVO_MAT.NOTA_ENTRADA N JOIN KARVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = "
                       "N.CODIGO_EMPRESA JOIN KARVO_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = N.CODIGO_EMPRESA "
                       "WHERE N.SEQUENCIAL_NOTA_ENTRADA = :n"),
        {{QStringLiteral("n"), numberArg(c.arg(0))}});
}

}  // namespace

namespace packages::karvo_mat {

void registraNaturezaDevolucao() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_MAT.NATUREZA_DEVOLUCAO"), true, 1, 1, {}, naturezaDevolucao},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_mat
}  // namespace hostdb
