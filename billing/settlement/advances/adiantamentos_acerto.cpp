/*
 * Carries advances from the list of what is still available into the deductions of a settlement's
 * entry note. The list queries work out the rest of each advance; adiciona turns a chosen one into
 * a row of TEMP_ADIANTAMENTO_NOTA_ENTRADA, alteraValor and remove change it there, and
 * vinculaNaNota moves the order's rows to ADIANTAMENTO_NOTA_ENTRADA under the note. Both tables
 * count as used in the list queries. The key of a work row is the payable title's sequence when
 * the advance has one, otherwise the advance's own id. Refused input throws Recusa.
 */
#include "billing/settlement/advances/adiantamentos_acerto.h"

#include "billing/posting/acerto_valores.h"
#include "billing/posting/valorizacao_acerto.h"
#include <QLocale>

#include <hostdb/clock.h>

namespace billing::adiantamentos {
namespace {

// Suppliers of the rancher's head office, the rancher included.
const char* kGrupo = R"((SELECT G.CODIGO_FORNECEDOR FROM KARVO_MAT.FORNECEDOR G
          WHERE G.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR
             OR G.CGC_MATRIZ = (SELECT R.CGC_MATRIZ FROM KARVO_MAT.FORNECEDOR R WHERE R.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR)
             OR G.CGC = (SELECT R.CGC_MATRIZ FROM KARVO_MAT.FORNECEDOR R WHERE R.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR)
         UNION SELECT :CODIGO_FORNECEDOR FROM DUAL))";

// A link AN that deducts purchase advance A.
const char* kCasaAdiantamento = R"((AN.ID_ADIANTAMENTO_COMPRA_GADO = A.ID_ADIANTAMENTO_COMPRA_GADO
              OR (AN.ID_ADIANTAMENTO_COMPRA_GADO IS NULL AND AN.SEQUENCIAL_TITULO_PAGAR = A.SEQUENCIAL_TITULO_PAGAR)))";

// The used parts of purchase advance A: work rows (`ordemTrabalho` limits them
// to A's order), links to settlements' notes, links to real settlements, and
// the reimbursed part of its payable title.
QString usado(bool ordemTrabalho) {
    // The text is a bare chain "(a) - (b) - (c) - (d)" meant to stand after "A.VALOR - ", so each
    // part is subtracted. Putting brackets around the whole would turn the later parts into
    // additions. With VALOR 1000, work rows 200, note links 300, no 'R' settlement and 100
    // reimbursed, 400 is left. The NVL on each sum matters: one null part would make the whole
    // value null and the row would drop out of the list.
    return QStringLiteral(
               "(SELECT NVL(SUM(T.VALOR), 0) FROM KARVO_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA T\n"
               "   WHERE NVL(T.CODIGO_EMPENHO, 0) = NVL(A.CODIGO_EMPENHO, 0) %1\n"
               "     AND T.ID_ADIANTAMENTO_COMPRA_GADO = NVL(A.SEQUENCIAL_TITULO_PAGAR, A.ID_ADIANTAMENTO_COMPRA_GADO))\n"
               " - (SELECT NVL(SUM(AN.VALOR), 0) FROM KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA AN\n"
               "   WHERE NVL(AN.CODIGO_EMPENHO, 0) = NVL(A.CODIGO_EMPENHO, 0)\n"
               "     AND AN.SEQUENCIAL_NOTA_ENTRADA IN (SELECT NF.SEQUENCIAL_NOTA_ENTRADA FROM KARVO_PEC.ACERTO_NOTA_FISCAL NF)\n"
               "     AND %2)\n"
               " - (SELECT NVL(SUM(AN.VALOR), 0) FROM KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA AN\n"
               "   WHERE NVL(AN.CODIGO_EMPENHO, 0) = NVL(A.CODIGO_EMPENHO, 0)\n"
               "     AND (AN.ID_ACERTO IN (SELECT R.ID_ACERTO FROM KARVO_PEC.ACERTO R WHERE R.SITUACAO_ACERTO = 'R')\n"
               "          OR AN.SEQUENCIAL_NOTA_ENTRADA IN (SELECT R.SEQUENCIAL_NOTA_ENTRADA FROM KARVO_PEC.ACERTO R\n"
               "                                             WHERE R.SITUACAO_ACERTO = 'R'))\n"
               "     AND %2)\n"
               " - (SELECT NVL(SUM(NVL(TR.VALOR, 0) - KARVO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(TR.SEQUENCIAL_TITULO_RECEBER, SYSDATE)), 0)\n"
               "    FROM KARVO_FIN.TITULO_PAGAR TP, KARVO_FIN.ADIANTAMENTO_FORNECEDOR AF,\n"
               "         KARVO_FIN.ADIANTAMENTO_RESARCIMENTO AR, KARVO_FIN.TITULO_RECEBER TR\n"
               "   WHERE TP.SEQUENCIAL_TITULO_PAGAR = A.SEQUENCIAL_TITULO_PAGAR AND TP.ORIGEM = 'A'\n"
               "     AND NVL(TP.SITUACAO_APROVACAO, '-') <> 'R'\n"
               "     AND EXISTS (SELECT 1 FROM KARVO_FIN.CUSTO_TITULO_PAGAR C\n"
               "                  WHERE C.SEQUENCIAL_TITULO_PAGAR = TP.SEQUENCIAL_TITULO_PAGAR AND C.CODIGO_EMPENHO IS NOT NULL)\n"
               "     AND NOT EXISTS (SELECT 1 FROM KARVO_VEN.ADIANTAMENTO_VIAGEM V\n"
               "                      WHERE V.SEQUENCIAL_TITULO_PAGAR = TP.SEQUENCIAL_TITULO_PAGAR)\n"
               "     AND AF.SEQUENCIAL_TITULO_PAGAR = TP.SEQUENCIAL_TITULO_PAGAR\n"
               "     AND AR.ID_ADIANTAMENTO_FORNECEDOR = AF.ID_ADIANTAMENTO_FORNECEDOR\n"
               "     AND TR.SEQUENCIAL_TITULO_RECEBER = AR.SEQUENCIAL_TITULO_RECEBER)")
        .arg(ordemTrabalho ? QStringLiteral("AND T.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO") : QString(),
             QString::fromLatin1(kCasaAdiantamento));
}

