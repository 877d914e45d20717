/*
 * Builds the JSON announcement of one reclassification and posts it to the webhook API.
 * Post_Reclassificacao first asks whether the resource is enabled, then has Documento run two
 * queries, one for the head row and one for the items, and hands the result to PostDocumento. Both
 * queries take the same two parameters, the id and the type, and the type selects one branch of
 * each UNION. Documento throws when a head has no items, while the two posting methods turn
 * exceptions derived from std::exception into the returned text.
 */
#include "integrations/reclassificacao.h"

#include "integrations/conexao.h"

#include <hostdb/hostdb.h>

#include <stdexcept>

namespace integracao {

namespace {

// One key serves the enabled check, the document's head and the service name lookup, so changing
// it changes all three together.
const QString kRecurso = QStringLiteral("Reclassificacao");

// Only the branch whose literal equals :tipo yields rows.
const char* const kCabecalho =
    "SELECT CODIGO_EMPRESA, DATA, DOCUMENTO FROM (\n"
    // A production order of reclassification.
    "SELECT T.CODIGO_EMPRESA, T.DATA_CRIACAO DATA, 'OP' || T.ID_TABELA_PCP DOCUMENTO\n"
    "  FROM KARVO_PCP.TABELA_PCP T\n"
    " WHERE :tipo = 'OP' AND T.OPERACAO = 'C' AND T.ID_TABELA_PCP = :id_reclassificacao\n"
    "   AND EXISTS (SELECT 1 FROM KARVO_PCP.ORDEM_PRODUCAO O\n"
    "                 JOIN KARVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = O.SEQUENCIAL_PRODUTO\n"
    "                 JOIN KARVO_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL\n"
    "                 JOIN KARVO_FIS.TIPO_ITEM_EFD E ON E.ID_TIPO_ITEM_EFD = M.ID_TIPO_ITEM_EFD\n"
    "                 JOIN KARVO_PCP.ITEM_TABELA_PCP I ON I.ID_ORDEM_PRODUCAO = O.ID_ORDEM_PRODUCAO\n"
    "                 JOIN KARVO_PCP.LOTE_ENTRADA L ON L.ID_ITEM_TABELA_PCP = I.ID_ITEM_TABELA_PCP\n"
    "                  AND L.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
    "                WHERE O.ID_TABELA_PCP = T.ID_TABELA_PCP)\n"
    "UNION ALL\n"
    // An entry note whose received products belong to a composition on the note.
    "SELECT N.CODIGO_EMPRESA, N.DATA_ENTRADA, 'NE' || N.SEQUENCIAL_NOTA_ENTRADA\n"
    "  FROM KARVO_MAT.NOTA_ENTRADA N\n"
    " WHERE :tipo = 'NF' AND N.SEQUENCIAL_NOTA_ENTRADA = :id_reclassificacao\n"
    "   AND EXISTS (SELECT 1 FROM KARVO_VEN.RECEPCAO_PRODUTO R\n"
    "                 JOIN KARVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR\n"
    "                 JOIN KARVO_VEN.ITEM_RECEPCAO_PRODUTO IR ON IR.ID_RECEPCAO_PRODUTO = R.ID_RECEPCAO_PRODUTO\n"
    "                 JOIN KARVO_VEN.COMPOSICAO C ON IR.SEQUENCIAL_PRODUTO IN (C.SEQUENCIAL_PRODUTO_PAI,\n"
    "                                                                         C.SEQUENCIAL_PRODUTO_FILHO)\n"
    "                 JOIN KARVO_VEN.PRODUTO PP ON PP.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO_PAI\n"
    "                 JOIN KARVO_MAT.ITEM_ENTRADA IE ON IE.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA\n"
    "                  AND IE.CODIGO_MATERIAL = PP.CODIGO_MATERIAL\n"
    "                WHERE R.NUMERO_NOTA = N.NOTA_ENTRADA AND R.SERIE = N.SERIE AND R.ID_ENTIDADE = F.ID_ENTIDADE)\n"
    "UNION ALL\n"
    // The orders of a shipment whose lotted items came in under an EFD item.
    "SELECT PE.CODIGO_EMPRESA, PE.DATA_EMISSAO, 'ROM' || PE.SEQUENCIAL_ROMANEIO\n"
    "  FROM KARVO_VEN.PEDIDO PE\n"
    " WHERE :tipo = 'FAT' AND PE.SEQUENCIAL_ROMANEIO = :id_reclassificacao\n"
    "   AND EXISTS (SELECT 1 FROM KARVO_VEN.ITEM_PEDIDO IP\n"
    "                 JOIN KARVO_VEN.CONTA_CORRENTE_PRODUTO CC ON CC.SEQ_CONTA_CORRENTE = IP.SEQ_CONTA_CORRENTE_ENTRADA\n"
    "                 JOIN KARVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = CC.SEQUENCIAL_PRODUTO\n"
    "                 JOIN KARVO_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL\n"
    "                 JOIN KARVO_FIS.TIPO_ITEM_EFD E ON E.ID_TIPO_ITEM_EFD = M.ID_TIPO_ITEM_EFD\n"
    "                WHERE IP.SEQUENCIAL_PEDIDO = PE.SEQUENCIAL_PEDIDO\n"
    "                  AND EXISTS (SELECT 1 FROM KARVO_VEN.ITEM_PEDIDO_LOTE L\n"
    "                               WHERE L.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO))\n"
    "UNION ALL\n"
    // A production order with boning weighings of a composition's parent.
    "SELECT T.CODIGO_EMPRESA, T.DATA_CRIACAO, 'EP' || T.ID_TABELA_PCP\n"
    "  FROM KARVO_PCP.TABELA_PCP T\n"
    " WHERE :tipo = 'EP' AND T.ID_TABELA_PCP = :id_reclassificacao\n"
    "   AND EXISTS (SELECT 1 FROM KARVO_PCP.ORDEM_PRODUCAO O\n"
    "                 JOIN KARVO_PEC.PESAGEM_DESOSSA W ON W.ID_ORDEM_PRODUCAO = O.ID_ORDEM_PRODUCAO\n"
    "                 JOIN KARVO_VEN.COMPOSICAO C ON C.SEQUENCIAL_PRODUTO_PAI = O.SEQUENCIAL_PRODUTO\n"
    "                WHERE O.ID_TABELA_PCP = T.ID_TABELA_PCP)\n"
    ") ORDER BY DATA, DOCUMENTO";

// Branches must mirror those of kCabecalho and keep one column order, since the names come from
// the first SELECT. The destination warehouse repeats the origin's, and both address ids are a
// single blank. The outer filter drops pairs of equal products, and also rows with a null origin,
// as when a received product has no composition parent on the note. For 'NF', a line of a
// ROMANEIO_COMPOSICAO product counts as the sum of its composition: three lines of a composition
// totalling 2 give 6. Other lines count as 1 unless the product is counted by quantity and the
// line has one.
const char* const kItens =
    "SELECT CODIGO_PRODUTO_ORIGEM, CODIGO_ALMOXARIFADO_ORIGEM, ' ' ID_ENDERECO_ORIGEM, CODIGO_PRODUTO_DESTINO,\n"
    "       CODIGO_ALMOXARIFADO_ORIGEM CODIGO_ALMOXARIFADO_DESTINO, ' ' ID_ENDERECO_DESTINO, QUANTIDADE, PESO\n"
    "  FROM (\n"
    "SELECT P.CODIGO_PRODUTO CODIGO_PRODUTO_ORIGEM, PI.CODIGO_PRODUTO CODIGO_PRODUTO_DESTINO,\n"
    "       L.CODIGO_ALMOXARIFADO CODIGO_ALMOXARIFADO_ORIGEM, COUNT(*) QUANTIDADE, SUM(L.PESO) PESO\n"
    "  FROM KARVO_PCP.TABELA_PCP T\n"
    "  JOIN KARVO_PCP.ORDEM_PRODUCAO O ON O.ID_TABELA_PCP = T.ID_TABELA_PCP\n"
    "  JOIN KARVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = O.SEQUENCIAL_PRODUTO\n"
    "  JOIN KARVO_PCP.ITEM_TABELA_PCP I ON I.ID_ORDEM_PRODUCAO = O.ID_ORDEM_PRODUCAO\n"
    "  JOIN KARVO_VEN.PRODUTO PI ON PI.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
    "  JOIN KARVO_PCP.LOTE_ENTRADA L ON L.ID_ITEM_TABELA_PCP = I.ID_ITEM_TABELA_PCP\n"
    "   AND L.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
    " WHERE :tipo = 'OP' AND T.OPERACAO = 'C' AND T.ID_TABELA_PCP = :id_reclassificacao\n"
    " GROUP BY P.CODIGO_PRODUTO, PI.CODIGO_PRODUTO, L.CODIGO_ALMOXARIFADO\n"
    "UNION ALL\n"
    "SELECT TO_CHAR((SELECT MAX(PP.CODIGO_MATERIAL) FROM KARVO_VEN.COMPOSICAO C\n"
    "                  JOIN KARVO_VEN.PRODUTO PP ON PP.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO_PAI\n"
    "                  JOIN KARVO_MAT.ITEM_ENTRADA IE ON IE.CODIGO_MATERIAL = PP.CODIGO_MATERIAL\n"
    "                   AND IE.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA\n"
    "                 WHERE IR.SEQUENCIAL_PRODUTO IN (C.SEQUENCIAL_PRODUTO_PAI, C.SEQUENCIAL_PRODUTO_FILHO))),\n"
    "       TO_CHAR(P.CODIGO_MATERIAL), IR.CODIGO_ALMOXARIFADO,\n"
    "       SUM(CASE WHEN NVL(P.ROMANEIO_COMPOSICAO, 0) = 1\n"
    "                THEN (SELECT NVL(SUM(C.QUANTIDADE), 0) FROM KARVO_VEN.COMPOSICAO C\n"
    "                       WHERE C.SEQUENCIAL_PRODUTO_PAI = IR.SEQUENCIAL_PRODUTO)\n"
    "                WHEN NVL(P.APURACAO_QUANTIDADE_EXPEDIDA, 0) = 0 THEN 1\n"
    "                WHEN NVL(IR.QUANTIDADE, 0) = 0 THEN 1\n"
    "                ELSE IR.QUANTIDADE END),\n"
    "       SUM(IR.PESO)\n"
    "  FROM KARVO_MAT.NOTA_ENTRADA N\n"
    "  JOIN KARVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR\n"
    "  JOIN KARVO_VEN.RECEPCAO_PRODUTO R ON R.NUMERO_NOTA = N.NOTA_ENTRADA AND R.SERIE = N.SERIE\n"
    "   AND R.ID_ENTIDADE = F.ID_ENTIDADE\n"
    "  JOIN KARVO_VEN.ITEM_RECEPCAO_PRODUTO IR ON IR.ID_RECEPCAO_PRODUTO = R.ID_RECEPCAO_PRODUTO\n"
    "  JOIN KARVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = IR.SEQUENCIAL_PRODUTO\n"
    " WHERE :tipo = 'NF' AND N.SEQUENCIAL_NOTA_ENTRADA = :id_reclassificacao\n"
    " GROUP BY N.SEQUENCIAL_NOTA_ENTRADA, IR.SEQUENCIAL_PRODUTO, P.CODIGO_MATERIAL, IR.CODIGO_ALMOXARIFADO\n"
    "UNION ALL\n"
    "SELECT PL.CODIGO_PRODUTO, PC.CODIGO_PRODUTO, L.CODIGO_ALMOXARIFADO, COUNT(*), SUM(L.PESO)\n"
    "  FROM KARVO_VEN.PEDIDO PE\n"
    "  JOIN KARVO_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = PE.SEQUENCIAL_PEDIDO\n"
    "  JOIN KARVO_VEN.ITEM_PEDIDO_LOTE L ON L.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO\n"
    "  JOIN KARVO_VEN.PRODUTO PL ON PL.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO\n"
    "  JOIN KARVO_VEN.CONTA_CORRENTE_PRODUTO CC ON CC.SEQ_CONTA_CORRENTE = IP.SEQ_CONTA_CORRENTE_ENTRADA\n"
    "  JOIN KARVO_VEN.PRODUTO PC ON PC.SEQUENCIAL_PRODUTO = CC.SEQUENCIAL_PRODUTO\n"
    " WHERE :tipo = 'FAT' AND PE.SEQUENCIAL_ROMANEIO = :id_reclassificacao\n"
    " GROUP BY PL.CODIGO_PRODUTO, PC.CODIGO_PRODUTO, L.CODIGO_ALMOXARIFADO\n"
    "UNION ALL\n"
    "SELECT TO_CHAR(PF.CODIGO_MATERIAL), TO_CHAR(PO.CODIGO_PRODUTO), PO.CODIGO_ALMOXARIFADO, COUNT(*), SUM(W.PESO)\n"
    "  FROM KARVO_PCP.TABELA_PCP T\n"
    "  JOIN KARVO_PCP.ORDEM_PRODUCAO O ON O.ID_TABELA_PCP = T.ID_TABELA_PCP\n"
    "  JOIN KARVO_VEN.PRODUTO PO ON PO.SEQUENCIAL_PRODUTO = O.SEQUENCIAL_PRODUTO\n"
    "  JOIN KARVO_VEN.COMPOSICAO C ON C.SEQUENCIAL_PRODUTO_PAI = O.SEQUENCIAL_PRODUTO\n"
    "  JOIN KARVO_VEN.PRODUTO PF ON PF.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO_FILHO\n"
    "  JOIN KARVO_PEC.PESAGEM_DESOSSA W ON W.ID_ORDEM_PRODUCAO = O.ID_ORDEM_PRODUCAO\n"
    " WHERE :tipo = 'EP' AND T.ID_TABELA_PCP = :id_reclassificacao\n"
    "   AND EXISTS (SELECT 1 FROM KARVO_VEN.CONTA_CORRENTE_PRODUTO CC\n"
    "                 JOIN KARVO_MAT.TIPO_MOVIMENTACAO TM ON TM.CODIGO_TIPO_MOVIMENTACAO = CC.CODIGO_TIPO_MOVIMENTACAO\n"
    "                WHERE CC.ID_TABELA_PCP = T.ID_TABELA_PCP AND TM.CLASSIFICACAO = 'R' AND CC.OPERACAO = 'S'\n"
    "                  AND CC.QUANTIDADE > 0 AND CC.QUANTIDADE_ESTOQUE > 0\n"
    "                  AND CC.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO_FILHO\n"
    "                  AND CC.ID_PESAGEM_DESOSSA = W.ID_PESAGEM_DESOSSA)\n"
    " GROUP BY PF.CODIGO_MATERIAL, PO.CODIGO_PRODUTO, PO.CODIGO_ALMOXARIFADO\n"
    ") WHERE CODIGO_PRODUTO_ORIGEM <> CODIGO_PRODUTO_DESTINO\n"
    " ORDER BY CODIGO_PRODUTO_ORIGEM, CODIGO_PRODUTO_DESTINO";

// Turns the id text into a number for binding. The C locale applies, so " 12 " gives 12, while
// "abc", "1,5" and an empty text give 0 instead of an error; the queries then look for id 0.
double numeroOuZero(const QString& id) {
    bool ok = false;
    const double v = id.trimmed().toDouble(&ok);
    return ok ? v : 0;
}

}  // namespace

// Composes in two steps: the head query decides whether there is anything to announce, and the
// item query supplies the lines. A type other than OP, NF, FAT or EP matches no branch and so ends
// as an empty document, not as an error.
net::Json TReclassificacao::Documento(const QString& AId_Reclassificacao, const QString& AOperacao,
                                        const QString& ATipoReclassificacao) {
    // Shared by both statements, so the head and the items can't be selected for different ids or
    // types.
    const hostdb::Params p{{"id_reclassificacao", numeroOuZero(AId_Reclassificacao)},
                           {"tipo", ATipoReclassificacao}};
    auto cabecalho = session_.prepare(QString::fromUtf8(kCabecalho));
    for (const auto& [k, v] : p) cabecalho->bind(k, v);
    cabecalho->execute();
    // No head row means nothing to announce: the empty result makes Post_Reclassificacao answer
    // "OK" without sending.
    if (!cabecalho->next()) return {};
    // Only the first row is used. A shipment can yield a row for each of its orders, and the sort
    // by DATA makes the earliest one the head: orders issued on the 3rd and the 5th give the 3rd.
    net::Json dados = linhaJson(*cabecalho);
    // The head's statement is released before the next one is prepared; this has to stay after
    // linhaJson, which reads the current row from it.
    cabecalho.reset();

    auto itens = session_.prepare(QString::fromUtf8(kItens));
    for (const auto& [k, v] : p) itens->bind(k, v);
    itens->execute();
    // Reads the whole result at once, in the order of origin and then destination product set by
    // the query.
    net::Json linhas = linhasJson(*itens);
    // A head without items is an error, unlike a missing head. It happens, for example, when each
    // candidate line has the same origin and destination product and the outer filter removes them
    // all.
    if (linhas.empty())
        throw std::runtime_error(
            (QString::fromUtf8("Não foi encontrado o item para a Reclassificacao informada: ") + AId_Reclassificacao)
                .toStdString());
    // The lines are moved, not copied, so linhas must not be read after this.
    dados["itens"] = std::move(linhas);

    // The id goes through the number and back, so "0012" becomes "12". Format 'f' with no decimals
    // matters: the default format keeps six significant digits and would write 1234567 as
    // "1.23457e+06".
    net::Json documento = TConexao::RetornaHeadJson(kRecurso, TConexao::RetornaOperacao(AOperacao),
                                                    QString::number(numeroOuZero(AId_Reclassificacao), 'f', 0));
    // The body goes in last, under its own key beside the head's fields, once both queries have
    // succeeded; no partly filled document is returned.
    documento["dados"] = std::move(dados);
    return documento;
}

// The result text is the only outcome channel: callers compare it with "OK" and need not catch
// standard exceptions. "OK" doesn't prove that something was sent, because a disabled resource and
// a missing head row give it too.
QString TReclassificacao::Post_Reclassificacao(const QString& AId_Reclassificacao, const QString& AOperacao,
                                               const QString& ATipoReclassificacao, const QString& AJsonRetorno) {
    try {
        TConexao conexao(session_);
        // Checked before composing, so a disabled resource costs neither of the two document
        // queries and can't fail for lack of items.
        if (!conexao.RecursoHabilitado(kApiWebhooks, kRecurso)) return QStringLiteral("OK");
        const net::Json documento = Documento(AId_Reclassificacao, AOperacao, ATipoReclassificacao);
        // Accepts both forms of "nothing", a null value and an empty container, so that no blank
        // document reaches the service.
        if (documento.is_null() || documento.empty()) return QStringLiteral("OK");
        return PostDocumento(conexao, documento, AId_Reclassificacao, AOperacao, AJsonRetorno);
    } catch (const hostdb::Error& e) {
        // The database error's own message is returned, so this handler has to come before the
        // general one.
        return e.message();
    } catch (const std::exception& e) {
        // Decodes as UTF-8 because Documento encoded its message with toStdString, which writes
        // UTF-8; another decoding would garble the accented letters.
        return QString::fromUtf8(e.what());
    }
}

// Sends a document that already exists and runs neither of the document queries, so a caller can
// compose first and post later over a connection it owns. It doesn't repeat the enabled check or
// the empty test of Post_Reclassificacao; the caller must have made them.
QString TReclassificacao::PostDocumento(TConexao& conexao, const net::Json& documento,
                                        const QString& AId_Reclassificacao, const QString& AOperacao,
                                        const QString& AJsonRetorno) {
    try {
        int status = 0;
        // The service name is looked up inside the try, so a failed lookup is reported as text
        // just like a failed request. The id is passed as the caller wrote it, not in the
        // normalised form used in the head.
        return conexao.RequestJson(kApiWebhooks, QStringLiteral("I"), conexao.RetornaNomeServico(kApiWebhooks, kRecurso),
                                   AId_Reclassificacao, documento, status, AOperacao, AJsonRetorno);
    } catch (const hostdb::Error& e) {
        // Same conversion as in Post_Reclassificacao, repeated here because this method is also
        // public and has to keep the same contract when called directly.
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}

}  // namespace integracao
