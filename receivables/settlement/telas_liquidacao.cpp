#include "receivables/settlement/telas_liquidacao.h"

#include "receivables/settlement/recebimento_titulo.h"

#include <ui/screens.h>

namespace receivables {

void registraTelasLiquidacao() {
    ui::registerScreen({"TF_Recebimento_Titulo", {}, [](QWidget* app) {
                            TF_Recebimento_Titulo f(app);
                            f.ShowModal();
                        }});
}

}  // namespace receivables
