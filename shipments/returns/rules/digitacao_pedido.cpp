/*
 * Checks, prices and writes the sales order typed for a return of goods, from its header and items
 * to the shipping list that carries it. ChecaPedido validates the typed header and fills in the
 * keys that the insert and update texts bind, AdicionaItens copies the returned products into the
 * order, and ChecaPrecoItem tests a line's price before it is accepted. A broken rule is thrown as
 * a Recusa, so a caller that goes on past a check knows that it passed. The steps share the table
 * KARVO.CLAUSULA_IN: ChecaPedido lists the order there under key 0, and GeraRomaneio later finds
 * through that list the orders to load. Writes of several rows go through TudoOuNada, which leaves
 * the end of a running transaction to the caller.
 */
#include "shipments/returns/rules/digitacao_pedido.h"

#include "packages/karvo_ven/pkg_tabela_preco.h"

#include <hostdb/routines.h>

#include <QRegularExpression>

#include <cmath>

namespace shipments::pedido {

namespace {

using hostdb::Session;

// Text made of spaces counts as empty too, so a field that was blanked by hand is treated like one
// that was not filled.
bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }
// For keys and codes 0 means "not given", the same as empty. Text that is no number also converts
// to 0 and lands here.
bool zero(const QVariant& v) { return vazio(v) || v.toDouble() == 0; }
// Keeps an empty field as Null when it is bound as a key. A plain toLongLong would turn it into 0,
// which SQL compares as a real value, while Null matches no row in an equality.
QVariant numero(const QVariant& v) { return vazio(v) ? QVariant() : QVariant(v.toLongLong()); }

// For COUNT(*) queries: the checks below ask whether the count is 0 or above 0 and do not fetch
// the rows.
int conta(Session& s, const QString& sql, const hostdb::Params& p) { return s.scalar(sql, p).toInt(); }

// A sequence name cannot be a bind parameter, so it is put into the text; pass constants here, not
// typed text. A drawn number is not given back by a rollback, so gaps in the keys are normal.
QVariant proximo(Session& s, const char* sequencia) {
    return s.scalar(QStringLiteral("SELECT %1.NEXTVAL FROM DUAL").arg(QLatin1String(sequencia)));
}

// Takes the literal as UTF-8, which keeps the accents of the Portuguese messages whole.
QString texto(const char* t) { return QString::fromUtf8(t); }

const char* const kValorTotalItem =
    "CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(I.QUANTIDADE, 0) * NVL(PR.PESO_LIQUIDO, 0) * NVL(I.VALOR_UNITARIO, 0)"
    " ELSE NVL(I.QUANTIDADE, 0) * NVL(I.VALOR_UNITARIO, 0) END";

}  // namespace

// Rounds to cents with halves going to the even cent: 2.345 gives 2.34 and 2.355 gives 2.36. The
// price checks round both sides with it before they compare, so a difference below a cent does not
// refuse a price.
double Arredonda2(double v) {
    // The decimal the double stands for, to 9 places, decides the half.
    const double x = std::round(v * 100.0 * 1e6) / 1e6;
    // The value is now in cents. A binary double holds 2.345 as slightly less, and the rounding to
    // six decimals above turns 234.49999999999997 back into 234.5, so that the half is seen as a
    // half.
    const double baixo = std::floor(x);
    // The floor leaves a remainder from 0 up to 1 for negative values too: -234.5 has floor -235
    // and remainder 0.5, and the odd floor moves up to -234. The test for a half therefore needs
    // no case for the sign.
    const double resto = x - baixo;
    double r;
    if (std::fabs(resto - 0.5) < 1e-9)
        r = std::fmod(baixo, 2.0) == 0 ? baixo : baixo + 1;
    else
        r = std::round(x);
    // Back from whole cents to the currency unit.
    return r / 100.0;
}

// The order with the texts of its linked rows and its computed totals; a cancelled order (SITUACAO
// 'C') gives no row.
QString SqlPedido() {
    // Totals, counts and the minimum come from scalar subqueries and not from joins, because a
    // join to the items or notes would repeat the order once per matching row. The outer level X
    // lets SITUACAO_PEDIDO use them: 'C' needs at least one item and a total that reaches the
    // minimum, so with a minimum of 500 an order of 480 shows 'E'. The minimum is 0 where the
    // representative has none for the charge species. An outgoing note wins over a shipping list
    // in CONDICAO_PEDIDO. The outer joins keep an order whose optional links are empty.
    return QStringLiteral(
               "SELECT /* PRG #5123 */ X.*, "
               "       CASE WHEN X.QUANTIA_ITENS > 0 AND X.VALOR_TOTAL >= X.PEDIDO_MINIMO THEN 'C' ELSE 'E' END "
               "SITUACAO_PEDIDO, "
               "       CASE WHEN X.NOTA_SAIDA > 0 THEN 'FATURADO' WHEN X.SEQUENCIAL_ROMANEIO IS NULL THEN 'ABERTO' "
               "ELSE 'EXPEDIDO' END CONDICAO_PEDIDO, "
               "       X.VALOR_TOTAL VALOR_TOTAL_GERAL, X.PESO TOTAL_PESO, 1 TOTAL_PEDIDO "
               "  FROM (SELECT P.*, TRUNC(P.DATA_EMISSAO) EMISSAO, RV.DESCRICAO REGIAO_VENDA, "
               "               EC.CODIGO_ENTIDADE CODIGO_ENTIDADE_CLIENTE, C.CGC CGC_CLIENTE, "
               "               C.NOME_FANTAZIA NOME_FANTASIA_CLIENTE, C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, "
               "               C.CODIGO_SITUACAO SEQUENCIAL_SITUACAO_CLIENTE, TC.NUMERO_TABELA TABELA_CLIENTE, "
               "               SC.DESCRICAO DESCRICAO_SITUACAO_CLIENTE, T.NUMERO_TABELA, "
               "               T.DESCRICAO DESCRICAO_TABELA_PRECO, CP.CODIGO_CONDICAO_PAGAMENTO, "
               "               CP.DESCRICAO DESCRICAO_CONDICAO_PAGAMENTO, "
               "               ER.CODIGO_ENTIDADE CODIGO_ENTIDADE_REPRESENTANTE, "
               "               R.RAZAO_SOCIAL RAZAO_SOCIAL_REPRESENTANTE, ER.NOME NOME_FANTASIA_REPRESENTANTE, "
               "               ESP.DESCRICAO DESCRICAO_ESPECIE_COBRANCA, CAT.DESCRICAO DESCRICAO_CATEGORIA, "
               "               NVL((SELECT SUM(") +
           QString::fromLatin1(kValorTotalItem) +
           QStringLiteral(
               ") FROM KARVO_VEN.ITEM_PEDIDO I "
               "                      JOIN KARVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
               "                     WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO), 0) VALOR_TOTAL, "
               "               NVL((SELECT MAX(ER2.PEDIDO_MINIMO) FROM KARVO_FIN.ESPECIE_COBRANCA_REPRES ER2 "
               "                     WHERE ER2.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE "
               "                       AND ER2.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA), 0) PEDIDO_MINIMO, "
               "               (SELECT COUNT(*) FROM KARVO_VEN.ITEM_PEDIDO I "
               "                 WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) QUANTIA_ITENS, "
               "               (SELECT COUNT(*) FROM KARVO_MAT.NOTA_SAIDA N "
               "                 WHERE N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) NOTA_SAIDA, "
               "               NVL((SELECT SUM(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'P' THEN NVL(I.QUANTIDADE, 0) "
               "                                    ELSE NVL(PR.PESO_LIQUIDO, 0) * NVL(I.QUANTIDADE, 0) END) "
               "                      FROM KARVO_VEN.ITEM_PEDIDO I "
               "                      JOIN KARVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
               "                     WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO), 0) PESO, "
               "               RO.NUMERO_LACRE, E.RAZAO_SOCIAL, SEC.DESCRICAO DESCRICAO_SECAO_COMERCIAL, "
               "               R.PERCENTUAL_LIMITE_PEDIDO, EQ.CODIGO_EQUIPE_VENDA, "
               "               EQ.DESCRICAO DESCRICAO_EQUIPE_VENDA "
               "          FROM KARVO_VEN.PEDIDO P "
               "          LEFT JOIN KARVO_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = P.SEQUENCIAL_REGIAO_VENDA "
               "          LEFT JOIN KARVO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE "
               "          LEFT JOIN KARVO_VEN.ENTIDADE EC ON EC.ID_ENTIDADE = C.ID_ENTIDADE "
               "          LEFT JOIN KARVO_FIN.SITUACAO_CLIENTE SC ON SC.CODIGO_SITUACAO = C.CODIGO_SITUACAO "
               "          LEFT JOIN KARVO_VEN.TABELA_PRECO TC ON TC.SEQUENCIAL_TABELA_PRECO = C.SEQUENCIAL_TABELA_PRECO "
               "          LEFT JOIN KARVO_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = P.SEQUENCIAL_TABELA_PRECO "
               "          LEFT JOIN KARVO_VEN.CONDICAO_PAGAMENTO CP "
               "                 ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO "
               "          LEFT JOIN KARVO_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE "
               "          LEFT JOIN KARVO_VEN.ENTIDADE ER ON ER.ID_ENTIDADE = R.ID_ENTIDADE "
               "          LEFT JOIN KARVO_FIN.ESPECIE_COBRANCA ESP ON ESP.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA "
               "          LEFT JOIN KARVO_VEN.CATEGORIA_PEDIDO CAT "
               "                 ON CAT.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO "
               "          LEFT JOIN KARVO_VEN.ROMANEIO RO ON RO.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO "
               "          LEFT JOIN KARVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA "
               "          LEFT JOIN KARVO_VEN.SECAO_COMERCIAL SEC ON SEC.ID_SECAO_COMERCIAL = P.ID_SECAO_COMERCIAL "
               "          LEFT JOIN KARVO_VEN.EQUIPE_VENDA EQ ON EQ.ID_EQUIPE_VENDA = P.ID_EQUIPE_VENDA "
               "         WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND NVL(P.SITUACAO, 'A') <> 'C') X");
}

