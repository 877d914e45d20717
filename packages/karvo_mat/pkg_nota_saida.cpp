// KARVO_MAT.PKG_NOTA_SAIDA.ATUALIZAR_ITEM_NOTA_SERVICO(mode, note): the ICMS
// of an outgoing note's items and the note's ICMS totals. Rule: every item's
// base is its total less REDUCAO_BASE_ICMS percent, its ICMS the base at its
// ICMS rate, ROUND(…, 2); the note takes the sums. The mode is accepted and
// not read (1 is the only one callers pass).
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

QVariant atualizarItemNotaServico(CallContext& c) {
    const Params nota{{"NOTA", packages::numberArg(c.arg(1))}};
    c.session.execute(
        "UPDATE KARVO_MAT.ITEM_NOTA_SERVICO SET "
        "BASE_ICMS = ROUND(NVL(VALOR_TOTAL, 0) * (100 - NVL(REDUCAO_BASE_ICMS, 0)) / 100, 2), "
        "VALOR_ICMS = ROUND(ROUND(NVL(VALOR_TOTAL, 0) * (100 - NVL(REDUCAO_BASE_ICMS, 0)) / 100, 2) "
        "* NVL(ICMS, 0) / 100, 2) WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA",
        nota);
    c.session.execute(
        "UPDATE KARVO_MAT.NOTA_SAIDA SET "
        "BASE_ICMS = (SELECT NVL(SUM(BASE_ICMS), 0) FROM KARVO_MAT.ITEM_NOTA_SERVICO "
        "WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA AND NVL(ICMS, 0) > 0), "
        "VALOR_ICMS = (SELECT NVL(SUM(VALOR_ICMS), 0) FROM KARVO_MAT.ITEM_NOTA_SERVICO "
        "WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA) WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA",
        nota);
    return {};
}

}  // namespace

namespace packages::karvo_mat {

void registraPkgNotaSaida() {
    const Routine rotinas[] = {
        {"KARVO_MAT.PKG_NOTA_SAIDA.ATUALIZAR_ITEM_NOTA_SERVICO", false, 2, 2, {}, atualizarItemNotaServico},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_mat
}  // namespace hostdb
