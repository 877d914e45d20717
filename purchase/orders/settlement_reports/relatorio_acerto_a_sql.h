/*
 * Builds Oracle query texts at compile time by joining macro string pieces, so that the per-lot
 * query and the printed statement share one row filter, one column list and one grouping. The
 * statement query groups first and joins the order's header names outside, so those joins need no
 * place in the grouping. Its money figures come in as binds and repeat on every row, so they must
 * be known before it is opened and must not be summed over rows. If no lot-price row passes the
 * filter, it returns nothing, header included. With :FILTRA_LOTE_ABATE 1, the lot numbers must
 * already be in KARVO.CLAUSULA_IN.
 */
#pragma once
// SQL of the settlement statement by weight class.

namespace purchase::sql::acerto_a {

// The lot-price rows a statement covers: the order's lots (those listed
// under key 1 with :FILTRA_LOTE_ABATE 1), rows with heads of the order's
// weight kind, rendering typifications only with :GRAXARIA 1, and for
// carcass-weight orders no lot that started without received heads.
#define KARVO_ACERTO_A_LINHAS                                                                                      \
    "  FROM KARVO_PEC.LOTE_ABATE_PRECO P\n"                                                                        \
    "  JOIN KARVO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = P.ID_LOTE_ABATE\n"                                         \
    "  JOIN KARVO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"                    \
    "  LEFT JOIN KARVO_PEC.CLASSIFICACAO_PESAGEM C ON C.ID_CLASSIFICACAO_PESAGEM = P.ID_CLASSIFICACAO_PESAGEM\n"   \
    "  LEFT JOIN KARVO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = NVL(C.ID_ESPECIE_GADO, P.ID_ESPECIE_GADO_NOTA)\n" \
    "  LEFT JOIN KARVO_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = P.ID_TIPIFICACAO_GADO\n"                  \
    "  LEFT JOIN KARVO_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = P.ID_QUALIDADE_CARCACA\n"               \
    "  LEFT JOIN KARVO_PEC.IDADE I ON I.ID_IDADE = P.ID_IDADE\n"                                                   \
    " WHERE L.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"                                                      \
    "   AND (:FILTRA_LOTE_ABATE = 0 OR L.ID_LOTE_ABATE IN (SELECT CI.NUMERO FROM KARVO.CLAUSULA_IN CI WHERE CI.CHAVE = 1))\n" \
    "   AND NVL(P.QUANTIDADE, 0) > 0\n"                                                                             \
    "   AND NVL(P.TIPO_PESO, 'M') = DECODE(NVL(O.PESO_MORTO, 1), 1, 'M', 'V')\n"                                   \
    "   AND (NVL(P.TIPO_PESO, 'M') <> 'M' OR NVL(T.GRAXARIA, 0) = 0 OR :GRAXARIA = 1)\n"                           \
    "   AND (NVL(O.PESO_MORTO, 1) <> 1 OR L.DATA_INICIO IS NULL\n"                                                  \
    "        OR NVL((SELECT SUM(LC.QUANTIDADE) FROM KARVO_PEC.LOTE_ABATE_CURRAL LC\n"                              \
    "                 WHERE LC.ID_LOTE_ABATE = L.ID_LOTE_ABATE), 0) > 0)\n"

// The grouping of the statement's rows.
#define KARVO_ACERTO_A_GRUPO                                                                                        \
    "E.DESCRICAO, C.ID_CLASSIFICACAO_PESAGEM, C.DESCRICAO, C.PESO_INICIAL, C.PESO_FINAL, T.ID_TIPIFICACAO_GADO, "   \
    "T.DESCRICAO, T.SIGLA, Q.ID_QUALIDADE_CARCACA, Q.DESCRICAO, P.VALOR_UNITARIO, I.DESCRICAO, "                    \
    "NVL(P.DESCONTO, T.DESCONTO)"

// Columns for both row queries, to be kept in step with the grouping macro: a column here that is
// not summed must also be grouped there, with the same NVL expression for the discount, or Oracle
// rejects the query. The unit price can stand outside the SUM because it is a grouping key. TOTAL
// divides by 15 when :ARROBA is 1: 300 of net weight at 200 gives 300 * 200 / 15 = 4000, and 60000
// otherwise. It is not rounded. Null weights and prices count as 0. Q.DESCRICAO has no alias and
// reaches the outer query as DESCRICAO, while ID_IDADE carries the age's description, not its id.
#define KARVO_ACERTO_A_COLUNAS                                                                                      \
    "E.DESCRICAO \"ESPECIE PESAGEM\", C.DESCRICAO CLASSIFICACAO, C.PESO_INICIAL, C.PESO_FINAL,\n"                  \
    "       T.DESCRICAO TIPIFICACAO_NORMAL, T.SIGLA, Q.DESCRICAO, NVL(P.DESCONTO, T.DESCONTO) \"DESCONTO EFETUADO\",\n" \
    "       SUM(P.QUANTIDADE) QUANTIDADE, SUM(NVL(P.PESO, 0)) PESO, SUM(NVL(P.PESO_LIQUIDO, 0)) PESO_LIQUIDO,\n"     \
    "       NVL(P.VALOR_UNITARIO, 0) VALOR_UNITARIO,\n"                                                             \
    "       SUM(NVL(P.PESO_LIQUIDO, 0)) * NVL(P.VALOR_UNITARIO, 0) / DECODE(:ARROBA, 1, 15, 1) TOTAL,\n"           \
    "       I.DESCRICAO ID_IDADE"

// The rows of each lot apart (the figures that go per lot and row).
inline constexpr const char* kLinhasPorLote =
    "SELECT /*3325*/ L.ID_LOTE_ABATE, " KARVO_ACERTO_A_COLUNAS "\n" KARVO_ACERTO_A_LINHAS
    " GROUP BY L.ID_LOTE_ABATE, " KARVO_ACERTO_A_GRUPO "\n"
    " ORDER BY L.ID_LOTE_ABATE, T.SIGLA, T.DESCRICAO, E.DESCRICAO DESC";

// Q_RelatorioA: the rows with the order's header, the e-mail data and the
// statement's figures on every row.
inline constexpr const char* kRelatorioA =
    "SELECT /*3325*/ X.*, O.ID_ORDEM_COMPRA_GADO, O.CODIGO_EMPRESA, O.DATA_ABATE,\n"
    "       X.PESO_INICIAL || ' até ' || X.PESO_FINAL DESDE_ATE,\n"
    "       EP.NOME PECUARISTA, O.ID_ENTIDADE_PROPRIETARIO ID_PECUARISTA, EA.NOME ASSESSOR,\n"
    "       PR.DESCRICAO PROPRIEDADE_RURAL, CI.NOME CIDADE, CI.UF, ES.NOME NOMEUF, IX.DESCRICAO DESCRICAO_MOEDA,\n"
    "       EM.NOME_FANTASIA NOME_FANTASIA_EMPRESA, EM.CIDADE CIDADE_EMPRESA, EM.UF UF_EMPRESA,\n"
    "       TRIM(EM.E_MAIL_COMPRADOR) E_MAIL_COMPRADOR, :E_MAIL_PECUARISTA E_MAIL_PECUARISTA,\n"
    "       :DATA_INICIO DATA_INICIO, :ID_LOTE_ABATE ID_LOTE_ABATE, :NUMERO_LOTE NUMERO_LOTE,\n"
    "       :OBSERVACOES_ACERTO OBSERVACOES_ACERTO, :PROGRAMA_BONUS PROGRAMA_BONUS, :IMPRIME_INSS IMPRIME_INSS,\n"
    "       :QUANTIDADE_TOTAL QUANTIDADE_TOTAL, :TOTAL_GERAL TOTAL_GERAL, :VALOR_UNITARIO_MEDIO VALOR_UNITARIO_MEDIO,\n"
    "       :DESPESAS DESPESAS, :VALOR_ADIANTAMENTO VALOR_ADIANTAMENTO, :VALOR_FUNRURAL VALOR_FUNRURAL,\n"
    "       :DESCONTO_TFSA DESCONTO_TFSA, :VALOR_FUNDEPEC VALOR_FUNDEPEC, :VALOR_FUNDESA VALOR_FUNDESA,\n"
    "       :VALOR_FUNDEINFRA VALOR_FUNDEINFRA, :VALOR_IRRF VALOR_IRRF, :VALOR_CSLL VALOR_CSLL,\n"
    "       :BONUS_FIDELIDADE BONUS_FIDELIDADE, :BONUS_UE BONUS_UE, :BONUS_QUALIDADE BONUS_QUALIDADE,\n"
    "       :PERC_BONUS_FIDELIDADE PERC_BONUS_FIDELIDADE, :PERC_BONUS_UE PERC_BONUS_UE,\n"
    "       :PERC_BONUS_QUALIDADE PERC_BONUS_QUALIDADE, :VALOR_COMISSAO VALOR_COMISSAO, :VALOR_FRETE VALOR_FRETE,\n"
    "       :VALOR_GTA VALOR_GTA, :VALOR_TOTAL_GERAL VALOR_TOTAL_GERAL\n"
    "  FROM (SELECT " KARVO_ACERTO_A_COLUNAS "\n" KARVO_ACERTO_A_LINHAS " GROUP BY " KARVO_ACERTO_A_GRUPO ") X\n"
    "  JOIN KARVO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"
    "  LEFT JOIN KARVO_VEN.ENTIDADE EP ON EP.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO\n"
    "  LEFT JOIN KARVO_VEN.ENTIDADE EA ON EA.ID_ENTIDADE = O.ID_ENTIDADE_ACESSOR\n"
    "  LEFT JOIN KARVO_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL\n"
    "  LEFT JOIN KARVO_FIN.CEP CE ON CE.CEP = PR.CEP\n"
    "  LEFT JOIN KARVO_FIN.CIDADE CI ON CI.CODIGO_CIDADE = CE.CODIGO_CIDADE\n"
    "  LEFT JOIN KARVO_MAT.ESTADO ES ON ES.UF = CI.UF\n"
    "  LEFT JOIN KARVO_FIN.INDICE IX ON IX.CODIGO_INDICE = O.CODIGO_INDICE\n"
    "  LEFT JOIN KARVO_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = O.CODIGO_EMPRESA\n"
    " ORDER BY X.SIGLA, X.TIPIFICACAO_NORMAL, X.\"ESPECIE PESAGEM\" DESC";

// The settlement due dates of the selected lots, distinct.
inline constexpr const char* kAcertoFormaPagamento =
    "SELECT /*3325*/ DISTINCT KARVO_PEC.PKG_LOTE_ABATE.VENCIMENTO_ACERTO(L.ID_LOTE_ABATE) VENCIMENTO\n"
    "  FROM KARVO_PEC.LOTE_ABATE L\n"
    " WHERE L.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"
    "   AND (:FILTRA_LOTE_ABATE = 0 OR L.ID_LOTE_ABATE IN (SELECT CI.NUMERO FROM KARVO.CLAUSULA_IN CI WHERE CI.CHAVE = 1))\n"
    "   AND KARVO_PEC.PKG_LOTE_ABATE.VENCIMENTO_ACERTO(L.ID_LOTE_ABATE) IS NOT NULL\n"
    " ORDER BY 1";

// An entity's bank accounts (also those of an order's favoured accounts).
#define KARVO_CONTAS_BANCARIAS_COLUNAS                                                                         \
    "SELECT /*3325*/ CC.ID_CONTA_CORRENTE_ENTIDADE, B.NOME NOME_BANCO,\n"                                     \
    "       CC.AGENCIA || DECODE(CC.DIGITO_AGENCIA, NULL, '', '-' || CC.DIGITO_AGENCIA) AGENCIA,\n"           \
    "       CC.CONTA || DECODE(CC.DIGITO_CONTA, NULL, '', '-' || CC.DIGITO_CONTA) CONTA,\n"                   \
    "       CC.DIGITO_AGENCIA, CC.DIGITO_CONTA, CC.AGENCIA AGENCIA_NUMERO, CC.CONTA CONTA_NUMERO,\n"          \
    "       CC.CODIGO_BANCO || ' - ' || B.NOME BANCO, DECODE(CC.TIPO_CONTA, 1, 'Corrente', 'Poupança') TIPO,\n" \
    "       CC.NOME FAVORECIDO, CC.CNPJ_CPF_FAVORECIDO CNPJ_CPF\n"                                              \
    "  FROM KARVO_FIN.CONTA_CORRENTE_ENTIDADE CC\n"                                                           \
    "  LEFT JOIN KARVO_FIN.BANCO B ON B.CODIGO_BANCO = CC.CODIGO_BANCO\n"

// Takes one entity's accounts in id order; a null :ID_ENTIDADE matches nothing and gives an empty
// result. The shared column text puts the check digit after a dash only when there is one: agency
// 1234 with digit 5 reads 1234-5, and without a digit just 1234, while AGENCIA_NUMERO and
// CONTA_NUMERO keep the undecorated values. The bank is left-joined, so an account whose bank code
// is not found still appears, with NOME_BANCO null and BANCO ending after the dash. TIPO reads
// Corrente for type 1 and Poupança for everything else, null included.
inline constexpr const char* kContasBancariasEntidade =
    KARVO_CONTAS_BANCARIAS_COLUNAS " WHERE CC.ID_ENTIDADE = :ID_ENTIDADE ORDER BY CC.ID_CONTA_CORRENTE_ENTIDADE";

// Relies on the shared text stopping after its FROM and joins: this query adds one more JOIN
// before its own WHERE, so a WHERE placed in the macro would break it. The join to
// ACERTO_CONTA_BANCARIA is an inner one, which limits the result to accounts linked to the order;
// an order with no links gives no rows. Rows follow the id of the link, not of the account, and an
// account linked twice would come out twice. Both account queries return the same column names, so
// code reading one can read the other. They differ in their bind: the order's id here, the
// entity's id above.
inline constexpr const char* kAcertoContasBancarias =
    KARVO_CONTAS_BANCARIAS_COLUNAS
    "  JOIN KARVO_PEC.ACERTO_CONTA_BANCARIA AC ON AC.ID_CONTA_CORRENTE_ENTIDADE = CC.ID_CONTA_CORRENTE_ENTIDADE\n"
    " WHERE AC.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO ORDER BY AC.ID_ACERTO_CONTA_BANCARIA";

}  // namespace purchase::sql::acerto_a
