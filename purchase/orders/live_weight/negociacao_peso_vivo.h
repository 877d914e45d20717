#pragma once
// The order detail's live-weight negotiation per lot (tab "Peso Vivo" of the
// negotiation page): each lot's farm weight and agreed yield against the real
// yield of its carcasses; saving a farm weight has the lot's live-weight
// prices generated. Also the negotiation basis and the slaughter type of the
// general tab.

#include <QObject>

class TDataSet;
class TDBGrid;
class TF_OrdemCompraDetalhe;
class TQuery;
class TSpeedButton;

namespace purchase {

class NegociacaoPesoVivo : public QObject {
    Q_OBJECT
public:
    explicit NegociacaoPesoVivo(TF_OrdemCompraDetalhe& detalhe);
    static NegociacaoPesoVivo* de(TF_OrdemCompraDetalhe& detalhe);

    TQuery* Q_LoteAbateNegociacao;
    TDBGrid* cxGrid6DBBandedTableView1;
    TSpeedButton* btnAlterarNegociacaoPesoVivo;  // "Alterar Negociação Peso Vivo"

    // The lots of the order, when the tab is shown.
    void abre();
    void Q_LoteAbateNegociacaoAfterOpen(TDataSet* DataSet);
    void Q_LoteAbateNegociacaoBeforePost(TDataSet* DataSet);
    void Q_LoteAbateNegociacaoAfterPost(TDataSet* DataSet);
    void cxDBRadioGroupNegociacaoClick(QObject* Sender);
    void cxDBRadioGroup1Click(QObject* Sender);

private:
    TF_OrdemCompraDetalhe& d_;
};

}  // namespace purchase
