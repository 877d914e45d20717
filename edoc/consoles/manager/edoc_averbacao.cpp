// The CT-e insurance endorsement of the document-manager console: after
// every CT-e send, resolve and cancellation, and from "Averbar Seguro" on
// the CT-e and trip tabs.
#include "edoc/consoles/manager/edoc.h"

#include "edoc/consoles/component/edoc_nativo.h"
#include "edoc/cte/insurance/averbacao_cte.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/services.h>

// Wires the two insurance buttons, one on the CT-e tab and one on the trip tab, and runs the
// endorsement over a selection of CT-e. Both buttons end in the same click handler, which picks
// the ticked CT-e itself, while averbarSeguroCTe takes a query its caller already holds. Both ways
// share one AverbacaoCTe, built on first use, which talks back to the form through callbacks.
void TF_eDoc::ligarAverbacao() {
    btnAverbarSeguroManual = edoc::botaoAverbarSeguro(TabSheetCTe, "btnAverbarSeguroManual");
    btnAverbarSeguro = edoc::botaoAverbarSeguro(TabSheetViagem, "btnAverbarSeguro");
    defineComando(btnAverbarSeguroManual, [this] { btnAverbarSeguroClick(btnAverbarSeguroManual); });
    defineComando(btnAverbarSeguro, [this] { btnAverbarSeguroClick(btnAverbarSeguro); });
}

edoc::seguro::AverbacaoCTe& TF_eDoc::averbacao() {
    // Q_CTeSelecionado must exist before the first call, since its session is read here. The
    // callbacks capture the form, so the object may not be used after it.
    if (!averbacao_) {
        edoc::seguro::ConsoleAverbacao c;
        c.log = [this](const QString& t, edoc::cte::CorLog k) {
            exibirLog(t, k == edoc::cte::CorLog::Verde ? clGreen : k == edoc::cte::CorLog::Vermelho ? clRed : clBlack);
        };
        c.remarcarSelecaoCTe = [this](TQuery* q) { remarcarSelecaoCTe(q); };
        c.atualizarStatusCTe = [this] { atualizarStatusCTe(); };
        c.dataServidor = [] { return DataHoraServidor(); };
        c.empresa = [this] { return empresaAtual(); };
        averbacao_ = std::make_shared<edoc::seguro::AverbacaoCTe>(Q_CTeSelecionado->session(), Q_CTeSelecionado, c);
    }
    return *averbacao_;
}

void TF_eDoc::averbarSeguroCTe(TQuery* ctes, bool atualizarStatus) {
    // The CT-e's situations as the operation before left them.
    if (ctes && ctes->Active()) {
        // Only an open query is reopened; a null or closed one is passed on as it came.
        ctes->Close();
        ctes->Open();
    }
    averbacao().averbarSeguroCTe(ctes, atualizarStatus);
}

void TF_eDoc::btnAverbarSeguroClick(QObject*) {
    if (FSemControle) {
        MessageDlg(QString::fromUtf8("Atenção! \"Não poder ser efetuada a Averbação do Documento Fiscal\"! Processo sem "
                                     "Controle."),
                   mtWarning, mbOK);
        return;
    }
    RichProgresso->clear();
    RichProgresso->setProperty("temLinha", false);
    exibirLog(QString::fromUtf8("Iniciando processo de Averbação Seguro CTe..."), clBlack);
    try {
        averbacao().averbarSeguroCTe(selecionarCTe(), false);
    } catch (const EAbort&) {
    } catch (const std::exception&) {
    }
}
