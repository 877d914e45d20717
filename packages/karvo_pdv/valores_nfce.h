#pragma once
// The point of sale's writing of values in its documents, the rule of
// KARVO_PDV.FORMAT_VALOR_NFCE, KARVO_PDV.FORMAT_DATE_NFCE and the cut of a
// value to its digits of KARVO_PDV.SO_NUMERO.

#include "packages/api.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace karvo_pdv {

// A number with `casas` decimals (0 to 10) and a point, halves away from
// zero, reckoned on the value's decimal digits (2.675 gives "2.68"); no
// thousands separator, "-" for a negative value ("-0.50"), "0.00" for zero.
// Null (or a text that is no number) gives Null.
KARVO_PACKAGES_API QVariant FORMAT_VALOR_NFCE(const QVariant& valor, int casas);
// The same for a value known to be a number.
KARVO_PACKAGES_API QString formatValorNfce(double valor, int casas);

// A date and time as the authority's layouts write them: year-month-day,
// "T", hours:minutes:seconds and the local time zone's offset at that
// moment ("2026-12-28T10:15:00-03:00"); Null for Null.
KARVO_PACKAGES_API QVariant FORMAT_DATE_NFCE(const QVariant& data);

}  // namespace karvo_pdv
