#pragma once
// The rules of a settlement's payment line, without widgets: rounding, the
// due date of a payment form, the budget item it takes, and whether a line
// may still change.

#include <hostdb/hostdb.h>

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

namespace entry_notes::acerto {

// The value rounded to `casas` decimals, an exact half to the even neighbour.
double Redonda(double valor, unsigned char casas);

// The payment form whose due date is typed.
inline constexpr int kFormaVencimentoDigitado = 99;

struct FormaPagamento {
    QString descricao;
    std::optional<int> dias;  // empty: no days, or the form is unknown
    bool existe = false;
};
FormaPagamento LeFormaPagamento(hostdb::Session& s, const QVariant& codigo);

// "DD/MM/YYYY" of today plus the form's days.
QString VencimentoDaForma(const QDate& hoje, int dias);

// The budget item of a line: the transfer item of a transfer purchase,
// otherwise the term item beyond 10 days, else the cash item.
QVariant EmpenhoDaForma(bool compraTransferencia, std::optional<int> dias, const QVariant& empenhoTransferencia,
                        const QVariant& empenhoPrazo, const QVariant& empenhoVista);

// The message that refuses changing or deleting a line whose payable title
// is paid in whole or in part; nothing when it may change.
std::optional<QString> LinhaComTituloPago(hostdb::Session& s, const QVariant& titulo);

}  // namespace entry_notes::acerto
