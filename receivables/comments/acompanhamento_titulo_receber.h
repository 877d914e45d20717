#pragma once
// "Acompanhamento de Cobrança": the editor of one collection comment of a
// receivable title, bound to the title detail's comment row: its whole text
// and, when checked, the date of the next follow-up.

#include "framework/forms/detail_grid5.h"

class TCheckBox;
class TDataSource;
class TDBDateEdit;
class TDBMemo;

class TF_Acompanhamento_Titulo_Receber : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_Acompanhamento_Titulo_Receber(QWidget* owner, TDataSource* comentario);

    TDBMemo* DBRichEdit1;
    TCheckBox* cbProxAcompanhamento;
    TDBDateEdit* DBEDATA_PROX_OCORRENCIA;

    void FormShow(QObject* Sender) override;
    void cbProxAcompanhamentoClick(QObject* Sender);

private:
    TDataSource* comentario_;
};

extern TF_Acompanhamento_Titulo_Receber* F_Acompanhamento_Titulo_Receber;
