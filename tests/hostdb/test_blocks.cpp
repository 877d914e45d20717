// Blocks and routines: IN/OUT parameters, assignments, COMMIT inside a block,
// atomicity, routine errors in blocks and in SQL.
#include "tests/hostdb/session_fixture.h"

#include "hostdb/routines.h"
#include "tests/support/fault_harness.h"

using hostdb::CallContext;
using hostdb::ParamMode;
using hostdb::Routine;
using karvo_test::oraError;

namespace {

// Runs on the caller's session, so the row belongs to the block and transaction that called it.
// Repeating an id breaks PK_PESSOA, which the tests use to make a block fail with code 1.
QVariant insertPessoa(CallContext& c) {
    c.session.execute("INSERT INTO KARVO.PESSOA (ID, NOME) VALUES (:id, 'rotina')", {{"id", c.arg(0)}});
    return {};
}

// The flag tells functions (true) from procedures, and the two numbers are the fewest and the most
// arguments taken: FALHA can be called with 7 or with nothing, while SOMA with one argument is
// refused.
const hostdb::Registrar kRoutines{
    Routine{
        "KARVO.PKG_TESTE.DOBRO", true, 1, 1, {}, [](CallContext& c) { return QVariant(c.arg(0).toLongLong() * 2); }},
    Routine{"KARVO.PKG_TESTE.SOMA",
            false,
            3,
            3,
            {ParamMode::In, ParamMode::In, ParamMode::Out},
            [](CallContext& c) {
                // An Out parameter goes back through its place in args; the returned value is
                // empty because a procedure has no result.
                c.args[2] = c.arg(0).toLongLong() + c.arg(1).toLongLong();
                return QVariant();
            }},
    Routine{"KARVO.PKG_TESTE.INCREMENTA",
            false,
            1,
            1,
            {ParamMode::InOut},
            [](CallContext& c) {
                c.args[0] = c.arg(0).toLongLong() + 1;
                return QVariant();
            }},
    Routine{"KARVO.PKG_TESTE.GRAVA", false, 1, 1, {}, insertPessoa},
    Routine{"KARVO.PKG_TESTE.CONTA",
            true,
            0,
            0,
            {},
            [](CallContext& c) { return c.session.scalar("SELECT COUNT(*) FROM KARVO.PESSOA"); }},
    Routine{"KARVO.PKG_TESTE.FALHA",
            true,
            0,
            1,
            {},
            [](CallContext& c) -> QVariant {
                // Raised with the negative number, the error reaches the caller with code 20001
                // and this text without a prefix.
                hostdb::raiseApplicationError(-20001, "Empresa " + c.arg(0).toString() + " bloqueada");
            }},
};

class Blocks : public karvo_test::SessionTest {
protected:
    std::unique_ptr<hostdb::Session> s;
    // The base SetUp has to come first, since it writes the schema file that open reads.
    void SetUp() override {
        SessionTest::SetUp();
        s = open();
    }
    int count() { return s->scalar("SELECT COUNT(*) FROM KARVO.PESSOA").toInt(); }
};

TEST_F(Blocks, InAndOutParametersAndAssignments) {
    // With a=2, b=3 and n=41, SOMA gets 2 and 3+1 and sets c to 6, INCREMENTA turns n into 42, and
    // DOBRO reads the new c to give d=12.
    auto st = s->prepare(
        "BEGIN KARVO.PKG_TESTE.SOMA(:a, :b + 1, :c); KARVO.PKG_TESTE.INCREMENTA(:n); "
        ":d := KARVO.PKG_TESTE.DOBRO(:c); END;");
    st->bind("a", 2);
    st->bind("b", 3);
    st->bind("n", 41);
    st->execute();
    EXPECT_EQ(st->outValue("c").toLongLong(), 6);
    // The name is found with its colon and in the other letter case too.
    EXPECT_EQ(st->outValue(":N").toLongLong(), 42);
    EXPECT_EQ(st->outValue("d").toLongLong(), 12);  // read the OUT value of an earlier step
    EXPECT_FALSE(st->isQuery());
}

TEST_F(Blocks, FunctionsInsideSql) {
    // The table is still empty, so the function has no row to run on and the scalar is null.
    EXPECT_EQ(s->scalar("SELECT KARVO.PKG_TESTE.DOBRO(ID) FROM KARVO.PESSOA").isNull(), true);
    EXPECT_EQ(s->scalar("SELECT KARVO.PKG_TESTE.DOBRO(21) FROM DUAL").toInt(), 42);
    s->execute("INSERT INTO KARVO.PESSOA (ID) VALUES (1)");
    EXPECT_EQ(s->scalar("SELECT KARVO.PKG_TESTE.CONTA FROM DUAL").toInt(), 1);
    // Called with empty parentheses here and without any above. One row makes the count 1, which
    // is also that row's ID.
    EXPECT_EQ(s->scalar("SELECT ID FROM KARVO.PESSOA WHERE ID = KARVO.PKG_TESTE.CONTA()").toInt(), 1);
}

TEST_F(Blocks, RoutineErrorsKeepCodeAndText) {
    for (const char* sql :
         {"BEGIN :x := KARVO.PKG_TESTE.FALHA(7); END;", "SELECT KARVO.PKG_TESTE.FALHA(7) FROM DUAL"}) {
        SCOPED_TRACE(sql);
        const auto e = oraError([&] { s->execute(sql, {{"x", 1}}); });
        EXPECT_EQ(e.code(), 20001);
        EXPECT_EQ(e.text(), "Empresa 7 bloqueada");
    }
    // An unknown routine and a wrong number of arguments give the same code, 6550.
    EXPECT_EQ(oraError([&] { s->execute("BEGIN KARVO.PKG_TESTE.NAO_EXISTE(1); END;"); }).code(), 6550);
    EXPECT_EQ(oraError([&] { s->execute("BEGIN KARVO.PKG_TESTE.SOMA(1); END;"); }).code(), 6550);
}

TEST_F(Blocks, BlockIsAtomic) {
    // Outside a transaction: the first step's row goes with the failure.
    EXPECT_EQ(oraError([&] { s->execute("BEGIN KARVO.PKG_TESTE.GRAVA(1); KARVO.PKG_TESTE.GRAVA(1); END;"); }).code(),
              1);
    EXPECT_EQ(count(), 0);
    EXPECT_FALSE(s->inTransaction());

    // Inside one: the block is undone, the transaction and its earlier work stay.
    s->begin();
    s->execute("INSERT INTO KARVO.PESSOA (ID) VALUES (5)");
    EXPECT_EQ(oraError([&] {
                  s->execute("BEGIN KARVO.PKG_TESTE.GRAVA(6); :x := KARVO.PKG_TESTE.FALHA(); END;", {{"x", 0}});
              }).code(),
              20001);
    EXPECT_TRUE(s->inTransaction());
    // Only row 5 is left: row 6, written by the block before FALHA raised, went with the block.
    EXPECT_EQ(count(), 1);
    s->commit();
    EXPECT_EQ(count(), 1);
}

TEST_F(Blocks, CommitInsideABlockCommitsTheSession) {
    auto other = s->openSibling();
    s->begin();
    s->execute("INSERT INTO KARVO.PESSOA (ID) VALUES (1)");
    // Taken after the insert, so the difference below is the block alone.
    const quint64 before = s->statementCount();
    s->execute("BEGIN KARVO.PKG_TESTE.GRAVA(2); COMMIT; KARVO.PKG_TESTE.GRAVA(3); END;");
    EXPECT_EQ(s->statementCount(), before + 1);  // the routines' statements are not counted
    EXPECT_FALSE(s->inTransaction());
    // The sibling sees only committed rows. Rows 1 and 2 were committed by the COMMIT in the
    // block, and row 3, written with no transaction open any more, by the end of the block.
    EXPECT_EQ(other->scalar("SELECT COUNT(*) FROM KARVO.PESSOA").toInt(), 3);

    // A failure after the COMMIT undoes only what came after it.
    EXPECT_EQ(oraError([&] {
                  s->execute(
                      "BEGIN KARVO.PKG_TESTE.GRAVA(4); COMMIT; KARVO.PKG_TESTE.GRAVA(5); "
                      "KARVO.PKG_TESTE.GRAVA(5); END;");
              }).code(),
              1);
    // Row 4 was committed before the second GRAVA(5) failed on the duplicate key, and the first 5
    // was undone with it. Had that one stayed, the sum would be 15 instead of 10.
    EXPECT_EQ(other->scalar("SELECT SUM(ID) FROM KARVO.PESSOA").toInt(), 1 + 2 + 3 + 4);
}

TEST_F(Blocks, FaultsReachTheRoutinesStatementsAndTheCommits) {
    // Fault points: the block, the two inserts its routine calls run, the
    // insert after it and the commit.
    karvo_test::FaultHarness h(*s, {"KARVO.PESSOA"});
    const int pontos = h.run([&] {
        s->begin();
        try {
            s->execute("BEGIN KARVO.PKG_TESTE.GRAVA(1); KARVO.PKG_TESTE.GRAVA(2); END;");
            s->execute("INSERT INTO KARVO.PESSOA (ID) VALUES (3)");
            s->commit();
        } catch (...) {
            // The rollback removes what the steps before the fault wrote, and the rethrow lets the
            // harness see the run as failed. Without either, the checks below would not hold.
            s->rollback();
            throw;
        }
    });
    EXPECT_EQ(pontos, 5);
    // Two failed runs for each point, so the 5 points make 10.
    EXPECT_EQ(h.failures(), 2 * pontos) << "every point failed the whole";
    for (const karvo_test::FaultRun& r : h.runs())
        if (r.failed) {
            EXPECT_TRUE(r.none) << r.n;
        }
}

}  // namespace
