/*
 * Opens, prints and merges files and finds folders and libraries on the local system. AbreArquivo
 * and ImprimeArquivo check that the file exists, then go through the replaceable service behind
 * shell(). ImprimeArquivo leaves its failure reason in one shared text, which MotivoFalhaImpressao
 * returns, so it has to be read before the next print. The folder look-ups draw on QStandardPaths,
 * the library check on dlopen and the merge on qpdf.
 */
#include "framework/routines/files.h"

#include "ui/consts.h"
#include "ui/services.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

// Current qpdf interfaces only (no PointerHolder).
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <dlfcn.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace routines {
namespace {

// Applied separately to starting lp and to waiting for its end, so a print can block its caller
// for longer than this one limit.
constexpr int kTempoLimiteLpMs = 30000;

// The default service: QDesktopServices opens files and addresses, the lp command prints. The last
// print error is kept in the object until the next print clears it.
class DesktopShell : public ShellService {
public:
    bool open(const QString& path) override { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }
    // Waits for lp: the file is printed only once lp accepted it.
    bool print(const QString& path) override {
        erro_.clear();
        QProcess lp;
        // The "--" ends lp's options, so a path that begins with a dash is still read as a file
        // name.
        lp.start(QStringLiteral("lp"), {QStringLiteral("--"), path});
        if (!lp.waitForStarted(kTempoLimiteLpMs)) {
            erro_ = QString::fromUtf8("Não foi possível executar \"lp\": %1").arg(lp.errorString());
            return false;
        }
        // Closing its input gives lp an end of file if it reads there, instead of a wait until the
        // time limit.
        lp.closeWriteChannel();
        if (!lp.waitForFinished(kTempoLimiteLpMs)) {
            // The short wait after the kill lets the process end before the QProcess object is
            // destroyed.
            lp.kill();
            lp.waitForFinished(1000);
            erro_ = QString::fromUtf8("A impressão não terminou no tempo limite; nada foi impresso.");
            return false;
        }
        // A crash and a non-zero exit code both count as refusal. The text comes from the error
        // output, or from the standard output when that is empty.
        if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
            QString msg = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
            if (msg.isEmpty()) msg = QString::fromLocal8Bit(lp.readAllStandardOutput()).trimmed();
            erro_ = QString::fromUtf8("A impressora recusou o arquivo (lp, código %1): %2").arg(lp.exitCode()).arg(msg);
            return false;
        }
        return true;
    }
    QString printError() const override { return erro_; }
    bool openUrl(const QString& url) override { return QDesktopServices::openUrl(QUrl(url)); }

private:
    QString erro_;
};

// Created on first use and shared by reference, so what ImprimeArquivo stores here is what
// MotivoFalhaImpressao later reads.
QString& motivoFalha() {
    static QString motivo;
    return motivo;
}

// Holds the service in use. Creating it on first call makes it available even during the start-up
// of other static objects.
std::unique_ptr<ShellService>& current() {
    static std::unique_ptr<ShellService> service = std::make_unique<DesktopShell>();
    return service;
}

}  // namespace

ShellService& shell() { return *current(); }

// The old service is moved out before the new one goes in, and null is replaced by a new
// DesktopShell, so shell() has an object to return. Ownership of the old one passes to the caller;
// a reference taken earlier from shell() lives only as long as that object.
std::unique_ptr<ShellService> setShellService(std::unique_ptr<ShellService> service) {
    auto previous = std::move(current());
    current() = service ? std::move(service) : std::make_unique<DesktopShell>();
    return previous;
}

}  // namespace routines

bool AbreArquivo(const QString& arquivo, QWidget*) {
    if (!QFileInfo::exists(arquivo)) return false;
    return routines::shell().open(arquivo);
}

bool ImprimeArquivo(const QString& arquivo, QWidget*) {
    // Cleared before any test, so a reason from an earlier print cannot survive a successful one.
    QString& motivo = routines::motivoFalha();
    motivo.clear();
    if (!QFileInfo::exists(arquivo)) {
        motivo = QString::fromUtf8("O arquivo \"%1\" não existe.").arg(arquivo);
        return false;
    }
    if (routines::shell().print(arquivo)) return true;
    motivo = routines::shell().printError();
    // A service that does not override printError gives an empty reason; this general text then
    // stands in for it.
    if (motivo.isEmpty()) motivo = QString::fromUtf8("A impressora não aceitou o arquivo.");
    return false;
}

QString MotivoFalhaImpressao() { return routines::motivoFalha(); }

bool ExecutaComoAdministrador(const QString&, const QString&) { return false; }

QString PastaSistema() { return QStringLiteral("/usr/lib"); }

