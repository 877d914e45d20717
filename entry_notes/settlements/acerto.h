#pragma once
// "Acerto": the confirmed settlements of one cattle purchase order, once per
// producer-note text of its lots; a settlement opens in its detail, where its
// payment lines are kept. Settlements are made in billing: no new, no delete.

#include "framework/forms/entry_grid5.h"

class TDBGrid;
class TF_AcertoDetalhe;

class TF_Acerto : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_Acerto(QWidget* owner = nullptr);
    ~TF_Acerto() override;

    // The order whose settlements are listed, set before showing.
    double FIdOrdemCompraGado = 0;
    TDBGrid* DBGrid1;
    TQuery* Q_Parametros;

    void FormCreate(QObject* Sender) override;
    void FormDestroy(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void MainTableAfterOpen(TDataSet* DataSet) override;
    void B_AlteraClick(QObject* Sender) override;
};

extern TF_Acerto* F_Acerto;

// The order detail's "Acerto": the settlements of the order, shown modally.
void AbreAcertosOrdemCompra(QWidget* owner, const QVariant& ordem);
