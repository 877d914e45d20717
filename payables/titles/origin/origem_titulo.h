#pragma once
// The origin of a payable title in its editor: the entry-note page (or the
// compensations of an advance), the unlinking of notes when the origin moves
// away from them, and the titles that pay one of its notes.

#include <QObject>
#include <QString>

class TDataSource;
class TDBRadioGroup;
class TDBGrid;
class TF_Titulo_Pagar_Detalhe;
class TGroupBox;
class TLabel;
class TPanel;
class TQuery;
class TSpeedButton;
class TTabSheet;

namespace hostdb {
class Session;
}

namespace payables {
// Unlinks the title from its entry notes at once: its own note and every
// due-date row of it, in one transaction.
void DesvinculaNotasTitulo(hostdb::Session& s, const QVariant& titulo);
}  // namespace payables

class TOrigemTitulo : public QObject {
    Q_OBJECT
public:
    explicit TOrigemTitulo(TF_Titulo_Pagar_Detalhe& editor);

    // The origin items; "Acadêmico" only with the academic configuration.
    static void MontaItensOrigem(TDBRadioGroup& grupo);
    // The item index of an origin value, -1 when the group has none.
    static int IndiceOrigem(const TDBRadioGroup& grupo, const QString& valor);

    TTabSheet* TabSheet6;
    TPanel* p_Total;
    TGroupBox* gbNotaEntrada;
    TGroupBox* gbTipoBaixa;
    TSpeedButton* SpeedButton6;
    TSpeedButton* B_AnexosNotaEntrada;
    TDBGrid* DBGrid_NotaEntrada;
    TDBGrid* DBGrid_TipoBaixa;
    TQuery* Q_NotaEntrada;
    TQuery* Q_TipoBaixa;
    TDataSource* DS_NotaEntrada;
    TDataSource* DS_TipoBaixa;
    TLabel* L_ValorTitulo;
    TLabel* L_Compensado;
    TLabel* L_Ressarcido;
    TLabel* L_Saldo;
    int oldOrigem = 0;

    // The showing set-up of the page and its lists.
    void AoMostrar();
    void AbreNotas();
    // The click on an origin item; asks before unlinking notes.
    void RG_OrigemClick(int index);
    void SpeedButton6Click(QObject* Sender);

private:
    TF_Titulo_Pagar_Detalhe& e_;
    bool restaurando_ = false;
};
