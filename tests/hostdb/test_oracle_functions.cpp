// Oracle functions on a raw SQLite connection, running what the translator
// produces.
#include "dialect.h"
#include "hostdb/routines.h"

#include <sqlite3.h>

#include <QLocale>

#include <charconv>
#include <cmath>
#include <iomanip>
#include <random>

#include <gtest/gtest.h>

using namespace hostdb;
using namespace hostdb::dialect;

namespace {

// Stand-in for the session's karvo_call: "NAME:arg1,arg2".
void fakeCall(sqlite3_context* ctx, int n, sqlite3_value** a) {
    // The first argument is the routine's name, so a call with no further arguments gives "NAME:".
    // A NULL argument has no text and shows up as nothing between the commas.
    QString s = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(a[0]))) + ':';
    for (int i = 1; i < n; ++i) {
        if (i > 1) s += ',';
        s += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(a[i])));
    }
    const QByteArray b = s.toUtf8();
    // b dies when the function returns, so SQLite must take its own copy of the bytes.
    sqlite3_result_text(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

// GoogleTest builds a new fixture object for each test, so tables made and NLS settings changed in
// one test do not reach the next.
class OracleFunctions : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda's result plays no part in these tests. SQL calls to karvo_call land in
        // fakeCall, whose echo shows which name and arguments the translated statement passes.
        registerRoutine({"KARVO.PKG_FN_TEST.DOBRO", true, 1, 1, {}, [](CallContext&) { return QVariant(); }});
        ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
        // The functions are given the address of state_, so a test can change a setting later and
        // the open connection follows it without registering again.
        registerOracleFunctions(db_, &state_);
        // The -1 accepts any number of arguments, since routines differ in how many they take.
        sqlite3_create_function_v2(db_, "karvo_call", -1, SQLITE_UTF8, nullptr, fakeCall, nullptr, nullptr, nullptr);
        // The single row makes every SELECT ... FROM DUAL return exactly one value. The SQL goes
        // to SQLite untranslated; SQLite accepts VARCHAR2(1) as a column type as it stands.
        exec("CREATE TABLE DUAL (DUMMY VARCHAR2(1)); INSERT INTO DUAL VALUES ('X')");
    }
    // sqlite3_close refuses while a statement is still open on the connection, so statements have
    // to be finalised before this point.
    void TearDown() override { sqlite3_close(db_); }

    // Runs plain SQLite SQL, without the translator, so names must be spelled as SQLite stores
    // them. A failed ASSERT leaves this helper but not the test that called it.
    void exec(const char* sql) {
        ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
    }

    // Runs Oracle SQL; the first column of each row as text ("NULL" for Null),
    // joined by '|', or "error: <message>".
    std::string rows(const QString& oracle) {
        // A hostdb::Error leaves rows() as an exception; only failures that SQLite reports become
        // "error: ..." text.
        const auto tr = translate(oracle);
        sqlite3_stmt* st = nullptr;
        const QByteArray sql = tr->sql.toUtf8();
        // After a failed prepare st is still null, so there is nothing to finalise. The SQL is
        // added because the translated text differs from what the test wrote.
        if (sqlite3_prepare_v2(db_, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
            return "error: " + std::string(sqlite3_errmsg(db_)) + " in " + sql.toStdString();
        // Stays empty when no row comes back, so a successful INSERT, UPDATE or DELETE compares
        // equal to "".
        std::string out;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            if (!out.empty()) out += '|';
            // The storage class of the value picks the format, so an expected "2" and "2.5" also
            // tell how the number was held. It is read before any column call that could convert
            // the value.
            switch (sqlite3_column_type(st, 0)) {
            case SQLITE_NULL:
                out += "NULL";
                break;
            case SQLITE_INTEGER:
                out += std::to_string(sqlite3_column_int64(st, 0));
                break;
            case SQLITE_FLOAT:
                // Prints the fewest digits that read back as the same double. Nothing is hidden by
                // rounding: a plain binary 0.1 + 0.2 would appear as 0.30000000000000004 and not
                // match "0.3".
                out += QString::number(sqlite3_column_double(st, 0), 'g', QLocale::FloatingPointShortest).toStdString();
                break;
            default:
                out += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            }
        }
        // An error in a later row discards the rows gathered so far. The message is read before
        // finalize because it belongs to the latest call on the connection.
        if (rc != SQLITE_DONE) out = "error: " + std::string(sqlite3_errmsg(db_));
        sqlite3_finalize(st);
        return out;
    }
    std::string eval(const char* expr) {
        // arg() replaces %1 once and does not scan the inserted text again, so expressions with
        // their own percent signs, such as LIKE '%c_d%', arrive unchanged.
        return rows(QStringLiteral("SELECT %1 FROM DUAL").arg(QString::fromUtf8(expr)));
    }

    struct Case {
        const char* expr;
        const char* expected;
    };
    void expectAll(const std::vector<Case>& cases) {
        // EXPECT rather than ASSERT, so one run reports all failing cases, each with its
        // expression. The std::string on the left makes this a comparison of contents, not of
        // pointers.
        for (const Case& c : cases) EXPECT_EQ(eval(c.expr), c.expected) << c.expr;
    }

    sqlite3* db_ = nullptr;
    // Must live as long as the connection that points to it; TearDown closes db_ before the
    // members are destroyed.
    SessionState state_;
};

}  // namespace

