#pragma once
// Value routines of the settlement header that need no screen: rounding of
// money values and the next entry-note number.

#include <hostdb/hostdb.h>

#include <QtGlobal>

namespace billing {

// VR rounded to `casas` decimals, halves to the even neighbour; the value is
// taken as its shortest decimal form, so 1.005 is a half.
double Redonda(quint8 casas, double VR);

// The next entry-note number of the company. It is taken under the write
// lock and reserved before the lock is let go, so two sessions never get the
// same number, whether or not the caller holds a transaction. Inside the
// caller's transaction the reservation commits or rolls back with it.
double ProximoNumeroNF(hostdb::Session& session, const QVariant& codigoEmpresa);

}  // namespace billing
