// Scripts walking the consoles on a new demo database against the loopback
// fakes, set up by the options their programs take, as a user trying the
// demo by hand would run them.
#include "tests/fakes/document_manager.h"
#include "tests/fakes/monitoramento_soap.h"
#include "tests/fakes/opcoes_manager.h"
#include "tests/fakes/opcoes_monitoramento.h"
#include "tests/support/temp_db.h"

#include "host/host_session.h"
#include "host/screen_areas.h"
#include "host/screen_script.h"
#include "shell/common/shell.h"

#include <hostdb/hostdb.h>
#include <ui/screens.h>

#include <gtest/gtest.h>

#include <QCommandLineParser>
#include <QScopeGuard>
#include <QSettings>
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
    // A parser of a fake's options, parsed.
    template <typename Declara>
    static std::unique_ptr<QCommandLineParser> opcoes(Declara declara, const QStringList& args) {
        auto p = std::make_unique<QCommandLineParser>();
        declara(*p);
        EXPECT_TRUE(p->parse(QStringList{"fake"} + args)) << p->errorText().toStdString();
        return p;
    }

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
    ASSERT_EQ(fakes::aplicaOpcoesManager(*opcoes(fakes::declaraOpcoesManager, {"--cte"}), manager), QString());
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

// The logistics branch 1860 (layout 'R') as the demo makes it, its web
// service at karvo-fake-monitoramento's address and password: on both
// consoles its authorised note of shipment 18602 ticked, "Envia" (refused:
// the note is authorised) leaves it the selection, and "Monitoramento" sends
// the trip of master 18601, whose status becomes 'A'. Each failure option is
// logged in red and leaves the trip to send.
TEST_F(ScriptFakes, TheLogisticsBranchsTripGoesToTheFakeWebServiceFromBothConsoles) {
    open(1860);
    ASSERT_EQ(scalar("SELECT WEB_SERVICE_URL FROM KARVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1860").toString(),
              QString("http://127.0.0.1:%1%2").arg(fakes::kPortaMonitoramentoDemo).arg(fakes::MonitoramentoSoap::path()));
    fakes::DocumentManager manager;
    ASSERT_EQ(fakes::aplicaOpcoesManager(*opcoes(fakes::declaraOpcoesManager, {"--nfe"}), manager), QString());
    session->execute("UPDATE KARVO_NFE.PARAMETROS SET EDOC_PORTA = :p WHERE CODIGO_EMPRESA = 1860",
                     {{"p", manager.baseUrl().port()}});
    QSettings(hostdb::settingsPath(session->path()), QSettings::IniFormat).setValue("integracao/timeout_ms", 150);
    qputenv("KARVO_EDOC_MODO", "Romaneio");
    qputenv("KARVO_ROMANEIO", "18602");
    const auto limpa = qScopeGuard([] {
        qunsetenv("KARVO_EDOC_MODO");
        qunsetenv("KARVO_ROMANEIO");
    });
    auto envia = [&](const QString& tela, const QString& grade, const QStringList& falha) {
        fakes::MonitoramentoSoap servico;
        EXPECT_EQ(fakes::aplicaOpcoesMonitoramento(*opcoes(fakes::declaraOpcoesMonitoramento, QStringList{"--porta", "0"} + falha),
                                                   servico),
                  QString());
        servico.atrasoMs = 1500;
        session->execute("UPDATE KARVO_VEN.PARAMETROS SET WEB_SERVICE_URL = :u WHERE CODIGO_EMPRESA = 1860",
                         {{"u", servico.url()}});
        session->execute("UPDATE KARVO_VEN.ROMANEIO SET STATUS_MONITORAMENTO = 'P' WHERE SEQUENCIAL_ROMANEIO = 18601");
        const QString out = walk(tela, "tick " + grade + " 1\n"
                                       "answer warning \"Somente é permitido enviar NFe em Digitação\" OK\n"
                                       "click btnEnvia\n"
                                       "answer question \"Confirma o envio do XML Viagem para Monitoramento?\" Yes\n"
                                       "click BtnMonitoramento\n"
                                       "show RichProgresso\n"
                                       "close\n");
        return std::pair{out, scalar("SELECT STATUS_MONITORAMENTO FROM KARVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 18601")
                                  .toString()};
    };
    for (const auto& [tela, grade] : {std::pair{"TF_eDoc", "cxGridRomaneio"}, {"TF_eDoc_Nativo_Romaneio", "DBTVRomaneio"}}) {
        SCOPED_TRACE(tela);
        const auto [out, status] = envia(tela, grade, {});
        EXPECT_TRUE(out.contains("Envio do XML Concluído!\n77 - Viagem importada")) << out.toStdString();
        EXPECT_EQ(status, "A");
    }
    for (const char* falha : {"recusa", "demora", "lixo"}) {
        SCOPED_TRACE(falha);
        const auto [out, status] = envia("TF_eDoc_Nativo_Romaneio", "DBTVRomaneio", {"--falha", falha});
        EXPECT_TRUE(out.contains("Erro: ") || out.contains("Falha ao enviar o XML da Viagem")) << out.toStdString();
        EXPECT_FALSE(out.contains("Envio do XML Concluído!")) << out.toStdString();
        EXPECT_EQ(status, "P");
    }
}

}  // namespace
