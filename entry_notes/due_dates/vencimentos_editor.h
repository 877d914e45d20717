#pragma once
// The due dates on the note editor's first tab: "Inclui Vencimento",
// "Modifica Vencimento" and "Exclui Vencimento" over the note's payable
// titles, through the payable-title list and editor, and the promissory-note
// prints of the chosen due date.

#include <QObject>

#include <functional>

class TF_NotaEntradaDetalhe;
class TF_Titulo_Pagar;
class TPromissoriasNota;
class TSpeedButton;
class QVariant;

class TVencimentosNota : public QObject {
    Q_OBJECT
public:
    // Puts the three buttons on the due dates' bar and takes over the due
    // dates' query, its grid's double click and the print buttons.
    explicit TVencimentosNota(TF_NotaEntradaDetalhe* editor);

    TSpeedButton* SpeedButton10;  // "Inclui Vencimento"
    TSpeedButton* SpeedButton11;  // "Modifica Vencimento"
    TSpeedButton* SpeedButton12;  // "Exclui Vencimento"
    TPromissoriasNota* Promissorias;

    void SpeedButton10Click(QObject* Sender);
    void SpeedButton11Click(QObject* Sender);
    void SpeedButton12Click(QObject* Sender);
    void Q_Titulo_PagarAfterOpen();
    // After the editor's show: the actions follow its read-only state.
    void Habilita();
    void ReabreTitulos();

private:
    // The payable-title list, unshown, on one title (or 1 for a new one).
    TF_Titulo_Pagar* preparaLista(const QVariant& chave, bool existente);
    void liberaLista(TF_Titulo_Pagar* lista);
    // Runs `acao` on the prepared list, then frees it and reopens the due dates, also on failure.
    void naLista(const QVariant& chave, bool existente, const std::function<void(TF_Titulo_Pagar&)>& acao);
    TF_NotaEntradaDetalhe* editor_;
};
