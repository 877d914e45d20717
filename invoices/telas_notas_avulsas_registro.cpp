/*
 * Fills the screen registry with the manual-note screens, each as a class name, a description and
 * a function that opens it later. Registering creates no form; the openers receive their parent
 * widget when they are called. The openers that build forms themselves follow one path: create the
 * form, put the note's keys and context in place, then show it or press one of its buttons. A
 * local guard struct frees the outermost form when the opener returns or throws. The item and
 * tax-line forms are also published through a global pointer for as long as they are open. The
 * fixed numbers are rows of the demo data.
 */
#include "invoices/telas_notas_avulsas_registro.h"

#include "invoices/certificates/rel_nota_avulsa_certificado_sanitario.h"
#include "invoices/detail/nota_avulsa_detalhe.h"
#include "invoices/export_links/nota_avulsa_detalhe_item_exportacao.h"
#include "invoices/item_form/nota_avulsa_detalhe_item.h"
#include "invoices/list/nota_avulsa.h"
#include "invoices/references/dialogs/nota_avulsa_detalhe_container.h"
#include "invoices/references/dialogs/nota_avulsa_detalhe_documentos_referenciados.h"
#include "invoices/tax_lines/dialog/nota_avulsa_detalhe_tributacao.h"
#include "receivables/slips_print/telas_impressao_boletos_registro.h"

#include "framework/data_module/data_module_library.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/screens.h>

#include <functional>
#include <stdexcept>

