#include "invoices/telas_notas_avulsas_registro.h"

#include "invoices/list/nota_avulsa.h"

#include <ui/screens.h>

namespace invoices {

void registraTelas() {
    ui::registerScreen({"TF_Nota_Avulsa", {}, [](QWidget* app) { ui::showModal<TF_Nota_Avulsa>(app); }});
}

}  // namespace invoices
