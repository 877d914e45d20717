#pragma once
// A statement that runs long: the screens show the wait and may cancel it.

#include "hostdb/hostdb.h"

#include <functional>

namespace hostdb {

// Called on the statement's own thread once a statement has run `afterMs`,
// then about every 100 ms until it ends (a write waiting for another
// session's lock too: waitingForLock tells); it may call session.cancel() (the
// statement then fails with ORA-01013). While the handler runs, the session
// refuses any other statement with ORA-00054, so that the handler (and the
// events it processes) cannot run SQL inside the waiting one. When the
// statement ends, the handler is called once more with elapsedMs -1. An
// empty handler shows nothing.
using LongStatementHandler = std::function<void(Session& session, int elapsedMs)>;
HOSTDB_API void setLongStatementHandler(LongStatementHandler handler, int afterMs = 700);

// Inside the handler: the statement it is called for waits for another
// session's write lock; its cancel gives up the wait (ORA-01013).
HOSTDB_API bool waitingForLock();

}  // namespace hostdb
