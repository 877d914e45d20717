// KARVO_VEN.CODIGO_NATUREZA: the operation code of an outgoing note.
#include "package_args.h"
#include "documento_fiscal.h"
#include "registro.h"

namespace hostdb {
namespace {

using packages::inteiro;
using packages::numberArg;

// CODIGO_NATUREZA(outgoing note): the highest operation code of its outgoing
// tax rows as a whole number; Null without rows.
QVariant codigoNatureza(CallContext& c) {
    return inteiro(
        c.session.scalar(QStringLiteral("SELECT MAX(CODIGO_NATUREZA_OPERACAO) FROM KARVO_FIS.TRIBUTACAO_SAIDA "
                                        "WHERE SEQUENCIAL_NOTA_SAIDA = :n"),
                         {{QStringLiteral("n"), numberArg(c.arg(0))}}));
}

}  // namespace

namespace packages::karvo_ven {

void registraCodigoNatureza() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_VEN.CODIGO_NATUREZA"), true, 1, 1, {}, codigoNatureza},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_ven
}  // namespace hostdb
