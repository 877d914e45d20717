#pragma once
// The order's negotiation beside its items: the live-weight page with its
// totals over the carcass weighings, the per-lot live-weight button, the
// futures-market flag with its state, the typed commission value, and the
// purchase-authority columns of the payment forms.

#include <QObject>
#include <QString>
#include <QVariant>

class TDBEdit;
class TDBMemo;
class TF_OrdemCompraDetalhe;
class TLabel;
class TPanel;
class TQuery;
class TSpeedButton;

namespace purchase {

class NegociacaoOrdemCompra : public QObject {
    Q_OBJECT
public:
    explicit NegociacaoOrdemCompra(TF_OrdemCompraDetalhe& detalhe);
    static NegociacaoOrdemCompra* de(TF_OrdemCompraDetalhe& detalhe);

    // "Peso Vivo" of the header.
    TDBEdit* edtPesoOrigem;
    TDBEdit* edtPesoLiquidoBalancao;
    TDBEdit* edtRendimentoNegociado;
    TDBEdit* edtRendimentoReal;
    TDBEdit* edtQuebraPesoViagem;
    TDBEdit* edtQuebraSobra;
    TDBEdit* edtLucroLote;
    TDBEdit* edtReducaoCusto;
    TQuery* Q_TotaisNegociacaoPesoVivo;
    // The per-lot page.
    TSpeedButton* bNegociacaoPesoVivoLote;
    // The futures-market state.
    TLabel* txtDescricaoSituacaoMercadoFuturo;
    TDBMemo* edtJustificativaMercadoFuturo;
    // The order's commission value.
    TPanel* pnlValorComissao;
    TLabel* lb_Comissao;
    TDBEdit* DBE_Comissao;

    // On show, after the detail's own steps.
    void mostra();

    void atualizaTotaisPesoVivo();
    void bNegociacaoPesoVivoLoteClick(QObject* Sender);
    void HabilitaNegociacaoMercadoFuturo(bool habilita);
    void ckbNegociacaoMercadoFuturoClick(QObject* Sender);
    void DigitaValorComissao();
    void HabilitaValorComissao(bool habilita);
    // The payment forms' purchase-authority columns follow the parameter.
    void colunasAlcadaCompra();

private:
    QVariant campo(const char* nome) const;
    void poe(const char* nome, const QVariant& valor);
    bool emEdicao() const;
    void mostraSituacaoMercadoFuturo();
    TF_OrdemCompraDetalhe& d_;
};

}  // namespace purchase
