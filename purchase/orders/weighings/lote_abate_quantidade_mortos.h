#pragma once
// "Quantidade Animais Mortos Lote": the animals of a lot found dead in
// transit and in quarantine, checked against its weighings before the lot's
// weighing is closed.

#include "framework/forms/detail_grid5.h"

class TDataSet;
class TDBEdit;
class TQuery;

class TF_LoteAbateQuantidadeMortos : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_LoteAbateQuantidadeMortos(QWidget* owner = nullptr);

    TQuery* Q_Lote;  // the lot with its dead-animal weights; the caller fills the counts
    TDBEdit* DBEdit9;  // "Mortos Viagem"
    TDBEdit* DBEdit10;  // "Mortos Sequestro"
    TDBEdit* DBEditTotalMortos;
    TDBEdit* DBEditPesoViagem;
    TDBEdit* DBEditPesoSequestro;
    TDBEdit* DBEditPesoTotal;
    bool vConfirmado = false;

    // Opens the lot's row with the company's dead-animal weights.
    void abre(const QVariant& idLoteAbate, const QVariant& empresa);
    void FormShow(QObject* Sender) override;
    void MainTableBeforePost(TDataSet* DataSet);
    void DBEdit9Exit(QObject* Sender);
};
