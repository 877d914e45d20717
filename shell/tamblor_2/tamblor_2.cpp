// The exports of libTamblor_2.so: the host's session, "Romaneio de Compra
// de Gado" and the shut-down.
#include "waybill_report/romaneio_compra_gado.h"
#include "shell/common/shell.h"

#include <host/plugin_abi.h>

namespace {

// This plug-in has no global forms beyond the shared ones.
const shell::StartUp startUp{};

}  // namespace

KARVO_PLUGIN_EXPORT void DBSync(void*, hostdb::Session* handle, void*) { shell::DBSync(startUp, handle); }

KARVO_PLUGIN_EXPORT void Ex_F_Romaneio_Compra_Gado(void*, unsigned char modal) {
    shell::openScreen(startUp, F_Romaneio_Compra_Gado, modal != 0);
}

KARVO_PLUGIN_EXPORT void LibExit() { shell::LibExit(); }
