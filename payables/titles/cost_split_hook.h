#pragma once
// Regenerates the cost split of the title being edited after its value
// changed. Does nothing until the cost split of a title exists.

class TF_Titulo_Pagar_Detalhe;

namespace payables {

inline void regeraCustoTitulo(TF_Titulo_Pagar_Detalhe& /*editor*/) {}

}  // namespace payables
