#include "payables/telas_contas_pagar_registro.h"

#include "payables/modality/telas_modalidade.h"
#include "payables/titles/list/titulo_pagar.h"

#include <ui/screens.h>

namespace payables {

void registraTelas() {
    ui::registerScreen({"TF_Titulo_Pagar", {}, [](QWidget* app) { ui::showModal(app, &F_Titulo_Pagar); }});
    modalidade::registraTelas();
}

}  // namespace payables
