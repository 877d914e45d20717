#pragma once
// What several KARVO_PEC packages share.

#include "hostdb/hostdb.h"
#include "hostdb/routines.h"

#include <QString>

namespace hostdb::packages::karvo_pec {

// KARVO_PEC.PKG_LOTE_ABATE_PRECO.G_GERAR_REGISTROS, kept per session: while it
// is 1 the lot-price rows are generated from the weighings.
inline const QString& kGerarRegistros() {
    static const QString chave = QStringLiteral("KARVO_PEC.PKG_LOTE_ABATE_PRECO.G_GERAR_REGISTROS");
    return chave;
}

inline bool gerandoRegistros(Session& s) {
    auto it = s.state().vars.find(kGerarRegistros());
    return it != s.state().vars.end() && it->second.toInt() == 1;
}

// Refuses with ORA-20001 what a change made meanwhile at another workstation
// would make wrong.
[[noreturn]] inline void recusa(const QString& texto) { raiseApplicationError(20001, texto); }

}  // namespace hostdb::packages::karvo_pec
