/*
 * Fits the shared cancellation dialog to the component console. The constructor gives the base's
 * console settings the selected-note query and a function that copies the answers into the public
 * fields before calling the owner's callback. On showing, the reasons are cleared and the
 * parameter is read before the base class runs its own show step.
 */
#include "edoc/consoles/component/cancelamento_nativo.h"

#include <data/data.h>
#include <ui/controls.h>

#include <QRadioButton>

TF_eDocNFeCancelamento::TF_eDocNFeCancelamento(QWidget* AOwner, TQuery* Q_NFeSelecionada, TQuery* Q_ParametrosVendas,
                                               bool pTabRomaneioVisible, Callback pProcedure)
    : TF_eDocCancelamento(AOwner),
      vQ_NFeSelecionada(Q_NFeSelecionada),
      vQ_ParametrosVendas(Q_ParametrosVendas),
      vTabRomaneioVisible(pTabRomaneioVisible),
      pProcedure_(std::move(pProcedure)) {
    setObjectName("F_eDocNFeCancelamento");
    // The manager console's global names its own dialog only.
    if (F_eDocCancelamento == this) F_eDocCancelamento = nullptr;
    console.selecao = vQ_NFeSelecionada;
    console.notaFaturamento = vTabRomaneioVisible;
    console.dadosCancelamento = [this](const QString&, const QString&, int reimprime, int, int, bool cancelar) {
        vReimprime = reimprime;
        vCancelar = cancelar;
        if (pProcedure_) pProcedure_(this);
    };
}

void TF_eDocNFeCancelamento::FormShow(QObject* Sender) {
    // No reason is checked on showing.
    for (QRadioButton* r : {rdbDesistenciaVenda, rdbNovoFaturamento}) {
        // Qt refuses to uncheck the checked button of an exclusive group, so exclusivity is lifted
        // while clearing.
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
    TQuery* p = vQ_ParametrosVendas;
    // A null, closed or empty query gives 0.
    console.utilizaNFe = p && p->Active() && !p->IsEmpty() ? p->FieldByName("utiliza_nfe")->AsInteger() : 0;
    TF_eDocCancelamento::FormShow(Sender);
}

bool TF_eDocNFeCancelamento::transferenciaPorDocumento() const { return rdbNovoFaturamento->isChecked(); }
