#include "purchase/telas_compra_registro.h"

#include "purchase/login/login_ordem_compra.h"

#include <ui/screens.h>

namespace purchase {

void registraTelas() {
    ui::registerScreen({"TF_LoginOrdemCompra", {}, [](QWidget* app) { loginOrdemCompra(app); }});
}

}  // namespace purchase
