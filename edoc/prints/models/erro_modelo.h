#pragma once
// A document model that cannot be produced: the text says why.

#include <QString>

#include <stdexcept>

namespace modelos {

class ErroModelo : public std::runtime_error {
public:
    explicit ErroModelo(const QString& texto) : std::runtime_error(texto.toStdString()) {}
    QString texto() const { return QString::fromStdString(what()); }
};

}  // namespace modelos
