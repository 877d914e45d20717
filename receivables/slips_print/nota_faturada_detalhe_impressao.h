#pragma once
// "Detalhe Nota Faturada": the bank slips of the open collection titles of a
// shipment's notes or of one manual note. The mode is fixed at creation: the
// manual one whenever the manual-invoice list lives. "&Imprimir" hands the
// print query and the text-print component to the bank's matrix routine;
// "Impressão a &Laser" numbers each title, checks its account's range and
// prints its slip through the slip component or the collection-account one.

#include "framework/forms/filter.h"
#include "receivables/slips/gb_titulo.h"
#include "receivables/slips/registro_boleto.h"
#include "receivables/slips_engine/cobrebemx.h"

#include <QVariant>

#include <memory>

class TCheckBox;
class TDataSet;
class TDataSource;
class TDateEdit;
class TDBGrid;
class TLabel;
class TNumEdit;
class TQuery;
class TRDprint;

class TF_Nota_Faturada_Detalhe_Impressao : public TFilter {
    Q_OBJECT
public:
    explicit TF_Nota_Faturada_Detalhe_Impressao(QWidget* owner = nullptr);
    ~TF_Nota_Faturada_Detalhe_Impressao() override;

private:
    QString Calculo_Mora;
    QString Calculo_Multa;
    QString NumeroBoletoTitulo;
    QString Metodo_Faturamento;
    QString RamoAtividade;
    double Codigo_Banco = 0;
    QVariant CaminhoExe;
    std::shared_ptr<receivables::slips::TCobreBemXContaCorrente> CobreBemX;

public:
    QString clausula_in;
    QString sql_impressao_boleto;
    QString sql_boleto_laser;
    QString sql_boleto_avulso;
    QVariant Banco_Correspondente;
    double banco_NN = 0;
    double sequencial_conta = 0;
    double banco = 0;
    double Empresa = 0;

    // The manual-invoice mode, fixed at creation.
    bool ModoAvulsa() const { return avulsa_; }

    TDBGrid* DBGrid1;
    TDataSource* DS_Nota;
    TNumEdit* CurrencyEdit1;
    TSpeedButton* b_banco;
    TLabel* Label5;
    TDateEdit* AdrockDateTimeEdit1;
    TNumEdit* boleto_1;
    TNumEdit* boleto_2;
    TCheckBox* CheckBox1;
    TSpeedButton* b_Sair;
    TSpeedButton* b_imprime;
    TSpeedButton* B_ImpressaoLaser;
    TRDprint* RDprint;
    receivables::slips::TgbTitulo gbBoleto;

    TQuery* Q_Nota;
    TQuery* Q_NotaRurezadu;
    TQuery* Q_Nota_Avulsa;
    TQuery* Q_Impressao_Boleto;
    TQuery* Q_Impressao_Boleto_Avulsa;
    TQuery* Q_Impressao_Boleto_Laser;
    TQuery* Q_Impressao_Boleto_Avulsa_Laser;
    TQuery* Q_SequenciaBoleto;
    TQuery* Q_Indice;
    TQuery* Q_Parametros;
    TQuery* Q_ParametrosFinanceiro;
    TQuery* Q_DadosCedente;
    TQuery* Q_AgenciaBoleto;
    TQuery* Q_Observacao_Banco;

    // What the opener does: sets Empresa, then one of these (it opens Q_Nota
    // and sets the base date by Q_Indice), then shows the form.
    void AbreRomaneio(const QVariant& romaneio);
    void AbreNotaAvulsa(const QVariant& sequencialNotaSaida);

    void FormShow(QObject* Sender) override;
    void Q_NotaAfterOpen(TDataSet* DataSet);
    void CheckBox1Click(QObject* Sender);
    void CurrencyEdit1Exit(QObject* Sender);
    void CurrencyEdit1KeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void b_bancoClick(QObject* Sender);
    void b_SairClick(QObject* Sender);
    void b_imprimeClick(QObject* Sender);
    void B_ImpressaoLaserClick(QObject* Sender);
    bool AcabouFaixaNN(const QVariant& banco, const QVariant& seqNumeroConta);

    // The files of the slips of the last laser run, in print order.
    QStringList BoletosImpressos;

private:
    // Laser slips filled and waiting to be written and printed together.
    std::vector<receivables::slips::TgbTitulo::Pendente> loteLaser_;
    void imprimePendentes();
    void selecionaTodos();
    void coletaNotas();
    QString filtroNotas(const QString& coluna) const;
    void indice(const QString& nota, const QVariant& romaneio, const QVariant& sequencialNotaSaida);
    void reabreNota();
    void imprimeTitulo(const receivables::slips::Registro& linha);
    void ImprimeBoletoCobreBemX(const receivables::slips::Registro& linha);

    bool avulsa_ = false;
};

extern TF_Nota_Faturada_Detalhe_Impressao* F_Nota_Faturada_Detalhe_Impressao;
