// New databases copied from templates: one template per set of scripts (and
// per day for a demo), each copy with secrets of its own, the same database
// as one built in place, and the demo login whichever program makes it.
#include "hostdb/clock.h"
#include "hostdb/demo.h"
#include "tests/hostdb/session_fixture.h"

#include <QDateTime>
#include <QProcess>
#include <QSettings>

#include <sqlite3.h>
#include <sys/stat.h>
#include "tests/support/paths.h"

using karvo_test::oraError;

namespace {

// Makes databases through a template folder named in the environment, then compares the copies
// with each other and with databases built in place. SetUp points the variable at a folder in the
// test's temporary directory and writes a demo script; make(), templateFiles() and setting() all
// work in that directory. The environment and the clock belong to the whole process, so TearDown
// puts the folder variable back, drops the demo password and resets the clock.
class Templates : public karvo_test::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        saved_ = qgetenv("KARVO_HOSTDB_TEMPLATE_DIR");
        // qgetenv returns an empty array for an unset variable as well as for an empty one, so
        // whether it was set has to be kept apart for TearDown.
        wasSet_ = qEnvironmentVariableIsSet("KARVO_HOSTDB_TEMPLATE_DIR");
        qputenv("KARVO_HOSTDB_TEMPLATE_DIR", templates.toUtf8());
        QDir().mkpath(tmp.file("demo"));
        options.demoDir = tmp.file("demo");
        // The birth date depends on the day the script runs, so rows from a template made on
        // another day give themselves away.
        writeDemo("010_demo.sql",
                  "INSERT INTO KARVO.PESSOA (ID, NOME, NASCIMENTO) VALUES (1, 'Ana', TRUNC(SYSDATE) - 3);\n"
                  "INSERT INTO KARVO_USERS (USERNAME, CREATED) VALUES ('DEMO', SYSDATE);\n");
    }
    void TearDown() override {
        if (wasSet_)
            qputenv("KARVO_HOSTDB_TEMPLATE_DIR", saved_);
        else
            qunsetenv("KARVO_HOSTDB_TEMPLATE_DIR");
        qunsetenv("KARVO_DEMO_PASSWORD");
        hostdb::clock::reset();
    }
    void writeDemo(const QString& name, const QByteArray& text) {
        QFile f(tmp.file("demo/" + name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The file is flushed and closed when f goes out of scope, so the script is complete
        // before a later make() reads it.
        f.write(text);
    }
    std::unique_ptr<hostdb::Session> make(const QString& name, bool demo = false) {
        // The options are copied, so a demo flag given to one call does not carry over to the
        // next.
        hostdb::OpenOptions o = options;
        o.demo = demo;
        return hostdb::Session::open(tmp.file(name), o);
    }
    QStringList templateFiles() const {
        return QDir(templates).entryList({"*.db"}, QDir::Files, QDir::Name);
    }
    QString setting(const QString& db, const QString& key) const {
        return QSettings(hostdb::settingsPath(tmp.file(db)), QSettings::IniFormat).value(key).toString();
    }

    // tmp is a member of the base class and so already exists when this initializer runs.
    QString templates = tmp.file("templates");
    QByteArray saved_;
    bool wasSet_ = false;
};

TEST_F(Templates, OneTemplatePerScriptsAndEveryCopyWithSecretsOfItsOwn) {
    // The session is a temporary and closes at the end of this statement. Its row belongs to a.db
    // alone and must not find its way into the template.
    make("a.db")->execute("INSERT INTO KARVO.PESSOA (ID) VALUES (1)");
    const QStringList once = templateFiles();
    ASSERT_EQ(once.size(), 1) << once.join(' ').toStdString();
    EXPECT_TRUE(once[0].startsWith("schema-"));

    auto b = make("b.db");
    EXPECT_EQ(templateFiles(), once);
    // A copy holds nothing of another database made from the same template.
    EXPECT_EQ(b->scalar("SELECT COUNT(*) FROM KARVO.PESSOA").toInt(), 0);
    EXPECT_EQ(b->scalar("SELECT KARVO.SQ_PESSOA.NEXTVAL FROM DUAL").toInt(), 10);

    const QString ra = setting("a.db", "roles/KARVO_USER"), rb = setting("b.db", "roles/KARVO_USER");
    EXPECT_EQ(rb.size(), 29);
    EXPECT_NE(ra, rb);
    EXPECT_NE(setting("a.db", "edoc/key"), setting("b.db", "edoc/key"));
    // b takes its own role password and refuses a's with 1979, so the password in force is the one
    // in the copy's settings and not one left in the template.
    b->execute("SET ROLE KARVO_USER IDENTIFIED BY \"" + rb + "\"");
    EXPECT_EQ(oraError([&] { b->execute("SET ROLE KARVO_USER IDENTIFIED BY \"" + ra + "\""); }).code(), 1979);

    // The copy's files are its owner's only, and nothing is left beside it.
    for (const QString& f : {tmp.file("b.db"), tmp.file("b.db-aux"), tmp.file("b.db-seq")}) {
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(f).constData(), &st), 0) << f.toStdString();
        EXPECT_EQ(st.st_mode & 0777, 0600u) << f.toStdString();
    }
    for (const QString& f : QDir(tmp.path()).entryList(QDir::Files))
        EXPECT_FALSE(f.contains(".new-") || f.endsWith(".lock")) << f.toStdString();

    // A changed script makes a template of its own.
    writeSchema("020_mais.sql", "CREATE TABLE KARVO.MAIS (ID NUMBER(10));\n");
    EXPECT_EQ(make("c.db")->scalar("SELECT COUNT(*) FROM KARVO.MAIS").toInt(), 0);
    EXPECT_EQ(templateFiles().size(), 2);
    // b.db was made before the script was added and must not gain its table.
    EXPECT_EQ(oraError([&] { b->scalar("SELECT COUNT(*) FROM KARVO.MAIS"); }).code(), 942);
}

