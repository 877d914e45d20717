#pragma once
// "Adiantamento Ordem Compra Matéria-Prima": the print of the advance being
// changed in its dialog, with the order's agent, rancher and property.

class TF_OrdemCompraAdiantamento;
class TQuery;

namespace report {
class Document;
}

namespace purchase {

// Builds the report of the dialog's current advance of the order `ordem`.
void relatorioAdiantamento(report::Document& doc, const TF_OrdemCompraAdiantamento& dialogo, TQuery* ordem);

}  // namespace purchase
