#pragma once
// Making the named components of the dialogs.

#include <QString>

#include <utility>

namespace fw {

// A component made on `pai` with `args`, named `nome`.
template <class T, class Pai, class... Args>
T* componente(Pai* pai, const char* nome, Args&&... args) {
    auto* c = new T(pai, std::forward<Args>(args)...);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

}  // namespace fw
