// The component console's freight letters, their entry notes, the trip's
// fuelling orders and the ticks of its CT-e grids.
#include "edoc/carta_frete/console_carta_frete.h"
#include "edoc/console/edoc_nativo.h"
#include "edoc/printing/documentos_cte/impressao_documentos_cte.h"

#include <ui/controls.h>
#include <ui/dbgrid.h>

namespace {

// The tick column's change of a grid.
void aoMarcar(TDBGrid* grade, std::function<void()> acao) {
    // The action is copied into the handler of the matching column, so it outlives this call.
    // Names are compared without case, and a grid that has no SEL column is left unchanged.
    for (int i = 0; i < grade->Columns.Count(); ++i)
        if (TColumn* c = grade->Columns.Items(i); c->FieldName().compare(QLatin1String("SEL"), Qt::CaseInsensitive) == 0)
            c->OnEditValueChanged = [acao](TColumn*) { acao(); };
}

}  // namespace

// Both grids and their columns must exist already, because the handlers are hung on the columns
// found at this moment; montarAbasCTe creates them.
void TF_eDoc_Nativo::ligarCartaFrete() {
    aoMarcar(cxGridDBTViagem, [this] { cxGridDBTViagemSelPropertiesEditValueChanged(cxGridDBTViagem); });
    aoMarcar(cxGridDBTCTeAvulso, [this] { cxGridDBTCTeAvulsoSelPropertiesEditValueChanged(cxGridDBTCTeAvulso); });
}

edoc::CartaFrete& TF_eDoc_Nativo::cartaFrete() { return edoc::cartaFreteDoConsole(*this, cartaFrete_); }

void TF_eDoc_Nativo::imprimeCartaFrete(bool p_imprimir) { cartaFrete().imprimeCartaFrete(p_imprimir); }
void TF_eDoc_Nativo::previewAbastecimentoViagem(bool p_imprimir) { cartaFrete().previewAbastecimentoViagem(p_imprimir); }
void TF_eDoc_Nativo::geraNotaEntradaCartaFrete() { cartaFrete().geraNotaEntradaCartaFrete(); }

edoc::ConsoleDocumentosCTe TF_eDoc_Nativo::documentosCTe() {
    // The two callbacks hold this console by pointer, so the returned object must not be used
    // after the console is freed.
    return {[this](bool p) { imprimeCartaFrete(p); }, [this](bool p) { previewAbastecimentoViagem(p); }};
}

// The flag tells the shared routine which grid changed: true for the trip grid, false for the CT-e
// grid.
void TF_eDoc_Nativo::cxGridDBTViagemSelPropertiesEditValueChanged(QObject*) { edoc::marcacaoCTeAlterada(*this, true); }
void TF_eDoc_Nativo::cxGridDBTCTeAvulsoSelPropertiesEditValueChanged(QObject*) {
    edoc::marcacaoCTeAlterada(*this, false);
}