// The three kinds of available advances; `pendentes` for the settlement's check.
QString disponiveis(bool pendentes) {
    // Three ways into the group: the supplier itself, those with the same CGC_MATRIZ, and the one
    // whose own CGC is that CGC_MATRIZ. The UNION with DUAL keeps the given code in the set even
    // when FORNECEDOR has no row for it.
    const QString grupo = QString::fromLatin1(kGrupo);
    // Commitment 123 reads "00000123 - " and its description. The CASE keeps the text null without
    // a commitment, since Oracle would otherwise join the nulls into a lone " - ".
    const QString empenho = QStringLiteral(
        "CASE WHEN EM.CODIGO_EMPENHO IS NULL THEN NULL ELSE LPAD(EM.CODIGO_EMPENHO, 8, '0') || ' - ' || EM.DESCRICAO END");
    // An advance without a payable title has no issue date. The pending check filters on
    // DATA_EMISSAO <= :DATA_ENTRADA, which a null would fail, so there the entry date stands in
    // and the advance stays pending. The plain list has no date filter and leaves the date null.
    const QString emissaoCompra =
        pendentes ? QStringLiteral(
                        "NVL((SELECT TP.DATA_EMISSAO FROM KARVO_FIN.TITULO_PAGAR TP "
                        "WHERE TP.SEQUENCIAL_TITULO_PAGAR = A.SEQUENCIAL_TITULO_PAGAR), :DATA_ENTRADA)")
                  : QStringLiteral(
                        "(SELECT TP.DATA_EMISSAO FROM KARVO_FIN.TITULO_PAGAR TP "
                        "WHERE TP.SEQUENCIAL_TITULO_PAGAR = A.SEQUENCIAL_TITULO_PAGAR)");
    // For the pending check, an advance of another order counts only when that order has a
    // settlement of its own.
    const QString outraOrdemComAcerto =
        pendentes
            ? QStringLiteral(
                  "EXISTS (SELECT 1 FROM KARVO_PEC.ACERTO X WHERE X.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO)")
            : QStringLiteral(
                  "EXISTS (SELECT 1 FROM KARVO_PEC.ACERTO X WHERE X.ID_ORDEM_COMPRA_GADO <> O.ID_ORDEM_COMPRA_GADO)");
    // What is left of a payable advance title: its value less compensation, work rows, links to
    // notes and the reimbursement already received. The reimbursement still open is not taken off
    // here; it travels in RESSARCIMENTO_ABERTO, and both the outer filter and adiciona subtract
    // it. The work rows can be matched by title sequence because that is their key when a title
    // exists.
    const QString tituloFinanceiro = QStringLiteral(
        "T.VALOR - KARVO_FIN.PKG_TITULO_PAGAR.VALORCOMPENSACAOADIANTAMENTO(T.SEQUENCIAL_TITULO_PAGAR)\n"
        "   - (SELECT NVL(SUM(W.VALOR), 0) FROM KARVO_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA W\n"
        "       WHERE W.ID_ADIANTAMENTO_COMPRA_GADO = T.SEQUENCIAL_TITULO_PAGAR)\n"
        "   - (SELECT NVL(SUM(AN.VALOR), 0) FROM KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA AN\n"
        "       WHERE AN.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
        "   - (SELECT NVL(SUM(KARVO_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_NOMINAL(AR.SEQUENCIAL_TITULO_RECEBER)), 0)\n"
        "        FROM KARVO_FIN.ADIANTAMENTO_FORNECEDOR AF, KARVO_FIN.ADIANTAMENTO_RESARCIMENTO AR\n"
        "       WHERE AF.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
        "         AND AR.ID_ADIANTAMENTO_FORNECEDOR = AF.ID_ADIANTAMENTO_FORNECEDOR)");
    // UNION ALL matches columns by position and takes the names from the first branch, so a new
    // column has to go into all three at the same place. The third branch leaves out titles that
    // belong to a purchase advance of the same supplier, which keeps them from being offered again
    // as 'FINANCEIRO'. VALOR_TOTAL is worked out after the outer WHERE, so it adds up just the
    // rows that remain, before their open reimbursement. One arg() call fills all nine places in a
    // single pass, so text put in is not searched for placeholders again.
    QString sql =
        QStringLiteral(
            "SELECT Q.*, SUM(Q.\"Valor\") OVER () VALOR_TOTAL FROM (\n"
            // 1. The order's advances.
            "SELECT NVL(A.SEQUENCIAL_TITULO_PAGAR, A.ID_ADIANTAMENTO_COMPRA_GADO) CHAVE,\n"
            "       A.VALOR - %1 \"Valor\", 0 RESSARCIMENTO_ABERTO, A.TIPO \"Tipo\",\n"
            "       'ORDEM COMPRA - ' || A.TIPO DESC_TIPO, %3 DESCRICAO_EMPENHO, A.CODIGO_EMPENHO, EM.DESCRICAO,\n"
            "       CASE WHEN A.SEQUENCIAL_TITULO_PAGAR IS NULL THEN 0 ELSE 1 END TITULO_PAGAR, O.CODIGO_EMPRESA,\n"
            "       A.SEQUENCIAL_TITULO_PAGAR, %4 DATA_EMISSAO\n"
            "  FROM KARVO_PEC.ADIANTAMENTO_COMPRA_GADO A\n"
            "  JOIN KARVO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO\n"
            "  LEFT OUTER JOIN KARVO_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = A.CODIGO_EMPENHO\n"
            " WHERE A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO AND A.CODIGO_BANCO IS NOT NULL\n"
            "UNION ALL\n"
            // 2. Advances of other orders of the head office.
            "SELECT A.SEQUENCIAL_TITULO_PAGAR CHAVE, A.VALOR - %2 \"Valor\", 0 RESSARCIMENTO_ABERTO, A.TIPO \"Tipo\",\n"
            "       'ORDEM COMPRA - ' || O.ID_ORDEM_COMPRA_GADO DESC_TIPO, %3 DESCRICAO_EMPENHO, A.CODIGO_EMPENHO,\n"
            "       EM.DESCRICAO, 1 TITULO_PAGAR, O.CODIGO_EMPRESA, A.SEQUENCIAL_TITULO_PAGAR,\n"
            "       (SELECT TP.DATA_EMISSAO FROM KARVO_FIN.TITULO_PAGAR TP\n"
            "         WHERE TP.SEQUENCIAL_TITULO_PAGAR = A.SEQUENCIAL_TITULO_PAGAR) DATA_EMISSAO\n"
            "  FROM KARVO_PEC.ADIANTAMENTO_COMPRA_GADO A\n"
            "  JOIN KARVO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO\n"
            "  JOIN KARVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO\n"
            "  LEFT OUTER JOIN KARVO_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = A.CODIGO_EMPENHO\n"
            " WHERE A.SEQUENCIAL_TITULO_PAGAR IS NOT NULL AND O.ID_ORDEM_COMPRA_GADO <> :ID_ORDEM_COMPRA_GADO\n"
            "   AND O.CODIGO_EMPRESA = :CODIGO_EMPRESA AND NVL(A.TIPO, '-') <> 'ICMS COMPRA'\n"
            "   AND E.CODIGO_ENTIDADE IN %5 AND %6\n"
            "UNION ALL\n"
            // 3. Payable advance titles of the group.
            "SELECT T.SEQUENCIAL_TITULO_PAGAR CHAVE, %7 \"Valor\",\n"
            "       (SELECT NVL(SUM(KARVO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(AR.SEQUENCIAL_TITULO_RECEBER)), 0)\n"
            "          FROM KARVO_FIN.ADIANTAMENTO_FORNECEDOR AF, KARVO_FIN.ADIANTAMENTO_RESARCIMENTO AR\n"
            "         WHERE AF.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
            "           AND AR.ID_ADIANTAMENTO_FORNECEDOR = AF.ID_ADIANTAMENTO_FORNECEDOR) RESSARCIMENTO_ABERTO,\n"
            "       'FINANCEIRO' \"Tipo\", 'FINANCEIRO' DESC_TIPO, %3 DESCRICAO_EMPENHO, T.CODIGO_EMPENHO, EM.DESCRICAO,\n"
            "       1 TITULO_PAGAR, T.CODIGO_EMPRESA, T.SEQUENCIAL_TITULO_PAGAR, T.DATA_EMISSAO\n"
            "  FROM KARVO_FIN.TITULO_PAGAR T\n"
            "  LEFT OUTER JOIN KARVO_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = T.CODIGO_EMPENHO\n"
            " WHERE T.ORIGEM = 'A' AND T.CODIGO_FORNECEDOR IN %5 %8\n"
            "   AND EXISTS (SELECT 1 FROM KARVO_FIN.ADIANTAMENTO_FORNECEDOR AF\n"
            "                WHERE AF.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND AF.CODIGO_EMPRESA = :CODIGO_EMPRESA)\n"
            "   AND NOT EXISTS (SELECT 1 FROM KARVO_PEC.ADIANTAMENTO_COMPRA_GADO A2\n"
            "                     JOIN KARVO_PEC.ORDEM_COMPRA_GADO O2 ON O2.ID_ORDEM_COMPRA_GADO = A2.ID_ORDEM_COMPRA_GADO\n"
            "                     JOIN KARVO_VEN.ENTIDADE E2 ON E2.ID_ENTIDADE = O2.ID_ENTIDADE_PROPRIETARIO\n"
            "                    WHERE A2.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
            "                      AND E2.CODIGO_ENTIDADE = T.CODIGO_FORNECEDOR)\n"
            "   AND ((NOT EXISTS (SELECT 1 FROM KARVO_MAT.VENCIMENTOS_NOTA V\n"
            "                      WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
            "         AND T.SEQUENCIAL_NOTA_ENTRADA IS NULL)\n"
            "        OR T.VALOR > (SELECT NVL(SUM(V.VALOR_PAGO), 0) FROM KARVO_MAT.VENCIMENTOS_NOTA V\n"
            "                       WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
            "                   + (SELECT NVL(SUM(KARVO_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_NOMINAL(AR.SEQUENCIAL_TITULO_RECEBER)), 0)\n"
            "                        FROM KARVO_FIN.ADIANTAMENTO_FORNECEDOR AF, KARVO_FIN.ADIANTAMENTO_RESARCIMENTO AR\n"
            "                       WHERE AF.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
            "                         AND AR.ID_ADIANTAMENTO_FORNECEDOR = AF.ID_ADIANTAMENTO_FORNECEDOR))\n"
            "   AND T.VALOR > (SELECT NVL(SUM(AN.VALOR), 0) FROM KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA AN\n"
            "                   WHERE AN.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
            "   AND T.VALOR > (SELECT NVL(SUM(W.VALOR), 0) FROM KARVO_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA W\n"
            "                   WHERE W.ID_ADIANTAMENTO_COMPRA_GADO = T.SEQUENCIAL_TITULO_PAGAR)\n"
            ") Q WHERE Q.\"Valor\" - Q.RESSARCIMENTO_ABERTO > 0%9")
            .arg(usado(true), usado(false), empenho, emissaoCompra, grupo, outraOrdemComAcerto, tituloFinanceiro,
                 pendentes ? QStringLiteral("AND T.DATA_BAIXA IS NOT NULL") : QString(),
                 pendentes ? QStringLiteral(" AND Q.DATA_EMISSAO <= :DATA_ENTRADA") : QString());
    // Sorting by the key mixes the three kinds of advance instead of showing them branch by
    // branch.
    return sql + QStringLiteral("\n ORDER BY Q.CHAVE");
}

