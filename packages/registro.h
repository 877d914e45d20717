#pragma once
// Registration of the layer's routines. Each file holds one package (or one
// stand-alone function) and registers its routines through `registra`, which
// remembers the file; each schema folder's registro.cpp calls its files'
// register functions once, when the library loads.

#include "api.h"

#include "hostdb/routines.h"

#include <QString>

#include <cstddef>
#include <vector>

namespace hostdb::packages {

// Registers the routines with the host database; `arquivo` is the
// registering file's __FILE__.
void registra(const char* arquivo, Routine rotina);
template <size_t N>
void registra(const char* arquivo, const Routine (&rotinas)[N]) {
    for (const Routine& r : rotinas) registra(arquivo, r);
}

// The file of the layer ("karvo_pec/pkg_lote_abate.cpp") that registered a
// routine; empty for a routine the layer does not hold.
KARVO_PACKAGES_API QString arquivoDaRotina(const QString& nome);

// Every routine the layer registered, by full name in order.
KARVO_PACKAGES_API std::vector<QString> rotinasDaCamada();

}  // namespace hostdb::packages
