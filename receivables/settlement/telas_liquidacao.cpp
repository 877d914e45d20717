/*
 * Registers screens by name, each with a function that builds and opens it under the given owner
 * widget. The cheque and conversion dialogs are not built here: liquidaDemo drives the settlement
 * screen up to its button, and the settlement type passed in decides which dialog is reached. The
 * other entries create their form directly.
 */
#include "receivables/settlement/telas_liquidacao.h"

#include "receivables/settlement/recebimento_titulo.h"
#include "receivables/settlement/cheques/configuracao_porta.h"
#include "receivables/settlement/cheques/regras_cheque.h"
#include "receivables/promissory/rel_nota_promissoria.h"

#include "framework/routines/clausula_in.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>

#include <ui/screens.h>

namespace receivables {

namespace {

// The settlement screen on the open titles of demo client 93102, its three
// LQ-128xx titles marked, with the settlement type typed: "&Baixar" opens its dialog.
void liquidaDemo(QWidget* app, const char* tipo) {
    TF_Recebimento_Titulo f(app);
    f.Show();
    // The handlers are called directly after their fields are set. The filter must be complete
    // before b_executa runs, and the query must have its rows before the loop below can mark any.
    f.ComboBox1->setItemIndex(2);
    f.ComboBox1Change(f.ComboBox1);
    f.Edit2->setText("93102");
    f.Edit2Exit(f.Edit2);
    f.Edit_Mes->setText("0");
    f.b_executa->Click();
    f.Edit3->setText(tipo);
    f.Edit3Exit(f.Edit3);
    TQuery* q = f.Q_Titulo_Aberto;
    // The mark applies to the row the query stands on, so the loop has to move the query's own
    // cursor.
    for (q->First(); !q->Eof(); q->Next())
        if (q->FieldByName("NUMERO_TITULO")->AsString().startsWith("LQ-128")) f.DBGrid3->SelectedRows.setCurrentRowSelected(true);
    ui::guarded(f.b_baixar, [&] { f.b_baixar->Click(); });
}

}  // namespace

void registraTelasLiquidacao() {
    ui::registerScreen({"TF_Recebimento_Titulo_Cheque", {}, [](QWidget* app) { liquidaDemo(app, "12"); }});
    ui::registerScreen({"TF_Recebimento_Titulo_Conversao", {}, [](QWidget* app) { liquidaDemo(app, "16"); }});
    ui::registerScreen({"TF_RRelatorioNotaPromissoria", {}, [](QWidget* app) {
                            // Key 0 is cleared so that 12804 is its one entry, and the query is
                            // closed and reopened afterwards so that it reads the new list.
                            LimpaClausulaIn(0);
                            InsereClausulaIn(0, 12804);
                            TF_RRelatorioNotaPromissoria r(app);
                            r.Q_Relatorio->Close();
                            r.Q_Relatorio->Open();
                            r.Preview();
                        },
                        "TF_Preview"});
    ui::registerScreen({"TF_ConfiguracaoPorta", "the cheque reader's default line settings", [](QWidget* app) {
                            TF_ConfiguracaoPorta f(app);
                            f.mostra(cheques::ConfiguracaoPadrao());
                            f.ShowModal();
                        }});
    ui::registerScreen({"TF_Recebimento_Titulo", {}, [](QWidget* app) {
                            TF_Recebimento_Titulo f(app);
                            f.ShowModal();
                        }});
}

}  // namespace receivables
