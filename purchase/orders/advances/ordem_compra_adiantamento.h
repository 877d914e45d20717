#pragma once
// "Adiantamentos": the record editor of one advance of an order, on the
// detail's Q_Adiantamento: payment, type, title species, deduction,
// commitment account, local company and the favoured party's bank account.

#include "framework/forms/detail_grid5.h"
#include "purchase/orders/bank_accounts/dados_bancarios_fornecedor.h"

#include <QVariant>
#include <vector>

class TCheckBox;
class TComboBox;
class TDataSource;
class TDBCheckBox;
class TDBComboBox;
class TDBDateEdit;
class TDBEdit;
class TDBRadioGroup;
class TGroupBox;
class TLabel;
class TQuery;

class TCF_OrdemCompraAdiantamento : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TCF_OrdemCompraAdiantamento(QWidget* owner = nullptr);

    TDataSource* DS_MainTable;
    TDBDateEdit* DBDataPagamento;
    TDBEdit* DBEditValor;
    TDBComboBox* DBComboTipo;
    TComboBox* cbEspecieTitulo;  // "Espécie do Título": the user's species
    TDBCheckBox* DBCheckDeduzir;  // "Deduzir do Acerto Final"
    TLabel* LabelEmpenho;  // "Empenho" or "Conta Contábil"
    TDBEdit* DBEditEmpenho;
    TDBEdit* DBTextEmpenho;
    TSpeedButton* SpeedButton1;  // commitment search
    TDBEdit* DBEditLocal;
    TDBEdit* DBTextLocal;
    TSpeedButton* SpeedButton2;  // company search
    TGroupBox* GroupFavorecido;
    TDBEdit* DBEditBanco;
    TDBEdit* DBTextBanco;
    TSpeedButton* SpeedButton12;  // "Pesquisa Bancos"
    TSpeedButton* SpeedButton3;  // the owner's accounts
    TDBEdit* DBEditAgencia;
    TDBEdit* DBEditDigitoAgencia;
    TDBEdit* DBEditConta;
    TDBEdit* DBEditDigitoConta;
    TDBRadioGroup* rgTipoConta;
    TDBRadioGroup* rgTipoFavorecido;
    TLabel* LabelCnpjCpf;
    TDBEdit* DBEditCnpjCpf;
    TDBEdit* DBEditNome;
    TCheckBox* ckbAtualizaFornecedor;  // "Atualizar Conta no Cadastro do Fornecedor"
    TSpeedButton* B_Imprimir;
};

class TF_OrdemCompraAdiantamento : public TCF_OrdemCompraAdiantamento {
    Q_OBJECT
public:
    explicit TF_OrdemCompraAdiantamento(QWidget* owner = nullptr);

    int plano_contas_unificado = 0;
    // Set while a save with "Atualizar Conta no Cadastro do Fornecedor" runs,
    // after its checks and login: the supplier is written in the save's transaction.
    bool atualizaFornecedor = false;
    purchase::DadosBancarios dadosBancarios() const;
    TQuery* Q_Especie_Titulo;
    // The ICMS of the order and the commitment its ICMS advances take.
    TQuery* Q_AdiantamentoICMS;
    // The species key chosen in the list; Null when none.
    QVariant especieEscolhida() const;

    void FormShow(QObject* Sender) override;
    void B_GravaClick(QObject* Sender) override;
    void DBEditBancoExit(QObject* Sender);
    void DBEditEmpenhoExit(QObject* Sender);
    void DBEditLocalExit(QObject* Sender);
    void DBComboTipoExit(QObject* Sender);
    void SpeedButton12Click(QObject* Sender);
    void SpeedButton1Click(QObject* Sender);
    void SpeedButton2Click(QObject* Sender);
    void SpeedButton3Click(QObject* Sender);
    void B_ImprimirClick(QObject* Sender);
    void AtualizaTipoFavorecido();

private:
    std::vector<QVariant> especies_;
};

extern TF_OrdemCompraAdiantamento* F_OrdemCompraAdiantamento;
