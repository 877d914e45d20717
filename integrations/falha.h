#pragma once
// What the integration clients raise and how they read it back.

#include <QString>

#include <stdexcept>

namespace integracao {

inline QString u8(const char* s) { return QString::fromUtf8(s); }

struct Falha : std::runtime_error {
    explicit Falha(const QString& m) : std::runtime_error(m.toStdString()) {}
};
[[noreturn]] inline void falha(const QString& m) { throw Falha(m); }
inline QString mensagem(const std::exception& e) { return QString::fromUtf8(e.what()); }

}  // namespace integracao