namespace invoices {

namespace {

// The item form on an item of a note, in F_Nota_Avulsa_Detalhe_Item while `usa` runs.
void abreItem(QWidget* app, int nota, int item, const std::function<void(TF_Nota_Avulsa_Detalhe_Item&)>& usa) {
    // A missing data module and a missing connection both end as a null session, so one test
    // covers them, and it throws before any form exists.
    hostdb::Session* s = DataModule_Library ? DataModule_Library->Database1->Handle() : nullptr;
    if (!s) throw std::runtime_error("no connection to the host database");
    auto* f = TForm::Create<TF_Nota_Avulsa_Detalhe_Item>(app, *s);
    // Published before Abre and `usa` run, so code that reaches the form through the global finds
    // it from the first load on.
    F_Nota_Avulsa_Detalhe_Item = f;
    // A destructor does the clean-up because Abre or `usa` may throw. The global is cleared before
    // Free, so it never points at a form already freed.
    struct Libera {
        TF_Nota_Avulsa_Detalhe_Item* f;
        ~Libera() {
            F_Nota_Avulsa_Detalhe_Item = nullptr;
            f->Free();
        }
    } libera{f};
    // The note and item are loaded first; `usa` therefore gets a form that already stands on its
    // item.
    f->Abre(nota, item);
    usa(*f);
}

}  // namespace

// Call this before a screen is looked up by name. The openers capture no local by reference, so
// they stay valid after this function returns.
void registraTelas() {
    certificados::registraImpressaoConsoles();
    ui::registerScreen({"TF_Nota_Avulsa", {}, [](QWidget* app) { ui::showModal<TF_Nota_Avulsa>(app); }});
    ui::registerScreen({"TF_Nota_Faturada_Detalhe_Impressao_Avulsa",
                        QStringLiteral("manual-invoice mode on the titles of demo manual note 17210"), [](QWidget* app) {
                            // This list form is never shown here; it only serves as the parent of
                            // the print dialog and is freed once the call returns.
                            TF_Nota_Avulsa* lista = TForm::Create<TF_Nota_Avulsa>(app);
                            struct Libera {
                                TF_Nota_Avulsa* f;
                                ~Libera() { f->Free(); }
                            } libera{lista};
                            receivables::slips_print::AbreImpressaoNotaAvulsa(lista, 17210, 1);
                        }, "TF_Nota_Faturada_Detalhe_Impressao"});
    ui::registerScreen({"TF_Nota_Avulsa_Detalhe", QStringLiteral("\"&Altera\" of the open manual note 4101"),
                        [](QWidget* app) {
                            TF_Nota_Avulsa* lista = TForm::Create<TF_Nota_Avulsa>(app);
                            struct Libera {
                                TF_Nota_Avulsa* f;
                                ~Libera() { f->Free(); }
                            } libera{lista};
                            // The list is shown before its query is searched, and the search comes
                            // before the click, because the button works on the list's current
                            // row.
                            lista->Show();
                            // Locate returns false when no row matches. Throwing then keeps the
                            // click below from opening whichever note happens to be current.
                            if (!lista->Q_Nota_Saida->Locate("NOTA_SAIDA", 4101))
                                throw std::runtime_error("the demo has no open manual note 4101");
                            // Going through the button runs the same handler a user would trigger,
                            // rather than building the detail form here.
                            lista->B_Altera->Click();
                        }});
    ui::registerScreen({"TF_Nota_Avulsa_Detalhe_Item", QStringLiteral("the item of the open manual note 1 of series 92"),
                        [](QWidget* app) { abreItem(app, 9201, 9201, [](TF_Nota_Avulsa_Detalhe_Item& f) { f.ShowModal(); }); }});
    // The export links of the open export note's hides, opened by their "new" buttons.
    for (auto [classe, botao] : {std::pair{"TF_Nota_Avulsa_Detalhe_item_exportacao", "btnIncluiNotaReferenciada"},
                                 std::pair{"TF_NotaAvulsaDetalheItemExportacaoRemessa", "btnIncluiRemessaLote"}}) {
        // The opener outlives this loop pass, so it captures its own copy of the name. The inner
        // lambda may take it by reference, since abreItem runs it before returning. The first pass
        // registers an opener that presses "btnIncluiNotaReferenciada".
        const QString b = QString::fromLatin1(botao);
        ui::registerScreen({QString::fromLatin1(classe),
                            QStringLiteral("\"%1\" of the item of the open export note of series 144").arg(b),
                            [b](QWidget* app) {
                                // The note comes first and the item second: item 14401 of note
                                // 14402.
                                abreItem(app, 14402, 14401, [&b](TF_Nota_Avulsa_Detalhe_Item& f) {
                                    // ShowModal is not called on the item form here, so its show
                                    // handler is run by hand before the button is pressed.
                                    f.FormShow(&f);
                                    f.BotaoExportacao(b);
                                });
                            }});
    }
    ui::registerScreen({"TF_Nota_Avulsa_Detalhe_Tributacao",
                        QStringLiteral("a new tax line of the open manual note 1 of series 92"), [](QWidget* app) {
                            hostdb::Session* s = DataModule_Library ? DataModule_Library->Database1->Handle() : nullptr;
                            // The session is needed twice below, to create the form and to build
                            // the new tax line, so the check has to come before both.
                            if (!s) throw std::runtime_error("no connection to the host database");
                            auto* f = TForm::Create<TF_Nota_Avulsa_Detalhe_Tributacao>(app, *s);
                            F_Nota_Avulsa_Detalhe_Tributacao = f;
                            struct Libera {
                                TF_Nota_Avulsa_Detalhe_Tributacao* f;
                                ~Libera() {
                                    // Same order as in abreItem: the global is cleared first, then
                                    // the form is freed.
                                    F_Nota_Avulsa_Detalhe_Tributacao = nullptr;
                                    f->Free();
                                }
                            } libera{f};
                            // The context and the company's state are set before Abre, so they are
                            // already in place while the form loads its line.
                            f->ctx = {9201, 1, QStringLiteral("MT")};
                            f->ufEmpresaNota = QStringLiteral("MT");
                            // The line comes from NovaLinhaTributacao, not from a stored row, so
                            // the form opens on a new tax line of note 9201.
                            f->Abre(invoices::NovaLinhaTributacao(*s, 9201));
                            f->ShowModal();
                        }});
    ui::registerScreen({"TF_Nota_Avulsa_Detalhe_Documentos_Referenciados",
                        QStringLiteral("\"A&diciona\" of the referenced documents of the return note 4585"),
                        [](QWidget* app) {
                            auto* f = TForm::Create<TF_Nota_Avulsa_Detalhe_Documentos_Referenciados>(app);
                            struct Libera {
                                TF_Nota_Avulsa_Detalhe_Documentos_Referenciados* f;
                                ~Libera() { f->Free(); }
                            } libera{f};
                            // Notes are keyed by their sequential, not by the number shown to
                            // users: the return note 4585 has the sequential 15806, which the
                            // container screen below uses too. Both keys must be set before
                            // ShowModal.
                            f->vSeqeuncialNotaSaida = 15806;
                            f->codigoCliente = 7602;
                            f->ShowModal();
                        }});
    ui::registerScreen({"TF_Nota_Avulsa_Detalhe_Container",
                        QStringLiteral("the first container of the return note 4585, over the detail's containers"),
                        [](QWidget* app) {
                            // Never shown here; it heads the chain list, detail, container form,
                            // and is the only one of the three freed explicitly.
                            TF_Nota_Avulsa* lista = TForm::Create<TF_Nota_Avulsa>(app);
                            struct Libera {
                                TF_Nota_Avulsa* f;
                                ~Libera() { f->Free(); }
                            } libera{lista};
                            // Uses the detail form the list already holds and creates one only
                            // when there is none.
                            TF_Nota_Avulsa_Detalhe* d =
                                lista->Detalhe ? lista->Detalhe : TForm::Create<TF_Nota_Avulsa_Detalhe>(lista);
                            // An open query keeps the rows of its old parameter, so it is closed,
                            // given the new note and opened again. Opening leaves it on the first
                            // row, which is the container edited below.
                            d->Q_Container->Close();
                            d->Q_Container->ParamByName("sequencial_nota_saida")->setValue(15806);
                            d->Q_Container->Open();
                            auto* c = TForm::Create<TF_Nota_Avulsa_Detalhe_Container>(d);
                            // The container form is bound to the detail's own query, so both work
                            // on the same current row. The binding must exist before
                            // AlteraRegistro starts the edit.
                            c->DS_Container->setDataSet(d->Q_Container);
                            c->AlteraRegistro(d->Q_Container);
                        }});
    ui::registerScreen({"TF_Rel_Nota_Avulsa_Certificado_Inspecao",
                        QStringLiteral("the certificate or guide of the printed manual note 4181"), [](QWidget* app) {
                            auto* f = TForm::Create<TF_Rel_Nota_Avulsa_Certificado_Inspecao>(app);
                            struct Libera {
                                TF_Rel_Nota_Avulsa_Certificado_Inspecao* f;
                                ~Libera() { f->Free(); }
                            } libera{f};
                            // The sequential 10801 stands for the printed note 4181 and must be
                            // set before the form is shown.
                            f->sequencialNotaSaida = 10801;
                            f->ShowModal();
                        }});
}

}  // namespace invoices
