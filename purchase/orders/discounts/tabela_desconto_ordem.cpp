/*
 * Keeps an order's own copies of the general discount rows in step with the species of its items.
 * The insert side first lists the general rows the order still lacks and then copies them one at a
 * time through the single-row function, which checks again for an existing copy. The delete side
 * first looks for another item with the same species and removes the copies when there is none.
 * Nothing here commits or rolls back, so the caller's transaction decides whether the rows stay.
 */
#include "purchase/orders/discounts/tabela_desconto_ordem.h"

#include <hostdb/hostdb.h>

#include <vector>

namespace purchase {

// The percentage comes from the order's copy and the remaining descriptive columns from the
// general row, so a rate changed in the order shows here while the general table keeps its own.
// Type and quality are outer joined because a general row may have neither. The header's extern
// declaration, included above, gives this constant external linkage.
const char* const kTabelaDescontoOrdem = R"(SELECT /*PRG# 3362*/ OTD.ID_OC_TABELA_DESCONTO, OTD.ID_ORDEM_COMPRA_GADO,
       OTD.ID_TABELA_DESCONTO, TD.CODIGO_EMPRESA, TO_CHAR(TD.CODIGO_EMPRESA, '09') || ' - ' || EM.RAZAO_SOCIAL DESC_EMPRESA,
       TD.ID_CLASSIFICACAO_PESAGEM, CP.DESCRICAO DESC_CLASSIFICACAO_PESAGEM, CP.PESO_INICIAL, CP.PESO_FINAL,
       CP.ID_ESPECIE_GADO, EG.DESCRICAO DESC_ESPECIE_GADO, TD.ID_TIPIFICACAO_GADO, TG.DESCRICAO DESC_TIPIFICACAO_GADO,
       TD.ID_QUALIDADE_CARCACA, QC.DESCRICAO DESC_QUALIDADE_CARCACA, OTD.PERCENTUAL_DESCONTO, OTD.DATA_ALTERACAO,
       OTD.USUARIO_ALTERACAO, OTD.DATA_CRIACAO, OTD.USUARIO_CRIACAO
  FROM KARVO_PEC.ORDEM_COMPRA_TABELA_DESCONTO OTD
  JOIN KARVO_PEC.TABELA_DESCONTO TD ON TD.ID_TABELA_DESCONTO = OTD.ID_TABELA_DESCONTO
  JOIN KARVO_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = TD.CODIGO_EMPRESA
  JOIN KARVO_PEC.CLASSIFICACAO_PESAGEM CP ON CP.ID_CLASSIFICACAO_PESAGEM = TD.ID_CLASSIFICACAO_PESAGEM
  JOIN KARVO_PEC.ESPECIE_GADO EG ON EG.ID_ESPECIE_GADO = CP.ID_ESPECIE_GADO
  LEFT JOIN KARVO_PEC.TIPIFICACAO_GADO TG ON TG.ID_TIPIFICACAO_GADO = TD.ID_TIPIFICACAO_GADO
  LEFT JOIN KARVO_PEC.QUALIDADE_CARCACA QC ON QC.ID_QUALIDADE_CARCACA = TD.ID_QUALIDADE_CARCACA
 WHERE OTD.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO)";

namespace {

// General rows of the company and species that the order has no copy of.
const char* const kFaltantes = R"(SELECT /*PRG# 3362*/ TD.ID_TABELA_DESCONTO
  FROM KARVO_PEC.TABELA_DESCONTO TD, KARVO_PEC.CLASSIFICACAO_PESAGEM CP
 WHERE CP.ID_CLASSIFICACAO_PESAGEM = TD.ID_CLASSIFICACAO_PESAGEM AND TD.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND CP.ID_ESPECIE_GADO = :ID_ESPECIE_GADO
   AND NOT EXISTS (SELECT 1 FROM KARVO_PEC.ORDEM_COMPRA_TABELA_DESCONTO OTD
                    WHERE OTD.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO
                      AND OTD.ID_TABELA_DESCONTO = TD.ID_TABELA_DESCONTO)
 ORDER BY TD.ID_CLASSIFICACAO_PESAGEM, TD.ID_TIPIFICACAO_GADO, TD.ID_QUALIDADE_CARCACA, TD.ID_TABELA_DESCONTO)";

}  // namespace

