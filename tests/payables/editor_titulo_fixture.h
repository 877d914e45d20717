#pragma once
// The title list shown on every state and its editor shown, without a modal
// loop, on one demo title in edit; the pages' dialogs are driven through the
// scripted modal service.

#include "tests/payables/titulos_fixture.h"

#include "payables/titles/editor/titulo_pagar_detalhe.h"
#include "payables/titles/list/titulo_pagar.h"

#include <data/data.h>
#include <ui/controls.h>

namespace titulos_test {

class EditorTitulo : public TitulosTest {
protected:
    TF_Titulo_Pagar_Detalhe& editor(const QString& numero) {
        lista = F_Titulo_Pagar = TForm::Create<TF_Titulo_Pagar>(nullptr);
        lista->Show();
        lista->CheckBox_Vencidos->setChecked(true);
        lista->CheckBox_Liquidados->setChecked(true);
        lista->B_Pesquisa->Click();
        EXPECT_TRUE(lista->Q_TituloPagar->Locate("NUMERO_TITULO", numero, {})) << numero.toStdString();
        e = lista->Detalhe;
        e->AtivaOuDesativa = true;
        e->MainTable = lista->Q_TituloPagar;
        e->MainTable->Edit();
        e->Show();
        return *e;
    }
    void TearDown() override {
        if (lista) {
            if (e && e->MainTable && e->MainTable->State() != dsBrowse) e->MainTable->Cancel();
            lista->Free();
        }
        F_Titulo_Pagar = nullptr;
        TitulosTest::TearDown();
    }
    TQuery& linhaTitulo() { return *e->MainTable; }
    TF_Titulo_Pagar* lista = nullptr;
    TF_Titulo_Pagar_Detalhe* e = nullptr;
};

}  // namespace titulos_test
