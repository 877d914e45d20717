/*
 * Registers the entry-note screens under their form names, each with a lambda that brings it up on
 * demo data. Most go through editorDaLista, which shows the list, applies a filter and either
 * clicks the list's edit button or builds the editor and hands it to a callback that opens one
 * dialog. The forms are reached through global pointers, so the guards clear these as they free
 * the list and editor. The two NF-e screens skip the list and find their notes through notaDemo. A
 * screen whose demo data is absent throws instead of showing an empty form.
 */
#include "entry_notes/telas_notas_entrada_registro.h"

#include "entry_notes/due_dates/telas_vencimentos.h"
#include "entry_notes/editor/nota_entrada_detalhe.h"
#include "entry_notes/items/nota_entrada_detalhe_item.h"
#include "entry_notes/list/nota_entrada.h"
#include "entry_notes/print/danfe_conferencia.h"
#include "entry_notes/print/nota_fiscal_eletronica.h"
#include "entry_notes/taxes/dialogs/nota_entrada_detalhe_tributacao.h"

#include "framework/data_module/data_module_library.h"

#include <data/data.h>
#include <ui/dbgrid.h>
#include <ui/screens.h>

#include <QRadioButton>

#include <functional>
#include <stdexcept>

namespace entry_notes {

namespace {

// The note list shown without a modal loop, its editor opened on the first
// note of a filter; the list is freed at the end.
void editorDaLista(QWidget* app, bool automatica, const std::function<void(TF_NotaEntradaDetalhe&)>& acao = {}) {
    // The global is set along with the local pointer; the local one stays valid for the guard even
    // if the global is changed meanwhile.
    auto* lista = F_NotaEntrada = TForm::Create<TF_NotaEntrada>(app);
    // Frees the list on every way out, including the exceptions thrown below and inside the
    // callback. The global is cleared only if it still points to this form, so a newer list is not
    // lost.
    struct Libera {
        TF_NotaEntrada* form;
        ~Libera() {
            if (F_NotaEntrada == form) F_NotaEntrada = nullptr;
            form->Free();
        }
    } libera{lista};
    lista->Show();
    // The filter click has to come before the emptiness test, which must judge the filtered rows
    // and not the list's initial ones.
    if (automatica) lista->RadioButton2->click();
    if (lista->MainTable->IsEmpty()) throw std::runtime_error("the entry-note list of company 1 shows no note");
    // Without a callback the list's own edit button opens the editor, so no editor is built or
    // freed here.
    if (!acao) {
        lista->B_Altera->Click();
        return;
    }
    // The editor shown without a modal loop; `acao` opens its dialog.
    auto* editor = F_NotaEntradaDetalhe = TForm::Create<TF_NotaEntradaDetalhe>(app);
    // Declared after the list's guard and so destroyed before it: the editor, which borrows the
    // list's table, goes first. Swapping the two guards would leave the editor pointing at the
    // table of a freed form.
    struct LiberaEditor {
        TF_NotaEntradaDetalhe* f;
        ~LiberaEditor() {
            if (F_NotaEntradaDetalhe == f) F_NotaEntradaDetalhe = nullptr;
            f->Free();
        }
    } liberaEditor{editor};
    // The editor works on the list's table and thus on its current row. The table is assigned
    // before Show so that the form does not appear without its data source.
    editor->MainTable = lista->MainTable;
    editor->Show();
    acao(*editor);
}

// The demo's entry note of company 1 with this number.
int notaDemo(int numero) {
    // Turns the visible note number into the sequential key that the callers pass on. The company
    // is fixed to 1 because the query is limited to it.
    return DataModule_Library->Database1->Handle()
        ->scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KARVO_MAT.NOTA_ENTRADA WHERE CODIGO_EMPRESA = 1 "
                 "AND NOTA_ENTRADA = :N",
                 {{"N", numero}})
        .toInt();
}

}  // namespace

