// Scripts walking the consoles on a new demo database against the loopback
// fakes, set up by the options their programs take, as a user trying the
// demo by hand would run them.
#include "tests/fakes/document_manager.h"
#include "tests/fakes/opcoes_manager.h"
#include "tests/support/temp_db.h"

#include "host/host_session.h"
#include "host/screen_areas.h"
#include "host/screen_script.h"
#include "shell/common/shell.h"

#include <hostdb/hostdb.h>
#include <ui/screens.h>

#include <gtest/gtest.h>

#include <QCommandLineParser>
#include <QTextStream>

namespace {

class ScriptFakes : public ::testing::Test {
protected:
    void open(int company) {
        host::registraTelas();
        options.db = dir.file("demo.db");
        options.company = company;
        session = host::openSession(options);
        shell::DBSync(host::screenStartUp(), session.get());
    }
    void TearDown() override {
        shell::LibExit();
        session.reset();
    }
    // Runs a script on a registered screen, required to pass; the transcript.
    QString walk(const QString& className, const QString& text) {
        const ui::Screen* screen = ui::findScreen(className);
        if (!screen) {
            ADD_FAILURE() << "no screen " << className.toStdString();
            return {};
        }
        host::ScriptRun how;
        how.className = screen->shownClass();
        how.open = [screen] { screen->open(shell::application()); };
        how.clerk = [this] {
            auto clerk = session->openSibling();
            host::logIn(*clerk, options);
            return clerk;
        };
        QString out, err;
        QTextStream o(&out), e(&err);
        const int status = host::runScript(host::parseScript(text), how, o, e);
        EXPECT_EQ(status, 0) << err.toStdString() << "\n" << out.toStdString();
        return out;
    }
    QVariant scalar(const QString& sql) { return session->scalar(sql); }

    karvo_test::TempFolder dir;
    host::SessionOptions options;
    std::unique_ptr<hostdb::Session> session;
};

// karvo-fake-manager --cte on company 2's port: the authorised CT-e 1661
// ticked alone on the manager console's CT-e tab, "Cancela" confirmed with
// its justification; the manager's code 135 reaches the row with the
// cancellation protocol and XML.
TEST_F(ScriptFakes, ACTeIsCancelledOnTheManagerConsoleAgainstTheFakeManager) {
    open(2);
    fakes::DocumentManager manager;
    QCommandLineParser p;
    fakes::declaraOpcoesManager(p);
    ASSERT_TRUE(p.parse({"karvo-fake-manager", "--cte"}));
    ASSERT_EQ(fakes::aplicaOpcoesManager(p, manager), QString());
    session->execute("UPDATE KARVO_NFE.PARAMETROS SET EDOC_PORTA = :p WHERE CODIGO_EMPRESA = 2",
                     {{"p", manager.baseUrl().port()}});
    ASSERT_EQ(scalar("SELECT SITUACAO FROM KARVO_FIS.CTE WHERE ID_CTE = 16611").toString(), "A");

    const QString out = walk("TF_eDoc_CTe",
                             "click b_DesmarcarTodos\n"
                             "locate cxGridCTe ID_CTE 16611\n"
                             "tick cxGridCTe 8\n"
                             "answer message-box \"Deseja realmente Cancelar esta(s) CTe(s)?\" Yes\n"
                             "click btnCancela\n"
                             "modal TF_eDocCancelamento\n"
                             "  type MemoJustificativaCancelamento \"Frete lançado em duplicidade\"\n"
                             "  click B_Sair\n"
                             "close\n"
                             "show RichProgresso\n"
                             "close\n");
    EXPECT_TRUE(out.contains("Evento registrado e vinculado a CT-e")) << out.toStdString();
    ASSERT_EQ(manager.pedidosCancelamento.size(), 1);
    EXPECT_EQ(manager.pedidosCancelamento[0].queryItemValue("ChaveNota"), "52261244555666000181570010000016611000016613");
    EXPECT_EQ(scalar("SELECT SITUACAO || '/' || NUMERO_PROTOCOLO_CANCELAMENTO || '/' || JUSTIFICATIVA_CANCELAMENTO || '/' || "
                     "CASE WHEN XML_CANCELAMENTO LIKE '%</procEventoCTe>' THEN 'xml' END "
                     "FROM KARVO_FIS.CTE WHERE ID_CTE = 16611")
                  .toString(),
              QString::fromUtf8("C/135611000016613/Frete lançado em duplicidade/xml"));
    EXPECT_EQ(scalar("SELECT SITUACAO FROM KARVO_FIS.CTE WHERE ID_CTE = 16612").toString(), "A") << "not ticked";
}

}  // namespace
