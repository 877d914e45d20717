// Files: opening and printing through the shell service, library checks,
// the folder dialog and the PDF merge.
#include "framework/routines/files.h"

#include "tests/fakes/fake_lp.h"
#include "tests/support/shell_recorder.h"
#include "tests/support/temp_db.h"

#include "ui/testing/script.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

using FakeShell = karvo_test::ShellRecorder;

// Swaps in the recorder for one scope. The list must stay declared before previous, whose
// initializer hands the recorder a reference to it. The destructor restores the old service even
// when a test leaves early, while the list is still alive.
struct ShellLog {
    QStringList calls;
    std::unique_ptr<routines::ShellService> previous = routines::setShellService(std::make_unique<FakeShell>(calls));
    ~ShellLog() { routines::setShellService(std::move(previous)); }
};

TEST(RoutinesFiles, OpenAndPrintOnlyExistingFiles) {
    karvo_test::TempFolder dir;
    const QString f = dir.file("nota.pdf");
    // Opening for writing is enough to create the file; only its existence matters here.
    QFile(f).open(QIODevice::WriteOnly);
    ShellLog shell;
    EXPECT_TRUE(AbreArquivo(f));
    EXPECT_TRUE(ImprimeArquivo(f));
    EXPECT_FALSE(AbreArquivo(dir.file("falta.pdf")));
    EXPECT_FALSE(ImprimeArquivo(dir.file("falta.pdf")));
    // The missing files were turned down before the shell was asked, so just two calls are
    // recorded.
    EXPECT_EQ(shell.calls, QStringList({"open " + f, "print " + f}));
}

// The desktop's print waits for lp: a refusal is a failure with lp's words,
// an acceptance clears the reason.
TEST(RoutinesFiles, PrintCountsOnlyWhenLpAcceptedIt) {
    karvo_test::TempFolder dir;
    const QString f = dir.file("carta.pdf");
    QFile(f).open(QIODevice::WriteOnly);
    karvo_test::FakeLp lp;
    lp.falha("Destination refused");
    EXPECT_FALSE(ImprimeArquivo(f));
    EXPECT_TRUE(MotivoFalhaImpressao().contains("Destination refused")) << MotivoFalhaImpressao().toStdString();
    // The "--" ends the options, so a path starting with a dash would still be taken as a file.
    EXPECT_EQ(lp.argumentos(), QStringList({"--", f}));
    qunsetenv("KARVO_FAKE_LP_FAIL");
    EXPECT_TRUE(ImprimeArquivo(f));
    EXPECT_EQ(MotivoFalhaImpressao(), "");
    EXPECT_FALSE(ImprimeArquivo(dir.file("falta.pdf")));
    // A missing file also sets a reason, replacing the one cleared by the successful print.
    EXPECT_TRUE(MotivoFalhaImpressao().contains("falta.pdf"));
}

TEST(RoutinesFiles, LibrariesAndRegistration) {
    // Neither DLL is set up by the test: these names pass without such a file, with or without a
    // Windows folder. Other names depend on a real load, as libc.so.6 and the missing path show.
    EXPECT_TRUE(DLLCarregavel("PDFSplitMerge.DLL"));
    EXPECT_TRUE(DLLCarregavel("C:\\Programa\\pdfkit.dll"));
    EXPECT_TRUE(DLLCarregavel("libc.so.6"));
    EXPECT_FALSE(DLLCarregavel("/nao/existe/libnada.so"));
    EXPECT_FALSE(ExecutaComoAdministrador("regsvr32", "/s x.dll"));
    EXPECT_EQ(CaminhoRegsvr32(), "");
    EXPECT_EQ(PastaEspecial(0x7777), "");
    EXPECT_EQ(PastaEspecial(CSIDL_PROFILE), QDir::homePath());
    EXPECT_FALSE(PastaDadosComuns().isEmpty());

    ui::testing::Script script;
    // One message for three calls: the argument 1 shows it, 0 keeps quiet, and a library that does
    // not load stays silent even with 1.
    script.expect(ui::Prompt::Message, "DLL PDFSplitMerge.DLL registrada com sucesso!");
    InstalaPDFSplitMerge(1);
    InstalaPDFSplitMerge(0);
    RegistraDLL(0, "/nao/existe/libnada.so", true, 1);  // does not load: no message
    script.verify();
}

TEST(RoutinesFiles, FolderDialog) {
    ui::testing::Script script;
    script.expectFile(ui::Prompt::Folder, "", "/tmp/xml");
    // An empty answer stands for a cancelled dialog: Execute gives false and Pasta keeps the
    // folder chosen before.
    script.expectFile(ui::Prompt::Folder, "", "");
    TSelecionaPasta pasta;
    pasta.Pasta = "/tmp";
    EXPECT_TRUE(pasta.Execute());
    EXPECT_EQ(pasta.Pasta, "/tmp/xml");
    EXPECT_FALSE(pasta.Execute());
    EXPECT_EQ(pasta.Pasta, "/tmp/xml");
    script.verify();
}

void writePdf(const QString& path, const QStringList& pages) {
    QPdfWriter pdf(path);
    QPainter p(&pdf);
    for (int i = 0; i < pages.size(); ++i) {
        // The writer starts on its first page, so a break is needed only from the second text on;
        // one more would add a blank page and spoil the count.
        if (i) pdf.newPage();
        p.setFont(QFont("DejaVu Sans", 24));
        p.drawText(QRect(0, 0, pdf.width(), pdf.height() / 4), Qt::AlignLeft, pages[i]);
    }
}

// If the program is missing the output is empty, and the comparison that uses it fails.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(RoutinesFiles, MergedPdfHasAllPagesInOrder) {
    karvo_test::TempFolder dir;
    const QString a = dir.file("a.pdf"), b = dir.file("b.pdf");
    writePdf(a, {"PAGINA-A1", "PAGINA-A2"});
    writePdf(b, {"PAGINA-B1"});

    // The result goes to the shared temporary folder, so a random name keeps parallel runs apart.
    const QString nome = "Merge-" + QUuid::createUuid().toString(QUuid::WithoutBraces) + ".pdf";
    // The first file is given twice and must not be merged into one: 2 + 1 + 2 pages make the 5
    // expected.
    const QString destino = JuntaPDFs({a, b, a}, nome);
    EXPECT_EQ(destino, QDir(QDir::tempPath()).filePath(nome));
    EXPECT_TRUE(run("pdfinfo", {destino}).contains(QRegularExpression("Pages:\\s+5\\n")));
    const QString texto = run("pdftotext", {destino, "-"});
    QStringList ordem;
    for (const auto& m : QRegularExpression("PAGINA-\\w\\d").globalMatch(texto)) ordem << m.captured();
    EXPECT_EQ(ordem, QStringList({"PAGINA-A1", "PAGINA-A2", "PAGINA-B1", "PAGINA-A1", "PAGINA-A2"}));
    QFile::remove(destino);

    EXPECT_ANY_THROW(JuntaPDFs({a, dir.file("falta.pdf")}, nome));
    QFile lixo(dir.file("lixo.pdf"));
    lixo.open(QIODevice::WriteOnly);
    // This file exists but cannot be read as a PDF, a different failure from the missing one
    // above.
    lixo.write("isto não é um PDF");
    lixo.close();
    EXPECT_ANY_THROW(JuntaPDFs({lixo.fileName()}, nome));
    // Clears away whatever the failed merges may have left under that name.
    QFile::remove(destino);
}

}  // namespace
