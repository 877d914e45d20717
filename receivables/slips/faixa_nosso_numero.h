#pragma once
// The our-number range of a bank account: whether the next number lies past
// its end, and the warning shown when the range is used up or ending.

#include "receivables/slips/registro_boleto.h"

#include <QString>
#include <QVariant>

namespace receivables::slips {

struct AvisoFaixa {
    bool acabou = false;  // the next number lies beyond the end
    QString mensagem;  // empty: nothing to show
};

// The range query's row ("SELECT /*PRG# 4493*/ ..."), or a row-less one.
// Throws when a value does not convert (the caller swallows it).
AvisoFaixa AvaliaFaixa(const Registro& faixa, bool temLinha);

// The range query for a bank and account on the shared connection.
QString SqlFaixaNossoNumero();

}  // namespace receivables::slips
