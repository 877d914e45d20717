#pragma once
// "Detalhes Recebimento": the titles being settled by cheques with their net
// total, the account receiving the cheques and the cheques of this receipt;
// OK writes one cheque receipt per title linked to every cheque once the
// totals match. Everything lives on the settlement screen (F_Recebimento_Titulo).

#include "framework/forms/filter.h"

class TDBGrid;
class TEdit;
class TLabel;
class TF_Recebimento_Titulo_Banco_Detalhe;
class TF_Recebimento_Titulo_Cheque_Detalhe;

class TF_Recebimento_Titulo_Cheque : public TFilter {
    Q_OBJECT
public:
    explicit TF_Recebimento_Titulo_Cheque(QWidget* owner = nullptr);
    ~TF_Recebimento_Titulo_Cheque() override;

    QString operacao_cheque;  // "N" a new receipt, else review only
    QString operacao;  // "N" adding a cheque, "A" changing one

    TDBGrid* DBGrid1;  // receipt lines
    TSpeedButton* b_modifica;
    TSpeedButton* b_exclui;
    TLabel* DBText1;  // net total
    TEdit* Edit3;  // account
    TSpeedButton* b_conta;
    TLabel* Label6;  // bank code
    TLabel* Label22;  // bank name
    TLabel* Label16;  // agency code
    TLabel* Label11;  // agency name
    TLabel* Label12;  // account name
    TDBGrid* DBGrid2;  // cheques
    TSpeedButton* SpeedButton1;  // "Adiciona"
    TSpeedButton* SpeedButton2;  // "Modifica"
    TSpeedButton* SpeedButton3;  // "Exclui"
    TLabel* lbTotalCheque;

    TF_Recebimento_Titulo_Banco_Detalhe* Detalhe;
    TF_Recebimento_Titulo_Cheque_Detalhe* Cheque;

    void FormShow(QObject* Sender) override;
    // F4, with or without Alt, is swallowed: the dialog ends through OK or Cancel.
    void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift) override;
    // False when the account may not receive the cheques (the message only when `mensagem`).
    bool Edit3Exit(bool mensagem = true);
    void b_contaClick(QObject* Sender);
    void SpeedButton1Click(QObject* Sender);
    void SpeedButton2Click(QObject* Sender);
    void SpeedButton3Click(QObject* Sender);
    void b_modificaClick(QObject* Sender);
    void b_excluiClick(QObject* Sender);
    void Valor_Total_Cheque();
    void B_OKClick(QObject* Sender) override;
    void B_CancelaClick(QObject* Sender) override;
    void Cancelar_Operacao();
    // Closed by any other way than OK: what Cancel does.
    void FormClose(QObject* Sender, TCloseAction& Action) override;

    double TotalLiquido() const;
    double TotalCheques() const;

private:
    bool encerrado_ = false;
    void regraAdiciona();
    void reabreTotal();
    QString condicaoConta() const;
};

extern TF_Recebimento_Titulo_Cheque* F_Recebimento_Titulo_Cheque;
