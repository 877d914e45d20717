#pragma once
// "Detalhes da Forma de Pagamento" of a payment line paid outside the note:
// the real settlement's line dialog over the recalculation's "R" lines,
// without recomputing the value from the percentage or back.

#include "billing/real_settlement/detalhe_acerto_forma_pagamento_situacao.h"

class TF_CalculoFaturamentoEntrada;

class TF_CalculoDetalheAcertoFormaPagamento : public TF_DetalheAcertoFormaPagamentoSituacao {
    Q_OBJECT
public:
    explicit TF_CalculoDetalheAcertoFormaPagamento(QWidget* owner = nullptr);

protected:
    TQuery* linha() const override;
    QString empresaLinha() const override;

private:
    TF_CalculoFaturamentoEntrada* calculo() const;
};

extern TF_CalculoDetalheAcertoFormaPagamento* F_CalculoDetalheAcertoFormaPagamento;