double num(const QVariant& v) { return billing::numero(v); }

}  // namespace

// Expects the binds ID_ORDEM_COMPRA_GADO, CODIGO_FORNECEDOR and CODIGO_EMPRESA. Titles not yet
// settled are listed too; adiciona decides whether they may be taken.
QString sqlDisponiveis() { return disponiveis(false); }
// Needs DATA_ENTRADA on top of the binds of sqlDisponiveis. Financial titles must have a
// DATA_BAIXA here, and advances issued after the entry date are left out.
QString sqlPendentes() { return disponiveis(true); }

// The work rows of one order. The key may be a title sequence or an advance id, so the look-up of
// SEQUENCIAL_TITULO_PAGAR tries both, and MAX keeps the subquery to one value. For a financial
// title without a purchase advance that look-up gives null, and TITULO_PAGAR_SEQUENCIAL carries
// the sequence stored by adiciona. TITULO_PAGAR is derived from TIPO, while TITULO_PAGAR_ORIGEM is
// the flag as it was stored.
QString sqlTrabalho() {
    return QStringLiteral(
        "SELECT T.CODIGO_EMPENHO, T.VALOR, T.VALOR_MAXIMO, T.TIPO, T.ID_ORDEM_COMPRA_GADO, T.ID_ADIANTAMENTO_COMPRA_GADO,\n"
        "       NVL(T.VALOR_RESSARCIMENTO, 0) VALOR_RESSARCIMENTO,\n"
        "       CASE WHEN EM.CODIGO_EMPENHO IS NULL THEN NULL ELSE LPAD(EM.CODIGO_EMPENHO, 8, '0') || ' - ' || EM.DESCRICAO END EMPENHO,\n"
        "       CASE WHEN T.TIPO = 'FINANCEIRO' THEN 'FINANCEIRO' ELSE 'ORDEM COMPRA - ' || T.TIPO END DESC_TIPO,\n"
        "       CASE WHEN T.TIPO IN ('ICMS COMPRA', 'FINANCEIRO') THEN 1 ELSE 0 END TITULO_PAGAR,\n"
        "       (SELECT MAX(A.SEQUENCIAL_TITULO_PAGAR) FROM KARVO_PEC.ADIANTAMENTO_COMPRA_GADO A\n"
        "         WHERE A.SEQUENCIAL_TITULO_PAGAR = T.ID_ADIANTAMENTO_COMPRA_GADO\n"
        "            OR A.ID_ADIANTAMENTO_COMPRA_GADO = T.ID_ADIANTAMENTO_COMPRA_GADO) SEQUENCIAL_TITULO_PAGAR,\n"
        "       T.SEQUENCIAL_TITULO_PAGAR TITULO_PAGAR_SEQUENCIAL, T.TITULO_PAGAR TITULO_PAGAR_ORIGEM,\n"
        "       SUM(T.VALOR) OVER () VALOR_TOTAL\n"
        "  FROM KARVO_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA T\n"
        "  LEFT OUTER JOIN KARVO_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = T.CODIGO_EMPENHO\n"
        " WHERE T.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"
        " ORDER BY T.ID_ADIANTAMENTO_COMPRA_GADO");
}

