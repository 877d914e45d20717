// libTamblor.so as the host loads it: dlopen, DBSync with the session rows,
// Ex_F_Faturamento modal and not, LibExit, dlclose.
#include "tests/shell/plugin_testing.h"
#include "tests/support/temp_db.h"

#include <host/plugin_abi.h>
#include <hostdb/hostdb.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QSet>
#include <QWidget>

#include <dlfcn.h>

#include <memory>

namespace {

// Looks at hidden windows too, since the plug-in's global forms exist without being shown. Returns
// the first match, or null.
QWidget* window(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name) return w;
    return nullptr;
}

// Lists left open by earlier tests of the process stay with the loaded library.
int windows(const QString& name) {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) n += w->objectName() == name;
    return n;
}

class TamblorPlugin : public ::testing::Test {
protected:
    // The library is loaded anew for each test, and the three entry points are looked up by their
    // exported names. A missing one ends the set-up before any null pointer is called.
    void SetUp() override {
        session = hostdb::Session::open(dir.file("karvo.db"));
        handle = dlopen(KARVO_TAMBLOR, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
        dbSync = reinterpret_cast<host::DBSyncFn>(dlsym(handle, "DBSync"));
        openScreen = reinterpret_cast<host::OpenScreenFn>(dlsym(handle, "Ex_F_Faturamento"));
        libExit = reinterpret_cast<host::LibExitFn>(dlsym(handle, "LibExit"));
        ASSERT_TRUE(dbSync && openScreen && libExit);
    }
    // Runs even when SetUp failed, hence the check of the handle. The library goes before the
    // session, because its code may still hold the session pointer it got from DBSync.
    void TearDown() override {
        if (handle) dlclose(handle);
        session.reset();
    }
    void row(const QString& name, const QVariant& value, int order) {
        session->execute("INSERT INTO KARVO.KARVO_SESSION (NAME, C_VALUE, N_VALUE) VALUES (:N, :C, :O)",
                         {{"N", name}, {"C", value}, {"O", order}});
    }

    karvo_test::TempFolder dir;
    std::unique_ptr<hostdb::Session> session;
    void* handle = nullptr;
    host::DBSyncFn dbSync = nullptr;
    host::OpenScreenFn openScreen = nullptr;
    host::LibExitFn libExit = nullptr;
};

TEST_F(TamblorPlugin, ExportsOnlyItsThreeEntryPoints) {
    const auto names = karvo_test::exportedNames(KARVO_TAMBLOR);
    if (!names) GTEST_SKIP() << "nm is not available";
    EXPECT_EQ(*names, QSet<QString>({"DBSync", "Ex_F_Faturamento", "LibExit"}));
}

TEST_F(TamblorPlugin, HandOverOpensTheListInTheSessionsLanguageAndLibExitFreesTheGlobals) {
    row("*BDE*LANGUAGE", "3", 1);
    row("*BDE*DEFAULT COMPANY", "1", 2);
    // The rows are consumed by the hand-over: the table is empty afterwards and the window titles
    // follow language 3.
    dbSync(nullptr, session.get(), nullptr);
    EXPECT_EQ(session->scalar("SELECT COUNT(*) FROM KARVO.KARVO_SESSION").toInt(), 0);
    for (const char* name :
         {"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5", "F_PesquisaGlobal5Report", "F_Erro"})
        EXPECT_NE(window(name), nullptr) << name;
    ASSERT_NE(window("F_Erro"), nullptr);
    EXPECT_EQ(window("F_Erro")->windowTitle(), "Message");

    // Lists of earlier tests may still be open, so only the difference from this count says
    // anything.
    const int lists = windows("F_FaturamentoEntrada");
    // 0 opens the list without blocking; with 1 the call returns only when the list has been
    // closed.
    openScreen(nullptr, 0);
    EXPECT_EQ(windows("F_FaturamentoEntrada"), lists + 1);
    QWidget* list = window("F_FaturamentoEntrada");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->windowTitle(), "Purchase Billing");

    libExit();
    for (const char* name : {"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5", "F_Erro"})
        EXPECT_EQ(window(name), nullptr) << name;
    EXPECT_NE(window("F_PesquisaGlobal5Report"), nullptr) << "left to the application object";
    EXPECT_EQ(windows("F_FaturamentoEntrada"), lists + 1) << "a non-modal list lives on";
}

TEST_F(TamblorPlugin, AModalListRunsUntilClosedAndLeavesNoForm) {
    dbSync(nullptr, session.get(), nullptr);
    const int lists = windows("F_FaturamentoEntrada");
    // openScreen blocks in its own event loop, so the timer inside closingModals has to close the
    // window. No language row was written, which is why the title is the Portuguese one.
    EXPECT_EQ(karvo_test::closingModals([this] { openScreen(nullptr, 1); }),
              "F_FaturamentoEntrada: Faturamento de Entrada");
    EXPECT_EQ(windows("F_FaturamentoEntrada"), lists);
    libExit();
}

TEST_F(TamblorPlugin, ADatabaseErrorOfTheHandOverReachesTheHost) {
    row("*BDE*LANGUAGE", "3", 1);
    // Statement 1 is the reading of the session rows, so nothing has been deleted when it fails
    // and the row is still counted at the end.
    session->failStatement(1, hostdb::Error(3113, "end-of-file on communication channel"));
    try {
        // The exception is thrown inside the library and caught here, across its boundary, by its
        // standard base class.
        dbSync(nullptr, session.get(), nullptr);
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_NE(QString::fromUtf8(e.what()).indexOf("ORA-03113"), -1) << e.what();
    }
    EXPECT_EQ(session->scalar("SELECT COUNT(*) FROM KARVO.KARVO_SESSION").toInt(), 1);
    // The shell inside the plug-in was started even though the hand-over failed, so it is shut
    // down before TearDown unloads the library.
    libExit();
}

}  // namespace
