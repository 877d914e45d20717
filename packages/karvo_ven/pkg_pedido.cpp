// KARVO_VEN.PKG_PEDIDO.CANCELAR_NOTA_SAIDA(order, note, reprint): cancels an
// outgoing note of an order. Rule: the note goes to SITUACAO 'C'; with
// reprint 1 the order is marked REIMPRIMIR_NOTA 1, for a new note to be made
// and printed in place of the cancelled one. A note that is not the order's
// refuses (ORA-20002). Runs in the caller's transaction.
//
// ATUALIZA_PERC_PRE_AUTORIZACAO(order): the order's PERC_PRE_AUTORIZACAO
// becomes its company's PERC_PRE_AUTORIZACAO_CARTAO (KARVO_VEN.PARAMETROS),
// 0 without one.
// BUSCA_VALOR_PRE_AUTORIZACAO(order), a function: the sum of the items'
// values (peso_item_pedido.h) raised by the order's percentage, rounded to
// the cent; Null for an order without items.
// INSERIR_NOTIFICACAO_LINK_PGTO(order): queues one e-mail (KARVO.NOTIFICACAO,
// kind 'E') of the order's payment link to its client's addresses, from the
// company's MAIL_FATURAMENTO_SAIDA; nothing when the order has no link or its
// client no address. Both procedures run in the caller's transaction.
#include "package_args.h"
#include "peso_item_pedido.h"
#include "registro.h"

namespace hostdb {
namespace {

using packages::numberArg;

QVariant cancelarNotaSaida(CallContext& c) {
    const QVariant pedido = numberArg(c.arg(0));
    const QVariant nota = numberArg(c.arg(1));
    const int n = c.session.execute(QStringLiteral("UPDATE KARVO_MAT.NOTA_SAIDA SET SITUACAO = 'C' "
                                                   "WHERE SEQUENCIAL_NOTA_SAIDA = :N AND SEQUENCIAL_PEDIDO = :P"),
                                    {{QStringLiteral("N"), nota}, {QStringLiteral("P"), pedido}});
    if (n == 0)
        raiseApplicationError(20002, QStringLiteral("Nota de saída %1 não encontrada no pedido %2.")
                                         .arg(nota.toString(), pedido.toString()));
    if (numberArg(c.arg(2)).toInt() == 1)
        c.session.execute(QStringLiteral("UPDATE KARVO_VEN.PEDIDO SET REIMPRIMIR_NOTA = 1 WHERE SEQUENCIAL_PEDIDO = :P"),
                          {{QStringLiteral("P"), pedido}});
    return {};
}

QVariant atualizaPercPreAutorizacao(CallContext& c) {
    const QVariant pedido = numberArg(c.arg(0));
    const QVariant perc = c.session.scalar(
        QStringLiteral("SELECT NVL(MAX(PV.PERC_PRE_AUTORIZACAO_CARTAO), 0) FROM KARVO_VEN.PEDIDO P "
                       "  JOIN KARVO_VEN.PARAMETROS PV ON PV.CODIGO_EMPRESA = P.CODIGO_EMPRESA "
                       " WHERE P.SEQUENCIAL_PEDIDO = :P"),
        {{QStringLiteral("P"), pedido}});
    c.session.execute(QStringLiteral("UPDATE KARVO_VEN.PEDIDO SET PERC_PRE_AUTORIZACAO = :V WHERE SEQUENCIAL_PEDIDO = :P"),
                      {{QStringLiteral("V"), perc.isNull() ? QVariant(0) : perc}, {QStringLiteral("P"), pedido}});
    return {};
}

QVariant buscaValorPreAutorizacao(CallContext& c) {
    return c.session.scalar(
        QStringLiteral("SELECT ROUND(SUM(%1) * (1 + NVL(MAX(P.PERC_PRE_AUTORIZACAO), 0) / 100), 2) "
                       "  FROM KARVO_VEN.PEDIDO P "
                       "  JOIN KARVO_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
                       "  LEFT JOIN KARVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
                       " WHERE P.SEQUENCIAL_PEDIDO = :P")
            .arg(packages::karvo_ven::ValorItemPedido()),
        {{QStringLiteral("P"), numberArg(c.arg(0))}});
}

QVariant inserirNotificacaoLinkPgto(CallContext& c) {
    const QVariant pedido = numberArg(c.arg(0));
    auto q = c.session.prepare(QStringLiteral(
        "SELECT TRIM(P.URL_LINK), P.NUMERO_PEDIDO, P.CODIGO_EMPRESA, TRIM(E.MAIL_FATURAMENTO_SAIDA), CL.ID_ENTIDADE "
        "  FROM KARVO_VEN.PEDIDO P "
        "  LEFT JOIN KARVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA "
        "  LEFT JOIN KARVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = P.CODIGO_CLIENTE "
        " WHERE P.SEQUENCIAL_PEDIDO = :P"));
    q->bind(QStringLiteral("P"), pedido);
    q->execute();
    if (!q->next() || q->value(0).toString().isEmpty()) return {};
    const QString link = q->value(0).toString();
    const QString numero = q->value(1).isNull() ? QString() : QString::number(q->value(1).toLongLong());
    const QVariant empresa = q->value(2);
    const QString remetente = q->value(3).toString();
    const QVariant entidade = q->value(4);
    q.reset();
    const QVariant destinos =
        packages::joinColumn(c.session,
                             QStringLiteral("SELECT DISTINCT TRIM(EMAIL) FROM KARVO_VEN.ENTIDADE_EMAIL "
                                            " WHERE ID_ENTIDADE = :E AND TRIM(EMAIL) IS NOT NULL ORDER BY 1"),
                             {{QStringLiteral("E"), entidade}}, QStringLiteral(";"));
    if (destinos.isNull()) return {};
    c.session.execute(
        QStringLiteral("INSERT INTO KARVO.NOTIFICACAO (ID_NOTIFICACAO, DATA_CRIACAO, USUARIO_CRIACAO, TIPO, REMETENTE, "
                       "    DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, CODIGO_EMPRESA) "
                       "VALUES (KARVO.SQ_NOTIFICACAO.NEXTVAL, SYSDATE, TRIM(USER), 'E', :R, :D, :A, :M, 0, "
                       "    'KARVO_VEN.PEDIDO', :P, :EMP)"),
        {{QStringLiteral("R"), remetente},
         {QStringLiteral("D"), destinos},
         {QStringLiteral("A"), QString::fromUtf8("Link de pagamento do pedido %1").arg(numero)},
         {QStringLiteral("M"), QString::fromUtf8("Para pagar o pedido %1 com cartão de crédito, acesse o link: %2")
                                   .arg(numero, link)},
         {QStringLiteral("P"), pedido},
         {QStringLiteral("EMP"), empresa}});
    return {};
}

}  // namespace

namespace packages::karvo_ven {

void registraPkgPedido() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_VEN.PKG_PEDIDO.CANCELAR_NOTA_SAIDA"), false, 3, 3, {}, cancelarNotaSaida},
        {QStringLiteral("KARVO_VEN.PKG_PEDIDO.ATUALIZA_PERC_PRE_AUTORIZACAO"), false, 1, 1, {},
         atualizaPercPreAutorizacao},
        {QStringLiteral("KARVO_VEN.PKG_PEDIDO.BUSCA_VALOR_PRE_AUTORIZACAO"), true, 1, 1, {}, buscaValorPreAutorizacao},
        {QStringLiteral("KARVO_VEN.PKG_PEDIDO.INSERIR_NOTIFICACAO_LINK_PGTO"), false, 1, 1, {},
         inserirNotificacaoLinkPgto},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_ven
}  // namespace hostdb