// Adds every type other than COMPRA and FINANCEIRO, not just those with ICMS in the name. A row
// with a null TIPO enters neither this total nor totalCompra, since NOT IN and IN are both unknown
// for null.
double totalIcms(hostdb::Session& s, const QVariant& ordem) {
    return num(
        s.scalar("SELECT SUM(VALOR) TOTAL_GERAL_COMPRA FROM KARVO_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA "
                 "WHERE ID_ORDEM_COMPRA_GADO = :O AND TIPO NOT IN ('COMPRA', 'FINANCEIRO')",
                 {{"O", ordem}}));
}

// The counterpart of totalIcms: purchase and financial advances share one total.
double totalCompra(hostdb::Session& s, const QVariant& ordem) {
    return num(
        s.scalar("SELECT SUM(VALOR) TOTAL_GERAL_COMPRA FROM KARVO_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA "
                 "WHERE ID_ORDEM_COMPRA_GADO = :O AND TIPO IN ('COMPRA', 'FINANCEIRO')",
                 {{"O", ordem}}));
}

// Drops work rows that deduct nothing, judged by group and not by row. With an ICMS COMPRA row at
// 0 and a COMPRA row at 1500, the first goes and the second stays; a COMPRA row at 0 next to one
// at 1500 also stays, because their total is not zero.
void limpaTrabalhoSemTotais(hostdb::Session& s, const QVariant& ordem) {
    if (totalIcms(s, ordem) == 0)
        s.execute(
            "DELETE FROM KARVO_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA WHERE ID_ORDEM_COMPRA_GADO = :O "
            "AND TIPO NOT IN ('COMPRA', 'FINANCEIRO')",
            {{"O", ordem}});
    // FINANCEIRO rows count in this total, so one with a value keeps the COMPRA rows as well; the
    // delete itself touches only COMPRA.
    if (totalCompra(s, ordem) == 0)
        s.execute(
            "DELETE FROM KARVO_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA WHERE ID_ORDEM_COMPRA_GADO = :O AND TIPO = 'COMPRA'",
            {{"O", ordem}});
}

