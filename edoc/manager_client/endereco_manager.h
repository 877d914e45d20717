// The document manager's base address, for every client of it.
#pragma once

#include <QString>
#include <QVariant>

namespace edoc {

// "https://host:port" when the parameter names https (TLS verified), else
// "http://host:port" as the parameter stands: a bare host is plain HTTP.
QString enderecoManager(const QString& host, const QVariant& porta);

}  // namespace edoc
