// The exports of libTamblor.so: the host's session, "Faturamento de Entrada"
// and the shut-down.
#include "billing/list/faturamento_entrada.h"
#include "edoc/consoles/manager/edoc.h"
#include "edoc/coupons/nfce/global_library.h"
#include "framework/search/pesquisa_global5_report.h"
#include "invoices/certificates/rel_nota_avulsa_certificado_sanitario.h"
#include "shell/common/shell.h"
#include "shell/services/servicos_externos.h"
#include <host/plugin_abi.h>

namespace {

const shell::StartUp startUp{.afterSearchDialogs = [](QWidget* application) {
    if (!F_PesquisaGlobal5Report) F_PesquisaGlobal5Report = TForm::Create<TF_PesquisaGlobal5Report>(application);
    edoc::registraCriadorConsoleManager();
    certificados::registraImpressaoConsoles();
    shell::instalaServicosExternos();
}};

}  // namespace

// The point-of-sale connection is a second data module on the host's session.
KARVO_PLUGIN_EXPORT void DBSync(void*, hostdb::Session* handle, void*) {
    shell::DBSync(startUp, handle);
    if (!Global_Library) Global_Library = new TGlobal_Library(shell::application());
    Global_Library->conectar(handle);
}

KARVO_PLUGIN_EXPORT void Ex_F_Faturamento(void*, unsigned char modal) {
    shell::openScreen(startUp, F_FaturamentoEntrada, modal != 0);
}

KARVO_PLUGIN_EXPORT void LibExit() {
    delete Global_Library;
    shell::LibExit();
}
