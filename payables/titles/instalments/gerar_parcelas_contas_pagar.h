#pragma once
// "Gerar Parcelas Contas Pagar": turns the title being edited into the first
// of a series of instalments; the editor shows it from "G&erar Parcelas".

#include "framework/forms/single_form.h"

#include <QString>

class TDateEdit;
class TEdit;
class TF_Titulo_Pagar_Detalhe;
class TLabel;
class TPanel;
class TRadioGroup;

class TF_GerarParcelasContasPagar : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_GerarParcelasContasPagar(TF_Titulo_Pagar_Detalhe* editor);

    TSpeedButton* B_OK;
    TEdit* Edit1;
    TRadioGroup* AdrockRadioGroup1;
    TDateEdit* cxDateEdit1;
    TEdit* edtDiaFixo;
    TEdit* Edit2;
    TLabel* Label4;
    TLabel* Label7;
    TRadioGroup* cxRadioGroup1;
    TPanel* Panel2;
    TEdit* EditEmpresaLocal;
    TSpeedButton* B_Local;
    TLabel* Label10;
    TDateEdit* cxDateEdit2;

    QString v_numero_titulo;
    double v_new_sequencial = 0;

    void FormShow(QObject* Sender) override;
    void B_OKClick(QObject* Sender);
    void AdrockRadioGroup1Click(QObject* Sender);
    void cxRadioGroup1Click(QObject* Sender);
    void B_LocalClick(QObject* Sender);
    void EditEmpresaLocalExit(QObject* Sender);
    void Edit1Exit(QObject* Sender);

private:
    TF_Titulo_Pagar_Detalhe* editor_;
};

namespace payables {
// "G&erar Parcelas" of the editor: checks and saves the title, shows the
// dialog and moves the editor to the last instalment written.
void GerarParcelasDoEditor(TF_Titulo_Pagar_Detalhe& editor);
}  // namespace payables
