#pragma once
// The entry note of the selected CT-e's freight letter, generated after the
// documents print of the CT-e and trip tabs. The freight-letter work
// registers it; until then nothing happens.

#include <functional>

class TF_eDoc;

namespace edoc {

using GeraNotaEntradaCartaFrete = std::function<void(TF_eDoc& console)>;
void defineGeraNotaEntradaCartaFrete(GeraNotaEntradaCartaFrete gera);
void geraNotaEntradaCartaFrete(TF_eDoc& console);

}  // namespace edoc
