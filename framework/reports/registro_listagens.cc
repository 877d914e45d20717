// Compiled into every program that links the listings, so that the list
// bases' "&Imprime" finds them without a call at start-up.
#include "framework/reports/listagem.h"

namespace {
const bool registradas = (fw::RegistraListagens(), true);
}  // namespace
