#pragma once
// "Detalhes Pagamento Eletrônico": one row of a bank's slip field map; and
// "Copiar Configuração do Boleto de um Banco para Outro".

#include "framework/forms/detail_grid5.h"

#include <ui/form.h>

#include <functional>

class QLineEdit;
class TCheckBox;
class TDBEdit;
class TDBRadioGroup;
class TDataSource;
class TLabel;

// Typing in upper case.
void maiusculas(QLineEdit* e);

class TF_BancoConfigBoleto : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_BancoConfigBoleto(QWidget* owner = nullptr);
    TDataSource* DS_MainTable;  // the bank editor's map
    TDBEdit* DBEdit1;           // "Ordem"
    TDBEdit* DBEdit2;           // "Campo"
    TSpeedButton* B_Campo;
    TDBEdit* DBEdit3;           // "Descrição"
    TDBEdit* DBEdit4;           // "Posição"
    TDBEdit* DBEdit5;           // "Tamanho"
    TDBRadioGroup* RG_Tipo;     // " Tipo "
    // Run when the editor closes: the bank editor reads its map again.
    std::function<void()> OnFechar;

    void B_CampoClick(QObject* Sender);
    void DBEdit2Exit(QObject* Sender);
    void FormClose(QObject* Sender, TCloseAction& Action) override;
};

class TF_BancoCopiaConfigBoleto : public TForm {
    Q_OBJECT
public:
    explicit TF_BancoCopiaConfigBoleto(QWidget* owner = nullptr);
    int Origem = 0;
    TLabel* L_BancoOrigem;
    TLabel* L_NomeBancoOrigem;
    TCheckBox* CheckBox1;  // "Código de Barras"
    TCheckBox* CheckBox2;  // "Linha Digitável"
    TEdit* NumEdit1;       // "Banco Destino"
    TSpeedButton* b_banco;
    TLabel* L_NomeBancoDestino;
    TButton* B_Ok;
    TButton* B_Cancel;

    void FormShow(QObject* Sender) override;
    void b_bancoClick(QObject* Sender);
    void NumEdit1Exit(QObject* Sender);
    void B_OkClick(QObject* Sender);
    void B_CancelClick(QObject* Sender);
};