// Binds one parameter per column under the column's own name, so the names in the order's row and
// the parameters have to stay the same.
QString SqlInserePedido() {
    // The NVL calls are needed because a bound Null is stored as Null: a column default applies
    // just when the column is left out of the insert. Empty discounts and percentages thus become
    // 0 and a missing client order number becomes 'S/N'.
    return QStringLiteral(
        "INSERT INTO KARVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, DATA_EMISSAO, "
        "SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, "
        "CODIGO_REPRESENTANTE, DATA_CHEGADA, DESCONTO_PROMOCIONAL, DESCONTO_CONCEDIDO, DESCONTO_DUPLICATA, "
        "DESCONTO_ESPECIAL, PEDIDO_CLIENTE, OBSERVACAO, OBSERVACAO_NOTA, USUARIO_DIGITACAO, FORMA_PEDIDO, "
        "ID_ESPECIE_COBRANCA, SITUACAO, MERCADO, ORDEM_CARREGAMENTO, SEQUENCIAL_REGIAO_VENDA, DATA_CANCELAMENTO, "
        "DATA_ENTREGA, ID_SECAO_COMERCIAL, ID_EQUIPE_VENDA, PERCENTUAL_FATURAMENTO, PERCENTUAL_RECEBIMENTO)\n"
        "VALUES (:SEQUENCIAL_PEDIDO, :NUMERO_PEDIDO, :CODIGO_EMPRESA, :DATA_EMISSAO, :SEQUENCIAL_CATEGORIA_PEDIDO, "
        ":CODIGO_CLIENTE, :SEQUENCIAL_TABELA_PRECO, :SEQUENCIAL_CONDICAO_PAGAMENTO, :CODIGO_REPRESENTANTE, "
        ":DATA_CHEGADA, NVL(:DESCONTO_PROMOCIONAL, 0), NVL(:DESCONTO_CONCEDIDO, 0), NVL(:DESCONTO_DUPLICATA, 0), "
        "NVL(:DESCONTO_ESPECIAL, 0), NVL(:PEDIDO_CLIENTE, 'S/N'), :OBSERVACAO, :OBSERVACAO_NOTA, "
        ":USUARIO_DIGITACAO, :FORMA_PEDIDO, :ID_ESPECIE_COBRANCA, :SITUACAO, :MERCADO, :ORDEM_CARREGAMENTO, "
        ":SEQUENCIAL_REGIAO_VENDA, :DATA_CANCELAMENTO, :DATA_ENTREGA, :ID_SECAO_COMERCIAL, :ID_EQUIPE_VENDA, "
        "NVL(:PERCENTUAL_FATURAMENTO, 0), NVL(:PERCENTUAL_RECEBIMENTO, 0))");
}

// Rewrites the header of an order. The order's number, company, SITUACAO and loading order are not
// in the list and keep their stored values.
QString SqlAlteraPedido() {
    // The listed columns are written from their parameters whether or not the user changed them,
    // so the caller has to bind the current value of each one; a parameter left Null erases its
    // column or sets the NVL default. The row is found by the key as it was read (OLD_), not by
    // the edited one.
    return QStringLiteral(
        "UPDATE KARVO_VEN.PEDIDO SET DATA_EMISSAO = :DATA_EMISSAO, "
        "SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE = :CODIGO_CLIENTE, "
        "SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO, "
        "SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE, "
        "DATA_CHEGADA = :DATA_CHEGADA, DESCONTO_PROMOCIONAL = NVL(:DESCONTO_PROMOCIONAL, 0), "
        "DESCONTO_CONCEDIDO = NVL(:DESCONTO_CONCEDIDO, 0), DESCONTO_DUPLICATA = NVL(:DESCONTO_DUPLICATA, 0), "
        "DESCONTO_ESPECIAL = NVL(:DESCONTO_ESPECIAL, 0), PEDIDO_CLIENTE = NVL(:PEDIDO_CLIENTE, 'S/N'), "
        "OBSERVACAO = :OBSERVACAO, OBSERVACAO_NOTA = :OBSERVACAO_NOTA, USUARIO_DIGITACAO = :USUARIO_DIGITACAO, "
        "FORMA_PEDIDO = :FORMA_PEDIDO, ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA, MERCADO = NVL(:MERCADO, 'I'), "
        "SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA, DATA_CANCELAMENTO = :DATA_CANCELAMENTO, "
        "DATA_ENTREGA = :DATA_ENTREGA, ID_SECAO_COMERCIAL = :ID_SECAO_COMERCIAL, ID_EQUIPE_VENDA = :ID_EQUIPE_VENDA, "
        "COMISSAO = NVL(:COMISSAO, 0), SEQUENCIAL_COTA = :SEQUENCIAL_COTA, "
        "SEQUENCIAL_REDESPACHO = :SEQUENCIAL_REDESPACHO, PREFERENCIA_FATURAMENTO = :PREFERENCIA_FATURAMENTO, "
        "VALOR_FRETE = :VALOR_FRETE, CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO, "
        "CODIGO_NATUREZA_REMESSA = :CODIGO_NATUREZA_REMESSA\n"
        "WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO");
}

// Removes the header row alone. ExcluiPedido is the method that also takes the items, the
// occurrence, the link to the return and the entry in the selection list.
QString SqlExcluiPedido() {
    return QStringLiteral("DELETE FROM KARVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO");
}

// The items grid of an order, in the order in which the items got their keys.
QString SqlItensPedido() {
    return QStringLiteral(
               "SELECT /* PRG #5123 */ I.SEQUENCIAL_ITEM_PEDIDO, I.SEQUENCIAL_PEDIDO, I.SEQUENCIAL_PRODUTO, "
               "       PR.CODIGO_PRODUTO, PR.DESCRICAO DESCRICAO_PRODUTO, PR.SEQUENCIAL_LINHA, PR.PESO_BRUTO, "
               "       PR.VALIDADE, I.QUANTIDADE, I.VALOR_UNITARIO, I.VALOR_UNITARIO_TABELA, I.PRECO_CUSTO, "
               "       DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', 'UN', 'P', 'KG', I.TIPO_UNIDADE_MEDIDA) TIPO_UNIDADE_MEDIDA, "
               "       I.VALOR_UNITARIO_FATURAMENTO, I.UNIDADE_MEDIDA_FATURAMENTO, I.QUANTIDADE_FATURAMENTO, "
               "       I.PESO_MINIMO_NEGOCIADO, I.VALOR_UNITARIO_MINIMO, "
               "       ROUND(") +
           QString::fromLatin1(kValorTotalItem) +
           QStringLiteral(
               ", 2) VALOR_TOTAL, "
               "       (SELECT ROUND(SUM(") +
           QString::fromLatin1(kValorTotalItem).replace(QLatin1String("I."), QLatin1String("I2.")).replace(
               QLatin1String("PR."), QLatin1String("PR2.")) +
           QStringLiteral(
               "), 2) FROM KARVO_VEN.ITEM_PEDIDO I2 "
               "          JOIN KARVO_VEN.PRODUTO PR2 ON PR2.SEQUENCIAL_PRODUTO = I2.SEQUENCIAL_PRODUTO "
               "         WHERE I2.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO) VALOR_TOTAL_GERAL, "
               "       (SELECT COUNT(*) FROM KARVO_VEN.ITEM_PEDIDO_LOTE L "
               "         WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO) EXPEDIDO "
               "  FROM KARVO_VEN.ITEM_PEDIDO I "
               "  JOIN KARVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
               " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO "
               "/* Clausula WHERE */\n"
               "/* Clausula ORDER BY */\n"
               " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO");
}

