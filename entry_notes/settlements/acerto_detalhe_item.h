#pragma once
// "Itens do Acerto Forma de Pagamento": one payment line of a confirmed
// settlement: its form, species, due date, share, value and budget item.

#include "billing/settlement/payments/cf_detalhe_acerto_forma_pagamento.h"

class TDataSet;
class TDataSource;
class TDBEdit;
class TQuery;

class TF_AcertoDetalheItem : public TCF_DetalheAcertoFormaPagamento {
    Q_OBJECT
public:
    explicit TF_AcertoDetalheItem(QWidget* owner = nullptr);
    ~TF_AcertoDetalheItem() override;

    int plano_contas_unificado = 0;
    TQuery* Q_EspecieTitulo;
    TDataSource* DS_EspecieTitulo;
    // The due date typed as "DD/MM/YYYY", in the date editor's place.
    TDBEdit* DBEdit_Vencimento;

    void FormShow(QObject* Sender) override;
    void SpeedButton12Click(QObject* Sender);
    void DBEdit1Exit(QObject* Sender);
    void DBEdit3Exit(QObject* Sender);
    void SpeedButton1Click(QObject* Sender);
    void DBEdit2Exit(QObject* Sender);
    static double Redonda(double valor, unsigned char casas);

private:
    TQuery* linha() const;
    TDataSet* acertoAtual() const;
    void vencimentoDigitado(bool digitado);
};

extern TF_AcertoDetalheItem* F_AcertoDetalheItem;
