#pragma once
// The look-up of the freight screens: the global search dialog over a query
// whose named parameters get the values given.

#include <hostdb/hostdb.h>

#include <QString>
#include <QVariant>

namespace shipments {

// Column `resultado` (1-based) of the chosen row; Null on cancel.
QVariant PesquisaFrete(const QString& sql, int resultado, const hostdb::Params& params = {}, bool palavra = false);

}  // namespace shipments
