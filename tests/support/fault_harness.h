#pragma once
// The shared fault harness: a write path runs once cleanly, then once with
// each fault point failing in turn and once with every point from n on
// failing (the connection lost half-way, a lock that never frees). After every
// run the named tables, read back row by row, must hold the whole change or
// none of it, and no transaction may be left open. Between runs the database
// files (rows and sequences) are put back as they were, so every run starts
// from the same rows.
//
//     karvo_test::FaultHarness h(*session, {"KARVO_PEC.ACERTO", "KARVO_MAT.NOTA_ENTRADA"});
//     h.reset = [&] { /* what lives outside the database: datasets, screens */ };
//     h.check = [&](const karvo_test::FaultRun& r) { /* the run's own assertions */ };
//     h.run([&] { engine.save(); });   // a failure is an exception out of the body

#include <hostdb/hostdb.h>

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace karvo_test {

struct FaultRun {
    int n = 0;  // the failing fault point, 0 for the clean run
    bool onwards = false;  // every point from n on failed
    bool failed = false;  // the body raised
    QString error;  // what it raised
    bool whole = false;  // the tables hold the clean run's change
    bool none = false;  // the tables are as before the run
    bool leftover = false;  // part of the change is left, and the body said so
};

class FaultHarness {
public:
    FaultHarness(hostdb::Session& session, QStringList tables);
    ~FaultHarness();

    // Before every run, after the database is put back.
    std::function<void()> reset;
    // After every run, with the faults cleared and the tables compared.
    std::function<void(const FaultRun&)> check;
    // Whether a failed run that left part of its change told so (a clean-up
    // that failed too, raised with the key it leaves for the next save);
    // such a run is not held to whole-or-nothing: `check` sees to the repair.
    std::function<bool(const FaultRun&)> toldLeftover;
    hostdb::Error fault{20999, QStringLiteral("falha injetada")};
    // Whether a run with every point from n on failing is made too.
    bool onwards = true;
    // The fault points that get their faulty runs (every one when empty), for
    // a body too slow to run once per point.
    std::function<bool(int)> sample;
    // With armLater the faults, and the clean run's count of fault points,
    // are confined to where the body calls arm() and disarm() (one step of a
    // walk through screens); a body that never arms has no fault points.
    bool armLater = false;
    void arm();
    void disarm();

    // The clean run, then the faulty ones; returns the clean run's fault
    // points. Each run is traced in the failures it reports.
    int run(const std::function<void()>& body);
    const std::vector<FaultRun>& runs() const { return runs_; }
    int failures() const;  // runs whose body raised

    // The named tables as text, every row read back in a fixed order.
    QString snapshot() const;

private:
    struct Saved;
    FaultRun once(const std::function<void()>& body, int n, bool onwards, const QString& whole);
    void restore();

    hostdb::Session& session_;
    QStringList tables_;
    int pendingN_ = 0;
    bool pendingFrom_ = false;
    bool armed_ = false;
    bool disarmed_ = false;
    quint64 armedAt_ = 0;
    quint64 armedPoints_ = 0;
    std::unique_ptr<Saved> saved_;
    std::vector<FaultRun> runs_;
};

}  // namespace karvo_test
