#pragma once
// "Detalhes Forma Pagamento" of a real settlement: one line of the item
// dialog's payment lines; the due date follows the payment form, the value
// the percentage of the net value and back.

#include "billing/settlement/payments/cf_detalhe_acerto_forma_pagamento.h"

class TDataSet;
class TQuery;
class TF_ItemFaturamentoDetalheSituacao;

class TF_DetalheAcertoFormaPagamentoSituacao : public TCF_DetalheAcertoFormaPagamento {
    Q_OBJECT
public:
    explicit TF_DetalheAcertoFormaPagamentoSituacao(QWidget* owner = nullptr);

    TQuery* Q_EspecieTitulo;
    TDataSource* DS_EspecieTitulo;
    int plano_contas_unificado = 0;

    void FormShow(QObject* Sender) override;
    void SpeedButton12Click(QObject* Sender);
    void DBEdit1Exit(QObject* Sender);
    void DBEdit3Enter(QObject* Sender);
    void DBEdit3Exit(QObject* Sender);
    void DBEdit4Exit(QObject* Sender);
    void SpeedButton1Click(QObject* Sender);
    void DBEdit2Exit(QObject* Sender);
    void Q_FormaPagamentoBeforePost(TDataSet* DataSet);

protected:
    // The line edited and the company whose accounts its commitment may name.
    virtual TQuery* linha() const;
    virtual QString empresaLinha() const;

private:
    TF_ItemFaturamentoDetalheSituacao* item() const;
    double liquido() const;
    double valor_anterior = 0;
};

extern TF_DetalheAcertoFormaPagamentoSituacao* F_DetalheAcertoFormaPagamentoSituacao;
