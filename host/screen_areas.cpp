/*
 * Registers the screens of the areas linked into the host and supplies the shell's start-up hook.
 * karvo-screen calls registraTelas before it looks a class name up, because a screen whose area
 * has not registered is neither found nor listed. screenStartUp then goes to the shell's DBSync,
 * so its callback runs as part of the session hand-over.
 */
#include "host/screen_areas.h"
#include "billing/telas_faturamento_registro.h"
#include "edoc/consoles/component/edoc_nativo.h"
#include "edoc/dialogs/telas_edoc_registro.h"
#include "edoc/consoles/manager/edoc.h"
#include "edoc/prints/cte_documents/impressao_documentos_cte.h"
#include "edoc/prints/document_print/imprime_documento.h"
#include "edoc/prints/layouts/layout_nota_fiscal.h"
#include "entry_notes/telas_notas_entrada_registro.h"
#include "framework/telas_framework_registro.h"
#include "framework/search/pesquisa_global5_report.h"
#include "shell/services/monitoring/instalacao.h"
#include "integrations/monitoring_ravex/telas_ravex.h"
#include "invoices/telas_notas_avulsas_registro.h"
#include "payables/telas_contas_pagar_registro.h"
#include "purchase/telas_compra_registro.h"
#include "receivables/telas_contas_receber_registro.h"
#include "shell/services/servicos_externos.h"
#include "shipments/telas_romaneio_notas_registro.h"
#include "waybill_report/telas_romaneio_registro.h"

namespace host {

// A new area needs its own call here. Linking its header in is not enough to make its screens
// findable by class name.
void registraTelas() {
    fw::registraTelas();
    billing::registraTelas();
    edoc::registraTelas();
    edoc::registraTelasConsole();
    edoc::registraTelasConsoleManager();
    edoc::registraTelasImpressaoDocumentos();
    edoc::registraTelasLayoutNotaFiscal();
    edoc::registraTelasDocumentosCTe();
    entry_notes::registraTelas();
    invoices::registraTelas();
    payables::registraTelas();
    purchase::registraTelas();
    receivables::registraTelas();
    shipments::registraTelas();
    waybill::registraTelas();
    integracao::monitoramento::registraTelas();
    integracao::monitoramento::ravex::registraTelas();
}

// The object is a function-local static, so the returned reference stays valid for the whole
// process.
const shell::StartUp& screenStartUp() {
    static const shell::StartUp startUp{.afterSearchDialogs = [](QWidget* application) {
        // The test for an existing form keeps a second start-up from replacing the global and
        // leaving the first form behind it.
        if (!F_PesquisaGlobal5Report) F_PesquisaGlobal5Report = TForm::Create<TF_PesquisaGlobal5Report>(application);
        shell::instalaServicosExternos();
    }};
    return startUp;
}

}  // namespace host
