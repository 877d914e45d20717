// karvo-sql run as a program: output format, one session for all statements,
// standard input, errors and bad input; the header, translation and help.
#include "tests/hostdb/session_fixture.h"

#include "dialect.h"

#include "hostdb/routines.h"

#include <QProcess>
#include <QRegularExpression>
#include "tests/support/paths.h"

namespace {

// What one finished run of the program left behind. exitCode means something only when crashed is
// false, so tests that feed hard input check both.
struct Outcome {
    int exitCode = -1;
    bool crashed = false;
    QString out, err;
};

// Runs the real program in a child process for each call, so nothing in memory passes from one run
// to the next; what a later run sees came through the files under tmp and dbPath.
class KarvoSql : public karvo_test::SessionTest {
protected:
    // Each entry of args reaches the program as one argument with no shell between, so SQL with
    // spaces, quotes or semicolons needs no escaping. The checks here are EXPECT and not ASSERT
    // because ASSERT returns without a value and does not compile in a function that returns an
    // Outcome.
    Outcome run(const QStringList& args, const QByteArray& input = {}) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Both directories point into the test's own temporary tree and override any value
        // inherited from the caller's environment, so the result does not hang on the machine's
        // setup.
        env.insert("KARVO_HOSTDB_SCHEMA_DIR", tmp.file("schema"));
        env.insert("KARVO_HOSTDB_DEMO_DIR", tmp.file("demo"));
        p.setProcessEnvironment(env);
        p.start(karvo_test::binaryPath("/platform/hostdb/karvo-sql"), args);
        EXPECT_TRUE(p.waitForStarted());
        p.write(input);
        // Ends the child's standard input once the pending bytes are written. A program that reads
        // statements until end of file would otherwise wait until the timeout below.
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(60000));
        return {p.exitCode(), p.exitStatus() != QProcess::NormalExit, QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
};

TEST_F(KarvoSql, CreatesTheDatabaseAndPrintsRows) {
    const Outcome r = run({dbPath,
                           "INSERT INTO KARVO.PESSOA (ID, NOME, SALARIO, NASCIMENTO) "
                           "VALUES (1, 'Ana', 2.5, TO_DATE('31/01/2024 10:00:00', 'DD/MM/YYYY HH24:MI:SS'))",
                           "INSERT INTO karvo.pessoa (id, nome, salario) VALUES (2, '', 3)",
                           "SELECT ID, SALARIO, NASCIMENTO, NOME FROM KARVO.PESSOA ORDER BY ID",
                           "SELECT NASCIMENTO + 1.5, NASCIMENTO - TO_DATE('30/01/2024', 'DD/MM/YYYY') "
                           "FROM KARVO.PESSOA WHERE NOME IS NOT NULL",
                           "SELECT COUNT(*) FROM KARVO.PESSOA WHERE NOME IS NULL",
                           "SELECT KARVO.SQ_PESSOA.NEXTVAL FROM DUAL", "SELECT SQ_PESSOA.CURRVAL, USER FROM DUAL"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, "");
    // The two INSERTs print nothing. The empty text '' is stored as NULL, so row 2 ends in two
    // empty fields, drops out of the date query and is the 1 counted after it. 31/01 10:00 plus
    // 1.5 days is 01/02 22:00; less 30/01 00:00 it is 34 hours, 34 / 24 = 1.41666666666667.
    // CURRVAL repeats the 10 of NEXTVAL, which needs both statements in one session.
    EXPECT_EQ(r.out,
              "1\t2.5\t2024-01-31 10:00:00\tAna\n"
              "2\t3\t\t\n"
              "2024-02-01 22:00:00\t1.41666666666667\n"
              "1\n"
              "10\n"
              "10\tKARVO\n");
    EXPECT_TRUE(QFileInfo::exists(dbPath));

    // The same file again: the rows are there, the sequence goes on.
    const Outcome again = run(
        {dbPath, "SELECT COUNT(*) FROM KARVO.PESSOA", "SELECT KARVO.SQ_PESSOA.NEXTVAL FROM DUAL"});
    // 2 counts the rows of the first process, and 15 follows the 10 it drew, so both the rows and
    // the sequence position were kept in the file.
    EXPECT_EQ(again.out, "2\n15\n") << again.err.toStdString();
}

TEST_F(KarvoSql, ReadsStatementsFromStandardInput) {
    const Outcome r = run({dbPath}, R"(
-- a comment; with a semicolon
INSERT INTO KARVO.PESSOA (ID, NOME) VALUES (1, 'a;b');
INSERT INTO KARVO.PESSOA (ID, NOME) VALUES (2, 'c')
/
SELECT NOME FROM KARVO.PESSOA ORDER BY ID;
)");
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Neither the semicolon in the comment nor the one inside 'a;b' ends a statement, and the
    // second INSERT is ended by a slash alone on its line. A wrong split would lose a row or
    // report an error.
    EXPECT_EQ(r.out, "a;b\nc\n");
}

TEST_F(KarvoSql, RoutinesInSqlAndBlocks) {
    // The lookup is made in the test's own process, not in the program that run starts.
    if (!hostdb::findRoutine("KARVO.PKG_KARVO.SET_EMPRESA") || !hostdb::findRoutine("KARVO.PKG_KARVO.GET_EMPRESA"))
        GTEST_SKIP() << "the KARVO.PKG_KARVO package is not in the library";
    const Outcome r = run({dbPath, "SELECT NVL(KARVO.PKG_KARVO.GET_EMPRESA, -1) FROM DUAL",
                           "BEGIN KARVO.PKG_KARVO.SET_EMPRESA(3); END;",
                           "SELECT KARVO.PKG_KARVO.GET_EMPRESA FROM DUAL"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The first query finds no value set, so NVL turns the NULL into -1. The block then sets 3 and
    // the next argument reads it back: package state lasts across the statements of one run.
    EXPECT_EQ(r.out, "-1\n3\n");
}

TEST_F(KarvoSql, BadInputGivesOracleErrorsAndGoesOn) {
    // Errors are matched to this table by position, so each entry must fail with exactly one line
    // that begins with ORA-.
    const struct {
        const char* sql;
        const char* code;
    } bad[] = {
        {"SELECT 'abc FROM DUAL", "ORA-01756"},
        {"SELECT * FROM KARVO.NAO_EXISTE", "ORA-00942"},
        {"SELECT * FROM NADA.TABELA", "ORA-00942"},
        {"SELECT NVL(1) FROM DUAL", "ORA-00909"},
        {"BEGIN KARVO.PKG_NADA.FAZ(1); END;", "ORA-06550"},
        {"INSERT INTO KARVO.PESSOA (ID) VALUES (1, 2)", "ORA-00913"},
        {"FAZ ALGUMA COISA", "ORA-00900"},
        {"SELECT 1 FROM DUAL /* aberto", "ORA-01742"},
        {"SELECT 1 FROM DUAL; SELECT 2 FROM DUAL", "ORA-00911"},
        {"SELECT 1e400 FROM DUAL", "ORA-01426"},
        {"SELECT GREATEST(1, 'x') FROM DUAL", "ORA-01722"},
    };
    QStringList args{dbPath};
    for (const auto& b : bad) args << b.sql;
    // A good statement after all the bad ones: its "ok" is the whole expected output, which shows
    // that the run went on and that no bad statement printed a row.
    args << "SELECT 'ok' FROM DUAL";
    const Outcome r = run(args);
    EXPECT_FALSE(r.crashed);
    // One failed statement is enough for exit code 1, even though the last one succeeds.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "ok\n");
    EXPECT_TRUE(r.err.endsWith('\n'));
    const QStringList lines = r.err.split('\n', Qt::SkipEmptyParts).filter(QRegularExpression("^ORA-"));
    // Must stop the test on a mismatch, since the loop below indexes lines by the table's
    // positions and would run past the end of a shorter list.
    ASSERT_EQ(lines.size(), int(std::size(bad))) << r.err.toStdString();
    for (size_t i = 0; i < std::size(bad); ++i)
        EXPECT_TRUE(lines[int(i)].startsWith(bad[i].code)) << bad[i].sql << " -> " << lines[int(i)].toStdString();

    // An unterminated literal on standard input, too.
    const Outcome in = run({dbPath}, "SELECT 1 FROM DUAL;\nSELECT 'x FROM DUAL;\n");
    EXPECT_FALSE(in.crashed);
    EXPECT_EQ(in.exitCode, 1);
    EXPECT_TRUE(in.err.startsWith("ORA-01756")) << in.err.toStdString();

    // Nesting at any depth is refused with an error; long chains run.
    const QByteArray deep = "SELECT " + QByteArray(100000, '(') + "1" + QByteArray(100000, ')') + " FROM DUAL;\n" +
                            "SELECT " + QByteArray(100000, '(') + "1 FROM DUAL;\n" + "SELECT " +
                            QByteArray(12000, '(') + "1" + QByteArray(12000, ')') + " FROM DUAL;\n";
    // Each loop starts at 1 and adds 99 operators to the first operand, so the sum is 100 and the
    // text has 100 letters.
    QByteArray chains = "SELECT 1";
    for (int k = 1; k < 100; ++k) chains += " + 1";
    chains += ", 'a'";
    for (int k = 1; k < 100; ++k) chains += " || 'a'";
    chains += " FROM DUAL;\n";
    const Outcome limits = run({dbPath}, deep + chains);
    EXPECT_FALSE(limits.crashed);
    EXPECT_EQ(limits.out, "100\t" + QString(100, 'a') + "\n");
    // One error for each of the three nested statements: 100000 balanced pairs, 100000 parentheses
    // left open, and 12000 balanced pairs. The chains add none.
    EXPECT_EQ(limits.err.count("ORA-06550: PLS-00123"), 3) << limits.err.toStdString();
}

TEST_F(KarvoSql, LiteralsOfTheWrongTypeOrSizeFailAndTextsConvert) {
    const Outcome r = run({dbPath, "INSERT INTO KARVO.PESSOA (ID, NOME) VALUES (1, RPAD('x', 41, 'x'))",
                           "INSERT INTO KARVO.PESSOA (ID) VALUES ('abc')",
                           "INSERT INTO KARVO.PESSOA (ID, SALARIO) VALUES (12345678901, 1)",
                           "INSERT INTO KARVO.PESSOA (ID, SALARIO, NASCIMENTO) VALUES (1.6, 10.005, '31/01/2024')",
                           "SELECT ID, SALARIO, NASCIMENTO FROM KARVO.PESSOA WHERE NASCIMENTO = '31/01/2024'",
                           "SELECT 1 FROM DUAL WHERE 1 = '1'", "SELECT 1 FROM DUAL WHERE 1 = 'um'"});
    EXPECT_FALSE(r.crashed);
    // Only the fourth INSERT succeeds, so the SELECT gives one row: 1.6 is rounded to 2, 10.005 to
    // 10.01, and the text '31/01/2024' becomes a date both when stored and when compared. The last
    // 1 comes from 1 = '1', where the text converts to a number.
    EXPECT_EQ(r.out, "2\t10.01\t2024-01-31 00:00:00\n1\n");
    // The first three errors come from the first three INSERTs, in order; the fourth comes from
    // comparing 1 with 'um', which is no number.
    EXPECT_EQ(r.err.split('\n', Qt::SkipEmptyParts),
              (QStringList{
                  R"(ORA-12899: value too large for column "KARVO"."PESSOA"."NOME" (actual: 41, maximum: 40))",
                  "ORA-01722: invalid number",
                  R"(ORA-01438: value larger than specified precision allowed for this column "KARVO"."PESSOA"."ID")",
                  "ORA-01722: invalid number"}));
}

TEST_F(KarvoSql, DemoOptionAndUsage) {
    // QFile creates the file but not its directory, so this must come before the open.
    QDir().mkpath(tmp.file("demo"));
    QFile demo(tmp.file("demo/010_demo.sql"));
    ASSERT_TRUE(demo.open(QIODevice::WriteOnly));
    demo.write("INSERT INTO KARVO.PESSOA (ID, NOME) VALUES (7, 'Demo');\n");
    // Flushes the buffered text to disk; the child process could otherwise find an empty script.
    demo.close();

    EXPECT_EQ(run({"--demo", tmp.file("demo.db"), "SELECT NOME FROM KARVO.PESSOA"}).out, "Demo\n");
    // Uses a database file of its own, so the row loaded by --demo above cannot be counted here.
    EXPECT_EQ(run({tmp.file("plain.db"), "SELECT COUNT(*) FROM KARVO.PESSOA"}).out, "0\n");
    // Wrong usage exits with 2, apart from the 1 given when a statement fails.
    EXPECT_EQ(run({}).exitCode, 2);
    EXPECT_EQ(run({"--nada", dbPath, "SELECT 1 FROM DUAL"}).exitCode, 2);

    const Outcome help = run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith("usage: karvo-sql")) << help.out.toStdString();
    for (const char* option : {"--demo", "--header", "--translate"}) EXPECT_TRUE(help.out.contains(option)) << option;
    // Every statement commits by itself, and the help says so.
    EXPECT_TRUE(help.out.contains("commits by itself")) << help.out.toStdString();
    EXPECT_EQ(run({dbPath}, "INSERT INTO KARVO.PESSOA (ID, NOME) VALUES (9, 'fica');\nROLLBACK;\n").exitCode, 0);
    // A separate run still finds row 9, so the ROLLBACK had nothing left to undo.
    EXPECT_EQ(run({dbPath, "SELECT NOME FROM KARVO.PESSOA WHERE ID = 9"}).out, "fica\n");
}

TEST_F(KarvoSql, HeaderNamesTheColumnsOfEveryQuery) {
    const QString insert = "INSERT INTO KARVO.PESSOA (ID, NOME, SALARIO) VALUES (1, 'Ana', 2.5)";
    const Outcome r = run({"--header", dbPath, insert,
                           "SELECT ID, NOME AS \"Nome Completo\", SALARIO * 2 DOBRO, NASCIMENTO FROM KARVO.PESSOA",
                           "SELECT NOME FROM KARVO.PESSOA WHERE ID < 0", "SELECT COUNT(*) FROM KARVO.PESSOA"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The INSERT gives no header line. A quoted alias keeps its case and space, and an expression
    // without an alias is named by its own text, as in COUNT(*). The empty NASCIMENTO leaves a tab
    // at the end of the row.
    EXPECT_EQ(r.out,
              "ID\tNome Completo\tDOBRO\tNASCIMENTO\n"
              "1\tAna\t5\t\n"
              "NOME\n"  // no rows: the names still come
              "COUNT(*)\n"
              "1\n");

    // From standard input, after --demo and in any order of the options, before
    // DBFILE or after it; once a statement came, what follows is SQL.
    const Outcome in = run({"--demo", "--header", tmp.file("outro.db")}, "SELECT 7 AS SETE FROM DUAL;\n");
    EXPECT_EQ(in.out, "SETE\n7\n") << in.err.toStdString();
    const Outcome after = run({dbPath, "--header", "SELECT 7 AS SETE FROM DUAL", "--header"});
    EXPECT_EQ(after.out, "SETE\n7\n");
    EXPECT_EQ(after.exitCode, 1);
    // The second --header comes after a statement, so it is run as SQL and fails with exit code 1,
    // not as a usage error with 2.
    EXPECT_EQ(after.err, "ORA-00900: invalid SQL statement\n");
    EXPECT_EQ(run({dbPath, "--nada", "SELECT 1 FROM DUAL"}).exitCode, 2);
}

TEST_F(KarvoSql, TranslatePrintsWhatTheEngineRunsAndRunsNothing) {
    const QString query =
        "SELECT NVL(NOME, 'x') || :SUFIXO, DECODE(ID, 1, 'um', 'outro') FROM KARVO.PESSOA "
        "WHERE ID = :ID AND NASCIMENTO < SYSDATE";
    const QString insert = "INSERT INTO KARVO.PESSOA (ID, NOME) VALUES (:ID, 'x')";
    const Outcome r = run({"--translate", dbPath, query, insert, "COMMIT"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Translating here as well lets the test check the printed layout without fixing the
    // translated SQL itself.
    const auto q = hostdb::dialect::translate(query);
    const auto i = hostdb::dialect::translate(insert);
    ASSERT_EQ(q->params, (std::vector<QString>{"SUFIXO", "ID"}));
    // Placeholders are numbered in the order of params, so SUFIXO is ?1 and ID is ?2. COMMIT has
    // none and gets no such line.
    EXPECT_EQ(r.out, q->sql + ";\n-- ?1 = :SUFIXO, ?2 = :ID\n" + i->sql + ";\n-- ?1 = :ID\nCOMMIT;\n");
    EXPECT_FALSE(QFileInfo::exists(dbPath)) << "the database was created";

    // What the engine does itself, from standard input: a block's calls, a
    // sequence, a role whose password never shows.
    const Outcome other = run({"--translate", dbPath},
                              "BEGIN KARVO.PKG_KARVO.SET_EMPRESA(:EMP); COMMIT; END;\n"
                              "CREATE SEQUENCE KARVO.SQ_NOVA START WITH 5 INCREMENT BY 2;\n"
                              "SET ROLE KARVO_USER IDENTIFIED BY \"segredo 1\";\n");
    EXPECT_EQ(other.exitCode, 0) << other.err.toStdString();
    EXPECT_TRUE(other.out.contains("KARVO.PKG_KARVO.SET_EMPRESA(:EMP)\nCOMMIT;\n")) << other.out.toStdString();
    EXPECT_TRUE(other.out.contains("KARVO.SQ_NOVA created: starts at 5, increments by 2")) << other.out.toStdString();
    EXPECT_TRUE(other.out.contains("KARVO_USER")) << other.out.toStdString();
    EXPECT_FALSE(other.out.contains("segredo")) << other.out.toStdString();

    // Errors as when running: reported, and the next statement goes on.
    const Outcome bad = run({"--translate", dbPath, "SELECT 'aberto FROM DUAL", "SELECT 1 FROM DUAL"});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_TRUE(bad.err.startsWith("ORA-01756")) << bad.err.toStdString();
    // The failed statement leaves nothing on standard output; the good one has no placeholders, so
    // its text and semicolon are all that is printed.
    EXPECT_EQ(bad.out, hostdb::dialect::translate("SELECT 1 FROM DUAL")->sql + ";\n");
    EXPECT_FALSE(QFileInfo::exists(dbPath));
}

}  // namespace
