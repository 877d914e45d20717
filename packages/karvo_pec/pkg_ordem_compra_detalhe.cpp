// Routines the purchase-order list and detail call: the property distances,
// the monitoring status, the approval request of a change, the daily cash
// re-run of an order and the session's lot-price generation switch.
#include "package_args.h"

#include "hostdb/routines.h"

namespace hostdb {
namespace {

using packages::numberArg;
using packages::textArg;

// DISTANCIA_PROPRIEDADE_RURAL(property, company, kind): the property's land
// ('T') or asphalt ('A') distance; 0 when not recorded.
QVariant distancia(CallContext& c) {
    const QString kind = textArg(c.arg(2)).trimmed().toUpper();
    const QString col = kind == QLatin1String("A") ? QStringLiteral("DISTANCIA_ASFALTO")
                                                   : QStringLiteral("DISTANCIA_TERRA");
    const QVariant v = c.session.scalar(
        QStringLiteral("SELECT NVL(%1, 0) FROM KARVO_PEC.PROPRIEDADE_RURAL WHERE ID_PROPRIEDADE_RURAL = :P").arg(col),
        {{"P", numberArg(c.arg(0))}});
    return v.isNull() ? QVariant(0) : v;
}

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

// GERA_APROV_MODIFICACAO_OC(order): the order's pending change request is
// submitted for approval (SITUACAO 'A').
QVariant geraAprovModificacao(CallContext& c) {
    c.session.execute(
        "UPDATE KARVO_PEC.MODIFICA_OC SET SITUACAO = 'A' WHERE ID_MODIFICA_OC = "
        "(SELECT ID_MODIFICA_OC FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :O)",
        {{"O", numberArg(c.arg(0))}});
    return {};
}

// REPROCESSA_SALDO_PELA_OC(company, order): each payment line of the order
// takes the company's available cash of its date (0 when none).
QVariant reprocessaSaldo(CallContext& c) {
    c.session.execute(
        "UPDATE KARVO_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA F SET CAIXA_DISPONIVEL = NVL((SELECT A.CAIXA_DISPONIVEL "
        "FROM KARVO_PEC.ALCADA_COMPRA_DIARIA A WHERE A.CODIGO_EMPRESA = :E AND TRUNC(A.DATA) = TRUNC(F.DATA)), 0) "
        "WHERE F.ID_ORDEM_COMPRA_GADO = :O",
        {{"E", numberArg(c.arg(0))}, {"O", numberArg(c.arg(1))}});
    return {};
}

const QString kGerar = QStringLiteral("KARVO_PEC.PKG_LOTE_ABATE_PRECO.G_GERAR_REGISTROS");

// g_gerar_registros := n: lot-price rows are generated while it is 1.
QVariant gerarRegistros(CallContext& c) {
    c.session.state().vars[kGerar] = numberArg(c.arg(0));
    return {};
}

const Registrar registrar{
    {"KARVO_PEC.PKG_PROPRIEDADE_RURAL_DISTANC.DISTANCIA_PROPRIEDADE_RURAL", true, 3, 3, {}, distancia},
    {"KARVO_PEC.PKG_ORDEM_COMPRA_MONITORAMENTO.STATUS_MONITORAMENTO", true, 1, 1, {}, statusMonitoramento},
    {"KARVO_PEC.PKG_ORDEM_COMPRA_GADO.GERA_APROV_MODIFICACAO_OC", false, 1, 1, {}, geraAprovModificacao},
    {"KARVO_PEC.PKG_ALCADA_COMPRA_DIARIA.REPROCESSA_SALDO_PELA_OC", false, 2, 2, {}, reprocessaSaldo},
    {kGerar, false, 1, 1, {}, gerarRegistros},
};

}  // namespace
}  // namespace hostdb
