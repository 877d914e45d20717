#pragma once
// A new demo database opened as the host opens it, and scripts run on its
// registered screens as a user works them: what the road tests share.
#include "tests/support/temp_db.h"

#include "host/host_session.h"
#include "host/screen_areas.h"
#include "host/screen_script.h"
#include "shell/common/shell.h"

#include <hostdb/clock.h>
#include <hostdb/hostdb.h>
#include <ui/screens.h>

#include <gtest/gtest.h>

#include <QTextStream>

#include <functional>
#include <memory>

namespace karvo_test {

class RoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::registraTelas();
        options.db = dir.file("demo.db");
        session = host::openSession(options);
        shell::DBSync(host::screenStartUp(), session.get());
    }
    void TearDown() override {
        shell::LibExit();
        session.reset();
    }

    using Around = std::function<void(const host::ScriptCommand&, const std::function<void()>&)>;
    // Runs a script on a registered screen: its status, the transcript in
    // `out`, the failure in `err`.
    int run(const QString& className, const host::Script& script, QString& err, const Around& around = {},
            QString* out = nullptr) {
        const ui::Screen* screen = ui::findScreen(className);
        if (!screen) {
            err = "no screen " + className;
            return 2;
        }
        host::ScriptRun how;
        how.className = screen->shownClass();
        how.open = [screen] { screen->open(shell::application()); };
        how.clerk = [this] {
            auto clerk = session->openSibling();
            host::logIn(*clerk, options);
            return clerk;
        };
        how.around = around;
        QString transcript;
        QTextStream o(out ? out : &transcript), e(&err);
        return host::runScript(script, how, o, e);
    }
    // The same, required to pass; the transcript.
    QString walk(const QString& className, const QString& text) {
        QString out, err;
        const int status = run(className, host::parseScript(text), err, {}, &out);
        EXPECT_EQ(status, 0) << err.toStdString() << "\n" << out.toStdString();
        return out;
    }
    // Each line in turn, in that order, somewhere in the transcript.
    static void inOrder(const QString& out, const QStringList& lines) {
        qsizetype at = 0;
        for (const QString& line : lines) {
            const qsizetype found = out.indexOf(line, at);
            EXPECT_GE(found, 0) << "missing, in order: " << line.toStdString() << "\n" << out.toStdString();
            if (found >= 0) at = found + line.size();
        }
    }
    QVariant scalar(const QString& sql, const hostdb::Params& params = {}) { return session->scalar(sql, params); }

    TempFolder dir;
    host::SessionOptions options;
    std::unique_ptr<hostdb::Session> session;
};

}  // namespace karvo_test
