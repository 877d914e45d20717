// KARVO_VEN.PKG_DEVOLUCAO_PEDIDO: a return of goods, its returned items and
// the instructions it gave.
#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace {

using packages::numberArg;
using packages::textArg;

// INCLUI_DEVOLUCAO(order, note, reason, letter, rebate sale, OUT id): one
// return row for the order, dated now and signed by the session's user; its
// id from KARVO_VEN.SQ_DEVOLUCAO_PEDIDO goes into the last argument. An
// order that does not exist is refused.
QVariant incluiDevolucao(CallContext& c) {
    const QVariant pedido = numberArg(c.arg(0));
    // The null test comes first and skips the query; SQL would count 0 for a null key anyway,
    // since "= NULL" matches no row. The check stands before the sequence and the insert, so a
    // refused order uses up no id.
    if (pedido.isNull() || c.session
                               .scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P"),
                                       {{QStringLiteral("P"), pedido}})
                               .toInt() == 0)
        raiseApplicationError(20012, QStringLiteral("Pedido %1 não encontrado.").arg(pedido.toString()));
    // The id is drawn in its own statement because it is needed twice: as the key of the new row
    // and as the value handed back to the caller.
    const QVariant id = c.session.scalar(QStringLiteral("SELECT KARVO_VEN.SQ_DEVOLUCAO_PEDIDO.NEXTVAL FROM DUAL"));
    // SYSDATE and USER are evaluated by the database, so the date follows the server's clock and
    // the user is the one the session is connected as. The letter is stored as TIPO_DEVOLUCAO and
    // the rebate sale as SEQUENCIAL_PEDIDO_ABATIMENTO.
    c.session.execute(QStringLiteral("INSERT INTO KARVO_VEN.DEVOLUCAO_PEDIDO (ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_PEDIDO, "
                                     "SEQUENCIAL_NOTA_SAIDA, CODIGO_MOTIVO_DEVOLUCAO, TIPO_DEVOLUCAO, "
                                     "SEQUENCIAL_PEDIDO_ABATIMENTO, DATA_DEVOLUCAO, USUARIO) "
                                     "VALUES (:ID, :P, :N, :M, :T, :A, SYSDATE, USER)"),
                      {{QStringLiteral("ID"), id},
                       {QStringLiteral("P"), pedido},
                       {QStringLiteral("N"), numberArg(c.arg(1))},
                       {QStringLiteral("M"), numberArg(c.arg(2))},
                       {QStringLiteral("T"), textArg(c.arg(3))},
                       {QStringLiteral("A"), numberArg(c.arg(4))}});
    // Index 5 is the sixth argument, the one declared Out in the routine table below; the two must
    // stay in step. It is set only after the insert.
    if (c.args.size() > 5) c.args[5] = id;
    return {};
}

