// String functions with Oracle semantics.
#include "oracle_functions.h"

namespace hostdb::dialect::ora {

void registerStringFunctions(sqlite3*, SessionState*) {}

}  // namespace hostdb::dialect::ora
