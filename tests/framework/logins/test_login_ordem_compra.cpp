// The login confirmation: the typed user's password proven on a connection of
// the dialog's own, a refusal that keeps the dialog open, the user's id found
// only by its exact name, and a cancel that leaves the caller stopped.

#include "tests/support/paths.h"
#include "tests/support/temp_db.h"

#include "framework/data_module/data_module_library.h"
#include "framework/logins/login_ordem_compra.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/testing/script.h>

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kUsuario = QStringLiteral("COMPRADOR");
const QString kSenha = QStringLiteral("novilho-9");

class LoginOrdemCompra : public ::testing::Test {
protected:
    void SetUp() override {
        hostdb::OpenOptions o;
        o.schemaDir = karvo_test::sourcePath("/platform/hostdb/schema");
        session = hostdb::Session::open(dir.file("karvo.db"), o);
        hostdb::createUser(*session, kUsuario, kSenha);
        module = std::make_unique<TDataModule_Library>();
        DataModule_Library = module.get();
        module->Database1->attachHandle(session.get());
        script = std::make_unique<ui::testing::Script>();
    }
    void TearDown() override {
        script->verify();
        script.reset();
        DataModule_Library = nullptr;
        module.reset();
        session.reset();
    }
    int userId(const QString& name) {
        return session->scalar("SELECT USER_ID FROM ALL_USERS WHERE USERNAME = :u", {{"u", name}}).toInt();
    }

    karvo_test::TempFolder dir;
    std::unique_ptr<hostdb::Session> session;
    std::unique_ptr<TDataModule_Library> module;
    std::unique_ptr<ui::testing::Script> script;
};

TEST_F(LoginOrdemCompra, ConfirmsTheTypedUserOnItsOwnConnection) {
    QWidget owner;
    auto* l = TForm::Create<TF_LoginOrdemCompra>(&owner);
    EXPECT_FALSE(l->conectou);
    EXPECT_EQ(l->codigo_user, 0);
    l->FormActivate(l);
    EXPECT_EQ(l->Edit1->text(), "KARVO") << "the database user";
    l->Edit1->setText(kUsuario);
    l->Edit2->setFocus();
    QTest::keyClicks(l->Edit2, "NOVILHO-9");
    EXPECT_EQ(l->Edit2->text(), kSenha) << "capitals are sent in lower case";
    l->B_OkClick(nullptr);
    EXPECT_TRUE(l->conectou);
    EXPECT_EQ(l->current_user, kUsuario);
    EXPECT_EQ(l->codigo_user, userId(kUsuario));
    ASSERT_TRUE(l->Database_Login->Connected()) << "open until the next confirmation, a cancel or the release";
    EXPECT_EQ(l->Database_Login->Handle()->user(), kUsuario);
    EXPECT_TRUE(l->Database_Login->Params().Values("PASSWORD").isEmpty()) << "the password is not kept";
    l->Free();
}

TEST_F(LoginOrdemCompra, AWrongPasswordIsRefusedAndTheDialogStaysOpen) {
    script->expectModal<TF_LoginOrdemCompra>([](TF_LoginOrdemCompra& l) {
        l.Edit1->setText(kUsuario);
        l.Edit2->setText("errada");
        l.B_Ok->click();
        EXPECT_FALSE(l.conectou);
        EXPECT_TRUE(l.current_user.isEmpty());
        EXPECT_TRUE(l.isVisible()) << "the user may try again";
        l.Edit2->setText(kSenha);
        l.B_Ok->click();
    });
    script->expect(ui::Prompt::Error, QString::fromUtf8("Senha e usuário não combinam !"));
    QWidget owner;
    QString user;
    EXPECT_TRUE(purchase::loginOrdemCompra(&owner, &user));
    EXPECT_EQ(user, kUsuario);
    EXPECT_EQ(F_LoginOrdemCompra, nullptr) << "released";
}

TEST_F(LoginOrdemCompra, TheUsersIdIsFoundByItsExactName) {
    QWidget owner;
    auto* l = TForm::Create<TF_LoginOrdemCompra>(&owner);
    l->Edit1->setText(kUsuario.toLower());
    l->Edit2->setText(kSenha);
    l->B_OkClick(nullptr);
    ASSERT_TRUE(l->conectou) << "the connection accepts the name in any case";
    EXPECT_EQ(l->current_user, kUsuario.toLower());
    EXPECT_EQ(l->codigo_user, 0) << "no ALL_USERS row has that exact name";
    l->Free();
}

TEST_F(LoginOrdemCompra, CancelStopsTheCallerAndKeepsAnEarlierConfirmation) {
    script->expectModal<TF_LoginOrdemCompra>([](TF_LoginOrdemCompra& l) { QTest::keyClick(&l, Qt::Key_Escape); });
    QWidget owner;
    QString user = "x";
    EXPECT_FALSE(purchase::loginOrdemCompra(&owner, &user));
    EXPECT_TRUE(user.isEmpty());

    auto* l = TForm::Create<TF_LoginOrdemCompra>(&owner);
    l->Edit1->setText(kUsuario);
    l->Edit2->setText(kSenha);
    l->B_OkClick(nullptr);
    l->B_CancelClick(nullptr);
    EXPECT_TRUE(l->conectou) << "a cancel keeps the earlier result";
    EXPECT_FALSE(l->Database_Login->Connected());
    l->Free();
}

}  // namespace
