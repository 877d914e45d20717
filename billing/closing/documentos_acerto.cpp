/*
 * Answers questions about the documents of a cattle settlement and its purchase order by querying
 * the database. kExibeNF is the query text that lists a settlement's notes with their state, left
 * for callers to run. The functions work out the value a complementary note would need, find the
 * settlements where that value is not zero, check advances not yet deducted, and look up lots,
 * returns and note ids. They keep no state between calls: each one works on the session and ids it
 * is given. NULL amounts count as zero throughout.
 */
#include "billing/closing/documentos_acerto.h"

#include "billing/posting/acerto_valores.h"

#include <hostdb/hostdb.h>

#include <cmath>

namespace billing {

namespace {

// Lets the sums below treat a NULL column or an empty scalar result as nothing.
double n(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

}  // namespace

// S lists the sources (ES 'S' outgoing, 'E' entry; FIXA 'X' for kept notes);
// the electronic document, when there is one, gives the state. A return
// entry note is made in 'F': without its document it counts as issued only
// once printed ('I'). A note named
// by several rows of the settlement (its producer note's and its own) is
// listed once.
const char* const kExibeNF =
    "SELECT CASE WHEN NVL(F.EMITENTE, GREATEST(NVL(A.ACERTO_PESSOA_JURIDICA, 0), NVL(NE.ACERTO_PESSOA_JURIDICA, 0))) = 0\n"
    "            THEN 'Próprio' ELSE 'Terceiro' END EMITENTE,\n"
    "       S.ES ENTRADASAIDA, S.TIPO TIPO_NOTA, NVL(F.CODIGO_MODELO, C.CODIGO_MODELO) MODELO_DOCUMENTO,\n"
    "       NVL(NE.ESPECIE, NS.ESPECIE) ESPECIE, NVL(NE.SERIE, NS.SERIE) SERIE, NVL(NE.NOTA_ENTRADA, NS.NOTA_SAIDA) NOTA,\n"
    "       CASE WHEN NVL(F.EMITENTE, GREATEST(NVL(A.ACERTO_PESSOA_JURIDICA, 0), NVL(NE.ACERTO_PESSOA_JURIDICA, 0))) <> 0 THEN NULL\n"
    "            WHEN F.ID_NOTA_FISCAL IS NOT NULL THEN KARVO_NFE.DESCRICAO_SITUACAO(F.SITUACAO)\n"
    "            WHEN S.ES = 'S' THEN KARVO_NFE.DESCRICAO_SITUACAO(NS.SITUACAO, 'NS')\n"
    "            ELSE KARVO_NFE.DESCRICAO_SITUACAO(NE.SITUACAO, 'NE') END DESC_SITUCAO,\n"
    "       CASE WHEN NVL(F.EMITENTE, GREATEST(NVL(A.ACERTO_PESSOA_JURIDICA, 0), NVL(NE.ACERTO_PESSOA_JURIDICA, 0))) = 0\n"
    "            THEN TRIM(KARVO_NFE.DESCRICAO_FORMA_EMISSAO(F.FORMA_EMISSAO)) END DESCRICAO_FORMA_EMISSAO,\n"
    "       C.DESCRICAO CATEGORIA,\n"
    "       NVL(NE.DATA_EMISSAO, NS.DATA_EMISSAO) DATA_EMISSAO, NVL(NE.DATA_ENTRADA, NS.DATA_SAIDA) DATAENTRADASAIDA,\n"
    "       NVL(NE.VALOR_TOTAL, NS.VALOR_TOTAL) VALOR_TOTAL,\n"
    "       TRIM(NVL(NE.USUARIO_CRIACAO, NS.USUARIO_CRIACAO) || ' ' ||\n"
    "            TO_CHAR(NVL(NE.DATA_CRIACAO, NS.DATA_CRIACAO), 'DD/MM/YYYY HH24:MI')) CRIACAO,\n"
    "       CASE WHEN S.FIXA = 'X' THEN 'X'\n"
    "            WHEN F.SITUACAO IS NOT NULL THEN F.SITUACAO\n"
    "            WHEN S.ES = 'S' THEN DECODE(NS.SITUACAO, 'I', 'A', 'R', 'G', 'D')\n"
    "            WHEN S.TIPO = 'D' THEN DECODE(NE.SITUACAO, 'I', 'A', 'R', 'G', 'C', 'C', 'D')\n"
    "            ELSE DECODE(NE.SITUACAO, 'F', 'A', 'R', 'G', 'D') END SITUACAO\n"
    "  FROM (SELECT 1 ORDEM, A.SEQ_NOTA_SAIDA_DEVOLUCAO SEQ, 'S' ES, 'D' TIPO, ' ' FIXA\n"
    "          FROM KARVO_PEC.ACERTO A WHERE A.ID_ACERTO = :id_acerto\n"
    "        UNION ALL\n"
    "        SELECT 2, C.SEQUENCIAL_NOTA_SAIDA, 'S', 'D', 'X' FROM KARVO_PEC.ACERTO_NOTA_CANCELADA C\n"
    "         WHERE C.ID_ACERTO = :id_acerto AND C.SEQUENCIAL_NOTA_SAIDA IS NOT NULL\n"
    "        UNION ALL\n"
    "        SELECT 3, A.SEQ_NOTA_ENTRADA_DEVOLUCAO, 'E', 'D', ' '\n"
    "          FROM KARVO_PEC.ACERTO A WHERE A.ID_ACERTO = :id_acerto\n"
    "        UNION ALL\n"
    "        SELECT 4, A.SEQUENCIAL_NOTA_ENTRADA, 'E', 'F', ' ' FROM KARVO_PEC.ACERTO A\n"
    "         WHERE A.ID_ACERTO = :id_acerto\n"
    "           AND NOT EXISTS (SELECT 1 FROM KARVO_PEC.ACERTO_NOTA_FISCAL X WHERE X.ID_ACERTO = A.ID_ACERTO)\n"
    "        UNION ALL\n"
    "        SELECT DISTINCT 5, X.SEQUENCIAL_NOTA_ENTRADA, 'E', 'F', ' ' FROM KARVO_PEC.ACERTO_NOTA_FISCAL X\n"
    "         WHERE X.ID_ACERTO = :id_acerto\n"
    "        UNION ALL\n"
    "        SELECT 6, C.SEQUENCIAL_NOTA_ENTRADA, 'E', 'F', 'X' FROM KARVO_PEC.ACERTO_NOTA_CANCELADA C\n"
    "         WHERE C.ID_ACERTO = :id_acerto AND C.SEQUENCIAL_NOTA_ENTRADA IS NOT NULL\n"
    "        UNION ALL\n"
    "        SELECT DISTINCT 7, M.SEQUENCIAL_NOTA_ENTRADA, 'E', 'C', ' '\n"
    "          FROM KARVO_PEC.ACERTO_NOTA_FISCAL X\n"
    "          JOIN KARVO_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = X.SEQUENCIAL_NOTA_ENTRADA\n"
    "          JOIN KARVO_MAT.NOTA_ENTRADA M ON M.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
    "           AND M.NOTA_COMPLEMENTO = N.NOTA_ENTRADA AND M.SERIE_COMPLEMENTO = N.SERIE\n"
    "         WHERE X.ID_ACERTO = :id_acerto) S\n"
    "  JOIN KARVO_PEC.ACERTO A ON A.ID_ACERTO = :id_acerto\n"
    "  LEFT JOIN KARVO_MAT.NOTA_ENTRADA NE ON S.ES = 'E' AND NE.SEQUENCIAL_NOTA_ENTRADA = S.SEQ\n"
    "  LEFT JOIN KARVO_MAT.NOTA_SAIDA NS ON S.ES = 'S' AND NS.SEQUENCIAL_NOTA_SAIDA = S.SEQ\n"
    "  LEFT JOIN KARVO_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_ENTRADA = NE.SEQUENCIAL_CATEGORIA_ENTRADA\n"
    "  LEFT JOIN KARVO_NFE.NOTA_FISCAL F\n"
    "    ON (S.ES = 'S' AND F.SEQUENCIAL_NOTA_SAIDA = S.SEQ) OR (S.ES = 'E' AND F.ID_NOTA_FISCAL = NE.ID_NOTA_FISCAL)\n"
    " WHERE S.SEQ IS NOT NULL AND (NE.SEQUENCIAL_NOTA_ENTRADA IS NOT NULL OR NS.SEQUENCIAL_NOTA_SAIDA IS NOT NULL)\n"
    " ORDER BY S.ORDEM, S.SEQ";

// The gap between the notes issued and what they should add up to: gross value plus returns, plus
// FUNRURAL when DESTACA_FUNRURAL_NOTA is 2 and FUNDEINFRA when DESCONTAR_FUNDEINFRA is 1. Notes of
// 900 against a gross value of 1000, with no other amounts, give 100. The sign is dropped, so
// notes of 1100 also give 100.
double vValorsugeridoNFComplemento(hostdb::Session& session, double id_acerto) {
    // The settlement's amounts repeat on each note row, so they are taken with MAX while only the
    // note values are summed. The inner joins leave out entry notes without an electronic
    // document, and those in state 'C' or 'G' are not counted. The %1 receives the condition
    // UmaNota builds for the alias NF.
    auto q = session.prepare(QStringLiteral(
        "SELECT /*3331*/ SUM(NF.VALOR), MAX(A.VALOR_BRUTO), MAX(NVL(KARVO_PEC.PKG_ACERTO.VALOR_DEVOLUCAO_ACERTO(A.ID_ACERTO), 0)),\n"
        "       MAX(DECODE(P.DESTACA_FUNRURAL_NOTA, 2, NVL(A.VALOR_FUNRURAL, 0), 0)),\n"
        "       MAX(DECODE(P.DESCONTAR_FUNDEINFRA, 1, NVL(A.VALOR_FUNDEINFRA, 0), 0))\n"
        "  FROM KARVO_PEC.ACERTO_NOTA_FISCAL NF, KARVO_MAT.NOTA_ENTRADA NE, KARVO_NFE.NOTA_FISCAL NFE,\n"
        "       KARVO_PEC.ACERTO A, KARVO_PEC.PARAMETROS P\n"
        " WHERE NF.ID_ACERTO = :ID_ACERTO AND %1\n"
        "   AND NE.SEQUENCIAL_NOTA_ENTRADA = NF.SEQUENCIAL_NOTA_ENTRADA\n"
        "   AND NFE.ID_NOTA_FISCAL = NE.ID_NOTA_FISCAL AND NFE.SITUACAO NOT IN ('C', 'G')\n"
        "   AND A.ID_ACERTO = NF.ID_ACERTO AND P.CODIGO_EMPRESA = NE.CODIGO_EMPRESA")
                                 .arg(UmaNota(QStringLiteral("NF"))));
    q->bind(QStringLiteral("ID_ACERTO"), id_acerto);
    q->execute();
    // An aggregate without GROUP BY returns a row even when nothing matches, so the NULL sum is
    // what shows that no note counted. The result is then 0, not the whole gross value.
    if (!q->next() || q->value(0).isNull()) return 0;
    const double v = n(q->value(0)) - n(q->value(1)) - n(q->value(2)) - n(q->value(3)) -
                     n(q->value(4));
    // Rounding to cents removes floating-point residue; without it, the comparison with 0 in
    // AcertosPessoaJuridicaDivergentes could report a settlement whose values agree.
    return Redonda(2, std::fabs(v));
}

// Returns, in id order, the order's settlements with ACERTO_PESSOA_JURIDICA equal to 1 whose notes
// do not match their values. An empty list means that none differs, and a settlement with no
// counted note is not listed either.
std::vector<double> AcertosPessoaJuridicaDivergentes(hostdb::Session& s, const QVariant& ordem) {
    std::vector<double> ids;
    auto q = s.prepare(QStringLiteral("SELECT ID_ACERTO FROM KARVO_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = :ordem "
                                      "   AND NVL(ACERTO_PESSOA_JURIDICA, 0) = 1 ORDER BY ID_ACERTO"));
    q->bind("ordem", ordem);
    q->execute();
    std::vector<double> pj;
    while (q->next()) pj.push_back(n(q->value(0)));
    // The ids are collected and this statement is released first, so it is not left open while the
    // loop runs a query for each settlement.
    q.reset();
    for (double id : pj)
        if (vValorsugeridoNFComplemento(s, id) != 0) ids.push_back(id);
    return ids;
}

// Returns the warning to show, or an empty string when printing may go on. What is outstanding is
// each advance less the amounts held in TEMP_ADIANTAMENTO_NOTA_ENTRADA and those already deducted
// in settlement notes: an advance of 500 with 200 held and 300 deducted leaves 0. A missing
// commitment code is compared as 0 on both sides, so advances without one still match.
QString AdiantamentosNaoDescontados(hostdb::Session& s, const QVariant& ordem, const QVariant& empresa,
                                    double valorLiquido) {
    // The check applies only to companies whose parameter is 1; a missing row or a NULL parameter
    // switches it off.
    if (n(s.scalar(QStringLiteral("SELECT NVL(OBRIGATORIO_DESC_ADIANTAMENTO, 0) FROM KARVO_PEC.PARAMETROS "
                                  " WHERE CODIGO_EMPRESA = :e"),
                   {{"e", empresa}})) != 1)
        return {};
    // Outstanding: each advance less what the item dialog holds for it and
    // what settlement notes already deducted under the same commitment.
    const double valor = n(s.scalar(
        QStringLiteral(
            "SELECT NVL(SUM(A.VALOR\n"
            "   - (SELECT NVL(SUM(T.VALOR), 0) FROM KARVO_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA T\n"
            "       WHERE NVL(T.CODIGO_EMPENHO, 0) = NVL(A.CODIGO_EMPENHO, 0)\n"
            "         AND T.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO\n"
            "         AND T.ID_ADIANTAMENTO_COMPRA_GADO = NVL(A.SEQUENCIAL_TITULO_PAGAR, A.ID_ADIANTAMENTO_COMPRA_GADO))\n"
            "   - (SELECT NVL(SUM(AN.VALOR), 0) FROM KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA AN\n"
            "       WHERE NVL(AN.CODIGO_EMPENHO, 0) = NVL(A.CODIGO_EMPENHO, 0)\n"
            "         AND (AN.SEQUENCIAL_NOTA_ENTRADA IN (SELECT R.SEQUENCIAL_NOTA_ENTRADA FROM KARVO_PEC.ACERTO R)\n"
            "              OR AN.SEQUENCIAL_NOTA_ENTRADA IN (SELECT X.SEQUENCIAL_NOTA_ENTRADA\n"
            "                                                  FROM KARVO_PEC.ACERTO_NOTA_FISCAL X))\n"
            "         AND (AN.ID_ADIANTAMENTO_COMPRA_GADO = A.ID_ADIANTAMENTO_COMPRA_GADO\n"
            "              OR (AN.ID_ADIANTAMENTO_COMPRA_GADO IS NULL\n"
            "                  AND AN.SEQUENCIAL_TITULO_PAGAR = A.SEQUENCIAL_TITULO_PAGAR)))), 0)\n"
            "  FROM KARVO_PEC.ADIANTAMENTO_COMPRA_GADO A\n"
            " WHERE A.ID_ORDEM_COMPRA_GADO = :ordem"),
        {{"ordem", ordem}}));
    // Sums what the entry notes of this order's settlements deducted, except under the company's
    // FUNRURAL commitment. When none is configured the comparison uses -1, so that deductions
    // without a commitment, read as 0, are still counted; comparing with NULL would drop every
    // row.
    const double utilizado = n(s.scalar(
        QStringLiteral("SELECT NVL(SUM(AN.VALOR), 0) FROM KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA AN\n"
                       " WHERE AN.SEQUENCIAL_NOTA_ENTRADA IN (SELECT R.SEQUENCIAL_NOTA_ENTRADA FROM KARVO_PEC.ACERTO R\n"
                       "                                       WHERE R.ID_ORDEM_COMPRA_GADO = :ordem)\n"
                       "   AND NVL(AN.CODIGO_EMPENHO, 0) <> NVL((SELECT P.CODIGO_EMPENHO_FUNRURAL\n"
                       "                                           FROM KARVO_PEC.PARAMETROS P\n"
                       "                                          WHERE P.CODIGO_EMPRESA = :e), -1)"),
        {{"ordem", ordem}, {"e", empresa}}));
    const double v = Redonda(2, valor), u = Redonda(2, utilizado), liquido = Redonda(2, valorLiquido);
    // With 200 outstanding and a net value of 1000 the warning is returned. With nothing
    // outstanding and 300 used, or with a net value of 0, the result is empty.
    if ((u < v || v > 0) && liquido > 0)
        return QString::fromUtf8(
            "ATENÇÃO: Não é possível imprimir os documentos porque não foi descontado o valor total dos "
            "Adiantamentos no(s) acerto(s) desta Ordem de Compra!");
    return {};
}

// The rules are in the database package. Nothing is returned or caught here, so an error raised by
// the procedure reaches the caller as an exception.
void ValidaAcerto(hostdb::Session& s, const QVariant& ordem) {
    s.execute(QStringLiteral("BEGIN KARVO_PEC.PKG_ACERTO.VALIDA_ACERTO(:ordem); END;"),
              {{"ordem", ordem}});
}

// The query selects the constant 1, so a null result can only mean that there is no row. ROWNUM
// stops the search at the first match, since the number of lots does not matter.
bool AcertoTemLote(hostdb::Session& s, double idAcerto) {
    return !s.scalar(QStringLiteral("SELECT 1 FROM KARVO_PEC.ACERTO_LOTE WHERE ID_ACERTO = :id AND ROWNUM <= 1"),
                     {{"id", idAcerto}})
                .isNull();
}

// The same existence test as AcertoTemLote, on the settlement's returns.
bool AcertoTemDevolucao(hostdb::Session& s, double idAcerto) {
    return !s.scalar(QStringLiteral("SELECT 1 FROM KARVO_PEC.ACERTO_DEVOLUCAO WHERE ID_ACERTO = :id AND ROWNUM <= 1"),
                     {{"id", idAcerto}})
                .isNull();
}

// Grouping lists a note once even when several rows name it, in the order of its first row: rows
// 10, 11 and 12 naming notes A, B and A give A, B. Entry notes without an electronic document are
// left out, so the list can be empty even when the settlement has notes.
std::vector<QVariant> NotasFiscaisAcerto(hostdb::Session& s, double idAcerto) {
    auto q = s.prepare(QStringLiteral("SELECT N.ID_NOTA_FISCAL FROM KARVO_PEC.ACERTO_NOTA_FISCAL X\n"
                                      "  JOIN KARVO_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = X.SEQUENCIAL_NOTA_ENTRADA\n"
                                      " WHERE X.ID_ACERTO = :id AND N.ID_NOTA_FISCAL IS NOT NULL\n"
                                      " GROUP BY N.ID_NOTA_FISCAL ORDER BY MIN(X.ID_ACERTO_NOTA_FISCAL)"));
    q->bind("id", idAcerto);
    q->execute();
    std::vector<QVariant> ids;
    while (q->next()) ids.push_back(q->value(0));
    return ids;
}

}  // namespace billing