// Dates are held as 'YYYY-MM-DD HH:MM:SS' text and numbers count days: 1.5 is a day and twelve
// hours, and 10:30 is 10.5 / 24 = 0.4375. ADD_MONTHS keeps a month's last day on the last day, so
// 28 February 2026 becomes 31 March, and 30 January 2024 is cut to 29 February.
TEST_F(OracleFunctions, DateArithmetic) {
    // MONTHS_BETWEEN is whole when both dates end their month; otherwise the leftover days count
    // as 31sts: 15 February against 1 January is 1 + 14/31 = 1.4516. TRUNC to 'D' goes back to
    // Sunday, from Saturday the 15th to the 9th. ROUND turns at noon for days and at the 16th for
    // months.
    expectAll({
        {"DATE '2026-01-31' + 1", "2026-02-01 00:00:00"},
        {"1 + DATE '2026-01-31'", "2026-02-01 00:00:00"},
        {"DATE '2026-01-31' + 1.5", "2026-02-01 12:00:00"},
        {"DATE '2026-03-01' - 1", "2026-02-28 00:00:00"},
        {"DATE '2026-03-01' - DATE '2026-02-27'", "2"},
        {"TO_DATE('31/01/2026 10:30', 'DD/MM/YYYY HH24:MI') - DATE '2026-01-31'", "0.4375"},
        {"ADD_MONTHS(DATE '2026-01-31', 1)", "2026-02-28 00:00:00"},
        {"ADD_MONTHS(DATE '2026-02-28', 1)", "2026-03-31 00:00:00"},
        {"ADD_MONTHS(DATE '2024-01-30', 1)", "2024-02-29 00:00:00"},
        {"ADD_MONTHS(DATE '2026-05-15', -13)", "2025-04-15 00:00:00"},
        {"LAST_DAY(DATE '2024-02-10')", "2024-02-29 00:00:00"},
        {"MONTHS_BETWEEN(DATE '2026-03-31', DATE '2026-02-28')", "1"},
        {"MONTHS_BETWEEN(DATE '2026-02-15', DATE '2026-01-01')", "1.45161290322581"},
        {"TRUNC(TO_DATE('15/08/2026 13:45', 'DD/MM/YYYY HH24:MI'))", "2026-08-15 00:00:00"},
        {"TRUNC(TO_DATE('15/08/2026 13:45', 'DD/MM/YYYY HH24:MI'), 'MM')", "2026-08-01 00:00:00"},
        {"TRUNC(TO_DATE('15/08/2026 13:45', 'DD/MM/YYYY HH24:MI'), 'YYYY')", "2026-01-01 00:00:00"},
        {"TRUNC(TO_DATE('15/08/2026 13:45', 'DD/MM/YYYY HH24:MI'), 'Q')", "2026-07-01 00:00:00"},
        {"TRUNC(TO_DATE('15/08/2026 13:45', 'DD/MM/YYYY HH24:MI'), 'D')", "2026-08-09 00:00:00"},
        {"ROUND(TO_DATE('15/08/2026 13:45', 'DD/MM/YYYY HH24:MI'))", "2026-08-16 00:00:00"},
        {"ROUND(DATE '2026-08-15', 'MM')", "2026-08-01 00:00:00"},
        {"ROUND(DATE '2026-08-16', 'MM')", "2026-09-01 00:00:00"},
        {"DATE '2026-01-31' + NULL", "NULL"},
        {"DATE '2026-01-31' + DATE '2026-01-31'", "error: ORA-00975: date + date not allowed"},
    });
    // The clock has no fixed value to compare with, so the checks cover the text's form and that
    // the time of day is a fraction between 0 and 1.
    const std::string now = eval("SYSDATE");
    EXPECT_TRUE(values::isDateText(QString::fromStdString(now))) << now;
    EXPECT_EQ(eval("CASE WHEN SYSDATE - TRUNC(SYSDATE) BETWEEN 0 AND 1 THEN 'ok' END"), "ok");
}

