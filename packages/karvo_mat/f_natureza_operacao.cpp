// KARVO_MAT.F_NATUREZA_OPERACAO: the operation code of an entry note.
#include "package_args.h"
#include "documento_fiscal.h"
#include "registro.h"

namespace hostdb {
namespace {

using packages::inteiro;
using packages::numberArg;

// F_NATUREZA_OPERACAO(entry note): the note's own operation code, else the
// highest of its entry tax rows, as a whole number; Null without either.
QVariant fNaturezaOperacao(CallContext& c) {
    return inteiro(c.session.scalar(
        QStringLiteral("SELECT NVL(N.CODIGO_NATUREZA_OPERACAO, (SELECT MAX(T.CODIGO_NATUREZA_OPERACAO) "
                       "FROM KARVO_MAT.TRIBUTACAO_ENTRADA T WHERE T.SEQUENCIAL_NOTA_ENTRADA = "
                       "N.SEQUENCIAL_NOTA_ENTRADA)) FROM KARVO_MAT.NOTA_ENTRADA N "
                       "WHERE N.SEQUENCIAL_NOTA_ENTRADA = :n"),
        {{QStringLiteral("n"), numberArg(c.arg(0))}}));
}

}  // namespace

namespace packages::karvo_mat {

void registraFNaturezaOperacao() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_MAT.F_NATUREZA_OPERACAO"), true, 1, 1, {}, fNaturezaOperacao},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_mat
}  // namespace hostdb
