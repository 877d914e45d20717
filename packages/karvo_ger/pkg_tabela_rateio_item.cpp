// KARVO_GER.PKG_TABELA_RATEIO_ITEM: a payable title's cost split from an
// apportionment table.
#include "package_args.h"
#include "karvo_fin/custo_titulo_pagar.h"
#include "registro.h"

#include <vector>

namespace hostdb {
namespace {

using packages::centavos;
using packages::insereCusto;
using packages::numberArg;

// INCLUIR_CUSTO_TITULO_PAGAR(table, title): the title's rows become one row
// per item of the table by its share of the title's value, to the cent, the
// remainder on the last item. A table without items changes nothing.
QVariant incluirCustoTituloPagar(CallContext& c) {
    const QVariant tabela = numberArg(c.arg(0)), titulo = numberArg(c.arg(1));
    const qint64 total = centavos(c.session.scalar(
        QStringLiteral("SELECT NVL(VALOR, 0) FROM KARVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T"),
        {{QStringLiteral("T"), titulo}}));
    struct Item {
        QVariant empenho, objeto;
        double percentual;
    };
    std::vector<Item> itens;
    auto q = c.session.prepare(
        QStringLiteral("SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, PERCENTUAL FROM KARVO_GER.TABELA_RATEIO_ITEM "
                       " WHERE ID_TABELA_RATEIO = :R ORDER BY ID_TABELA_RATEIO_ITEM"));
    q->bind(QStringLiteral("R"), tabela);
    q->execute();
    while (q->next()) itens.push_back({q->value(0), q->value(1), q->value(2).toDouble()});
    q.reset();
    if (itens.empty()) return {};
    c.session.execute(QStringLiteral("DELETE FROM KARVO_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T"),
                      {{QStringLiteral("T"), titulo}});
    qint64 distribuido = 0;
    for (size_t i = 0; i < itens.size(); ++i) {
        const qint64 parte = i + 1 == itens.size() ? total - distribuido
                                                   : std::llround(double(total) * itens[i].percentual / 100.0);
        distribuido += parte;
        insereCusto(c.session, titulo, itens[i].empenho, itens[i].objeto, parte);
    }
    return {};
}

}  // namespace

namespace packages::karvo_ger {

void registraPkgTabelaRateioItem() {
    const Routine rotinas[] = {
        {QStringLiteral("KARVO_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_CUSTO_TITULO_PAGAR"),
         false,
         2,
         2,
         {},
         incluirCustoTituloPagar},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_ger
}  // namespace hostdb
