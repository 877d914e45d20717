#pragma once
// "Prioridade Solicitação Monitoramento": the farm, priority and remark of a
// new monitoring request.

#include "framework/forms/single_form.h"

class TDataSource;
class TDBLookupComboBox;
class TGroupBox;
class TLabel;
class TMemo;
class TPanel;
class TQuery;
class TRadioGroup;

class TF_OrdemCompraDetalhePrioridadeMonitoramento : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_OrdemCompraDetalhePrioridadeMonitoramento(QWidget* owner = nullptr);

    bool vConfirmaSolicitacao = false;
    // The farms of the selection list 26; the chosen one is current.
    TQuery* Q_Propriedade;
    TDataSource* DS_Propriedade;
    TPanel* pnlPropriedade;
    TLabel* lblPropriedade;
    TDBLookupComboBox* cmbPropriedade;
    TRadioGroup* rdgPrioridade;  // "Normal" 0, "Urgente" 1
    TGroupBox* grpObservacao;
    TMemo* edtObservacao;
    TSpeedButton* btnSolicitar;

    void FormShow(QObject* Sender) override;
    void btnSolicitarClick(QObject* Sender);
};
