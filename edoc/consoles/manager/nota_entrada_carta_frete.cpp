#include "edoc/consoles/manager/nota_entrada_carta_frete.h"

namespace edoc {
namespace {

GeraNotaEntradaCartaFrete& atual() {
    static GeraNotaEntradaCartaFrete g;
    return g;
}

}  // namespace

void defineGeraNotaEntradaCartaFrete(GeraNotaEntradaCartaFrete gera) { atual() = std::move(gera); }

void geraNotaEntradaCartaFrete(TF_eDoc& console) {
    if (atual()) atual()(console);
}

}  // namespace edoc
