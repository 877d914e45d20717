// Sessions: creating a database, statements, typed columns, parameters, Null,
// dates, errors, users, roles and temporary tables.
#include "hostdb/clock.h"
#include "tests/hostdb/session_fixture.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSettings>

#include <sys/stat.h>

#include <thread>
#include <vector>

using hostdb::ColumnType;
using karvo_test::oraError;

namespace {

// Drives sessions through SQL and compares values, column types and Oracle error numbers, the
// latter caught with oraError. Tests take a second session from openSibling() or open() to show
// what is shared and what is private to one session. Inside the tests the plain name Session means
// this fixture, so the class under test has to be written hostdb::Session.
class Session : public karvo_test::SessionTest {};

TEST_F(Session, CreatesDatabaseWithInternalObjectsAndRolePassword) {
    // With no password in the environment, creation has to make one up; the length and alphabet
    // checks below are about that one.
    qunsetenv("KARVO_ROLE_PASSWORD");
    auto s = open();
    EXPECT_TRUE(QFileInfo::exists(dbPath));
    EXPECT_EQ(s->scalar("SELECT DUMMY FROM DUAL").toString(), "X");
    EXPECT_EQ(s->scalar("SELECT COUNT(*) FROM SYS.DUAL").toLongLong(), 1);
    EXPECT_EQ(s->user(), "KARVO");
    EXPECT_EQ(s->scalar("SELECT USER_ID FROM ALL_USERS WHERE USERNAME = 'KARVO'").toInt(), s->uid());

    const QString settings = hostdb::settingsPath(dbPath);
    // The database, its logs and the settings are readable by their owner only.
    for (const QString& f :
         {dbPath, dbPath + "-wal", dbPath + "-aux", dbPath + "-seq", dbPath + "-seq-wal", settings}) {
        struct stat st {};
        // The session s has to be still open here: SQLite normally deletes a -wal file when the
        // last connection closes, and stat would then fail.
        ASSERT_EQ(::stat(QFile::encodeName(f).constData(), &st), 0) << f.toStdString();
        EXPECT_EQ(st.st_mode & 0777, 0600u) << f.toStdString();
    }
    const QString password = QSettings(settings, QSettings::IniFormat).value("roles/KARVO_USER").toString();
    EXPECT_EQ(password.size(), 29);
    for (QChar c : password) EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) << int(c.unicode());

    // Nothing but the database files beside it.
    const QStringList files = QDir(tmp.path()).entryList(QDir::Files);
    for (const QString& f : files) EXPECT_TRUE(f.startsWith("karvo.db")) << f.toStdString();
    EXPECT_FALSE(files.join(' ').contains(".new-")) << files.join(' ').toStdString();
}

// Sessions that find the file missing at once build it once: every one then
// works on the same database, and no committed row is lost.
TEST_F(Session, ConcurrentCreatorsShareOneDatabase) {
    // Whether the creators really collide depends on timing, so the race is run several times,
    // each on a file name of its own.
    constexpr int kTrials = 5, kCreators = 4;
    for (int trial = 0; trial < kTrials; ++trial) {
        const QString path = tmp.file(QString("race%1.db").arg(trial));
        std::vector<std::thread> creators;
        // One slot per thread, sized before the first thread starts: the threads write without a
        // lock, and no reallocation moves a slot under them.
        std::vector<QString> failures(kCreators);
        for (int k = 0; k < kCreators; ++k) {
            // k is copied because the loop changes it while the thread runs. The rest is taken by
            // reference, which holds because the threads are joined before path and failures go
            // out of scope.
            creators.emplace_back([&, k] {
                try {
                    auto s = hostdb::Session::open(path, options);
                    // The IDs run from 1 to 4, one per thread, so a failure here is never a clash
                    // of keys between creators.
                    s->execute("INSERT INTO KARVO.PESSOA (ID, NOME) VALUES (:id, 'criador')", {{"id", k + 1}});
                } catch (const hostdb::Error& e) {
                    // An exception that leaves a thread's function ends the whole process, so the
                    // message is kept for the main thread to report after the join.
                    failures[size_t(k)] = e.message();
                }
            });
        }
        for (auto& t : creators) t.join();
        for (const QString& f : failures) EXPECT_EQ(f, "") << "trial " << trial;
        auto check = hostdb::Session::open(path, options);
        // A creator that put its own file over another's would take the other's row with it, and
        // the count would fall below four.
        EXPECT_EQ(check->scalar("SELECT COUNT(*) FROM KARVO.PESSOA").toInt(), kCreators) << "trial " << trial;
    }
}

