#pragma once
// Forms of the billing screens that live in other units: the settlement
// header, the real-settlement view and the recalculation on the price list.
// Each unit fills its entry when it is linked in; until then the button or
// menu item that opens the form stays disabled and its key does nothing.

#include <QString>
#include <QVariant>

#include <functional>

class TForm;

namespace billing {

struct TelasFaturamento {
    // TF_FaturamentoDetalhe over the list's current order: created with the
    // application as owner, shown modally, released.
    std::function<void()> FaturamentoDetalhe;
    // TF_FaturamentoDetalheSituacao, owned by the shortcuts window.
    std::function<void(TForm* owner)> FaturamentoDetalheSituacao;
    // TF_CalculoFaturamentoEntrada of the settlement item dialog's current lot.
    std::function<void(TForm* owner)> CalculoFaturamentoEntrada;
    // The settlement header's current aliquota_funrural (while it is open).
    std::function<QVariant()> AliquotaFunrural;
};

TelasFaturamento& telas();

// Fills FaturamentoDetalhe with the settlement header unless it is set; the
// list calls it when it is created, which links the header's unit in.
void registraFaturamentoDetalhe();
// Fills FaturamentoDetalheSituacao with the real-settlement view unless it is set.
void registraFaturamentoDetalheSituacao();
// Fills CalculoFaturamentoEntrada with the recalculation on the price list unless it is set.
void registraCalculoFaturamentoEntrada();

}  // namespace billing
