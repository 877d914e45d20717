#pragma once
// "Detalhe Acerto": one confirmed settlement of an order, its values and ICMS
// statement shown, and its payment lines kept through their editor.

#include "framework/forms/detail_grid5.h"

class TDataSource;
class TDBGrid;
class TQuery;
class TUpdateSQL;

class TF_AcertoDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_AcertoDetalhe(QWidget* owner = nullptr);
    ~TF_AcertoDetalhe() override;

    TQuery* Q_FormaPagamento;
    TUpdateSQL* Upd_FormaPagamento;
    TDataSource* DS_FormaPagamento;
    TDBGrid* DBGrid1;
    TSpeedButton* SpeedButton1;  // "Inclui Forma Pagamento"
    TSpeedButton* SpeedButton2;  // "Altera Forma Pagamento"
    TSpeedButton* SpeedButton3;  // "Exclui Forma Pagamento"

    void FormShow(QObject* Sender) override;
    void Q_FormaPagamentoAfterOpen();
    void Q_FormaPagamentoBeforePost();
    // The three buttons' handler: the sender picks the action.
    void SpeedButton1Click(QObject* Sender);
    void ReabreFormas();
};

extern TF_AcertoDetalhe* F_AcertoDetalhe;
