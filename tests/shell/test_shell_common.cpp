// The shell every plug-in shares, in process: start-up, the session
// hand-over, the opening of a screen against the clocks, and the shut-down.
#include "shell/common/shell.h"

#include "framework/data_module/data_module_library.h"
#include "framework/errors/erro.h"
#include "framework/search/pesquisa_global.h"
#include "framework/search/pesquisa_global2.h"
#include "framework/search/pesquisa_global5.h"
#include "tests/support/temp_db.h"

#include <hostdb/clock.h>
#include <hostdb/hostdb.h>
#include <ui/guard.h>
#include <ui/testing/script.h>

#include <gtest/gtest.h>

#include <QPointer>

#include <memory>

namespace {

// The smallest form openScreen can create. Its own type lets the tests find it among the
// application's children and match it in a script.
class Screen : public TForm {
public:
    using TForm::TForm;
};
// Stands for the global a plug-in keeps for its screen. openScreen fills it; a modal run sets it
// back to null, while after a non-modal one expectScreenLeft does so.
Screen* F_Screen = nullptr;

class FailingScreen : public TForm {
public:
    using TForm::TForm;
    // Fails while the form is being shown, when it already exists and the global already points to
    // it.
    void FormShow(QObject*) override { throw std::runtime_error("ORA-00942: table or view does not exist"); }
};
FailingScreen* F_FailingScreen = nullptr;

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        session = hostdb::Session::open(dir.file("karvo.db"));
        shell::start({});
    }
    // Order matters. The replaced clock goes first so it cannot reach the next test, LibExit frees
    // the globals, and deleting the application object takes along any child still under it. The
    // session goes last because the data module's database holds it as its handle. Tests that
    // already called LibExit come through here too, so a second call must do no harm.
    void TearDown() override {
        shell::setLocalClock({});
        shell::LibExit();
        delete shell::application();
        session.reset();
    }
    // `order` goes to N_VALUE, which decides the position of the parameter in the list, whatever
    // the order of insertion.
    void row(const QString& name, const QVariant& value, int order) {
        session->execute("INSERT INTO KARVO.KARVO_SESSION (NAME, C_VALUE, N_VALUE) VALUES (:N, :C, :O)",
                         {{"N", name}, {"C", value}, {"O", order}});
    }
    int rows() { return session->scalar("SELECT COUNT(*) FROM KARVO.KARVO_SESSION").toInt(); }
    // Goes through the global data module, so it may be called only between start() and LibExit().
    TDatabase* database() { return DataModule_Library->Database1; }
    int language() { return DataModule_Library->siLangDispatcher_Main->ActiveLanguage(); }
    // The screen was created under the application object; frees it.
    void expectScreenLeft(bool visible) {
        // A failed ASSERT leaves this helper only; the calling test goes on.
        ASSERT_NE(F_Screen, nullptr);
        EXPECT_EQ(F_Screen->isVisible(), visible);
        EXPECT_EQ(F_Screen->parentWidget(), shell::application());
        // A screen that was left open has no other owner than the application object, and the
        // global has to be null again for the next test.
        F_Screen->Free();
        F_Screen = nullptr;
    }

    karvo_test::TempFolder dir;
    std::unique_ptr<hostdb::Session> session;
};

TEST_F(ShellTest, StartUpCreatesTheGlobalsInOrderUnderTheApplication) {
    // SetUp has already started the shell, so it is shut down first and then started again with
    // the extra step.
    shell::LibExit();
    QStringList order;
    shell::start({.afterSearchDialogs = [&](QWidget* application) {
        // "extra" comes first in the list because it is added during start(), while the names of
        // the children are collected afterwards.
        order << "extra";
        EXPECT_EQ(application, shell::application());
    }});
    // Qt keeps children in the order they were added, so this list shows the order of creation.
    for (QObject* child : shell::application()->children())
        if (!child->objectName().isEmpty()) order << child->objectName();
    EXPECT_EQ(order, QStringList({"extra", "F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5", "F_Erro",
                                  "DataModule_Library"}));
}

TEST_F(ShellTest, SessionRowsBecomeTheConnectionParametersAndAreDeleted) {
    row("*BDE*LANGUAGE", "3", 2);
    row("*BDE*DEFAULT COMPANY", "2", 1);
    // The marker is taken out wherever it stands, not just at the front: "*BDE*SERVER*BDE* NAME"
    // becomes "SERVER NAME".
    row("*BDE*SERVER*BDE* NAME", "x.db", 3);
    row("OTHER", "kept", 0);
    shell::DBSync(session.get());

    EXPECT_EQ(database()->Params().toList(), QStringList({"DEFAULT COMPANY=2", "LANGUAGE=3", "SERVER NAME=x.db"}));
    EXPECT_EQ(database()->Handle(), session.get());
    EXPECT_EQ(rows(), 1) << "only the *BDE* rows are deleted";
    EXPECT_EQ(language(), 3);
    // The forms made before the data module follow the language too.
    EXPECT_EQ(F_Erro->windowTitle(), "Message");
}

