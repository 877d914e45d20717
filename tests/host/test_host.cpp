// karvo-host as a user runs it: on a fresh data folder, on plug-ins that
// cannot be loaded or lack an export, with wrong options and a failing plug-in.
#include "tests/support/temp_db.h"

#include <hostdb/hostdb.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

namespace {

// Runs the karvo-host executable as a child process and checks its exit status, its error output
// and the lines the fake plug-in logged. Every run goes through one helper, which builds the
// environment, clears the old log and gathers those three results. The temporary folder lives as
// long as the fixture, so runs within a test share the demo database, while each test starts with
// its own folder.
struct HostRun {
    int status = -1;
    QString err;
    QStringList log;  // what the fake plug-in recorded
};

class HostTest : public ::testing::Test {
protected:
    HostRun host(const QStringList& args, const QMap<QString, QString>& env = {}) {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("HOME", data.path());
        e.insert("XDG_DATA_HOME", data.path());
        e.insert("QT_QPA_PLATFORM", "offscreen");
        e.insert("KARVO_FAKE_PLUGIN_LOG", data.file("plugin.log"));
        // A password set in the tester's own environment would change the log-in, so it is
        // dropped. The entries of env go in last and can put it back or override the others.
        e.remove("KARVO_DEMO_PASSWORD");
        for (auto it = env.begin(); it != env.end(); ++it) e.insert(it.key(), it.value());
        // The plug-in appends to its log, so lines of an earlier run would mix with this one's. If
        // the plug-in is never called, no file exists and the list stays empty.
        QFile::remove(data.file("plugin.log"));
        QProcess p;
        p.setProcessEnvironment(e);
        p.start(KARVO_HOST, args);
        HostRun r;
        // False also when the program could not start. The result then keeps status -1 and empty
        // texts.
        if (!p.waitForFinished(120000)) {
            p.kill();
            p.waitForFinished();
            ADD_FAILURE() << "karvo-host did not finish";
            return r;
        }
        // The exit code means something only after a normal exit; a crash gives -1, which no case
        // expects.
        r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.err = QString::fromLocal8Bit(p.readAllStandardError());
        QFile log(data.file("plugin.log"));
        if (log.open(QIODevice::ReadOnly | QIODevice::Text))
            r.log = QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
        return r;
    }
    // Where the database lands without --db, as XDG_DATA_HOME points at the folder.
    QString demoDb() const { return data.file("karvo/demo.db"); }

    karvo_test::TempFolder data;
};

TEST_F(HostTest, AFreshDataFolderGetsTheDemoDatabaseAndThePluginItsSession) {
    // Language 3, company 2 and modal 0 all differ from the 1 that the later run without these
    // options shows, so a dropped option would be noticed.
    const HostRun r = host({"--plugin", FAKE_PLUGIN, "--language", "3", "--company", "2", "--modal", "0"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("creating the demo database")) << r.err.toStdString();
    EXPECT_EQ(r.log, QStringList({"DBSync", "row *BDE*SERVER NAME=" + demoDb(), "row *BDE*USER NAME=DEMO",
                                  "row *BDE*PASSWORD=demo", "row *BDE*LANGUAGE=3", "row *BDE*DEFAULT COMPANY=2",
                                  "user DEMO", "company 2", "Ex_F_Faturamento 0", "LibExit"}));

    // The demo user sees every demo company.
    hostdb::OpenOptions existing;
    existing.create = false;
    auto session = hostdb::Session::open(demoDb(), existing);
    EXPECT_EQ(session->scalar("SELECT COUNT(*) FROM KARVO.USUARIO_EMPRESA WHERE USERNAME = 'DEMO'").toInt(), 13);
    // Closes this session before another host process opens the same file.
    session.reset();

    // The next run uses the database as it is, with the password from the setting.
    const HostRun again = host({"--plugin", FAKE_PLUGIN}, {{"KARVO_DEMO_PASSWORD", "demo"}});
    ASSERT_EQ(again.status, 0) << again.err.toStdString();
    EXPECT_FALSE(again.err.contains("creating")) << again.err.toStdString();
    EXPECT_TRUE(again.log.contains("row *BDE*LANGUAGE=1"));
    EXPECT_TRUE(again.log.contains("company 1"));
    EXPECT_TRUE(again.log.contains("Ex_F_Faturamento 1"));
}

TEST_F(HostTest, FailuresAreReportedWithAClearMessageAndANonZeroStatus) {
    struct Case {
        QStringList args;
        QMap<QString, QString> env;
        // In these cases 2 goes with an option that is refused, 1 with accepted options whose run
        // then fails.
        int status;
        QString message;
    };
    const QString otherDb = data.file("other.db");
    const Case cases[] = {
        {{"--plugin", data.file("libMissing.so")}, {}, 1, "cannot load the plug-in " + data.file("libMissing.so")},
        {{"--plugin", "NoSuchPlugin"}, {}, 1, "cannot find the plug-in NoSuchPlugin"},
        {{"--plugin", "../x"}, {}, 1, "cannot load the plug-in ../x"},
        {{"--plugin", FAKE_PLUGIN_WITHOUT_LIBEXIT}, {}, 1, "lacks the export LibExit"},
        {{"--plugin", FAKE_PLUGIN, "--language", "4"}, {}, 2, "--language: '4' is not a number from 1 to 3"},
        {{"--plugin", FAKE_PLUGIN, "--modal", "yes"}, {}, 2, "--modal: 'yes'"},
        {{"--plugin", FAKE_PLUGIN, "--bogus"}, {}, 2, "Unknown option 'bogus'"},
        {{"--plugin", FAKE_PLUGIN, "--db", otherDb, "--company", "4"}, {}, 1, "company 4 is not open to user DEMO"},
        {{"--plugin", FAKE_PLUGIN, "--db", otherDb}, {{"KARVO_DEMO_PASSWORD", "wrong"}}, 1, "cannot log in to"},
        {{"--plugin", FAKE_PLUGIN, "--db", otherDb},
         {{"KARVO_FAKE_PLUGIN_FAIL", "DBSync"}},
         1,
         "the plug-in failed handing over the session: ORA-03113: lost"},
    };
    for (const Case& c : cases) {
        const HostRun r = host(c.args, c.env);
        const std::string what = c.args.join(' ').toStdString();
        EXPECT_EQ(r.status, c.status) << what << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.message)) << what << "\n" << r.err.toStdString();
        // The word is the password of one case, so no case's expected message may contain it.
        EXPECT_FALSE(r.err.contains("wrong")) << "the password is never shown";
        // These runs end before any plug-in is called, so nothing may be logged.
        if (c.status == 2 || c.message.contains("plug-in " + data.file("libMissing.so"))) {
            EXPECT_TRUE(r.log.isEmpty()) << what;
        }
    }
    // A plug-in lacking an export is not called at all; a failing one still gets LibExit.
    EXPECT_TRUE(host({"--plugin", FAKE_PLUGIN_WITHOUT_LIBEXIT}).log.isEmpty());
    // DBSync logs its name before it throws, and the screen's export is then skipped, so two lines
    // remain.
    EXPECT_EQ(host({"--plugin", FAKE_PLUGIN, "--db", otherDb}, {{"KARVO_FAKE_PLUGIN_FAIL", "DBSync"}}).log,
              QStringList({"DBSync", "LibExit"}));
}

}  // namespace
