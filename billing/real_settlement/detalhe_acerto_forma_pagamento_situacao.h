#pragma once
// "Detalhes Forma Pagamento" of a real settlement: one line of the item
// dialog's payment lines; the due date follows the payment form, the value
// the percentage of the net value and back.

#include "billing/settlement/payments/detalhe_acerto_forma_pagamento_base.h"

class TDataSet;
class TQuery;
class TF_ItemFaturamentoDetalheSituacao;

class TF_DetalheAcertoFormaPagamentoSituacao : public TF_DetalheAcertoFormaPagamentoBase {
    Q_OBJECT
public:
    explicit TF_DetalheAcertoFormaPagamentoSituacao(QWidget* owner = nullptr);

    void DBEdit1Exit(QObject* Sender) override;
    void DBEdit3Enter(QObject* Sender) override;
    void DBEdit3Exit(QObject* Sender) override;
    void DBEdit4Exit(QObject* Sender) override;
    void Q_FormaPagamentoBeforePost(TDataSet* DataSet);

protected:
    TQuery* linha() const override;
    QString empresaLinha() const override;

private:
    TF_ItemFaturamentoDetalheSituacao* item() const;
    double liquido() const;
    double valor_anterior = 0;
};

extern TF_DetalheAcertoFormaPagamentoSituacao* F_DetalheAcertoFormaPagamentoSituacao;
