#pragma once
// Layout of "Detalhes da Forma de Pagamento": the record editor of one
// payment line of a settlement.

#include "framework/forms/detail_grid5.h"

class TDataSource;
class TDBDateEdit;
class TDBEdit;
class TDBLookupComboBox;

class TCF_DetalheAcertoFormaPagamento : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TCF_DetalheAcertoFormaPagamento(QWidget* owner = nullptr);

    // Over the opener's line query.
    TDataSource* DS_FormaPagamento;

    TLabel* Label1;  // "Forma Pagamento"
    TDBEdit* DBEdit1;  // CODIGO_FORMA_PAGAMENTO
    TSpeedButton* SpeedButton12;  // "Pesquisa Forma Pagamento"
    TDBEdit* DBText1;  // "Forma Pagamento", shown only
    TLabel* Label2;  // "Espécie Título"
    TDBLookupComboBox* DBLookupComboBox1;  // CODIGO_ESPECIE of Q_EspecieTitulo
    TLabel* Label3;  // "Vencimento"
    TDBDateEdit* AdrockDBDateTimeEdit1;  // DATA
    TLabel* Label4;  // "Porcentagem"
    TDBEdit* DBEdit3;  // PERCENTAGEM
    TLabel* Label5;  // "%"
    TLabel* Label6;  // "Valor"
    TDBEdit* DBEdit4;  // VALOR
    TLabel* Label7;  // "Empenho" or "Conta Contábil"
    TDBEdit* DBEdit2;  // CODIGO_EMPENHO
    TSpeedButton* SpeedButton1;  // commitment search
    TDBEdit* DBText2;  // "Empenho", shown only
};
