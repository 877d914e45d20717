#pragma once
// The words of a code, as the KARVO_NFE descriptions look them up.

#include <QLatin1String>
#include <QString>
#include <QVariant>

#include <cstddef>

namespace hostdb::packages::karvo_nfe {

struct Texto {
    const char* codigo;
    const char* texto;
};

inline QVariant procura(const Texto* tabela, size_t n, const QString& codigo) {
    for (size_t i = 0; i < n; ++i)
        if (codigo == QLatin1String(tabela[i].codigo)) return QString::fromUtf8(tabela[i].texto);
    return {};
}

}  // namespace hostdb::packages::karvo_nfe
