#pragma once
// "Detalhes Recebimento": one new title of a conversion (the conversion
// dialog's Q_Titulo_Destino), saved into KARVO_FIN.TITULO_RECEBER.

#include "framework/forms/detail_grid2.h"

class TDBDateEdit;
class TDBEdit;
class TDBMemo;
class TLabel;

class TF_Recebimento_Titulo_Conversao_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Recebimento_Titulo_Conversao_Detalhe(QWidget* owner = nullptr);

    int plano_contas_unificado = 0;

    TDBEdit* DBEdit11;  // local company
    TSpeedButton* b_Local;
    TSpeedButton* b_empresa;
    TSpeedButton* b_representante;
    TSpeedButton* b_Especie_Cobranca;
    TSpeedButton* b_banco;
    TSpeedButton* b_indice;
    TDBEdit* DBEdit30;  // company
    TLabel* Label42;
    TDBEdit* DBEdit_Numero;
    TDBEdit* DBEdit_Cliente;
    TLabel* Label30;
    TLabel* Label4;  // "Empenho" / "Conta Contábil"
    TDBEdit* DBEdit3;  // cost item
    TSpeedButton* b_empenho;
    TDBEdit* DBEdit12;  // title kind
    TSpeedButton* B_Especie;
    TDBEdit* DBEdit16;  // agent
    TDBEdit* DBEdit8;  // collection kind
    TDBEdit* DBEdit27;  // bank
    TLabel* Label36;
    TDBEdit* DBEdit13;  // currency
    TDBDateEdit* DBDateEdit_Emissao;
    TDBDateEdit* DBDateEdit_VencimentoOriginal;
    TDBDateEdit* DBDateEdit_Vencimento;
    TDBDateEdit* DBDateEdit_Desconto;
    TDBEdit* DBEdit_Valor;
    TDBEdit* DBEdit_Multa;
    TDBEdit* DBEdit_Mora;
    TDBEdit* DBEdit_Desconto;
    TDBEdit* DBEdit_Despesas;
    TDBEdit* DBEdit_NumeroBanco;
    TDBMemo* DBMemo_Observacao;

    void FormShow(QObject* Sender) override;
    void DBEdit11Exit(QObject* Sender);
    void DBEdit16Exit(QObject* Sender);
    void DBEdit8Exit(QObject* Sender);
    // The currency's name, and its mask on the amounts.
    void DBEdit13Exit(QObject* Sender);
    void DBEdit12Exit(QObject* Sender);
    void DBEdit3Exit(QObject* Sender);
    void DBEdit30Exit(QObject* Sender);
    void DBEdit27Exit(QObject* Sender);
    void VencimentoOriginalExit(QObject* Sender);
};
