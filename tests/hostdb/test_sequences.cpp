// Sequences: START WITH / INCREMENT BY, per-session CURRVAL, never rolled back,
// never waiting on a transaction, errors.
#include "tests/hostdb/session_fixture.h"

using karvo_test::oraError;

namespace {

// Each test counts its own draws: SQ_PESSOA gives 10 first and then steps of 5, so one NEXTVAL
// more or less shifts the later expectations of that test.
class Sequences : public karvo_test::SessionTest {};

// The name is pasted into the SQL because a bind parameter cannot stand for an identifier. Each
// successful call uses up a number.
qlonglong nextval(hostdb::Session& s, const char* seq = "KARVO.SQ_PESSOA") {
    return s.scalar(QString("SELECT %1.NEXTVAL FROM DUAL").arg(seq)).toLongLong();
}

TEST_F(Sequences, NextvalAndCurrvalPerSession) {
    auto a = open();
    auto b = a->openSibling();
    const auto e = oraError([&] { a->scalar("SELECT KARVO.SQ_PESSOA.CURRVAL FROM DUAL"); });
    EXPECT_EQ(e.code(), 8002);
    EXPECT_EQ(e.text(), "sequence KARVO.SQ_PESSOA.CURRVAL is not yet defined in this session");

    EXPECT_EQ(nextval(*a), 10);  // START WITH
    EXPECT_EQ(nextval(*a), 15);  // INCREMENT BY
    EXPECT_EQ(nextval(*b), 20);
    // The 20 drawn by b must not move a's CURRVAL.
    EXPECT_EQ(a->scalar("SELECT KARVO.SQ_PESSOA.CURRVAL FROM DUAL").toLongLong(), 15);
    EXPECT_EQ(b->scalar("SELECT SQ_PESSOA.CURRVAL FROM DUAL").toLongLong(), 20);  // owner's schema

    // The insert draws 25, the step after b's 20: both sessions share one counter.
    a->execute("INSERT INTO KARVO.PESSOA (ID, NOME) VALUES (KARVO.SQ_PESSOA.NEXTVAL, 'x')");
    EXPECT_EQ(a->scalar("SELECT ID FROM KARVO.PESSOA").toLongLong(), 25);

    for (const char* sql : {"SELECT KARVO.SQ_NADA.NEXTVAL FROM DUAL", "SELECT KARVO.SQ_NADA.CURRVAL FROM DUAL"}) {
        const auto u = oraError([&] { a->scalar(sql); });
        EXPECT_EQ(u.code(), 2289);
        EXPECT_EQ(u.text(), "sequence does not exist");
    }
}

TEST_F(Sequences, NeverRolledBackAndNeverWaiting) {
    auto a = open();
    auto b = a->openSibling();
    a->begin();
    EXPECT_EQ(nextval(*a), 10);
    a->execute("INSERT INTO KARVO.PESSOA (ID) VALUES (1)");  // a holds the write lock
    EXPECT_EQ(nextval(*b), 15);  // at once
    a->rollback();
    // The rolled back 10 is not handed out again; the counter goes on from b's 15.
    EXPECT_EQ(nextval(*a), 20);
}

TEST_F(Sequences, CreateAndDrop) {
    auto s = open();
    s->execute("CREATE SEQUENCE KARVO_FIN.SQ_TITULO START WITH 1000 INCREMENT BY 1 NOCACHE NOCYCLE");
    EXPECT_EQ(nextval(*s, "KARVO_FIN.SQ_TITULO"), 1000);
    EXPECT_EQ(oraError([&] { s->execute("CREATE SEQUENCE KARVO_FIN.SQ_TITULO"); }).code(), 955);
    s->execute("DROP SEQUENCE KARVO_FIN.SQ_TITULO");
    EXPECT_EQ(oraError([&] { nextval(*s, "KARVO_FIN.SQ_TITULO"); }).code(), 2289);
    EXPECT_EQ(oraError([&] { s->execute("DROP SEQUENCE KARVO_FIN.SQ_TITULO"); }).code(), 2289);

    // Sequences survive reopening the database.
    EXPECT_EQ(nextval(*s), 10);
    // Closing the session first means that 15 can only come from the stored counter, as a new
    // sequence would give 10.
    s.reset();
    EXPECT_EQ(nextval(*open()), 15);
}

}  // namespace
