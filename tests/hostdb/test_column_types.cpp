// Declared column types on insert and update, and Oracle's implicit
// conversion of texts in comparisons and arithmetic.
#include "tests/hostdb/session_fixture.h"

#include <sqlite3.h>

#include <cmath>

using karvo_test::oraError;

namespace {

// One column for each kind of declared type. N62 leaves four digits before the decimal point.
// CENTO has a negative scale: it rounds to hundreds and keeps five digits above them, so its
// largest value is 9999900.
const char* kTypes = R"(
CREATE TABLE KARVO.TIPOS (
    ID    NUMBER(10) NOT NULL PRIMARY KEY,
    N4    NUMBER(4),
    N62   NUMBER(6,2),
    N     NUMBER,
    I     INTEGER,
    CENTO NUMBER(5,-2),
    V5    VARCHAR2(5),
    C2    CHAR(2),
    D     DATE
);
)";

QDateTime dia(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

// The second schema file must be in the folder before open, or the database would be made without
// KARVO.TIPOS.
class ColumnTypes : public karvo_test::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        writeSchema("020_tipos.sql", kTypes);
        s = open();
    }
    std::unique_ptr<hostdb::Session> s;
};

struct Caso {
    const char* coluna;
    QVariant valor;
    QVariant guardado;  // the value read back; invalid when `erro` is set
    int erro = 0;
};

TEST_F(ColumnTypes, ValuesAreCheckedAndRoundedToTheDeclaredTypeOnEveryWritePath) {
    // Rounding comes before the precision check: 9999.5 becomes 10000, five digits for N4, and
    // fails with 1438, while -9999.4 becomes -9999 and fits. Halves go away from zero, so -1.235
    // is kept as -1.24. In CENTO 9999949 rounds down to 9999900, but 9999950 rounds up to 10000000
    // and no longer fits. Code 1722 is a text that is no number, 12899 a text too long, 932 a date
    // and a number mixed up, and 1858 and 1861 texts that do not match the date format.
    const Caso casos[] = {
        {"N4", 1234, 1234},
        {"N4", 123456789, {}, 1438},
        {"N4", "abc", {}, 1722},
        {"N4", "12,5", {}, 1722},
        {"N4", 1.7, 2},
        {"N4", -9999.4, -9999},
        {"N4", 9999.5, {}, 1438},
        {"N4", " 42 ", 42},
        {"N62", 1.237, 1.24},
        {"N62", 1.235, 1.24},
        {"N62", -1.235, -1.24},
        {"N62", 0.1 + 0.2, 0.3},
        {"N62", 9999.99, 9999.99},
        {"N62", 9999.995, {}, 1438},
        {"N62", "3.5", 3.5},
        {"N", 123456789.125, 123456789.125},
        {"N", "1e3", 1000},
        {"N", "x", {}, 1722},
        {"N", dia(2024, 1, 2), {}, 932},
        {"I", 2.5, 3},
        {"CENTO", 12351, 12400},
        {"CENTO", 9999949, 9999900},
        {"CENTO", 9999950, {}, 1438},
        {"V5", "abcde", "abcde"},
        {"V5", "abcdef", {}, 12899},
        {"V5", QString::fromUtf8("ação!"), QString::fromUtf8("ação!")},  // characters, not bytes
        {"V5", 12345, "12345"},
        {"V5", 123456, {}, 12899},
        {"C2", "abc", {}, 12899},
        {"D", dia(2024, 12, 25), dia(2024, 12, 25)},
        {"D", "25/12/2024", dia(2024, 12, 25)},
        {"D", "2024-12-25", {}, 1861},
        {"D", "abc", {}, 1858},
        {"D", 5, {}, 932},
    };
    // A bound value, a literal (through INSERT ... SELECT) and UPDATE SET col = expr.
    const char* caminhos[] = {
        "INSERT INTO KARVO.TIPOS (ID, %1) VALUES (1, :v)",
        "INSERT INTO KARVO.TIPOS (ID, %1) SELECT 1, NVL(:v, NULL) FROM DUAL",  // an expression
        "UPDATE KARVO.TIPOS SET %1 = :v WHERE ID = 1",
    };
    for (const Caso& c : casos) {
        for (const char* caminho : caminhos) {
            // Each path starts from an empty table, as all of them use ID 1, which is the primary
            // key.
            s->execute("DELETE FROM KARVO.TIPOS");
            // An UPDATE that finds no row would check nothing and raise nothing.
            if (QByteArray(caminho).startsWith("UPDATE")) s->execute("INSERT INTO KARVO.TIPOS (ID) VALUES (1)");
            const QString sql = QString::fromLatin1(caminho).arg(c.coluna);
            const std::string onde = sql.toStdString() + " <- " + c.valor.toString().toStdString();
            if (c.erro) {
                EXPECT_EQ(oraError([&] { s->execute(sql, {{"v", c.valor}}); }).code(), c.erro) << onde;
                continue;
            }
            s->execute(sql, {{"v", c.valor}});
            const QVariant lido = s->scalar(QStringLiteral("SELECT %1 FROM KARVO.TIPOS").arg(c.coluna));
            // Fractions are compared as doubles with a small tolerance. The rest are compared as
            // text, so that an int expected here equals the wider integer read back.
            if (c.guardado.typeId() == QMetaType::Double)
                EXPECT_DOUBLE_EQ(lido.toDouble(), c.guardado.toDouble()) << onde;
            else
                EXPECT_EQ(lido.toString(), c.guardado.toString()) << onde;
        }
    }
}

