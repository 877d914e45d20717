/*
 * Answers the coupon engine's calls on the console: message boxes and files are handled here, and
 * whatever belongs to the form goes through the hooks in ganchos_. The engine is built by cupons()
 * and receives `this` as its interface, so the object must stay in place while the engine is in
 * use. Hooks may be left empty; a call to an empty one does nothing or falls back to a default.
 */
#include "edoc/consoles/shared/cupons_console.h"

#include "edoc/coupons/nfce/global_library.h"
#include "framework/routines/files.h"

#include <data/query.h>
#include <hostdb/hostdb.h>
#include <ui/services.h>

#include <QCoreApplication>

namespace edoc {

CuponsConsole::CuponsConsole(Ganchos ganchos) : ganchos_(std::move(ganchos)) {}

CuponsConsole::~CuponsConsole() = default;

pdv::CuponsPDV& CuponsConsole::cupons() {
    if (!cupons_) {
        // This query is never executed; it only gives access to the session behind Data_Base.
        TQuery q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        hostdb::Session& compartilhada = q.session();
        // The connection is chosen once: an engine built while Global_Library was disconnected
        // stays on the shared session.
        hostdb::Session* pdv = Global_Library && Global_Library->Conexao->Connected() ? Global_Library->sessao()
                                                                                    : &compartilhada;
        cupons_ = std::make_unique<pdv::CuponsPDV>(compartilhada, *pdv, compartilhada.path(), this);
    }
    return *cupons_;
}

void CuponsConsole::erro(const QString& texto) { MessageDlg(texto, mtError, mbOK); }

void CuponsConsole::informacao(const QString& texto) { MessageDlg(texto, mtInformation, mbOK); }

void CuponsConsole::aviso(const QString& texto) { MessageDlg(texto, mtWarning, mbOK); }

bool CuponsConsole::confirmar(const QString& texto) {
    // Closing the box in another way than with Yes counts as a refusal.
    return MessageDlg(texto, mtConfirmation, mbYesNo) == mrYes;
}

bool CuponsConsole::abrirArquivo(const QString& caminho) { return AbreArquivo(caminho); }

// Repaints without user input: the console cannot be closed under a running operation.
void CuponsConsole::processarMensagens() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

bool CuponsConsole::verificarCertificadoVencido(const QString& retorno) {
    // The base version is named in full, because a plain call would come back to this override.
    return ganchos_.certificadoVencido ? ganchos_.certificadoVencido(retorno)
                                       : pdv::InterfaceConsolePDV::verificarCertificadoVencido(retorno);
}

void CuponsConsole::definirAmbiente(const QString& texto) {
    if (ganchos_.ambiente) ganchos_.ambiente(texto);
}

void CuponsConsole::selecionarModoFSDA() {
    if (ganchos_.modoFSDA) ganchos_.modoFSDA();
}

QString CuponsConsole::ambiente() { return ganchos_.lerAmbiente ? ganchos_.lerAmbiente() : QString(); }

void CuponsConsole::exibirLog(const QString& texto, pdv::CorFita cor) {
    if (ganchos_.log) ganchos_.log(texto, cor);
}

void CuponsConsole::limparProgresso() {
    if (ganchos_.limparProgresso) ganchos_.limparProgresso();
}

bool CuponsConsole::imprimirArquivo(const QString& caminho) { return ImprimeArquivo(caminho); }

}  // namespace edoc
