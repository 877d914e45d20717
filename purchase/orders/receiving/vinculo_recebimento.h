#pragma once
// The receiving page of the order detail: the cattle received per species of
// the current receiving, and the panel that links a receiving order to the
// purchase order (or undoes the link) through the database's routines. The
// panel locks as soon as a lot of the order is released for billing.

#include <QObject>
#include <QVariant>

class TDBEdit;
class TDBGrid;
class TF_OrdemCompraDetalhe;
class TQuery;
class TSpeedButton;

namespace purchase {

class VinculoRecebimento : public QObject {
    Q_OBJECT
public:
    explicit VinculoRecebimento(TF_OrdemCompraDetalhe& detalhe);
    static VinculoRecebimento* de(TF_OrdemCompraDetalhe& detalhe);

    TDBEdit* DBEditOrdemRecebimento;
    TSpeedButton* bPesquisaOrdemRecebimento;
    TDBEdit* DBTextOrdemRecebimento;
    TSpeedButton* b_vincularOrdemRecebimento;
    TQuery* Q_GadoRecebido;
    TDBGrid* DBGridGadoRecebido;

    // The panel's caption and lock from the stored order; with warn, a lock
    // is also told. True when a lot of the order is released for billing.
    bool AtualizaVinculoRecebimento(bool warn);
    void b_vincularOrdemRecebimentoClick(QObject* Sender);
    void VinculaOrdemRecebimento(const QVariant& ordem, const QVariant& ordemRecebimento);
    void DBEditOrdemRecebimentoExit(QObject* Sender);
    void bPesquisaOrdemRecebimentoClick(QObject* Sender);
    void Q_RecebimentoAfterScroll();

private:
    bool painelVisivel() const;
    void editaOrdem();
    QVariant campo(const char* nome) const;
    TF_OrdemCompraDetalhe& d_;
};

}  // namespace purchase