// Adds the due-date screens first, then its own. The lambdas capture nothing and fetch the
// session, forms and keys when they run, so registering needs no open database for them.
void registraTelas() {
    registraTelasVencimentos();
    // The producer invoice of a note the header query drops (its supplier has no entity).
    ui::registerScreen({"TF_NFe_Msg", QStringLiteral("gerarNFe of company 1's note 5460, whose supplier has no entity"),
                        [](QWidget* app) {
                            auto* f = TForm::Create<TF_NFe>(app);
                            // Frees the form even when gerarNFe throws.
                            struct Libera {
                                TF_NFe* f;
                                ~Libera() { f->Free(); }
                            } libera{f};
                            f->Show();
                            nfe::TNronf notas{notaDemo(5460)};
                            f->gerarNFe(notas, 1, "FE", -1, 1);
                        }});
    // The conference print of the document of company 1's note 7070, with its instalments.
    ui::registerScreen({"TF_NFeConferencia", QStringLiteral("the document of company 1's settlement note 7070"),
                        [](QWidget* app) {
                            hostdb::Session& s = *DataModule_Library->Database1->Handle();
                            // Key 2 is emptied before use because a run that threw ahead of the
                            // closing DELETE may have left its rows there, and they would mix with
                            // this note's.
                            s.execute("DELETE FROM KARVO.CLAUSULA_IN WHERE CHAVE = 2");
                            // Puts the note's ID_NOTA_FISCAL, not its sequential key, in the list
                            // under key 2. If the note does not exist, the SELECT yields no row
                            // and nothing is inserted.
                            s.execute("INSERT INTO KARVO.CLAUSULA_IN (CHAVE, NUMERO) SELECT 2, ID_NOTA_FISCAL FROM "
                                      "KARVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :S",
                                      {{"S", notaDemo(7070)}});
                            TDanfeConferencia relatorio(app);
                            if (!relatorio.Abre()) throw std::runtime_error("the demo note 7070 has no NF-e row");
                            PreviewConferencia(relatorio);
                            s.execute("DELETE FROM KARVO.CLAUSULA_IN WHERE CHAVE = 2");
                        }});
    ui::registerScreen({"TF_NotaEntrada", {}, [](QWidget* app) { ui::showModal(app, &F_NotaEntrada); }});
    // "&Altera" of the list on its first service note.
    ui::registerScreen({"TF_NotaEntradaDetalhe", QStringLiteral("the entry-note list on its first service note"),
                        [](QWidget* app) { editorDaLista(app, false); }});
    // The editor's item and tax dialogs on the first note of a filter.
    ui::registerScreen({"TF_NotaEntradaDetalheItem", QStringLiteral("\"Modifica Item Nota\" on the first service note"),
                        [](QWidget* app) {
                            // Clicks the editor's button instead of creating the dialog, so the
                            // button's own handler does the work, as for a user.
                            editorDaLista(app, false, [](TF_NotaEntradaDetalhe& d) { d.SpeedButton14->Click(); });
                        }});
    ui::registerScreen({"TF_NotaEntradaDetalheItemEspecie",
                        QStringLiteral("\"Modifica Item Nota\" on the first automatic note"), [](QWidget* app) {
                            editorDaLista(app, true, [](TF_NotaEntradaDetalhe& d) {
                                // Brings the item page to the front, then tests its query, so that
                                // an empty one stops with a clear message before a dialog is
                                // created.
                                d.PageControl1->setActivePage(d.TabSheet5);
                                if (d.Q_ItemEspecieNota->IsEmpty())
                                    throw std::runtime_error("the first automatic note has no species item");
                                // Read-only notes open it too, to be looked at.
                                auto* f = F_NotaEntradaDetalheItemEspecie =
                                    TForm::Create<TF_NotaEntradaDetalheItemEspecie>(&d);
                                f->AlteraRegistro(d.Q_ItemEspecieNota);
                                // The dialog is created for this one call and freed once
                                // AlteraRegistro returns, while the editor that owns it still
                                // exists.
                                f->Free();
                            });
                        }});
    ui::registerScreen({"TF_NotaEntradaDetalheTributacao",
                        QStringLiteral("\"Modifica\" of an ICMS/IPI row on the first automatic note"), [](QWidget* app) {
                            editorDaLista(app, true, [](TF_NotaEntradaDetalhe& d) {
                                d.PageControl1->setActivePage(d.TabSheet3);
                                if (d.Q_Tributacao->IsEmpty())
                                    throw std::runtime_error("the first automatic note has no ICMS/IPI row");
                                // Uses the dialog the editor already holds, so unlike the item and
                                // other-tax screens nothing is created or freed here.
                                d.TributacaoDialogo->AlteraRegistro(d.Q_Tributacao);
                            });
                        }});
    ui::registerScreen({"TF_NotaEntradaDetalheOutraTributacao",
                        QStringLiteral("\"Modifica\" of an other tax on the first automatic note"), [](QWidget* app) {
                            editorDaLista(app, true, [](TF_NotaEntradaDetalhe& d) {
                                d.PageControl1->setActivePage(d.TabSheet4);
                                if (d.Q_Outra_Tributacao->IsEmpty())
                                    throw std::runtime_error("the first automatic note has no other tax");
                                // Created with the editor as its owner and also stored in the
                                // global, then freed below before the editor's guard runs.
                                auto* f = F_NotaEntradaDetalheOutraTributacao =
                                    TForm::Create<TF_NotaEntradaDetalheOutraTributacao>(&d);
                                f->AlteraRegistro(d.Q_Outra_Tributacao);
                                f->Free();
                            });
                        }});
}

}  // namespace entry_notes
