#pragma once
// "Formulário de Confirmação": the number printed on the form in the printer
// must be the number of the first invoice to print.

#include "framework/forms/filter.h"

#include <optional>

class TEdit;

class TF_eDocValidaNumeroNota : public TFilter5 {
    Q_OBJECT
public:
    explicit TF_eDocValidaNumeroNota(QWidget* owner = nullptr);

    double v_numero_nota = 0;  // the expected number, set by the opener
    TEdit* Edit1;

    void SpeedButton2Click(QObject* Sender) override;
};

namespace edoc {
// The typed text as a number ("000123" is 123); empty when it is not one.
std::optional<double> numeroDigitado(const QString& texto);
}  // namespace edoc
