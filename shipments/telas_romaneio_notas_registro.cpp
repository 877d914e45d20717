#include "shipments/telas_romaneio_notas_registro.h"

#include "shipments/notes/list/nota_faturada.h"

#include "framework/data_module/data_module_library.h"
#include "framework/routines/u_karvo_lookups.h"

#include <hostdb/hostdb.h>
#include <ui/screens.h>

namespace shipments {

namespace {

// The screen that chooses the shipment lies outside the system: the current
// company's first shipment stands in for its choice, or the one that
// KARVO_ROMANEIO names.
void abreNotas(QWidget* app) {
    hostdb::Session& s = *DataModule_Library->Database1->Handle();
    bool ok = false;
    const qlonglong escolhido = qEnvironmentVariable("KARVO_ROMANEIO").toLongLong(&ok);
    const QVariant romaneio =
        ok ? QVariant(escolhido)
           : s.scalar("SELECT MIN(SEQUENCIAL_ROMANEIO) FROM KARVO_VEN.ROMANEIO WHERE CODIGO_EMPRESA = :E",
                      {{"E", EmpresaAtual()}});
    DefineContexto(LeContextoRomaneio(s, romaneio, EmpresaAtual()));
    struct Limpa {
        ~Limpa() { LimpaContexto(); }
    } limpa;
    ui::showModal<TF_Nota_Faturada>(app, &F_Nota_Faturada);
}

}  // namespace

void registraTelas() {
    ui::registerScreen({"TF_Nota_Faturada",
                        "the notes of the company's first shipment (demo: 1 FRIG 8801, 2 reseller 8802, 3 another "
                        "branch 8803), or of the shipment KARVO_ROMANEIO names (8804: empty)",
                        abreNotas});
}

}  // namespace shipments
