// Transactions: autocommit, explicit transactions, COMMIT/ROLLBACK statements,
// two sessions writing at once, LOCK TABLE.
#include "tests/hostdb/session_fixture.h"

#include <hostdb/wait.h>

#include <QSettings>

#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

using karvo_test::oraError;

namespace {

class Transactions : public karvo_test::SessionTest {
protected:
    std::unique_ptr<hostdb::Session> a, b;
    void SetUp() override {
        SessionTest::SetUp();
        hostdb::setLockWait(50);  // a write waiting for a lock gives up soon
        a = open();
        b = a->openSibling();
    }
    void TearDown() override { hostdb::setLockWait(10000); }
    int count(hostdb::Session& s, const char* table = "KARVO.PESSOA") {
        return s.scalar(QString("SELECT COUNT(*) FROM %1").arg(table)).toInt();
    }
};

TEST_F(Transactions, AutocommitAndExplicitTransactions) {
    a->execute("INSERT INTO KARVO.PESSOA (ID) VALUES (1)");
    EXPECT_FALSE(a->inTransaction());
    EXPECT_EQ(count(*b), 1);  // committed by itself

    a->begin();
    EXPECT_TRUE(a->inTransaction());
    a->execute("INSERT INTO KARVO.PESSOA (ID) VALUES (2)");
    EXPECT_EQ(count(*a), 2);
    EXPECT_EQ(count(*b), 1);
    a->rollback();
    EXPECT_FALSE(a->inTransaction());
    EXPECT_EQ(count(*a), 1);

    a->begin();
    a->execute("INSERT INTO KARVO.PESSOA (ID) VALUES (3)");
    a->commit();
    EXPECT_EQ(count(*b), 2);
    a->commit();  // nothing open: nothing to do
}

TEST_F(Transactions, CommitAndRollbackStatementsEndTheTransaction) {
    a->begin();
    a->execute("INSERT INTO KARVO.PESSOA (ID) VALUES (1)");
    a->execute("COMMIT");
    EXPECT_FALSE(a->inTransaction());
    EXPECT_EQ(count(*b), 1);

    a->begin();
    a->execute("INSERT INTO KARVO.PESSOA (ID) VALUES (2)");
    a->execute("ROLLBACK WORK");
    EXPECT_FALSE(a->inTransaction());
    EXPECT_EQ(count(*a), 1);
    a->execute("COMMIT");  // outside a transaction
}

TEST_F(Transactions, FailingStatementKeepsTheTransaction) {
    a->begin();
    a->execute("INSERT INTO KARVO.PESSOA (ID) VALUES (1)");
    EXPECT_EQ(oraError([&] {
                  a->execute("INSERT INTO KARVO.PESSOA (ID) SELECT 2 FROM DUAL UNION ALL SELECT 1 FROM DUAL");
              }).code(),
              1);
    EXPECT_TRUE(a->inTransaction());
    EXPECT_EQ(count(*a), 1);  // the failed statement left no row, the earlier one stays
    a->commit();
    EXPECT_EQ(count(*b), 1);
}

TEST_F(Transactions, WriteWhileAnotherSessionHoldsAWriteTransaction) {
    a->begin();
    a->execute("INSERT INTO KARVO.PESSOA (ID) VALUES (1)");

    // An autonomous table lives in its own file: no wait at all.
    b->execute("INSERT INTO KARVO.LOG_TESTE (ID, TEXTO) VALUES (1, 'log')");
    EXPECT_EQ(count(*a, "KARVO.LOG_TESTE"), 1);

    // An ordinary table waits for the lock, then gives up with ORA-00054.
    const auto e = oraError([&] { b->execute("INSERT INTO KARVO.PESSOA (ID) VALUES (2)"); });
    EXPECT_EQ(e.code(), 54);
    EXPECT_EQ(e.text(), "resource busy and acquire with NOWAIT specified or timeout expired");

    // A new session (a login check) opens and reads meanwhile.
    auto c = a->openSibling();
    EXPECT_EQ(count(*c), 0);

    a->rollback();
    b->execute("INSERT INTO KARVO.PESSOA (ID) VALUES (2)");
    EXPECT_EQ(count(*a), 1);
    EXPECT_EQ(count(*a, "KARVO.LOG_TESTE"), 1);  // not rolled back with a's transaction
}

// Ten clerks save behind another session's open write: each waits for its
// lock (the wait shown to it as a lock wait), none is refused, and every one
// saves once the holder commits. The holder commits by hand once all ten are
// seen waiting.
TEST_F(Transactions, TenClerksBehindALongWriteAllSave) {
    hostdb::setLockWait(10000);
    constexpr int kClerks = 10;
    std::vector<std::unique_ptr<hostdb::Session>> clerks;
    for (int i = 0; i < kClerks; ++i) clerks.push_back(a->openSibling());
    std::mutex m;
    std::condition_variable seen;
    std::set<const hostdb::Session*> waiting;
    hostdb::setLongStatementHandler(
        [&](hostdb::Session& s, int elapsedMs) {
            if (elapsedMs < 0 || !hostdb::waitingForLock()) return;
            const std::lock_guard<std::mutex> lock(m);
            waiting.insert(&s);
            seen.notify_all();
        },
        0);
    a->begin();
    a->execute("INSERT INTO KARVO.PESSOA (ID) VALUES (100)");
    std::vector<QString> erros(kClerks);
    std::vector<std::thread> salvam;
    for (int i = 0; i < kClerks; ++i)
        salvam.emplace_back([&, i] {
            try {
                clerks[size_t(i)]->execute("INSERT INTO KARVO.PESSOA (ID) VALUES (:id)", {{"id", i + 1}});
            } catch (const hostdb::Error& e) {
                erros[size_t(i)] = e.message();
            }
        });
    {
        std::unique_lock<std::mutex> lock(m);
        seen.wait_for(lock, std::chrono::seconds(9), [&] { return waiting.size() == size_t(kClerks); });
        EXPECT_EQ(waiting.size(), size_t(kClerks)) << "every clerk waits for the lock";
    }
    a->commit();
    for (auto& t : salvam) t.join();
    hostdb::setLongStatementHandler({});
    EXPECT_EQ(erros, std::vector<QString>(kClerks));
    EXPECT_EQ(count(*b), kClerks + 1);
}

// The clerk's cancel gives up a lock wait: ORA-01013, nothing written, and the
// session goes on.
TEST_F(Transactions, ACancelEndsTheLockWait) {
    hostdb::setLockWait(10000);
    hostdb::setLongStatementHandler(
        [](hostdb::Session& s, int elapsedMs) {
            if (elapsedMs >= 0 && hostdb::waitingForLock()) s.cancel();
        },
        0);
    a->begin();
    a->execute("INSERT INTO KARVO.PESSOA (ID) VALUES (1)");
    EXPECT_EQ(oraError([&] { b->execute("INSERT INTO KARVO.PESSOA (ID) VALUES (2)"); }).code(), 1013);
    hostdb::setLongStatementHandler({});
    a->commit();
    EXPECT_EQ(count(*b), 1);
    b->execute("INSERT INTO KARVO.PESSOA (ID) VALUES (2)");
    EXPECT_EQ(count(*a), 2);
}

// The wait is the database's setting when it has one (read as a session
// opens), else the process-wide one: 10 s unless changed.
TEST_F(Transactions, TheLockWaitIsTheDatabasesSetting) {
    hostdb::setLockWait(10000);
    EXPECT_EQ(hostdb::lockWait(), 10000);
    {
        QSettings s(hostdb::settingsPath(dbPath), QSettings::IniFormat);
        s.setValue(hostdb::kLockWaitSetting, 0);
    }
    auto semEspera = a->openSibling();
    EXPECT_EQ(semEspera->lockWait(), 0);
    EXPECT_EQ(a->lockWait(), 10000) << "opened before the setting";
    a->begin();
    a->execute("INSERT INTO KARVO.PESSOA (ID) VALUES (1)");
    // Ten seconds of process-wide wait: the database's own 0 gives up at once.
    EXPECT_EQ(oraError([&] { semEspera->execute("INSERT INTO KARVO.PESSOA (ID) VALUES (2)"); }).code(), 54);
    a->rollback();
    semEspera->execute("INSERT INTO KARVO.PESSOA (ID) VALUES (2)");
    EXPECT_EQ(count(*a), 1);
}

// Every write transaction on the main file is timed, from the statement that
// began it to its end; reads and autonomous writes hold no lock and count not.
TEST_F(Transactions, TheLongestWriteTransactionIsKept) {
    hostdb::takeLongestWriteMs();
    a->execute("INSERT INTO KARVO.LOG_TESTE (ID, TEXTO) VALUES (1, 'log')");
    EXPECT_EQ(count(*a), 0);
    EXPECT_EQ(hostdb::takeLongestWriteMs(), 0);
    a->begin();
    a->execute("INSERT INTO KARVO.PESSOA (ID) VALUES (1)");
    a->execute("INSERT INTO KARVO.PESSOA (ID) VALUES (2)");
    a->commit();
    EXPECT_GE(hostdb::takeLongestWriteMs(), 1);
    EXPECT_EQ(hostdb::takeLongestWriteMs(), 0) << "taken";
    b->execute("DELETE FROM KARVO.PESSOA WHERE ID = 1");  // a statement of its own
    EXPECT_GE(hostdb::takeLongestWriteMs(), 1);
}

TEST_F(Transactions, LockTableHoldsTheTableUntilTheTransactionEnds) {
    a->execute("LOCK TABLE KARVO.PESSOA IN EXCLUSIVE MODE NOWAIT");  // outside: holds nothing
    b->execute("INSERT INTO KARVO.PESSOA (ID) VALUES (1)");

    a->begin();
    a->execute("LOCK TABLE KARVO.PESSOA IN ROW EXCLUSIVE MODE");
    EXPECT_EQ(oraError([&] { b->execute("INSERT INTO KARVO.PESSOA (ID) VALUES (2)"); }).code(), 54);
    a->commit();
    b->execute("INSERT INTO KARVO.PESSOA (ID) VALUES (2)");

    EXPECT_EQ(oraError([&] { a->execute("LOCK TABLE KARVO.NADA IN EXCLUSIVE MODE"); }).code(), 942);
}

}  // namespace

