// What a session's statements may do: the users' secrets out of reach, a
// time limit and a cancel, deep nesting, the one number conversion.
#include "tests/hostdb/session_fixture.h"

#include <hostdb/wait.h>

#include <QFileInfo>
#include <QSettings>

#include <atomic>
#include <thread>

using karvo_test::oraError;

namespace {

class Limits : public karvo_test::SessionTest {};

const char* const kForever =
    "WITH RECURSIVE R(N) AS (SELECT 1 FROM DUAL UNION ALL SELECT N + 1 FROM R) SELECT COUNT(*) FROM R";

TEST_F(Limits, SessionsCannotReadOrChangeCredentials) {
    auto s = open();
    hostdb::createUser(*s, "clerk", "s3cret");
    auto other = s->openSibling();
    other->login("CLERK", "s3cret");
    for (hostdb::Session* who : {s.get(), other.get()}) {
        for (const char* sql : {
                 "SELECT USERNAME, SALT, HASH FROM KARVO_USERS",
                 "SELECT COUNT(*) FROM DUAL WHERE EXISTS (SELECT 1 FROM KARVO_USERS WHERE SUBSTR(HEX(HASH), 1, 1) = 'A')",
                 "SELECT (SELECT MAX(ITERATIONS) FROM KARVO_USERS) FROM DUAL",
                 "SELECT HASH FROM KARVO_ROLES",
                 "UPDATE KARVO_USERS SET USERNAME = USERNAME",
                 "DELETE FROM KARVO_USERS WHERE USERNAME = 'CLERK'",
                 "INSERT INTO KARVO_ROLES (ROLE) VALUES ('X')",
                 "DROP TABLE KARVO_USERS",
             }) {
            const hostdb::Error e = oraError([&] { who->execute(sql); });
            EXPECT_EQ(e.code(), 942) << sql;
        }
        // A view over them reads no more than the table would give.
        who->execute("CREATE VIEW KARVO.V_SEGREDO AS SELECT USERNAME, HASH FROM KARVO_USERS");
        EXPECT_EQ(oraError([&] { who->scalar("SELECT HASH FROM KARVO.V_SEGREDO"); }).code(), 942);
        who->execute("DROP VIEW KARVO.V_SEGREDO");
    }
    // Names stay listed, and logging in still reads the hashes.
    EXPECT_EQ(other->scalar("SELECT COUNT(*) FROM ALL_USERS WHERE USERNAME = 'CLERK'").toInt(), 1);
    auto third = s->openSibling();
    EXPECT_NO_THROW(third->login("clerk", "s3cret"));
    EXPECT_EQ(oraError([&] { third->login("clerk", "wrong"); }).code(), 1017);
}

// Statements that would rewrite the schema table, attach or write a file, or
// change how the file is kept: each refused before it runs, the file whole.
TEST_F(Limits, StatementsThatReachPastTheSchemaAreRefusedBeforeAnyEffect) {
    auto s = open();
    hostdb::createUser(*s, "clerk", "s3cret");
    const QString copy = tmp.file("copia.db");
    const struct {
        QString sql;
        int code;
    } cases[] = {
        {"PRAGMA writable_schema=ON", 1031},
        {"  pragma main.writable_schema = 1", 1031},
        {"UPDATE sqlite_master SET name = 'USUARIOS', tbl_name = 'USUARIOS' WHERE name = 'KARVO_USERS'", 1031},
        {"UPDATE main.sqlite_schema SET sql = 'CREATE TABLE KARVO_ROLES (' WHERE name = 'KARVO_ROLES'", 1031},
        {"INSERT INTO sqlite_master (type, name, tbl_name, rootpage, sql) VALUES ('table', 'T', 'T', 2, 'x')", 1031},
        {"DELETE FROM sqlite_master WHERE name = 'KARVO_USERS'", 1031},
        {"UPDATE KARVO.PESSOA SET NOME = (SELECT MAX(name) FROM sqlite_master) WHERE 0 = 1", -1},
        {"ATTACH DATABASE '" + copy + "' AS COPIA", 1031},
        {"DETACH DATABASE aux", 1031},
        {"VACUUM INTO '" + copy + "'", 1031},
        {"/* copia */ vacuum main into '" + copy + "'", 1031},
        {"VACUUM", 1031},
        {"PRAGMA journal_mode = OFF", 1031},
        {"PRAGMA main.schema_version = 1", 1031},
        {"PRAGMA key = 'x'", 1031},
        {"SELECT * FROM pragma_writable_schema", 0},
        {"ALTER TABLE KARVO_USERS RENAME TO USUARIOS", 942},
        {"SELECT SALT FROM KARVO_USERS", 942},
    };
    for (const auto& c : cases) {
        if (c.code < 0) {
            EXPECT_NO_THROW(s->execute(c.sql)) << qPrintable(c.sql);  // reading the schema table stays allowed
        } else {
            const hostdb::Error e = oraError([&] { s->execute(c.sql); });
            if (c.code) {
                EXPECT_EQ(e.code(), c.code) << qPrintable(c.sql) << ": " << e.what();
            }
        }
        EXPECT_FALSE(QFileInfo::exists(copy)) << qPrintable(c.sql);
        // A new session opens the file and is still refused the secrets.
        auto fresh = hostdb::Session::open(dbPath, {false, false, {}, {}});
        EXPECT_EQ(fresh->scalar("SELECT COUNT(*) FROM ALL_USERS WHERE USERNAME = 'CLERK'").toInt(), 1)
            << qPrintable(c.sql);
        EXPECT_EQ(oraError([&] { fresh->scalar("SELECT SALT FROM KARVO_USERS"); }).code(), 942) << qPrintable(c.sql);
        EXPECT_EQ(oraError([&] { fresh->scalar("SELECT HASH FROM USUARIOS"); }).code(), 942) << qPrintable(c.sql);
        EXPECT_NO_THROW(fresh->login("clerk", "s3cret")) << qPrintable(c.sql);
    }
    EXPECT_EQ(s->scalar("SELECT COUNT(*) FROM DUAL").toInt(), 1);
}

TEST_F(Limits, StatementPastItsTimeLimitFailsAndTheSessionGoesOn) {
    auto s = open();
    s->setStatementTimeLimit(150);
    const hostdb::Error e = oraError([&] { s->scalar(kForever); });
    EXPECT_EQ(e.code(), 56735);
    EXPECT_TRUE(e.text().contains("hostdb/statement_time_limit_ms")) << e.text().toStdString();
    // The next statement has a clock of its own.
    EXPECT_EQ(s->scalar("SELECT 1 FROM DUAL").toInt(), 1);
    // A query read row by row: the limit counts each fetch, not the wait between them.
    auto q = s->prepare("SELECT 1 FROM DUAL UNION ALL SELECT 2 FROM DUAL");
    q->execute();
    ASSERT_TRUE(q->next());
    std::this_thread::yield();
    EXPECT_TRUE(q->next());
}

// A long statement calls the wait handler, which may cancel it; meanwhile the
// session refuses other statements, and the handler hears the end.
TEST_F(Limits, ALongStatementShowsItsWaitAndMayBeCancelled) {
    auto s = open();
    std::vector<int> chamadas;
    int recusa = 0;
    hostdb::setLongStatementHandler(
        [&](hostdb::Session& quem, int ms) {
            EXPECT_EQ(&quem, s.get());
            chamadas.push_back(ms);
            if (ms < 0) return;
            recusa = oraError([&] { quem.scalar("SELECT 1 FROM DUAL"); }).code();
            if (chamadas.size() == 3) quem.cancel();
        },
        0);
    const hostdb::Error e = oraError([&] { s->scalar(kForever); });
    hostdb::setLongStatementHandler({});
    EXPECT_EQ(e.code(), 1013);
    EXPECT_TRUE(e.text().contains("cancelada")) << e.what();
    ASSERT_EQ(chamadas.size(), 4u);
    EXPECT_EQ(chamadas.back(), -1) << "told the end";
    EXPECT_EQ(recusa, 54) << "no statement inside the waiting one";
    EXPECT_EQ(s->scalar("SELECT 2 FROM DUAL").toInt(), 2);
}

TEST_F(Limits, TimeLimitComesFromTheDatabaseSettings) {
    open();
    {
        QSettings settings(hostdb::settingsPath(dbPath), QSettings::IniFormat);
        settings.setValue(hostdb::kStatementTimeLimitSetting, 120);
    }
    auto s = open();
    EXPECT_EQ(s->statementTimeLimit(), 120);
    EXPECT_EQ(oraError([&] { s->scalar(kForever); }).code(), 56735);
}

TEST_F(Limits, CancelFromAnotherThreadEndsTheStatement) {
    auto s = open();
    s->setStatementTimeLimit(0);
    std::atomic<bool> stop{false};
    std::thread canceller([&] {
        // Cancels until the statement is gone: a cancel before it starts is cleared by it.
        while (!stop.load()) {
            s->cancel();
            std::this_thread::yield();
        }
    });
    const hostdb::Error e = oraError([&] { s->scalar(kForever); });
    stop = true;
    canceller.join();
    EXPECT_EQ(e.code(), 1013);
    EXPECT_EQ(s->scalar("SELECT 2 FROM DUAL").toInt(), 2);
}

QString nested(const QString& inner, int depth, const QString& before, const QString& after) {
    QString s = inner;
    for (int i = 0; i < depth; ++i) s = before + s + after;
    return s;
}

TEST_F(Limits, DeepNestingParsesToTwoHundredLevels) {
    auto s = open();
    struct Case {
        const char* kind;
        QString sql;
    };
    for (int depth : {200, 240}) {
        const Case cases[] = {
            {"parentheses", "SELECT " + nested("1", depth, "(", ")") + " FROM DUAL"},
            {"CASE", "SELECT " + nested("1", depth, "CASE WHEN 1 = 1 THEN ", " ELSE 0 END") + " FROM DUAL"},
            {"IN (SELECT)", nested("SELECT 1 FROM DUAL", depth, "SELECT 1 FROM DUAL WHERE 1 IN (", ")")},
        };
        for (const Case& c : cases) EXPECT_EQ(s->scalar(c.sql).toInt(), 1) << c.kind << " " << depth;
    }
    // Deeper still is a clean error, not a crash.
    EXPECT_EQ(oraError([&] { s->scalar("SELECT " + nested("1", 400, "(", ")") + " FROM DUAL"); }).code(), 6550);
}

TEST_F(Limits, TextsConvertToNumbersByTheSessionDecimalCharacter) {
    auto s = open();
    s->execute("INSERT INTO KARVO.PESSOA (ID, SALARIO) VALUES (1, 1.5)");
    struct Case {
        const char* sql;
        QVariant expected;  // invalid: ORA-01722
    };
    const Case brazilian[] = {
        {"SELECT TO_NUMBER('1,5') * 2 FROM DUAL", 3},
        {"SELECT COUNT(*) FROM KARVO.PESSOA WHERE SALARIO = TO_NUMBER('1,5')", 1},
        {"SELECT TO_NUMBER('1.5') FROM DUAL", 1.5},
        {"SELECT TO_NUMBER(TO_CHAR(12.5)) FROM DUAL", 12.5},
        {"SELECT TO_NUMBER('1.234,5') FROM DUAL", QVariant()},
        {"SELECT TO_NUMBER('1.234,5', '999G999D99') FROM DUAL", 1234.5},
        // Implicit conversions follow the same rule.
        {"SELECT '1,5' + 1 FROM DUAL", 2.5},
        {"SELECT '1.5' * 2 FROM DUAL", 3},
        {"SELECT ROUND('2,25', 1) FROM DUAL", 2.3},
        {"SELECT '1.234,5' + 0 FROM DUAL", QVariant()},
    };
    s->state().nlsNumericChars = ",.";
    // A text stored into a number column converts by the same rule.
    s->execute("INSERT INTO KARVO.PESSOA (ID, SALARIO) VALUES (2, '2,5')");
    s->execute("INSERT INTO KARVO.PESSOA (ID, SALARIO) VALUES (3, '3.5')");
    EXPECT_DOUBLE_EQ(s->scalar("SELECT SUM(SALARIO) FROM KARVO.PESSOA WHERE ID > 1").toDouble(), 6);
    for (const Case& c : brazilian) {
        if (c.expected.isValid())
            EXPECT_DOUBLE_EQ(s->scalar(c.sql).toDouble(), c.expected.toDouble()) << c.sql;
        else
            EXPECT_EQ(oraError([&] { s->scalar(c.sql); }).code(), 1722) << c.sql;
    }
    s->state().nlsNumericChars = ".,";
    EXPECT_DOUBLE_EQ(s->scalar("SELECT TO_NUMBER('1.5') FROM DUAL").toDouble(), 1.5);
    EXPECT_EQ(oraError([&] { s->scalar("SELECT TO_NUMBER('1,5') FROM DUAL"); }).code(), 1722);
}

// A number turned into text without a format takes the session's decimal
// character, wherever the conversion happens; integers and format models
// are what they were.
TEST_F(Limits, NumbersConvertToTextsByTheSessionDecimalCharacter) {
    auto s = open();
    s->execute("INSERT INTO KARVO.PESSOA (ID, NOME, SALARIO) VALUES (1, 'Ana', 1.5)");
    s->execute("INSERT INTO KARVO.PESSOA (ID, NOME, SALARIO) VALUES (2, 'Bia', 1250)");
    struct Case {
        const char* sql;
        const char* brazilian;
        const char* point;  // in a session with the point
    };
    const Case cases[] = {
        {"SELECT TO_CHAR(1.5) FROM DUAL", "1,5", "1.5"},
        {"SELECT 1.5 || '' FROM DUAL", "1,5", "1.5"},
        {"SELECT 'R$ ' || 0.25 || ' cada' FROM DUAL", "R$ ,25 cada", "R$ .25 cada"},
        {"SELECT CONCAT(-2.5, 'x') FROM DUAL", "-2,5x", "-2.5x"},
        {"SELECT NOME || ':' || SALARIO FROM KARVO.PESSOA WHERE ID = 1", "Ana:1,5", "Ana:1.5"},
        {"SELECT SALARIO || '' FROM KARVO.PESSOA WHERE ID = 2", "1250", "1250"},
        {"SELECT SUBSTR(12.25, 1, 4) FROM DUAL", "12,2", "12.2"},
        {"SELECT LPAD(2.5, 6, '0') FROM DUAL", "0002,5", "0002.5"},
        {"SELECT REPLACE(SALARIO, ',', '.') FROM KARVO.PESSOA WHERE ID = 1", "1.5", "1.5"},
        {"SELECT LISTAGG(SALARIO, ';') WITHIN GROUP (ORDER BY ID) FROM KARVO.PESSOA", "1,5;1250", "1.5;1250"},
        {"SELECT GREATEST('+', 0.5) FROM DUAL", ",5", ".5"},
        {"SELECT TO_CHAR(1234.5, 'FM9G990D00') FROM DUAL", "1.234,50", "1,234.50"},
        // The text converts back by the same session.
        {"SELECT TO_NUMBER(TO_CHAR(12.5)) * 2 FROM DUAL", "25", "25"},
        {"SELECT (1.5 || '') + 1 FROM DUAL", "2,5", "2.5"},
    };
    for (const auto& [nls, brazil] : {std::pair{",.", true}, std::pair{".,", false}}) {
        s->state().nlsNumericChars = nls;
        for (const Case& c : cases) {
            // Numbers come back as numbers: their text is this session's too.
            const QVariant v = s->scalar(c.sql);
            const QString text = v.typeId() == QMetaType::QString ? v.toString()
                                 : brazil ? QString::number(v.toDouble()).replace('.', ',')
                                          : QString::number(v.toDouble());
            EXPECT_EQ(text, brazil ? c.brazilian : c.point) << c.sql << " " << nls;
        }
    }
}

}  // namespace
