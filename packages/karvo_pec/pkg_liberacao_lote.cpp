// The release of a slaughter lot for billing and its undo
// (KARVO_PEC.PKG_LOTE_ABATE.LIBERAR_FATURAMENTO / DESFAZER_LIBERACAO_FATURAMENTO),
// the settlement release of a contract order (PKG_ORDEM_COMPRA_GADO.LIBERAR_ACERTO)
// and the link of a receiving order to a purchase order
// (PKG_ORDEM_COMPRA_GADO.VINCULAR_ORDEM_RECEBIMENTO / DESVINCULAR_ORDEM_RECEBIMENTO).
// Each refuses with ORA-20001 what a change made meanwhile at another
// workstation would make wrong, and writes nothing then.
#include "package_args.h"

#include "hostdb/routines.h"

namespace hostdb {
namespace {

using packages::numberArg;

[[noreturn]] void recusa(const QString& texto) { raiseApplicationError(20001, texto); }

QString id(const QVariant& v) { return v.toString(); }

// The lot's release date, or ORA-20001 when there is no such lot.
QVariant liberacaoDoLote(CallContext& c, const QVariant& lote) {
    auto q = c.session.prepare("SELECT DATA_LIBERACAO_FAT, 1 FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L");
    q->bind("L", lote);
    q->execute();
    if (!q->next()) recusa(QString::fromUtf8("Lote de abate %1 não encontrado.").arg(id(lote)));
    return q->value(0);
}

// LIBERAR_FATURAMENTO(lot): DATA_LIBERACAO_FAT := now; a lot released already
// is refused. The released lot is billable (SITUACAO_LOTE 'C') and, not yet
// settled, whole (INTEGRAL 1), which billing's lot lists and valuation ask
// for; the order counts as released for billing (its own DATA_LIBERACAO_FAT,
// which the billing list asks for) from its first released lot.
QVariant liberarFaturamento(CallContext& c) {
    const QVariant lote = numberArg(c.arg(0));
    if (!liberacaoDoLote(c, lote).isNull())
        recusa(QString::fromUtf8("O lote %1 já está liberado para o faturamento.").arg(id(lote)));
    c.session.execute(
        "UPDATE KARVO_PEC.LOTE_ABATE SET DATA_LIBERACAO_FAT = SYSDATE, SITUACAO_LOTE = 'C', "
        "INTEGRAL = NVL(INTEGRAL, 1) WHERE ID_LOTE_ABATE = :L",
        {{"L", lote}});
    c.session.execute(
        "UPDATE KARVO_PEC.ORDEM_COMPRA_GADO SET DATA_LIBERACAO_FAT = SYSDATE WHERE DATA_LIBERACAO_FAT IS NULL "
        "AND ID_ORDEM_COMPRA_GADO = (SELECT ID_ORDEM_COMPRA_GADO FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L)",
        {{"L", lote}});
    return {};
}

// DESFAZER_LIBERACAO_FATURAMENTO(lot): DATA_LIBERACAO_FAT emptied; refused
// for a lot not released or held by a settlement that is not cancelled.
QVariant desfazerLiberacaoFaturamento(CallContext& c) {
    const QVariant lote = numberArg(c.arg(0));
    if (liberacaoDoLote(c, lote).isNull())
        recusa(QString::fromUtf8("O lote %1 não está liberado para o faturamento.").arg(id(lote)));
    if (c.session
            .scalar("SELECT COUNT(*) FROM KARVO_PEC.ACERTO_LOTE AL, KARVO_PEC.ACERTO A WHERE AL.ID_LOTE_ABATE = :L "
                    "AND A.ID_ACERTO = AL.ID_ACERTO AND NVL(A.CANCELADO, 0) = 0",
                    {{"L", lote}})
            .toInt() > 0)
        recusa(QString::fromUtf8("O lote %1 pertence a um acerto e não pode ter a liberação desfeita.").arg(id(lote)));
    c.session.execute("UPDATE KARVO_PEC.LOTE_ABATE SET DATA_LIBERACAO_FAT = NULL WHERE ID_LOTE_ABATE = :L",
                      {{"L", lote}});
    // The order's release goes with its last released lot.
    c.session.execute(
        "UPDATE KARVO_PEC.ORDEM_COMPRA_GADO O SET DATA_LIBERACAO_FAT = NULL "
        "WHERE ID_ORDEM_COMPRA_GADO = (SELECT ID_ORDEM_COMPRA_GADO FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L) "
        "AND NOT EXISTS (SELECT 1 FROM KARVO_PEC.LOTE_ABATE L2 WHERE L2.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO "
        "AND (L2.DATA_LIBERACAO_FAT IS NOT NULL OR L2.DATA_LIBERACAO_FAT_WF IS NOT NULL))",
        {{"L", lote}});
    return {};
}

// A purchase order's settlement-release flag, or ORA-20001 when there is no
// such purchase order.
int liberadoParaAcerto(CallContext& c, const QVariant& ordem) {
    auto q = c.session.prepare("SELECT NVL(LIBERADO_PARA_ACERTO, 0) FROM KARVO_PEC.ORDEM_COMPRA_GADO "
                               "WHERE ID_ORDEM_COMPRA_GADO = :O AND TIPO_REGISTRO = 'C'");
    q->bind("O", ordem);
    q->execute();
    if (!q->next()) recusa(QString::fromUtf8("Ordem de Compra %1 não encontrada.").arg(id(ordem)));
    return q->value(0).toInt();
}

// LIBERAR_ACERTO(order): accepts the settlement release of an order that is
// not released yet and holds its frozen indicators; the caller writes the
// release columns in the same transaction.
QVariant liberarAcerto(CallContext& c) {
    const QVariant ordem = numberArg(c.arg(0));
    if (liberadoParaAcerto(c, ordem) == 1)
        recusa(QString::fromUtf8("O acerto da Ordem de Compra %1 já está liberado.").arg(id(ordem)));
    if (c.session
            .scalar("SELECT COUNT(*) FROM KARVO_PEC.ORDEM_COMPRA_GADO_INDICADOR WHERE ID_ORDEM_COMPRA_GADO = :O",
                    {{"O", ordem}})
            .toInt() == 0)
        recusa(QString::fromUtf8("A Ordem de Compra %1 não tem indicadores para o acerto.").arg(id(ordem)));
    return {};
}

// VINCULAR_ORDEM_RECEBIMENTO(order, receiving order): ID_ORDEM_RECEBIMENTO of
// the purchase order := the receiving order, which must exist and belong to
// no other order.
QVariant vincularOrdemRecebimento(CallContext& c) {
    const QVariant ordem = numberArg(c.arg(0));
    const QVariant recebimento = numberArg(c.arg(1));
    liberadoParaAcerto(c, ordem);
    if (c.session
            .scalar("SELECT COUNT(*) FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :R "
                    "AND TIPO_REGISTRO = 'R'",
                    {{"R", recebimento}})
            .toInt() == 0)
        recusa(QString::fromUtf8("Ordem de Recebimento %1 não encontrada.").arg(id(recebimento)));
    const QVariant outra =
        c.session.scalar("SELECT MIN(ID_ORDEM_COMPRA_GADO) FROM KARVO_PEC.ORDEM_COMPRA_GADO "
                         "WHERE ID_ORDEM_RECEBIMENTO = :R AND ID_ORDEM_COMPRA_GADO <> :O",
                         {{"R", recebimento}, {"O", ordem}});
    if (!outra.isNull())
        recusa(QString::fromUtf8("A Ordem de Recebimento %1 já está vinculada à Ordem de Compra %2.")
                   .arg(id(recebimento), id(outra)));
    c.session.execute("UPDATE KARVO_PEC.ORDEM_COMPRA_GADO SET ID_ORDEM_RECEBIMENTO = :R WHERE ID_ORDEM_COMPRA_GADO = :O",
                      {{"R", recebimento}, {"O", ordem}});
    return {};
}

// DESVINCULAR_ORDEM_RECEBIMENTO(order): ID_ORDEM_RECEBIMENTO emptied.
QVariant desvincularOrdemRecebimento(CallContext& c) {
    const QVariant ordem = numberArg(c.arg(0));
    liberadoParaAcerto(c, ordem);
    c.session.execute("UPDATE KARVO_PEC.ORDEM_COMPRA_GADO SET ID_ORDEM_RECEBIMENTO = NULL WHERE ID_ORDEM_COMPRA_GADO = :O",
                      {{"O", ordem}});
    return {};
}

const Registrar registrar{
    {QStringLiteral("KARVO_PEC.PKG_LOTE_ABATE.LIBERAR_FATURAMENTO"), false, 1, 1, {}, liberarFaturamento},
    {QStringLiteral("KARVO_PEC.PKG_LOTE_ABATE.DESFAZER_LIBERACAO_FATURAMENTO"), false, 1, 1, {},
     desfazerLiberacaoFaturamento},
    {QStringLiteral("KARVO_PEC.PKG_ORDEM_COMPRA_GADO.LIBERAR_ACERTO"), false, 1, 1, {}, liberarAcerto},
    {QStringLiteral("KARVO_PEC.PKG_ORDEM_COMPRA_GADO.VINCULAR_ORDEM_RECEBIMENTO"), false, 2, 2, {},
     vincularOrdemRecebimento},
    {QStringLiteral("KARVO_PEC.PKG_ORDEM_COMPRA_GADO.DESVINCULAR_ORDEM_RECEBIMENTO"), false, 1, 1, {},
     desvincularOrdemRecebimento},
};

}  // namespace
}  // namespace hostdb
