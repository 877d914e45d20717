// The guard: the silent abort, the application's handler, nothing escaping the loop.
#include "tests/ui/helpers.h"

#include "ui/testing/script.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Throws from guarded calls, clicks, menu items and keys, and checks where each exception ends.
// The handler is one setting for the whole application, so each test that installs one does it
// through a scope object that clears it again for the next test. Clearing restores the default,
// not an earlier handler, so scopes are not to be nested. A scope is declared after the list its
// handler writes to and is thus gone before it.
struct HandlerScope {
    explicit HandlerScope(ui::ExceptionHandler h) { ui::setExceptionHandler(std::move(h)); }
    ~HandlerScope() { ui::setExceptionHandler({}); }
};

TEST(UiGuard, AbortIsSilentAndOtherErrorsReachTheHandlerOnce) {
    QList<std::pair<QObject*, QString>> seen;
    HandlerScope scope([&](QObject* sender, const std::exception& e) { seen.append({sender, e.what()}); });
    QObject sender;
    ui::guarded(&sender, [] { Abort(); });
    EXPECT_TRUE(seen.isEmpty());
    ui::guarded(&sender, [] { throw std::runtime_error("ORA-00001: unique constraint violated"); });
    ui::guarded(&sender, [] { throw 42; });
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0].first, &sender);
    EXPECT_EQ(seen[0].second, "ORA-00001: unique constraint violated");
    EXPECT_EQ(seen[1].second, "Unknown exception");
}

TEST(UiGuard, DefaultHandlerShowsTheErrorBox) {
    ui::testing::Script script;
    // The answer must be in the script before the error occurs.
    script.expect(ui::Prompt::Error, "Falhou", mrOk);
    ui::guarded([] { throw std::runtime_error("Falhou"); });
}

TEST(UiGuard, AFailingHandlerEndsInTheDefaultBox) {
    ui::testing::Script script;
    // The box shows the handler's own error, not the "original" one it was called for.
    HandlerScope scope([](QObject*, const std::exception&) { throw std::runtime_error("lookup failed"); });
    script.expect(ui::Prompt::Error, "lookup failed", mrOk);
    ui::guarded([] { throw std::runtime_error("original"); });
}

class TF_Botoes : public TForm {
public:
    explicit TF_Botoes(QWidget* owner) : TForm(owner) {
        B_Grava = new TSpeedButton(this, "&Grava");
        B_Grava->OnClick = [](QObject*) { throw std::runtime_error("Erro ao gravar"); };
        B_Cancela = new TSpeedButton(this, "&Cancela");
        B_Cancela->OnClick = [](QObject*) { Abort(); };
        auto* menu = new TPopupMenu(this);
        Grava1 = new TMenuItem(menu, "&Grava", TextToShortCut("Ctrl+S"));
        // The menu item reaches the throwing handler through the button's Click(), nesting one
        // event in another.
        Grava1->OnClick = [this](QObject*) { B_Grava->Click(); };
        setPopupMenu(menu);
    }
    TSpeedButton* B_Grava;
    TSpeedButton* B_Cancela;
    TMenuItem* Grava1;
};

TEST(UiGuard, ClicksMenuItemsAndKeysInTheEventLoopNeverLetAnExceptionOut) {
    QList<QObject*> senders;
    HandlerScope scope([&](QObject* sender, const std::exception&) { senders << sender; });
    TF_Botoes* f = TForm::Create<TF_Botoes>(nullptr);
    ui_test::showActive(*f);
    // Queued before exec() starts, so everything in it runs inside the event loop.
    QTimer::singleShot(0, f, [f] {
        f->B_Grava->click();
        f->B_Cancela->click();
        f->Grava1->trigger();
        ui_test::press(f, Qt::Key_S, Qt::ControlModifier);
        QCoreApplication::exit(0);
    });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    // Four actions but three reports, as Cancela only aborts.
    ASSERT_EQ(senders.size(), 3);
    EXPECT_EQ(senders[0], f->B_Grava);
    // Click() lets the exception through to its caller, so the menu item is reported and not the
    // button; for the shortcut it is the form.
    EXPECT_EQ(senders[1], f->Grava1);
    EXPECT_EQ(senders[2], f);
    f->Free();
}

}  // namespace