// Puts an available advance among the order's work rows. Every refusal is thrown before the single
// write at the end, so a refused advance leaves the table as it was. No transaction is opened
// here; that is up to the caller.
void adiciona(hostdb::Session& s, const QVariant& ordem, const Disponivel& d, const QVariant& notaEntrada) {
    // 1. Partly in the settlement already.
    const bool noTrabalho =
        num(s.scalar(
            "SELECT COUNT(*) FROM KARVO_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA WHERE ID_ADIANTAMENTO_COMPRA_GADO = :C",
            {{"C", d.chave}})) > 0;
    // vinculaNaNota empties the work rows once the note has its links, so the count above no
    // longer sees an advance already posted. This looks for it among the note's links, and only
    // when there is a note.
    const bool naNota = !notaEntrada.isNull() &&
                        num(s.scalar("SELECT COUNT(*) FROM KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA "
                                     "WHERE SEQUENCIAL_NOTA_ENTRADA = :N AND SEQUENCIAL_TITULO_PAGAR = :C",
                                     {{"N", notaEntrada}, {"C", d.chave}})) > 0;
    // Keeping an advance to one work row matters to alteraValor, which reads a single VALOR_MAXIMO
    // for a key and commitment.
    if (noTrabalho || naNota)
        throw Recusa(
            "Este adiantamento já foi adicionado parcialmente neste Acerto! Exclua e efetue um único "
            "lançamento com o valor total.");
    // 2. Earlier links of the commitment to settlements of the order.
    const QVariant anterior = s.scalar(
        "SELECT AN.VALOR FROM KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA AN\n"
        " WHERE NVL(AN.CODIGO_EMPENHO, 0) = NVL(:EMPENHO, 0)\n"
        "   AND (AN.SEQUENCIAL_NOTA_ENTRADA IN (SELECT NF.SEQUENCIAL_NOTA_ENTRADA FROM KARVO_PEC.ACERTO_NOTA_FISCAL NF, "
        "KARVO_PEC.ACERTO A WHERE A.ID_ACERTO = NF.ID_ACERTO AND A.ID_ORDEM_COMPRA_GADO = :O)\n"
        "        OR AN.ID_ACERTO IN (SELECT R.ID_ACERTO FROM KARVO_PEC.ACERTO R "
        "WHERE R.SITUACAO_ACERTO = 'R' AND R.ID_ORDEM_COMPRA_GADO = :O))\n"
        " ORDER BY AN.ID_ADIANTAMENTO_NOTA_ENTRADA",
        {{"EMPENHO", d.codigoEmpenho}, {"O", ordem}});
    // Posting deletes the order's work rows while the links remain. An earlier link with no work
    // rows therefore has nothing to update, and the advance has to be inserted like a new one.
    const bool trabalhoVazio =
        num(s.scalar("SELECT COUNT(*) FROM KARVO_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA WHERE ID_ORDEM_COMPRA_GADO = :O",
                     {{"O", ordem}})) == 0;
    // Leaves both values null when no title has this key, which the checks below read as not
    // settled and without a due date.
    auto titulo = [&](QVariant& baixa, QVariant& vencimento) {
        auto q = s.prepare(
            "SELECT DATA_BAIXA, DATA_VENCIMENTO FROM KARVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :C");
        q->bind("C", d.chave);
        q->execute();
        if (q->next()) {
            baixa = q->value(0);
            vencimento = q->value(1);
        }
    };
    const char* naoLiquidado =
        "O adiantamento não está liquidado! Efetue a liquidação deste título para poder inclui-lo no acerto!";
    QVariant baixa, vencimento;
    titulo(baixa, vencimento);
    // Two ways to write: a new row when the commitment has no earlier link or the order has no
    // work rows, otherwise a new value on the rows present.
    if (anterior.isNull() || trabalhoVazio) {
        // Types containing "ICMS" may enter before they are settled as long as they are not
        // overdue: due today passes, due yesterday is refused, and no due date passes. Any other
        // type needs its DATA_BAIXA.
        if (!d.tipo.contains(QLatin1String("ICMS"))) {
            if (baixa.isNull()) throw Recusa(naoLiquidado);
        } else if (baixa.isNull() && !vencimento.isNull() && vencimento.toDate() < hostdb::clock::today()) {
            throw Recusa(QStringLiteral("O adiantamento está vencido! Efetue a liquidação do título %1 para poder "
                                        "inclui-lo no acerto!")
                             .arg(d.chave.toString())
                             .toStdString());
        }
        // An advance of 4000 with 500 of reimbursement open enters as 3500. The amount is stored
        // twice, as VALOR, which the user may lower later, and as VALOR_MAXIMO, the ceiling
        // alteraValor holds it to.
        const double valor = d.valor - d.ressarcimentoAberto;
        s.execute(
            "INSERT INTO KARVO_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA (CODIGO_EMPENHO, VALOR, VALOR_MAXIMO, TIPO, "
            "ID_ORDEM_COMPRA_GADO, ID_ADIANTAMENTO_COMPRA_GADO, TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR) "
            "VALUES (:EMPENHO, :VALOR, :VALOR, :TIPO, :O, :CHAVE, :TITULO, :SEQ)",
            {{"EMPENHO", d.codigoEmpenho},
             {"VALOR", billing::Arredonda(2, valor)},
             {"TIPO", d.tipo},
             {"O", ordem},
             {"CHAVE", d.chave},
             {"TITULO", d.tituloPagar},
             {"SEQ", d.sequencialTitulo}});
    } else {
        // In this branch the title has to be settled whatever its type; the allowance for ICMS
        // applies to new rows only.
        if (baixa.isNull()) throw Recusa(naoLiquidado);
        // Rows are found by commitment and not by key, with a missing commitment counted as 0 on
        // both sides. An earlier link of 1200 and an advance of 800 give a VALOR of 2000.
        s.execute(
            "UPDATE KARVO_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA SET VALOR = :V "
            "WHERE ID_ORDEM_COMPRA_GADO = :O AND NVL(CODIGO_EMPENHO, 0) = NVL(:EMPENHO, 0)",
            {{"V", billing::Arredonda(2, num(anterior) + d.valor)}, {"O", ordem}, {"EMPENHO", d.codigoEmpenho}});
    }
}

