#pragma once
// "Frete CTRC - Notas Fiscais Transportadas": one note a freight bill carries:
// an own NF-e chosen among the authorised outgoing notes, an NF-e of another
// issuer by its access key, or a paper note of model 1A with its values.

#include "framework/forms/detail_grid2.h"

class TDataSource;
class TDBCheckBox;
class TDBDateEdit;
class TDBEdit;
class TDBRadioGroup;
class TLabel;
class TPanel;

class TF_Frete_CTRC_Nota : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Frete_CTRC_Nota(QWidget* owner = nullptr);

    TDataSource* DS_FreteCTRCNota;  // the detail's notes
    TDBRadioGroup* RG_Especie;
    TPanel *Panel_1A, *Panel_NFe, *Panel_Propria, *Panel_Terceiros;
    TDBCheckBox* CB_Propria;
    TDBEdit *DBEdit_NotaSaida, *DBEdit_Chave;
    TSpeedButton* b_nota_saida;
    TLabel* Lb_Chave;

    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, TCloseAction& Action) override;
    // The panels of the note's model and kind.
    void MostraPaineis();
    void EspecieChange();
    void PropriaClick();
    void NotaSaidaExit();
    void PesquisaNotaSaida();
};
