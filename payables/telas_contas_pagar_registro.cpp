#include "payables/telas_contas_pagar_registro.h"

#include "payables/titles/list/titulo_pagar.h"
#include "payables/titles/origin/vencimentos_nota_entrada.h"
#include "payables/titles/receipts/recibos_pagar.h"

#include "framework/data_module/data_module_library.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/screens.h>

namespace payables {

namespace {

// The list shown with every state, on one title of the demo.
void naLista(QWidget* app, const char* numero, const std::function<void(TF_Titulo_Pagar&)>& abre) {
    TF_Titulo_Pagar* lista = TForm::Create<TF_Titulo_Pagar>(app);
    F_Titulo_Pagar = lista;
    struct Libera {
        TF_Titulo_Pagar* f;
        ~Libera() {
            f->Free();
            F_Titulo_Pagar = nullptr;
        }
    } libera{lista};
    lista->Show();
    lista->CheckBox_Abertos->setChecked(true);
    lista->CheckBox_Liquidados->setChecked(true);
    lista->CheckBox_Vencidos->setChecked(true);
    lista->B_Pesquisa->Click();
    lista->Q_TituloPagar->Locate("NUMERO_TITULO", numero, {});
    abre(*lista);
}

}  // namespace

void registraTelas() {
    ui::registerScreen({"TF_Titulo_Pagar", {}, [](QWidget* app) { ui::showModal(app, &F_Titulo_Pagar); }});
    // "&Altera" of the list on the title with three payments, one reversed.
    ui::registerScreen({"TF_Titulo_Pagar_Detalhe", "the payable-title list on HP-9001", [](QWidget* app) {
                            naLista(app, "HP-9001", [](TF_Titulo_Pagar& l) { l.B_Altera->Click(); });
                        }});
    // "&Vencimentos" of the entry note 7070, paid by two titles.
    ui::registerScreen({"TF_Titulo_Pagar_Vencimentos_Notas_Entrada", "the entry note 7070", [](QWidget* app) {
                            auto* f = TForm::Create<TF_Titulo_Pagar_Vencimentos_Notas_Entrada>(app);
                            f->pb_Sequencial_Nota_Entrada =
                                DataModule_Library->Database1->Handle()
                                    ->scalar("SELECT MIN(SEQUENCIAL_NOTA_ENTRADA) FROM KARVO_MAT.NOTA_ENTRADA "
                                             " WHERE NOTA_ENTRADA = 7070")
                                    .toInt();
                            ui::showModal(f);
                            f->Free();
                            F_Titulo_Pagar_Vencimentos_Notas_Entrada = nullptr;
                        }});
    // The receipts' date, as layouts C and D ask it.
    ui::registerScreen({"TF_Titulo_Pagar_DataPagamento", "the payable-title list", [](QWidget* app) {
                            naLista(app, "HP-9001", [](TF_Titulo_Pagar& l) { l.DataPagamento->ShowModal(); });
                        }});
}

}  // namespace payables