// Undoes adiciona for one work row and frees its title. The value is part of the match, so the
// chosen row has to carry the VALOR now stored; after alteraValor an older copy would delete
// nothing.
void remove(hostdb::Session& s, const QVariant& ordem, const Escolhido& e, const QVariant& notaEntrada) {
    // The commitment is compared only when there is one, because "= NULL" is never true in SQL and
    // the row would stay.
    s.execute(QStringLiteral("DELETE FROM KARVO_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA WHERE VALOR = :V AND TIPO = :T "
                             "AND ID_ORDEM_COMPRA_GADO = :O AND ID_ADIANTAMENTO_COMPRA_GADO = :C%1")
                  .arg(e.codigoEmpenho.isNull() ? QString() : QStringLiteral(" AND CODIGO_EMPENHO = :EMPENHO")),
              {{"V", e.valor}, {"T", e.tipo}, {"O", ordem}, {"C", e.chave}, {"EMPENHO", e.codigoEmpenho}});
    // From here on the key is used as a title sequence. For an advance without a title it is the
    // advance's own id, which could hit an unrelated title, so the method stops.
    if (e.tituloPagar != 1) return;
    // The instalment belongs to a pair of title and note, so without a note there is none to look
    // for.
    if (!notaEntrada.isNull())
        s.execute(
            "DELETE FROM KARVO_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_TITULO_PAGAR = :C AND SEQUENCIAL_NOTA_ENTRADA = :N",
            {{"C", e.chave}, {"N", notaEntrada}});
    // Takes back the mark vinculaNaNota sets on the title. Whichever note the title names is
    // cleared, also when notaEntrada is null.
    s.execute(
        "UPDATE KARVO_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL "
        "WHERE SEQUENCIAL_TITULO_PAGAR = :C AND SEQUENCIAL_NOTA_ENTRADA IS NOT NULL",
        {{"C", e.chave}});
}

// The locale is fixed, so messages read the same on every machine: 1234.5 gives "1.234,50".
QString textoValor(double valor) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor, 'f', 2); }

// An empty text means the value is accepted. Both amounts go through Arredonda with 2 first, so a
// difference beyond the cents shown in the message does not decide. A value equal to the maximum
// passes: 3500 against 3500 is fine, 3600 is refused.
QString valorAcimaDoMaximo(double valor, double maximo) {
    if (billing::Arredonda(2, valor) <= billing::Arredonda(2, maximo)) return {};
    return QString::fromUtf8("Operação não permitida! O Valor informado ") + textoValor(valor) +
           QString::fromUtf8(" é maior que o valor máximo ") + textoValor(maximo) +
           QString::fromUtf8(" (Valor - Ressarcimento em Aberto).");
}

// Changes the amount of one work row. The ceiling is the VALOR_MAXIMO saved when the advance was
// added; it is not worked out again from the advance, so deductions made since then do not lower
// it.
void alteraValor(hostdb::Session& s, const QVariant& ordem, const QVariant& chave, const QVariant& codigoEmpenho,
                 double valor) {
    const double maximo = num(
        s.scalar("SELECT VALOR_MAXIMO FROM KARVO_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA WHERE ID_ORDEM_COMPRA_GADO = :O "
                 "AND ID_ADIANTAMENTO_COMPRA_GADO = :C AND NVL(CODIGO_EMPENHO, 0) = NVL(:EMPENHO, 0)",
                 {{"O", ordem}, {"C", chave}, {"EMPENHO", codigoEmpenho}}));
    const QString recusa = valorAcimaDoMaximo(valor, maximo);
    // Thrown before the update, so the row keeps its former value.
    if (!recusa.isEmpty()) throw Recusa(recusa.toStdString());
    s.execute(
        "UPDATE KARVO_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA SET VALOR = :V WHERE ID_ORDEM_COMPRA_GADO = :O "
        "AND ID_ADIANTAMENTO_COMPRA_GADO = :C AND NVL(CODIGO_EMPENHO, 0) = NVL(:EMPENHO, 0)",
        {{"V", billing::Arredonda(2, valor)}, {"O", ordem}, {"C", chave}, {"EMPENHO", codigoEmpenho}});
}

