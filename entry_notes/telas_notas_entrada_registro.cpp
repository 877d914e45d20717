#include "entry_notes/telas_notas_entrada_registro.h"

#include "entry_notes/editor/nota_entrada_detalhe.h"
#include "entry_notes/list/nota_entrada.h"

#include <data/data.h>
#include <ui/dbgrid.h>
#include <ui/screens.h>

#include <QRadioButton>

#include <stdexcept>

namespace entry_notes {

namespace {

// The note list shown without a modal loop, its editor opened on the first
// note of a filter; the list is freed at the end.
void editorDaLista(QWidget* app, bool automatica) {
    auto* lista = F_NotaEntrada = TForm::Create<TF_NotaEntrada>(app);
    struct Libera {
        TF_NotaEntrada* form;
        ~Libera() {
            if (F_NotaEntrada == form) F_NotaEntrada = nullptr;
            form->Free();
        }
    } libera{lista};
    lista->Show();
    if (automatica) lista->RadioButton2->click();
    if (lista->MainTable->IsEmpty()) throw std::runtime_error("the entry-note list of company 1 shows no note");
    lista->B_Altera->Click();
}

}  // namespace

void registraTelas() {
    ui::registerScreen({"TF_NotaEntrada", {}, [](QWidget* app) { ui::showModal(app, &F_NotaEntrada); }});
    // "&Altera" of the list on its first service note.
    ui::registerScreen({"TF_NotaEntradaDetalhe", QStringLiteral("the entry-note list on its first service note"),
                        [](QWidget* app) { editorDaLista(app, false); }});
}

}  // namespace entry_notes
