/*
 * Fills the screen registry with the openers of the payable screens, each a name, a text saying
 * what it is shown on and a lambda run with the application widget. Most lambdas go through
 * editorNoTitulo or naListaDoTitulo, which bring the editor or the list onto a demo title, and
 * then click the button a user would click. Those helpers free the list and its editor as soon as
 * the callback returns, so a dialog has to be opened and finished inside the callback.
 */
#include "payables/telas_contas_pagar_registro.h"

#include "payables/banks/telas_bancos.h"
#include "payables/modality/telas_modalidade.h"
#include "payables/telas_titulo_demo.h"
#include "payables/titles/attachments/titulo_pagar_detalhe_anexos.h"
#include "payables/titles/cost_split/titulo_pagar_detalhe_custo.h"
#include "payables/titles/editor/titulo_pagar_detalhe.h"
#include "payables/titles/instalments/gerar_parcelas_contas_pagar.h"
#include "payables/titles/list/titulo_pagar.h"
#include "payables/titles/occurrences/titulo_pagar_detalhe_ocorrencia.h"
#include "payables/titles/origin/vencimentos_nota_entrada.h"
#include "payables/titles/receipts/recibos_pagar.h"

#include "framework/data_module/data_module_library.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/screens.h>

#include <functional>
#include <stdexcept>

namespace payables {

namespace {

// The page is looked up by its Qt object name among the editor's descendants. The string must
// therefore follow a renamed tab sheet: the compiler can't notice a mismatch, and findChild then
// yields null.
void abreNaPagina(TF_Titulo_Pagar_Detalhe& e, const char* pagina) {
    e.PageControl1->setActivePage(e.findChild<TTabSheet*>(pagina));
}

}  // namespace

void registraTelas() {
    // This opener hands showModal the address of the form's global, whereas the entry-note screen
    // below creates its form itself and passes the pointer.
    ui::registerScreen({"TF_Titulo_Pagar", {}, [](QWidget* app) { ui::showModal(app, &F_Titulo_Pagar); }});
    ui::registerScreen({"TF_Titulo_Pagar_Detalhe_Custo", QStringLiteral("\"M&odifica\" of a cost row of title RT-4001"),
                        [](QWidget* app) {
                            editorNoTitulo(app, "RT-4001", [](TF_Titulo_Pagar_Detalhe& e) {
                                abreNaPagina(e, "TabSheet2");
                                // No cost row is located first, so the click works on the row the
                                // page stands on once it is open.
                                e.Custo->b_modifica->Click();
                            });
                        }});
    ui::registerScreen({"TF_GerarParcelasContasPagar", QStringLiteral("\"G&erar Parcelas\" of title 123-1/3"),
                        [](QWidget* app) {
                            // No page is brought forward here, as the button is reached directly
                            // through the editor.
                            editorNoTitulo(app, "123-1/3", [](TF_Titulo_Pagar_Detalhe& e) { e.b_parcela->Click(); });
                        }});
    ui::registerScreen({"TF_Titulo_Pagar_Detalhe_Ocorrencia", QStringLiteral("\"Adiciona\" of the occurrences of RT-4002"),
                        [](QWidget* app) {
                            editorNoTitulo(app, "RT-4002", [](TF_Titulo_Pagar_Detalhe& e) {
                                abreNaPagina(e, "TabOcorrencias");
                                e.Ocorrencias->b_add_ocorrencia->Click();
                            });
                        }});
    ui::registerScreen({"TF_Titulo_Pagar_Ocorrencia", QStringLiteral("the observation of the first occurrence of RT-4002"),
                        [](QWidget* app) {
                            editorNoTitulo(app, "RT-4002", [](TF_Titulo_Pagar_Detalhe& e) {
                                abreNaPagina(e, "TabOcorrencias");
                                TQuery* q = e.Ocorrencias->Q_HistoricoOcorrencia;
                                // This dialog is filled by hand instead of through a button. The
                                // text comes from the row the history query stands on, and must be
                                // set before ShowModal, which returns only once the dialog is
                                // closed.
                                e.Ocorrencias->F_Titulo_Pagar_Ocorrencia->mObservacao->setText(
                                    q->FieldByName("OBSERVACAO")->AsString());
                                e.Ocorrencias->F_Titulo_Pagar_Ocorrencia->ShowModal();
                            });
                        }});
    ui::registerScreen({"TF_Titulo_Pagar_Detalhe_Anexos", QStringLiteral("\"&Modifica\" of the attachment of RT-4001"),
                        [](QWidget* app) {
                            editorNoTitulo(app, "RT-4001", [](TF_Titulo_Pagar_Detalhe& e) {
                                abreNaPagina(e, "tabAnexos");
                                e.Anexos->B_ModificaAnexos->Click();
                            });
                        }});
    ui::registerScreen({"TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada",
                        QStringLiteral("the attachments of entry note 5001, from its title 5001/1"), [](QWidget* app) {
                            editorNoTitulo(app, "5001/1", [](TF_Titulo_Pagar_Detalhe& e) {
                                // The note's internal sequence is read from the title's own row,
                                // so title 5001/1 must carry SEQUENCIAL_NOTA_ENTRADA for its
                                // note's attachments to be found.
                                e.Anexos->AnexosNotaEntrada(e.MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->Value());
                            });
                        }});
    // "&Altera" of the list on the title with three payments, one reversed.
    ui::registerScreen({"TF_Titulo_Pagar_Detalhe", "the payable-title list on HP-9001", [](QWidget* app) {
                            // Started from the list and not through editorNoTitulo, which would
                            // already have put the row in edit state and shown the editor before
                            // the button was clicked.
                            naListaDoTitulo(app, "HP-9001", [](TF_Titulo_Pagar& l) { l.B_Altera->Click(); });
                        }});
    // "&Vencimentos" of the entry note 7070, paid by two titles.
    ui::registerScreen({"TF_Titulo_Pagar_Vencimentos_Notas_Entrada", "the entry note 7070", [](QWidget* app) {
                            auto* f = TForm::Create<TF_Titulo_Pagar_Vencimentos_Notas_Entrada>(app);
                            // The note must be set before the form is shown. MIN makes the query
                            // give one row in every case: with sequences 12 and 40 both numbered
                            // 7070 it picks 12, and with no such note it gives NULL, which a null
                            // QVariant turns into 0.
                            f->pb_Sequencial_Nota_Entrada =
                                DataModule_Library->Database1->Handle()
                                    ->scalar("SELECT MIN(SEQUENCIAL_NOTA_ENTRADA) FROM KARVO_MAT.NOTA_ENTRADA "
                                             " WHERE NOTA_ENTRADA = 7070")
                                    .toInt();
                            ui::showModal(f);
                            f->Free();
                            // Cleared after Free so that the global can't be left pointing at the
                            // deleted form.
                            F_Titulo_Pagar_Vencimentos_Notas_Entrada = nullptr;
                        }});
    // The receipts' date, as layouts C and D ask it.
    ui::registerScreen({"TF_Titulo_Pagar_DataPagamento", "the payable-title list", [](QWidget* app) {
                            // The date dialog is reached through the list, which has to stay alive
                            // until ShowModal returns.
                            naListaDoTitulo(app, "HP-9001", [](TF_Titulo_Pagar& l) { l.DataPagamento->ShowModal(); });
                        }});
    modalidade::registraTelas();
    bancos::registraTelas();
}

}  // namespace payables
