#pragma once
// "Imprime Documentos Financeiros" of a recalculated settlement: a
// promissory note in two copies for each payment line paid outside the note,
// the newest line first, signed by the chosen issuer.

#include "billing/real_settlement/r_faturamento_entrada_situacao.h"

class TF_RCalculoFaturamentoEntrada : public TF_RFaturamentoEntradaSituacao {
    Q_OBJECT
public:
    explicit TF_RCalculoFaturamentoEntrada(QWidget* owner = nullptr);

    TQuery* Q_Tipo_Entidade;

    void FormShow(QObject* Sender) override;
    void NumEdit1Exit(QObject* Sender);
    void SpeedButton2Click(QObject* Sender);

private:
    void ppDetailBand1BeforePrint(report::Band& band);
};

extern TF_RCalculoFaturamentoEntrada* F_RCalculoFaturamentoEntrada;
