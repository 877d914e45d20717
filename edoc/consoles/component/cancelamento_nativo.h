#pragma once
// The component console's cancellation state and its cancellation dialog
// "Cancelamento": the justification and, for shipment invoices whose boxes
// went through the box reader, the reason (a withdrawal names its closed
// physical reception; a new billing moves the boxes to a destination order
// first). The dialog cancels nothing: on OK and on Sair it fills its public
// answers and calls the console's callback with itself as sender.

#include "edoc/consoles/manager/cancelamento_dialogo.h"

#include <QString>

#include <functional>

class TQuery;

namespace edoc {

// The answers of the last cancellation dialog, kept by the console.
struct EstadoCancelamento {
    QString justificativa;
    bool confirmado = false;
    int reimprime = 0;
    QString motivo;
    int recepcaoFisica = 0;
    int pedidoDestino = 0;
};

}  // namespace edoc

class TF_eDocNFeCancelamento : public TF_eDocCancelamento {
    Q_OBJECT
public:
    using Callback = std::function<void(QObject* sender)>;
    TF_eDocNFeCancelamento(QWidget* AOwner, TQuery* Q_NFeSelecionada, TQuery* Q_ParametrosVendas,
                           bool pTabRomaneioVisible, Callback pProcedure);

    // The answers the callback reads (with vMotivoCancelamento, vRecepcaoFisica and vPedidoDestino).
    int vReimprime = 0;
    bool vCancelar = false;

    void informacoesCancelamento(QObject*) {}
    void FormShow(QObject* Sender) override;

protected:
    // With the grid, only a new billing needs every row's boxes transferred.
    bool transferenciaPorDocumento() const override;

private:
    TQuery* vQ_NFeSelecionada;
    TQuery* vQ_ParametrosVendas;
    bool vTabRomaneioVisible;
    Callback pProcedure_;
};
