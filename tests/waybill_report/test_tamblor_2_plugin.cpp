// libTamblor_2.so as the host loads it, alone and beside libTamblor.so in
// the same process: each plug-in keeps its own global forms, data module
// and language.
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

// Matches on object name over the top-level widgets of the whole process, so forms made by a
// loaded plug-in are seen as well as the host's. Two plug-ins can own a form of the same name,
// which is why the result is a list and the tests compare its size.
QList<QWidget*> windows(const QString& name) {
    QList<QWidget*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name) found << w;
    return found;
}

// Gives the first match or null. While both plug-ins hold a form of that name, which one comes
// first depends on Qt's widget order; count with windows() in that case.
QWidget* window(const QString& name) {
    const QList<QWidget*> found = windows(name);
    return found.isEmpty() ? nullptr : found.first();
}

// A plug-in loaded with dlopen and its three entry points.
struct Plugin {
    // RTLD_NOW resolves the library's undefined functions at load, so a missing one makes dlopen
    // fail here and not in a later call. RTLD_LOCAL keeps its symbols out of the lookup for other
    // libraries; entry points such as DBSync, which both plug-ins have, are therefore fetched
    // through the handle.
    Plugin(const char* path, const char* screen) {
        handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
        // The function pointers stay null after a failed load, so ok() reports false and dlsym is
        // not given a null handle.
        if (!handle) return;
        dbSync = reinterpret_cast<host::DBSyncFn>(dlsym(handle, host::DBSyncName));
        openScreen = reinterpret_cast<host::OpenScreenFn>(dlsym(handle, screen));
        libExit = reinterpret_cast<host::LibExitFn>(dlsym(handle, host::LibExitName));
    }
    // Unloads without calling libExit, so a test calls libExit itself while the object is still
    // alive.
    ~Plugin() {
        if (handle) dlclose(handle);
    }
    bool ok() const { return handle && dbSync && openScreen && libExit; }

    void* handle = nullptr;
    host::DBSyncFn dbSync = nullptr;
    host::OpenScreenFn openScreen = nullptr;
    host::LibExitFn libExit = nullptr;
};

class WaybillPlugin : public ::testing::Test {
protected:
    // Opens a session on its own file and stores the language row that the hand-over reads. The
    // tests show "1" giving Portuguese titles and "2" Spanish ones. Different file names give
    // sessions that share no data.
    std::unique_ptr<hostdb::Session> sessao(const char* nome, const char* idioma) {
        auto s = hostdb::Session::open(dir.file(nome));
        s->execute("INSERT INTO KARVO.KARVO_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*LANGUAGE', :l, 1)",
                   {{"l", idioma}});
        return s;
    }
    // A member of the fixture outlives the locals of the test body, so the folder is still there
    // when sessions and plug-ins are destroyed.
    karvo_test::TempFolder dir;
};

TEST_F(WaybillPlugin, ExportsOnlyItsThreeEntryPoints) {
    const auto names = karvo_test::exportedNames(KARVO_TAMBLOR_2);
    if (!names) GTEST_SKIP() << "nm is not available";
    // Comparing whole sets makes an additional export fail the test just as a missing one does.
    EXPECT_EQ(*names, QSet<QString>({"DBSync", "Ex_F_Romaneio_Compra_Gado", "LibExit"}));
}

TEST_F(WaybillPlugin, HandOverOpensTheWaybillInTheSessionsLanguage) {
    // Declared before the plug-in on purpose: locals are destroyed in reverse, so the library is
    // unloaded before the session it was handed goes away.
    auto session = sessao("karvo.db", "2");
    Plugin p(KARVO_TAMBLOR_2, "Ex_F_Romaneio_Compra_Gado");
    ASSERT_TRUE(p.ok()) << dlerror();
    p.dbSync(nullptr, session.get(), nullptr);
    // The hand-over consumes the session rows: the language row inserted by sessao is gone once
    // dbSync returns.
    EXPECT_EQ(session->scalar("SELECT COUNT(*) FROM KARVO.KARVO_SESSION").toInt(), 0);
    for (const char* name : {"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5", "F_Erro"})
        EXPECT_EQ(windows(name).size(), 1) << name;
    EXPECT_EQ(window("F_PesquisaGlobal5Report"), nullptr) << "not part of this plug-in";

    // With 0 the screen is non-modal and the call returns while it is showing; the next test
    // passes 1 for a modal run.
    p.openScreen(nullptr, 0);
    QWidget* screen = window("F_Romaneio_Compra_Gado");
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(screen->windowTitle(), "Romaneo de Compra de Ganado");

    p.libExit();
    for (const char* name : {"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5", "F_Erro"})
        EXPECT_EQ(window(name), nullptr) << name;
    EXPECT_NE(window("F_Romaneio_Compra_Gado"), nullptr) << "a non-modal screen lives on until unloading";
}