// Has no order in its condition: the work rows of every order the session can see go, unlike the
// clean-up in vinculaNaNota, which keeps to one order.
void limpaTrabalho(hostdb::Session& s) { s.execute("DELETE FROM KARVO_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA"); }

// Logs why a settlement goes on in spite of its advances, or any other reason the caller passes. A
// text of two characters is refused and one of three is taken. That check stands outside the try,
// so its Recusa reaches the caller unchanged instead of being wrapped as a database error.
void gravaJustificativa(hostdb::Session& s, const QVariant& idAcerto, const QString& texto) {
    if (texto.size() <= 2) throw Recusa("É necessário informar uma justificativa contendo ao menos 3 caracteres.");
    const bool propria = !s.inTransaction();
    try {
        if (propria) s.begin();
        s.execute(
            "INSERT /*PRG# 8831*/ INTO KARVO_PEC.LOG_ADIANTAMENTO (ID_LOG_ADIANTAMENTO, ID_ACERTO, JUSTIFICATIVA) "
            "VALUES (KARVO_PEC.SQ_LOG_ADIANTAMENTO.NEXTVAL, :ID_ACERTO, :JUSTIFICATIVA)",
            {{"ID_ACERTO", idAcerto}, {"JUSTIFICATIVA", texto}});
        s.commit();
    } catch (const std::exception& e) {
        // A begin that fails leaves no transaction open, hence the test before the rollback.
        if (s.inTransaction()) s.rollback();
        throw std::runtime_error(std::string("Erro ao gravar justificativa no banco de dados: \r") + e.what());
    }
}

// Turns the order's work rows into links of the note, marks their titles with it and empties the
// work table, as one unit. It joins a transaction that is already open and otherwise starts its
// own.
void vinculaNaNota(hostdb::Session& s, const QVariant& ordem, const QVariant& nota) {
    // Only a transaction started here is committed here; a caller's stays open for the caller to
    // finish. A failure rolls back the open transaction whoever began it, so a caller that gets
    // the exception has lost its own earlier changes too.
    const bool propria = !s.inTransaction();
    try {
        if (propria) s.begin();
        // The last column tells what the key is: 1 for a title sequence, which holds for financial
        // advances and for purchase advances that have a title, 0 for the id of an advance without
        // one.
        auto q = s.prepare(
            "SELECT T.CODIGO_EMPENHO, T.VALOR, T.ID_ADIANTAMENTO_COMPRA_GADO, NVL(T.VALOR_RESSARCIMENTO, 0),\n"
            "       CASE WHEN T.TIPO = 'FINANCEIRO' THEN 1\n"
            "            WHEN EXISTS (SELECT 1 FROM KARVO_PEC.ADIANTAMENTO_COMPRA_GADO A\n"
            "                          WHERE A.SEQUENCIAL_TITULO_PAGAR = T.ID_ADIANTAMENTO_COMPRA_GADO) THEN 1\n"
            "            ELSE 0 END\n"
            "  FROM KARVO_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA T WHERE T.ID_ORDEM_COMPRA_GADO = :O");
        q->bind("O", ordem);
        q->execute();
        struct Linha {
            QVariant empenho, valor, chave, ressarcimento;
            bool titulo;
        };
        // All rows are read before the first write, since the loop below runs other statements on
        // the same session and the table being read is emptied at the end.
        std::vector<Linha> linhas;
        while (q->next()) linhas.push_back({q->value(0), q->value(1), q->value(2), q->value(3), num(q->value(4)) == 1});
        // Frees the statement, and with it the open result, before the inserts begin.
        q.reset();
        for (const Linha& l : linhas) {
            // The key goes into exactly one of two columns. Key 501 with a title is stored as
            // SEQUENCIAL_TITULO_PAGAR 501 with a null advance id; key 77 without a title becomes
            // ID_ADIANTAMENTO_COMPRA_GADO 77 with a null title. kCasaAdiantamento relies on this
            // when it falls back to the title for links whose id is null.
            s.execute(
                "INSERT INTO KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA (ID_ADIANTAMENTO_NOTA_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                "CODIGO_EMPENHO, VALOR, ID_ADIANTAMENTO_COMPRA_GADO, SEQUENCIAL_TITULO_PAGAR, VALOR_RESSARCIMENTO) "
                "VALUES (KARVO_PEC.SQ_ADIANTAMENTO_NOTA_ENTRADA.NEXTVAL, :N, :EMPENHO, :VALOR, :ID, :TITULO, :R)",
                {{"N", nota},
                 {"EMPENHO", l.empenho},
                 {"VALOR", l.valor},
                 {"ID", l.titulo ? QVariant() : l.chave},
                 {"TITULO", l.titulo ? l.chave : QVariant()},
                 {"R", l.ressarcimento}});
            // Marks the title as taken by this note; remove and excluiDaNota clear the mark again.
            if (l.titulo)
                s.execute(
                    "UPDATE KARVO_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = :N WHERE SEQUENCIAL_TITULO_PAGAR = :C",
                    {{"N", nota}, {"C", l.chave}});
        }
        // Belongs to the same transaction as the inserts: if links and work rows both remained,
        // the list queries would subtract the same amount twice.
        s.execute("DELETE FROM KARVO_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA WHERE ID_ORDEM_COMPRA_GADO = :O",
                  {{"O", ordem}});
        if (propria) s.commit();
    } catch (const std::exception& e) {
        if (s.inTransaction()) s.rollback();
        // The work rows go, the note keeps what it had.
        try {
            // The rollback brings back work rows deleted above, so they are deleted once more
            // outside it. An error here is swallowed so that the first one is what the caller gets
            // to see.
            s.execute("DELETE FROM KARVO_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA WHERE ID_ORDEM_COMPRA_GADO = :O",
                      {{"O", ordem}});
        } catch (...) {
        }
        throw std::runtime_error(std::string("Problemas ao Incluir Adiantamento Nota de Entrada (Acerto): \r") +
                                 e.what());
    }
}