QString PastaEspecial(int pasta) {
    // QStandardPaths lists the user's own writable folder first, followed by the system-wide ones.
    // An empty list gives an empty path.
    auto first = [](QStandardPaths::StandardLocation l) {
        const QStringList ls = QStandardPaths::standardLocations(l);
        return ls.isEmpty() ? QString() : ls.first();
    };
    switch (pasta) {
    case CSIDL_DESKTOP:
        return first(QStandardPaths::DesktopLocation);
    case CSIDL_PERSONAL:
        return first(QStandardPaths::DocumentsLocation);
    case CSIDL_APPDATA:
        return first(QStandardPaths::GenericConfigLocation);
    case CSIDL_LOCAL_APPDATA:
        return first(QStandardPaths::GenericDataLocation);
    case CSIDL_COMMON_APPDATA:
        return PastaDadosComuns();
    case CSIDL_SYSTEM:
        return PastaSistema();
    case CSIDL_MYPICTURES:
        return first(QStandardPaths::PicturesLocation);
    case CSIDL_PROFILE:
        return QDir::homePath();
    default:
        return {};
    }
}

QString PastaDadosComuns() {
    const QStringList ls = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    // The last entry is taken here, the opposite end from PastaEspecial's own look-ups, because
    // the shared system folders follow the user's.
    return ls.isEmpty() ? QStringLiteral("/usr/share") : ls.last();
}

QString CaminhoRegsvr32() { return {}; }

namespace {

bool bibliotecaEmbutida(const QString& arquivo) {
    // Accepts both kinds of slash. In "C:\app\PDFKIT.DLL" the last one is at 6, so the name starts
    // at 7; without a slash lastIndexOf gives -1 and the whole text is the name.
    const QString nome = arquivo.mid(std::max(arquivo.lastIndexOf('/'), arquivo.lastIndexOf('\\')) + 1);
    return nome.compare(QLatin1String("PDFSplitMerge.DLL"), Qt::CaseInsensitive) == 0 ||
           nome.compare(QLatin1String("pdfkit.dll"), Qt::CaseInsensitive) == 0;
}

}  // namespace

bool DLLCarregavel(const QString& arquivo) {
    if (bibliotecaEmbutida(arquivo)) return true;
    // Loading runs the library's initialisers, so this test is more than a file check. RTLD_LOCAL
    // keeps its symbols out of later look-ups, and the handle is closed at once because only the
    // answer matters.
    void* h = dlopen(QFile::encodeName(arquivo).constData(), RTLD_LAZY | RTLD_LOCAL);
    if (!h) return false;
    dlclose(h);
    return true;
}

void RegistraDLL(int, const QString& arquivo, bool, int mostraMensagem) {
    if (!DLLCarregavel(arquivo)) return;
    if (mostraMensagem == 1) ShowMessage(QStringLiteral("DLL %1 registrada com sucesso!").arg(arquivo));
}

// The name is one of the built-in ones, so the load test passes and the success message depends on
// mostraMensagem alone.
void InstalaPDFSplitMerge(int mostraMensagem) {
    RegistraDLL(0, QStringLiteral("PDFSplitMerge.DLL"), true, mostraMensagem);
}

QString JuntaPDFs(const QStringList& arquivos, const QString& arquivo) {
    const QString destino = QDir(QDir::tempPath()).filePath(arquivo);
    // The sources stay open until the merged file is written: page contents
    // are copied from them then.
    std::vector<std::unique_ptr<QPDF>> fontes;
    QPDF saida;
    // Gives the output a valid document without pages; it must come before pages are added.
    saida.emptyPDF();
    QPDFPageDocumentHelper paginas(saida);
    for (const QString& f : arquivos) {
        auto fonte = std::make_unique<QPDF>();
        // Silences qpdf's warnings on slightly irregular files; real errors still raise from
        // processFile.
        fonte->setSuppressWarnings(true);
        fonte->processFile(QFile::encodeName(f).constData());
        // The false argument appends at the end, which keeps the order of the list and of the
        // pages in each file.
        for (auto& pagina : QPDFPageDocumentHelper(*fonte).getAllPages()) paginas.addPage(pagina, false);
        fontes.push_back(std::move(fonte));
    }
    // The writer keeps the name's pointer until it has written.
    const QByteArray nome = QFile::encodeName(destino);
    QPDFWriter escritor(saida, nome.constData());
    escritor.write();
    return destino;
}

bool TSelecionaPasta::Execute() {
    // The dialog works on a copy, so cancelling leaves Pasta as it was.
    QString pasta = Pasta;
    if (!SelectDirectory(Titulo, QString(), pasta)) return false;
    Pasta = pasta;
    return true;
}
