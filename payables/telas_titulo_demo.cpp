/*
 * Puts the title list, and on request its editor, on one title and lends it to a callback. The
 * editor helper runs inside the list helper, so both share one list and one clean-up.
 */
#include "payables/telas_titulo_demo.h"

#include "payables/titles/editor/titulo_pagar_detalhe.h"
#include "payables/titles/list/titulo_pagar.h"

#include <data/data.h>
#include <ui/controls.h>

#include <stdexcept>

namespace payables {

void naListaDoTitulo(QWidget* app, const QString& numero, const std::function<void(TF_Titulo_Pagar&)>& abre) {
    auto* lista = F_Titulo_Pagar = TForm::Create<TF_Titulo_Pagar>(app);
    // The destructor does the clean-up, so it also runs when the title isn't found or the callback
    // throws. The editor is hidden before its list goes, and the global is reset only if it still
    // names this list.
    struct Libera {
        TF_Titulo_Pagar* f;
        ~Libera() {
            if (f->Detalhe) f->Detalhe->Hide();
            if (F_Titulo_Pagar == f) F_Titulo_Pagar = nullptr;
            f->Free();
        }
    } libera{lista};
    lista->Show();
    // The states are ticked before the search is clicked, so that open, settled and overdue titles
    // can all be located.
    lista->CheckBox_Abertos->setChecked(true);
    lista->CheckBox_Liquidados->setChecked(true);
    lista->CheckBox_Vencidos->setChecked(true);
    lista->B_Pesquisa->Click();
    if (!lista->Q_TituloPagar->Locate("NUMERO_TITULO", numero, {}))
        throw std::runtime_error(("the title list shows no title " + numero).toStdString());
    abre(*lista);
}

void editorNoTitulo(QWidget* app, const QString& numero, const std::function<void(TF_Titulo_Pagar_Detalhe&)>& acao) {
    naListaDoTitulo(app, numero, [&](TF_Titulo_Pagar& lista) {
        TF_Titulo_Pagar_Detalhe* editor = lista.Detalhe;
        editor->AtivaOuDesativa = true;
        // The editor works on the list's own query, so Edit acts on the row just located.
        editor->MainTable = lista.Q_TituloPagar;
        editor->MainTable->Edit();
        editor->Show();
        acao(*editor);
        // A dialog may already have posted or cancelled the row; Cancel is for one still being
        // changed.
        if (editor->MainTable->State() != dsBrowse) editor->MainTable->Cancel();
    });
}

}  // namespace payables
