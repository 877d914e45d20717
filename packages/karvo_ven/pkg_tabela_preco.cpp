// KARVO_VEN.PKG_TABELA_PRECO: the price policy of a product in a price table
// and its table price.
#include "karvo_ven/pkg_tabela_preco.h"

#include "package_args.h"
#include "registro.h"

namespace hostdb {
namespace packages::karvo_ven {

PoliticaPreco PplTabelaPreco(Session& s, const ArgumentosPolitica& a) {
    PoliticaPreco p;
    auto q = s.prepare(QStringLiteral(
        "SELECT IP.PRECO, NVL(T.TABELA_PRECO_BASE, 0), IP.PRECO_LIBERADO, IP.PRECO_PROMOCAO, IP.PESO_MINIMO_NEGOCIADO,\n"
        "       B.NUMERO_TABELA, BP.SEQUENCIAL_PRODUTO, BP.PRECO\n"
        "  FROM KARVO_VEN.ITEM_PRECO IP\n"
        "  JOIN KARVO_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = IP.SEQUENCIAL_TABELA_PRECO\n"
        "  LEFT JOIN KARVO_VEN.TABELA_PRECO B ON B.SEQUENCIAL_TABELA_PRECO = T.TABELA_PRECO_BASE\n"
        "  LEFT JOIN KARVO_VEN.ITEM_PRECO BP ON BP.SEQUENCIAL_TABELA_PRECO = B.SEQUENCIAL_TABELA_PRECO\n"
        "                                    AND BP.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
        " WHERE IP.SEQUENCIAL_TABELA_PRECO = :T AND IP.SEQUENCIAL_PRODUTO = :P"));
    q->bind(QStringLiteral("T"), numberArg(a.tabela));
    q->bind(QStringLiteral("P"), numberArg(a.produto));
    q->execute();
    if (!q->next()) return p;
    p.PRECO_MINIMO = q->value(0);
    p.TABELA_PRECO_BASE = q->value(1);
    p.PRECO_LIBERADO = q->value(2);
    p.PRECO_PROMOCAO = q->value(3);
    p.PESO_MINIMO_NEGOCIADO = q->value(4);
    if (p.TABELA_PRECO_BASE.toLongLong() != 0) {
        p.NUMERO_TABELA_BASE = q->value(5);
        p.SEQUENCIAL_PRODUTO_BASE = q->value(6);
        p.PRECO_BASE = q->value(7);
    }
    return p;
}

}  // namespace packages::karvo_ven

namespace {

using packages::numberArg;

// valor_unitario_tabela(table, product, line, condition, client, region):
// the product's price in the table; Null when the table does not price it.
// Line, condition, client and region do not change it.
QVariant valorUnitarioTabela(CallContext& c) {
    return c.session.scalar(QStringLiteral("SELECT PRECO FROM KARVO_VEN.ITEM_PRECO "
                                           " WHERE SEQUENCIAL_TABELA_PRECO = :T AND SEQUENCIAL_PRODUTO = :P"),
                            {{QStringLiteral("T"), numberArg(c.arg(0))}, {QStringLiteral("P"), numberArg(c.arg(1))}});
}

}  // namespace

namespace packages::karvo_ven {

void registraPkgTabelaPreco() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_VEN.PKG_TABELA_PRECO.VALOR_UNITARIO_TABELA"), true, 2, 6, {}, valorUnitarioTabela},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_ven
}  // namespace hostdb
