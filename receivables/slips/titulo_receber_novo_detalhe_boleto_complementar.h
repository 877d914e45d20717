#pragma once
// "Título a Receber Detalhe - Boleto Complementar" (or "- Boleto Substituto"):
// proposes the new title made from the detail's title (number, ledger
// account, collection kind, bank, account, due date, value basis), asks
// the database to generate it with its conversion link, undoes that until
// its slip exists, shows the generated title and prints its slip.

#include "framework/forms/consult_form.h"

class TEdit;
class TNumEdit;
class TDateEdit;
class TRadioGroup;
class TQuery;
class TDataSource;

class TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar(QWidget* owner = nullptr);
    ~TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar() override;

    QString v_origem_processo;
    double v_sequencial_conta_corrente = 0;
    QString v_numero_titulo;
    double OldCodBanco = 0, NewCodBanco = 0;

    TLabel *txtCliente, *txtValor, *lblContaContabil, *lblEspecieCobranca, *lblBanco, *lblContaCorrente;
    TEdit* edtTitulo;
    TNumEdit *edtContaContabil, *edtEspecieCobranca, *edtBanco;
    TEdit* edtContaCorrente;  // account numbers keep their leading zeros
    TSpeedButton *btnContaContabil, *btnEspecieCobranca, *btnBanco, *btnContaCorrente, *B_Gravar;
    TDateEdit* edtDataVencimento;
    TRadioGroup* cxRadioGroupValor;
    TQuery *Q_TituloReceberGerado, *Q_VerificaBoleto, *Q_ParametrosPlugBoleto, *Q_Obs_Banco, *Q_SolicitaPlugBoleto;
    TDataSource* DS_TituloReceberGerado;

    void MontaNumeroTituloComplementar(const QVariant& titulo);
    QVariant pesquisaContaCorrente(int colunaRetorno);
    QString TipoParametrizacao(const QVariant& ATituloReceber);
    void LimpaContaCorrente();
    void fechaQueriesPlugBoleto();
    // The original title's key (the list's current row).
    QVariant chaveOriginal() const;

    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, TCloseAction& Action) override;
    void B_GravarClick(QObject* Sender);
    void b_imprimeClick(QObject* Sender);
    void b_detalheClick(QObject* Sender);
    void edtContaContabilExit(QObject* Sender);
    void edtEspecieCobrancaExit(QObject* Sender);
    void edtBancoEnter(QObject* Sender);
    void edtBancoExit(QObject* Sender);
    void edtContaCorrenteEnter(QObject* Sender);
    void edtContaCorrenteExit(QObject* Sender);
    void cxRadioGroupValorClick(QObject* Sender);

private:
    QVariant original(const char* campo) const;
    void abreGerado();
    void mostraValor();
    int contasDoNumero(const QVariant& numero) const;
    [[noreturn]] void aviso(const QString& texto, QWidget* foco);
    void cor(QWidget* w, bool habilitado);
    bool temCorrespondente() const;
};

// The generated title shown read-only.
class TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza : public TF_Consult_Form5 {
    Q_OBJECT
public:
    TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza(QWidget* owner, TDataSource* gerado);
};

extern TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar* F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar;
