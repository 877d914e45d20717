// An e-document console that does nothing: tests derive from it and keep
// the calls they look at.
#pragma once

#include "edoc/dialogs/console_nulo.h"

namespace fakes {

using ConsoleEdocNulo = edoc::ConsoleEdocNulo;

}  // namespace fakes
