/*
 * Registers two dialogs of the note editor as screens that can be opened directly on a fixed note.
 * Both go through editorNaNota, which builds the list and the editor, moves the list to the note,
 * lets a callback run the dialog modally and then frees both forms. The callbacks do by hand the
 * preparation that the dialog needs before it is shown.
 */
#include "entry_notes/due_dates/telas_vencimentos.h"

#include "entry_notes/due_dates/nota_entrada_detalhe_titulo_adiantamento.h"
#include "entry_notes/editor/nota_entrada_detalhe.h"
#include "entry_notes/list/nota_entrada.h"
#include "entry_notes/promissory/nota_entrada_detalhe_compra_referente.h"

#include <data/data.h>
#include <ui/screens.h>

#include <QRadioButton>

#include <functional>
#include <stdexcept>

namespace entry_notes {

void editorNaNota(QWidget* app, int numero, bool automatica, const std::function<void(TF_NotaEntradaDetalhe&)>& acao) {
    auto* lista = F_NotaEntrada = TForm::Create<TF_NotaEntrada>(app);
    auto* editor = F_NotaEntradaDetalhe = TForm::Create<TF_NotaEntradaDetalhe>(app);
    // Frees the forms on every way out, the throw below included. The editor goes before the list
    // because its MainTable belongs to the list, and a global is cleared only if it still holds
    // this form.
    struct Libera {
        TF_NotaEntrada* lista;
        TF_NotaEntradaDetalhe* editor;
        ~Libera() {
            if (F_NotaEntradaDetalhe == editor) F_NotaEntradaDetalhe = nullptr;
            editor->Free();
            if (F_NotaEntrada == lista) F_NotaEntrada = nullptr;
            lista->Free();
        }
    } libera{lista, editor};
    lista->Show();
    // The click comes before Locate, so the search runs on what the list holds after it.
    if (automatica) lista->RadioButton2->click();
    if (!lista->MainTable->Locate("NOTA_ENTRADA", numero, {}))
        throw std::runtime_error("the entry-note list of company 1 shows no note " + std::to_string(numero));
    // The editor shares the list's dataset, so it stands on the located note.
    editor->MainTable = lista->MainTable;
    editor->Show();
    acao(*editor);
}

void registraTelasVencimentos() {
    // "Inclui Vencimento" of the note 5010 of 100,00: its supplier's group has open advances.
    ui::registerScreen({"TF_NotaEntradaDetalheTituloAdiantamento",
                        QStringLiteral("the advances offered to the service note 5010"), [](QWidget* app) {
                            editorNaNota(app, 5010, false, [](TF_NotaEntradaDetalhe& d) {
                                auto* f = TForm::Create<TF_NotaEntradaDetalheTituloAdiantamento>(&d);
                                TQuery* q = f->Q_Titulo_Adiantamento;
                                // Both parameters must be set before Open; they are the same two
                                // that SpeedButton10Click fills.
                                q->ParamByName("CGC")->setValue(d.MainTable->FieldByName("CGC_FORNECEDOR")->Value());
                                q->ParamByName("CODIGO_EMPRESA")->setValue(d.MainTable->FieldByName("CODIGO_EMPRESA")->Value());
                                q->Open();
                                // Shown even when the query returns no title, unlike in
                                // SpeedButton10Click, and AposVincular stays unset here.
                                f->ShowModal();
                                f->Free();
                            });
                        }});
    // "Impressão Nota Promissória Rural" of the note 5012 asks for the purchase first.
    ui::registerScreen({"TF_NotaEntradaDetalheCompraReferente",
                        QStringLiteral("the purchase text of the rural promissory note of the service note 5012"),
                        [](QWidget* app) {
                            editorNaNota(app, 5012, false, [](TF_NotaEntradaDetalhe& d) {
                                auto* f = TForm::Create<TF_NotaEntradaDetalheCompraReferente>(&d);
                                f->proposta = QStringLiteral("Lenha");
                                // The dialog gets a pointer into the editor, which outlives it:
                                // the dialog is freed below, the editor after the callback
                                // returns.
                                f->compra_ref = &d.compra_ref;
                                f->ShowModal();
                                f->Free();
                            });
                        }});
}

}  // namespace entry_notes
