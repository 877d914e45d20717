/*
 * Registers four screens, each as a name, a description and a callback that opens it under a given
 * widget. The note settlement is opened from inside the entry note editor, and the order's list
 * through its own opening function. The two detail screens go through naListaDaOrdem, which shows
 * the list of one order, passes it to an action and frees it afterwards. The screens depend on
 * demo rows, and where a callback checks for its row it throws instead of showing an empty form.
 */
#include "entry_notes/settlements/telas_acertos.h"

#include "entry_notes/due_dates/telas_vencimentos.h"
#include "entry_notes/editor/nota_entrada_detalhe.h"
#include "entry_notes/settlements/acerto.h"
#include "entry_notes/settlements/acerto_detalhe.h"
#include "entry_notes/settlements/acerto_detalhe_item.h"
#include "entry_notes/settlements/acertos_nota.h"
#include "entry_notes/settlements/nota_entrada_acerto.h"

#include <data/data.h>
#include <ui/screens.h>

#include <functional>
#include <stdexcept>

namespace entry_notes {

namespace {

constexpr int kOrdem = 7;

// The settlements of the demo order 7 shown without a modal loop; `acao` opens the screen.
void naListaDaOrdem(QWidget* app, const std::function<void(TF_Acerto&)>& acao) {
    auto* lista = F_Acerto = TForm::Create<TF_Acerto>(app);
    // Frees the list on every way out, including the throw below and an exception from `acao`.
    struct Libera {
        TF_Acerto* f;
        ~Libera() { f->Free(); }
    } libera{lista};
    // The order goes in before Show, because the emptiness test right after it already speaks of
    // that order's rows.
    lista->FIdOrdemCompraGado = kOrdem;
    lista->Show();
    if (lista->MainTable->IsEmpty()) throw std::runtime_error("the demo order 7 has no confirmed settlement");
    acao(*lista);
}

}  // namespace

void registraTelasAcertos() {
    ui::registerScreen({"TF_NotaEntradaAcerto", QStringLiteral("the settlement of the automatic note 7080"),
                        [](QWidget* app) {
                            editorNaNota(app, 7080, true, [](TF_NotaEntradaDetalhe& d) {
                                TQuery* q = d.Q_Acerto;
                                // A query that is already open keeps its rows and position; a
                                // closed one is opened first, since IsEmpty and AlteraRegistro
                                // need its data.
                                if (!q->Active()) d.Acertos->Reabre();
                                if (q->IsEmpty()) throw std::runtime_error("the automatic note 7080 has no settlement");
                                auto* f = F_NotaEntradaAcerto = TForm::Create<TF_NotaEntradaAcerto>(&d);
                                f->AlteraRegistro(q);
                                f->Free();
                            });
                        }});
    ui::registerScreen({"TF_Acerto", QStringLiteral("the confirmed settlements of the order 7"),
                        [](QWidget* app) { AbreAcertosOrdemCompra(app, kOrdem); }});
    ui::registerScreen({"TF_AcertoDetalhe", QStringLiteral("the first settlement of the order 7"), [](QWidget* app) {
                            naListaDaOrdem(app, [](TF_Acerto& l) { l.B_AlteraClick(l.B_Altera); });
                        }});
    ui::registerScreen(
        {"TF_AcertoDetalheItem", QStringLiteral("\"Altera Forma Pagamento\" of the first settlement of the order 7"),
         [](QWidget* app) {
             naListaDaOrdem(app, [](TF_Acerto& l) {
                 // F_AcertoDetalhe is not created here, so it must exist once the list has been
                 // shown.
                 TF_AcertoDetalhe* d = F_AcertoDetalhe;
                 // The detail form is not opened through its own button here, so it gets the
                 // list's table by hand before it reloads the payment lines.
                 d->MainTable = l.MainTable;
                 l.MainTable->Locate("ID_ACERTO", 5, {});
                 d->ReabreFormas();
                 if (d->Q_FormaPagamento->IsEmpty()) throw std::runtime_error("the settlement 5 has no payment line");
                 auto* f = F_AcertoDetalheItem = TForm::Create<TF_AcertoDetalheItem>(d);
                 f->AlteraRegistro(d->Q_FormaPagamento);
                 f->Free();
             });
         }});
}

}  // namespace entry_notes
