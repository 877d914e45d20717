/*
 * Builds the query that lists an order's settlements out of shared macro pieces and holds the
 * update and insert that write one settlement row. The list is a UNION of settlements whose entry
 * note is linked as type 'F' and those where it is not, so both halves must keep the same columns
 * in the same order; a column added to one half needs its partner in the other. The write
 * statements name their parameters after columns of the list, so renaming an alias there breaks
 * the saving. The macros are undefined at the end, which leaves only the constants visible to
 * includers.
 */
#pragma once
// The SQL texts of the settlement header: the order's settlements and the
// statements that write a settlement row.

namespace billing::sql {

// Columns both halves of the settlement list share (A the settlement, C the
// order, PR the ranch, E its owner, CI the ranch's city, NFP the
// settlement's producer note).
#define KARVO_ACERTO_COLUNAS                                                                                           \
    "       A.ID_ACERTO, A.ID_ORDEM_COMPRA_GADO, E.CODIGO_ENTIDADE, E.NOME PROPRIETARIO, A.DATA, A.USUARIO,\n"         \
    "       A.ID_PROPRIEDADE_RURAL, PR.INSCRICAO_ESTADUAL INSCRICAO_PRODUTOR, PR.DESCRICAO,\n"                         \
    "       A.SEQUENCIAL_NOTA_ENTRADA,\n"                                                                              \
    "       A.VALOR_BRUTO, A.ICMS_ORIGEM, A.ICMS_ORIGEM_FRETE, A.ALIQUOTA_FUNRURAL, A.VALOR_ADIANTAMENTO,\n"           \
    "       A.VALOR_FUNRURAL, A.VALOR_LIQUIDO, A.VALOR_LIQUIDO \"Valor Total\", A.VALOR_LIQUIDO VALOR_LIQUIDO_TELA,\n" \
    "       A.VALOR_DESPESAS, A.ENCERRADO,\n"                                                                          \
    "       SUBSTR(KARVO_PEC.PKG_LOTE_ABATE.NOTAS_FISCAIS_ACERTO(A.ID_ACERTO), 1, 70) NFP,\n"                          \
    "       A.SITUACAO_ACERTO, A.CANCELADO, NFP.NUMERO_NOTA NOTA_FISCAL_PRODUTOR,\n"                                   \
    "       (CASE WHEN EXISTS (SELECT 1 FROM KARVO_PEC.ACERTO_LOTE AL WHERE AL.ID_ACERTO = A.ID_ACERTO)\n"             \
    "             THEN 0 ELSE 1 END) DEVOLUCAO,\n"                                                                     \
    "       A.DATA_ICMS, A.CIDADE_ICMS, A.ESPECIE_ICMS, SUBSTR(A.DOCUMENTO_ICMS, 1, 400) DOCUMENTO_ICMS,\n"            \
    "       A.SERIE_ICMS, CI.UF,\n"                                                                                    \
    "       (SELECT NVL(SUM(T.IMPOSTO_CREDITADO), 0) FROM KARVO_MAT.TRIBUTACAO_ENTRADA T\n"                            \
    "         WHERE T.SEQUENCIAL_NOTA_ENTRADA IN (A.SEQUENCIAL_NOTA_ENTRADA, A.SEQUENCIAL_NOTA_COMPLEMENTO)\n"         \
    "           AND T.CODIGO_TIPO_IMPOSTO = 5 AND T.CODIGO_TIPO_TRIBUTACAO = 1) VALOR_IRRF,\n"                         \
    "       (SELECT NVL(SUM(T.IMPOSTO_CREDITADO), 0) FROM KARVO_MAT.TRIBUTACAO_ENTRADA T\n"                            \
    "         WHERE T.SEQUENCIAL_NOTA_ENTRADA IN (A.SEQUENCIAL_NOTA_ENTRADA, A.SEQUENCIAL_NOTA_COMPLEMENTO)\n"         \
    "           AND T.CODIGO_TIPO_IMPOSTO = 11 AND T.CODIGO_TIPO_TRIBUTACAO = 1) VALOR_CSLL,\n"                        \
    "       A.ADIANTAMENTO_COMPRA, A.SEQUENCIAL_NOTA_COMPLEMENTO, A.ACERTO_PESSOA_JURIDICA,\n"                         \
    "       A.SEQ_NOTA_SAIDA_DEVOLUCAO, A.SEQ_NOTA_ENTRADA_DEVOLUCAO,\n"                                               \
    "       A.VALOR_BONUS_FIDELIDADE, A.VALOR_BONUS_QUALIDADE, A.BONUS_FIDELIDADE, A.BONUS_QUALIDADE,\n"               \
    "       A.ID_NOTA_FISCAL_PRODUTOR, NFP.NUMERO_NOTA NUMERO_NOTA_FISCAL_PRODUTOR,\n"                                 \
    "       (CASE WHEN NFP.ID_NOTA_FISCAL_PRODUTOR IS NULL THEN NULL ELSE\n"                                           \
    "        'Série: ' || NFP.SERIE || ' Emissão: ' || TO_CHAR(NFP.DATA_EMISSAO, 'DD/MM/YYYY') ||\n"                 \
    "        ' Valor Total: ' || TO_CHAR(NFP.VALOR_TOTAL, 'FM999G999G990D00') END) DESCRICAO_NFP,\n"                   \
    "       A.SUBTOTALIZA, C.CODIGO_INDICE, A.SEQUENCIAL_CATEGORIA_ENTRADA SEQ_CATEGORIA_ENTRADA_ACERTO,\n"            \
    "       NVL(A.VALOR_INCENTIVO, 0) VALOR_INCENTIVO, A.ALIQUOTA_FUNDEPEC,\n"                                         \
    "       (CASE WHEN NVL(A.VALOR_FUNDESA, 0) > 0 THEN A.VALOR_FUNDESA\n"                                             \
    "             WHEN NVL(A.VALOR_FUNDEINFRA, 0) > 0 THEN A.VALOR_FUNDEINFRA\n"                                       \
    "             ELSE A.VALOR_FUNDEPEC END) VALOR_FUNDEPEC,\n"                                                        \
    "       A.DEVOLUCAO_FINANCEIRA,\n"                                                                                 \
    "       (SELECT MIN(F.CODIGO_FORNECEDOR) FROM KARVO_MAT.FORNECEDOR F\n"                                            \
    "         WHERE F.ID_ENTIDADE = C.ID_ENTIDADE_PROPRIETARIO) CODIGO_FORNECEDOR,\n"                                  \
    "       A.VALOR_FUNDESA, A.VALOR_FUNDEINFRA, NVL(A.ALIQUOTA_FUNDEINFRA, 0) ALIQUOTA_FUNDEINFRA,\n"                 \
    "       NVL(A.VALOR_RESSARCIMENTO, 0) VALOR_RESSARCIMENTO,\n"

// The order, its ranch with city and owner, the settlement's producer note;
// only while the order has a producer note and a lot released for billing.
#define KARVO_ACERTO_ORIGEM                                                                                 \
    "  JOIN KARVO_PEC.ORDEM_COMPRA_GADO C ON C.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO\n"             \
    "  LEFT JOIN KARVO_PEC.PROPRIEDADE_RURAL PR\n"                                                          \
    "         ON PR.ID_PROPRIEDADE_RURAL = NVL(A.ID_PROPRIEDADE_RURAL, C.ID_PROPRIEDADE_RURAL)\n"           \
    "  LEFT JOIN KARVO_FIN.CEP CP ON CP.CEP = PR.CEP\n"                                                     \
    "  LEFT JOIN KARVO_FIN.CIDADE CI ON CI.CODIGO_CIDADE = CP.CODIGO_CIDADE\n"                              \
    "  LEFT JOIN KARVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = NVL(PR.ID_ENTIDADE, C.ID_ENTIDADE_PROPRIETARIO)\n" \
    "  LEFT JOIN KARVO_PEC.NOTA_FISCAL_PRODUTOR NFP ON NFP.ID_NOTA_FISCAL_PRODUTOR = A.ID_NOTA_FISCAL_PRODUTOR\n"

// Both halves go on with a further AND after this block, so it has to begin with WHERE and end in
// an open condition list. The two EXISTS look at the order, not at the single settlement: with
// three lots of which one has DATA_LIBERACAO_FAT, the order's settlements are listed, including
// those of the other two lots. Being EXISTS and not joins, they also add no duplicate rows when an
// order has several producer notes or lots.
#define KARVO_ACERTO_CONDICOES                                                  \
    " WHERE A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"                   \
    "   AND A.SITUACAO_ACERTO = 'C'\n"                                          \
    "   AND EXISTS (SELECT 1 FROM KARVO_PEC.NOTA_FISCAL_PRODUTOR NP\n"          \
    "                WHERE NP.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO)\n" \
    "   AND EXISTS (SELECT 1 FROM KARVO_PEC.LOTE_ABATE LA\n"                    \
    "                WHERE LA.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO\n"  \
    "                  AND LA.DATA_LIBERACAO_FAT IS NOT NULL)\n"

// Price rows of lots times their net weight, per kg or per arroba.
#define KARVO_ACERTO_PRECO(lotes)                                                                                              \
    "       (SELECT NVL(SUM(LP.PESO_LIQUIDO * LP.VALOR_UNITARIO /\n"                                                           \
    "                       DECODE(KARVO_PEC.PKG_PARAM_ORDEM_COMPRA_GADO.UNIDADE_COMPRA(C.CODIGO_EMPRESA), '@', 15, 1)), 0)\n" \
    "          FROM KARVO_PEC.LOTE_ABATE_PRECO LP\n"                                                                           \
    "         WHERE LP.ID_LOTE_ABATE IN (" lotes                                                                               \
    ")\n"                                                                                                                      \
    "           AND LP.TIPO_PESO = DECODE(C.PESO_MORTO, 1, 'M', 'V')) TOTAL_PRECO_OC\n"

// A settlement whose entry note is linked to it as its settlement note.
#define KARVO_ACERTO_NOTA_LIGADA                                                      \
    "SELECT 1 FROM KARVO_PEC.ACERTO_NOTA_FISCAL ANF\n"                                \
    "                WHERE ANF.ID_ACERTO = A.ID_ACERTO\n"                             \
    "                  AND ANF.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA\n" \
    "                  AND ANF.TIPO_NOTA = 'F'"

// The outer select exists because totals cannot use aliases of their own level. NVL guards each
// term, as one null would make the sum null. Price 1000, ICMS 50, bonuses 20 and 10, no incentive
// give CUSTO_TOTAL 1080; Fundesa 5 and Funrural 15 bring CUSTO_LIQUIDO and TOTAL_LIQUIDO to 1060.
// A linked settlement prices only its own lots from ACERTO_LOTE, an unlinked one prices the lots
// of the whole order. The second half fills the note columns with 0 or NULL to match the first,
// and SITUACAO is 'C' once ENCERRADO is 1, otherwise the note's status or a blank.
inline constexpr const char* kAcerto =
    "SELECT /*PRG# 3321*/ X.*,\n"
    "       (NVL(X.TOTAL_PRECO_OC, 0) + NVL(X.ICMS_ORIGEM, 0) + NVL(X.VALOR_BONUS_FIDELIDADE, 0) +\n"
    "        NVL(X.VALOR_BONUS_QUALIDADE, 0) + NVL(X.VALOR_INCENTIVO, 0)) CUSTO_TOTAL,\n"
    "       (NVL(X.TOTAL_PRECO_OC, 0) + NVL(X.ICMS_ORIGEM, 0) + NVL(X.VALOR_BONUS_FIDELIDADE, 0) +\n"
    "        NVL(X.VALOR_BONUS_QUALIDADE, 0) + NVL(X.VALOR_INCENTIVO, 0) - NVL(X.VALOR_FUNDESA, 0) -\n"
    "        NVL(X.VALOR_FUNDEINFRA, 0) - NVL(X.VALOR_FUNRURAL, 0)) CUSTO_LIQUIDO,\n"
    "       (NVL(X.TOTAL_PRECO_OC, 0) + NVL(X.ICMS_ORIGEM, 0) + NVL(X.VALOR_BONUS_FIDELIDADE, 0) +\n"
    "        NVL(X.VALOR_BONUS_QUALIDADE, 0) + NVL(X.VALOR_INCENTIVO, 0) - NVL(X.VALOR_FUNDESA, 0) -\n"
    "        NVL(X.VALOR_FUNDEINFRA, 0) - NVL(X.VALOR_FUNRURAL, 0)) TOTAL_LIQUIDO\n"
    "  FROM (\n"
    "SELECT DISTINCT\n" KARVO_ACERTO_COLUNAS
    "       SUBSTR(KARVO_PEC.PKG_ACERTO.CONCATENA_NOTA_ENTRADA_ACERTO(A.ID_ACERTO), 1, 100) NOTA_ENTRADA,\n"
    "       DECODE(A.ENCERRADO, 1, 'C', N.SITUACAO) SITUACAO,\n"
    "       N.ID_NOTA_FISCAL, N.SERIE SERIE_NOTA_ENTRADA, N.ESPECIE ESPECIE_NOTA_ENTRADA,\n"
    "       N.VALOR_TOTAL VALOR_TOTAL_NOTA_ENTRADA, N.SEQUENCIAL_CATEGORIA_ENTRADA, CAT.DESCRICAO DESCRICAO_CATEGORIA,\n"
    "       NC.NOTA_ENTRADA NOTA_ENTRADA_COMPLEMENTO, NC.SERIE SERIE_NOTA_COMPLEMENTO,\n"
    "       NC.ESPECIE ESPECIE_NOTA_COMPLEMENTO, NC.VALOR_TOTAL VALOR_TOTAL_NOTA_COMPLEMENTO,\n"
    "       N.DATA_ENTRADA, N.FORMA_PGTO_SEFAZ,\n" KARVO_ACERTO_PRECO(
        "SELECT AL.ID_LOTE_ABATE FROM KARVO_PEC.ACERTO_LOTE AL WHERE AL.ID_ACERTO = A.ID_ACERTO")
    "  FROM KARVO_PEC.ACERTO A\n"
    "  JOIN KARVO_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA\n"
    "  LEFT JOIN KARVO_MAT.NOTA_ENTRADA NC ON NC.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_COMPLEMENTO\n"
    "  LEFT JOIN KARVO_MAT.CATEGORIA_NOTA_ENTRADA CAT\n"
    "         ON CAT.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA\n" KARVO_ACERTO_ORIGEM
        KARVO_ACERTO_CONDICOES
    "   AND EXISTS (" KARVO_ACERTO_NOTA_LIGADA ")\n"
    "UNION\n"
    "SELECT DISTINCT\n" KARVO_ACERTO_COLUNAS
    "       NULL NOTA_ENTRADA,\n"
    "       DECODE(A.ENCERRADO, 1, 'C', ' ') SITUACAO,\n"
    "       0 ID_NOTA_FISCAL, NULL SERIE_NOTA_ENTRADA, NULL ESPECIE_NOTA_ENTRADA,\n"
    "       0 VALOR_TOTAL_NOTA_ENTRADA, 0 SEQUENCIAL_CATEGORIA_ENTRADA, NULL DESCRICAO_CATEGORIA,\n"
    "       0 NOTA_ENTRADA_COMPLEMENTO, NULL SERIE_NOTA_COMPLEMENTO,\n"
    "       NULL ESPECIE_NOTA_COMPLEMENTO, 0 VALOR_TOTAL_NOTA_COMPLEMENTO,\n"
    "       A.DATA DATA_ENTRADA, '0' FORMA_PGTO_SEFAZ,\n" KARVO_ACERTO_PRECO(
        "SELECT LO.ID_LOTE_ABATE FROM KARVO_PEC.LOTE_ABATE LO WHERE LO.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO")
    "  FROM KARVO_PEC.ACERTO A\n" KARVO_ACERTO_ORIGEM KARVO_ACERTO_CONDICOES
    "   AND NOT EXISTS (" KARVO_ACERTO_NOTA_LIGADA ")\n"
    ") X\n"
    " ORDER BY X.ID_ACERTO";

// Each parameter takes the list column of its name. The category uses SEQ_CATEGORIA_ENTRADA_ACERTO
// because the list also carries SEQUENCIAL_CATEGORIA_ENTRADA, which belongs to the entry note;
// mixing them up would store the note's category on the settlement. OLD_ID_ACERTO is the key as it
// was read, so the row is found by its stored value. A null incentive or refund is stored as 0.
// ENCERRADO, SITUACAO_ACERTO and the entry note link are not in the SET list, so saving a row can
// neither close or reopen a settlement nor tie it to another note.
inline constexpr const char* kAcertoModifica =
    "UPDATE /*PRG# 3321*/ KARVO_PEC.ACERTO SET\n"
    "       DATA = :DATA, USUARIO = :USUARIO, ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL,\n"
    "       VALOR_BRUTO = :VALOR_BRUTO, ICMS_ORIGEM = :ICMS_ORIGEM, ICMS_ORIGEM_FRETE = :ICMS_ORIGEM_FRETE,\n"
    "       ALIQUOTA_FUNRURAL = :ALIQUOTA_FUNRURAL, VALOR_FUNRURAL = :VALOR_FUNRURAL,\n"
    "       VALOR_ADIANTAMENTO = :VALOR_ADIANTAMENTO, VALOR_LIQUIDO = :VALOR_LIQUIDO,\n"
    "       VALOR_DESPESAS = :VALOR_DESPESAS, DATA_ICMS = :DATA_ICMS, CIDADE_ICMS = :CIDADE_ICMS,\n"
    "       ESPECIE_ICMS = :ESPECIE_ICMS, DOCUMENTO_ICMS = :DOCUMENTO_ICMS, SERIE_ICMS = :SERIE_ICMS,\n"
    "       ADIANTAMENTO_COMPRA = :ADIANTAMENTO_COMPRA, VALOR_BONUS_FIDELIDADE = :VALOR_BONUS_FIDELIDADE,\n"
    "       VALOR_BONUS_QUALIDADE = :VALOR_BONUS_QUALIDADE, BONUS_FIDELIDADE = :BONUS_FIDELIDADE,\n"
    "       BONUS_QUALIDADE = :BONUS_QUALIDADE, ID_NOTA_FISCAL_PRODUTOR = :ID_NOTA_FISCAL_PRODUTOR,\n"
    "       SEQUENCIAL_CATEGORIA_ENTRADA = :SEQ_CATEGORIA_ENTRADA_ACERTO,\n"
    "       VALOR_INCENTIVO = NVL(:VALOR_INCENTIVO, 0), ALIQUOTA_FUNDEPEC = :ALIQUOTA_FUNDEPEC,\n"
    "       VALOR_FUNDEPEC = :VALOR_FUNDEPEC, DEVOLUCAO_FINANCEIRA = :DEVOLUCAO_FINANCEIRA,\n"
    "       VALOR_RESSARCIMENTO = NVL(:VALOR_RESSARCIMENTO, 0)\n"
    " WHERE ID_ACERTO = :OLD_ID_ACERTO";

// Columns and values pair up by position, so a new column must go into both lists at the same
// place. The order, the entry note, SITUACAO_ACERTO, ACERTO_PESSOA_JURIDICA and SUBTOTALIZA are
// written here and not by kAcertoModifica, so their values must be right when the row is created.
// Columns left out, ENCERRADO among them, take whatever default the table has. A row inserted with
// a SITUACAO_ACERTO other than 'C' is stored but does not appear in kAcerto, whose condition asks
// for 'C'.
inline constexpr const char* kAcertoInsere =
    "INSERT /*PRG# 3321*/ INTO KARVO_PEC.ACERTO\n"
    "  (ID_ACERTO, ID_ORDEM_COMPRA_GADO, DATA, USUARIO, ID_PROPRIEDADE_RURAL, SEQUENCIAL_NOTA_ENTRADA,\n"
    "   VALOR_BRUTO, ICMS_ORIGEM, ICMS_ORIGEM_FRETE, ALIQUOTA_FUNRURAL, VALOR_FUNRURAL, VALOR_ADIANTAMENTO,\n"
    "   VALOR_LIQUIDO, VALOR_DESPESAS, SITUACAO_ACERTO, DATA_ICMS, CIDADE_ICMS, ESPECIE_ICMS, DOCUMENTO_ICMS,\n"
    "   SERIE_ICMS, ADIANTAMENTO_COMPRA, ACERTO_PESSOA_JURIDICA, VALOR_BONUS_FIDELIDADE, VALOR_BONUS_QUALIDADE,\n"
    "   BONUS_FIDELIDADE, BONUS_QUALIDADE, ID_NOTA_FISCAL_PRODUTOR, SUBTOTALIZA)\n"
    "VALUES\n"
    "  (:ID_ACERTO, :ID_ORDEM_COMPRA_GADO, :DATA, :USUARIO, :ID_PROPRIEDADE_RURAL, :SEQUENCIAL_NOTA_ENTRADA,\n"
    "   :VALOR_BRUTO, :ICMS_ORIGEM, :ICMS_ORIGEM_FRETE, :ALIQUOTA_FUNRURAL, :VALOR_FUNRURAL, :VALOR_ADIANTAMENTO,\n"
    "   :VALOR_LIQUIDO, :VALOR_DESPESAS, :SITUACAO_ACERTO, :DATA_ICMS, :CIDADE_ICMS, :ESPECIE_ICMS, :DOCUMENTO_ICMS,\n"
    "   :SERIE_ICMS, :ADIANTAMENTO_COMPRA, :ACERTO_PESSOA_JURIDICA, :VALOR_BONUS_FIDELIDADE, :VALOR_BONUS_QUALIDADE,\n"
    "   :BONUS_FIDELIDADE, :BONUS_QUALIDADE, :ID_NOTA_FISCAL_PRODUTOR, :SUBTOTALIZA)";

#undef KARVO_ACERTO_COLUNAS
#undef KARVO_ACERTO_ORIGEM
#undef KARVO_ACERTO_CONDICOES
#undef KARVO_ACERTO_PRECO
#undef KARVO_ACERTO_NOTA_LIGADA

}  // namespace billing::sql