// Changes quantity, prices and unit of an item; its product and its order stay as they are.
QString SqlAlteraItem() {
    // TIPO_UNIDADE_MEDIDA must be bound as the stored letter, so a grid value such as KG goes
    // through UnidadeGravada first. Otherwise the weight and value queries, which compare with 'P'
    // and 'U', would take the line for another unit.
    return QStringLiteral(
        "UPDATE KARVO_VEN.ITEM_PEDIDO SET QUANTIDADE = :QUANTIDADE, VALOR_UNITARIO = :VALOR_UNITARIO, "
        "VALOR_UNITARIO_TABELA = :VALOR_UNITARIO_TABELA, PRECO_CUSTO = :PRECO_CUSTO, "
        "TIPO_UNIDADE_MEDIDA = :TIPO_UNIDADE_MEDIDA, VALOR_UNITARIO_FATURAMENTO = :VALOR_UNITARIO_FATURAMENTO, "
        "UNIDADE_MEDIDA_FATURAMENTO = :UNIDADE_MEDIDA_FATURAMENTO, QUANTIDADE_FATURAMENTO = :QUANTIDADE_FATURAMENTO, "
        "PESO_MINIMO_NEGOCIADO = :PESO_MINIMO_NEGOCIADO, VALOR_UNITARIO_MINIMO = :VALOR_UNITARIO_MINIMO\n"
        "WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO");
}

// Deletes by the key as it was read, like the update of the item.
QString SqlExcluiItem() {
    return QStringLiteral("DELETE FROM KARVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO");
}

// Open titles are those with an open value; open pre-dated cheques those not
// yet due.
QString SqlCreditoCliente() {
    // SALDO is the credit limit less the open debt and the pending orders: a limit of 10000, open
    // titles of 3000, cheques of 500 and pending orders of 2000 leave 4500. A negative SALDO means
    // the limit is passed. The NVL around each sum matters, since one Null term would make the
    // whole balance Null. LIMITE_PEDIDO is answered beside it and takes no part in the sum.
    return QStringLiteral(
        "SELECT /* PRG #5123 */ X.*, X.LIMITE_CREDITO - X.LIMITE_DEBITO - X.PEDIDOS_PENDENTES SALDO FROM ("
        "SELECT NVL(C.LIMITE_CREDITO, 0) LIMITE_CREDITO, "
        "       NVL((SELECT SUM(KARVO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER)) "
        "              FROM KARVO_FIN.TITULO_RECEBER T WHERE T.CODIGO_CLIENTE = C.CODIGO_CLIENTE), 0) + "
        "       NVL((SELECT SUM(CH.VALOR) FROM KARVO_FIN.CHEQUE_PRE CH "
        "             WHERE CH.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND CH.VENCIMENTO >= TRUNC(SYSDATE)), 0) LIMITE_DEBITO, "
        "       NVL(C.LIMITE_PEDIDO, 0) LIMITE_PEDIDO, S.DESCRICAO, "
        "       KARVO_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(C.CODIGO_CLIENTE, :CODIGO_EMPRESA, :SEQUENCIAL_PEDIDO) "
        "PEDIDOS_PENDENTES "
        "  FROM KARVO_FIN.CLIENTE C "
        "  LEFT JOIN KARVO_FIN.SITUACAO_CLIENTE S ON S.CODIGO_SITUACAO = C.CODIGO_SITUACAO "
        " WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE) X");
}

// Weight of an order by the same rule as PESO in SqlPedido, for use when the whole header need not
// be read again.
QString SqlPeso() {
    // A 'P' line already holds its weight as the quantity, and another line multiplies the
    // quantity by the net weight. The outer NVL turns the Null that SUM gives for an order without
    // items into 0.
    return QStringLiteral(
        "SELECT /* PRG #5123 */ NVL(SUM(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'P' THEN NVL(I.QUANTIDADE, 0) "
        "                               ELSE NVL(PR.PESO_LIQUIDO, 0) * NVL(I.QUANTIDADE, 0) END), 0) PESO "
        "  FROM KARVO_VEN.ITEM_PEDIDO I JOIN KARVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
        " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO");
}

// Name of the sequence that numbers the orders of a company. The answer is the name alone; no
// number is drawn here.
QString SequenciaPedido(Session& s, const QVariant& empresa) {
    const QString nome =
        s.scalar(QStringLiteral("SELECT SQ_PEDIDO FROM KARVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E"),
                 {{"E", numero(empresa)}})
            .toString()
            .trimmed();
    // A company without a name of its own in the parameters shares the common sequence.
    return nome.isEmpty() ? QStringLiteral("Karvo_Ven.SQ_Pedido") : nome;
}

// Opens the occurrence row that goes with a new order, with both states at 0. Time and user are
// those of the database session (SYSDATE and USER), not of the workstation. ExcluiPedido removes
// the row again.
void InsereOcorrencia(Session& s, const QVariant& pedido, const QVariant& empresa) {
    s.execute(QStringLiteral("INSERT INTO KARVO_VEN.OCORRENCIA_PEDIDO (ID_OCORRENCIA_PEDIDO, SEQUENCIAL_PEDIDO, "
                             "CODIGO_EMPRESA, DATA_ULT_ALTERACAO, DATA_PEDIDO, STATUS_PEDIDO, STATUS_FATURAMENTO, "
                             "USUARIO_ULT_ALT_PEDIDO) "
                             "VALUES (KARVO_VEN.SQ_OCORRENCIA_PEDIDO.NEXTVAL, :P, :E, SYSDATE, SYSDATE, 0, 0, USER)"),
              {{"P", numero(pedido)}, {"E", numero(empresa)}});
}

// Tells whether the client has another order dated today by the database's clock. TRUNC drops the
// time of day on both sides, so an order of 08:00 is found at 17:00.
bool PedidoMesmaData(Session& s, const QVariant& cliente, const QVariant& pedido) {
    // The NVL keeps the comparison alive for an order without a key yet: "<> Null" holds for no
    // row, and the count would be 0 whatever the client had ordered.
    return conta(s,
                 QStringLiteral("SELECT COUNT(*) FROM KARVO_VEN.PEDIDO WHERE CODIGO_CLIENTE = :C "
                                "AND TRUNC(DATA_EMISSAO) = TRUNC(SYSDATE) AND SEQUENCIAL_PEDIDO <> NVL(:P, -1)"),
                 {{"C", numero(cliente)}, {"P", numero(pedido)}}) > 0;
}

// Refuses a client whose latest entry in the block history is a block.
void ChecaClienteBloqueado(Session& s, const QVariant& cliente) {
    // The newest row alone decides, so a 'B' followed later by another letter lets the client
    // pass. The key in the ORDER BY settles two entries with the same date in favour of the one
    // with the higher key.
    const QString tipo = s.scalar(QStringLiteral("SELECT TIPO FROM KARVO_FIN.HISTORICO_BLOQUEIO_CLIENTE "
                                                 " WHERE CODIGO_CLIENTE = :C "
                                                 " ORDER BY DATA DESC, ID_HISTORICO_BLOQUEIO DESC"),
                                  {{"C", numero(cliente)}})
                             .toString();
    // Just the letter 'B' blocks; another value or an empty one passes.
    if (tipo == u"B")
        throw Recusa(texto("Não é possível realizar esta operação com um Cliente Bloqueado!"), Recusa::Erro);
}

// The pair must exist in the table of links between clients and representatives. An empty client
// or representative is bound as Null, matches nothing and is refused as well.
void ChecaClienteRepresentante(Session& s, const QVariant& cliente, const QVariant& representante) {
    if (conta(s,
              QStringLiteral("SELECT COUNT(*) FROM KARVO_FIN.CLIENTE_REPRESENTANTE "
                             " WHERE CODIGO_CLIENTE = :C AND CODIGO_REPRESENTANTE = :R"),
              {{"C", numero(cliente)}, {"R", numero(representante)}}) == 0)
        throw Recusa(texto("Esse Cliente não é desse Representante!"), Recusa::Erro);
}