// Results are cut to fifteen significant digits, which removes binary residue: 0.1 + 0.2 equals
// 0.3 in a comparison too, and 1234567890123456 becomes 1234567890123460. ROUND works on the
// decimal digits: 2.675 is stored slightly below its written value, yet must give 2.68. Halves go
// away from zero, so -1.5 gives -2.
TEST_F(OracleFunctions, NumbersAreDecimalSafe) {
    // MOD takes the sign of the dividend and returns the dividend for divisor 0. The overflow
    // limit is that of Oracle's NUMBER, not of a double: 1e125 * 100 would fit a double but is an
    // error. For GREATEST with text first, comparison is by characters, so '9' beats 10; with a
    // number first, the text '10' counts as ten.
    expectAll({
        {"0.1 + 0.2", "0.3"},
        {"CASE WHEN 0.1 + 0.2 = 0.3 THEN 'igual' END", "igual"},
        {"1.1 * 3", "3.3"},
        {"285.5 * 21.3 * 20", "121623"},
        {"2 / 3", "0.666666666666667"},
        {"999999999999999 * 1.0", "999999999999999"},
        {"123456789012345.6 * 10", "1234567890123460"},
        {"7 / 2", "3.5"},
        {"1 - 0.9", "0.1"},
        {"10 - 2 * 3", "4"},
        {"-2 * -3 + 1", "7"},
        {"'12' + 1", "13"},
        {"'abc' + 1", "error: ORA-01722: invalid number"},
        {"1 / 0", "error: ORA-01476: divisor is equal to zero"},
        {"NULL - 1", "NULL"},
        {"ROUND(2.675, 2)", "2.68"},
        {"ROUND(0.285, 2)", "0.29"},
        {"ROUND(-1.5)", "-2"},
        {"ROUND(1.5)", "2"},
        {"ROUND(1234.5678, -2)", "1200"},
        {"ROUND(1234, -400)", "0"},
        {"TRUNC(1.999, 2)", "1.99"},
        {"TRUNC(-1.5)", "-1"},
        {"CEIL(1.2)", "2"},
        {"FLOOR(-1.2)", "-2"},
        {"MOD(10, 3)", "1"},
        {"MOD(-10, 3)", "-1"},
        {"MOD(5, 0)", "5"},
        {"MOD(5.5, 2)", "1.5"},
        {"ABS(-2.5)", "2.5"},
        {"SIGN(-3)", "-1"},
        {"POWER(2, 10)", "1024"},
        {"SQRT(16)", "4"},
        {"GREATEST(1, 3, 2)", "3"},
        {"LEAST('b', 'a')", "a"},
        {"GREATEST(1, NULL)", "NULL"},
        // The first argument's kind decides how all compare.
        {"GREATEST(1, '10', '9')", "10"},
        {"LEAST(1, '10', '0.5')", "0.5"},
        {"GREATEST(2, 1.5)", "2"},
        {"GREATEST('1', 10, 9)", "9"},
        {"LEAST('10', 9)", "10"},
        {"GREATEST(1, 'x')", "error: ORA-01722: invalid number"},
        {"GREATEST(DATE '2026-01-02', DATE '2026-01-10')", "2026-01-10 00:00:00"},
        {"TO_NUMBER('12.5')", "12.5"},
        {"TO_NUMBER(' 42 ')", "42"},
        {"TO_NUMBER('1x')", "error: ORA-01722: invalid number"},
        {"TO_NUMBER('1e400')", "error: ORA-01426: numeric overflow"},
        {"1e125 * 100", "error: ORA-01426: numeric overflow"},
        {"POWER(10, 130)", "error: ORA-01426: numeric overflow"},
    });
}

// Every result of the arithmetic is the double its fifteen-digit text reads
// back as: prices and weights, values with more digits than that, values
// whose sixteenth digit is a five, and the edges of the scaled range.
TEST_F(OracleFunctions, ArithmeticRoundsAsItsFifteenDigitText) {
    // The reference result: write fifteen significant digits, then read them back. Both
    // conversions ignore the locale. r starts as d because from_chars leaves its target untouched
    // when the text is out of range, as when the largest double rounds up past the limit.
    auto viaText = [](double d) {
        char buf[40];
        const auto end = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, 15).ptr;
        double r = d;
        std::from_chars(buf, end, r);
        return r;
    };
    std::vector<std::pair<double, double>> pairs;
    // A fixed seed repeats the draws from run to run, so a failing pair can be met again.
    std::mt19937_64 rng(59);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int k = 0; k < 3000; ++k) {
        pairs.push_back({double(rng() % 100000) / 100, double(rng() % 100000) / 1000});  // price * weight
        // The first factor runs from 1e-9 up to 1e15 and the second from 1 to 2, so products need
        // far more than fifteen digits.
        pairs.push_back({std::pow(10.0, unit(rng) * 24 - 9), 1 + unit(rng)});  // long mantissas
        // Near 1e15 a double still holds .5 exactly, so 123456789012345.5 has its five in
        // sixteenth place. Multiplying by 0.1 moves the point and keeps the digits, which puts the
        // result at the tie where rounding up or down is hardest to get right.
        pairs.push_back({double(rng() % 1000000000000000ull + 1) + 0.5, 1e-1});  // a five after fifteen digits
    }
    // With 1.0 as partner, product and quotient are the value itself, so the rounding is tested on
    // exactly these numbers. The largest double stands last: should the query stop there with an
    // overflow, all other rows have already been read.
    for (double d : {1e14 - 0.03, 1e14 + 0.5, 1e15 - 1.5, 1e15 - 0.75, 999999999999999.4, 1e-7, 9.99999999999999e-8,
                     0.1, 1.0 / 3, 2.0 / 3, 123456789012345.6, 5e-324, 1.7976931348623157e308})
        pairs.push_back({d, 1.0});
    // NUMBER gives the columns SQLite's numeric affinity, so a whole value such as 5.0 is stored
    // as an integer and the arithmetic meets both kinds of operand.
    exec("CREATE TABLE P (A NUMBER, B NUMBER)");
    sqlite3_stmt* ins = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db_, "INSERT INTO P VALUES (?1, ?2)", -1, &ins, nullptr), SQLITE_OK);
    for (const auto& [a, b] : pairs) {
        // Each pair goes in with both signs of a, because rounding has to be symmetric about zero.
        for (const double x : {a, -a}) {
            sqlite3_bind_double(ins, 1, x);
            sqlite3_bind_double(ins, 2, b);
            sqlite3_step(ins);
            // A stepped statement must be reset before new values can be bound to it.
            sqlite3_reset(ins);
        }
    }
    sqlite3_finalize(ins);
    // A and B are selected next to the results so that the expected values come from what was
    // really stored, after the column's own conversion.
    const QByteArray sql = translate(QStringLiteral("SELECT A, B, A * B, A + B, A / B FROM P"))->sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db_, sql.constData(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
    int checked = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const double a = sqlite3_column_double(st, 0), b = sqlite3_column_double(st, 1);
        // The operation is done in binary first and rounded once afterwards.
        const double expected[] = {viaText(a * b), viaText(a + b), viaText(a / b)};
        for (int c = 0; c < 3; ++c) {
            if (!std::isfinite(expected[c]) || std::fabs(expected[c]) >= 1e125) continue;  // overflow: another test
            // Compares exactly, with no tolerance: a neighbouring double is a failure. Seventeen
            // digits in the message are enough to rebuild the operands.
            ASSERT_EQ(sqlite3_column_double(st, 2 + c), expected[c])
                << std::setprecision(17) << a << (c == 0 ? " * " : c == 1 ? " + " : " / ") << b;
            ++checked;
        }
    }
    sqlite3_finalize(st);
    // Notices a loop that ended early on an error. The 9000 random and 13 fixed pairs, in two
    // signs with three results, make 54078 checks; the six for the largest double are left out,
    // which leaves 54072.
    EXPECT_GT(checked, 50000);
}

