/*
 * Carries a goods return from reading the note to writing it in the database. LeDevolucao fills a
 * context with the order, items, totals and financial codes; the type letter and the billing
 * instruction are derived from that context, and AtualizaPedidoDevolvido records the return and
 * its items through a database package. When the order was grouped into another one, the note and
 * the order used come from that distributing order if it can be found. The id of the recorded
 * return is then what ties a payable title to it. The remaining functions supply queries, checks
 * and small writes for the screens around this path.
 */
#include "shipments/returns/rules/devolucao_mercadoria.h"

#include <cmath>

// Starts null and is neither set nor freed by the functions below, which take their context as a
// parameter; test it before use.
shipments::ContextoDevolucaoMercadoria* F_DevolucaoMercadoria = nullptr;

namespace shipments {

namespace {

// Null stays null, so the database receives NULL and not 0. Text that is not a number does become
// 0.
QVariant numero(const QVariant& v) { return v.isNull() ? QVariant() : QVariant(v.toLongLong()); }

// Halves go away from zero: 12.3456 with 3 places becomes 12345.6, then 12346, then 12.346.
double arredonda(double v, int casas) {
    const double f = std::pow(10.0, casas);
    return std::round(v * f) / f;
}

}  // namespace

// With a transaction already open, a failure undoes just the work done in `escritas` and leaves
// the caller's earlier writes pending, and the commit remains the caller's. Otherwise it begins
// and ends a transaction of its own. Either way the exception reaches the caller.
void TudoOuNada(hostdb::Session& s, const std::function<void()>& escritas) {
    // The counter gives each call its own savepoint name, so a nested call cannot take over the
    // name of the outer one and move its rollback point.
    static int seq = 0;
    // Kept in a variable because begin() below changes what inTransaction() answers.
    const bool aberta = s.inTransaction();
    const QString ponto = QStringLiteral("TUDO_OU_NADA_%1").arg(++seq);
    if (aberta)
        s.execute(QStringLiteral("SAVEPOINT ") + ponto);
    else
        s.begin();
    try {
        escritas();
        if (aberta)
            s.execute(QStringLiteral("RELEASE SAVEPOINT ") + ponto);
        else
            s.commit();
    } catch (...) {
        // An error during the undo is swallowed so that it does not replace the one that caused
        // it; the `throw` further down rethrows the original. The inTransaction() test covers a
        // transaction that the failure has already ended.
        try {
            if (aberta)
                s.execute(QStringLiteral("ROLLBACK TO SAVEPOINT ") + ponto);
            else if (s.inTransaction())
                s.rollback();
        } catch (...) {
        }
        throw;
    }
}

// The callback, when set, decides which item goes, since only its owner knows the current row.
// Without it the first item is dropped, and an empty list is left alone.
void ContextoDevolucaoMercadoria::removeItemAtual() {
    if (remover_item_devolvido)
        remover_item_devolvido();
    else if (!itens_devolvidos.empty())
        itens_devolvidos.erase(itens_devolvidos.begin());
}

// The weight break is tested first and wins over the type: type 3 with it gives 'Q', without it
// 'B'. Types not listed, such as 0 and 6, give 'D'. The letter 'O' later makes PedidoInstrucao
// choose the rebate order.
QString LetraDevolucao(int tipo, bool quebraPeso) {
    if (quebraPeso) return QStringLiteral("Q");
    if (tipo == 3 || tipo == 4) return QStringLiteral("B");
    if (tipo == 1) return QStringLiteral("R");
    if (tipo == 8) return QStringLiteral("O");
    return QStringLiteral("D");
}

// The first test must stay ahead of the second, or type 0 with a weight break would get the full
// or partial code. The flag counts for type 0 alone here: type 1 with a weight break still gets
// the full or partial code, although its letter is 'Q'. Types without a case give null, and so
// does a code that is null in the company's parameters.
QVariant CodigoInstrucaoDevolucao(const ContextoDevolucaoMercadoria& d) {
    const ParametrosFinanceirosDevolucao& p = d.parametros_financeiros;
    if ((d.tipo == 0 && d.quebraPeso) || d.tipo == 6) return p.classificacao_sem_envio;
    if (d.tipo == 0 || d.tipo == 1) return d.integral ? p.codigo_instrucao_integral : p.codigo_instrucao_parcial;
    if (d.tipo == 3 || d.tipo == 4) return p.codigo_bonificacao;
    if (d.tipo == 8) return p.devolucao_outra_venda_s_envio;
    return {};
}

// Looks for the distributing order that contains this one as an item, and accepts it only if it
// has both an outgoing note and a receivable title. The sort makes the choice repeatable when
// several qualify: lowest order first, then lowest note. An empty result is normal, and the
// callers then keep the order's own keys.
std::optional<Distribuicao> PedidoAgrupado(hostdb::Session& s, const QVariant& pedido) {
    auto q = s.prepare(QStringLiteral(
        "SELECT /* PRG #5123 */ D.SEQUENCIAL_PEDIDO, NS.SEQUENCIAL_NOTA_SAIDA\n"
        "  FROM KARVO_VEN.DISTRIBUICAO_PEDIDO D\n"
        "  JOIN KARVO_VEN.ITEM_DISTRIBUICAO_PEDIDO I ON I.ID_DISTRIBUICAO_PEDIDO = D.ID_DISTRIBUICAO_PEDIDO\n"
        "  JOIN KARVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_PEDIDO = D.SEQUENCIAL_PEDIDO\n"
        " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
        "   AND EXISTS (SELECT 1 FROM KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
        "                WHERE R.SEQUENCIAL_PEDIDO = D.SEQUENCIAL_PEDIDO)\n"
        " ORDER BY D.SEQUENCIAL_PEDIDO, NS.SEQUENCIAL_NOTA_SAIDA"));
    q->bind("SEQUENCIAL_PEDIDO", pedido);
    q->execute();
    if (!q->next()) return std::nullopt;
    return Distribuicao{q->value(0), q->value(1)};
}

// The lookup runs only for a context marked as grouped. If no distributing order qualifies, the
// note being returned is used, so a grouped order never ends up without a note for this reason.
QVariant NotaDevolucao(hostdb::Session& s, const ContextoDevolucaoMercadoria& d) {
    if (d.agrupado != 1) return d.sequencial_nota_saida_devolvida;
    const auto g = PedidoAgrupado(s, d.sequencialPedido);
    return g ? g->nota : d.sequencial_nota_saida_devolvida;
}

QVariant PedidoInstrucao(hostdb::Session& s, const ContextoDevolucaoMercadoria& d, const QString& letra,
                         const QVariant& pedidoAbatimento) {
    // Tested before the grouping, so for 'O' the rebate order is used even when the returned order
    // is grouped; it is passed on as given, null included.
    if (letra == u"O") return pedidoAbatimento;
    if (d.agrupado != 1) return d.sequencialPedido;
    const auto g = PedidoAgrupado(s, d.sequencialPedido);
    return g ? g->pedido : d.sequencialPedido;
}

// Returns the id that the package gives to the new return. If any step fails the exception leaves
// here and neither the return nor its items remain.
QVariant AtualizaPedidoDevolvido(hostdb::Session& s, const ContextoDevolucaoMercadoria& d, const QVariant& motivo,
                                 const QString& letra, const QVariant& pedidoAbatimento) {
    // Zero and null both mean no rebate order and go to the database as NULL.
    const QVariant abatimento = pedidoAbatimento.isNull() || pedidoAbatimento.toLongLong() == 0
                                    ? QVariant()
                                    : QVariant(pedidoAbatimento.toLongLong());
    QVariant id;
    TudoOuNada(s, [&] {
        // Only the note follows the grouping; the order sent to the package stays the returned
        // one.
        const QVariant nota = NotaDevolucao(s, d);
        auto inclui = s.prepare(QStringLiteral(
            "BEGIN KARVO_VEN.PKG_DEVOLUCAO_PEDIDO.INCLUI_DEVOLUCAO(:P_SEQUENCIAL_PEDIDO, :P_SEQUENCIAL_NOTA_SAIDA, "
            ":P_CODIGO_MOTIVO_DEVOLUCAO, :P_TIPO_DEVOLUCAO, :P_SEQUENCIAL_PEDIDO_ABATIMENTO, "
            ":P_ID_DEVOLUCAO_PEDIDO); END;"));
        inclui->bind("P_SEQUENCIAL_PEDIDO", d.sequencialPedido);
        inclui->bind("P_SEQUENCIAL_NOTA_SAIDA", numero(nota));
        inclui->bind("P_CODIGO_MOTIVO_DEVOLUCAO", numero(motivo));
        inclui->bind("P_TIPO_DEVOLUCAO", letra);
        inclui->bind("P_SEQUENCIAL_PEDIDO_ABATIMENTO", abatimento);
        // An output parameter: it is bound as null to reserve its place, and its value can be read
        // only after execute().
        inclui->bind("P_ID_DEVOLUCAO_PEDIDO", QVariant());
        inclui->execute();
        id = inclui->outValue("P_ID_DEVOLUCAO_PEDIDO");
        // Runs after the header call because each item needs its id. Discounts go with 2 decimals
        // and quantities with 3, so 1.2345 is sent as 1.235 or 1.234 depending on its binary
        // value. With no items, only the header is recorded.
        for (const ItemDevolvido& i : d.itens_devolvidos)
            s.execute(QStringLiteral("BEGIN KARVO_VEN.PKG_DEVOLUCAO_PEDIDO.ATUALIZA_PEDIDO(:id_devolucao_pedido, "
                                     ":sequencial_pedido, :codigo_motivo_devolucao, :sequencial_produto, "
                                     ":tipo_devolucao, :desconto, :quantidade_devolvida, "
                                     ":sequencial_pedido_abatimento); END;"),
                      {{"id_devolucao_pedido", id},
                       {"sequencial_pedido", d.sequencialPedido},
                       {"codigo_motivo_devolucao", numero(motivo)},
                       {"sequencial_produto", i.SEQUENCIAL_PRODUTO},
                       {"tipo_devolucao", letra},
                       {"desconto", arredonda(i.DESCONTO, 2)},
                       {"quantidade_devolvida", arredonda(i.QUANTIDADE, 3)},
                       {"sequencial_pedido_abatimento", abatimento}});
    });
    return id;
}

// An order that is not found, or whose category has no operation, gives an empty text and
// therefore false.
bool CategoriaBonificacao(hostdb::Session& s, const QVariant& pedido) {
    return s.scalar(QStringLiteral("SELECT /* PRG #5123 */ C.OPERACAO FROM KARVO_VEN.PEDIDO P\n"
                                   "  JOIN KARVO_VEN.CATEGORIA_PEDIDO C\n"
                                   "    ON C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                                   " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"),
                    {{"SEQUENCIAL_PEDIDO", pedido}})
               .toString() == u"B";
}

namespace {
// Shared by the list and by the check of a typed order, so both accept the same orders: those of
// the client and representative with at least one receivable title not yet settled. The two
// markers take literal numbers in the list and parameter names in the check.
const char* const kPedidosAbatimento =
    "  FROM KARVO_VEN.PEDIDO P\n"
    " WHERE P.CODIGO_CLIENTE = %1 AND P.CODIGO_REPRESENTANTE = %2\n"
    "   AND EXISTS (SELECT 1 FROM KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
    "                 JOIN KARVO_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
    "                WHERE R.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND T.DATA_BAIXA IS NULL)";

// A key of the context as SQL text: a whole number, or NULL.
QString chaveSql(const QVariant& v) {
    // The value is turned into a number and written out again, so no other text reaches the
    // statement. A null or non-numeric key becomes NULL, and since a comparison with NULL is never
    // true, the list is then empty.
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    return v.isNull() || !ok ? QStringLiteral("NULL") : QString::number(n);
}
}  // namespace

QString SqlPedidosAbatimento(const QVariant& cliente, const QVariant& representante) {
    return QString::fromUtf8("SELECT /* PRG #5123 */ P.SEQUENCIAL_PEDIDO \"Pedido\", P.CODIGO_EMPRESA \"Empresa\", "
                             "P.SEQUENCIAL_ROMANEIO \"Romaneio\", P.DATA_EMISSAO \"Emissão\"\n") +
           QString::fromUtf8(kPedidosAbatimento).arg(chaveSql(cliente), chaveSql(representante));
}

// Repeats the list's conditions for one order, because a typed key did not necessarily come from
// the list. A null order is refused without a query; a null client or representative matches
// nothing and is refused as well.
bool ValidaPedidoAbatimento(hostdb::Session& s, const QVariant& cliente, const QVariant& representante,
                            const QVariant& pedido) {
    if (pedido.isNull()) return false;
    const QString sql = QStringLiteral("SELECT COUNT(*)\n") +
                        QString::fromUtf8(kPedidosAbatimento).arg(":codigo_cliente", ":codigo_representante") +
                        QStringLiteral("\n   AND P.SEQUENCIAL_PEDIDO = :sequencial_pedido");
    return s.scalar(sql, {{"codigo_cliente", cliente},
                          {"codigo_representante", representante},
                          {"sequencial_pedido", pedido}})
               .toInt() > 0;
}

QVariant RepresentantePedido(hostdb::Session& s, const QVariant& pedido) {
    return s.scalar(QStringLiteral("SELECT CODIGO_REPRESENTANTE FROM KARVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P"),
                    {{"P", pedido}});
}

// Tells whether the payable title really was saved: the key is read back from the table instead of
// being taken on trust. Null and 0 both count as no title and skip the query.
QVariant TituloPagarGravado(hostdb::Session& s, const QVariant& chave) {
    if (chave.isNull() || chave.toLongLong() == 0) return {};
    return s.scalar(QStringLiteral("SELECT SEQUENCIAL_TITULO_PAGAR FROM KARVO_FIN.TITULO_PAGAR "
                                   "WHERE SEQUENCIAL_TITULO_PAGAR = :T"),
                    {{"T", chave}});
}

// Needs the id returned by AtualizaPedidoDevolvido and an existing title. It opens no transaction
// of its own, so a caller that wants the link and the title to stand or fall together wraps both
// in TudoOuNada.
void LigaTituloPagar(hostdb::Session& s, const QVariant& idDevolucao, const QVariant& titulo) {
    s.execute(QStringLiteral("INSERT INTO KARVO_VEN.DEVOLUCAO_PEDIDO_PAGAR (ID_DEVOLUCAO_PEDIDO_PAGAR, "
                             "ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_TITULO_PAGAR) "
                             "VALUES (KARVO_VEN.SQ_DEVOLUCAO_PEDIDO_PAGAR.NEXTVAL, :D, :T)"),
              {{"D", idDevolucao}, {"T", titulo}});
}

// The two Clausula comments are part of the text, so keep them on their lines when editing it.
// ATIVO must be bound before opening. The description columns follow the same rule as SimNao, with
// null counted as 0.
QString SqlMotivos() {
    return QString::fromUtf8(
        "SELECT /* PRG #5134 */ M.CODIGO_MOTIVO_DEVOLUCAO_VENDA, M.ID_MOTIVO_DEVOLUCAO_VENDA, M.DESCRICAO,\n"
        "       M.QUEBRA_PESO, M.CONFIRMAR_MOTIVO, M.ID_SETOR_OCORRENCIA_DEVOLUCAO, M.ATIVO,\n"
        "       M.GERA_ENTRADA_ESTOQUE, M.EFETUA_ABATIMENTO_TITULO, M.CODIGO_BAIXA_DEVOLUCAO, M.DEDUZIR_COTA_VENDA,\n"
        "       M.GERA_DEBITO_COMISSAO_AGENTE, M.INSTRUCAO_COBRANCA_COM_ENVIO, M.INSTRUCAO_COBRANCA_SEM_ENVIO,\n"
        "       DECODE(NVL(M.QUEBRA_PESO, 0), 0, 'Não', 'Sim') DESCRICAO_QUEBRA_PESO,\n"
        "       DECODE(NVL(M.CONFIRMAR_MOTIVO, 0), 0, 'Não', 'Sim') DESCRICAO_CONFIRMAR\n"
        "  FROM KARVO_VEN.MOTIVO_DEVOLUCAO_VENDA M\n"
        " WHERE M.ATIVO = :ATIVO\n"
        "/* Clausula WHERE */\n"
        "/* Clausula ORDER BY */\n"
        " ORDER BY M.CODIGO_MOTIVO_DEVOLUCAO_VENDA");
}

// Null and 0 give "Não"; any other number, negative ones included, gives "Sim". Text that is not a
// number converts to 0 and so gives "Não".
QString SimNao(const QVariant& valor) {
    return !valor.isNull() && valor.toDouble() != 0 ? QStringLiteral("Sim") : QString::fromUtf8("Não");
}

// SEQUENCIAL_ITEM_PEDIDO is selected because GravaItemExpedido needs it as the key of the row to
// change.
QString SqlItensExportacaoManual() {
    return QStringLiteral(
        "SELECT /* PRG #5123 */ PR.CODIGO_PRODUTO, PR.DESCRICAO, I.SEQUENCIAL_ITEM_PEDIDO, I.QUANTIDADE_EXPEDIDO,\n"
        "       I.QUANTIDADE_PESO, I.QUANTIDADE_FATURAR\n"
        "  FROM KARVO_VEN.ITEM_PEDIDO I\n"
        "  JOIN KARVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
        " ORDER BY PR.CODIGO_PRODUTO");
}

// The shipped quantity is also written as the quantity to bill: shipping 12.5 sets both to 12.5,
// whatever was there to bill before. A null quantity clears both columns.
void GravaItemExpedido(hostdb::Session& s, const QVariant& item, const QVariant& quantidade, const QVariant& peso) {
    s.execute(QStringLiteral("UPDATE KARVO_VEN.ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = :QUANTIDADE_EXPEDIDO, "
                             "QUANTIDADE_PESO = :QUANTIDADE_PESO, QUANTIDADE_FATURAR = :QUANTIDADE_EXPEDIDO "
                             "WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO"),
              {{"QUANTIDADE_EXPEDIDO", quantidade}, {"QUANTIDADE_PESO", peso}, {"SEQUENCIAL_ITEM_PEDIDO", item}});
}

// Builds the context that the functions above consume, without writing anything. The note must
// exist; a missing shipment or missing company parameters just leave the related fields at their
// defaults.
ContextoDevolucaoMercadoria LeDevolucao(hostdb::Session& s, const QVariant& nota, int tipo, bool integral,
                                        bool quebraPeso) {
    ContextoDevolucaoMercadoria d;
    // The client is joined loosely, so a note still loads when its client row is absent. The
    // supplier is the lowest code sharing the client's entity, or null if there is none, and the
    // last column counts how often the order appears inside a distribution.
    auto n = s.prepare(QStringLiteral(
        "SELECT NS.SEQUENCIAL_PEDIDO, NS.CODIGO_EMPRESA, NS.CODIGO_CLIENTE, NS.VALOR_TOTAL,\n"
        "       (SELECT MIN(F.CODIGO_FORNECEDOR) FROM KARVO_MAT.FORNECEDOR F WHERE F.ID_ENTIDADE = C.ID_ENTIDADE),\n"
        "       (SELECT COUNT(*) FROM KARVO_VEN.ITEM_DISTRIBUICAO_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO)\n"
        "  FROM KARVO_MAT.NOTA_SAIDA NS\n"
        "  LEFT JOIN KARVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
        " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :N"));
    n->bind("N", nota);
    n->execute();
    // Uses Oracle's own number for a SELECT INTO without a row, so callers can handle both alike.
    if (!n->next()) throw hostdb::Error(1403, QStringLiteral("no data found"));
    d.tipo = tipo;
    d.integral = integral;
    d.quebraPeso = quebraPeso;
    d.sequencialPedido = n->value(0);
    d.sequencial_nota_saida_devolvida = nota;
    d.codigo_empresa_devolucao = n->value(1);
    d.codigo_cliente_devolucao = n->value(2);
    // A full return takes the whole note value and a partial one a tenth: 1234.56 gives 123.456,
    // rounded to 123.46. The three totals below start from this same amount.
    d.valor_devolucao = arredonda(n->value(3).toDouble() * (integral ? 1.0 : 0.1), 2);
    d.codigo_fornecedor_devolucao = n->value(4);
    // Reduced to 1 or 0 because NotaDevolucao and PedidoInstrucao compare with 1; an order found
    // in two distributions would otherwise count as not grouped.
    d.agrupado = n->value(5).toInt() > 0 ? 1 : 0;
    d.composicao = QStringLiteral("T");
    d.totalDesconto = d.totalDesconto2 = d.totalGeral = d.valor_devolucao;
    auto r = s.prepare(QStringLiteral("SELECT R.SEQUENCIAL_TRANSPORTADORA, R.PLACA_VEICULO, R.NUMERO_LACRE\n"
                                      "  FROM KARVO_VEN.PEDIDO P JOIN KARVO_VEN.ROMANEIO R\n"
                                      "    ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
                                      " WHERE P.SEQUENCIAL_PEDIDO = :P"));
    r->bind("P", d.sequencialPedido);
    r->execute();
    if (r->next()) {
        d.sequencial_transportadora_devolucao = r->value(0);
        d.placa_veiculo_devolucao = r->value(1).toString();
        d.numero_lacre_devolucao = r->value(2).toString();
    }
    // The items come from the order, not from the note, in the sequence in which they were entered
    // by key.
    auto i = s.prepare(QStringLiteral("SELECT SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, VALOR_UNITARIO_TABELA,\n"
                                      "       TIPO_UNIDADE_MEDIDA, UNIDADE_MEDIDA_FATURAMENTO, VALOR_UNITARIO_FATURAMENTO\n"
                                      "  FROM KARVO_VEN.ITEM_PEDIDO "
                                      "WHERE SEQUENCIAL_PEDIDO = :P ORDER BY SEQUENCIAL_ITEM_PEDIDO"));
    i->bind("P", d.sequencialPedido);
    i->execute();
    while (i->next()) {
        ItemDevolvido item;
        item.SEQUENCIAL_PRODUTO = i->value(0);
        // Uses the same factor as the note value, with 3 decimals. On a partial return 25 units
        // become 2.5, and the box count below is rounded up to 3.
        item.QUANTIDADE = item.QUANTIDADE_FATURAMENTO =
            arredonda(i->value(1).toDouble() * (integral ? 1.0 : 0.1), 3);
        item.QUANTIDADE_CAIXAS = std::ceil(item.QUANTIDADE);
        item.VALOR_UNITARIO = i->value(2).toDouble();
        item.VALOR_UNITARIO_TABELA = i->value(3).toDouble();
        item.TIPO_UNIDADE_MEDIDA = i->value(4).toString();
        item.UNIDADE_MEDIDA_FATURAMENTO = i->value(5).toString();
        item.VALOR_UNITARIO_FATURAMENTO = i->value(6).toDouble();
        d.itens_devolvidos.push_back(item);
    }
    auto p = s.prepare(QStringLiteral(
        "SELECT CODIGO_INSTRUCAO_PARCIAL, CODIGO_INSTRUCAO_INTEGRAL, CODIGO_BONIFICACAO, CLASSIFICACAO_SEM_ENVIO,\n"
        "       DEVOLUCAO_OUTRA_VENDA_S_ENVIO FROM KARVO_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :E"));
    p->bind("E", d.codigo_empresa_devolucao);
    p->execute();
    if (p->next()) {
        // The values are assigned by position, so the column order of the query and the field
        // order of the structure must change together.
        d.parametros_financeiros = {p->value(0), p->value(1), p->value(2), p->value(3), p->value(4)};
        d.instrucaoIntegral = p->value(1);
    }
    // Only the query text is stored; nothing is run here.
    d.sql_titulos_abertos = receivables::lote::SqlTitulosPedido();
    return d;
}

}  // namespace shipments
