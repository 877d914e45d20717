#pragma once
// The openings of the settlement report form and the rules they follow.

#include <QString>
#include <QVariant>

#include <vector>

class TF_OrdemCompraDetalhe;
class TF_OrdemCompraDetalheRelAdiantamento;
class TSpeedButton;
class QWidget;

namespace hostdb {
class Session;
}

namespace purchase {

// The lots that share a settlement (not in situation 'C') with the lot, or
// the lot alone.
std::vector<QVariant> lotesDoAcerto(hostdb::Session& s, const QVariant& lote);
// The number a label shows ("1,50 %"); 0 when it shows none.
double numeroDoRotulo(const QString& texto);
// Fills the selection list under key 1 from the detail's lot grid: the
// focused lot's settlement lots, or with a single receipt those of the
// selected rows (all the lots with fewer than two selected); the grid goes
// back to its lot afterwards, also on failure.
void listaLotesRelatorio(TF_OrdemCompraDetalhe& d, bool reciboUnico);
// "Imprimir Acerto": binds the button and makes the lot grid multi-select.
void ligaRelatorioAcerto(TF_OrdemCompraDetalhe& d, TSpeedButton* botao);
// The form as billing opens it, not yet shown.
TF_OrdemCompraDetalheRelAdiantamento* criaRelatorioAcertoEmail(QWidget* owner, const QVariant& ordemCompra);

}  // namespace purchase