// Chains folded in one call give what the binary operators give, left to right.
TEST_F(OracleFunctions, LongChains) {
    // Joins n copies of term with n - 1 operators and no brackets, so a term that is itself a sum
    // is not kept together. "1 + 2 - 1.5" joined 40 times by " - " starts at 1.5, and each further
    // copy adds -1 + 2 - 1.5 = -0.5, giving 1.5 - 39 * 0.5 = -18.
    const auto chain = [](const char* term, const char* op, int n) {
        QStringList t;
        for (int k = 0; k < n; ++k) t << QString::fromUtf8(term);
        return t.join(QString::fromUtf8(op));
    };
    const std::string a100(100, 'a');
    // || ranks with + and -, so 1 + 2 || 'x' || 3 * 4 is "3x12", and a following - 2 tries to read
    // that as a number. 2^62 fits a 64-bit integer and keeps all digits; 2^64 does not and is cut
    // to fifteen. Dates are checked at every step: 9999-12-30 + 1 + 1 fails although - 5 would
    // lead back into range.
    const struct {
        QString expr;
        std::string expected;
    } cases[] = {
        {chain("1", " + ", 100), "100"},
        {chain("0.1", " + ", 100), "10"},
        {chain("'a'", " || ", 100), a100},
        {chain("1", " + ", 250), "250"},
        {chain("1 + 2 - 1.5", " - ", 40), "-18"},
        {chain("2", " * ", 62), "4611686018427387904"},
        {chain("2", " * ", 64), "18446744073709600000"},
        {chain("1000", " / ", 4), "1e-06"},
        {chain("1", " || '-' || ", 3), "1-1-1"},
        {"1 + 2 || 'x' || 3 * 4 - 2", "error: ORA-01722: invalid number"},
        {"'x' || 1 + 2", "error: ORA-01722: invalid number"},
        {"1 + 2 || 'x' || 3 * 4", "3x12"},
        {"1 + NULL + 2 || 'x'", "x"},
        {"'' || NULL || 'y' || ''", "y"},
        {"DATE '2026-01-30' + 1 + 1 - 0.5 + 1", "2026-02-01 12:00:00"},
        {"DATE '2026-01-30' + 1 - DATE '2026-01-01' + 1", "31"},
        {"1 - DATE '2026-01-01' + 1", "error: ORA-00932: inconsistent datatypes: expected NUMBER got DATE"},
        {"DATE '2026-01-30' + 1 + DATE '2026-01-01'", "error: ORA-00975: date + date not allowed"},
        {"DATE '9999-12-30' + 1 + 1 - 5",
         "error: ORA-01841: (full) year must be between -4713 and +9999, and not be 0"},
        {"10 / 2 / 0 * 3", "error: ORA-01476: divisor is equal to zero"},
    };
    // The label is cut to 60 characters because a chain of 250 terms would flood the message.
    for (const auto& c : cases)
        EXPECT_EQ(eval(c.expr.toUtf8().constData()), c.expected) << c.expr.left(60).toStdString();
}

