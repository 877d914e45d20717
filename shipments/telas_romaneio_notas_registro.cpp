#include "shipments/telas_romaneio_notas_registro.h"

#include "shipments/notes/list/nota_faturada.h"

#include "framework/data_module/data_module_library.h"

#include <ui/screens.h>

namespace shipments {

namespace {

// The screen that opens the list lies outside the system: the demo's shipment
// stands in for its choice.
void abreNotas(QWidget* app, int romaneio) {
    DefineContexto(LeContextoRomaneio(*DataModule_Library->Database1->Handle(), romaneio));
    struct Limpa {
        ~Limpa() { LimpaContexto(); }
    } limpa;
    ui::showModal<TF_Nota_Faturada>(app, &F_Nota_Faturada);
}

}  // namespace

void registraTelas() {
    ui::registerScreen({"TF_Nota_Faturada", "the notes of the demo FRIG shipment 8801",
                        [](QWidget* app) { abreNotas(app, 8801); }});
    ui::registerScreen({"TF_Nota_Faturada_Revenda", "the notes of the demo reseller shipment 8802",
                        [](QWidget* app) { abreNotas(app, 8802); }});
    ui::registerScreen({"TF_Nota_Faturada_Outro_Ramo", "the notes of shipment 8803, of a company of another branch",
                        [](QWidget* app) { abreNotas(app, 8803); }});
    ui::registerScreen({"TF_Nota_Faturada_Vazio", "the empty demo shipment 8804",
                        [](QWidget* app) { abreNotas(app, 8804); }});
}

}  // namespace shipments
