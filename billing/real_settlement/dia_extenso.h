#pragma once
// Days of the month in words, as the financial documents print them.

#include <QString>

namespace billing::real {
// "Um" to "Trinta e Um" for the days 1 to 31; empty outside them.
QString DiaExtenso(int dia);
}  // namespace billing::real
