#pragma once
// The rules behind the component console's mode lists: which entries a
// document kind offers for a state, which contingency service a component
// asks for the state, the chosen mode as a TFormaEmissao, and the
// company's contingency reasons.

#include "edoc/shared/forma_emissao.h"

#include <QStringList>

#include <optional>

namespace edoc {

// The UF occurs in the comma-separated list: an empty or partial UF is in none.
bool ufOcorreEm(const QString& uf, const QString& lista);

struct ListaModos {
    QStringList itens;  // "Normal" and "FS-DA" first, always
    QString legendaContingencia;  // Label22's caption; empty: unchanged
};
ListaModos modosNFe(const QString& uf);
ListaModos modosCTe(const QString& uf);

// The NF-e component's contingency mode for the state (moNormal for none).
int modoContingenciaNFe(const QString& uf);
// The CT-e component's: none when the state has no contingency server.
std::optional<int> modoContingenciaCTe(const QString& uf);
inline const char* const kUfSemServidorScan = "UF não possui servidor de SCAN";

// The NF-e list's chosen entry: the second is FS-DA whatever its text.
TFormaEmissao formaEmissaoNFe(int indice, const QString& texto);
// The CT-e entry's code and name; an unknown name leaves `atual` as it is.
TFormaEmissao formaEmissaoCTe(const QString& nome, TFormaEmissao atual);

// The non-blank pieces of a ";"-separated text, trimmed.
QStringList motivosContingencia(const QString& texto);

}  // namespace edoc
