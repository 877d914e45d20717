#include "purchase/telas_compra_registro.h"

#include "purchase/login/autentica_senha.h"
#include "purchase/login/login_ordem_compra.h"

#include <ui/screens.h>

namespace purchase {

void registraTelas() {
    ui::registerScreen({"TF_LoginOrdemCompra", {}, [](QWidget* app) { loginOrdemCompra(app); }});
    // The e-mail password prompt, as the order's e-mail asks it.
    ui::registerScreen({"TF_AutenticaSenha", {}, [](QWidget* app) {
                            TF_AutenticaSenha* f = nullptr;
                            ui::showModal(app, &f);
                        }});
}

}  // namespace purchase
