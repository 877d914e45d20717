#pragma once
// "Calculo do Faturamento de Entrada": the settlement item dialog's current
// lot (or the whole order) valued on the official price list, the embedding
// of a percentage of the difference into the note's prices, the write-back
// of either set and the payment lines paid outside the note.

#include "billing/price_list/cf_calculo_faturamento_entrada.h"
#include "billing/recalculation/valoracao_pauta.h"

#include <functional>
#include <vector>

class TConjuntoValores;
class TDataSet;
class TQuery;
class TUpdateSQL;
class TF_CalculoDetalheAcertoFormaPagamento;
class TF_ItemFaturamentoDetalhe;

class TF_CalculoFaturamentoEntrada : public TCF_CalculoFaturamentoEntrada {
    Q_OBJECT
public:
    explicit TF_CalculoFaturamentoEntrada(QWidget* owner = nullptr);

    double lote = 0;  // the item dialog's current slaughtered lot, set before showing
    double id_entidade = 0;  // the settlement's rancher

    TConjuntoValores* Q_ValoresPauta;
    TConjuntoValores* Q_Calculo;
    TQuery* Q_Entidade;
    TQuery* Q_EspecieTitulo;
    TQuery* Q_AcertoFormaPagamento;
    TUpdateSQL* Upd_AcertoFormaPagamento;
    TQuery* Q_AcrescimoPauta;

    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, TCloseAction& Action) override;
    void B_SairClick(QObject* Sender) override;
    void RadioButton1Click();
    void RadioButton2Click();
    void CheckBox1Click(QObject* Sender);
    void SpeedButton1Click(QObject* Sender);
    void SpeedButton2Click(QObject* Sender);
    void SpeedButton3Click(QObject* Sender);
    void SpeedButton4Click(QObject* Sender);
    void SpeedButton5Click(QObject* Sender);
    void SpeedButton6Click(QObject* Sender);
    void SpeedButton7Click(QObject* Sender);
    void SpeedButton8Click(QObject* Sender);
    void Q_AcertoFormaPagamentoAfterInsert(TDataSet* DataSet);

    void AtivaQueryValoresPauta();
    void AtivaQueryPagamento();
    void AtualizaAcerto();
    // A new "R" line in the line dialog (after a write-back).
    void NovaLinha();

    // What the screen works with (tests read them).
    const std::vector<billing::recalc::LinhaPauta>& valoresPauta() const { return pauta_; }
    const std::vector<billing::recalc::LinhaCalculo>& calculado() const { return calculo_; }
    double ValorCalc() const { return ValorCalc_; }
    int situacao() const { return situacao_; }
    QVariant idAcerto() const;
    QVariant empresa() const;

private:
    TF_ItemFaturamentoDetalhe* item() const;
    TQuery* acerto() const;
    billing::recalc::Entradas entradas(bool porOrdem) const;
    void mostraPauta(std::vector<billing::recalc::LinhaPauta> linhas);
    void habilitaAcrescimo();
    // Runs `faz` on a new line dialog, frees it and reads the lines again.
    void comDialogo(const std::function<void(TF_CalculoDetalheAcertoFormaPagamento&)>& faz);
    bool encerrado() const;

    double ValorRandomico_ = 0;
    double ValorCalc_ = 0;
    bool pauta_flag = true;  // the write takes the price-list set (else the embedding set)
    bool calculo_flag = false;  // a new line takes the embedding's NP (else the price-list difference)
    int situacao_ = 0;
    int situacao_atual = 0;
    billing::recalc::Decimal valorRomaneio_;
    std::vector<billing::recalc::LinhaPauta> pauta_;
    std::vector<billing::recalc::LinhaCalculo> calculo_;
    bool calculoExecutado_ = false;
};

extern TF_CalculoFaturamentoEntrada* F_CalculoFaturamentoEntrada;
