// KARVO_FIN.DESCRICAO_TITULO_RECEBER: the client and number of a receivable title.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

// KARVO_FIN.DESCRICAO_TITULO_RECEBER(titulo): the client's name and the title's number.
QVariant descricaoTituloReceber(CallContext& c) {
    return c.session.scalar(
        QStringLiteral("SELECT NVL(C.RAZAO_SOCIAL, '') || ' - ' || T.NUMERO_TITULO FROM KARVO_FIN.TITULO_RECEBER T "
                       "  LEFT JOIN KARVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE "
                       " WHERE T.SEQUENCIAL_TITULO_RECEBER = :T"),
        {{QStringLiteral("T"), packages::numberArg(c.arg(0))}});
}

}  // namespace

namespace packages::karvo_fin {

void registraDescricaoTituloReceber() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_FIN.DESCRICAO_TITULO_RECEBER"), true, 1, 1, {}, descricaoTituloReceber},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_fin
}  // namespace hostdb
