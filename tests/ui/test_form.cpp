// Form lifecycle, close protocol and modal results.
#include "tests/ui/helpers.h"

#include "ui/testing/script.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// The pattern of a screen: layout in the constructor, handlers as overrides.
class TF_Demo : public TForm {
public:
    explicit TF_Demo(QWidget* owner) : TForm(owner) {
        setName("F_Demo");
        setCaption("Demonstração");
        B_OK = new TButton(this, "&OK");
        B_OK->setObjectName("B_OK");
        B_OK->ModalResult = mrOk;
        B_Sair = new TSpeedButton(this, "&Sair");
        B_Sair->setObjectName("B_Sair");
        B_Sair->OnClick = [this](QObject* s) { B_SairClick(s); };
    }
    void FormCreate(QObject*) override { log << "create"; }
    void FormShow(QObject*) override { log << "show"; }
    void FormActivate(QObject*) override { log << "activate"; }
    void FormCloseQuery(QObject*, bool& canClose) override {
        log << "closequery";
        canClose = allowClose;
    }
    void FormClose(QObject*, TCloseAction& action) override {
        log << "close";
        action = closeAction;
    }
    void FormDestroy(QObject*) override {
        log << "destroy";
        if (destroyed) *destroyed = true;
    }
    void B_SairClick(QObject*) { Close(); }

    TButton* B_OK;
    TSpeedButton* B_Sair;
    QStringList log;
    bool allowClose = true;
    TCloseAction closeAction = caHide;
    bool* destroyed = nullptr;
};

TEST(UiForm, LifecycleOrderOfAPlainShowing) {
    TF_Demo* f = TForm::Create<TF_Demo>(nullptr);
    EXPECT_EQ(f->log, QStringList{"create"});
    EXPECT_EQ(f->FindComponent("b_sair"), f->B_Sair);
    f->Show();
    EXPECT_TRUE(f->Visible());
    f->B_Sair->Click();
    EXPECT_FALSE(f->Visible());
    bool destroyed = false;
    f->destroyed = &destroyed;
    f->Free();
    EXPECT_TRUE(destroyed);
}

TEST(UiForm, CloseAnswersAndActions) {
    struct Case {
        bool allow;
        TCloseAction action;
        bool visibleAfter;
        QStringList log;
    };
    const Case cases[] = {
        {true, caHide, false, {"closequery", "close"}},
        {false, caHide, true, {"closequery"}},
        {true, caNone, true, {"closequery", "close"}},
    };
    for (const Case& c : cases) {
        TF_Demo* f = TForm::Create<TF_Demo>(nullptr);
        f->Show();
        f->log.clear();
        f->allowClose = c.allow;
        f->closeAction = c.action;
        f->Close();
        EXPECT_EQ(f->Visible(), c.visibleAfter);
        EXPECT_EQ(f->log, c.log);
        f->Free();
    }
}

TEST(UiForm, CaFreeReleasesTheFormAfterTheEvent) {
    TF_Demo* f = TForm::Create<TF_Demo>(nullptr);
    bool destroyed = false;
    f->destroyed = &destroyed;
    QPointer<TF_Demo> alive(f);
    f->Show();
    f->closeAction = caFree;
    f->Close();
    EXPECT_TRUE(alive);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(alive);
}

TEST(UiForm, FreeDestroysOwnedFormsAfterTheOwner) {
    QStringList order;
    TF_Demo* owner = TForm::Create<TF_Demo>(nullptr);
    TF_Demo* child = TForm::Create<TF_Demo>(owner);
    EXPECT_EQ(child->Owner(), owner);
    EXPECT_TRUE(child->isWindow());
    owner->OnDestroy = [&](QObject*) { order << "owner"; };
    child->OnDestroy = [&](QObject*) { order << "child"; };
    owner->Free();
    EXPECT_EQ(order, (QStringList{"owner", "child"}));
}

TEST(UiForm, ModalShowingWithTheQtLoopEndsOnModalResult) {
    TF_Demo* f = TForm::Create<TF_Demo>(nullptr);
    QTimer::singleShot(0, f, [f] { f->B_OK->click(); });
    EXPECT_EQ(f->ShowModal(), mrOk);
    EXPECT_FALSE(f->Visible());
    EXPECT_EQ(f->log, (QStringList{"create", "show", "activate", "closequery", "close"}));

    // A refused close keeps the loop running until the form may close.
    f->log.clear();
    f->allowClose = false;
    QTimer::singleShot(0, f, [f] {
        f->B_Sair->Click();
        QTimer::singleShot(0, f, [f] {
            EXPECT_TRUE(f->Visible());
            EXPECT_EQ(f->ModalResult, mrNone);
            f->allowClose = true;
            f->ModalResult = mrNo;
        });
    });
    EXPECT_EQ(f->ShowModal(), mrNo);
    EXPECT_EQ(f->log, (QStringList{"show", "activate", "closequery", "closequery", "close"}));
    f->Free();
}

