#include "purchase/telas_ordem_compra_registro.h"

#include "purchase/login/autentica_senha.h"

#include <ui/screens.h>

namespace purchase {

void registraTelas() {
    // The e-mail password prompt, as the order's e-mail asks it.
    ui::registerScreen({"TF_AutenticaSenha", {}, [](QWidget* app) {
                            TF_AutenticaSenha* f = nullptr;
                            ui::showModal(app, &f);
                        }});
}

}  // namespace purchase
