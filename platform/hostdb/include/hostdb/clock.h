#pragma once
// The one clock of the program: the database's SYSDATE, the screens' "today",
// the shell's clock check, print dates and the rows that stamp times read it.
// It lives in libkarvo_hostdb.so, so the host and both plug-ins share it.
// Production reads the system time; tests fix it or move it.

#include <QDate>
#include <QDateTime>

#ifndef HOSTDB_API
#define HOSTDB_API __attribute__((visibility("default")))
#endif

namespace hostdb::clock {

// The current local date and time.
HOSTDB_API QDateTime now();
HOSTDB_API QDate today();

// From now on the clock stands still at `at` (a local time).
HOSTDB_API void setFixed(const QDateTime& at);
// From now on the clock runs `msecs` ahead of the system time (behind when negative).
HOSTDB_API void setOffset(qint64 msecs);
// The system time again.
HOSTDB_API void reset();

// Fixes the clock for a scope (a test, a fixture) and resets it at the end;
// without an argument the clock stops at the current instant.
class Fixed {
public:
    explicit Fixed(const QDateTime& at = now()) { setFixed(at); }
    ~Fixed() { reset(); }
    Fixed(const Fixed&) = delete;
    Fixed& operator=(const Fixed&) = delete;
};

}  // namespace hostdb::clock
