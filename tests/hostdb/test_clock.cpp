// The program's clock as the database reads it: SYSDATE, column defaults,
// dates without a year, the rows that stamp users.
#include "hostdb/clock.h"
#include "tests/hostdb/session_fixture.h"

#include <QDateTime>

namespace {

class Clock : public karvo_test::SessionTest {};

TEST_F(Clock, AFixedClockIsTheDatabasesTime) {
    const QDateTime at(QDate(2031, 7, 4), QTime(13, 14, 15, 678));
    // Set before the database is created, because the KARVO user's CREATED date, checked below, is
    // stamped at that moment.
    hostdb::clock::Fixed fixed(at);
    auto s = open();
    // SYSDATE holds whole seconds, so the 678 milliseconds are dropped.
    const QDateTime second(at.date(), QTime(13, 14, 15));
    EXPECT_EQ(hostdb::clock::today(), at.date());
    EXPECT_EQ(s->scalar("SELECT SYSDATE FROM DUAL").toDateTime(), second);
    EXPECT_EQ(s->scalar("SELECT TRUNC(SYSDATE) - 1 FROM DUAL").toDateTime(), QDateTime(QDate(2031, 7, 3), QTime(0, 0)));
    // The missing year is taken from the fixed clock: 05/03 becomes 5 March 2031.
    EXPECT_EQ(s->scalar("SELECT TO_DATE('05/03', 'DD/MM') FROM DUAL").toDateTime(),
              QDateTime(QDate(2031, 3, 5), QTime(0, 0)));
    EXPECT_EQ(s->scalar("SELECT CREATED FROM ALL_USERS WHERE USERNAME = 'KARVO'").toDateTime(), second);
    hostdb::createUser(*s, "OPERADOR", "s3nha");
    EXPECT_EQ(s->scalar("SELECT CREATED FROM ALL_USERS WHERE USERNAME = 'OPERADOR'").toDateTime(), second);
    s->execute("CREATE TABLE KARVO.CARIMBO (ID NUMBER(6), DATA DATE DEFAULT SYSDATE)");
    s->execute("INSERT INTO KARVO.CARIMBO (ID) VALUES (1)");
    EXPECT_EQ(s->scalar("SELECT DATA FROM KARVO.CARIMBO").toDateTime(), second);
}

TEST_F(Clock, AnOffsetMovesTheSystemTimeAndResetBringsItBack) {
    auto s = open();
    const auto sysdateFromSystem = [&] {
        return s->scalar("SELECT SYSDATE FROM DUAL").toDateTime().secsTo(QDateTime::currentDateTime());
    };
    // The offset is in milliseconds: three days back is -259,200,000, which the helper reads as
    // about +259,200 seconds from SYSDATE to the system time. The margin of 5 seconds allows for a
    // slow run.
    hostdb::clock::setOffset(-3 * 86400 * 1000LL);
    EXPECT_NEAR(double(sysdateFromSystem()), 3 * 86400.0, 5);
    // The offset belongs to the program's clock and not to the session, so it would outlast this
    // test.
    hostdb::clock::reset();
    EXPECT_NEAR(double(sysdateFromSystem()), 0.0, 5);
}

}  // namespace