// ATUALIZA_PEDIDO(return, order, reason, product, letter, discount,
// quantity, rebate sale): one returned-item row of the return, and on the
// order's first item of the product the returned quantity and discount
// added, the reason and letter set. A return or product the order does not
// hold is refused.
QVariant atualizaPedido(CallContext& c) {
    const QVariant devolucao = numberArg(c.arg(0));
    const QVariant pedido = numberArg(c.arg(1));
    const QVariant produto = numberArg(c.arg(3));
    // The row from INCLUI_DEVOLUCAO must already be there, so that routine runs first and its OUT
    // id is passed in here as the first argument.
    if (devolucao.isNull() ||
        c.session
                .scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_VEN.DEVOLUCAO_PEDIDO WHERE ID_DEVOLUCAO_PEDIDO = :D"),
                        {{QStringLiteral("D"), devolucao}})
                .toInt() == 0)
        raiseApplicationError(20013, QStringLiteral("Devolução %1 não encontrada.").arg(devolucao.toString()));
    // MIN settles on one item when the product appears on several lines of the order: with items
    // 41 and 57 the return is booked on 41. Without a match the aggregate still gives one row,
    // holding NULL, which the next test turns into the refusal.
    const QVariant item = c.session.scalar(QStringLiteral("SELECT MIN(SEQUENCIAL_ITEM_PEDIDO) FROM KARVO_VEN.ITEM_PEDIDO "
                                                          "WHERE SEQUENCIAL_PEDIDO = :P AND SEQUENCIAL_PRODUTO = :PR"),
                                           {{QStringLiteral("P"), pedido}, {QStringLiteral("PR"), produto}});
    if (item.isNull())
        raiseApplicationError(20014, QStringLiteral("Produto %1 não pertence ao pedido %2.")
                                         .arg(produto.toString(), pedido.toString()));
    const QVariant motivo = numberArg(c.arg(2));
    const QString letra = textArg(c.arg(4));
    const QVariant desconto = numberArg(c.arg(5));
    const QVariant quantidade = numberArg(c.arg(6));
    const QVariant abatimento = numberArg(c.arg(7));
    // This row keeps the figures of this call alone, with a null discount or quantity stored as 0.
    // Its id is drawn inside the insert because no later step needs it.
    c.session.execute(
        QStringLiteral("INSERT INTO KARVO_VEN.ITEM_DEVOLUCAO_PEDIDO (ID_ITEM_DEVOLUCAO_PEDIDO, ID_DEVOLUCAO_PEDIDO, "
                       "SEQUENCIAL_PEDIDO, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, CODIGO_MOTIVO_DEVOLUCAO, "
                       "TIPO_DEVOLUCAO, DESCONTO, QUANTIDADE_DEVOLVIDA, SEQUENCIAL_PEDIDO_ABATIMENTO) "
                       "VALUES (KARVO_VEN.SQ_ITEM_DEVOLUCAO_PEDIDO.NEXTVAL, :D, :P, :I, :PR, :M, :T, NVL(:DESC, 0), "
                       "NVL(:Q, 0), :A)"),
        {{QStringLiteral("D"), devolucao},
         {QStringLiteral("P"), pedido},
         {QStringLiteral("I"), item},
         {QStringLiteral("PR"), produto},
         {QStringLiteral("M"), motivo},
         {QStringLiteral("T"), letra},
         {QStringLiteral("DESC"), desconto},
         {QStringLiteral("Q"), quantidade},
         {QStringLiteral("A"), abatimento}});
    // Quantity and discount accumulate on the item, while reason and letter are overwritten. Two
    // calls returning 3 and then 2 leave two returned-item rows of 3 and 2, and 5 on the order
    // item with the second call's reason. NVL on both sides matters: a NULL on either side would
    // make the whole sum NULL. Repeating a call adds its amounts again.
    c.session.execute(QStringLiteral("UPDATE KARVO_VEN.ITEM_PEDIDO "
                                     "SET QUANTIDADE_DEVOLVIDA = NVL(QUANTIDADE_DEVOLVIDA, 0) + NVL(:Q, 0), "
                                     "DESCONTO = NVL(DESCONTO, 0) + NVL(:DESC, 0), ID_MOTIVO_DEVOLUCAO_VENDA = :M, "
                                     "TIPO_DEVOLUCAO = :T WHERE SEQUENCIAL_ITEM_PEDIDO = :I"),
                      {{QStringLiteral("Q"), quantidade},
                       {QStringLiteral("DESC"), desconto},
                       {QStringLiteral("M"), motivo},
                       {QStringLiteral("T"), letra},
                       {QStringLiteral("I"), item}});
    return {};
}

// RELACIONA_INSTRUCAO(return, instruction): ties an existing instruction to
// the return order; a missing one or a return without key is refused.
QVariant relacionaInstrucao(CallContext& c) {
    const QVariant devolucao = numberArg(c.arg(0));
    const QVariant instrucao = numberArg(c.arg(1));
    if (devolucao.isNull()) raiseApplicationError(20010, QStringLiteral("Devolução não informada."));
    // A null instruction also counts 0, so it ends in the same refusal as an unknown one.
    const QVariant n = c.session.scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_FIN.INSTRUCAO_TITULO "
                                                       "WHERE SEQUENCIAL_INSTRUCAO_RECEBER = :I"),
                                        {{QStringLiteral("I"), instrucao}});
    if (n.toInt() == 0)
        raiseApplicationError(20011, QStringLiteral("Instrução %1 não encontrada.").arg(instrucao.toString()));
    // Only the link row is written; the instruction itself stays as it was.
    c.session.execute(QStringLiteral("INSERT INTO KARVO_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO "
                                     "(ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_INSTRUCAO_RECEBER) VALUES (:D, :I)"),
                      {{QStringLiteral("D"), devolucao}, {QStringLiteral("I"), instrucao}});
    return {};
}

}  // namespace

namespace packages::karvo_ven {

void registraPkgDevolucaoPedido() {
    // The two numbers are the least and greatest argument counts, and the handlers read their
    // arguments by position, so a change in a signature must be made in both places. Only
    // INCLUI_DEVOLUCAO lists its parameter modes, because it alone writes to an argument. The
    // false marks routines called for their effect, whose handlers return an empty QVariant.
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_VEN.PKG_DEVOLUCAO_PEDIDO.RELACIONA_INSTRUCAO"), false, 2, 2, {}, relacionaInstrucao},
        {QStringLiteral("KARVO_VEN.PKG_DEVOLUCAO_PEDIDO.INCLUI_DEVOLUCAO"),
         false,
         6,
         6,
         {ParamMode::In, ParamMode::In, ParamMode::In, ParamMode::In, ParamMode::In, ParamMode::Out},
         incluiDevolucao},
        {QStringLiteral("KARVO_VEN.PKG_DEVOLUCAO_PEDIDO.ATUALIZA_PEDIDO"), false, 8, 8, {}, atualizaPedido},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_ven
}  // namespace hostdb
