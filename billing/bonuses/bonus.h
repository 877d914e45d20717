#pragma once
// "Bônus": the rancher bonuses of a purchase order, its loyalty bonus with a
// justification and, per slaughter lot, the finish, weight, age and "U.E."
// bonuses, kept in the editor "Detalhes Bônus".

#include "framework/forms/detail_grid5.h"
#include "framework/forms/list_screen.h"

class TDBEdit;
class TDBGrid;
class TDBLookupComboBox;
class TDataSource;
class TQuery;
class TGroupBox;

class TCF_Bonus : public fw::ListScreen<TF_EntryGrid5> {
    Q_OBJECT
public:
    explicit TCF_Bonus(QWidget* owner = nullptr);

    TQuery* Q_Empresa;
    TDataSource* DS_Empresa;
    TDBLookupComboBox* cmbEmpresa;  // "Empresa"
};

class TF_BonusDetalhe;

class TF_Bonus : public TCF_Bonus {
    Q_OBJECT
public:
    explicit TF_Bonus(QWidget* owner = nullptr);

    TF_BonusDetalhe* F_BonusDetalhe = nullptr;

    void FormShow(QObject* Sender) override;
    void MainTableBeforePost(TDataSet* DataSet);
    void MainTableAfterInsert(TDataSet* DataSet);
    // The order the list is for (the billing list's, set by the opener);
    // 0 lists every order's bonuses.
    QVariant OrdemCompra = 0;
};

class TCF_BonusDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TCF_BonusDetalhe(QWidget* owner = nullptr);

    TDataSource* DS_MainTable;  // the list's
    TDBEdit* DBEdit1;  // "Ordem de Compra"
    TDBEdit* DBEdit2;  // "Bônus Fidelidade"
    TDBEdit* DBEdit3;  // "Justificativa"
    TGroupBox* GroupBox1;  // "Bônus Lote"
    TDBGrid* cxGrid1;
    TSpeedButton* SpeedButton1;  // "Inclui Item na Oferta"
    TSpeedButton* SpeedButton2;  // "Exclui Item da Oferta"
};

class TF_BonusDetalhe : public TCF_BonusDetalhe {
    Q_OBJECT
public:
    explicit TF_BonusDetalhe(QWidget* owner = nullptr);

    TQuery* Q_BonusLote;
    TDataSource* DS_BonusLote;

    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, TCloseAction& Action) override;
    void cxGrid1Enter(QObject* Sender);
    void SpeedButton1Click(QObject* Sender);
    void SpeedButton2Click(QObject* Sender);
    void Q_BonusLoteAfterOpen(TDataSet* DataSet);
    void Q_BonusLoteBeforePost(TDataSet* DataSet);
    void Q_BonusLoteAfterInsert(TDataSet* DataSet);
    void Q_BonusLoteAfterPost(TDataSet* DataSet);
    void Q_BonusLoteAfterDelete(TDataSet* DataSet);
    void cxGrid1DBTableView1NUMERO_LOTEPropertiesButtonClick(QObject* Sender);

private:
    // A bonus being typed is saved first, so that its lot rows point at a
    // stored bonus; it goes back into edit.
    void gravaBonus();
    void reabreLotes();
};
