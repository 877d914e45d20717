/*
 * Turns a lot's three weights into its net farm weight and yield.
 */
#include "purchase/orders/live_weight/negociacao_peso_vivo_calculo.h"

#include "purchase/orders/lots/lote_abate_calculo.h"

namespace purchase {

NegociacaoLote calculaNegociacaoLote(double pesoFazenda, double descontoQuilos, double pesoAbate) {
    NegociacaoLote n;
    n.pesoFazendaLiquido = pesoFazenda <= 0 ? 0 : pesoFazenda - descontoQuilos;
    // A discount above the farm weight gives a negative net weight and a yield of 0.
    if (pesoFazenda > 0 && pesoAbate > 0 && n.pesoFazendaLiquido > 0)
        n.rendimento = round2(pesoAbate / n.pesoFazendaLiquido * 100.0);
    return n;
}

}  // namespace purchase