TEST_F(ColumnTypes, ErrorsNameTheColumnAndUndoTheWholeStatementOnly) {
    hostdb::Error e = oraError([&] { s->execute("INSERT INTO KARVO.TIPOS (ID, V5) VALUES (1, 'abcdefg')"); });
    // message() carries the ORA- number in front; text(), used further down, leaves it out.
    EXPECT_EQ(e.message(), R"(ORA-12899: value too large for column "KARVO"."TIPOS"."V5" (actual: 7, maximum: 5))");
    e = oraError([&] { s->execute("INSERT INTO KARVO.TIPOS (ID, N4) VALUES (1, 10000)"); });
    EXPECT_EQ(e.message(),
              R"(ORA-01438: value larger than specified precision allowed for this column "KARVO"."TIPOS"."N4")");

    // Autonomous (aux) and temporary tables check too; 5 MB into VARCHAR2(100).
    const QString grande(5 * 1024 * 1024, u'x');
    e = oraError([&] { s->execute("INSERT INTO KARVO.LOG_TESTE (ID, TEXTO) VALUES (1, :t)", {{"t", grande}}); });
    EXPECT_EQ(e.text(), R"(value too large for column "KARVO"."LOG_TESTE"."TEXTO" (actual: 5242880, maximum: 100))");
    // The ID of 1.5 is no error, as it rounds to 2; only the long text fails.
    EXPECT_EQ(oraError([&] {
                  s->execute("INSERT INTO KARVO.TMP_TRABALHO (ID, TEXTO) VALUES (1.5, :t)", {{"t", grande}});
              }).code(),
              12899);
    s->execute("INSERT INTO KARVO.TMP_TRABALHO (ID, TEXTO) VALUES (1.5, 'x')");
    EXPECT_EQ(s->scalar("SELECT ID FROM KARVO.TMP_TRABALHO"), QVariant(2LL));

    // A failing row undoes its statement, not the transaction's earlier ones.
    s->begin();
    s->execute("INSERT INTO KARVO.TIPOS (ID, N4) VALUES (1, 1)");
    // The first row, 20 with N4 2, is valid. The second comes from row 1 and gives 1 * 50000, too
    // large for four digits, so both are undone.
    EXPECT_EQ(oraError([&] {
                  s->execute(
                      "INSERT INTO KARVO.TIPOS (ID, N4) SELECT 20, 2 FROM DUAL "
                      "UNION ALL SELECT ID + 10, ID * 50000 FROM KARVO.TIPOS");
              }).code(),
              1438);
    EXPECT_EQ(oraError([&] { s->execute("UPDATE KARVO.TIPOS SET N4 = N4 * 1E5"); }).code(), 1438);
    s->commit();
    // One row whose N4 is still 1. Had row 20 stayed, this would read 2:3.
    EXPECT_EQ(s->scalar("SELECT COUNT(*) || ':' || SUM(N4) FROM KARVO.TIPOS"), "1:1");
}

TEST_F(ColumnTypes, SessionFormatsDecideHowTextsBecomeDatesAndNumbers) {
    s->state().nlsDateFormat = "DD-MM-YYYY HH24:MI";
    // The first character is the decimal separator and the second the group separator, so '12,5'
    // is now 12.5, though the same text is refused under the default format.
    s->state().nlsNumericChars = ",.";
    s->execute("INSERT INTO KARVO.TIPOS (ID, D, N62) VALUES (1, '25-12-2024 10:30', '12,5')");
    EXPECT_EQ(s->scalar("SELECT D FROM KARVO.TIPOS").toDateTime(), QDateTime(QDate(2024, 12, 25), QTime(10, 30)));
    EXPECT_EQ(s->scalar("SELECT N62 FROM KARVO.TIPOS").toDouble(), 12.5);
    // A group separator is not accepted in an implicit conversion, even though the session defines
    // one.
    EXPECT_EQ(oraError([&] { s->execute("UPDATE KARVO.TIPOS SET N62 = '1.234,5'"); }).code(), 1722);
    // The text ends before the format's year, hence 1840 rather than a default year.
    EXPECT_EQ(oraError([&] { s->execute("UPDATE KARVO.TIPOS SET D = '25-12'"); }).code(), 1840);
}

