// KARVO_FIS.PKG_COMPROVANTE_RETENCAO_IVA.RETORNA_TITULOS_COMPROVANTE(receipt):
// the titles an IVA withholding receipt covers, as its print shows them. Rule:
// the numbers of the receipt's rows in COMPROVANTE_RETENCAO_IVA_TITULO in
// their order, joined by ", "; Null for a receipt without titles.
#include "package_args.h"
#include "registro.h"

#include <QStringList>

namespace hostdb {
namespace {

QVariant retornaTitulosComprovante(CallContext& c) {
    auto q = c.session.prepare(
        "SELECT NUMERO_TITULO FROM KARVO_FIS.COMPROVANTE_RETENCAO_IVA_TITULO "
        "WHERE ID_RELACIONAMENTO_RETENCAO_IVA = :ID ORDER BY NUMERO_TITULO");
    q->bind("ID", packages::numberArg(c.arg(0)));
    q->execute();
    QStringList titulos;
    while (q->next()) titulos << q->value(0).toString();
    return titulos.isEmpty() ? QVariant() : QVariant(titulos.join(QStringLiteral(", ")));
}

}  // namespace

namespace packages::karvo_fis {

void registraPkgComprovanteRetencaoIva() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_FIS.PKG_COMPROVANTE_RETENCAO_IVA.RETORNA_TITULOS_COMPROVANTE"), true, 1, 1, {},
         retornaTitulosComprovante},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_fis
}  // namespace hostdb
