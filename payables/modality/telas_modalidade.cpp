#include "payables/modality/telas_modalidade.h"

#include "payables/modality/pagina_modalidade.h"
#include "payables/modality/titulo_pagar_detalhe_modalidade.h"
#include "payables/titles/editor/titulo_pagar_detalhe.h"
#include "payables/telas_titulo_demo.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/screens.h>

#include <stdexcept>

namespace payables::modalidade {

namespace {

const char* kTitulo = "PE-9001";

// The list on the demo title, its editor shown on the title in edit state and
// the title's rejected row (Bradesco, CNAB 240) open in the modality form.
void abre(QWidget* app) {
    editorNoTitulo(app, kTitulo, [](TF_Titulo_Pagar_Detalhe& editor) {
        PaginaModalidade* pagina = editor.Modalidade;
        editor.PageControl1->setActivePage(pagina->TabSheet4);
        if (!pagina->Q_Titulo_Modalidade->Locate("VALOR", 150, {}))
            throw std::runtime_error("the demo title PE-9001 has no rejected row");
        pagina->SpeedButton2->Click();
    });
}

}  // namespace

void registraTelas() {
    ui::registerScreen({"TF_Titulo_Pagar_Detalhe_Modalidade",
                        "the demo title PE-9001 in its editor, its row rejected by the bank", abre});
}

}  // namespace payables::modalidade
