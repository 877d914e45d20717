#pragma once
// Work outside the database: opening and printing files through the desktop,
// the folder look-ups, library checks and the PDF merge.

#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

namespace routines {

// Opens and prints files with the desktop's programs; tests replace it.
class ShellService {
public:
    virtual ~ShellService() = default;
    // False when no program could take the file.
    virtual bool open(const QString& path) = 0;  // shown in a normal window
    virtual bool print(const QString& path) = 0;  // printed without a window
    // Why the last print was refused, as the printing program said it.
    virtual QString printError() const { return {}; }
    // A web address in the default browser; a service that opens none answers False.
    virtual bool openUrl(const QString& url) {
        (void)url;
        return false;
    }
};

ShellService& shell();
// Replaces the service (nullptr restores the desktop's); returns the previous one.
std::unique_ptr<ShellService> setShellService(std::unique_ptr<ShellService> service);

}  // namespace routines

bool AbreArquivo(const QString& arquivo, QWidget* janela = nullptr);
// True once the spooler took the file; false when the file is missing or the
// print was refused (MotivoFalhaImpressao says why).
bool ImprimeArquivo(const QString& arquivo, QWidget* janela = nullptr);
// Why the last ImprimeArquivo failed; empty after one that went through.
QString MotivoFalhaImpressao();
// No program is run with raised rights here: answers False.
bool ExecutaComoAdministrador(const QString& programa, const QString& parametros);

// Shell special folders by their classic numbers.
constexpr int CSIDL_DESKTOP = 0x0000;
constexpr int CSIDL_PERSONAL = 0x0005;
constexpr int CSIDL_APPDATA = 0x001A;
constexpr int CSIDL_LOCAL_APPDATA = 0x001C;
constexpr int CSIDL_COMMON_APPDATA = 0x0023;
constexpr int CSIDL_SYSTEM = 0x0025;
constexpr int CSIDL_MYPICTURES = 0x0027;
constexpr int CSIDL_PROFILE = 0x0028;

QString PastaSistema();
// Empty for a folder this system does not have.
QString PastaEspecial(int pasta);
QString PastaDadosComuns();
// Empty: there is no COM registration program here.
QString CaminhoRegsvr32();

// Whether the library can be loaded. The PDF split-and-merge libraries are
// built into this program and always answer True.
bool DLLCarregavel(const QString& arquivo);
// No COM registry here: a library that loads counts as registered (the success
// message is shown when `mostraMensagem` is 1); one that does not load gives no message.
void RegistraDLL(int ignorado, const QString& arquivo, bool registra, int mostraMensagem);
// The PDF merge is built in: nothing is copied; the registration step reports as above.
void InstalaPDFSplitMerge(int mostraMensagem);

// Merges the PDF files, in list order, into the temporary folder + `arquivo`;
// returns that path. Failures (a missing or damaged file) raise.
QString JuntaPDFs(const QStringList& arquivos, const QString& arquivo);

// Folder dialog component of the consoles.
class TSelecionaPasta {
public:
    QString Titulo;
    QString Pasta;  // start folder; the chosen folder after Execute
    bool Execute();
};