// A session's reads never keep it from writing after another session
// committed: a query read part of the way keeps its rows (as they stood when
// it ran), and the write goes on.
TEST_F(Transactions, AQueryReadPartOfTheWayDoesNotBlockTheSessionsNextWrite) {
    a->begin();
    for (int i = 1; i <= 300; ++i) a->execute("INSERT INTO KARVO.PESSOA (ID) VALUES (:i)", {{"i", i}});
    a->commit();

    auto q = a->prepare("SELECT ID FROM KARVO.PESSOA ORDER BY ID");
    q->execute();
    ASSERT_TRUE(q->next());
    EXPECT_EQ(q->value(0).toInt(), 1);
    b->execute("INSERT INTO KARVO.PESSOA (ID) VALUES (1000)");

    a->execute("INSERT INTO KARVO.PESSOA (ID) VALUES (1001)");  // autocommit
    EXPECT_EQ(count(*b), 302);
    int rows = 1, last = 1;
    while (q->next()) ++rows, last = q->value(0).toInt();
    EXPECT_EQ(rows, 300) << "the query's rows as they stood when it ran";
    EXPECT_EQ(last, 300);

    // Inside a transaction that has only read so far.
    a->begin();
    EXPECT_EQ(count(*a), 302);
    b->execute("INSERT INTO KARVO.PESSOA (ID) VALUES (1002)");
    a->execute("INSERT INTO KARVO.PESSOA (ID) VALUES (1003)");
    EXPECT_EQ(count(*a), 304) << "the write sees the other session's commit";
    a->commit();
    EXPECT_EQ(count(*b), 304);
}


// LOCK TABLE after reads takes the lock once another session committed, as
// a write does.
TEST_F(Transactions, LockTableAfterReadsTakesTheLockOnceAnotherSessionCommitted) {
    a->begin();
    EXPECT_EQ(count(*a), 0);
    b->execute("INSERT INTO KARVO.PESSOA (ID) VALUES (1)");
    a->execute("LOCK TABLE KARVO.PESSOA IN EXCLUSIVE MODE NOWAIT");
    EXPECT_EQ(oraError([&] { b->execute("INSERT INTO KARVO.PESSOA (ID) VALUES (2)"); }).code(), 54);
    EXPECT_EQ(count(*a), 1);
    a->commit();
}
