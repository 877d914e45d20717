#pragma once
// Money in a message: two decimals with the Brazilian separators
// ("#,###,##0.00": 1234567.891 gives "1.234.567,89").

#include <QString>

namespace fw {

QString moneyText(double value);

}  // namespace fw
