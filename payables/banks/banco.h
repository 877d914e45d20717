#pragma once
// "Banco": the bank registry (code, name, web page, default account, the
// slip-print routine's name), its editor "Banco Detalhe" with the bank-slip
// field map and the cheque layout, and the dialog "Impressão de Boletos".

#include "framework/forms/detail_grid5.h"
#include "framework/forms/list_screen.h"

#include <ui/form.h>

class TDBEdit;
class TDBGrid;
class TDataSource;
class TPageControl;
class TTabSheet;
class TF_BancoConfigBoleto;
class TF_BancoDetalhe;

class TCF_Banco : public fw::ListScreen<TF_EntryGrid5> {
    Q_OBJECT
public:
    explicit TCF_Banco(QWidget* owner = nullptr);
};

class TF_Banco : public TCF_Banco {
    Q_OBJECT
public:
    explicit TF_Banco(QWidget* owner = nullptr);
    TF_BancoDetalhe* Detalhe = nullptr;

    void FormDestroy(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void B_LocalizaClick(QObject* Sender) override;
    void MainTableBeforePost(TDataSet* DataSet);
};

// The list the editor and its dialogs are bound to, while it lives.
extern TF_Banco* F_Banco;

class TF_BancoDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_BancoDetalhe(QWidget* owner = nullptr);
    ~TF_BancoDetalhe() override;

    TDataSource* DS_MainTable;  // the list's
    TDBEdit* DBEdit1;           // "Banco"
    TDBEdit* DBEdit2;           // "Nome"
    TDBEdit* DBEdit3;           // "Página Web"
    TDBEdit* DBEdit4;           // "Conta Corrente Default"
    TDBEdit* DBText1;           // the account's name
    TSpeedButton* b_conta;
    TPageControl* PageControl1;
    TTabSheet* TabSheet1;       // "Pagamento Eletrônico"
    TTabSheet* TabSheet2;       // "Modelos"
    TDBGrid* DBGrid1;           // the field map
    TSpeedButton* SpeedButton2;  // add
    TSpeedButton* SpeedButton3;  // modify
    TSpeedButton* SpeedButton4;  // delete
    TSpeedButton* SpeedButton6;  // copy
    TButton* B_Cheque;
    TButton* B_Boleto;
    TQuery* Q_Config_Boleto;
    TDataSource* DS_Config_Boleto;
    TF_BancoConfigBoleto* F_BancoConfigBoleto = nullptr;

    void FormShow(QObject* Sender) override;
    void b_contaClick(QObject* Sender);
    void DBEdit4Exit(QObject* Sender);
    void B_BoletoClick(QObject* Sender);
    void B_ChequeClick(QObject* Sender);
    void SpeedButton2Click(QObject* Sender);
    void SpeedButton3Click(QObject* Sender);
    void SpeedButton4Click(QObject* Sender);
    void SpeedButton6Click(QObject* Sender);
    void Q_Config_BoletoAfterInsert(TDataSet* DataSet);
    // The bank's field map read again.
    void AbreConfigBoleto();

private:
    // A bank being typed is saved first and goes back into editing.
    void gravaBanco();
};

class TF_BancoNomeProcedureBoleto : public TForm {
    Q_OBJECT
public:
    explicit TF_BancoNomeProcedureBoleto(QWidget* owner = nullptr);
    TDBEdit* DBEdit1;
    TButton* B_Ok;
    TButton* B_Cancel;
    void B_OkClick(QObject* Sender);
    void B_CancelClick(QObject* Sender);
};
