#pragma once
// The component console's cancellation state and the least of its
// cancellation dialog: the public answers the console reads, the callback
// that copies them, and the showing a screen of its own will give it. Until
// that screen exists the console's "Cancela" stays disabled.

#include <QObject>
#include <QString>

#include <functional>

class TQuery;
class TF_eDoc_Nativo;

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

class TF_eDocNFeCancelamento : public QObject {
public:
    using Callback = std::function<void(QObject* sender)>;
    TF_eDocNFeCancelamento(QObject* owner, Callback callback, TF_eDoc_Nativo* console, bool romaneioVisivel,
                           TQuery* parametrosVendas, TQuery* selecao);

    // Shows the dialog; the answers are set when it closes.
    void ShowModal();
    // Confirm and exit: both hand the dialog to the callback.
    void B_OKClick();
    void B_SairClick();
    void validaReimpressao(const QString&) {}

    int vReimprime = 0;
    QString vMotivoCancelamento;
    bool vCancelar = false;
    int vRecepcaoFisica = 0;
    int vPedidoDestino = 0;
    bool vVariosDocumentosComLeitor = false;
    QString MemoJustificativaCancelamento;
    int imprime = 0;  // 0 whole note, 1 form
    bool romaneioVisivel = false;
    TQuery* Q_ParametrosVendas = nullptr;
    TQuery* Q_NFeSelecionada = nullptr;

    // What showing does; none until the dialog's screen exists (tests answer through it).
    static std::function<void(TF_eDocNFeCancelamento&)>& mostrar();

private:
    Callback callback_;
};