TEST(ShellLanguage, FromTheParameter) {
    // Blanks around the number are ignored. Whatever is not a whole number from 1 to 3 falls back
    // to 1, so "2.5" is not cut down to 2.
    const std::pair<const char*, int> cases[] = {{"1", 1}, {"2", 2}, {"3", 3}, {" 3 ", 3}, {"abc", 1},
                                                 {"", 1},  {"0", 1}, {"7", 1}, {"2.5", 1}};
    for (const auto& [text, expected] : cases) EXPECT_EQ(shell::languageFromParam(text), expected) << text;
}

TEST_F(ShellTest, ASecondHandOverWithoutRowsEmptiesTheParametersAndGoesBackToPortuguese) {
    EXPECT_FALSE(database()->Params().toList().isEmpty()) << "design-time parameters before the hand-over";
    row("*BDE*LANGUAGE", "3", 1);
    shell::DBSync(session.get());
    // Without a real change to 3 here, the return to 1 below would prove nothing.
    ASSERT_EQ(language(), 3);

    // The first call deleted its rows, so this one finds none. That means empty parameters, not a
    // repeat of the last ones.
    shell::DBSync(session.get());
    EXPECT_TRUE(database()->Params().toList().isEmpty());
    EXPECT_EQ(language(), 1);
    EXPECT_EQ(F_Erro->windowTitle(), "Mensagem");
    EXPECT_EQ(database()->Handle(), session.get());
}

TEST_F(ShellTest, ADatabaseErrorReachesTheCallerAndKeepsThePreviousParameters) {
    row("*BDE*LANGUAGE", "2", 1);
    shell::DBSync(session.get());
    row("*BDE*LANGUAGE", "3", 1);
    // Parameters may be replaced only after both statements have succeeded. With 2 the new
    // LANGUAGE=3 has already been read when the deletion fails, yet the list must still say
    // LANGUAGE=2 and the row must still be there for another try.
    for (int failing : {1, 2}) {  // the reading, then the deletion of the rows
        session->failStatement(failing, hostdb::Error(3113, "end-of-file on communication channel"));
        EXPECT_THROW(shell::DBSync(session.get()), std::exception) << failing;
        EXPECT_EQ(database()->Params().toList(), QStringList({"LANGUAGE=2"})) << failing;
        EXPECT_EQ(database()->Handle(), session.get()) << failing;
        EXPECT_EQ(language(), 2) << failing;
        EXPECT_EQ(rows(), 1) << failing;
    }
}

TEST_F(ShellTest, UnhandledExceptionsGoToTheErrorFormUntilLibExit) {
    shell::DBSync(session.get());
    {
        // The inner scope ends this script before LibExit, so that the second one starts with no
        // expectations left over.
        ui::testing::Script script;
        script.expectModal<TF_Erro>([](TF_Erro& f) {
            EXPECT_EQ(f.sMensagemTecnica, "ORA-00001: unique constraint violated");
            f.ModalResult = mrOk;
        });
        // guarded() catches the exception and passes it to the handler the shell installed, which
        // shows the error form with the original text as the technical message.
        ui::guarded([] { throw std::runtime_error("ORA-00001: unique constraint violated"); });
        script.verify();
    }
    shell::LibExit();
    ui::testing::Script script;
    // With the shell's handler gone, the same route ends in the plain error prompt.
    script.expect(ui::Prompt::Error, "after LibExit");
    ui::guarded([] { throw std::runtime_error("after LibExit"); });
}

TEST(ShellClock, MoreThanThreeHoursOffInEitherDirection) {
    const QDateTime server(QDate(2026, 3, 1), QTime(12, 0));
    const qint64 threeHours = 3 * 3600 * 1000;
    // The limit itself is still allowed: 10,800,000 ms off passes in both directions, and one
    // millisecond more does not.
    const std::pair<qint64, bool> cases[] = {{0, false},
                                             {threeHours, false},
                                             {-threeHours, false},
                                             {threeHours + 1, true},
                                             {-threeHours - 1, true},
                                             {10 * threeHours, true}};
    for (const auto& [offset, tooFar] : cases)
        EXPECT_EQ(shell::clockTooFarOff(server, server.addMSecs(offset)), tooFar) << offset;
}

