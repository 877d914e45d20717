#pragma once
// "Detalhes da Forma de Pagamento": edits the current line of the item
// dialog's payment-line query; the due date and the commitment follow the
// payment form, the value the percentage. What the item dialog checks before
// the line is posted is left in the public fields.

#include "billing/settlement/payments/detalhe_acerto_forma_pagamento_base.h"

#include <QString>

class TQuery;
class TF_ItemFaturamentoDetalhe;

class TF_DetalheAcertoFormaPagamento : public TF_DetalheAcertoFormaPagamentoBase {
    Q_OBJECT
public:
    // The item dialog owns it and gives it its lines and its header.
    explicit TF_DetalheAcertoFormaPagamento(QWidget* owner = nullptr);

    double porcentagem_anterior = 0;
    double valor_anterior = 0;
    double VvalorOcorrencia = 0;
    QString Old_Porcentagem;
    QString New_Porcentagem;

    void FormShow(QObject* Sender) override;
    void DBEdit1Exit(QObject* Sender) override;
    void DBEdit3Enter(QObject* Sender) override;
    void DBEdit3Exit(QObject* Sender) override;
    void DBEdit4Enter(QObject* Sender) override;
    void DBEdit4Exit(QObject* Sender) override;

protected:
    TQuery* linha() const override;
    QString empresaLinha() const override;

private:
    TF_ItemFaturamentoDetalhe* item() const;
};

extern TF_DetalheAcertoFormaPagamento* F_DetalheAcertoFormaPagamento;