namespace {
// Notes linked to the settlement plus the one named on its own row. It is placed inside IN (...),
// so a note found in both places does not double its links and a null note matches nothing. :A
// occurs twice but is one named bind.
const char* kNotasDoAcerto =
    "SELECT NF.SEQUENCIAL_NOTA_ENTRADA FROM KARVO_PEC.ACERTO_NOTA_FISCAL NF WHERE NF.ID_ACERTO = :A "
    "UNION SELECT A.SEQUENCIAL_NOTA_ENTRADA FROM KARVO_PEC.ACERTO A WHERE A.ID_ACERTO = :A";
}

// Adds only links that carry a title sequence; advances linked by their own id stay out.
double adiantamentosComTitulo(hostdb::Session& s, const QVariant& idAcerto) {
    return num(
        s.scalar(QStringLiteral("SELECT SUM(AN.VALOR) FROM KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA AN "
                                "WHERE AN.SEQUENCIAL_TITULO_PAGAR IS NOT NULL AND AN.SEQUENCIAL_NOTA_ENTRADA IN (%1)")
                     .arg(QLatin1String(kNotasDoAcerto)),
                 {{"A", idAcerto}}));
}

// Same links as adiantamentosComTitulo, but summing the reimbursement, and only for notes that
// still have a row in NOTA_ENTRADA.
double ressarcimentosComTitulo(hostdb::Session& s, const QVariant& idAcerto) {
    return num(s.scalar(
        QStringLiteral("SELECT SUM(NVL(AN.VALOR_RESSARCIMENTO, 0)) FROM KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA AN "
                       "WHERE AN.SEQUENCIAL_TITULO_PAGAR IS NOT NULL AND AN.SEQUENCIAL_NOTA_ENTRADA IN (%1) "
                       "AND EXISTS (SELECT 1 FROM KARVO_MAT.NOTA_ENTRADA N "
                       "WHERE N.SEQUENCIAL_NOTA_ENTRADA = AN.SEQUENCIAL_NOTA_ENTRADA)")
            .arg(QLatin1String(kNotasDoAcerto)),
        {{"A", idAcerto}}));
}

// Unlike adiantamentosComTitulo, this takes links by id as well, provided the advance still exists
// as a purchase advance or a supplier advance. EXISTS is used instead of joins so that several
// matches do not multiply the amount: a link of 800 that meets both tests counts 800 once.
double adiantamentosVinculados(hostdb::Session& s, const QVariant& idAcerto) {
    return num(s.scalar(
        QStringLiteral(
            "SELECT SUM(AN.VALOR) FROM KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA AN WHERE AN.SEQUENCIAL_NOTA_ENTRADA IN (%1) "
            "AND (EXISTS (SELECT 1 FROM KARVO_PEC.ADIANTAMENTO_COMPRA_GADO A "
            "              WHERE A.SEQUENCIAL_TITULO_PAGAR = AN.SEQUENCIAL_TITULO_PAGAR "
            "                 OR A.ID_ADIANTAMENTO_COMPRA_GADO = AN.ID_ADIANTAMENTO_COMPRA_GADO) "
            "  OR EXISTS (SELECT 1 FROM KARVO_FIN.ADIANTAMENTO_FORNECEDOR AF "
            "              WHERE AF.SEQUENCIAL_TITULO_PAGAR = AN.SEQUENCIAL_TITULO_PAGAR))")
            .arg(QLatin1String(kNotasDoAcerto)),
        {{"A", idAcerto}}));
}

// Unlinks every advance of a note and answers what the links amounted to. The sums are read first,
// since nothing is left to add up afterwards. It opens no transaction, so its two writes hold
// together only inside one of the caller's.
Removidos excluiDaNota(hostdb::Session& s, const QVariant& nota) {
    Removidos r;
    r.valor = num(
        s.scalar("SELECT SUM(VALOR) FROM KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                 {{"N", nota}}));
    r.ressarcimento = num(
        s.scalar("SELECT SUM(NVL(VALOR_RESSARCIMENTO, 0)) FROM KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA "
                 "WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                 {{"N", nota}}));
    // An unlinked advance title is no longer one of the note's own.
    s.execute(
        "UPDATE KARVO_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL WHERE SEQUENCIAL_NOTA_ENTRADA = :N "
        "AND SEQUENCIAL_TITULO_PAGAR IN (SELECT AN.SEQUENCIAL_TITULO_PAGAR FROM KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA AN "
        "WHERE AN.SEQUENCIAL_NOTA_ENTRADA = :N)",
        {{"N", nota}});
    // Has to come after the update above, which finds the titles to release through these very
    // links. Titles of the note without such a link keep pointing at it.
    s.execute("DELETE FROM KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", nota}});
    return r;
}

}  // namespace billing::adiantamentos
