/*
 * Adapts the inherited payment line dialog to the payment lines held by the recalculation form.
 * The form is found through the dialog's parent, and its query becomes both the dialog's data
 * source and the row returned to the base class.
 */
#include "billing/price_list/calculo_detalhe_acerto_forma_pagamento.h"

#include "billing/price_list/calculo_faturamento_entrada.h"

#include <data/data.h>
#include <ui/dbcontrols.h>

#include <stdexcept>

TF_CalculoDetalheAcertoFormaPagamento* F_CalculoDetalheAcertoFormaPagamento = nullptr;

TF_CalculoDetalheAcertoFormaPagamento::TF_CalculoDetalheAcertoFormaPagamento(QWidget* owner)
    : TF_DetalheAcertoFormaPagamentoSituacao(owner) {
    setObjectName("F_CalculoDetalheAcertoFormaPagamento");
    setCaption("Detalhes da Forma de Pagamento");
    if (TF_CalculoFaturamentoEntrada* c = calculo()) {
        DS_FormaPagamento->setDataSet(c->Q_AcertoFormaPagamento);
        c->Q_AcertoFormaPagamento->BeforePost = [this](TDataSet* d) { Q_FormaPagamentoBeforePost(d); };
    }
    // The value is typed as it is: no recomputation from the percentage.
    DBEdit3->OnExit = nullptr;
    DBEdit4->OnExit = nullptr;
}

// Gives null when the parent is of another type or absent. linha() then throws, as there is no row
// to work on, while empresaLinha() falls back to "0".
TF_CalculoFaturamentoEntrada* TF_CalculoDetalheAcertoFormaPagamento::calculo() const {
    return qobject_cast<TF_CalculoFaturamentoEntrada*>(parent());
}

TQuery* TF_CalculoDetalheAcertoFormaPagamento::linha() const {
    TF_CalculoFaturamentoEntrada* c = calculo();
    if (!c) throw std::runtime_error("Detalhes da Forma de Pagamento sem o Calculo do Faturamento de Entrada");
    return c->Q_AcertoFormaPagamento;
}

QString TF_CalculoDetalheAcertoFormaPagamento::empresaLinha() const {
    TF_CalculoFaturamentoEntrada* c = calculo();
    // The number goes through a 64-bit integer so that the text has no decimals or exponent: 3.0
    // becomes "3".
    return QString::number(qlonglong(c ? c->empresa().toDouble() : 0));
}
