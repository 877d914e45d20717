// The exports of libTamblor.so: the host's session, "Faturamento de Entrada"
// and the shut-down.
#include "faturamento_entrada.h"
#include "pesquisa_global5_report.h"
#include "shell.h"

#include <host/plugin_abi.h>

namespace {

void start() {
    shell::start({.afterSearchDialogs = [](QWidget* application) {
        F_PesquisaGlobal5Report = TForm::Create<TF_PesquisaGlobal5Report>(application);
    }});
}

}  // namespace

KARVO_PLUGIN_EXPORT void DBSync(void*, hostdb::Session* handle, void*) {
    start();
    shell::DBSync(handle);
}

KARVO_PLUGIN_EXPORT void Ex_F_Faturamento(void*, unsigned char modal) {
    start();
    shell::openScreen(F_FaturamentoEntrada, modal != 0);
}

KARVO_PLUGIN_EXPORT void LibExit() {
    if (shell::started()) shell::LibExit();
}
