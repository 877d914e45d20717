#pragma once
// Layout of "Imprime Documentos Financeiros": the document choice and the
// issuer who signs the notes, over the print form's buttons.

#include "framework/reports/print_form.h"

class TLabel;
class TNumEdit;
class TRadioGroup;

class TCF_RFaturamentoEntrada : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TCF_RFaturamentoEntrada(QWidget* owner = nullptr);

    TRadioGroup* RadioGroup1;  // "Nota Promissória", "Nota Promissória Rural", "Recibo"
    TLabel* Label_Emitente;  // "Emitente"
    TNumEdit* NumEdit1;  // the issuer's entity code
    TSpeedButton* SpeedButton2;  // "Pesquisa assessores"
    TLabel* Label_NomeEmitente;
};
