#pragma once
// "Justificativa Ordem de Compra Gado": the reason typed when an order is
// cancelled, into the list record's JUSTIFICATIVA_CANCELAMENTO.

#include "framework/forms/single_form.h"

class TDataSource;
class TDBMemo;
class TQuery;

class TF_JustificativaOrdemCompraGado : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_JustificativaOrdemCompraGado(QWidget* owner = nullptr);

    // The list record the memo edits; set before showing.
    void setRegistro(TQuery* registro);

    TDBMemo* DBMemo1;
    TDataSource* DS_Registro;

    void FormShow(QObject* Sender) override;
    void B_SairClick(QObject* Sender) override;

private:
    TQuery* registro_ = nullptr;
};

extern TF_JustificativaOrdemCompraGado* F_JustificativaOrdemCompraGado;

namespace purchase {
// Creates the dialog over `registro`, shows it modally and releases it, also
// on failure.
void justificativaCancelamento(QWidget* owner, TQuery* registro);
}  // namespace purchase
