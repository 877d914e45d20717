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

// Spreads `valor` over the note's items into `coluna`, in proportion to
// their VALOR_TOTAL, each share rounded to the cent; the cents left over go
// to the largest item (the first of equals). A note whose items total 0 puts
// the whole value on its first item.
void rateiaPorItem(Session& s, const QVariant& nota, double valor, const char* coluna) {
    std::vector<std::pair<QVariant, double>> itens;
    {
        auto q = s.prepare(
            "SELECT SEQUENCIAL_ITEM_NOTA_SERVICO, NVL(VALOR_TOTAL, 0) FROM KARVO_MAT.ITEM_NOTA_SERVICO "
            "WHERE SEQUENCIAL_NOTA_SAIDA = :N ORDER BY SEQUENCIAL_ITEM_NOTA_SERVICO");
        q->bind("N", nota);
        q->execute();
        while (q->next()) itens.emplace_back(q->value(0), q->value(1).toDouble());
    }
    if (itens.empty()) return;
    double soma = 0;
    std::size_t maior = 0;
    for (std::size_t i = 0; i < itens.size(); ++i) {
        soma += itens[i].second;
        if (itens[i].second > itens[maior].second) maior = i;
    }
    const long long total = std::llround(valor * 100);
    std::vector<long long> partes(itens.size(), 0);
    long long repartido = 0;
    if (soma > 0)
        for (std::size_t i = 0; i < itens.size(); ++i) {
            partes[i] = std::llround(double(total) * itens[i].second / soma);
            repartido += partes[i];
        }
    partes[maior] += total - repartido;
    const QString sql = QStringLiteral("UPDATE KARVO_MAT.ITEM_NOTA_SERVICO SET %1 = :V "
                                       "WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = :I")
                            .arg(QLatin1String(coluna));
    for (std::size_t i = 0; i < itens.size(); ++i)
        s.execute(sql, {{"V", double(partes[i]) / 100}, {"I", itens[i].first}});
}

// RATEIO_VALOR_DESCONTO(nota): the sum of the note's discount rows
// (KARVO_MAT.NOTA_SAIDA_DESCONTO.VALOR) spread over its items'
// VALOR_DESCONTO_RATEIO as above; without discount rows the items get 0.
QVariant rateioValorDesconto(CallContext& c) {
    const QVariant nota = packages::numberArg(c.arg(0));
    const double desconto = c.session
                                .scalar("SELECT NVL(SUM(VALOR), 0) FROM KARVO_MAT.NOTA_SAIDA_DESCONTO "
                                        "WHERE SEQUENCIAL_NOTA_SAIDA = :N",
                                        {{"N", nota}})
                                .toDouble();
    rateiaPorItem(c.session, nota, desconto, "VALOR_DESCONTO_RATEIO");
    return {};
}

// RATEIO_VALOR_FRETE(nota): the note's FRETE spread over its items'
// VALOR_FRETE as above; a note without freight leaves its items at 0.
QVariant rateioValorFrete(CallContext& c) {
    const QVariant nota = packages::numberArg(c.arg(0));
    const double frete = c.session
                             .scalar("SELECT NVL(FRETE, 0) FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N",
                                     {{"N", nota}})
                             .toDouble();
    rateiaPorItem(c.session, nota, frete, "VALOR_FRETE");
    return {};
}

}  // namespace

namespace packages::karvo_mat {

void registraPkgItemNotaServico() {
    const Routine rotinas[] = {
        {"KARVO_MAT.PKG_ITEM_NOTA_SERVICO.SOMA_IPI_BASE_CALCULO_ICMS", true, 3, 3, {}, somaIpiBaseCalculoIcms},
        {"KARVO_MAT.PKG_ITEM_NOTA_SERVICO.RATEIO_VALOR_DESCONTO", false, 1, 1, {}, rateioValorDesconto},
        {"KARVO_MAT.PKG_ITEM_NOTA_SERVICO.RATEIO_VALOR_FRETE", false, 1, 1, {}, rateioValorFrete},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_mat
}  // namespace hostdb
