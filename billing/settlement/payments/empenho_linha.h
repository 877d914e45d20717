#pragma once
// The commitment of a payment line as the line dialogs check it.

#include <hostdb/hostdb.h>

#include <QString>

namespace billing {

// The warning for an inactive or non-financial commitment; empty when the
// commitment may be used or is not registered.
QString AvisoEmpenho(hostdb::Session& s, const QVariant& codigo);

}  // namespace billing
