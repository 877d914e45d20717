#pragma once
// Consult bases: a single form with locate, detail, print and chart buttons
// (the last three bound by screens) and column-title sorting.

#include "framework/forms/single_form.h"

class TColumn;
class TPrintDialog;

class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget* owner = nullptr);

    TSpeedButton* B_Localiza;
    TSpeedButton* b_detalhe;
    TSpeedButton* b_imprime;
    TSpeedButton* b_grafico;
    TPrintDialog* PrintDialog1;

    // Leaves the active control, so that a pending edit reaches its field.
    virtual void B_LocalizaClick(QObject* Sender);
    void CliqueTitulo(TColumn* Column);
};

class TF_Consult_Form : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Consult_Form(QWidget* owner = nullptr);

    TSpeedButton* B_Localiza;
    TSpeedButton* b_detalhe;
    TSpeedButton* b_imprime;
};