// SUM and AVG add decimally: checks of limits and balances over sums hold to the cent.
TEST_F(OracleFunctions, SumsAreDecimal) {
    // G numbers the scenarios, and the queries pick them by it. T holds numbers written as text.
    exec("CREATE TABLE M (G NUMBER, V NUMBER, T VARCHAR2(10))");
    std::string rowsSql = "INSERT INTO M (G, V) VALUES (1, 0.1)";
    // Starts at 1 because the first row is already in the string, which makes ten rows of 0.1.
    // Added in binary they end just under 1, and FLOOR would give 0.
    for (int k = 1; k < 10; ++k) rowsSql += ", (1, 0.1)";
    // Group 2 adds up to exactly 7, so any residue above it would turn CEIL into 8 and trip the ">
    // 7" limit. Insertion order matters: the window queries select by rowid, where group 2 holds
    // 11 to 14.
    rowsSql += ", (2, 0.4), (2, 2.2), (2, 2.2), (2, 2.2), (3, 0.01), (3, -0.01), (3, NULL)";
    // A thousand additions of 0.07 must still give 70, so errors may not pile up.
    rowsSql +=
        "; INSERT INTO M (G, V) SELECT 4, 0.07 FROM (WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 "
        "FROM N WHERE I < 1000) SELECT I FROM N)";
    // Two of the largest 64-bit integers overflow an integer sum, which then has to go on as
    // floating point. Group 6 has a row but no value, and must give NULL just as the absent group
    // 99 does.
    rowsSql += "; INSERT INTO M (G, V) VALUES (5, 9223372036854775807), (5, 9223372036854775807), (6, NULL)";
    rowsSql += "; INSERT INTO M (G, T) VALUES (7, '12.5'), (7, '0.25'), (8, 'abc')";
    exec(rowsSql.c_str());
    // DISTINCT over groups 1 and 2 leaves 0.1 + 0.4 + 2.2 = 2.7. In the two-row frame the sums are
    // 0.4, 2.6, 4.4 and 4.4: a row leaving the frame must be taken out as precisely as it was
    // added.
    const struct {
        const char* sql;
        const char* expected;
    } cases[] = {
        {"select sum(v) from m where g = 1", "1"},
        {"select case when sum(v) = 1 then 'sim' else 'não' end from m where g = 1", "sim"},
        {"select floor(sum(v)) from m where g = 1", "1"},
        {"select avg(v) from m where g = 1", "0.1"},
        {"select ceil(sum(v)) from m where g = 2", "7"},
        {"select case when sum(v) > 7 then 'acima' else 'no limite' end from m where g = 2", "no limite"},
        {"select sum(v) - 7 from m where g = 2", "0"},
        {"select avg(v) from m where g = 2", "1.75"},
        {"select sum(v) from m where g = 3", "0"},
        {"select sum(v) from m where g = 4", "70"},
        {"select avg(v) from m where g = 4", "0.07"},
        {"select sum(v) from m where g = 5", "18446744073709552000"},
        {"select sum(v) from m where g = 6", "NULL"},
        {"select sum(v) from m where g = 99", "NULL"},
        {"select sum(t) from m where g = 7", "12.75"},
        {"select sum(t) from m where g = 8", "error: ORA-01722: invalid number"},
        {"select sum(distinct v) from m where g in (1, 2)", "2.7"},
        {"select g || ':' || sum(v) from m where g in (1, 2, 3) group by g order by g", "1:1|2:7|3:0"},
        // As window functions, with frames that drop rows again.
        {"select sum(v) over (order by rowid rows between 1 preceding and current row) from m where g = 2",
         "0.4|2.6|4.4|4.4"},
        {"select sum(v) over () from m where g = 1 and rowid <= 3", "0.3|0.3|0.3"},
        {"select avg(v) over (partition by g) from m where g = 2 and rowid < 13", "1.3|1.3"},
    };
    for (const auto& c : cases) EXPECT_EQ(rows(QString::fromUtf8(c.sql)), c.expected) << c.sql;
}

// LISTAGG joins a group's values in its WITHIN GROUP order; DISTINCT drops repeats.
TEST_F(OracleFunctions, ListaggJoinsTheGroupsValuesInOrder) {
    // The keys 10, 2 and 3 tell numeric from text order, since as text '10' would come before '2'.
    // In group 3 the row with a NULL key sorts last, hence "y-x". Group 2 has only a NULL value,
    // so its list is NULL and NVL replaces it.
    exec("CREATE TABLE L (G NUMBER, V VARCHAR2(10), K NUMBER); "
         "INSERT INTO L VALUES (1, 'b', 10), (1, 'a', 2), (1, 'b', 3), (2, NULL, 1), (3, 'x', NULL), (3, 'y', 1)");
    const struct {
        const char* sql;
        const char* expected;
    } cases[] = {
        {"select listagg(v, ';') within group (order by v) from l where g = 1", "a;b;b"},
        {"select listagg(v, ', ') within group (order by k desc) from l where g = 1", "b, b, a"},
        {"select listagg(v) within group (order by k) from l where g = 1", "abb"},
        {"select g || '=' || listagg(distinct v, ',') within group (order by v) from l group by g order by g",
         "1=a,b|2=|3=x,y"},
        {"select listagg(v, '-') within group (order by k) from l where g = 3", "y-x"},
        {"select nvl(listagg(v, ',') within group (order by v), '-') from l where g = 2", "-"},
    };
    for (const auto& c : cases) EXPECT_EQ(rows(QString::fromUtf8(c.sql)), c.expected) << c.sql;
    // A second sort key is refused with an exception, so there is no result text to compare.
    EXPECT_THROW(rows("select listagg(v, ',') within group (order by v, k) from l"), hostdb::Error) << "one key only";
}

