/*
 * Offers the shared day-in-words routine inside the billing namespace.
 */
#include "billing/real_settlement/dia_extenso.h"

#include "framework/routines/extenso.h"

namespace billing::real {

// Without the leading `::` the function would call itself.
QString DiaExtenso(int dia) { return ::DiaExtenso(dia); }

}  // namespace billing::real
