#pragma once
// The live-weight negotiation of a lot, without widgets: the net farm weight
// and the real carcass yield of a lot.

namespace purchase {

struct NegociacaoLote {
    double pesoFazendaLiquido = 0;
    double rendimento = 0;  // percent
};

// Net farm weight: 0 when the farm weight is 0 or less, else farm weight −
// slaughter discount. Real yield: slaughter weight / net farm weight × 100,
// halves to even, when the farm and slaughter weights are above 0; 0
// otherwise, and 0 when the net farm weight is 0 (a discount equal to the
// farm weight) rather than a division by zero.
NegociacaoLote calculaNegociacaoLote(double pesoFazenda, double descontoQuilos, double pesoAbate);

}  // namespace purchase