// Oracle treats '' as NULL, whereas SQLite keeps them apart, so each function has to map one to
// the other. Concatenation skips NULL, and a number turned to text loses the zero before its
// point: 0.5 becomes ".5". DECODE, unlike =, matches NULL with NULL; a last argument without a
// partner is the default, and without one the result is NULL.
TEST_F(OracleFunctions, NullAndEmptyStrings) {
    expectAll({
        {"'' || ''", "NULL"},
        {"'a' || NULL || 'b'", "ab"},
        {"10.0 || 'x'", "10x"},
        {"0.5 || ''", ".5"},
        {"-0.25 || ''", "-.25"},
        {"DATE '2026-01-31' || ''", "31/01/2026"},
        {"LENGTH('')", "NULL"},
        {"LENGTH('ação')", "4"},
        {"NVL('', 'x')", "x"},
        {"NVL2(NULL, 'a', 'b')", "b"},
        {"COALESCE('', NULL, 'z')", "z"},
        {"DECODE(NULL, NULL, 'nulo', 'outro')", "nulo"},
        {"DECODE(1, 1, 'um', 'outro')", "um"},
        {"DECODE(3, 1, 'um', 2, 'dois')", "NULL"},
        {"DECODE('2', 2, 'dois')", "dois"},
        {"DECODE('Em Análise', 'Liberado', 'L', 'Em Análise', 'A', 'outro')", "A"},
        {"DECODE('Liberada', 'Liberado', 'L', 'outro')", "outro"},
        {"DECODE('AC', 'PE', 'Pendente', 'AC', 'Calculada', 'AC')", "Calculada"},
        {"CONCAT('a', NULL)", "a"},
        {"TRIM('   ')", "NULL"},
        {"CASE WHEN '' IS NULL THEN 'nulo' END", "nulo"},
    });
    // The error text also carries the SQL statement, so only the stable part is looked for.
    EXPECT_NE(eval("NVL(1)").find("wrong number of arguments"), std::string::npos);
}

// Without FM a number fills its picture plus one place for the sign: 0.5 in '999D99' takes seven
// characters, and 1234 in '99' becomes three '#'. Names are Portuguese, and Day is padded to the
// longest one, thirteen characters. TO_DATE fills missing time parts with zero, but a missing year
// is an error.
TEST_F(OracleFunctions, ToCharAndToDate) {
    expectAll({
        {"TO_CHAR(1234567.891, 'FM999G999G990D00')", "1,234,567.89"},
        {"TO_CHAR(0.5, 'FM990D00')", "0.50"},
        {"TO_CHAR(0.5, '999D99')", "    .50"},
        {"TO_CHAR(12.5, 'FM99D99')", "12.5"},
        {"TO_CHAR(-5, '999')", "  -5"},
        {"TO_CHAR(5, '000')", " 005"},
        {"TO_CHAR(0, '999')", "   0"},
        {"TO_CHAR(1234, '99')", "###"},
        {"TO_CHAR(-7, 'FMS990')", "-7"},
        {"TO_CHAR(7, 'FM990MI')", "7"},
        {"TO_CHAR(0.5)", ".5"},
        {"TO_CHAR(10)", "10"},
        {"TO_CHAR(DATE '2026-03-05', 'DD/MM/YYYY')", "05/03/2026"},
        {"TO_CHAR(DATE '2026-03-05', 'DD \"de\" fmMonth \"de\" YYYY')", "05 de Março de 2026"},
        {"TO_CHAR(DATE '2026-03-05', 'MON Mon DY Day')", "MAR Mar QUI Quinta-feira "},
        {"TO_CHAR(DATE '2026-03-05', 'D DDD Q YY')", "5 064 1 26"},
        {"TO_CHAR(TO_DATE('05/03/2026 14:07:09', 'DD/MM/YYYY HH24:MI:SS'), 'HH24:MI:SS HH:MI AM')",
         "14:07:09 02:07 PM"},
        {"TO_CHAR(DATE '2026-03-05')", "05/03/2026"},
        {"TO_DATE('05/03/2026')", "2026-03-05 00:00:00"},
        {"TO_DATE('2026-03-05', 'YYYY-MM-DD')", "2026-03-05 00:00:00"},
        {"TO_DATE('05-MAR-2026', 'DD-MON-YYYY')", "2026-03-05 00:00:00"},
        {"TO_DATE('5/3/26', 'DD/MM/RR')", "2026-03-05 00:00:00"},
        {"TO_DATE('20260305', 'YYYYMMDD')", "2026-03-05 00:00:00"},
        {"TO_DATE('05/03/2026', 'DD/MM/YYYY HH24:MI:SS')", "2026-03-05 00:00:00"},
        {"TO_DATE('05/03/2026 14', 'DD/MM/YYYY HH24:MI:SS')", "2026-03-05 14:00:00"},
        {"TO_DATE('05/03', 'DD/MM/YYYY HH24:MI:SS')", "error: ORA-01840: input value not long enough for date format"},
        {"TO_DATE('31/13/2026', 'DD/MM/YYYY')", "error: ORA-01843: not a valid month"},
        {"TO_DATE('3x/01/2026', 'DD/MM/YYYY')",
         "error: ORA-01858: a non-numeric character was found where a numeric was expected"},
        {"TO_DATE('2026x03', 'YYYY\"-\"MM')", "error: ORA-01861: literal does not match format string"},
        {"TO_DATE('31/02/2026', 'DD/MM/YYYY')", "error: ORA-01839: date not valid for month specified"},
        {"TO_DATE('05/03/2026 10', 'DD/MM/YYYY')",
         "error: ORA-01830: date format picture ends before converting entire input string"},
    });
    // The first character is the decimal point and the second the group separator. The cases below
    // use the same connection, so they also prove that the settings are read at each call.
    state_.nlsNumericChars = ",.";
    state_.nlsDateFormat = "DD/MM/YYYY HH24:MI";
    expectAll({
        {"TO_CHAR(1234567.891, 'FM999G999G990D00')", "1.234.567,89"},
        {"TO_NUMBER('1.234,5', '999G999D99')", "1234.5"},
        {"TO_CHAR(DATE '2026-03-05' + 0.5)", "05/03/2026 12:00"},
    });
}

