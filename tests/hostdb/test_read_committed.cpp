// Read committed: every statement of a session sees the rows other sessions
// committed before it began, whatever query of the session is still read part
// of the way; a transaction sees its own writes; lists keep their rows as
// they stood when they ran.
#include "tests/hostdb/session_fixture.h"

#include "hostdb/routines.h"

#include <sqlite3.h>

using hostdb::CallContext;
using hostdb::Routine;
using karvo_test::oraError;

namespace {

// The other session of the current test, for the routines below.
hostdb::Session* outraSessao = nullptr;

const hostdb::Registrar kRoutines{
    Routine{"KARVO.PKG_LEITURA.CONTA",
            true,
            0,
            0,
            {},
            [](CallContext& c) { return c.session.scalar("SELECT COUNT(*) FROM KARVO.PESSOA"); }},
    // Reads, lets the other session commit a row, reads again: the number of
    // rows the second read saw more than the first.
    Routine{"KARVO.PKG_LEITURA.CONTA_DEPOIS_DA_OUTRA",
            true,
            1,
            1,
            {},
            [](CallContext& c) {
                const int antes = c.session.scalar("SELECT COUNT(*) FROM KARVO.PESSOA").toInt();
                outraSessao->execute("INSERT INTO KARVO.PESSOA (ID) VALUES (:i)", {{"i", c.arg(0)}});
                return QVariant(c.session.scalar("SELECT COUNT(*) FROM KARVO.PESSOA").toInt() - antes);
            }},
    Routine{"KARVO.PKG_LEITURA.GRAVA",
            false,
            1,
            1,
            {},
            [](CallContext& c) {
                c.session.execute("INSERT INTO KARVO.PESSOA (ID) VALUES (:i)", {{"i", c.arg(0)}});
                return QVariant();
            }},
};

class ReadCommitted : public karvo_test::SessionTest {
protected:
    std::unique_ptr<hostdb::Session> a, b;
    void SetUp() override {
        SessionTest::SetUp();
        hostdb::setLockWait(50);
        a = open();
        b = a->openSibling();
        outraSessao = b.get();
        a->begin();
        for (int i = 1; i <= kLinhas; ++i) a->execute("INSERT INTO KARVO.PESSOA (ID) VALUES (:i)", {{"i", i}});
        a->commit();
    }
    void TearDown() override {
        outraSessao = nullptr;
        hostdb::setLockWait(10000);
    }
    static constexpr int kLinhas = 300;  // more than a page of rows
    static int count(hostdb::Session& s) { return s.scalar("SELECT COUNT(*) FROM KARVO.PESSOA").toInt(); }
    // Opens the list and reads its first row.
    std::unique_ptr<hostdb::Statement> lista() {
        auto q = a->prepare("SELECT ID FROM KARVO.PESSOA ORDER BY ID");
        q->execute();
        EXPECT_TRUE(q->next());
        return q;
    }
    // Rows left in the list, and its last ID.
    static std::pair<int, int> resto(hostdb::Statement& q) {
        int linhas = 0, ultimo = 0;
        while (q.next()) ++linhas, ultimo = q.value(0).toInt();
        return {linhas, ultimo};
    }
    // Whether another session can copy the whole log into the file: no
    // reader holds an old snapshot.
    bool checkpoint() {
        return sqlite3_wal_checkpoint_v2(b->handle(), "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) ==
               SQLITE_OK;
    }
};

TEST_F(ReadCommitted, AListReadPartOfTheWayPinsNeitherTheSessionNorTheOthers) {
    auto q = lista();
    b->execute("INSERT INTO KARVO.PESSOA (ID) VALUES (1000)");  // not blocked
    EXPECT_EQ(count(*a), kLinhas + 1) << "the next statement sees the other session's commit";
    EXPECT_EQ(sqlite3_txn_state(a->handle(), nullptr), SQLITE_TXN_NONE) << "no snapshot kept";
    EXPECT_TRUE(checkpoint());
    b->execute("DELETE FROM KARVO.PESSOA WHERE ID = 2");
    EXPECT_EQ(a->scalar("SELECT COUNT(*) FROM KARVO.PESSOA WHERE ID = 2").toInt(), 0);
    EXPECT_EQ(resto(*q), std::make_pair(kLinhas - 1, kLinhas)) << "the list's rows as they stood when it ran";

    // Run again, the list shows what is committed now.
    q->execute();
    int linhas = 0;
    while (q->next()) ++linhas;
    EXPECT_EQ(linhas, kLinhas);
}

// With nothing committed elsewhere the list goes on reading where it is
// (its rows are not all read into memory for a look-up); the first commit of
// another session is seen by the next statement all the same.
TEST_F(ReadCommitted, AQueryLeavesAListReadingUntilAnotherSessionCommits) {
    auto q = lista();
    EXPECT_EQ(count(*a), kLinhas);
    EXPECT_EQ(sqlite3_txn_state(a->handle(), nullptr), SQLITE_TXN_READ) << "the list still reads its snapshot";
    b->execute("INSERT INTO KARVO.PESSOA (ID) VALUES (1000)");
    EXPECT_EQ(count(*a), kLinhas + 1) << "the next statement sees the other session's commit";
    EXPECT_EQ(sqlite3_txn_state(a->handle(), nullptr), SQLITE_TXN_NONE);
    EXPECT_EQ(resto(*q), std::make_pair(kLinhas - 1, kLinhas)) << "the list's rows as they stood when it ran";
    // A statement that writes never runs beside a list still reading.
    auto r = lista();
    a->execute("INSERT INTO KARVO.PESSOA (ID) VALUES (1001)");
    EXPECT_EQ(resto(*r), std::make_pair(kLinhas, 1000));
}

TEST_F(ReadCommitted, ATransactionSeesOthersCommitsUntilItWritesAndAlwaysItsOwnWrites) {
    auto q = lista();
    a->begin();
    EXPECT_EQ(count(*a), kLinhas);
    b->execute("INSERT INTO KARVO.PESSOA (ID) VALUES (1000)");
    EXPECT_EQ(count(*a), kLinhas + 1) << "read only so far: each statement sees the commit";
    EXPECT_TRUE(a->inTransaction());
    a->execute("INSERT INTO KARVO.PESSOA (ID) VALUES (1001)");
    EXPECT_EQ(count(*a), kLinhas + 2) << "its own write";
    EXPECT_EQ(count(*b), kLinhas + 1);
    EXPECT_EQ(oraError([&] { b->execute("INSERT INTO KARVO.PESSOA (ID) VALUES (1002)"); }).code(), 54)
        << "the writing transaction holds the lock";
    a->rollback();
    EXPECT_EQ(count(*a), kLinhas + 1);
    EXPECT_EQ(resto(*q).first, kLinhas - 1);
}

// A block is atomic as before: a routine's reads see commits made while it
// runs, and a failure later in the block still undoes the block only.
TEST_F(ReadCommitted, ARoutinesReadsInABlockSeeCommitsAndTheBlockStaysAtomic) {
    auto q = lista();
    b->execute("INSERT INTO KARVO.PESSOA (ID) VALUES (1000)");
    auto st = a->prepare(
        "BEGIN :n := KARVO.PKG_LEITURA.CONTA; :d := KARVO.PKG_LEITURA.CONTA_DEPOIS_DA_OUTRA(1001); END;");
    st->bind("n", 0);
    st->bind("d", 0);
    st->execute();
    EXPECT_EQ(st->outValue("n").toInt(), kLinhas + 1);
    EXPECT_EQ(st->outValue("d").toInt(), 1) << "the second read saw the row committed between the two";

    for (bool transacao : {false, true}) {
        SCOPED_TRACE(transacao);
        if (transacao) {
            a->begin();
            EXPECT_EQ(count(*a), kLinhas + 2);
        }
        const int id = transacao ? 2000 : 3000;
        EXPECT_EQ(oraError([&] {
                      a->execute(
                          "BEGIN KARVO.PKG_LEITURA.GRAVA(:i); :d := KARVO.PKG_LEITURA.CONTA_DEPOIS_DA_OUTRA(:j); "
                          "KARVO.PKG_LEITURA.GRAVA(:i); END;",
                          {{"i", id}, {"j", id + 1}, {"d", 0}});
                  }).code(),
                  54)
            << "the block wrote first: the other session waits for its lock and gives up";
        EXPECT_EQ(a->inTransaction(), transacao);
        if (transacao) a->commit();
        EXPECT_EQ(count(*b), kLinhas + 2) << "the block left nothing";
    }

    // Read only until the other session commits: the snapshot moves on, the
    // block's savepoint with it, and its failure undoes its own row only.
    int outras = kLinhas + 2;
    for (bool transacao : {false, true}) {
        SCOPED_TRACE(transacao);
        if (transacao) a->begin();
        const int id = transacao ? 4000 : 5000;
        EXPECT_EQ(oraError([&] {
                      a->execute(
                          "BEGIN :d := KARVO.PKG_LEITURA.CONTA_DEPOIS_DA_OUTRA(:i); KARVO.PKG_LEITURA.GRAVA(:j); "
                          "KARVO.PKG_LEITURA.GRAVA(:j); END;",
                          {{"d", 0}, {"i", id}, {"j", id + 1}});
                  }).code(),
                  1);
        EXPECT_EQ(a->inTransaction(), transacao);
        if (transacao) a->commit();
        EXPECT_EQ(count(*b), ++outras) << "the other session's row only";
    }
    EXPECT_EQ(resto(*q).first, kLinhas - 1);
}

TEST_F(ReadCommitted, ARowThatFailsInAListThatLetGoFailsWhereItStands) {
    a->execute("UPDATE KARVO.PESSOA SET NOME = 'x' WHERE ID = 3");
    auto q = a->prepare("SELECT ID, TO_NUMBER(NVL(NOME, '0')) FROM KARVO.PESSOA ORDER BY ID");
    q->execute();
    ASSERT_TRUE(q->next());
    EXPECT_EQ(count(*a), kLinhas) << "the list's failing row does not fail another statement";
    ASSERT_TRUE(q->next());
    EXPECT_EQ(q->value(0).toInt(), 2);
    EXPECT_EQ(oraError([&] { q->next(); }).code(), 1722);
    EXPECT_FALSE(q->next());
}

// A savepoint the application set stays usable: the transaction keeps its
// snapshot until it ends rather than lose the savepoint.
TEST_F(ReadCommitted, ASavepointOfTheApplicationIsKept) {
    a->begin();
    a->execute("SAVEPOINT ANTES");
    EXPECT_EQ(count(*a), kLinhas);
    b->execute("INSERT INTO KARVO.PESSOA (ID) VALUES (1000)");
    count(*a);
    a->execute("ROLLBACK TO SAVEPOINT ANTES");
    EXPECT_TRUE(a->inTransaction());
    a->commit();
    EXPECT_EQ(count(*a), kLinhas + 1) << "a new transaction sees the commit";
}

}  // namespace
