#include "payables/modality/telas_modalidade.h"

#include "payables/modality/pagina_modalidade.h"
#include "payables/modality/titulo_pagar_detalhe_modalidade.h"
#include "payables/titles/editor/titulo_pagar_detalhe.h"
#include "payables/titles/list/titulo_pagar.h"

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
    auto* lista = F_Titulo_Pagar = TForm::Create<TF_Titulo_Pagar>(app);
    struct Libera {
        TF_Titulo_Pagar* f;
        ~Libera() {
            if (f->Detalhe) f->Detalhe->Hide();
            if (F_Titulo_Pagar == f) F_Titulo_Pagar = nullptr;
            f->Free();
        }
    } libera{lista};
    lista->Show();
    lista->CheckBox_Abertos->setChecked(true);
    lista->CheckBox_Vencidos->setChecked(true);
    lista->B_Pesquisa->Click();
    TQuery* q = lista->Q_TituloPagar;
    if (!q->Locate("NUMERO_TITULO", kTitulo, {})) throw std::runtime_error("the demo title PE-9001 is not listed");
    TF_Titulo_Pagar_Detalhe* editor = lista->Detalhe;
    editor->MainTable = q;
    q->Edit();
    editor->Show();
    PaginaModalidade* pagina = editor->Modalidade;
    editor->PageControl1->setActivePage(pagina->TabSheet4);
    if (!pagina->Q_Titulo_Modalidade->Locate("VALOR", 150, {}))
        throw std::runtime_error("the demo title PE-9001 has no rejected row");
    pagina->SpeedButton2->Click();
}

}  // namespace

void registraTelas() {
    ui::registerScreen({"TF_Titulo_Pagar_Detalhe_Modalidade",
                        "the demo title PE-9001 in its editor, its row rejected by the bank", abre});
}

}  // namespace payables::modalidade