// A combo box reports the close-up of its list only: not the box hiding with
// its form, nor its disabling, nor going away with it (the form's handlers
// are gone by then).
TEST(UiForm, ComboBoxReportsTheCloseUpOfItsListOnly) {
    TF_Demo* f = TForm::Create<TF_Demo>(nullptr);
    auto* combo = new TComboBox(f);
    combo->setItems({"A", "B"});
    int closeUps = 0;
    combo->OnCloseUp = [&closeUps](QObject*) { ++closeUps; };
    f->Show();
    combo->showPopup();
    combo->hidePopup();
    EXPECT_EQ(closeUps, 1);
    f->hide();
    EXPECT_EQ(closeUps, 1) << "hiding the form";
    f->Show();
    combo->setEnabled(false);
    EXPECT_EQ(closeUps, 1) << "disabling the box";
    combo->setEnabled(true);
    f->Free();
    EXPECT_EQ(closeUps, 1) << "freeing the form";
}

TEST(UiForm, ShowModalOfAVisibleFormFails) {
    TF_Demo* f = TForm::Create<TF_Demo>(nullptr);
    f->Show();
    EXPECT_THROW(f->ShowModal(), std::logic_error);
    f->Free();
}

TEST(UiForm, ScriptedModalRunsTheSameProtocol) {
    ui::testing::Script script;
    TF_Demo* f = TForm::Create<TF_Demo>(nullptr);
    script.expectModal<TF_Demo>([](TF_Demo& d) {
        EXPECT_TRUE(d.Visible());
        d.allowClose = false;
        d.B_Sair->Click();  // Close on a modal form: mrCancel, refused
        EXPECT_TRUE(d.Visible());
        d.allowClose = true;
        d.B_Sair->Click();
        EXPECT_FALSE(d.Visible());
    });
    EXPECT_EQ(f->ShowModal(), mrCancel);
    EXPECT_EQ(f->log, (QStringList{"create", "show", "activate", "closequery", "closequery", "close"}));
    f->Free();
}

// A form taller than the screen opens at its top, its tool bar in sight;
// a bar in a crowded form keeps its buttons' height, captions and all.
TEST(UiForm, ATallFormKeepsItsToolBarOnTheScreen) {
    const QRect desk = QGuiApplication::primaryScreen()->availableGeometry();
    auto* f = TForm::Create<TForm>(nullptr);
    auto* box = new QVBoxLayout(f);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    auto* bar = new TToolBar(f);
    auto* b = new TSpeedButton(bar, "&Fechar");
    b->setGlyph(f->style()->standardIcon(QStyle::SP_DialogApplyButton));
    box->addWidget(bar);
    auto* alto = new QWidget(f);
    alto->setMinimumHeight(desk.height() + 100);
    box->addWidget(alto, 1);
    // Less than the bar asks for: the rest of the form gives way, not the bar.
    f->resize(600, alto->minimumHeight() + bar->sizeHint().height() / 2);
    f->Show();
    EXPECT_GE(f->geometry().top(), desk.top());
    EXPECT_GE(f->geometry().left(), desk.left());
    EXPECT_GE(bar->height(), b->sizeHint().height());
    // A caption set beside the glyph stays there when the glyph changes.
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setGlyph(f->style()->standardIcon(QStyle::SP_DialogCancelButton));
    EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    f->Free();
}

// A form set smaller than its layout needs is placed at the size it shows
// with, inside the screen, alone or over its owner.
TEST(UiForm, AFormWiderThanItsSetSizeOpensInsideTheScreen) {
    const QRect desk = QGuiApplication::primaryScreen()->availableGeometry();
    auto* dono = TForm::Create<TForm>(nullptr);
    dono->resize(desk.width() / 2, desk.height() / 2);
    for (TForm* pai : {static_cast<TForm*>(nullptr), dono}) {
        SCOPED_TRACE(pai ? "over its owner" : "alone");
        if (pai) pai->Show();
        auto* f = TForm::Create<TForm>(pai);
        f->setWindowFlag(Qt::Window);
        auto* box = new QVBoxLayout(f);
        auto* largo = new QWidget(f);
        largo->setMinimumWidth(desk.width() - 40);
        box->addWidget(largo);
        f->resize(desk.width() / 2, 200);
        f->Show();
        EXPECT_GE(f->width(), desk.width() - 40);
        EXPECT_GE(f->geometry().left(), desk.left());
        EXPECT_LE(f->geometry().right(), desk.right());
        f->Free();
    }
    dono->Free();
}

}  // namespace
