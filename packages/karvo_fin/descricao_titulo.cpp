// KARVO_FIN.DESCRICAO_TITULO: the supplier and number of a payable title.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

// KARVO_FIN.DESCRICAO_TITULO(titulo): the supplier's name and the title's number.
QVariant descricaoTitulo(CallContext& c) {
    const QVariant v = c.session.scalar(
        "SELECT NVL(F.RAZAO_SOCIAL, '') || ' - ' || T.NUMERO_TITULO FROM KARVO_FIN.TITULO_PAGAR T "
        "  LEFT JOIN KARVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR "
        " WHERE T.SEQUENCIAL_TITULO_PAGAR = :T",
        {{"T", packages::numberArg(c.arg(0))}});
    return v;
}

}  // namespace

namespace packages::karvo_fin {

void registraDescricaoTitulo() {
    const Routine rotinas[] = {
        {"KARVO_FIN.DESCRICAO_TITULO", true, 1, 1, {}, descricaoTitulo},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_fin
}  // namespace hostdb
