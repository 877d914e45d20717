#pragma once
// KARVO_VEN.PKG_TABELA_PRECO: the price policy of a product in a price table
// and its table price. The screens read the policy's row through
// PplTabelaPreco; the database calls valor_unitario_tabela in SQL.

#include "packages/api.h"

#include <hostdb/hostdb.h>

#include <QVariant>

namespace hostdb::packages::karvo_ven {

// The arguments of PPL_TABELA_PRECO, in its order.
struct ArgumentosPolitica {
    QVariant tabela, produto, empresa, cliente, condicao, emissao, linha, regiao, representante, especie, secao, peso;
};

// The policy's row: the eight columns the order's price check reads.
struct PoliticaPreco {
    QVariant PRECO_MINIMO, TABELA_PRECO_BASE, SEQUENCIAL_PRODUTO_BASE, NUMERO_TABELA_BASE, PRECO_BASE, PRECO_LIBERADO,
        PRECO_PROMOCAO, PESO_MINIMO_NEGOCIADO;
};

// PPL_TABELA_PRECO: PRECO_MINIMO is the product's price in the table, with
// its released and promotion prices and negotiated minimum weight; a table
// with a base table (TABELA_PRECO_BASE not 0) gives the base table's number
// and, when the base table prices the product, the product as
// SEQUENCIAL_PRODUTO_BASE and that price as PRECO_BASE (both Null when it
// does not). Company, client, condition, date, line, region, representative,
// species, section and weight do not change the price. A product the table
// does not price gives an empty row (every column Null).
KARVO_PACKAGES_API PoliticaPreco PplTabelaPreco(Session& s, const ArgumentosPolitica& a);

}  // namespace hostdb::packages::karvo_ven