TEST_F(Templates, DemoRowsAreDatedFromTheDayTheDatabaseIsMade) {
    const QDate first(2026, 3, 16), second(2026, 7, 1);
    // The first day comes round again at the end: it must add no template, which is why two demo
    // templates are expected and not three.
    for (const QDate& day : {first, second, first}) {
        hostdb::clock::setFixed(QDateTime(day, QTime(9, 30)));
        // The number of templates keeps the file names apart when a day repeats. It is 0 in the
        // first pass and larger in the third, which therefore makes a new database instead of
        // opening the first one.
        auto s = make(QStringLiteral("demo-%1-%2.db").arg(day.toString(Qt::ISODate)).arg(templateFiles().size()),
                      true);
        // Midnight three days before the fixed day: 13 March for 16 March.
        EXPECT_EQ(s->scalar("SELECT NASCIMENTO FROM KARVO.PESSOA WHERE ID = 1").toDateTime(),
                  QDateTime(day.addDays(-3), QTime(0, 0)));
    }
    // The schema's template and one demo template a day.
    EXPECT_EQ(templateFiles().filter("demo-").size(), 2);
    EXPECT_EQ(templateFiles().filter("schema-").size(), 1);
}

TEST_F(Templates, DemoUserLogsInWithTheDemoPasswordOfEachCopy) {
    qputenv("KARVO_DEMO_PASSWORD", "pasto-verde");
    auto a = make("a.db", true);
    a->login("DEMO", "pasto-verde");
    EXPECT_EQ(a->user(), "DEMO");
    EXPECT_EQ(oraError([&] { a->login("DEMO", "demo"); }).code(), 1017);

    // The demo template exists by now, made while the other password was set; b still has to get
    // the default one.
    qunsetenv("KARVO_DEMO_PASSWORD");
    auto b = make("b.db", true);
    b->login("DEMO", "demo");
    EXPECT_EQ(oraError([&] { b->login("DEMO", "pasto-verde"); }).code(), 1017);
    // Salted apart, though both come from one template (read from the files:
    // sessions cannot read the users' salts).
    const auto salt = [&](const QString& name) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(QFile::encodeName(tmp.file(name)).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT HEX(SALT) FROM KARVO_USERS WHERE USERNAME = 'DEMO'", -1, &st, nullptr);
        QString hex;
        // If the open, the prepare or the step fails, hex stays empty, which the check on a.db
        // below reports.
        if (st && sqlite3_step(st) == SQLITE_ROW)
            hex = QString::fromLatin1(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        // Both calls accept a null pointer, and SQLite wants a handle closed even when opening it
        // failed, so no early return is needed above.
        sqlite3_finalize(st);
        sqlite3_close_v2(db);
        return hex;
    };
    EXPECT_FALSE(salt("a.db").isEmpty());
    EXPECT_NE(salt("a.db"), salt("b.db"));

    // A database without the demo data has no demo login.
    auto plain = make("plain.db");
    EXPECT_EQ(oraError([&] { plain->login("DEMO", "demo"); }).code(), 1017);
}

// Built in place (no template folder, or one that cannot be made) or
// copied: the same database.
TEST_F(Templates, WithoutATemplateFolderTheDatabaseIsBuiltInPlace) {
    // Joins three facts in one text: one demo person, two users (KARVO and DEMO) and the
    // sequence's first number, hence 1/2/10. The query draws from the sequence, so it can run only
    // once per database and still give the same text.
    const char* const kQuery =
        "SELECT (SELECT COUNT(*) FROM KARVO.PESSOA) || '/' || (SELECT COUNT(*) FROM ALL_USERS) || '/' || "
        "KARVO.SQ_PESSOA.NEXTVAL FROM DUAL";
    const QString copied = make("copied.db", true)->scalar(kQuery).toString();
    EXPECT_EQ(copied, "1/2/10");

    qputenv("KARVO_HOSTDB_TEMPLATE_DIR", QByteArray());
    EXPECT_EQ(make("in_place.db", true)->scalar(kQuery).toString(), copied);

    // A plain file stands where the folder's parent would have to be, so making the folder fails
    // even for a user whom permissions would not stop.
    QFile file(tmp.file("a-file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    qputenv("KARVO_HOSTDB_TEMPLATE_DIR", tmp.file("a-file/templates").toUtf8());
    auto s = make("unusable.db", true);
    EXPECT_EQ(s->scalar(kQuery).toString(), copied);
    s->login("DEMO", "demo");
}

TEST_F(Templates, AFailingScriptLeavesNoTemplateAndNoDatabase) {
    writeDemo("020_bad.sql", "INSERT INTO KARVO.NADA VALUES (1);\n");
    const auto e = oraError([&] { make("bad.db", true); });
    EXPECT_EQ(e.code(), 942);
    // The message names the script and the statement's place in it, counted from 1.
    EXPECT_TRUE(e.text().contains("020_bad.sql, statement 1")) << e.text().toStdString();
    EXPECT_FALSE(QFileInfo::exists(tmp.file("bad.db")));
    // Only demo templates are counted, as the schema's own scripts ran without error and may have
    // left theirs.
    EXPECT_EQ(templateFiles().filter("demo-").size(), 0);
    for (const QString& f : QDir(templates).entryList(QDir::Files)) EXPECT_FALSE(f.contains(".new-")) << f.toStdString();

    // Mended, it is made.
    writeDemo("020_bad.sql", "INSERT INTO KARVO.PESSOA (ID) VALUES (2);\n");
    // One row from 010_demo.sql and one from the mended script. Using the name bad.db again also
    // shows that the failed attempt left nothing in the way.
    EXPECT_EQ(make("bad.db", true)->scalar("SELECT COUNT(*) FROM KARVO.PESSOA").toInt(), 2);
}

// karvo-sql and karvo-host make one demo database: the shipped demo data with
// its login and every company open to it.
TEST_F(Templates, KarvoSqlMakesTheDemoDatabaseWithItsLogin) {
    QProcess p;
    // The build's templates, as the programs find them.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The copied environment carries the folder chosen in SetUp, so it is taken out first, and the
    // earlier value goes in only if there was one.
    env.remove("KARVO_HOSTDB_TEMPLATE_DIR");
    if (wasSet_) env.insert("KARVO_HOSTDB_TEMPLATE_DIR", QString::fromUtf8(saved_));
    p.setProcessEnvironment(env);
    p.start(karvo_test::binaryPath("/platform/hostdb/karvo-sql"),
            {"--demo", tmp.file("demo.db"), "--header", "SELECT COUNT(*) N FROM KARVO_FIS.EMPRESA"});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QStringList out = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // --header puts the column name on the first line, and the count follows on the second. Later
    // lines index both, so a different number has to stop the test.
    ASSERT_EQ(out.size(), 2);
    EXPECT_EQ(out[0], "N");

    hostdb::OpenOptions o;
    // Without this, a database that karvo-sql failed to make would be built here instead of being
    // reported.
    o.create = false;
    auto s = hostdb::Session::open(tmp.file("demo.db"), o);
    s->login(hostdb::demoUser(), hostdb::demoPassword());
    EXPECT_GT(out[1].toInt(), 0);
    // The count is compared as text with the line karvo-sql printed. The check above that it is
    // more than 0 keeps two zeros from passing as a match.
    EXPECT_EQ(s->scalar("SELECT COUNT(*) FROM KARVO.USUARIO_EMPRESA WHERE USERNAME = 'DEMO'").toString(), out[1]);
}

}  // namespace
