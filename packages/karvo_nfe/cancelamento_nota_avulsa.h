#pragma once
// The cancellation of a manual outgoing note's NF-e (origin 'A'), which
// PKG_NOTA_FISCAL.CANCELAR_NFE hands over.

#include "hostdb/hostdb.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace hostdb::packages::karvo_nfe {

// True when the NF-e row was generated from a manual note (ORIGEM 'A').
bool NFeDeNotaAvulsa(Session& s, const QVariant& idNotaFiscal);

// The manual note goes to 'C' with the cancellation's date, the acting user
// and the justification. The caller's transaction; no commit.
void CancelaNotaAvulsa(Session& s, const QVariant& sequencialNotaSaida, const QVariant& data, const QString& usuario,
                       const QString& justificativa);

}  // namespace hostdb::packages::karvo_nfe
