#pragma once
// "Impressão Boleto": views, prints or e-mails the slip of one receivable
// title with the value it carries (original, open or updated), a base date
// and a justification, through the slip engine or the bank-slip service. In
// a batch the list and the detail drive it, replaying the first title's
// choices for the others.

#include "framework/reports/print_form.h"

#include <QDate>

class TDateEdit;
class TMemo;
class TRadioGroup;
class TQuery;
class TF_eDocImpressaoBoleto;

class TF_Titulo_Receber_Novo_Detalhe_Boleto : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_Titulo_Receber_Novo_Detalhe_Boleto(QWidget* owner = nullptr);
    ~TF_Titulo_Receber_Novo_Detalhe_Boleto() override;

    double SequencialTitulo = 0;
    bool NovoBoletoGerado = false;
    bool ImpressaoBoletoPelaTelaTituloReceber = false;
    QString FSQLPlugBoleto;

    TDateEdit* edtDataBase;
    TMemo* mmJustificativa;
    TRadioGroup* rdgValorDocumento;
    QFrame* Separador;
    TQuery *qryParametrosFinanceiro, *Q_ParametrosPlugBoleto, *Q_Obs_Banco, *Q_SolicitaPlugBoleto;
    TF_eDocImpressaoBoleto* Boleto;

    void setSequencialTitulo(double vSequencialTitulo);
    bool getNovoBoletoGerado() const { return NovoBoletoGerado; }
    void habilitaOpcaoValorDocumento(bool habilitar);
    void HabilitaDesabilitaComponentes(bool habilitar);
    // The batch replay: the three controls as the first title left them.
    void preenche(const QDate& dataBase, const QString& justificativa, int valorDocumento);

    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void B_VisualizaClick(QObject* Sender) override;
    void B_ImprimeClick(QObject* Sender) override;
    void B_EnviaClick(QObject* Sender);
    void rdgValorDocumentoClick(QObject* Sender);
    void ValidaDataBaseBoleto();
    void GeraNossoNumeroTitulo(const QVariant& titulo);

private:
    void visualizaOuImprime(bool visualizar);
    void rotaApi(bool visualizar);
    // A check's message: a warning and a silent abort, or in a batch an exception.
    [[noreturn]] void recusa(const QString& texto, TMsgDlgType tipo);
    void poeDataBase(bool somenteLeitura);
    QDate hoje() const;
    QDate vencimentoOriginal() const;
};

extern TF_Titulo_Receber_Novo_Detalhe_Boleto* F_Titulo_Receber_Novo_Detalhe_Boleto;
