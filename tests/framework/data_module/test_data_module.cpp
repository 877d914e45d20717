/*
 * Tests the library data module against temporary databases created through hostdb. The fixture
 * makes a new database and a new module for each of its tests, which connect through Database1 or
 * lend it a session, then read the outcome back by SQL or from the session's state. The tests
 * without the fixture cover the translation file and the shared components. KARVO_ROLE_PASSWORD is
 * state of the whole process, so a test that sets it has to unset it again.
 */
#include "framework/data_module/data_module_library.h"

#include "data/query.h"
#include "hostdb/hostdb.h"
#include "tests/support/temp_db.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// The query finds its database by name, so the module's Database1 must be open or have a handle
// attached.
QVariant scalar(const QString& sql) {
    TQuery q;
    q.setDatabaseName("Data_Base");
    q.SQL().setText(sql);
    q.Open();
    return q.Fields(0)->Value();
}

class DataModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Cleared before the database is created, so neither the caller's environment nor a test
        // that failed halfway decides the password.
        qunsetenv("KARVO_ROLE_PASSWORD");
        dbPath = folder.file("plant.db");
        hostdb::Session::open(dbPath);  // a new database with its settings file
        module = std::make_unique<TDataModule_Library>();
    }
    // Declared before module and so destroyed after it: the module is gone before its database's
    // folder.
    karvo_test::TempFolder folder;
    QString dbPath;
    std::unique_ptr<TDataModule_Library> module;
};

TEST_F(DataModuleTest, OwnLoginSetsRoleNlsAndCompanyFromParams) {
    struct Case {
        QString company;
        int expected;
    } cases[] = {{"", 1}, {"2", 2}, {"abc", 1}};
    // An absent company and one that is not a number both fall back to 1.
    for (const auto& c : cases) {
        module->Database1->Close();
        // Also removes the module's preset DEFAULT COMPANY, so the first case really connects
        // without one.
        module->Database1->Params().Clear();
        module->Database1->Params().Add("SERVER NAME=" + dbPath);
        if (!c.company.isEmpty()) module->Database1->Params().Add("DEFAULT COMPANY=" + c.company);
        module->Database1->Open();
        EXPECT_EQ(scalar("select KARVO.PKG_KARVO.Get_Empresa EMPRESA from dual").toInt(), c.expected)
            << c.company.toStdString();
        EXPECT_EQ(module->Database1->Handle()->state().role, "KARVO_USER");
    }
}

TEST_F(DataModuleTest, WrongRolePasswordEndsTheConnectWithoutShowingIt) {
    // Set after SetUp created the database, so it differs from the password stored there; the
    // variable takes precedence over the settings file.
    qputenv("KARVO_ROLE_PASSWORD", "NOTTHEPASSWORD1234567890ABCDE");
    module->Database1->Params().Assign({"SERVER NAME=" + dbPath});
    try {
        module->Database1->Open();
        FAIL() << "connect succeeded with a wrong role password";
    } catch (const std::exception& e) {
        // Searching for the beginning of the password also catches a message that shows it cut
        // short.
        EXPECT_EQ(QString(e.what()).indexOf("NOTTHEPASSWORD"), -1) << e.what();
    }
    qunsetenv("KARVO_ROLE_PASSWORD");
}

