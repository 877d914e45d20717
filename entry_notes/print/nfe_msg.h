#pragma once
// "Atenção": the notes of a run for which no NF-e file was generated, with a
// tip on the registrations that usually lack data.

#include "edoc/nfe/generation/geracao_nfe.h"

#include <ui/controls.h>
#include <ui/form.h>

class QTableWidget;

class TF_NFe_Msg : public TForm {
    Q_OBJECT
public:
    explicit TF_NFe_Msg(QWidget* owner = nullptr);

    TLabel* Label1;
    QTableWidget* StringGrid1;
    TButton* B_OK;
    TButton* B_Dica;
    TGroupBox* GroupBox_Dica;
    TMemo* Memo_Dica;

    // Number, series and recipient of each row; the sequential is not shown.
    void preencher_grid(const nfe::TMnota& linhas);
    void FormShow(QObject* Sender) override;
    void B_DicaClick(QObject* Sender);
};