bool copiaTabelaDesconto(hostdb::Session& s, const QVariant& idTabelaDesconto, const QVariant& ordem) {
    // The existence test is part of the INSERT itself, so a repeated call inserts no row and
    // returns false instead of duplicating the copy. An id that matches no general row gives false
    // too.
    return s.execute(
               "INSERT INTO KARVO_PEC.ORDEM_COMPRA_TABELA_DESCONTO (ID_OC_TABELA_DESCONTO, ID_TABELA_DESCONTO, "
               "ID_ORDEM_COMPRA_GADO, PERCENTUAL_DESCONTO, DATA_CRIACAO, USUARIO_CRIACAO) "
               "SELECT KARVO_PEC.SQ_ORDEM_COMPRA_TABELA_DESCONT.NEXTVAL, TD.ID_TABELA_DESCONTO, :ORDEM, "
               "TD.PERCENTUAL_DESCONTO, SYSDATE, USER FROM KARVO_PEC.TABELA_DESCONTO TD "
               "WHERE TD.ID_TABELA_DESCONTO = :ID AND NOT EXISTS (SELECT 1 FROM "
               "KARVO_PEC.ORDEM_COMPRA_TABELA_DESCONTO X WHERE X.ID_ORDEM_COMPRA_GADO = :ORDEM "
               "AND X.ID_TABELA_DESCONTO = TD.ID_TABELA_DESCONTO)",
               {{"ORDEM", ordem}, {"ID", idTabelaDesconto}}) > 0;
}

int insereTabelaDescontoEspecie(hostdb::Session& s, const QVariant& ordem, const QVariant& especie,
                                const QVariant& empresa) {
    // The ids are read to the end and the statement is released at the closing brace before the
    // first insert, because the query reads the same table that the copies go into.
    std::vector<QVariant> ids;
    {
        auto st = s.prepare(kFaltantes);
        st->bind("CODIGO_EMPRESA", empresa);
        st->bind("ID_ESPECIE_GADO", especie);
        st->bind("ID_ORDEM_COMPRA_GADO", ordem);
        st->execute();
        while (st->next()) ids.push_back(st->value(0));
    }
    // Counts real inserts. With 5 general rows for the species and 2 already in the order, the
    // query gives 3 ids and the result is 3; a second call finds none and returns 0.
    int n = 0;
    for (const QVariant& id : ids) n += copiaTabelaDesconto(s, id, ordem) ? 1 : 0;
    return n;
}

int excluiTabelaDescontoEspecie(hostdb::Session& s, const QVariant& item, const QVariant& ordem,
                                const QVariant& especie, const QVariant& empresa) {
    // A null item becomes -1 through NVL. Without it the comparison with null would match no row,
    // the count would be 0 and the copies would go even though items still use the species.
    const int outros = s.scalar("SELECT COUNT(*) FROM KARVO_PEC.ITEM_ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :O "
                                "AND ID_ESPECIE_GADO = :S AND ID_ITEM_ORDEM_COMPRA_GADO <> NVL(:I, -1)",
                                {{"O", ordem}, {"S", especie}, {"I", item}})
                           .toInt();
    if (outros > 0) return 0;
    // Removes the species' copies for this company, including those whose percentage was changed
    // in the order.
    return s.execute(
        "DELETE FROM KARVO_PEC.ORDEM_COMPRA_TABELA_DESCONTO WHERE ID_ORDEM_COMPRA_GADO = :O AND ID_TABELA_DESCONTO IN "
        "(SELECT TD.ID_TABELA_DESCONTO FROM KARVO_PEC.TABELA_DESCONTO TD, KARVO_PEC.CLASSIFICACAO_PESAGEM CP "
        "WHERE CP.ID_CLASSIFICACAO_PESAGEM = TD.ID_CLASSIFICACAO_PESAGEM AND TD.CODIGO_EMPRESA = :E "
        "AND CP.ID_ESPECIE_GADO = :S)",
        {{"O", ordem}, {"E", empresa}, {"S", especie}});
}

}  // namespace purchase