TEST_F(Session, FailingSchemaLeavesNoDatabase) {
    // The bad statement follows a valid CREATE TABLE, so the failure comes when part of the schema
    // has already been built. The script has to be written before open(), which is what runs it.
    writeSchema("020_bad.sql", "CREATE TABLE KARVO.X (ID NUMBER);\nINSERT INTO KARVO.NADA VALUES (1);\n");
    const auto e = oraError([&] { open(); });
    EXPECT_EQ(e.code(), 942);
    EXPECT_TRUE(e.text().contains("020_bad.sql")) << e.text().toStdString();
    const QStringList left = QDir(tmp.path()).entryList(QDir::Files);
    for (const QString& f : left) EXPECT_FALSE(f.startsWith("karvo.db")) << f.toStdString();

    // With creation switched off, the missing file has to be reported as 1034 instead of being
    // built.
    options.create = false;
    EXPECT_EQ(oraError([&] { open(); }).code(), 1034);
}

TEST_F(Session, TypedColumnsAndValues) {
    auto s = open();
    const QDateTime birth(QDate(1990, 5, 17), QTime(8, 30, 15));
    s->execute(
        "INSERT INTO KARVO.PESSOA (ID, NOME, SALARIO, NASCIMENTO, FOTO) VALUES (:id, :nome, :sal, :nasc, :foto)",
        {{"id", 1}, {"nome", QString("Ação")}, {"sal", 1234.5}, {"nasc", birth}, {"foto", QByteArray("\x01\x02", 2)}});
    // Mixes plain columns, a quoted alias that keeps its case, unquoted aliases that come back in
    // capitals, and expressions without a declared type: a count, a date plus a day and a bare
    // NULL.
    auto st = s->prepare(
        "SELECT ID, NOME, SALARIO, NASCIMENTO, FOTO, p.nome AS \"Apelido\", "
        "COUNT(*) OVER () total, NASCIMENTO + 1 amanha, NULL vazio FROM KARVO.PESSOA p");
    st->execute();
    ASSERT_TRUE(st->next());
    // For numbers, size and scale are the precision and the decimals: NUMBER(15,2) gives 15 and 2.
    // Dates, blobs and expressions without a declared size give 0 for both.
    struct Col {
        const char* name;
        ColumnType type;
        int size, scale;
    };
    const Col expected[] = {
        {"ID", ColumnType::Integer, 10, 0},    {"NOME", ColumnType::Text, 40, 0},
        {"SALARIO", ColumnType::Float, 15, 2}, {"NASCIMENTO", ColumnType::Date, 0, 0},
        {"FOTO", ColumnType::Blob, 0, 0},      {"Apelido", ColumnType::Text, 40, 0},
        {"TOTAL", ColumnType::Integer, 0, 0},  {"AMANHA", ColumnType::Date, 0, 0},
        {"VAZIO", ColumnType::Unknown, 0, 0},
    };
    // This must stop the test, not just record a failure: the loop indexes expected by column
    // number, and a larger count would read past its end.
    ASSERT_EQ(st->columnCount(), int(std::size(expected)));
    for (int i = 0; i < st->columnCount(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(st->column(i).name, expected[i].name);
        EXPECT_EQ(st->column(i).type, expected[i].type);
        EXPECT_EQ(st->column(i).size, expected[i].size);
        EXPECT_EQ(st->column(i).scale, expected[i].scale);
    }
    EXPECT_EQ(st->column(2).declType, "NUMBER(15,2)");
    // The type is checked apart from the value because QVariant converts freely: toLongLong()
    // would also succeed on the text "1".
    EXPECT_EQ(st->value(0).typeId(), QMetaType::LongLong);
    EXPECT_EQ(st->value(0).toLongLong(), 1);
    EXPECT_EQ(st->value(1).toString(), QString("Ação"));
    EXPECT_EQ(st->value(2).typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(st->value(2).toDouble(), 1234.5);
    EXPECT_EQ(st->value(3).typeId(), QMetaType::QDateTime);
    EXPECT_EQ(st->value(3).toDateTime(), birth);
    EXPECT_EQ(st->value(4).toByteArray(), QByteArray("\x01\x02", 2));
    EXPECT_EQ(st->value(7).toDateTime(), birth.addDays(1));
    EXPECT_TRUE(st->value(8).isNull());
    EXPECT_FALSE(st->next());
    EXPECT_TRUE(st->value(0).isNull());  // past the last row
}

// Rows repeat short texts (names, cities, states); each row reads its own
// text back, whether the column's texts repeat, never repeat or are long.
TEST_F(Session, RepeatedAndDistinctTextsReadBackExactly) {
    auto s = open();
    const QString names[] = {"Ação", "Joao", "João", "São Paulo", "S", "Ribeirão Preto - Fazenda Boa Vista"};
    // Rows with i % 5 == 4 get a text that no other row has, and the others take names[i % 6]: row
    // 4 is "Único 4", row 6 is names[0], "Ação".
    auto name = [&](int i) {
        return i % 5 == 4 ? QStringLiteral("Único %1").arg(i) : names[size_t(i % std::size(names))];
    };
    // One transaction around the loop spares a commit for each of the 3000 rows.
    s->begin();
    auto insert = s->prepare("INSERT INTO KARVO.PESSOA (ID, NOME) VALUES (:id, :nome)");
    constexpr int kRows = 3000;
    for (int i = 0; i < kRows; ++i) {
        insert->bind("id", i);
        insert->bind("nome", name(i));
        insert->execute();
    }
    s->commit();
    // The three columns differ in kind: NOME repeats, distinto ends in the ID so that no two rows
    // agree, and longo is padded to 45 characters.
    auto st = s->prepare(
        "SELECT NOME, NOME || '-' || ID distinto, RPAD(NOME, 45, '.') longo FROM KARVO.PESSOA ORDER BY ID");
    // The second pass executes the same statement again, so a text kept from the first run and
    // handed to the wrong row would show.
    for (int pass = 0; pass < 2; ++pass) {
        st->execute();
        int i = 0;
        for (; st->next(); ++i) {
            ASSERT_EQ(st->value(0).toString(), name(i)) << "row " << i;
            ASSERT_EQ(st->value(1).toString(), name(i) + QLatin1Char('-') + QString::number(i)) << "row " << i;
            // RPAD both pads and cuts, hence the truncating form of leftJustified. The length is
            // in characters: padding counted in UTF-8 bytes would come out short for "Ação".
            ASSERT_EQ(st->value(2).toString(), name(i).leftJustified(45, QLatin1Char('.'), true)) << "row " << i;
        }
        EXPECT_EQ(i, kRows);
    }
}

TEST_F(Session, NamedAndPositionalParameters) {
    auto s = open();
    // :1 is used twice but is one parameter, so two names are listed, in order of first use and in
    // capitals.
    auto ins = s->prepare("INSERT INTO KARVO.PESSOA (ID, NOME, SALARIO) VALUES (:1, :Nome, :1 * 10)");
    EXPECT_EQ(ins->parameterNames(), (std::vector<QString>{"1", "NOME"}));
    for (int i = 1; i <= 3; ++i) {
        ins->bind("1", i);
        // Bind names match with or without the colon and in either case: ":nome" fills :Nome.
        ins->bind(":nome", QString("P%1").arg(i));
        ins->bind("UNKNOWN", 5);  // ignored
        ins->execute();
        EXPECT_EQ(ins->rowsAffected(), 1);
    }
    // The salaries are 10, 20 and 30. One bind of 2 fills both :min and :MIN, so the filter is ID
    // >= 2 and SALARIO <= 40, which leaves P2 and P3.
    auto q = s->prepare("SELECT NOME FROM KARVO.PESSOA WHERE ID >= :min AND SALARIO <= :MIN * 20 ORDER BY ID");
    q->bind("MIN", 2);
    q->execute();
    QStringList names;
    while (q->next()) names << q->value(0).toString();
    EXPECT_EQ(names, QStringList({"P2", "P3"}));
    q->clearBindings();
    q->execute();
    EXPECT_FALSE(q->next());  // Null compares to nothing
    EXPECT_EQ(s->execute("UPDATE KARVO.PESSOA SET SALARIO = SALARIO + 1"), 3);
}

TEST_F(Session, EmptyStringIsNull) {
    auto s = open();
    s->execute("INSERT INTO KARVO.PESSOA (ID, NOME) VALUES (1, '')");
    s->execute("INSERT INTO KARVO.PESSOA (ID, NOME) VALUES (2, :n)", {{"n", QString("")}});
    s->execute("INSERT INTO KARVO.PESSOA (ID, NOME, FOTO) VALUES (3, :n, :f)",
               {{"n", QVariant()}, {"f", QByteArray()}});
    // A NaN has no counterpart in NUMBER and is expected to be stored as Null.
    s->execute("INSERT INTO KARVO.PESSOA (ID, NOME, SALARIO) VALUES (4, 'x', :d)",
               {{"d", std::numeric_limits<double>::quiet_NaN()}});
    // Rows 1 to 3: a literal '', a bound empty string and an invalid QVariant all end up as Null.
    EXPECT_EQ(s->scalar("SELECT COUNT(*) FROM KARVO.PESSOA WHERE NOME IS NULL").toInt(), 3);
    // All four rows count: FOTO was left out or bound to empty bytes, and SALARIO was left out or
    // bound to NaN.
    EXPECT_EQ(s->scalar("SELECT COUNT(*) FROM KARVO.PESSOA WHERE FOTO IS NULL AND SALARIO IS NULL").toInt(), 4);
    EXPECT_TRUE(s->scalar("SELECT NOME FROM KARVO.PESSOA WHERE ID = 1").isNull());
}

TEST_F(Session, DatesRoundTripAndArithmetic) {
    auto s = open();
    // The last second of a day just before a leap day: a rounded time would slip into the next
    // day, and adding two days has to pass 29 February to reach 1 March 23:59:59.
    const QDateTime t(QDate(2024, 2, 28), QTime(23, 59, 59));
    s->execute("INSERT INTO KARVO.PESSOA (ID, NASCIMENTO) VALUES (1, :d)", {{"d", t}});
    s->execute("INSERT INTO KARVO.PESSOA (ID, NASCIMENTO) VALUES (2, :d)", {{"d", QDate(2024, 3, 1)}});
    EXPECT_EQ(s->scalar("SELECT NASCIMENTO FROM KARVO.PESSOA WHERE ID = 1").toDateTime(), t);
    EXPECT_EQ(s->scalar("SELECT NASCIMENTO + 2 FROM KARVO.PESSOA WHERE ID = 1").toDateTime(), t.addDays(2));
    EXPECT_EQ(s->scalar("SELECT TRUNC(NASCIMENTO) FROM KARVO.PESSOA WHERE ID = 1").toDateTime(),
              QDateTime(QDate(2024, 2, 28), QTime(0, 0)));
    // The QDate of row 2 is stored as midnight, so the difference is a whole number: 28 February
    // 00:00 to 1 March 00:00 is 2 days in a leap year.
    EXPECT_EQ(s->scalar("SELECT b.NASCIMENTO - TRUNC(a.NASCIMENTO) FROM KARVO.PESSOA a, KARVO.PESSOA b "
                        "WHERE a.ID = 1 AND b.ID = 2")
                  .toDouble(),
              2.0);
    // The bound QDate stands for 29 February 00:00. Row 1, at 23:59:59 the day before, is below
    // it; row 2 is not.
    EXPECT_EQ(s->scalar("SELECT COUNT(*) FROM KARVO.PESSOA WHERE NASCIMENTO < :d", {{"d", QDate(2024, 2, 29)}}).toInt(),
              1);
    const QVariant now = s->scalar("SELECT SYSDATE FROM DUAL");
    EXPECT_EQ(now.typeId(), QMetaType::QDateTime);
    // The two clocks are read one after the other, so a few seconds of difference are let through.
    EXPECT_LE(qAbs(now.toDateTime().secsTo(hostdb::clock::now())), 5);
}

TEST_F(Session, ErrorsMapToOracleCodes) {
    auto s = open();
    // A parent with a child lets the cases break the foreign key from both sides, and gives the
    // updates a row to fail on: without rows, a CHECK would never be tested.
    s->execute("INSERT INTO KARVO.PESSOA (ID) VALUES (1)");
    s->execute("INSERT INTO KARVO.PEDIDO (ID, ID_PESSOA) VALUES (1, 1)");
    // text is a part that the message must contain, or null where the code alone is checked.
    struct Case {
        const char* sql;
        int code;
        const char* text;
    };
    // The cases share one database, so each relies on the earlier ones having changed nothing.
    // SQLite by itself may read an unknown name in double quotes as a string, which would make
    // "NAO_EXISTE" = 'NAO_EXISTE' true for each row; 904 is wanted instead. The last two differ in
    // kind: 1e400 does not fit a double at all, while 1e125 * 1e10 is 1e135, which a double holds
    // but Oracle's NUMBER, ending below 1e126, does not.
    const Case cases[] = {
        {"INSERT INTO KARVO.PESSOA (ID) VALUES (1)", 1, "unique constraint (KARVO.PK_PESSOA) violated"},
        {"INSERT INTO KARVO.PESSOA (NOME) VALUES ('x')", 1400, "cannot insert NULL into (\"KARVO\".\"PESSOA\".\"ID\")"},
        {"INSERT INTO KARVO.PEDIDO (ID, ID_PESSOA) VALUES (2, 99)", 2291,
         "integrity constraint (KARVO.FK_PEDIDO_PESSOA) violated - parent key not found"},
        {"DELETE KARVO.PESSOA WHERE ID = 1", 2292,
         "integrity constraint (KARVO.FK_PEDIDO_PESSOA) violated - child record found"},
        {"UPDATE KARVO.PESSOA SET SALARIO = -1", 2290, "check constraint (KARVO.CK_PESSOA_SALARIO) violated"},
        {"SELECT * FROM KARVO.NAO_EXISTE", 942, "table or view does not exist"},
        {"SELECT NAO_EXISTE FROM KARVO.PESSOA", 904, "invalid identifier"},
        {"SELECT ID FROM KARVO.PESSOA WHERE \"NAO_EXISTE\" = 'NAO_EXISTE'", 904, "invalid identifier"},
        {"SELECT ID FROM KARVO.PESSOA WHERE", 921, nullptr},
        {"SELECT ID FROM KARVO.PESSOA ORDER ID", 933, "SQL command not properly ended"},
        {"SELECT NVL(1) FROM DUAL", 909, "invalid number of arguments"},
        {"SELECT 'abc FROM DUAL", 1756, "quoted string not properly terminated"},
        {"SELECT 1 FROM DUAL /* sem fim", 1742, "comment not terminated properly"},
        {"INSERT INTO KARVO.PESSOA (ID) VALUES (2); INSERT INTO KARVO.PESSOA (ID) VALUES (3)", 911,
         "invalid character"},
        {"UPDATE KARVO.PESSOA SET SALARIO = 1e400", 1426, "numeric overflow"},
        {"UPDATE KARVO.PESSOA SET SALARIO = 1e125 * 1e10", 1426, "numeric overflow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        const auto e = oraError([&] { s->execute(c.sql); });
        EXPECT_EQ(e.code(), c.code) << e.message().toStdString();
        if (c.text) {
            EXPECT_TRUE(e.text().contains(c.text)) << e.message().toStdString();
        }
    }
    // Deeper than the translator takes: a clean error, not a crash.
    QString profundo = QStringLiteral("1");
    // Each round wraps the text so far in one more call, which ends in NVL nested 400 deep.
    for (int i = 0; i < 400; ++i) profundo = QStringLiteral("NVL(") + profundo + QStringLiteral(", 1)");
    const auto fundo = oraError([&] { s->execute("SELECT " + profundo + " FROM DUAL"); });
    EXPECT_EQ(fundo.code(), 6550);
    EXPECT_TRUE(fundo.text().contains("PLS-00123: program too large (parse tree too deep)"));
    // The failed statements changed nothing.
    EXPECT_EQ(s->scalar("SELECT COUNT(*) FROM KARVO.PESSOA").toInt(), 1);
    EXPECT_TRUE(s->scalar("SELECT SALARIO FROM KARVO.PESSOA").isNull());

    // A 100,000-level nesting and a 100-term chain, as a typed filter may give.
    const QString deep = "SELECT ID FROM KARVO.PESSOA WHERE ID = " + QString("(").repeated(100000) + "1" +
                         QString(")").repeated(100000);
    EXPECT_EQ(oraError([&] { s->execute(deep); }).code(), 6550);
    QStringList terms;
    for (int k = 1; k <= 100; ++k) terms << QString(":p%1").arg(k);
    // Odd parameters are the number 0.01 and even ones the text "0.02", which the sum has to
    // convert: 50 * 0.01 + 50 * 0.02 = 1.5. The comparison is exact, so rounding that drifts over
    // the 100 terms fails it.
    hostdb::Params params;
    for (int k = 1; k <= 100; ++k)
        params.emplace_back(QString("p%1").arg(k), k % 2 ? QVariant(0.01) : QVariant("0.02"));
    EXPECT_EQ(s->scalar("SELECT " + terms.join(" + ") + " FROM DUAL", params).toDouble(), 1.5);
    // A number turned into text has no zero before the point, as in Oracle, while the bound text
    // keeps its own: .01 followed by 0.02 reads ".010.02".
    EXPECT_EQ(s->scalar("SELECT " + terms.join(" || ") + " FROM DUAL", params).toString(),
              QString(".010.02").repeated(50));
}

TEST_F(Session, UsersAndLogin) {
    auto s = open();
    // The name is kept in capitals, so "MARIA" is already taken in the next call and the lookup in
    // ALL_USERS uses the capitals too.
    const int uid = hostdb::createUser(*s, "maria", "s3nha!");
    EXPECT_GT(uid, s->uid());
    EXPECT_EQ(oraError([&] { hostdb::createUser(*s, "MARIA", "x"); }).code(), 1920);
    EXPECT_EQ(oraError([&] { hostdb::createUser(*s, "joao", ""); }).code(), 988);
    EXPECT_EQ(s->scalar("SELECT USER_ID FROM ALL_USERS WHERE USERNAME = :u", {{"u", QString("MARIA")}}).toInt(), uid);

    auto other = s->openSibling();
    EXPECT_EQ(other->user(), "KARVO");
    // A wrong password, an unknown user and an empty password for an existing user have to give
    // the same code and text, so that the answer does not tell which names exist.
    for (auto [user, password] : {std::pair{"maria", "wrong"}, std::pair{"nobody", "s3nha!"}, std::pair{"KARVO", ""}}) {
        const auto e = oraError([&] { other->login(user, password); });
        EXPECT_EQ(e.code(), 1017);
        EXPECT_EQ(e.text(), "invalid username/password; logon denied");
    }
    // A refused login leaves the session with the user it had.
    EXPECT_EQ(other->user(), "KARVO");
    other->login("Maria", "s3nha!");
    EXPECT_EQ(other->user(), "MARIA");
    EXPECT_EQ(other->uid(), uid);
    auto q = other->prepare("SELECT USER, UID FROM DUAL");
    q->execute();
    ASSERT_TRUE(q->next());
    EXPECT_EQ(q->value(0).toString(), "MARIA");
    EXPECT_EQ(q->value(1).toInt(), uid);
    EXPECT_EQ(s->user(), "KARVO");  // per session

    // Only a salted hash is stored.
    s.reset();
    other.reset();
    q.reset();
    // Only the main file is searched. The sessions and the statement q are released first because
    // SQLite normally moves the content of its log into the main file when the last connection
    // closes; before that the new user's row might still be in the log alone.
    QFile f(dbPath);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().contains("s3nha!"));
}

TEST_F(Session, SetRoleChecksThePassword) {
    qputenv("KARVO_ROLE_PASSWORD", "ROLEPASSWORD1234567890ABCDEFG");
    auto s = open();
    // The variable matters only while the database is made. From here on the password comes from
    // the settings file, where creation wrote it.
    qunsetenv("KARVO_ROLE_PASSWORD");
    EXPECT_EQ(QSettings(hostdb::settingsPath(dbPath), QSettings::IniFormat).value("roles/KARVO_USER").toString(),
              "ROLEPASSWORD1234567890ABCDEFG");
    const auto e = oraError([&] { s->execute("SET ROLE KARVO_USER IDENTIFIED BY WRONGSECRET99"); });
    EXPECT_EQ(e.code(), 1979);
    EXPECT_EQ(e.text(), "missing or invalid password for role 'KARVO_USER'");
    // The rejected password must not be repeated in the message.
    EXPECT_FALSE(e.message().contains("WRONGSECRET99"));
    EXPECT_TRUE(s->state().role.isEmpty());
    EXPECT_EQ(oraError([&] { s->execute("SET ROLE OUTRO IDENTIFIED BY X"); }).code(), 1919);
    s->execute("SET ROLE KARVO_USER IDENTIFIED BY ROLEPASSWORD1234567890ABCDEFG");
    EXPECT_EQ(s->state().role, "KARVO_USER");
}

TEST_F(Session, TemporaryTablesArePrivate) {
    auto a = open();
    auto b = a->openSibling();
    a->execute("INSERT INTO KARVO.TMP_TRABALHO (ID, TEXTO) VALUES (1, 'a')");
    b->execute("INSERT INTO KARVO.TMP_TRABALHO (ID, TEXTO) VALUES (2, 'b')");
    // Both sessions use the same table name, and each sum holds only the session's own row.
    EXPECT_EQ(a->scalar("SELECT SUM(ID) FROM KARVO.TMP_TRABALHO").toInt(), 1);
    EXPECT_EQ(b->scalar("SELECT SUM(ID) FROM KARVO.TMP_TRABALHO").toInt(), 2);
    // A new session starts with an empty table, although a ended with a row in it and b still
    // holds one.
    a.reset();
    EXPECT_EQ(open()->scalar("SELECT COUNT(*) FROM KARVO.TMP_TRABALHO").toInt(), 0);

    // ON COMMIT DELETE ROWS: rows last until the transaction ends.
    b->execute("CREATE GLOBAL TEMPORARY TABLE KARVO.TMP_TRANSACAO (ID NUMBER(10)) ON COMMIT DELETE ROWS");
    // The explicit transaction is needed: without it the insert is a transaction of its own, and
    // its row would be gone before it could be counted.
    b->begin();
    b->execute("INSERT INTO KARVO.TMP_TRANSACAO (ID) VALUES (1)");
    EXPECT_EQ(b->scalar("SELECT COUNT(*) FROM KARVO.TMP_TRANSACAO").toInt(), 1);
    b->commit();
    EXPECT_EQ(b->scalar("SELECT COUNT(*) FROM KARVO.TMP_TRANSACAO").toInt(), 0);
    EXPECT_EQ(open()->scalar("SELECT COUNT(*) FROM KARVO.TMP_TRANSACAO").toInt(), 0);  // new sessions have it too
}

TEST_F(Session, StatementCountAndInjectedFaults) {
    auto s = open();
    // Opening a session may run statements too, so the count is compared with this start and not
    // with zero.
    const quint64 start = s->statementCount();
    s->execute("INSERT INTO KARVO.PESSOA (ID) VALUES (1)");
    s->scalar("SELECT COUNT(*) FROM KARVO.PESSOA");
    EXPECT_EQ(s->statementCount(), start + 2);

    // The countdown begins with the next statement: 2 lets ID 2 in and fails ID 3. The fault
    // strikes once, so ID 4 goes in and the sum is 1 + 2 + 4 = 7.
    s->failStatement(2, hostdb::Error(20999, "falha injetada"));
    s->execute("INSERT INTO KARVO.PESSOA (ID) VALUES (2)");
    const auto e = oraError([&] { s->execute("INSERT INTO KARVO.PESSOA (ID) VALUES (3)"); });
    EXPECT_EQ(e.code(), 20999);
    EXPECT_EQ(e.text(), "falha injetada");
    s->execute("INSERT INTO KARVO.PESSOA (ID) VALUES (4)");
    EXPECT_EQ(s->scalar("SELECT SUM(ID) FROM KARVO.PESSOA").toInt(), 7);  // 3 never ran

    // Every statement from the second on fails until the faults are cleared.
    s->failFrom(2, hostdb::Error(3113, "end-of-file on communication channel"));
    s->execute("INSERT INTO KARVO.PESSOA (ID) VALUES (5)");
    for (int id : {6, 7})
        EXPECT_EQ(oraError([&] { s->execute("INSERT INTO KARVO.PESSOA (ID) VALUES (:i)", {{"i", id}}); }).code(), 3113);
    s->clearFaults();
    // The 7 from before plus ID 5, which ran ahead of the faults; 6 and 7 were refused.
    EXPECT_EQ(s->scalar("SELECT SUM(ID) FROM KARVO.PESSOA").toInt(), 12);

    // A refused commit keeps its transaction: the caller rolls back or tries again.
    s->begin();
    s->execute("INSERT INTO KARVO.PESSOA (ID) VALUES (8)");
    // The commit counts as a statement, so a fault on the first one from here strikes it.
    s->failStatement(1, hostdb::Error(20999, "falha injetada"));
    EXPECT_EQ(oraError([&] { s->commit(); }).code(), 20999);
    EXPECT_TRUE(s->inTransaction());
    s->commit();
    // Another session does the reading, so 12 + 8 = 20 shows that the second commit went through
    // and not just that the writer sees its own row.
    EXPECT_EQ(open()->scalar("SELECT SUM(ID) FROM KARVO.PESSOA").toInt(), 20);
}

TEST_F(Session, StatementOutlivingItsSessionFailsCleanly) {
    auto s = open();
    s->execute("INSERT INTO KARVO.PESSOA (ID) VALUES (1)");
    s->execute("INSERT INTO KARVO.PESSOA (ID) VALUES (2)");
    // The two statements are left in different states: st has never been executed, while the other
    // is on its first row when the session goes away.
    auto st = s->prepare("SELECT ID, USER FROM KARVO.PESSOA");
    // This local hides the fixture's open() for the rest of the test, so a new session cannot be
    // opened by that name below.
    auto open = s->prepare("SELECT ID, USER FROM KARVO.PESSOA");
    open->execute();
    ASSERT_TRUE(open->next());
    s.reset();
    // execute() needs the session and reports 3114 when it is gone.
    EXPECT_EQ(oraError([&] { st->execute(); }).code(), 3114);
    // st has no rows under way, so next() answers false without an error, while the half-read
    // statement below has to throw.
    EXPECT_FALSE(st->next());
    EXPECT_EQ(oraError([&] { open->next(); }).code(), 3114);
    EXPECT_TRUE(open->value(0).isNull());
}

}  // namespace

// This test stands after the unnamed namespace has closed. It still finds the fixture, because
// names in an unnamed namespace are visible in the rest of the same file.
TEST_F(Session, SysContextAnswersFromTheSession) {
    auto s = open();
    hostdb::createUser(*s, "maria", "s3nha!");
    auto other = s->openSibling();
    other->login("maria", "s3nha!");
    // The session user is asked for in small letters, as context and key names are matched without
    // regard to case. Joining 'U:' to a call checks that it also works inside a larger expression.
    auto q = other->prepare(
        "SELECT SYS_CONTEXT('USERENV', 'DB_NAME'), sys_context('userenv', 'SESSION_USER'), "
        "'U:'||SYS_CONTEXT('USERENV', 'OS_USER'), SYS_CONTEXT('USERENV', 'SERVER_HOST'), "
        "SYS_CONTEXT('USERENV', 'HOST'), SYS_CONTEXT('OUTRO', 'X') FROM DUAL");
    q->execute();
    ASSERT_TRUE(q->next());
    EXPECT_EQ(q->value(0).toString(), "karvo");  // the file's base name
    EXPECT_EQ(q->value(1).toString(), "MARIA");
    // Anything over two characters means that a name follows the "U:", whatever the machine's user
    // is called.
    EXPECT_GT(q->value(2).toString().size(), 2);
    EXPECT_FALSE(q->value(3).toString().isEmpty());
    EXPECT_EQ(q->value(4).toString(), q->value(3).toString());
    EXPECT_TRUE(q->value(5).isNull());
    EXPECT_EQ(s->scalar("SELECT SYS_CONTEXT('USERENV', 'SESSION_USER') FROM DUAL").toString(), "KARVO");
    // An unknown context, as OUTRO above, gives Null, but an unknown key within USERENV is an
    // error.
    EXPECT_EQ(oraError([&] { s->scalar("SELECT SYS_CONTEXT('USERENV', 'PASSWORD') FROM DUAL"); }).code(), 2003);
}