// With this flag at 1 the number of a price table counts within its company; ChecaPedido reads it
// once and hands it to the two look-ups below.
bool TabelaDescentralizada(Session& s, const QVariant& empresa) {
    return s.scalar(QStringLiteral("SELECT TABELA_PRECO_DESCENTRALIZADA FROM KARVO_VEN.PARAMETROS "
                                   " WHERE CODIGO_EMPRESA = :E"),
                    {{"E", numero(empresa)}})
               .toInt() == 1;
}

// Turns the typed table number into its key. MIN gives one row in any case: the lowest key when
// several tables share the number, and Null when none has it.
QVariant TabelaDoNumero(Session& s, const QVariant& numeroTabela, const QVariant& empresa, bool descentralizada) {
    // With :D = 0 the first half of the OR is true and the company is ignored; with :D = 1 the
    // table must belong to :E.
    return s.scalar(QStringLiteral("SELECT MIN(SEQUENCIAL_TABELA_PRECO) FROM KARVO_VEN.TABELA_PRECO "
                                   " WHERE NUMERO_TABELA = :N AND (:D = 0 OR CODIGO_EMPRESA = :E)"),
                    {{"N", numero(numeroTabela)}, {"D", descentralizada ? 1 : 0}, {"E", numero(empresa)}});
}

// Refuses a price table that is not assigned to the representative. A Null key, as TabelaDoNumero
// gives for an unknown number, matches no row and ends in the same refusal.
void ChecaTabelaRepresentante(Session& s, const QVariant& tabela, const QVariant& representante,
                              const QVariant& empresa, bool descentralizada) {
    // The join to TABELA_PRECO is there for the company test, because the link table is read just
    // for the table and the representative.
    if (conta(s,
              QStringLiteral("SELECT COUNT(*) FROM KARVO_VEN.TABELA_PRECO_REPRESENTANTE TR "
                             "  JOIN KARVO_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = TR.SEQUENCIAL_TABELA_PRECO "
                             " WHERE TR.SEQUENCIAL_TABELA_PRECO = :T AND TR.CODIGO_REPRESENTANTE = :R "
                             "   AND (:D = 0 OR T.CODIGO_EMPRESA = :E)"),
              {{"T", numero(tabela)}, {"R", numero(representante)}, {"D", descentralizada ? 1 : 0},
               {"E", numero(empresa)}}) == 0)
        throw Recusa(texto("Essa Tabela de Preço não pertence a este Representante!"), Recusa::Erro);
}

// Like TabelaDoNumero, it answers the lowest key for the code, or Null for an unknown code, and
// leaves the refusal to the check that follows.
QVariant CondicaoDoCodigo(Session& s, const QVariant& codigo) {
    // The code is bound as trimmed text and not through numero, so a code with letters or leading
    // zeros keeps them.
    return s.scalar(QStringLiteral("SELECT MIN(SEQUENCIAL_CONDICAO_PAGAMENTO) FROM KARVO_VEN.CONDICAO_PAGAMENTO "
                                   " WHERE CODIGO_CONDICAO_PAGAMENTO = :C"),
                    {{"C", codigo.toString().trimmed()}});
}

// Conditions are released by the client's situation and not by client: changing CODIGO_SITUACAO of
// a client changes the conditions it may use. An unknown condition arrives as Null and is refused
// here.
void ChecaCondicaoCliente(Session& s, const QVariant& condicao, const QVariant& cliente) {
    if (conta(s,
              QStringLiteral("SELECT COUNT(*) FROM KARVO_FIN.CONDICAO_SITUACAO CS "
                             "  JOIN KARVO_FIN.CLIENTE C ON C.CODIGO_SITUACAO = CS.CODIGO_SITUACAO "
                             " WHERE C.CODIGO_CLIENTE = :C AND CS.SEQUENCIAL_CONDICAO_PAGAMENTO = :P"),
              {{"C", numero(cliente)}, {"P", numero(condicao)}}) == 0)
        throw Recusa(texto("Esta Condição de Pagamento não é autorizada para este Cliente!"), Recusa::Erro);
}

// The charge species must be released either for the client or for the representative. The flag
// chooses which of the two lists counts; the other one is not looked at.
void ChecaEspecie(Session& s, const QVariant& especie, const QVariant& cliente, const QVariant& representante,
                  bool especiePagamentoCliente) {
    if (especiePagamentoCliente) {
        // By client: the representative's own list does not help when the client's pair is
        // missing.
        if (conta(s,
                  QStringLiteral("SELECT COUNT(*) FROM KARVO_FIN.ESPECIE_COBRANCA_CLIENTE "
                                 " WHERE ID_ESPECIE_COBRANCA = :S AND CODIGO_CLIENTE = :C"),
                  {{"S", numero(especie)}, {"C", numero(cliente)}}) == 0)
            throw Recusa(texto("Essa Espécie de Pagamento não é autorizada para este Cliente!"), Recusa::Erro);
    } else if (conta(s,
                     QStringLiteral("SELECT COUNT(*) FROM KARVO_FIN.ESPECIE_COBRANCA_REPRES "
                                    " WHERE ID_ESPECIE_COBRANCA = :S AND CODIGO_REPRESENTANTE = :R"),
                     {{"S", numero(especie)}, {"R", numero(representante)}}) == 0) {
        // By representative, the case when the flag is off.
        throw Recusa(texto("Essa Espécie de Pagamento não é desse Representante!"), Recusa::Erro);
    }
}