TEST_F(ShellTest, AModalScreenOpensOnlyWhenTheClocksAgree) {
    shell::DBSync(session.get());
    const int minute = 60;
    // Counts by type among the application's children, which also finds a form whose global was
    // already set to null.
    const auto screens = [] {
        int n = 0;
        for (QObject* child : shell::application()->children()) n += dynamic_cast<Screen*>(child) != nullptr;
        return n;
    };
    // Offsets are in seconds: 179 minutes are 10,740 and stay below the three hours (10,800), 181
    // minutes are 10,860 and go beyond.
    for (int offset : {179 * minute, -179 * minute, 181 * minute, -181 * minute}) {
        // `offset` is captured by value because the shell keeps the function after this loop
        // variable is gone.
        shell::setLocalClock([offset] { return hostdb::clock::now().addSecs(offset); });
        ui::testing::Script script;
        if (std::abs(offset) < 180 * minute)
            script.expectModal<Screen>([](Screen& f) {
                // The global must already point to the form while the modal loop runs, since code
                // inside the screen may use it.
                EXPECT_EQ(&f, F_Screen);
                f.ModalResult = mrOk;
            });
        else
            script.expect(ui::Prompt::Warning, "Data/hora do servidor é muito diferente do computador local.");
        shell::openScreen(F_Screen, true);
        script.verify();
        // Holds for both outcomes: after the modal run and after the refusal, the form is freed
        // and the global is null.
        EXPECT_EQ(screens(), 0) << offset << ": no form is left";
        EXPECT_EQ(F_Screen, nullptr) << offset;
    }
}

TEST_F(ShellTest, TheServerAndTheLocalTimeReadTheOneClock) {
    shell::DBSync(session.get());
    const QDateTime at(QDate(2031, 7, 4), QTime(9, 30));
    // No local clock is set here, so both times have to come from the fixed one. If either side
    // read the system time, the difference would be far over three hours and the unscripted
    // warning would come up.
    hostdb::clock::Fixed fixed(at);
    EXPECT_EQ(shell::localClock(), at);
    ui::testing::Script script;  // years away from the system time, and no warning
    script.expectModal<Screen>([](Screen& f) { f.ModalResult = mrOk; });
    shell::openScreen(F_Screen, true);
    script.verify();
}

TEST_F(ShellTest, AScreenFailingToShowModallyIsFreedAndItsErrorReachesTheCaller) {
    shell::DBSync(session.get());
    // The exception has to travel out through openScreen, which frees the form and clears the
    // global on the way. Otherwise the next opening would meet a leftover pointer.
    EXPECT_THROW(shell::openScreen(F_FailingScreen, true), std::runtime_error);  // the Qt modal service
    EXPECT_EQ(F_FailingScreen, nullptr);
    for (QObject* child : shell::application()->children()) EXPECT_EQ(dynamic_cast<FailingScreen*>(child), nullptr);
}

TEST_F(ShellTest, ANonModalScreenOpensWhateverTheClocksSay) {
    shell::DBSync(session.get());
    // Two days off would stop a modal opening; a non-modal one is not checked against the clocks.
    shell::setLocalClock([] { return hostdb::clock::now().addDays(-2); });
    ui::testing::Script script;  // no prompt
    shell::openScreen(F_Screen, false);
    expectScreenLeft(true);
}

TEST_F(ShellTest, AFailingServerClockReachesTheCallerAndLeavesTheFormUnderTheApplication) {
    shell::DBSync(session.get());
    ui::testing::Script script;
    // The next statement is the query for the server's time. By then the form has been created but
    // not shown, which is why it is found hidden under the application and has to be freed here.
    session->failStatement(1, hostdb::Error(3113, "end-of-file on communication channel"));
    EXPECT_THROW(shell::openScreen(F_Screen, true), std::exception);
    expectScreenLeft(false);
}

TEST_F(ShellTest, LibExitClearsEachGlobalBeforeFreeingItInOrder) {
    QStringList freed;
    // `global` is a reference to the pointer itself, so the check sees its value at the moment of
    // destruction. The name is copied beforehand, as the object is already being torn down when
    // destroyed() is emitted.
    const auto watch = [&](QObject* object, auto*& global) {
        QObject::connect(object, &QObject::destroyed, [&freed, &global, name = object->objectName()] {
            EXPECT_EQ(global, nullptr) << name.toStdString();
            freed << name;
        });
    };
    watch(F_PesquisaGlobal, F_PesquisaGlobal);
    watch(F_PesquisaGlobal2, F_PesquisaGlobal2);
    watch(F_PesquisaGlobal5, F_PesquisaGlobal5);
    watch(F_Erro, F_Erro);
    watch(DataModule_Library, DataModule_Library);
    // A child the shell knows nothing about: LibExit must leave it alone, and TearDown frees it
    // with the application object.
    auto* left = new QObject(shell::application());
    QPointer<QObject> leftAlive(left);

    shell::LibExit();
    EXPECT_EQ(freed, QStringList({"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5", "F_Erro",
                                  "DataModule_Library"}));
    EXPECT_FALSE(leftAlive.isNull()) << "the rest stays with the application object";
    EXPECT_FALSE(shell::started());
}

}  // namespace