TEST_F(WaybillPlugin, AModalWaybillRunsUntilClosedAndLeavesNoForm) {
    auto session = sessao("karvo.db", "1");
    Plugin p(KARVO_TAMBLOR_2, "Ex_F_Romaneio_Compra_Gado");
    ASSERT_TRUE(p.ok()) << dlerror();
    p.dbSync(nullptr, session.get(), nullptr);
    // The modal call blocks until the form closes, so it is handed to the helper as a lambda. The
    // expected text joins the form's object name and its title.
    EXPECT_EQ(karvo_test::closingModals([&] { p.openScreen(nullptr, 1); }),
              "F_Romaneio_Compra_Gado: Romaneio de Compra de Gado");
    EXPECT_EQ(window("F_Romaneio_Compra_Gado"), nullptr);
    p.libExit();
}

#ifdef KARVO_TAMBLOR
// Billing is loaded first and unloaded last, so the waybill plug-in's whole life, from hand-over
// to unloading, falls inside it.
TEST_F(WaybillPlugin, BothPluginsInOneProcessKeepTheirOwnGlobals) {
    auto sessionBilling = sessao("billing.db", "3");
    auto sessionWaybill = sessao("waybill.db", "2");
    Plugin billing(KARVO_TAMBLOR, "Ex_F_Faturamento");
    ASSERT_TRUE(billing.ok()) << dlerror();
    billing.dbSync(nullptr, sessionBilling.get(), nullptr);
    billing.openScreen(nullptr, 0);
    QWidget* list = window("F_FaturamentoEntrada");
    ASSERT_NE(list, nullptr);
    // Kept as the baseline for the check after the second hand-over. The inequality first proves
    // that language "3" took effect; without it, an unchanged title would say little.
    const QString englishList = list->windowTitle();
    EXPECT_NE(englishList, "Faturamento de Entrada");

    {
        // The inner block ends this plug-in's life early, so the checks after it run with the
        // waybill library closed and billing still loaded.
        Plugin waybill(KARVO_TAMBLOR_2, "Ex_F_Romaneio_Compra_Gado");
        ASSERT_TRUE(waybill.ok()) << dlerror();
        waybill.dbSync(nullptr, sessionWaybill.get(), nullptr);
        // Two sets of global forms, one per plug-in.
        for (const char* name : {"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5", "F_Erro"})
            EXPECT_EQ(windows(name).size(), 2) << name;
        waybill.openScreen(nullptr, 0);
        ASSERT_NE(window("F_Romaneio_Compra_Gado"), nullptr);
        EXPECT_EQ(window("F_Romaneio_Compra_Gado")->windowTitle(), "Romaneo de Compra de Ganado");
        // The second hand-over left the first plug-in's language alone.
        EXPECT_EQ(list->windowTitle(), englishList);

        waybill.libExit();
        for (const char* name : {"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5", "F_Erro"})
            EXPECT_EQ(windows(name).size(), 1) << name << ": the billing plug-in's own remain";
    }
    // Comparing the pointer proves that the very same widget survived, not that a new one of the
    // same name took its place.
    EXPECT_EQ(window("F_FaturamentoEntrada"), list);
    EXPECT_TRUE(list->isVisible());
    billing.libExit();
    EXPECT_EQ(window("F_PesquisaGlobal5"), nullptr);
}
#endif

}  // namespace