// Lengths and positions count characters, not bytes: 'ç' and the four-byte emoji are one each.
// SUBSTR takes start 0 as 1, counts negative starts from the end, gives NULL when that lies before
// the text, and drops fractions, so 2.9 acts as 2. A negative INSTR start searches backwards: from
// the third-last place of 'abcabc' it finds the b at 2.
TEST_F(OracleFunctions, Strings) {
    expectAll({
        {"UPPER('ação')", "AÇÃO"},
        {"LOWER('AÇÃO')", "ação"},
        {"INITCAP('joão da SILVA-costa')", "João Da Silva-Costa"},
        {"CASE WHEN 'Ação' LIKE 'a%' THEN 1 ELSE 0 END", "0"},
        {"CASE WHEN 'Ação' LIKE 'A%' THEN 1 ELSE 0 END", "1"},
        {"CASE WHEN 'Ação' LIKE 'A_ão' THEN 1 ELSE 0 END", "1"},
        {"CASE WHEN 'abcXdef' LIKE '%c_d%' THEN 1 ELSE 0 END", "1"},
        {"CASE WHEN '50%' LIKE '50\\%' ESCAPE '\\' THEN 1 ELSE 0 END", "1"},
        {"CASE WHEN '50x' LIKE '50\\%' ESCAPE '\\' THEN 1 ELSE 0 END", "0"},
        {"LPAD('7', 3, '0')", "007"},
        {"LPAD('abcdef', 3)", "abc"},
        {"LPAD('a', 3)", "  a"},
        {"RPAD('ab', 5, 'xy')", "abxyx"},
        {"RPAD('ab', 0)", "NULL"},
        {"LENGTH(LPAD('a', 100000000))", "32767"},
        {"SUBSTR('abcdef', 0, 2)", "ab"},
        {"SUBSTR('abcdef', -2)", "ef"},
        {"SUBSTR('ação', 2, 2)", "çã"},
        {"SUBSTR('abc', 5)", "NULL"},
        {"SUBSTR('abcdef', -3, 2)", "de"},
        {"SUBSTR('abcdef', 3, 0)", "NULL"},
        {"SUBSTR('abcdef', -7)", "NULL"},
        {"SUBSTR('abcdef', 2.9, 2.9)", "bc"},
        {"SUBSTR('São Paulo', -5, 3)", "Pau"},
        {"SUBSTR('a😀b€c', 2, 3)", "😀b€"},
        {"SUBSTR('João Araújo', 3, 20)", "ão Araújo"},
        {"SUBSTR('€€€', -2)", "€€"},
        {"SUBSTR('ção', 4)", "NULL"},
        {"SUBSTR(12345, 2, 3)", "234"},
        {"INSTR('abcabc', 'b', 1, 2)", "5"},
        {"INSTR('abcabc', 'b', -1)", "5"},
        {"INSTR('abcabc', 'b', -3)", "2"},
        {"INSTR('abc', 'z')", "0"},
        {"REPLACE('a-b-c', '-')", "abc"},
        {"REPLACE('a-b', '-', '+')", "a+b"},
        {"REPLACE('ação e ação', 'ção', 'cao')", "acao e acao"},
        {"REPLACE('abc', 'b', NULL)", "ac"},
        {"REPLACE('b', 'b', '')", "NULL"},
        {"REPLACE(1020, 0, 9)", "1929"},
        {"REPLACE('Pec: Fazenda', '&', '&amp;')", "Pec: Fazenda"},
        {"REPLACE('A&B<C>', '&', '&amp;')", "A&amp;B<C>"},
        {"'O.C: Nº ' || 123 || CHR(13) || CHR(10) || 'Cabeças: ' || -7", "O.C: Nº 123\r\nCabeças: -7"},
        {"TRIM('  x  ')", "x"},
        {"LTRIM('xxaxx', 'x')", "axx"},
        {"RTRIM('12300', '0')", "123"},
        {"TRANSLATE('a.b-c', '.-', '/')", "a/bc"},
        {"CHR(65) || CHR(231)", "Aç"},
        {"ASCII('A')", "65"},
    });
}

