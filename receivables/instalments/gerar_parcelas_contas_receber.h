#pragma once
// "Gerar Parcelas Contas Receber": adds instalments that copy the receivable
// title being edited, each with the next instalment number and its own due
// date; the detail shows it from "G&erar Parcelas".

#include "framework/forms/single_form.h"

#include <QString>

class TEdit;
class TF_Titulo_Receber_Novo_Detalhe;
class TLabel;
class TRadioGroup;
class TDBEdit;

class TF_GerarParcelasContasReceber : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_GerarParcelasContasReceber(TF_Titulo_Receber_Novo_Detalhe* detalhe);

    TSpeedButton* B_OK;
    TEdit *Edit1, *Edit2;
    TLabel *Label3, *Label4, *Label5, *Label6, *Label7, *Label8;
    TDBEdit* DBText1;
    TRadioGroup* AdrockRadioGroup1;

    QString v_numero_titulo;
    // The key of the last instalment written; 0 when none was.
    double v_new_sequencial = 0;

    void FormShow(QObject* Sender) override;
    void B_OKClick(QObject* Sender);
    void AdrockRadioGroup1Click(QObject* Sender);
    void Edit1Exit(QObject* Sender);

private:
    TF_Titulo_Receber_Novo_Detalhe* detalhe_;
};

extern TF_GerarParcelasContasReceber* F_GerarParcelasContasReceber;
