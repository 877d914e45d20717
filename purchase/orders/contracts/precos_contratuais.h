#pragma once
// The page "Preço Contratual" of the order detail's lots: the contract the
// order follows, the indicator average of its window with the indicators,
// the hedge contracts applied to the order with their add and remove
// buttons, the settlement price per arroba, and the settlement release that
// freezes the indicators into the order and its undo. Entering the page
// "Acerto" switches the lot-price grid's bonus and contract columns.

#include "purchase/orders/contracts/preco_contratual.h"

#include <QObject>
#include <QVariant>

class TDBEdit;
class TDBGrid;
class TF_OrdemCompraDetalhe;
class TQuery;
class TSpeedButton;

namespace purchase {

class PrecosContratuais : public QObject {
    Q_OBJECT
public:
    explicit PrecosContratuais(TF_OrdemCompraDetalhe& detalhe);
    static PrecosContratuais* de(TF_OrdemCompraDetalhe& detalhe);

    TQuery* Q_Indice;
    TQuery* Q_ContratoHedge;
    TDBGrid* cxGridIndice;
    TDBGrid* cxGridContratoHedge;
    TSpeedButton* btnAddContrato;
    TSpeedButton* btnExcluirContrato;
    // The last computed prices and window.
    PrecoContratual precos;
    Janela janela;

    void atualizaPrecosContratos();
    // On show: the prices, and the price grid's columns for the order.
    void mostra();
    void pgContratosChange(QObject* Sender);
    void btnAddContratoClick(QObject* Sender);
    void btnExcluirContratoClick(QObject* Sender);
    void btnLiberarAcertoClick(QObject* Sender);
    // The settlement release and its undo once confirmed.
    void liberaAcerto();
    void desfazLiberacaoAcerto();

private:
    void colunasAcerto();
    void gravaOrdem();
    bool acertoLiberado() const;
    QVariant campo(const char* nome) const;
    TF_OrdemCompraDetalhe& d_;
};

}  // namespace purchase
