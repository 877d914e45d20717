/*
 * Builds three Oracle queries from shared macros, so that the list and its totals select orders by
 * the same company, situation, date, person and species conditions. A filter bound as 0 is
 * switched off, and a situation bound as null matches nothing. The markers are SQL comments: left
 * in place they have no effect, so an unreplaced text runs without the extra conditions.
 * Replacement conditions rely on the aliases C for the order and A for the settlement, which must
 * therefore keep their names. The macros are undefined at the end and exist only while these
 * constants are built.
 */
#pragma once
// The SQL texts of the billing list: the list and its two totals. The search
// rebuilds each query from its text, replacing the markers "/*FILTRO*/" (the
// producer-note condition) and "/*FILTRO2*/" (settlement kind), and binds
// the same parameters in all three.

namespace billing::sql {

// Conditions shared by the three texts (the order C and its item I).
#define KARVO_BILLING_CONDICOES                                                                                      \
    "   AND C.CODIGO_EMPRESA = :EMPRESA\n"                                                                           \
    "   AND C.SITUACAO IN (:SITUACAO1, :SITUACAO2, :SITUACAO3, :SITUACAO4, :SITUACAO5, :SITUACAO6)\n"                \
    "   AND (((:ORDEM_COMPRA = 1) AND (C.DATA_COMPRA BETWEEN :DATA_INICIO AND :DATA_FIM)) OR (:ORDEM_COMPRA = 0))\n" \
    "   AND (((:ABATE = 1) AND (C.DATA_ABATE BETWEEN :DATA_INICIO AND :DATA_FIM)) OR (:ABATE = 0))\n"                \
    "   AND (((:FECHAMENTO = 1) AND (C.DATA_FECHAMENTO BETWEEN :DATA_INICIO AND :DATA_FIM)) OR (:FECHAMENTO = 0))\n" \
    "   AND (((:EMISSAO = 1) AND (C.DATA_EMISSAO BETWEEN :DATA_INICIO AND :DATA_FIM)) OR (:EMISSAO = 0))\n"          \
    "   AND ((NVL(C.ID_ENTIDADE_PROPRIETARIO, 0) = :PROPRIETARIO) OR (:PROPRIETARIO = 0))\n"                         \
    "   AND ((NVL(C.ID_ENTIDADE_ACESSOR, 0) = :ASSESSOR) OR (:ASSESSOR = 0))\n"                                      \
    "   AND ((C.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO) OR (:ID_ORDEM_COMPRA_GADO = 0))\n"                     \
    "   AND ((NVL(I.ID_ESPECIE_GADO, 0) = :ID_ESPECIE_GADO) OR (:ID_ESPECIE_GADO = 0))\n"                            \
    "   AND EXISTS (SELECT 1 FROM KARVO_PEC.CARCACA_PESAGEM)\n"                                                      \
    "   AND C.DATA_LIBERACAO_FAT IS NOT NULL\n"                                                                      \
    "   /*FILTRO*/\n"

// Purchase value of the order: its items' average weight x price x heads.
#define KARVO_BILLING_VALOR_COMPRA                                                     \
    "(SELECT ROUND(NVL(SUM(IT.PESO_MEDIO * IT.VALOR_ARROBA * IT.QUANTIDADE), 0), 2)\n" \
    "          FROM KARVO_PEC.ITEM_ORDEM_COMPRA_GADO IT\n"                             \
    "         WHERE IT.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO)"

// Settlement value of the order: its settlements with lots, not cancelled.
#define KARVO_BILLING_VALOR_ACERTO                                                                    \
    "(SELECT NVL(SUM(NVL(A.VALOR_BRUTO, 0) + NVL(A.VALOR_FUNRURAL, 0) + NVL(A.VALOR_FUNDEPEC, 0) +\n" \
    "                NVL(A.VALOR_FUNDEINFRA, 0)), 0)\n"                                               \
    "          FROM KARVO_PEC.ACERTO A\n"                                                             \
    "         WHERE A.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO\n"                                \
    "           AND A.CANCELADO = 0\n"                                                                \
    "           /*FILTRO2*/\n"                                                                        \
    "           AND EXISTS (SELECT 1 FROM KARVO_PEC.ACERTO_LOTE AL WHERE AL.ID_ACERTO = A.ID_ACERTO))"

// Orders with lot prices complete enough to be valued.
#define KARVO_BILLING_PRECOS_LOTE                                                                   \
    "   AND EXISTS (SELECT 1 FROM KARVO_PEC.LOTE_ABATE L, KARVO_PEC.LOTE_ABATE_PRECO LP\n"          \
    "                WHERE L.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO\n"                       \
    "                  AND LP.ID_LOTE_ABATE = L.ID_LOTE_ABATE\n"                                    \
    "                  AND LP.VALOR_UNITARIO IS NOT NULL AND LP.ID_ESPECIE_GADO_NOTA IS NOT NULL\n" \
    "                  AND LP.DESCONTO IS NOT NULL AND LP.PESO_LIQUIDO IS NOT NULL)\n"

// Gives one row per order. The joins to items, weighings and lots can repeat an order, for example
// 2 items x 3 lots = 6 rows, and DISTINCT folds these back because no column of those tables is
// selected. Amounts and counts come from scalar subqueries, so the repetition cannot inflate them.
// The inner join on LOTE_ABATE drops orders without a lot, while the outer joins keep those
// lacking an adviser, property or city. SITUACAO_OC sits one level up because it tests the alias
// QUANTIA_NOTAS. Screens read columns by alias, such as "Empresa" and "Funrural", so renaming one
// breaks them.
inline constexpr const char* kMainTable =
    "SELECT /*3320*/ * FROM(\n"
    "SELECT TMP.*,\n"
    "(CASE WHEN (QUANTIA_NOTAS > 0) THEN 'C' ELSE 'R' END) SITUACAO_OC FROM (\n"
    "SELECT DISTINCT\n"
    "       C.ID_ORDEM_COMPRA_GADO \"Número Ordem Compra\",\n"
    "       C.DATA_COMPRA \"Data\",\n"
    "       C.DATA_ABATE \"Data Abate\",\n"
    "       AG.CODIGO_ENTIDADE \"Código Assessor\",\n"
    "       AG.NOME \"Assessor Pecuário\",\n"
    "       P.CODIGO_ENTIDADE \"Código Pecuarista\",\n"
    "       P.NOME \"Pecuarista\",\n"
    "       (CASE PC.PREVIDENCIA_CONTRIBUICAO WHEN 'I' THEN 'Contribuinte Individual'\n"
    "             WHEN 'S' THEN 'Segurado Especial' ELSE 'Não Informado' END) PREVIDENCIA,\n"
    "       C.USUARIO \"Comprador\",\n"
    "       PR.DISTANCIA_TERRA \"Distância Terra\",\n"
    "       PR.DISTANCIA_ASFALTO \"Distância Asfalto\",\n"
    "       (NVL(PR.DISTANCIA_TERRA, 0) + NVL(PR.DISTANCIA_ASFALTO, 0)) \"Distância Total\",\n"
    "       " KARVO_BILLING_VALOR_COMPRA
    " \"Valor Total Compra\",\n"
    "       " KARVO_BILLING_VALOR_ACERTO
    " \"Valor Total Acerto\",\n"
    "       C.SITUACAO \"Situação\",\n"
    "       SUBSTR(KARVO_PEC.PKG_ORDEM_COMPRA_GADO.DESCRICAO_SITUACAO(C.SITUACAO), 1, 10) \"Descrição Situação\",\n"
    "       C.CODIGO_EMPRESA \"Empresa\",\n"
    "       PR.ID_PROPRIEDADE_RURAL,\n"
    "       PR.DESCRICAO \"Propriedade Rural\",\n"
    "       C.ID_ENTIDADE_ACESSOR,\n"
    "       C.ID_ENTIDADE_PROPRIETARIO,\n"
    "       C.QUANTIDADE_CAMINHAO \"Quantidade Caminhão\",\n"
    "       C.DATA_EMBARQUE \"Data Embarque\",\n"
    "       C.PESAR_BALANCA \"Pesar Balança\",\n"
    "       C.PESO_MORTO \"Peso Morto\",\n"
    "       C.FUNRURAL_LIVRE \"Funrural\",\n"
    "       C.OBSERVACAO \"Observação\",\n"
    "       CI.NOME \"Cidade\",\n"
    "       CI.UF,\n"
    "       C.ALIQUOTA_ICMS, C.USUARIO_FECHAMENTO, C.DATA_FECHAMENTO, C.REDUCAO_ICMS, C.VALOR_ICMS,\n"
    "       C.VALOR_FUNRURAL, C.ALIQUOTA_FUNRURAL, C.DATA_APROVACAO, C.USUARIO_APROVACAO, C.DATA_EMISSAO,\n"
    "       C.PORCENTAGEM_COMISSAO, C.VALOR_COMISSAO, C.KM_FRETE, C.VALOR_TOTAL_FRETE, C.TOTAL_PAUTA, C.CABECA,\n"
    "       C.ID_LINHA_PRODUCAO, C.COMPRA_TRANSFERENCIA, C.PARTICIPA_PROGRAMA_BONUS, C.CODIGO_INDICE,\n"
    "       DECODE(C.TIPO_FRETE, 'C', 'F', 'P', 'C', NULL) TIPO_FRETE,\n"
    "       (SELECT COUNT(*) FROM KARVO_PEC.NOTA_FISCAL_PRODUTOR NF\n"
    "         WHERE NF.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO) QUANTIA_NOTAS,\n"
    "       (SELECT COUNT(*) FROM KARVO_PEC.CARCACA_PESAGEM CP, KARVO_PEC.LOTE_ABATE LA\n"
    "         WHERE CP.ID_LOTE_ABATE = LA.ID_LOTE_ABATE AND LA.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO\n"
    "           AND CP.MODIFICADO = 1) QUANTIDADE_CARCACAS,\n"
    "       (SELECT COUNT(*) FROM KARVO_PEC.ACERTO AC\n"
    "         WHERE AC.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO) ORDENS_COMPRA,\n"
    "       (SELECT NVL(SUM(AC.VALOR_LIQUIDO), 0) FROM KARVO_PEC.ACERTO AC\n"
    "         WHERE AC.ID_ACERTO IN (SELECT AL.ID_ACERTO FROM KARVO_PEC.ACERTO_LOTE AL, KARVO_PEC.LOTE_ABATE LA\n"
    "                                 WHERE AL.ID_LOTE_ABATE = LA.ID_LOTE_ABATE\n"
    "                                   AND LA.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO)) VL_LIQUIDO,\n"
    "       (SELECT COUNT(*) FROM KARVO_PEC.ACERTO_LOTE AL, KARVO_PEC.LOTE_ABATE LA\n"
    "         WHERE AL.ID_LOTE_ABATE = LA.ID_LOTE_ABATE AND LA.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO\n"
    "           AND LA.DATA_LIBERACAO_FAT IS NOT NULL\n"
    "           AND EXISTS (SELECT 1 FROM KARVO_PEC.LOTE_ABATE_CURRAL LC\n"
    "                        WHERE LC.ID_LOTE_ABATE = LA.ID_LOTE_ABATE)) QTD_LT_ABATE,\n"
    "       (SELECT COUNT(*) FROM KARVO_PEC.ACERTO AC, KARVO_MAT.NOTA_ENTRADA NE\n"
    "         WHERE AC.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO\n"
    "           AND NE.SEQUENCIAL_NOTA_ENTRADA = AC.SEQUENCIAL_NOTA_ENTRADA AND NE.USO_INTERNO = 'I') IMPRESSA,\n"
    "       (SELECT COUNT(*) FROM KARVO_PEC.ACERTO AC, KARVO_MAT.NOTA_ENTRADA NE\n"
    "         WHERE AC.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO\n"
    "           AND NE.SEQUENCIAL_NOTA_ENTRADA = AC.SEQUENCIAL_NOTA_ENTRADA AND NE.SITUACAO = 'C') CANCELADA,\n"
    "       P.ID_ENTIDADE ID_PECUARISTA\n"
    "  FROM KARVO_PEC.ORDEM_COMPRA_GADO C\n"
    "  LEFT OUTER JOIN KARVO_VEN.ENTIDADE AG ON AG.ID_ENTIDADE = C.ID_ENTIDADE_ACESSOR\n"
    "  LEFT OUTER JOIN KARVO_VEN.ENTIDADE P ON P.ID_ENTIDADE = C.ID_ENTIDADE_PROPRIETARIO\n"
    "  LEFT OUTER JOIN KARVO_PEC.PECUARISTA PC ON PC.ID_ENTIDADE = C.ID_ENTIDADE_PROPRIETARIO\n"
    "  LEFT OUTER JOIN KARVO_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = C.ID_PROPRIEDADE_RURAL\n"
    "  LEFT OUTER JOIN KARVO_FIN.CEP CE ON CE.CEP = PR.CEP\n"
    "  LEFT OUTER JOIN KARVO_FIN.CIDADE CI ON CI.CODIGO_CIDADE = CE.CODIGO_CIDADE\n"
    "  LEFT OUTER JOIN KARVO_PEC.ITEM_ORDEM_COMPRA_GADO I ON I.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO\n"
    "  LEFT OUTER JOIN KARVO_PEC.PESAGEM_GADO PG ON PG.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO\n"
    "  JOIN KARVO_PEC.LOTE_ABATE L ON L.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO\n"
    " WHERE 1 = 1\n" KARVO_BILLING_CONDICOES
    ")TMP\n"
    "ORDER BY \"Número Ordem Compra\"\n"
    ")";

inline constexpr const char* kTotalOrdemCompra =
    "SELECT /*3320*/ COUNT(DISTINCT C.ID_ORDEM_COMPRA_GADO) \"QUANTIDADE\",\n"
    "       NVL(SUM(CASE WHEN E.SEXO = 'M' THEN I.QUANTIDADE ELSE 0 END), 0) \"TOTAL BOI\",\n"
    "       NVL(SUM(CASE WHEN E.SEXO = 'F' THEN I.QUANTIDADE ELSE 0 END), 0) \"TOTAL VACA\",\n"
    "       ROUND(NVL(SUM(DECODE(KARVO_PEC.PKG_PARAM_ORDEM_COMPRA_GADO.UNIDADE_COMPRA(C.CODIGO_EMPRESA), '@',\n"
    "                            I.PESO_MEDIO / 15, I.PESO_MEDIO) * I.VALOR_ARROBA * I.QUANTIDADE), 0), 2) \"TOTAL REAIS\"\n"
    "  FROM KARVO_PEC.ORDEM_COMPRA_GADO C\n"
    "  JOIN KARVO_PEC.ITEM_ORDEM_COMPRA_GADO I ON I.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO\n"
    "  JOIN KARVO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO\n"
    " WHERE 1 = 1\n" KARVO_BILLING_PRECOS_LOTE KARVO_BILLING_CONDICOES;

// The inner query reduces each order to one row before the outer one adds up. The order number
// must stay in the DISTINCT although nobody reads it: two orders worth 5000 each would otherwise
// merge into one row and total 5000 instead of 10000. Both values cover the whole order, even when
// a species filter matched just one of its items. Unlike the list, this total and the one above
// also require an item and a fully priced lot, so they can cover fewer orders than are listed.
// With no match the result is still one row, holding zeros.
inline constexpr const char* kTotalGeral =
    "SELECT /*3320*/ NVL(SUM(\"Valor Total Compra\"), 0) VALOR_TOTAL_COMPRA,\n"
    "       NVL(SUM(\"Valor Total Acerto\"), 0) VALOR_TOTAL_ACERTO FROM (\n"
    "SELECT DISTINCT C.ID_ORDEM_COMPRA_GADO,\n"
    "       " KARVO_BILLING_VALOR_COMPRA
    " \"Valor Total Compra\",\n"
    "       " KARVO_BILLING_VALOR_ACERTO
    " \"Valor Total Acerto\"\n"
    "  FROM KARVO_PEC.ORDEM_COMPRA_GADO C\n"
    "  JOIN KARVO_PEC.ITEM_ORDEM_COMPRA_GADO I ON I.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO\n"
    " WHERE 1 = 1\n" KARVO_BILLING_PRECOS_LOTE KARVO_BILLING_CONDICOES ") TOTAL";

#undef KARVO_BILLING_CONDICOES
#undef KARVO_BILLING_VALOR_COMPRA
#undef KARVO_BILLING_VALOR_ACERTO
#undef KARVO_BILLING_PRECOS_LOTE

}  // namespace billing::sql