namespace {

// The user's name stands at the front of the team messages; the callers give the rest of the
// sentence with its leading space.
QString mensagemEquipe(const QString& usuario, const char* resto) {
    return QStringLiteral("O usuário \"%1\"").arg(usuario) + texto(resto);
}

// Settles the sales team of the order and writes it into the row. It applies when orders are typed
// by team (filter 'E'); with another filter ChecaPedido tests the region instead.
void checaEquipe(Session& s, QVariantMap& p, const ContextoChecagem& c) {
    if (c.filtroDigitacao != u"E") {
        // A team left in the row from before is cleared, so that an order typed by region is not
        // stored under a team.
        p[QStringLiteral("ID_EQUIPE_VENDA")] = QVariant();
        return;
    }
    const QVariant codigo = p.value(QStringLiteral("CODIGO_EQUIPE_VENDA"));
    // A team code was typed: it counts when the user belongs to that team.
    if (!zero(codigo)) {
        auto q = s.prepare(QStringLiteral("SELECT E.ID_EQUIPE_VENDA, E.DESCRICAO FROM KARVO_VEN.EQUIPE_VENDA E "
                                          "  JOIN KARVO_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = E.ID_EQUIPE_VENDA "
                                          " WHERE E.CODIGO_EQUIPE_VENDA = :C AND U.USERNAME = :U"));
        q->bind("C", numero(codigo));
        q->bind("U", c.usuario);
        q->execute();
        // A wrong code and a team the user does not belong to give the same empty result, which is
        // why one message covers both. The field's name travels with the refusal.
        if (!q->next())
            throw Recusa(mensagemEquipe(c.usuario, " não possui permissão de cadastro de pedidos\n"
                                                   "na Equipe de Venda informada ou a equipe de venda não existe.\n\n"
                                                   "Informe uma Equipe de Venda válida!"),
                         Recusa::Informacao, QStringLiteral("CODIGO_EQUIPE_VENDA"));
        // The key is what the order stores; the description is put beside it for display.
        p[QStringLiteral("ID_EQUIPE_VENDA")] = q->value(0);
        p[QStringLiteral("DESCRICAO_EQUIPE_VENDA")] = q->value(1);
        return;
    }
    // No code was typed, so the team is taken from the user's memberships if that leaves a single
    // choice.
    auto q = s.prepare(QStringLiteral("SELECT E.ID_EQUIPE_VENDA, E.CODIGO_EQUIPE_VENDA, E.DESCRICAO "
                                      "  FROM KARVO_VEN.EQUIPE_VENDA E "
                                      "  JOIN KARVO_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = E.ID_EQUIPE_VENDA "
                                      " WHERE U.USERNAME = :U ORDER BY E.CODIGO_EQUIPE_VENDA"));
    q->bind("U", c.usuario);
    q->execute();
    // The rows are read to the end first because the decision rests on their number: none refuses,
    // one is taken over, two or more ask the user to choose.
    QList<QVariantList> equipes;
    while (q->next()) equipes.append({q->value(0), q->value(1), q->value(2)});
    if (equipes.isEmpty())
        throw Recusa(mensagemEquipe(c.usuario, " não possui permissão de cadastro de pedidos\n"
                                               "em nenhuma Equipe de Venda. Complemente o cadastro de Equipe de "
                                               "Vendas por usuários."),
                     Recusa::Informacao);
    if (equipes.size() > 1)
        throw Recusa(mensagemEquipe(c.usuario, " possui permissão de cadastro de pedidos \n"
                                               "em várias Equipes de Vendas. Informe a Equipe de Vendas para "
                                               "continuar."),
                     Recusa::Informacao, QStringLiteral("CODIGO_EQUIPE_VENDA"));
    // Exactly one team is left at this point, and its code and text fill the fields the user left
    // empty.
    p[QStringLiteral("ID_EQUIPE_VENDA")] = equipes[0][0];
    p[QStringLiteral("CODIGO_EQUIPE_VENDA")] = equipes[0][1];
    p[QStringLiteral("DESCRICAO_EQUIPE_VENDA")] = equipes[0][2];
}

// Tests that the order's category is open to its representative or client and to its company. It
// changes nothing in the row, which is why the map is passed as const.
void checaCategoria(Session& s, const QVariantMap& p) {
    const QVariant empresa = p.value(QStringLiteral("CODIGO_EMPRESA"));
    // The company's parameter says who must be linked to the category: 0 the representative, 1 the
    // client, another value either of them. An empty parameter reads as 0.
    const int filtro = s.scalar(QStringLiteral("SELECT FILTRO_CATEGORIA_PEDIDO FROM KARVO_VEN.PARAMETROS "
                                               " WHERE CODIGO_EMPRESA = :E"),
                                {{"E", numero(empresa)}})
                           .toInt();
    const QString representante = QStringLiteral(
        "EXISTS (SELECT 1 FROM KARVO_VEN.CATEGORIA_PEDIDO_REPRESENTANTE X "
        "         WHERE X.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO AND X.CODIGO_REPRESENTANTE = :R)");
    const QString cliente = QStringLiteral(
        "EXISTS (SELECT 1 FROM KARVO_VEN.CATEGORIA_PEDIDO_CLIENTE X "
        "         WHERE X.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO AND X.CODIGO_CLIENTE = :CL)");
    // With both conditions the text contains an OR, so the query below sets it in parentheses.
    // Without them the AND for the company would bind to the client's half alone, and a
    // representative's category would pass for a company that may not use it.
    const QString ligada = filtro == 0 ? representante : filtro == 1 ? cliente : representante + " OR " + cliente;
    // PERMISSAO_EMPRESA empty or 0 opens the category to any company, and 1 asks for a row of the
    // order's company. A category with another value is found by neither half and is refused.
    const int ok = conta(
        s,
        QStringLiteral("SELECT COUNT(*) FROM KARVO_VEN.CATEGORIA_PEDIDO C WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = :CAT "
                       "   AND (") +
            ligada +
            QStringLiteral(") AND (NVL(C.PERMISSAO_EMPRESA, 0) = 0 OR (C.PERMISSAO_EMPRESA = 1 AND EXISTS ("
                           "SELECT 1 FROM KARVO_VEN.CATEGORIA_PEDIDO_EMPRESA CE "
                           " WHERE CE.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO "
                           "   AND CE.CODIGO_EMPRESA = :E)))"),
        {{"CAT", numero(p.value(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")))},
         {"R", numero(p.value(QStringLiteral("CODIGO_REPRESENTANTE")))},
         {"CL", numero(p.value(QStringLiteral("CODIGO_CLIENTE")))},
         {"E", numero(empresa)}});
    if (ok > 0) return;
    // In the order of the filter's values, so the filter serves as the index.
    const char* const mensagens[] = {
        "Esta não é uma Categoria válida para o Agente, ou não permitida para a Empresa do Pedido!",
        "Esta não é uma Categoria válida para o Cliente, ou não permitida para a Empresa do Pedido!!",
        "Esta não é uma Categoria válida para o Agente/Cliente, ou não permitida para a Empresa do Pedido!!"};
    // The filter is held between 0 and 2 before it is used as an index: a parameter of 5 takes the
    // third text and does not read past the array.
    throw Recusa(texto(mensagens[std::min(std::max(filtro, 0), 2)]), Recusa::Informacao);
}

}  // namespace

// Runs the checks of the header one after the other and stops at the first refusal. The row is
// changed on the way (form of sale, region, team, table, condition, section), and what was filled
// before a refusal stays in it. A new order on a day when the client already has one needs the
// confirmation callback to answer true; without a callback, or with a no, it ends in a Recusa with
// no text.
void ChecaPedido(Session& s, QVariantMap& p, const ContextoChecagem& c) {
    // Reads the row at the moment of the call, so it also sees values that an earlier check has
    // filled in.
    auto v = [&p](const char* nome) { return p.value(QString::fromLatin1(nome)); };
    // These four are copied at the start; the checks below do not change them in the row.
    const QVariant cliente = v("CODIGO_CLIENTE"), representante = v("CODIGO_REPRESENTANTE"),
                   empresa = v("CODIGO_EMPRESA"), pedido = v("SEQUENCIAL_PEDIDO");
    // The representative's form of sale.
    p[QStringLiteral("FORMA_PEDIDO")] =
        s.scalar(QStringLiteral("SELECT VENDA_PADRAO FROM KARVO_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :R"),
                 {{"R", numero(representante)}});
    // Another order of the client today.
    if (c.novo && PedidoMesmaData(s, cliente, pedido) && !(c.confirmaMesmaData && c.confirmaMesmaData()))
        throw Recusa({}, Recusa::Informacao);
    // The client is not blocked and is the representative's.
    ChecaClienteBloqueado(s, cliente);
    // Looks for this very client code. A later check asks the same through the client's entity.
    ChecaClienteRepresentante(s, cliente, representante);
    // The region.
    if (zero(v("SEQUENCIAL_REGIAO_VENDA"))) {
        // An order without a region takes the one registered for the client. A region that was
        // typed is kept and not compared with the client's.
        const QVariant regiao = s.scalar(
            QStringLiteral("SELECT SEQUENCIAL_REGIAO_VENDA FROM KARVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C"),
            {{"C", numero(cliente)}});
        // The region must be known before the check by region further down, which would otherwise
        // find no row and blame the representative.
        if (zero(regiao))
            throw Recusa(texto(" Este cliente não tem uma região de venda cadastrada.\n Cadastre uma região para o "
                               "cliente ou informe uma região \n na tela de seleção de pedidos."),
                         Recusa::Informacao);
        // The row gets the client's region, and the check by region reads it from there.
        p[QStringLiteral("SEQUENCIAL_REGIAO_VENDA")] = regiao;
    }
    // The sales team and the order's category.
    checaEquipe(s, p, c);
    // The company, representative and client come from the row, so this needs no result of the
    // team check before it.
    checaCategoria(s, p);
    // The price table.
    const bool descentralizada = TabelaDescentralizada(s, empresa);
    // The typed number becomes the key the order stores, within the company if the tables are
    // decentralized.
    const QVariant tabela = TabelaDoNumero(s, v("NUMERO_TABELA"), empresa, descentralizada);
    // Stored before the check, so the row shows the key that was tested. A Null here means the
    // number is unknown.
    p[QStringLiteral("SEQUENCIAL_TABELA_PRECO")] = tabela;
    // Tested when the table field is enabled; otherwise the table is taken as it stands in the
    // row.
    if (c.tabelaHabilitada) ChecaTabelaRepresentante(s, tabela, representante, empresa, descentralizada);
    // The payment condition.
    const QVariant condicao = CondicaoDoCodigo(s, v("CODIGO_CONDICAO_PAGAMENTO"));
    // The typed code is replaced by its key, since the insert and update bind
    // SEQUENCIAL_CONDICAO_PAGAMENTO.
    p[QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO")] = condicao;
    // This is also where an unknown code stops, because its key is Null.
    ChecaCondicaoCliente(s, condicao, cliente);
    // The charge species.
    ChecaEspecie(s, v("ID_ESPECIE_COBRANCA"), cliente, representante, c.especiePagamentoCliente);
    // By region: the representative is one of the order's region (of the
    // user's regions when the user sees only those).
    if (c.filtroDigitacao != u"E") {
        // A user without an employee row counts as seeing all regions: MAX gives Null there and
        // NVL makes it 1. With VISUALIZAR_PEDIDOS at 0 the order's region must also be among the
        // user's own. The region is read from the row again, and not from a copy made at the
        // start, because it may just have been filled from the client.
        const int ok = conta(
            s,
            QStringLiteral(
                "SELECT COUNT(*) FROM KARVO_FIN.REGIAO_REPRESENTANTE RR "
                "  JOIN KARVO_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA "
                " WHERE RR.CODIGO_REPRESENTANTE = :R AND RR.SEQUENCIAL_REGIAO_VENDA = :G "
                "   AND (NVL((SELECT MAX(F.VISUALIZAR_PEDIDOS) FROM KARVO_RH.FUNCIONARIO F WHERE F.USERNAME = :U), 1) <> 0 "
                "        OR EXISTS (SELECT 1 FROM KARVO_FIN.REGIAO_USUARIO RU "
                "                    WHERE RU.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA "
                "                      AND RU.USERNAME = :U))"),
            {{"R", numero(representante)}, {"G", numero(p.value(QStringLiteral("SEQUENCIAL_REGIAO_VENDA")))},
             {"U", c.usuario}});
        // One count covers both reasons: the representative does not serve the region, or the user
        // may not see it.
        if (ok == 0) throw Recusa(texto("Este não é um agente válido! "), Recusa::Informacao);
    }
    // The client's entity is a client of the representative.
    if (conta(s,
              QStringLiteral("SELECT COUNT(*) FROM KARVO_FIN.CLIENTE C "
                             "  JOIN KARVO_FIN.CLIENTE_REPRESENTANTE CR ON CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE "
                             " WHERE C.ID_ENTIDADE = (SELECT ID_ENTIDADE FROM KARVO_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C) "
                             "   AND CR.CODIGO_REPRESENTANTE = :R"),
              {{"C", numero(cliente)}, {"R", numero(representante)}}) == 0)
        throw Recusa(texto("Este Cliente não pertence ao Agente informado! "), Recusa::Informacao);
    // The order joins the selection list key 0 (once).
    s.execute(QStringLiteral("DELETE FROM KARVO.CLAUSULA_IN WHERE CHAVE = 0 AND NUMERO = :P"), {{"P", numero(pedido)}});
    // Deleting the same number first keeps the order in the list once when the check is repeated
    // after a refusal. GeraRomaneio reads key 0 to find the orders it puts on the shipping list.
    s.execute(QStringLiteral("INSERT INTO KARVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, :P)"), {{"P", numero(pedido)}});
    // The commercial section.
    const QVariant secao = v("ID_SECAO_COMERCIAL");
    // The number of sections says whether the client works with sections at all; the order's
    // section matters just in that case.
    const int secoes = conta(s, QStringLiteral("SELECT COUNT(*) FROM KARVO_VEN.SECAO_COMERCIAL_CLIENTE WHERE CODIGO_CLIENTE = :C"),
                             {{"C", numero(cliente)}});
    // A client with sections may still leave the field empty; a section that is given must be one
    // of the client's.
    if (secoes > 0 && !zero(secao)) {
        // The pair of client and section has to exist.
        if (conta(s,
                  QStringLiteral("SELECT COUNT(*) FROM KARVO_VEN.SECAO_COMERCIAL_CLIENTE "
                                 " WHERE CODIGO_CLIENTE = :C AND ID_SECAO_COMERCIAL = :S"),
                  {{"C", numero(cliente)}, {"S", numero(secao)}}) == 0)
            throw Recusa(texto("Seção inválida para o cliente informado !"), Recusa::Erro);
    } else {
        // Reached when the client has no sections or none was given. A section left from another
        // client is dropped, and a 0 becomes Null, so that no key 0 is stored.
        p[QStringLiteral("ID_SECAO_COMERCIAL")] = QVariant();
    }
}

// Records that the order invoices again the goods of the return. It may be called repeatedly for
// the same pair, because an existing link ends the call before the insert.
void LigaPedidoDevolucao(Session& s, const QVariant& idDevolucao, const QVariant& pedido) {
    if (conta(s,
              QStringLiteral("SELECT COUNT(*) FROM KARVO_VEN.DEVOLUCAO_PEDIDO_REFATURADO "
                             " WHERE ID_DEVOLUCAO_PEDIDO = :D AND SEQUENCIAL_PEDIDO = :P"),
              {{"D", numero(idDevolucao)}, {"P", numero(pedido)}}) > 0)
        return;
    // The link's own key comes from its sequence inside the insert, as the caller has no need of
    // it.
    s.execute(QStringLiteral("INSERT INTO KARVO_VEN.DEVOLUCAO_PEDIDO_REFATURADO (ID_DEVOLUCAO_PEDIDO_REFATURADO, "
                             "ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_PEDIDO) "
                             "VALUES (KARVO_VEN.SQ_DEVOLUCAO_PEDIDO_REFATURADO.NEXTVAL, :D, :P)"),
              {{"D", numero(idDevolucao)}, {"P", numero(pedido)}});
}

// Copies the work list of the return into the order and answers how many items were added. On a
// failure the items of this call are taken back and the exception goes on, so no partial count is
// answered.
int AdicionaItens(Session& s, const QVariant& pedido, const ContextoDevolucaoMercadoria& d) {
    // The counter lives outside the lambda because TudoOuNada takes a function without a result.
    int adicionados = 0;
    TudoOuNada(s, [&] {
        // A product the order already has is passed over, so a second call adds nothing and does
        // not touch quantities changed by hand meanwhile. The count sees the rows inserted by this
        // loop as well: a product listed twice enters once, from its first row.
        for (const ItemDevolvido& i : d.itens_devolvidos) {
            if (conta(s,
                      QStringLiteral("SELECT COUNT(*) FROM KARVO_VEN.ITEM_PEDIDO "
                                     " WHERE SEQUENCIAL_PEDIDO = :P AND SEQUENCIAL_PRODUTO = :PR"),
                      {{"P", numero(pedido)}, {"PR", numero(i.SEQUENCIAL_PRODUTO)}}) > 0)
                continue;
            // Without a billing unit the item is stored with price 0. ItensSemPreco then lists it,
            // and the user has to give it a price.
            const bool semUnidade = i.UNIDADE_MEDIDA_FATURAMENTO.trimmed().isEmpty();
            // An item in units ('U') stores the boxes and another one the quantity: 12 boxes of
            // together 30 kg become 12 or 30 according to the unit. The table price is carried
            // over when the kind is 1, since ChecaPrecoItem keeps the original table price for
            // that kind; for the others it starts as Null. Empty units go in as Null.
            s.execute(
                QStringLiteral("INSERT INTO KARVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
                               "SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, "
                               "PERMITE_CARREGAR_PRODUCAO_DIA, EXPEDIDO, UNIDADE_MEDIDA_FATURAMENTO, "
                               "VALOR_UNITARIO_FATURAMENTO, QUANTIDADE_FATURAMENTO, VALOR_UNITARIO_TABELA) "
                               "VALUES (:I, :P, :PR, :Q, :VU, :T, 'B', "
                               "(SELECT PERMITE_CARREGAR_PRODUCAO_DIA FROM KARVO_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = :PR), "
                               "1, :UF, :VUF, :QF, :VUT)"),
                {{"I", proximo(s, "KARVO_VEN.SQ_ITEM_PEDIDO")},
                 {"P", numero(pedido)},
                 {"PR", numero(i.SEQUENCIAL_PRODUTO)},
                 {"Q", i.TIPO_UNIDADE_MEDIDA == u"U" ? i.QUANTIDADE_CAIXAS : i.QUANTIDADE},
                 {"VU", semUnidade ? 0.0 : i.VALOR_UNITARIO},
                 {"T", i.TIPO_UNIDADE_MEDIDA.isEmpty() ? QVariant() : QVariant(i.TIPO_UNIDADE_MEDIDA)},
                 {"UF", semUnidade ? QVariant() : QVariant(i.UNIDADE_MEDIDA_FATURAMENTO)},
                 {"VUF", i.VALOR_UNITARIO_FATURAMENTO},
                 {"QF", i.QUANTIDADE_FATURAMENTO},
                 {"VUT", d.tipo == 1 ? QVariant(i.VALOR_UNITARIO_TABELA) : QVariant()}});
            // Counts after the insert, so the passed-over products are not in the answer.
            ++adicionados;
        }
    });
    return adicionados;
}

// Reverse of the DECODE in SqlItensPedido. A value that is already a stored letter, or a unit
// other than these two, comes back as it was, so calling it twice does no harm.
QString UnidadeGravada(const QString& mostrada) {
    if (mostrada == u"KG") return QStringLiteral("P");
    if (mostrada == u"UN") return QStringLiteral("U");
    return mostrada;
}

// Total of a line while it is being typed, before it is in the database. It understands both the
// shown and the stored unit.
double TotalLinha(const QString& unidade, double quantidade, double pesoBruto, double valorUnitario) {
    // In units the price applies to the weight: 4 UN of 2.5 kg at 8.00 give 4 * 2.5 * 8 = 80.00.
    // In another unit the weight is ignored, and 4 KG at 8.00 give 32.00.
    const bool porUnidade = unidade == u"UN" || unidade == u"U";
    return Arredonda2(porUnidade ? quantidade * pesoBruto * valorUnitario : quantidade * valorUnitario);
}

// Tests one line against the item limit, the price table and the price policy, then answers the
// table price, minimum price and negotiated weight to store with it. It writes nothing; a price
// that is too low ends in a Recusa.
PrecoChecado ChecaPrecoItem(Session& s, const ItemPreco& i) {
    // The answer starts with the table price the item came with, which stays when no later step
    // replaces it. The minimum price and the negotiated weight are filled just where the policy
    // runs.
    PrecoChecado r;
    r.VALOR_UNITARIO_TABELA = i.valorUnitarioTabela;
    // The order's limit of items.
    if (i.limiteItens > 0 &&
        conta(s, QStringLiteral("SELECT COUNT(*) FROM KARVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P"),
              {{"P", numero(i.pedido)}}) == i.limiteItens)
        throw Recusa(texto("Quantidade de itens maior que a quantidade permitida."), Recusa::Aviso);
    // The table prices the product.
    if (conta(s,
              QStringLiteral("SELECT COUNT(*) FROM KARVO_VEN.ITEM_PRECO "
                             " WHERE SEQUENCIAL_TABELA_PRECO = :T AND SEQUENCIAL_PRODUTO = :P"),
              {{"T", numero(i.tabela)}, {"P", numero(i.produto)}}) == 0)
        throw Recusa(texto("Este produto não pertence à esta tabela! "), Recusa::Erro);
    // The table price the item came with, before the policy may change it.
    const QVariant lembrado = i.valorUnitarioTabela;
    // The policy, when the installation prices by table.
    QVariant precoMinimo;
    // Without pricing by table the policy is skipped, and the unit price is not compared with a
    // minimum.
    if (s.scalar(QStringLiteral("SELECT UTILIZA_TABELA_PRECO FROM KARVO.CONFIG_KARVO")).toInt() == 1) {
        // The type of the table decides under which payment condition the policy looks for its
        // price.
        const QString tipoPreco =
            s.scalar(QStringLiteral("SELECT TIPO_PRECO FROM KARVO_VEN.TABELA_PRECO WHERE SEQUENCIAL_TABELA_PRECO = :T"),
                     {{"T", numero(i.tabela)}})
                .toString();
        // 0 stands for "not decided yet" and gives way to the item's own condition below.
        QVariant condicao = 0;
        // These two types are priced under the installation's cash condition, whatever the order's
        // condition is.
        if (tipoPreco == u"CA" || tipoPreco == u"CO") {
            const QVariant vista = s.scalar(QStringLiteral("SELECT CONDICAO_PAGAMENTO_VISTA FROM KARVO.CONFIG_KARVO"));
            // An empty setting becomes 0 and so falls back to the item's condition too.
            condicao = vazio(vista) ? QVariant(0) : vista;
        }
        // Reached with 0 by the other table types and by an installation without a cash condition.
        if (zero(condicao)) condicao = i.condicao;
        // The policy wants a weight. A 'P' line has it as its quantity, and another line
        // multiplies by the gross weight: 10 units of 2.5 kg are asked as 25. The comparison is
        // with the stored letter, so a shown KG must be translated before it comes here.
        const double peso = i.unidade == u"P" ? i.quantidade : i.quantidade * i.pesoBruto;
        // The values are given by position, so their order here has to match the fields of the
        // policy's input structure.
        const auto pol = hostdb::packages::karvo_ven::PplTabelaPreco(
            s, {i.tabela, i.produto, i.empresa, i.cliente, condicao, i.emissao, i.linha, i.regiao, i.representante,
                i.especie, i.secao, peso});
        // Prices are compared in whole cents, and the policy's prices below are rounded in the
        // same way.
        const double unitario = Arredonda2(i.valorUnitario);
        // Leaves the method by throwing, so nothing after a call of it runs. The price is shown
        // with a decimal comma: 7.5 becomes "7,50". The replacement acts on the whole message, so
        // its fixed text must not contain another full stop.
        auto recusa = [](const QVariant& preco) {
            throw Recusa(QString::asprintf("Valor unitário não pode ser menor que %.2f !", Arredonda2(preco.toDouble()))
                             .replace(QLatin1Char('.'), QLatin1Char(',')),
                         Recusa::Aviso);
        };
        // A table built on a base table is measured against the base price; one without a base is
        // measured against its own minimum price.
        if (!zero(pol.TABELA_PRECO_BASE)) {
            // The base table must list the product, otherwise there is no base price to compare
            // with.
            if (zero(pol.SEQUENCIAL_PRODUTO_BASE))
                throw Recusa(QStringLiteral("O Produto ") + i.codigoProduto +
                                 texto(" não está informado na Tabela Base ") + pol.NUMERO_TABELA_BASE.toString() +
                                 texto(" .Verifique!"),
                             Recusa::Aviso);
            // A unit price at or above the base price passes at once. Below it a special price may
            // still allow it, and the first one present becomes the floor: with a base of 10.00
            // and a released price of 8.50, 9.00 passes and 8.00 is refused naming 8,50.
            if (Arredonda2(pol.PRECO_BASE.toDouble()) > unitario) {
                // The released price comes before the promotion: when it is set, the promotion is
                // not looked at, even if it is lower.
                if (pol.PRECO_LIBERADO.toDouble() > 0) {
                    if (unitario < Arredonda2(pol.PRECO_LIBERADO.toDouble())) recusa(pol.PRECO_LIBERADO);
                } else if (Arredonda2(pol.PRECO_PROMOCAO.toDouble()) > 0) {
                    // The promotional price serves as the floor when no price was released.
                    if (unitario < Arredonda2(pol.PRECO_PROMOCAO.toDouble())) recusa(pol.PRECO_PROMOCAO);
                } else {
                    // Neither exception exists, so the base price itself is the limit.
                    recusa(pol.PRECO_BASE);
                }
            }
        } else if (unitario < Arredonda2(pol.PRECO_MINIMO.toDouble())) {
            // No base table: the minimum price of the policy is the floor, and a price equal to it
            // passes.
            recusa(pol.PRECO_MINIMO);
        }
        // Kept outside the block for the commission step below, which may need it as the table
        // price.
        precoMinimo = pol.PRECO_MINIMO;
        // The minimum becomes both the table price and the lowest price of the line; the steps
        // below may still replace the table price.
        r.VALOR_UNITARIO_TABELA = pol.PRECO_MINIMO;
        r.VALOR_UNITARIO_MINIMO = pol.PRECO_MINIMO;
        r.PESO_MINIMO_NEGOCIADO = pol.PESO_MINIMO_NEGOCIADO;
    }
    // Re-invoicing keeps the table price the item came with.
    if (i.tipoDevolucao == 1) {
        // The policy has overwritten the table price, so the remembered one is put back. The
        // minimum price and the negotiated weight from the policy remain in the answer.
        r.VALOR_UNITARIO_TABELA = lembrado;
        return r;
    }
    // Other kinds: by the representative's commission type.
    const QString composicao =
        s.scalar(QStringLiteral("SELECT T.COMPOSICAO FROM KARVO_FIN.REPRESENTANTE R "
                                "  JOIN KARVO_FIN.TIPO_COMISSAO T ON T.ID_TIPO_COMISSAO = R.ID_TIPO_COMISSAO "
                                " WHERE R.CODIGO_REPRESENTANTE = :R"),
                 {{"R", numero(i.representante)}})
            .toString();
    // Another composition, or a representative without a commission type, keeps the table price
    // set so far.
    if (composicao == u"O") {
        // The setting 'T' asks the database for the table price of this product, condition and
        // region. Otherwise the policy's minimum is used, or 0 when the policy did not run and
        // there is no minimum.
        if (s.scalar(QStringLiteral("SELECT VALOR_UNITARIO_TABELA_PRECO FROM KARVO.CONFIG_KARVO")).toString() == u"T")
            r.VALOR_UNITARIO_TABELA =
                s.scalar(QStringLiteral("SELECT KARVO_VEN.PKG_TABELA_PRECO.VALOR_UNITARIO_TABELA(:T, :P, :L, :C, :CL, :R) "
                                        "FROM DUAL"),
                         {{"T", numero(i.tabela)}, {"P", numero(i.produto)}, {"L", numero(i.linha)},
                          {"C", numero(i.condicao)}, {"CL", numero(i.cliente)}, {"R", numero(i.regiao)}});
        else
            r.VALOR_UNITARIO_TABELA = precoMinimo.isNull() ? QVariant(0) : precoMinimo;
    }
    // The refusals have been passed here; the caller stores the three values with the item.
    return r;
}

// Replaces an item by the products it is composed of, all in the unit given. A product without
// components is refused before anything is deleted.
void Compoe(Session& s, const QVariant& pedido, const QVariant& item, const QString& unidade) {
    // The product is read now because the item's row is gone once the exchange begins.
    const QVariant produto =
        s.scalar(QStringLiteral("SELECT SEQUENCIAL_PRODUTO FROM KARVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :I"),
                 {{"I", numero(item)}});
    // The order by product makes the sequence number the new items in the same order, and
    // SqlItensPedido lists them that way.
    auto q = s.prepare(QStringLiteral("SELECT C.SEQUENCIAL_PRODUTO_FILHO, P.PERMITE_CARREGAR_PRODUCAO_DIA "
                                      "  FROM KARVO_VEN.COMPOSICAO C "
                                      "  JOIN KARVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO_FILHO "
                                      " WHERE C.SEQUENCIAL_PRODUTO_PAI = :P ORDER BY C.SEQUENCIAL_PRODUTO_FILHO"));
    q->bind("P", numero(produto));
    q->execute();
    // The components are collected before the writes, so the query is finished when the item is
    // deleted and an empty list can still be refused without loss.
    QList<std::pair<QVariant, QVariant>> componentes;
    while (q->next()) componentes.append({q->value(0), q->value(1)});
    if (componentes.isEmpty()) throw Recusa(texto("Este produto não possui composição!"), Recusa::Informacao);
    // Deletion and inserts belong together: if one component fails, the original item is back.
    TudoOuNada(s, [&] {
        // Quantity and price of the old item are not spread over the components.
        s.execute(QStringLiteral("DELETE FROM KARVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :I"),
                  {{"I", numero(item)}});
        // The components enter with quantity 0 and price 0 for the user to fill in, and until then
        // ItensSemPreco reports them.
        for (const auto& [componente, permite] : componentes)
            s.execute(QStringLiteral("INSERT INTO KARVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
                                     "SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, "
                                     "MODO_EMBARQUE, PERMITE_CARREGAR_PRODUCAO_DIA) "
                                     "VALUES (:I, :P, :PR, 0, 0, :T, 'B', :PC)"),
                      {{"I", proximo(s, "KARVO_VEN.SQ_ITEM_PEDIDO")},
                       {"P", numero(pedido)},
                       {"PR", componente},
                       {"T", unidade.isEmpty() ? QVariant() : QVariant(unidade)},
                       {"PC", permite}});
    });
}

// Tells an order with items from an empty one, which ExcluiPedidoSemItens can remove.
int ItensDoPedido(Session& s, const QVariant& pedido) {
    return conta(s, QStringLiteral("SELECT COUNT(*) FROM KARVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P"),
                 {{"P", numero(pedido)}});
}

// Keys of the items that still need a price, in the order of the grid. A missing price counts as
// 0, and a negative one is listed as well. AdicionaItens and Compoe are the methods here that can
// leave such items.
QList<QVariant> ItensSemPreco(Session& s, const QVariant& pedido) {
    auto q = s.prepare(QStringLiteral("SELECT SEQUENCIAL_ITEM_PEDIDO FROM KARVO_VEN.ITEM_PEDIDO "
                                      " WHERE SEQUENCIAL_PEDIDO = :P AND NVL(VALOR_UNITARIO, 0) <= 0 "
                                      " ORDER BY SEQUENCIAL_ITEM_PEDIDO"));
    q->bind("P", numero(pedido));
    q->execute();
    QList<QVariant> itens;
    while (q->next()) itens << q->value(0);
    // An empty list means that each item of the order has a price above 0, or that the order has
    // no items.
    return itens;
}

// Removes an order together with its link to the given return. The items are not deleted here; for
// an order that has some, call ExcluiPedido.
void ExcluiPedidoSemItens(Session& s, const QVariant& pedido, const QVariant& idDevolucao) {
    TudoOuNada(s, [&] {
        // The link goes first because it refers to the order. Just the link to this return is
        // removed.
        s.execute(QStringLiteral("DELETE FROM KARVO_VEN.DEVOLUCAO_PEDIDO_REFATURADO "
                                 " WHERE SEQUENCIAL_PEDIDO = :P AND ID_DEVOLUCAO_PEDIDO = :D"),
                  {{"P", numero(pedido)}, {"D", numero(idDevolucao)}});
        s.execute(QStringLiteral("DELETE FROM KARVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P"), {{"P", numero(pedido)}});
    });
}

// Removes an order with its items, its occurrence, its link to the return and its entry in the
// selection list, as one unit.
void ExcluiPedido(Session& s, const QVariant& pedido, const QVariant& idDevolucao) {
    TudoOuNada(s, [&] {
        // Rows that hang on the order are deleted before the order itself.
        s.execute(QStringLiteral("DELETE FROM KARVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P"), {{"P", numero(pedido)}});
        s.execute(QStringLiteral("DELETE FROM KARVO_VEN.OCORRENCIA_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P"),
                  {{"P", numero(pedido)}});
        // This call opens a TudoOuNada inside the running one. It works under a savepoint of its
        // own, and its failure goes on to the outer one, which also brings back the items and the
        // occurrence.
        ExcluiPedidoSemItens(s, pedido, idDevolucao);
        // Without this the number would stay under key 0, and a later GeraRomaneio would still
        // count it among its orders.
        s.execute(QStringLiteral("DELETE FROM KARVO.CLAUSULA_IN WHERE CHAVE = 0 AND NUMERO = :P"), {{"P", numero(pedido)}});
    });
}

// Makes the shipping list for the order with the vehicle, seal and carrier of the return, and
// answers its key. ChecaPedido must have run for the order, because the orders to load are taken
// from the selection list it fills. Once the key is in the order, SqlPedido shows it as 'EXPEDIDO'
// as long as it has no outgoing note.
QVariant GeraRomaneio(Session& s, const QVariant& pedido, const ContextoDevolucaoMercadoria& d,
                      const QString& observacoes) {
    // Declared outside the lambda so that the key can be answered after the writes.
    QVariant romaneio;
    TudoOuNada(s, [&] {
        // The key is drawn first because both the insert and the update of the orders need it.
        romaneio = proximo(s, "Karvo_Ven.SQ_Romaneio");
        // The insert below selects from the order, and for a missing order it would add no row and
        // raise no error. The count turns that case into a failure before anything is written.
        const int n = conta(s, QStringLiteral("SELECT COUNT(*) FROM KARVO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P"),
                            {{"P", numero(pedido)}});
        // The error leaves the lambda, so TudoOuNada takes back its writes and the caller receives
        // it.
        if (n == 0) hostdb::raiseApplicationError(20015, QStringLiteral("Pedido %1 não encontrado.").arg(pedido.toString()));
        // Company, departure date and region are copied from the order, while the date and user
        // are those of the database session. Empty texts are bound as Null. LIBERADO is set to 1
        // at once.
        s.execute(QStringLiteral("INSERT INTO KARVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, "
                                 "SEQUENCIAL_REGIAO_VENDA, USUARIO_VISTO, OBSERVACOES, PLACA_VEICULO, NUMERO_LACRE, "
                                 "SEQUENCIAL_TRANSPORTADORA, LIBERADO) "
                                 "SELECT :R, P.CODIGO_EMPRESA, SYSDATE, P.DATA_EMISSAO, P.SEQUENCIAL_REGIAO_VENDA, USER, "
                                 "       :O, :PL, :L, :T, 1 "
                                 "  FROM KARVO_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO = :P"),
                  {{"R", romaneio},
                   {"O", observacoes.isEmpty() ? QVariant() : QVariant(observacoes)},
                   {"PL", d.placa_veiculo_devolucao.isEmpty() ? QVariant() : QVariant(d.placa_veiculo_devolucao)},
                   {"L", d.numero_lacre_devolucao.isEmpty() ? QVariant() : QVariant(d.numero_lacre_devolucao)},
                   {"T", numero(d.sequencial_transportadora_devolucao)},
                   {"P", numero(pedido)}});
        // The update reaches the orders listed under key 0, not just the one passed in, so the
        // list must hold exactly the orders meant for this shipping list. The loading order starts
        // again at 0.
        s.execute(QStringLiteral("UPDATE KARVO_VEN.PEDIDO SET ORDEM_CARREGAMENTO = 0, SEQUENCIAL_ROMANEIO = :R "
                                 " WHERE SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM KARVO.CLAUSULA_IN WHERE CHAVE = 0)"),
                  {{"R", romaneio}});
    });
    return romaneio;
}

}  // namespace shipments::pedido