TEST_F(OracleFunctions, TranslatedQueriesRun) {
    // Each quoted name is one SQLite table name with the dot inside it. This setup skips the
    // translator, so it has to use the form that karvo.t is translated to. The statements below
    // build on each other's changes, so their order counts.
    exec(
        "CREATE TABLE \"KARVO.T\" (X NUMBER, K NUMBER); INSERT INTO \"KARVO.T\" VALUES (5,1),(4,2),(3,3),(2,4),(1,5);"
        "CREATE TABLE \"KARVO.U\" (K NUMBER, NOME VARCHAR2(10)); INSERT INTO \"KARVO.U\" VALUES (1,'um'),(3,'três')");
    // ROWNUM counts rows before the sort.
    EXPECT_EQ(rows("select x from karvo.t where rownum <= 2 order by x"), "4|5");
    EXPECT_EQ(rows("select count(*) from karvo.t where rownum = 1"), "1");
    // The (+) marks the side that may be missing, so keys 2, 4 and 5 stay in the result with an
    // empty name after the dash.
    EXPECT_EQ(rows("select t.x || '-' || u.nome from karvo.t t, karvo.u u where t.k = u.k(+) order by t.k"),
              "5-um|4-|3-três|2-|1-");
    EXPECT_EQ(rows("select karvo.pkg_fn_test.dobro(x) from karvo.t where x = 2"), "KARVO.PKG_FN_TEST.DOBRO:2");
    EXPECT_EQ(rows("update karvo.t a set a.x = a.x + 10 where a.k = 1"), "");
    EXPECT_EQ(rows("select x from karvo.t a where a.k = 1"), "15");
    // The table can be named with or without its schema, even though the two forms are mixed in
    // one statement.
    EXPECT_EQ(rows("select t.x, karvo.t.k from karvo.t where t.k = 1"), "15");
    EXPECT_EQ(rows("update karvo.t set karvo.t.x = 16 where t.k = 1"), "");
    EXPECT_EQ(rows("delete karvo.t a where a.k > 1"), "");
    EXPECT_EQ(rows("select count(*) from karvo.t"), "1");

    // DDL in the schema files' style runs, and its defaults work.
    const auto ddl = translate(
        "CREATE TABLE KARVO.DOC (ID NUMBER(6) NOT NULL, OBS VARCHAR2(20 CHAR) DEFAULT '', "
        "CRIADO DATE DEFAULT SYSDATE, CONSTRAINT PK_DOC PRIMARY KEY (ID) USING INDEX "
        "TABLESPACE X ENABLE) TABLESPACE KARVO_DAT");
    // The table is created from the translated text, so this fails if SQLite cannot read what
    // remains of the storage clauses.
    exec(ddl->sql.toUtf8().constData());
    // Gives the key alone, which leaves OBS and CRIADO to their defaults.
    EXPECT_EQ(rows("insert into karvo.doc (id) values (1)"), "");
    // A default of '' has to read as NULL, or NVL would return the empty text.
    EXPECT_EQ(rows("select nvl(obs, 'vazio') from karvo.doc"), "vazio");
    EXPECT_TRUE(values::isDateText(QString::fromStdString(rows("select criado from karvo.doc"))));
}

// The check takes the exact layout and a real calendar date: 29 February passes for 2024 and fails
// for 2026, and hour 24, month 13 and year 0 are refused.
TEST(Values, DateText) {
    EXPECT_TRUE(values::isDateText("2024-02-29 23:59:59"));
    for (const char* bad : {"2026-02-29 00:00:00", "2026-01-31 24:00:00", "2026-1-31 00:00:00", "2026-13-01 00:00:00",
                            "2026-01-31T00:00:00", "2026-01-31", "abcd-ef-gh ij:kl:mn", "0000-01-01 00:00:00"})
        EXPECT_FALSE(values::isDateText(bad)) << bad;
    const QDateTime dt(QDate(2026, 3, 5), QTime(7, 8, 9));
    EXPECT_EQ(values::dateToText(dt), "2026-03-05 07:08:09");
    EXPECT_EQ(values::textToDate("2026-03-05 07:08:09"), dt);
    // Text without a time is not completed with midnight but gives an invalid QDateTime.
    EXPECT_FALSE(values::textToDate("2026-03-05").isValid());
}
