#pragma once
// "Justificativa Adiantamento Acerto": why the settlement leaves out the
// rancher's pending advances, stored in KARVO_PEC.LOG_ADIANTAMENTO.

#include "framework/forms/single_form.h"

#include <QVariant>

namespace hostdb {
class Session;
}
class TMemo;
class TSpeedButton;

class TF_ItemFaturamentoDetalheJustificativaAdiantamento : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ItemFaturamentoDetalheJustificativaAdiantamento(QWidget* owner = nullptr);

    TMemo* edtJustificativa;
    TSpeedButton* B_Confirmar;

    // The settlement the text is stored for, on its connection.
    hostdb::Session* sessao = nullptr;
    QVariant id_acerto;
    // Set once a text was stored.
    bool gravouJustificativa = false;

    void FormShow(QObject* Sender) override;
    void B_ConfirmarClick(QObject* Sender);
};
