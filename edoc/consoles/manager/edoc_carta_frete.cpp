// The manager console's freight letters (behind its print entry), their
// entry notes, the trip's fuelling orders and the ticks of its
// CT-e grids.
#include "edoc/consoles/shared/console_carta_frete.h"
#include "edoc/consoles/manager/edoc.h"
#include "edoc/consoles/manager/nota_entrada_carta_frete.h"
#include "edoc/prints/cte_documents/impressao_documentos_cte.h"

#include <ui/controls.h>
#include <ui/dbgrid.h>

void TF_eDoc::ligarCartaFrete() {
    cartaFrete = [this](bool p_imprimir) { cartasFrete().imprimeCartaFrete(p_imprimir); };
    // The documents button's entry notes of the letters its print left.
    edoc::defineGeraNotaEntradaCartaFrete([](TF_eDoc& console) { console.geraNotaEntradaCartaFrete(); });
    auto aoMarcar = [](TcxGridDBTableView* view, std::function<void()> acao) {
        if (TcxGridDBColumn* c = view->GetColumnByFieldName(QStringLiteral("SEL")))
            c->column()->OnEditValueChanged = [acao](TColumn*) { acao(); };
    };
    aoMarcar(cxGridDBTViagem, [this] { cxGridDBTViagemSelPropertiesEditValueChanged(cxGridDBTViagem); });
    aoMarcar(cxGridDBTCTeAvulso, [this] { cxGridDBTCTeAvulsoSelPropertiesEditValueChanged(cxGridDBTCTeAvulso); });
}

edoc::CartaFrete& TF_eDoc::cartasFrete() { return edoc::cartaFreteDoConsole(*this, cartaFrete_); }

void TF_eDoc::previewAbastecimentoViagem(bool p_imprimir) { cartasFrete().previewAbastecimentoViagem(p_imprimir); }
void TF_eDoc::geraNotaEntradaCartaFrete() { cartasFrete().geraNotaEntradaCartaFrete(); }

edoc::ConsoleDocumentosCTe TF_eDoc::documentosCTe() {
    return {[this](bool p) { imprimeCartaFrete(p); }, [this](bool p) { previewAbastecimentoViagem(p); }};
}

void TF_eDoc::cxGridDBTViagemSelPropertiesEditValueChanged(QObject*) { edoc::marcacaoCTeAlterada(*this, true); }
void TF_eDoc::cxGridDBTCTeAvulsoSelPropertiesEditValueChanged(QObject*) { edoc::marcacaoCTeAlterada(*this, false); }
