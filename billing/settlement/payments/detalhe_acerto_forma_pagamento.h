#pragma once
// "Detalhes da Forma de Pagamento": edits the current line of the item
// dialog's payment-line query; the due date and the commitment follow the
// payment form, the value the percentage. What the item dialog checks before
// the line is posted is left in the public fields.

#include "billing/settlement/payments/cf_detalhe_acerto_forma_pagamento.h"

#include <QString>

class TQuery;
class TF_ItemFaturamentoDetalhe;

class TF_DetalheAcertoFormaPagamento : public TCF_DetalheAcertoFormaPagamento {
    Q_OBJECT
public:
    // The item dialog owns it and gives it its lines and its header.
    explicit TF_DetalheAcertoFormaPagamento(QWidget* owner = nullptr);

    TQuery* Q_EspecieTitulo;
    TDataSource* DS_EspecieTitulo;

    double porcentagem_anterior = 0;
    double valor_anterior = 0;
    double VvalorOcorrencia = 0;
    QString Old_Porcentagem;
    QString New_Porcentagem;
    int plano_contas_unificado = 0;

    void FormShow(QObject* Sender) override;
    void SpeedButton12Click(QObject* Sender);
    void DBEdit1Exit(QObject* Sender);
    void DBEdit3Enter(QObject* Sender);
    void DBEdit3Exit(QObject* Sender);
    void DBEdit4Enter(QObject* Sender);
    void DBEdit4Exit(QObject* Sender);
    void SpeedButton1Click(QObject* Sender);
    void DBEdit2Exit(QObject* Sender);

private:
    TF_ItemFaturamentoDetalhe* item() const;
    TQuery* linha() const;
};

extern TF_DetalheAcertoFormaPagamento* F_DetalheAcertoFormaPagamento;
