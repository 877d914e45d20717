#pragma once
// The small dialogs only the invoiced-notes list opens: the volumes editor,
// the body-observation updater and the cancellation of a printed note.

#include "framework/forms/detail_grid2.h"
#include "framework/forms/filter.h"

class TQuery;

#include <QVariant>

class QRadioButton;
class TCheckBox;
class TDataSource;
class TDBGrid;
class TEdit;
class TRadioGroup;
class TMemo;
class TF_Nota_Faturada;

// "Alterar Volumes Nota Fiscal Saída": the list's rows with their volumes.
class TF_Nota_Faturada_Volumes : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Nota_Faturada_Volumes(QWidget* owner = nullptr);
    TDataSource* DS_MainTable;
    TDBGrid* DBGrid1;
};

// "Atualizar Observação das Notas ": the text replaces or follows the body
// observation of the selected generated notes.
class TF_AtualizaObservacaoNota : public TFilter {
    Q_OBJECT
public:
    explicit TF_AtualizaObservacaoNota(QWidget* owner = nullptr);
    TMemo* Memo_Observacao;
    QRadioButton* RB_Sobrepor;
    QRadioButton* RB_Acrescentar;
    void FormShow(QObject* Sender) override;
    void B_OKClick(QObject* Sender) override;
};

// "Cancelamento de Nota Fiscal de Saída": the reason, the re-print wish, and
// the cancellation of the list's current note.
class TF_Nota_Fiscal_Cancela : public TFilter {
    Q_OBJECT
public:
    explicit TF_Nota_Fiscal_Cancela(QWidget* owner = nullptr);
    TEdit* Edit_Motivo;
    TCheckBox* CheckBox_Reimprimir;
    // The list's current note when the dialog was shown.
    QVariant nota, pedido, empresa;
    void FormShow(QObject* Sender) override;
    void B_OKClick(QObject* Sender) override;
    void FormClose(QObject* Sender, TCloseAction& Action) override;
};

// "Opções": edit the shipment's freight bills or generate the missing ones.
class TF_Nota_Faturada_CTRC : public TFilter5 {
    Q_OBJECT
public:
    explicit TF_Nota_Faturada_CTRC(QWidget* owner = nullptr);
    TRadioGroup* RadioGroup1;  // 0 "Editar CTRC", 1 "Gerar CTRC"
    // The freight bills of the shipment's notes.
    TQuery* Q_FreteCTRC;
};
