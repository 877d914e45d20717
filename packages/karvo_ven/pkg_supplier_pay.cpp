// KARVO_VEN.PKG_SUPPLIER_PAY: the receivables-financing service's steps of an
// NF-e, given the note's id. Stand-in rule: each step stamps its day on the
// note (REVALIDARPREAUTORIZACAO SUPPLIER_PAY_DATA_PRE_AUTORIZ,
// ENVIARFATURAMENTO SUPPLIER_PAY_DATA_FATURAMENTO, SOLICITARBOLETOS
// SUPPLIER_PAY_DATA_BOLETOS, CANCELARFATURAMENTO SUPPLIER_PAY_DATA_CANCELADA);
// a note whose order has no SUPPLIER_CODIGO_TRANSACAO refuses (ORA-20101)
// before writing. Runs in the caller's transaction.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

using packages::numberArg;

QVariant passo(CallContext& c, const char* coluna) {
    const Params p{{QStringLiteral("N"), numberArg(c.arg(0))}};
    const QVariant transacao = c.session.scalar(
        QStringLiteral("SELECT P.SUPPLIER_CODIGO_TRANSACAO FROM KARVO_NFE.NOTA_FISCAL NF "
                       "JOIN KARVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA "
                       "JOIN KARVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO "
                       "WHERE NF.ID_NOTA_FISCAL = :N"),
        p);
    if (transacao.isNull() || transacao.toString().trimmed().isEmpty())
        raiseApplicationError(20101, QString::fromUtf8("Supplier Pay: o pedido da nota não possui código de "
                                                       "transação."));
    c.session.execute(
        QStringLiteral("UPDATE KARVO_NFE.NOTA_FISCAL SET %1 = SYSDATE WHERE ID_NOTA_FISCAL = :N").arg(QLatin1String(coluna)),
        p);
    return {};
}

QVariant revalidar(CallContext& c) { return passo(c, "SUPPLIER_PAY_DATA_PRE_AUTORIZ"); }
QVariant faturamento(CallContext& c) { return passo(c, "SUPPLIER_PAY_DATA_FATURAMENTO"); }
QVariant boletos(CallContext& c) { return passo(c, "SUPPLIER_PAY_DATA_BOLETOS"); }
QVariant cancelamento(CallContext& c) { return passo(c, "SUPPLIER_PAY_DATA_CANCELADA"); }

}  // namespace

namespace packages::karvo_ven {

void registraPkgSupplierPay() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_VEN.PKG_SUPPLIER_PAY.REVALIDARPREAUTORIZACAO"), false, 1, 1, {}, revalidar},
        {QStringLiteral("KARVO_VEN.PKG_SUPPLIER_PAY.ENVIARFATURAMENTO"), false, 1, 1, {}, faturamento},
        {QStringLiteral("KARVO_VEN.PKG_SUPPLIER_PAY.SOLICITARBOLETOS"), false, 1, 1, {}, boletos},
        {QStringLiteral("KARVO_VEN.PKG_SUPPLIER_PAY.CANCELARFATURAMENTO"), false, 1, 1, {}, cancelamento},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_ven
}  // namespace hostdb
