// KARVO_VEN.PKG_DEVOLUCAO_PEDIDO: the instructions a return of goods gave.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

using packages::numberArg;

// RELACIONA_INSTRUCAO(return, instruction): ties an existing instruction to
// the return order; a missing one or a return without key is refused.
QVariant relacionaInstrucao(CallContext& c) {
    const QVariant devolucao = numberArg(c.arg(0));
    const QVariant instrucao = numberArg(c.arg(1));
    if (devolucao.isNull()) raiseApplicationError(20010, QStringLiteral("Devolução não informada."));
    const QVariant n = c.session.scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_FIN.INSTRUCAO_TITULO "
                                                       "WHERE SEQUENCIAL_INSTRUCAO_RECEBER = :I"),
                                        {{QStringLiteral("I"), instrucao}});
    if (n.toInt() == 0)
        raiseApplicationError(20011, QStringLiteral("Instrução %1 não encontrada.").arg(instrucao.toString()));
    c.session.execute(QStringLiteral("INSERT INTO KARVO_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO "
                                     "(ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_INSTRUCAO_RECEBER) VALUES (:D, :I)"),
                      {{QStringLiteral("D"), devolucao}, {QStringLiteral("I"), instrucao}});
    return {};
}

}  // namespace

namespace packages::karvo_ven {

void registraPkgDevolucaoPedido() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_VEN.PKG_DEVOLUCAO_PEDIDO.RELACIONA_INSTRUCAO"), false, 2, 2, {}, relacionaInstrucao},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_ven
}  // namespace hostdb
