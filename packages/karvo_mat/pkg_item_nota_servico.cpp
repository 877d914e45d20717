// KARVO_MAT.PKG_ITEM_NOTA_SERVICO: tax rules of outgoing-note items.
#include "package_args.h"
#include "registro.h"

#include <cmath>
#include <utility>
#include <vector>

namespace hostdb {
namespace {

// SOMA_IPI_BASE_CALCULO_ICMS(categoria, cliente, produto): 1 when the IPI
// value joins the ICMS base. Rule: the order category's SOMA_IPI_BASE_ICMS is 1.
QVariant somaIpiBaseCalculoIcms(CallContext& c) {
    const QVariant flag = c.session.scalar(
        "SELECT NVL(SOMA_IPI_BASE_ICMS, 0) FROM KARVO_VEN.CATEGORIA_PEDIDO "
        " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA",
        {{"CATEGORIA", c.arg(0)}});
    return flag.toInt() == 1 ? 1 : 0;
}

// RATEIO_VALOR_DESCONTO(nota): spreads the note's discount rows over its
// items. Rule: the sum of KARVO_MAT.NOTA_SAIDA_DESCONTO.VALOR for the note goes
// to the items' VALOR_DESCONTO_RATEIO in proportion to their VALOR_TOTAL, each
// share rounded to the cent; the cents left over go to the largest item (the
// first of equals). Items of a note without discount rows get 0; a note whose
// items total 0 puts the whole discount on its first item.
QVariant rateioValorDesconto(CallContext& c) {
    const QVariant nota = packages::numberArg(c.arg(0));
    const double desconto = c.session
                                .scalar("SELECT NVL(SUM(VALOR), 0) FROM KARVO_MAT.NOTA_SAIDA_DESCONTO "
                                        "WHERE SEQUENCIAL_NOTA_SAIDA = :N",
                                        {{"N", nota}})
                                .toDouble();
    std::vector<std::pair<QVariant, double>> itens;
    {
        auto q = c.session.prepare(
            "SELECT SEQUENCIAL_ITEM_NOTA_SERVICO, NVL(VALOR_TOTAL, 0) FROM KARVO_MAT.ITEM_NOTA_SERVICO "
            "WHERE SEQUENCIAL_NOTA_SAIDA = :N ORDER BY SEQUENCIAL_ITEM_NOTA_SERVICO");
        q->bind("N", nota);
        q->execute();
        while (q->next()) itens.emplace_back(q->value(0), q->value(1).toDouble());
    }
    if (itens.empty()) return {};
    double soma = 0;
    std::size_t maior = 0;
    for (std::size_t i = 0; i < itens.size(); ++i) {
        soma += itens[i].second;
        if (itens[i].second > itens[maior].second) maior = i;
    }
    const long long total = std::llround(desconto * 100);
    std::vector<long long> partes(itens.size(), 0);
    long long repartido = 0;
    if (soma > 0)
        for (std::size_t i = 0; i < itens.size(); ++i) {
            partes[i] = std::llround(double(total) * itens[i].second / soma);
            repartido += partes[i];
        }
    partes[maior] += total - repartido;
    for (std::size_t i = 0; i < itens.size(); ++i)
        c.session.execute("UPDATE KARVO_MAT.ITEM_NOTA_SERVICO SET VALOR_DESCONTO_RATEIO = :V "
                          "WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = :I",
                          {{"V", double(partes[i]) / 100}, {"I", itens[i].first}});
    return {};
}

}  // namespace

namespace packages::karvo_mat {

void registraPkgItemNotaServico() {
    const Routine rotinas[] = {
        {"KARVO_MAT.PKG_ITEM_NOTA_SERVICO.SOMA_IPI_BASE_CALCULO_ICMS", true, 3, 3, {}, somaIpiBaseCalculoIcms},
        {"KARVO_MAT.PKG_ITEM_NOTA_SERVICO.RATEIO_VALOR_DESCONTO", false, 1, 1, {}, rateioValorDesconto},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_mat
}  // namespace hostdb
