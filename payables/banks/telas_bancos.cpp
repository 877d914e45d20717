/*
 * Registers the bank forms by name, each with a function that opens it on demo data. The list form
 * comes first in each of them, because the editor and the dialogs work on its table. Screens that
 * lie behind a button of the editor go through noBanco, which opens list and editor, runs the
 * action and takes both down again.
 */
#include "payables/banks/telas_bancos.h"

#include "payables/banks/banco.h"
#include "payables/banks/banco_config_boleto.h"
#include "payables/banks/banco_detalhe_cheque.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/screens.h>

#include <functional>
#include <stdexcept>

namespace payables::bancos {

namespace {

// The registry on the demo's Banco do Brasil, its editor open; `acao` runs there.
void noBanco(QWidget* app, const std::function<void(TF_BancoDetalhe&)>& acao) {
    auto* lista = TForm::Create<TF_Banco>(app);
    struct Libera {
        TF_Banco* f;
        ~Libera() {
            // Hidden before the list is freed, and also when acao throws; Detalhe may still be
            // null if the throw came earlier.
            if (f->Detalhe) f->Detalhe->Hide();
            f->Free();
        }
    } libera{lista};
    lista->Show();
    // The table must stand on the bank's row before the editor is attached to it; without that row
    // the screen fails with an exception.
    if (!lista->MainTable->Locate("CODIGO_BANCO", 1, {})) throw std::runtime_error("the demo has no bank 1");
    TF_BancoDetalhe* d = lista->Detalhe;
    // The editor gets the list's own table, so both share one current row, and it is wired up
    // before being shown.
    d->DS_MainTable->setDataSet(lista->MainTable);
    d->MainTable = lista->MainTable;
    d->Show();
    acao(*d);
}

}  // namespace

void registraTelas() {
    ui::registerScreen({"TF_Banco", "the banks of the demo", [](QWidget* app) {
                            auto* f = TForm::Create<TF_Banco>(app);
                            f->ShowModal();
                            f->Free();
                        }});
    ui::registerScreen({"TF_BancoDetalhe", "the demo's Banco do Brasil with its field map", [](QWidget* app) {
                            auto* lista = TForm::Create<TF_Banco>(app);
                            lista->Show();
                            // Unlike noBanco, a demo without bank 1 raises no error here: the list
                            // is just freed.
                            if (lista->MainTable->Locate("CODIGO_BANCO", 1, {})) lista->B_Altera->Click();
                            lista->Free();
                        }});
    ui::registerScreen({"TF_BancoConfigBoleto", "a row of Banco do Brasil's field map", [](QWidget* app) {
                            noBanco(app, [](TF_BancoDetalhe& d) { d.SpeedButton3->Click(); });
                        }});
    ui::registerScreen({"TF_BancoCopiaConfigBoleto", "the copy of Banco do Brasil's field map",
                        [](QWidget* app) { noBanco(app, [](TF_BancoDetalhe& d) { d.SpeedButton6->Click(); }); }});
    ui::registerScreen({"TF_BancoNomeProcedureBoleto", "Banco do Brasil's slip-print routine",
                        [](QWidget* app) { noBanco(app, [](TF_BancoDetalhe& d) { d.B_Boleto->Click(); }); }});
    ui::registerScreen({"TF_BancoDetalheCheque", "Banco do Brasil's cheque layout",
                        [](QWidget* app) { noBanco(app, [](TF_BancoDetalhe& d) { d.B_Cheque->Click(); }); }});
    ui::registerScreen({"TF_BancoDetalheChequeValores", "the value's position on Banco do Brasil's cheque",
                        [](QWidget* app) {
                            noBanco(app, [](TF_BancoDetalhe& d) {
                                auto* c = TForm::Create<TF_BancoDetalheCheque>(&d);
                                c->Show();
                                // Opens the value dialog modally, so the cheque form is freed only
                                // after that dialog has closed.
                                c->SpeedButton1->Click();
                                c->Free();
                            });
                        }});
}

}  // namespace payables::bancos
