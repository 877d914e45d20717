#pragma once
// What the payment-line dialogs of a settlement and of a real settlement
// share: the title species list, the searches of the payment form and of the
// commitment (also F3 in their codes), the commitment's exit, and every field
// wired to the dialog's own handlers.

#include "billing/settlement/payments/cf_detalhe_acerto_forma_pagamento.h"

#include <QString>

class TQuery;

class TF_DetalheAcertoFormaPagamentoBase : public TCF_DetalheAcertoFormaPagamento {
    Q_OBJECT
public:
    TQuery* Q_EspecieTitulo;
    TDataSource* DS_EspecieTitulo;
    int plano_contas_unificado = 0;

    // The species list on the line's species, the typed due date of form 99,
    // the chart-of-accounts switch and its caption.
    void FormShow(QObject* Sender) override;
    void SpeedButton12Click(QObject* Sender);
    void SpeedButton1Click(QObject* Sender);
    void DBEdit2Exit(QObject* Sender);
    virtual void DBEdit1Exit(QObject* Sender) = 0;
    virtual void DBEdit3Enter(QObject* Sender) = 0;
    virtual void DBEdit3Exit(QObject* Sender) = 0;
    virtual void DBEdit4Enter(QObject*) {}
    virtual void DBEdit4Exit(QObject* Sender) = 0;

protected:
    // `marca` tags the dialog's statements ("3312").
    TF_DetalheAcertoFormaPagamentoBase(QWidget* owner, const char* marca);

    // The line edited and the company whose commitments it may name.
    virtual TQuery* linha() const = 0;
    virtual QString empresaLinha() const = 0;
    // The accounts of the company and of the companies whose branches name
    // it, without children.
    static QString contasDaEmpresa(const QString& empresa);

private:
    QString marca_;
};
