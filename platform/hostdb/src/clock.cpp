#include "hostdb/clock.h"

#include <atomic>
#include <limits>

namespace hostdb::clock {

namespace {

constexpr qint64 kRunning = std::numeric_limits<qint64>::min();
// Read from the threads that run statements too.
std::atomic<qint64> fixedAt{kRunning};  // msecs since the epoch, or kRunning
std::atomic<qint64> offset{0};

}  // namespace

QDateTime now() {
    const qint64 at = fixedAt.load();
    if (at != kRunning) return QDateTime::fromMSecsSinceEpoch(at);
    const qint64 shift = offset.load();
    const QDateTime system = QDateTime::currentDateTime();
    return shift ? system.addMSecs(shift) : system;
}

QDate today() { return now().date(); }

void setFixed(const QDateTime& at) {
    fixedAt = at.toMSecsSinceEpoch();
    offset = 0;
}

void setOffset(qint64 msecs) {
    fixedAt = kRunning;
    offset = msecs;
}

void reset() { setOffset(0); }

}  // namespace hostdb::clock
