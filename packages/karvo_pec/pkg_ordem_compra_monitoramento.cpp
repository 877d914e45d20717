// KARVO_PEC.PKG_ORDEM_COMPRA_MONITORAMENTO: the monitoring status of a purchase order.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

using packages::numberArg;

// STATUS_MONITORAMENTO(order): by the order's newest monitoring request,
// "Liberado" (monitoring 1), "Bloqueado" (3), "Alerta" (2), "Em Análise"
// while the request or its monitoring is open; Null without a request.
QVariant statusMonitoramento(CallContext& c) {
    auto q = c.session.prepare(
        "SELECT NVL(SITUACAO_SOLICITACAO, 0), NVL(SITUACAO_MONITORAMENTO, 0) FROM KARVO_PEC.ORDEM_COMPRA_MONITORAMENTO "
        "WHERE ID_ORDEM_COMPRA_GADO = :O ORDER BY ID_ORDEM_COMPRA_MONITORAMENTO DESC");
    q->bind("O", numberArg(c.arg(0)));
    q->execute();
    if (!q->next()) return {};
    const int solicitacao = q->value(0).toInt();
    const int monitoramento = q->value(1).toInt();
    if (solicitacao == 2 && monitoramento == 1) return QStringLiteral("Liberado");
    if (solicitacao == 2 && monitoramento == 3) return QStringLiteral("Bloqueado");
    if (solicitacao == 2 && monitoramento == 2) return QStringLiteral("Alerta");
    if (solicitacao == 3) return QString::fromUtf8("Dados Insuficientes");
    return QString::fromUtf8("Em Análise");
}

}  // namespace

namespace packages::karvo_pec {

void registraPkgOrdemCompraMonitoramento() {
    const Routine rotinas[] = {
        {"KARVO_PEC.PKG_ORDEM_COMPRA_MONITORAMENTO.STATUS_MONITORAMENTO", true, 1, 1, {}, statusMonitoramento},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_pec
}  // namespace hostdb
