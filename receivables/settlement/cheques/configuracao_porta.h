#pragma once
// "Configuração da Porta": the cheque reader's line settings (port, speed,
// data bits, stop bits, parity, flow control) edited for the open editor;
// the packet's start and end strings are kept as they were.

#include "framework/forms/filter.h"

#include <serial/porta_serial.h>

class TComboBox;

class TF_ConfiguracaoPorta : public TFilter5 {
    Q_OBJECT
public:
    explicit TF_ConfiguracaoPorta(QWidget* owner = nullptr);

    TComboBox *cbPorta, *cbVelocidade, *cbBitsDados, *cbBitsParada, *cbParidade, *cbFluxo;

    // Fills the boxes from `c`; the ports the system lists are offered beside its own.
    void mostra(const serial::Configuracao& c);
    // `c` with the boxes' settings.
    serial::Configuracao configuracao() const;

private:
    serial::Configuracao base_;
};
