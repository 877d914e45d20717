/*
 * Connects the manager console to its contingency and number-voiding dialogs. The EPEC list
 * reaches the console through an adapter that looks up the global F_eDoc at each call, while the
 * voiding button goes to inutilizarFacade, which picks a dialog by the active tab. Dialogs opened
 * here are modal and freed as soon as they close.
 */
#include "edoc/consoles/manager/dialogos_console.h"

#include "edoc/dialogs/contingencia_epec.h"
#include "edoc/cte/dialogs/inutilizacao_cte.h"
#include "edoc/consoles/component/edoc_nativo.h"
#include "edoc/consoles/shared/inutilizacao_edoc.h"
#include "edoc/consoles/manager/edoc.h"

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

// Shows a form modally and keeps `global` pointing at it only meanwhile. `limpa` is declared after
// `f` and so destroyed before it: the global is already null when the form is freed, even if
// ShowModal throws.
template <class F>
void mostraModal(TF_eDoc& console, F*& global) {
    std::unique_ptr<F, void (*)(F*)> f(TForm::Create<F>(&console), [](F* p) { p->Free(); });
    global = f.get();
    struct Limpa {
        F*& g;
        ~Limpa() { g = nullptr; }
    } limpa{global};
    f->ShowModal();
}

TF_Inutilizacao_CTe* F_Inutilizacao_CTe = nullptr;

}  // namespace

namespace edoc {

void ligaDialogosConsoleManager(TF_eDoc& f) {
    static ConsoleManagerEPEC adaptador;
    // The adapter is static because the EPEC side keeps using it after this function returns. The
    // resolver yields null while no console is open, so the pointer is to be tested on each use.
    defineConsoleEPEC([] { return F_eDoc ? &adaptador : nullptr; });
    f.defineComando(f.btnContingencia,
                    [&f] { abreContingenciaEPEC(&f, f.formaEmissaoAtual().descricao); });
    f.btnContingencia->setEnabled(true);
    f.defineComando(f.btnInutiliza, [&f] {
        f.RichProgresso->clear();
        f.inutilizarFacade();
    });
}

}  // namespace edoc

// The CT-e and trip tabs void CT-e numbers; the NF-e and NFS-e tabs open the
// document voiding dialog.
void TF_eDoc::inutilizarFacade() {
    if (PageControl1->ActivePage() == TabSheetMDFe) {
        MessageDlg("Falta Desenvolver!", mtWarning, mbOK);
        return;
    }
    if (telaCTeAtiva()) {
        ::mostraModal(*this, F_Inutilizacao_CTe);
        return;
    }
    // The type is set on the class, not on an instance, so it has to be in place before Create
    // builds the form: 1 on the NFS-e tab, 0 on the other tabs that get this far.
    TF_Inutilizacao_eDoc::setarTipoInutilizacao(PageControl1->ActivePage() == TabSheetNFSe ? 1 : 0);
    std::unique_ptr<TF_Inutilizacao_eDoc, void (*)(TF_Inutilizacao_eDoc*)> f(TForm::Create<TF_Inutilizacao_eDoc>(this),
                                                                           [](TF_Inutilizacao_eDoc* p) { p->Free(); });
    f->ShowModal();
}
