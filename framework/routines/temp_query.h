#pragma once
// The short-lived query the routines run their statements on: created on
// the shared connection "Data_Base" and freed when the call ends.

#include "data/data.h"

#include <QStringList>

#include <memory>

namespace routines {

std::unique_ptr<TQuery> consulta(const QStringList& sql);

}  // namespace routines
