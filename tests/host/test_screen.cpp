// karvo-screen: the listing of an unknown name, run as a process, and every
// registered screen opened and closed in process on a new demo database, as
// the program opens it.
// The script's type check of a modal form is trivially true for TForm itself.
#pragma GCC diagnostic ignored "-Wnonnull-compare"

#include "tests/support/temp_db.h"

#include "host/host_session.h"
#include "host/screen_areas.h"
#include "shell/common/shell.h"

#include <hostdb/hostdb.h>
#include <ui/screens.h>
#include <ui/testing/script.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QWidget>

#include <vector>

namespace {

std::vector<std::string> registered() {
    host::registraTelas();
    std::vector<std::string> names;
    for (const ui::Screen* s : ui::screens()) names.push_back(s->className.toStdString());
    return names;
}

struct ScreenRun {
    int status = -1;
    QString out, err;
};

ScreenRun karvoScreen(const QStringList& args) {
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(e);
    p.start(KARVO_SCREEN, args);
    ScreenRun r;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        ADD_FAILURE() << "karvo-screen did not finish";
        return r;
    }
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

TEST(KarvoScreen, AnUnknownOrMissingNameListsTheRegisteredScreensAndCreatesNoDatabase) {
    karvo_test::TempFolder dir;
    const QString db = dir.file("demo.db");
    for (const QStringList& args : {QStringList{"--db", db, "TF_NoSuchScreen"}, QStringList{"--db", db}}) {
        const ScreenRun r = karvoScreen(args);
        const std::string what = args.join(' ').toStdString();
        EXPECT_EQ(r.status, 2) << what << "\n" << r.err.toStdString();
        for (const std::string& name : registered()) {
            const QString n = QString::fromStdString(name);
            EXPECT_TRUE(r.out.contains("  " + n + ' ') || r.out.contains("  " + n + '\n')) << what << ": " << name;
        }
    }
    EXPECT_TRUE(karvoScreen({"--db", db, "TF_NoSuchScreen"}).err.contains("no screen TF_NoSuchScreen is registered"));
    EXPECT_FALSE(QFileInfo::exists(db));
    EXPECT_EQ(karvoScreen({"TF_FaturamentoEntrada"}).status, 2) << "--db is required";
}

// --help lists the script commands; a script read from standard input that
// does not parse is refused with its line before any database is made.
TEST(KarvoScreen, ScriptsFromStandardInputAndTheCommandsInTheHelp) {
    const ScreenRun help = karvoScreen({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* command : {"click NAME", "type NAME TEXT", "answer KIND", "modal CLASS", "sql \"STATEMENT\""})
        EXPECT_TRUE(help.out.contains(command)) << command;
    karvo_test::TempFolder dir;
    const QString db = dir.file("demo.db");
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(e);
    p.start(KARVO_SCREEN, {"--db", db, "--script", "-", "TF_FaturamentoEntrada"});
    p.write("show DBGrid1\nclik B_Altera\n");
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_TRUE(QString::fromLocal8Bit(p.readAllStandardError()).contains("-: line 2: no command clik"));
    EXPECT_FALSE(QFileInfo::exists(db));
}

class EveryScreen : public ::testing::TestWithParam<std::string> {};

// What a screen asks while it closes on the demo data, answered to go on.
struct Closing {
    const char* className;
    ui::Prompt kind;
    const char* text;
    int answer;
};
// The demo's first settlement has payment lines that cover its note; a new
// line paid outside it comes with its value, which is not kept; the note
// editors and the occurrence dialog open on a new row, which closing does not save.
const std::vector<Closing> kClosing = {
    {"TF_CalculoDetalheAcertoFormaPagamento", ui::Prompt::Question, "Dados alterados. Deseja gravar o registro?", mrNo},
    {"TF_ItemFaturamentoDetalheNotasFiscais", ui::Prompt::Question, "Dados alterados. Deseja gravar o registro?", mrNo},
    {"TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento", ui::Prompt::Question,
     "Dados alterados. Deseja gravar o registro?", mrNo},
    {"TF_Titulo_Pagar_Detalhe_Ocorrencia", ui::Prompt::Question, "Dados alterados. Deseja gravar o registro?", mrNo},
    {"TF_Titulo_Receber_Novo_Detalhe_Instrucao", ui::Prompt::Question, "Dados alterados. Deseja gravar o registro?",
     mrNo},
    {"TF_Acompanhamento_Titulo_Receber", ui::Prompt::Question, "Dados alterados. Deseja gravar o registro?", mrNo},
    {"TF_DevolucaoDigitacaoPedido", ui::Prompt::Question, "Dados alterados. Deseja gravar o registro?", mrNo},
    {"TF_Instrucao_Titulo_Devolucao", ui::Prompt::Information, "não confere com o Valor Total da Devolução", mrYes},
    {"TF_Nota_Avulsa_Detalhe_item_exportacao", ui::Prompt::Question, "Dados alterados. Deseja gravar o registro?", mrNo},
    {"TF_NotaAvulsaDetalheItemExportacaoRemessa", ui::Prompt::Question, "Dados alterados. Deseja gravar o registro?",
     mrNo},
};
// What a screen asks before it shows itself on the demo data: the demo's
// document manager is down, so its certificate's date cannot be read.
const std::vector<Closing> kOpening = {
    {"TF_eDoc", ui::Prompt::Error, "Não foi possível localizar o certificado digital", mrOk},
    {"TF_eDoc_CTe", ui::Prompt::Error, "Não foi possível localizar o certificado digital", mrOk},
    {"TF_eDoc_Viagem", ui::Prompt::Error, "Não foi possível localizar o certificado digital", mrOk},
    {"TF_eDoc_MDFe", ui::Prompt::Error, "Não foi possível localizar o certificado digital", mrOk},
    {"TF_eDoc_NFSe", ui::Prompt::Error, "Não foi possível localizar o certificado digital", mrOk},
    {"TF_Rel_DivergenciaHomologacao", ui::Prompt::Error, "Chave inválida!", mrOk},
};

// The screen opens, as karvo-screen opens it, on the host's session over a
// new demo database, shows itself modally and leaves no window behind when
// it closes.
TEST_P(EveryScreen, OpensOnANewDemoDatabaseAndCloses) {
    const QString name = QString::fromStdString(GetParam());
    const ui::Screen* screen = ui::findScreen(name);
    ASSERT_NE(screen, nullptr);
    karvo_test::TempFolder dir;
    host::SessionOptions options;
    options.db = dir.file("demo.db");
    auto session = host::openSession(options);
    shell::DBSync(host::screenStartUp(), session.get());

    QString shown;
    {
        ui::testing::Script script;
        for (const Closing& c : kOpening)
            if (name == QLatin1String(c.className)) script.expect(c.kind, QString::fromUtf8(c.text), c.answer);
        script.expectModal<TForm>([&](TForm& f) {
            shown = ui::testing::typeName(typeid(f));
            f.ModalResult = mrCancel;
        });
        for (const Closing& c : kClosing)
            if (name == QLatin1String(c.className)) script.expect(c.kind, QString::fromUtf8(c.text), c.answer);
        screen->open(shell::application());
        script.verify();
    }
    EXPECT_EQ(shown, screen->shownClass());
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString() << " is still shown";
    shell::LibExit();
}

INSTANTIATE_TEST_SUITE_P(Registered, EveryScreen, ::testing::ValuesIn(registered()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
