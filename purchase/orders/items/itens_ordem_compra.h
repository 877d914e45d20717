#pragma once
// The order detail's items page and negotiated prices: the item buttons with
// their dialog, the checks and pricing before an item is posted, the
// agent's commission on the items, the negotiated prices per species and the
// guards the item buttons share with the modification and the lots.

#include <QObject>
#include <QString>
#include <QVariant>

class TDataSet;
class TF_OrdemCompraDetalhe;
class TQuery;
class TUpdateSQL;

namespace purchase {

class ItensOrdemCompra : public QObject {
    Q_OBJECT
public:
    explicit ItensOrdemCompra(TF_OrdemCompraDetalhe& detalhe);
    // The detail's instance.
    static ItensOrdemCompra* de(TF_OrdemCompraDetalhe& detalhe);

    TQuery* QPrecoOriginacaoItem;
    TQuery* Q_ValorCota;
    TQuery* Q_LiberacaoCota;
    TQuery* Q_AtualizaPauta;
    TUpdateSQL* UPD_NegociacaoEspecie;

    // The detail's KARVO_PEC.PARAMETROS row, and the list's purchase parameters.
    double parametro(const char* coluna) const;
    double parametroCompra(const char* coluna) const;

    void SpeedButton6Click(QObject* Sender);
    void SpeedButton11Click(QObject* Sender);
    void SpeedButton13Click(QObject* Sender);
    void Q_Item_Ordem_Compra_GadoAfterInsert(TDataSet* DataSet);
    void Q_Item_Ordem_Compra_GadoBeforePost(TDataSet* DataSet);
    void Q_Item_Ordem_Compra_GadoBeforeDelete(TDataSet* DataSet);
    void pageControlItensChange(QObject* Sender);
    void QNegociacaoEspecieBeforePost(TDataSet* DataSet);
    void QNegociacaoEspecieAfterPost(TDataSet* DataSet);
    void cxButtonAlteraPrecoNegociadoClick(QObject* Sender);

    // The agent's rate per species on every item, when the agent changed.
    void AtualizaComissaoItens();
    // No live settlement, the login confirmed, and the confirmed user may
    // change negotiated values; a refusal aborts.
    bool PermiteAlterarNegociacao();
    // False (after its warning) when a lot of the order is closed and
    // negotiated species are checked.
    bool validarLoteEncerradoComNegociacaoOC();
    // Locks or unlocks the negotiation data (a lot released for billing).
    void liberaDadosNegociacao(bool libera);
    // The lot-price grid neither edits nor takes the focus.
    void bloqueiaPrecosLote();
    // The funrural discount of the focused lot-price row.
    double valorDescontoFunrural();
    // The advances and their totals for the order, with the advance buttons.
    void Ativa_Adiantamento();

private:
    void precoPorTabela(TDataSet* d);
    void precoPorCota(TDataSet* d);
    void gravaOrdem(bool formas);
    QVariant campo(const char* nome) const;
    TF_OrdemCompraDetalhe& d_;
};

}  // namespace purchase
