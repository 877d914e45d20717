#pragma once
// "Justificativa": the reason of a changed unit price of a lot-price row,
// chosen among the reclassification reasons.

#include "framework/forms/filter.h"

#include <QVariant>

class TComboBox;

class TF_OrdemCompraDetalheJustificativa : public TFilter5 {
    Q_OBJECT
public:
    explicit TF_OrdemCompraDetalheJustificativa(QWidget* owner = nullptr);

    TComboBox* cbxMotivo;
    // The chosen reason (ID_MOTIVO_RECLASSIFICACAO) and its description; the
    // caller writes it with the row.
    QVariant motivo;
    QString descricaoMotivo;

    void FormShow(QObject* Sender) override;
    void SpeedButton2Click(QObject* Sender) override;

private:
    QList<QVariant> ids_;
};
