#pragma once
// "Detalhes do Título a Receber": the record editor of one receivable title,
// bound to the current row of the receivable list's query, with the field
// checks and look-ups of its codes and the bank-account check before a post.

#include "framework/forms/detail_grid2.h"
#include "receivables/titles/rules/titulo_receber_regras.h"

#include <optional>

class TDBEdit;
class TDBDateEdit;
class TDBMemo;
class TDBRadioGroup;
class TDBCheckBox;
class TLabel;
class TPanel;
class TPageControl;
class TTabSheet;
class TQuery;
class TF_Titulo_Receber_Novo;

class TF_Titulo_Receber_Novo_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Receber_Novo_Detalhe(QWidget* owner = nullptr);

    TF_Titulo_Receber_Novo* Lista = nullptr;

    // Public state the list and the slip forms read.
    QString numero;
    int gerou_parcela = 0;
    int gerou_abatimento_integral = 0;
    double mora = 0, multa = 0;
    QVariant old_banco, new_banco, old_conta, new_conta;
    int plano_contas_unificado = 0;
    int nUtilizaEmpresaLocal = 0;
    bool ImpressaoBoletoPelaTelaTituloReceber = false;
    bool vErroHomologacao = false;
    bool vMostrouTelaImpressaoBoleto = false;

    // Header.
    TDBEdit *DBEdit1, *DBEdit2, *DBEdit3, *DBEdit27, *DBEdit30, *DBEdit12, *DBEdit16, *DBEdit8, *DBEdit11, *DBEdit14,
        *DBEdit15, *DBEdit17, *edtCedente;
    TDBEdit *Txt_Cliente, *Txt_Empenho, *Txt_Banco, *Txt_Empresa, *Txt_Especie, *Txt_Agente, *Txt_EspecieCobranca,
        *Txt_Local, *Txt_Emitente, *Txt_ObjetoCusto, *Txt_Conta, *Txt_Cedente;
    TSpeedButton *b_cliente, *b_empenho, *b_banco, *b_empresa, *B_Especie, *b_representante, *b_Especie_Cobranca,
        *b_Local, *b_emitente, *b_objeto_custo, *b_conta_corrente, *btnCedente, *b_indice;
    TLabel *Label4, *Label5, *Label32, *DBText26, *Label_ObjetoCusto, *Label_Conta;
    TDBEdit* DBText1;
    TDBRadioGroup* AdrockDBRadioGroup1;
    TPanel* Panel8;
    TPanel* pnlSituacaoAprovacao;
    TDBEdit *Txt_BancoCorrespondente, *Txt_ContaCorrespondente;
    // Documento.
    TPageControl* PageControl1;
    TTabSheet *TabSheet1, *TabSheet5, *TabBoleto, *TabSheet4, *TabSheet2, *TabConversao, *TabSerasa, *TabSheet7,
        *TabSheet3, *TabSheet6, *TabSheet8, *TabSheet9;
    TDBDateEdit *DBDateEdit_Emissao, *AdrockDBDateTimeEdit2, *DBDateEdit_Vencimento, *DBDateEdit_Desconto;
    TDBEdit *DBEdit_Valor, *DBEdit_Multa, *DBEdit_Mora, *DBEdit_Desconto, *DBEdit13, *Txt_Indice, *DBEdit_Despesas,
        *Txt_Abatimento, *Txt_ValorAtualizado, *DBEdit_TituloBanco, *DBEdit_NotaSaida, *DBEdit_EspecieNota,
        *DBEdit_SerieNota;
    TPanel *pnCotacaoDia, *pnNotaEntrada;
    TDBMemo* DBMemo_Observacao;
    TSpeedButton *b_parcela, *B_EnviarAprovacao;
    TSpeedButton *btnVisualizaBoleto, *btnEnvia, *btnNovoBoleto, *btnSubstituirBoleto, *btnComplementar;

    TQuery *Q_Documento, *Q_Parametros, *Q_Parametro, *Q_ContaContabil;

    // The account check before a post; a refusal comes back to the post rules.
    std::optional<receivables::Recusa> ValidaContaCorrente();
    void verifica_conta_contabil(const QVariant& codigo_empenho);
    QVariant pesquisaContaCorrente(int colunaRetorno);
    bool BuscarDadosConta(const QVariant& sequencial_conta_corrente);
    // After a post: the company lock under replication, the remembered account.
    void AposGravar();
    // Opening a stored title: every field read-only (its editing rules come later).
    bool SomenteLeitura = false;

    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, TCloseAction& Action) override;
    void B_NovoClick(QObject* Sender) override;
    void PageControl1Change(QObject* Sender);

    // Exit checks.
    void DBEdit2Exit(QObject*);
    void DBEdit3Exit(QObject*);
    void DBEdit27Enter(QObject*);
    void DBEdit27Exit(QObject*);
    void DBEdit30Exit(QObject*);
    void DBEdit12Exit(QObject*);
    void DBEdit16Exit(QObject*);
    void DBEdit8Exit(QObject*);
    void DBEdit11Exit(QObject*);
    void DBEdit14Exit(QObject*);
    void DBEdit15Exit(QObject*);
    void DBEdit17Change(QObject*);
    void DBEdit17Exit(QObject*);
    void edtCedenteExit(QObject*);
    void DBEdit_ValorExit(QObject*);
    void DBEdit13Exit(QObject*);
    void AdrockDBDateTimeEdit2Exit(QObject*);

private:
    bool editando() const;
    QVariant valor(const char* campo) const;
    void poe(const char* campo, const QVariant& v);
    void limpaContaCorrente();
    void cor(QWidget* w, bool habilitado);
    void recusa(const QString& mensagem, QWidget* foco, int tipo);
    bool clienteValido(TDBEdit* edit, const char* codigo, const char* nome, const char* quem);
    void ligaPesquisas();
    bool PesquisarConta = false;
    double NewCodBanco = 0, OldCodBanco = 0;
};

extern TF_Titulo_Receber_Novo_Detalhe* F_Titulo_Receber_Novo_Detalhe;
