#pragma once
// "Detalhes Recebimento Título": one work row (or settled receipt row) of the
// settlement screen's Q_Recebimento_Titulo: the gross or net amount, two
// additions and two discounts with their accounts, the date and a remark.
// Tag answers the caller: 1 after "&Grava", 0 after "&Sair".

#include "framework/forms/detail_grid2.h"

class TDBDateEdit;
class TDBEdit;
class TDBMemo;
class TLabel;
class TRadioGroup;

class TF_Recebimento_Titulo_Banco_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Recebimento_Titulo_Banco_Detalhe(QWidget* owner = nullptr);
    ~TF_Recebimento_Titulo_Banco_Detalhe() override;

    TRadioGroup* RadioGroup1;  // "&Bruto", "&Líquido"
    TDBEdit* DBEdit1;  // gross
    TDBEdit* DBEdit6;  // net
    TDBEdit* DBEdit7;
    TDBEdit* DBEdit8;
    TDBEdit* DBEdit9;
    TDBEdit* DBEdit10;
    TDBEdit* DBEdit11;
    TDBEdit* DBEdit12;
    TDBEdit* DBEdit13;
    TDBEdit* DBEdit14;
    TSpeedButton* b_ca1;
    TSpeedButton* b_ca2;
    TSpeedButton* b_cd1;
    TSpeedButton* b_cd2;
    TLabel* Label22;
    TLabel* Label1;
    TLabel* Label2;
    TLabel* Label3;
    TDBDateEdit* DBDateEdit1;
    TDBMemo* DBMemo1;
    TLabel* LabelTitulo;

    int Tag = 0;
    // The caller enables the date (invoice receipts).
    bool DateEnabled = false;
    // The modify path: the six amounts are shown only.
    bool ValoresSomenteLeitura = false;

    void FormShow(QObject* Sender) override;
    void Atualiza_Valor();
    void Verifica_Opcao(QObject* Sender);
    void B_GravaClick(QObject* Sender) override;
    void B_SairClick(QObject* Sender) override;
    void FormClose(QObject* Sender, TCloseAction& Action) override;

private:
    QVariant empresa() const;
    void descricaoConta(TDBEdit* edit, TLabel* label);
    void pesquisaConta(TDBEdit* edit, TLabel* label, const char* campo);
    bool devolucao() const;
};

extern TF_Recebimento_Titulo_Banco_Detalhe* F_Recebimento_Titulo_Banco_Detalhe;
