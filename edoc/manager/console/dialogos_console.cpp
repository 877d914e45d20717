/*
 * Connects the console's contingency and voiding buttons to their dialogs.
 * ligaDialogosConsoleManager installs the commands, and the voiding one picks its dialog by the
 * active tab when clicked. The EPEC list reaches the console through an adapter that looks up
 * F_eDoc on every call, so it yields null or does nothing once no console is open.
 */
#include "edoc/manager/console/dialogos_console.h"

#include "edoc/dialogs/contingencia_epec.h"
#include "edoc/dialogs/inutilizacao_cte.h"
#include "edoc/console/edoc_nativo.h"
#include "edoc/manager/console/edoc.h"

#include <ui/controls.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QTextEdit>

#include <memory>

namespace {

// The open console as the EPEC list uses it.
struct ConsoleManagerEPEC : IConsoleResolveEPEC {
    QTextEdit* painelLog() override { return F_eDoc ? F_eDoc->RichProgresso : nullptr; }
    TQuery* nfeSelecionada() override { return F_eDoc ? F_eDoc->Q_NFeSelecionada : nullptr; }
    void resolverNFeFacade(TQuery* Q_Notas) override {
        if (F_eDoc) F_eDoc->resolverNFeFacade(Q_Notas);
    }
};

template <class F>
void mostraModal(TF_eDoc& console, F*& global) {
    std::unique_ptr<F, void (*)(F*)> f(TForm::Create<F>(&console), [](F* p) { p->Free(); });
    global = f.get();
    // Declared after f and so destroyed first: the global is cleared before the form is freed,
    // even if ShowModal throws.
    struct Limpa {
        F*& g;
        ~Limpa() { g = nullptr; }
    } limpa{global};
    f->ShowModal();
}

TF_Inutilizacao_CTe* F_Inutilizacao_CTe = nullptr;

std::function<void(TF_eDoc&)>& inutilizacaoDocumentos() {
    static std::function<void(TF_eDoc&)> f;
    return f;
}

// The CT-e and trip tabs void CT-e numbers; the other tabs' voiding is the
// document voiding dialog's.
void inutilizarFacade(TF_eDoc& f) {
    if (f.PageControl1->ActivePage() == f.TabSheetMDFe) {
        MessageDlg("Falta Desenvolver!", mtWarning, mbOK);
        return;
    }
    if (f.telaCTeAtiva()) {
        mostraModal(f, F_Inutilizacao_CTe);
    } else if (inutilizacaoDocumentos()) {
        // This branch runs only when a handler was installed through defineInutilizacaoDocumentos;
        // an empty std::function would throw when called.
        inutilizacaoDocumentos()(f);
    } else {
        MessageDlg(QString::fromUtf8("A inutilização de NF-e e NFS-e ainda não está disponível neste console."),
                   mtWarning, mbOK);
    }
}

}  // namespace

namespace edoc {

void defineInutilizacaoDocumentos(std::function<void(TF_eDoc&)> inutiliza) {
    inutilizacaoDocumentos() = std::move(inutiliza);
}

void ligaDialogosConsoleManager(TF_eDoc& f) {
    // Static because the registered function hands out its address long after this call has
    // returned.
    static ConsoleManagerEPEC adaptador;
    defineConsoleEPEC([] { return F_eDoc ? &adaptador : nullptr; });
    f.defineComando(f.btnContingencia,
                    [&f] { abreContingenciaEPEC(&f, f.formaEmissaoAtual().descricao); });
    f.btnContingencia->setEnabled(true);
    f.defineComando(f.btnInutiliza, [&f] { inutilizarFacade(f); });
}

}  // namespace edoc