TEST_F(ColumnTypes, AddedColumnsAndOlderDatabaseFilesAreCheckedToo) {
    s->execute("ALTER TABLE KARVO.TIPOS ADD (EXTRA NUMBER(2))");
    EXPECT_EQ(oraError([&] { s->execute("INSERT INTO KARVO.TIPOS (ID, EXTRA) VALUES (1, 100)"); }).code(), 1438);

    // A file made before the checks: no triggers, user_version 0.
    sqlite3* db = s->handle();
    // The checks live in one insert and one update trigger for each table, so dropping both leaves
    // this table unchecked.
    for (const char* t : {"karvo_check_insert:KARVO.TIPOS", "karvo_check_update:KARVO.TIPOS"})
        sqlite3_exec(db, QStringLiteral("DROP TRIGGER \"%1\"").arg(t).toUtf8().constData(), nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA user_version = 0", nullptr, nullptr, nullptr);
    // Passes only because the triggers are gone: the same insert failed with 1438 above.
    s->execute("INSERT INTO KARVO.TIPOS (ID, EXTRA) VALUES (1, 100)");
    // Frees ID 1, so that the last insert can fail only on the column check.
    s->execute("DELETE FROM KARVO.TIPOS");
    // The old session is closed first, since a plain assignment would open the new one while the
    // old still held the file.
    s.reset();
    // Opening a file with user_version 0 puts the checks back, including the one for the column
    // added later by ALTER TABLE.
    s = open();
    EXPECT_EQ(oraError([&] { s->execute("INSERT INTO KARVO.TIPOS (ID, EXTRA) VALUES (1, 100)"); }).code(), 1438);
}

TEST_F(ColumnTypes, TextsConvertWhereTheyMeetANumberOrADate) {
    s->execute("INSERT INTO KARVO.TIPOS (ID, N62, V5, D) VALUES (1, 2.5, '10', :d)", {{"d", dia(2024, 12, 25)}});
    // A text that meets a number is read as a number, and one that meets a date as a date. So 2 >
    // '10' is false as 2 > 10, and '10' > '9' is false because two texts compare by character.
    // With :t as '3.5', NVL(2.5, 0) + 1 is 3.5 and the row is found.
    const struct {
        const char* sql;
        QVariant esperado;  // first column of the first row; invalid: no row
        int erro = 0;
    } casos[] = {
        {"SELECT 1 FROM DUAL WHERE 1 = '1'", 1},
        {"SELECT 1 FROM DUAL WHERE '1.0' = 1", 1},
        {"SELECT 1 FROM DUAL WHERE 2 > '10'", {}},  // as numbers
        {"SELECT 1 FROM DUAL WHERE '10' > '9'", {}},  // two texts: as texts
        {"SELECT 1 FROM DUAL WHERE 1 = 'abc'", {}, 1722},
        {"SELECT ID FROM KARVO.TIPOS WHERE N62 * 2 = '5'", 1},
        {"SELECT ID FROM KARVO.TIPOS WHERE NVL(N62, 0) + 1 >= :t", 1},
        {"SELECT ID FROM KARVO.TIPOS WHERE N62 = '2.5'", 1},
        {"SELECT ID FROM KARVO.TIPOS WHERE D = '25/12/2024'", 1},
        {"SELECT ID FROM KARVO.TIPOS WHERE '24/12/2024' < D", 1},
        {"SELECT ID FROM KARVO.TIPOS WHERE TRUNC(D) > '25/12/2024'", {}},
        {"SELECT CASE WHEN 3 <> '3' THEN 'a' ELSE 'b' END FROM DUAL", "b"},
        {"SELECT '1' + 1, '2.5' * 2 FROM DUAL", 2},
        {"SELECT 'abc' + 1 FROM DUAL", {}, 1722},
    };
    for (const auto& c : casos) {
        if (c.erro) {
            EXPECT_EQ(oraError([&] { s->scalar(c.sql, {{"t", "3.5"}}); }).code(), c.erro) << c.sql;
            continue;
        }
        // With no row the scalar is an invalid QVariant, equal to the empty expected value.
        EXPECT_EQ(s->scalar(c.sql, {{"t", "3.5"}}), c.esperado) << c.sql;
    }
    // An assignment of a date-like text is no comparison.
    s->execute("UPDATE KARVO.TIPOS SET D = '26/12/2024', V5 = '01/02' WHERE ID = 1");
    EXPECT_EQ(s->scalar("SELECT D FROM KARVO.TIPOS").toDateTime(), dia(2024, 12, 26));
    // V5 keeps the text as written, although it looks like a day and month.
    EXPECT_EQ(s->scalar("SELECT V5 FROM KARVO.TIPOS WHERE V5 = '01/02'"), "01/02");
}

}  // namespace