// A role password of any characters, from the creation of the database (which
// writes it to the settings file) to the data module's connect (which reads it).
TEST_F(DataModuleTest, RolePasswordsWithBlanksAndQuotesConnect) {
    // Characters with a meaning of their own in SQL or in a settings file: quotes, colons as in
    // bind names, a semicolon, the start of a comment.
    const char* const passwords[] = {
        "com espaço",    "aspas \"duplas\"",      "\"", "apóstrofo d'água", "dois:pontos :1 ::",
        "ponto;vírgula", "-- /* não é comentário"};
    int n = 0;
    for (const char* password : passwords) {
        SCOPED_TRACE(password);
        // The password is written when a database is created, so each one needs a new file.
        const QString path = folder.file(QString("role%1.db").arg(++n));
        qputenv("KARVO_ROLE_PASSWORD", password);
        hostdb::Session::open(path);
        // Unset before the connect, which then has to take the password from the settings file.
        qunsetenv("KARVO_ROLE_PASSWORD");
        module->Database1->Close();
        module->Database1->Params().Assign({"SERVER NAME=" + path});
        ASSERT_NO_THROW(module->Database1->Open());
        EXPECT_EQ(module->Database1->Handle()->state().role, "KARVO_USER");
    }
    // The quoting is no way around the check.
    module->Database1->Close();
    // The parameters still name the last database, whose password is another. The final quote
    // would end a quoted password early if it were inserted as it is.
    qputenv("KARVO_ROLE_PASSWORD", "com espaço\"");
    EXPECT_ANY_THROW(module->Database1->Open());
    qunsetenv("KARVO_ROLE_PASSWORD");
}

TEST_F(DataModuleTest, AdoptingAHandleRunsNoSetUpAndSetEmpresaSwitchesCompany) {
    auto host = hostdb::Session::open(dbPath);
    module->Database1->attachHandle(host.get());
    // Null company and empty role show that attaching ran none of the login steps that Open()
    // performs.
    EXPECT_TRUE(scalar("select KARVO.PKG_KARVO.Get_Empresa EMPRESA from dual").isNull());
    EXPECT_TRUE(host->state().role.isEmpty());
    module->SetEmpresa(2);
    EXPECT_EQ(host->state().company.toInt(), 2);
    // host is a local and ends before the fixture's module, which must let go of the raw pointer
    // first.
    module->Database1->detach();
}

TEST(DataModuleLocalizer, TranslationFileBesideTheHostProgram) {
    const QString file = QDir(QCoreApplication::applicationDirPath()).filePath("traducaodevexpress.ini");
    // The file lies beside the test program and outlasts a run, so a leftover would spoil the case
    // without a file.
    QFile::remove(file);
    {
        TDataModule_Library module;
        EXPECT_FALSE(module.cxLocalizer->Active());
        EXPECT_EQ(module.cxLocalizer->LanguageIndex(), -1);
    }
    struct Case {
        QByteArray content;
        // The position of the chosen section in the file, -1 for none: with English first and
        // Portuguese second it is 1.
        int index;
        QString text;
    } cases[] = {
        {"[Portuguese (Brazil)]\nsGridGroupByBoxCaption=Arraste aqui\n", 0, "Arraste aqui"},
        {"[English]\nsGridGroupByBoxCaption=Drag here\n[Portuguese]\nsGridGroupByBoxCaption=Arraste\n", 1, "Arraste"},
        {"; no languages\n", -1, "fallback"},
    };
    for (const auto& c : cases) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(c.content);
        // Closed before the module is constructed, so that the whole content is on disk when the
        // localizer reads it.
        out.close();
        TDataModule_Library module;
        EXPECT_EQ(module.cxLocalizer->LanguageIndex(), c.index);
        EXPECT_EQ(module.cxLocalizer->Translate("sGridGroupByBoxCaption", "fallback"), c.text);
    }
    QFile::remove(file);
}

TEST(DataModuleComponents, HoldsTheSharedObjects) {
    TDataModule_Library module;
    EXPECT_EQ(module.Database1->DatabaseName(), "Data_Base");
    // The name is found whatever its case.
    EXPECT_EQ(TDatabase::FindDatabase("data_base"), module.Database1);
    EXPECT_EQ(module.siLangDispatcher_Main->ActiveLanguage(), 1);
    EXPECT_EQ(module.Main_StyleRepository->Styles().size(), 23u);
    EXPECT_EQ(module.Database1->Params().Values("DEFAULT COMPANY"), "1");
}

}  // namespace
