#pragma once
// A unit of work on a session: in the caller's transaction when one is open,
// else in one of its own, committed after it and rolled back when it fails.

#include <hostdb/hostdb.h>

namespace hostdb {

template <class F>
void emTransacao(Session& s, F&& corpo) {
    const bool propria = !s.inTransaction();
    if (propria) s.begin();
    try {
        corpo();
        if (propria) s.commit();
    } catch (...) {
        if (propria) s.rollback();
        throw;
    }
}

}  // namespace hostdb
