#include "entry_notes/telas_notas_entrada_registro.h"

#include "entry_notes/list/nota_entrada.h"

#include <ui/screens.h>

namespace entry_notes {

void registraTelas() {
    ui::registerScreen({"TF_NotaEntrada", {}, [](QWidget* app) { ui::showModal(app, &F_NotaEntrada); }});
}

}  // namespace entry_notes
