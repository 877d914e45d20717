#pragma once
// "Motivo Devolução": the reasons for which clients return goods, active or
// inactive, with their editor "Motivo Devolução Detalhe". While a return is
// open, saving or deleting a reason writes inside the return's transaction
// and leaves its commit to the return screen.

#include "framework/forms/list_screen.h"

class QRadioButton;
class TDataSet;
class TDataSource;
class TDBCheckBox;
class TDBEdit;
class TDBLookupComboBox;
class TQuery;
class TUpdateSQL;
class TF_MotivoDevolucao;

class TF_MotivoDevolucaoDetalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_MotivoDevolucaoDetalhe(QWidget* owner = nullptr);

    TDataSource* DS_MainTable;  // the list's
    TQuery* Q_Setor;
    TDataSource* DS_Setor;
    TDBEdit* DBEdit_Codigo;
    TDBEdit* DBEdit_Descricao;
    TDBCheckBox* DBCheckBox_QuebraPeso;
    TDBCheckBox* DBCheckBox_Confirmar;
    TDBCheckBox* DBCheckBox_Ativo;
    TDBLookupComboBox* DBLookupComboBox_Setor;

    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, TCloseAction& Action) override;
    void Grava() override;

private:
    TF_MotivoDevolucao* lista() const;
};

class TF_MotivoDevolucao : public fw::ListScreen<TF_EntryGrid2> {
    Q_OBJECT
public:
    explicit TF_MotivoDevolucao(QWidget* owner = nullptr);
    ~TF_MotivoDevolucao() override;

    TQuery* Q_Motivo;
    TDataSource* DS_Motivo;
    TUpdateSQL* upd_Motivo;
    QRadioButton* RB_Ativo;
    QRadioButton* RB_Inativo;
    TF_MotivoDevolucaoDetalhe* Detalhe = nullptr;

    void Atualizar();
    void FormShow(QObject* Sender) override;
    void B_ExcluiClick(QObject* Sender) override;
    void Q_MotivoNewRecord(TDataSet* DataSet);
    void Q_MotivoBeforePost(TDataSet* DataSet);
};

namespace shipments {
// A return is open and its transaction is running: a save writes inside it.
bool GravaNaDevolucao();
// Runs the writes in the return's transaction under a savepoint of its own
// (a failure takes back only these writes).
void GravaDentroDaDevolucao(const std::function<void()>& escritas);
}  // namespace shipments
