/*
 * Registers the shipment screens by name, each with a description and a function that opens it on
 * demo data. Most openers first build what the screen expects to find: a shipment context, or a
 * list form that is created and filled but not shown, on whose current row the screen then works.
 * KARVO_ROMANEIO and KARVO_FRETE replace the built-in shipment or bill when they hold a number.
 * Local guard structs free the forms and clear the context when an opener ends, by return or by
 * exception.
 */
#include "shipments/telas_romaneio_notas_registro.h"

#include "shipments/freight/screens/frete_ctrc_nota.h"
#include "shipments/freight/screens/fretes_ctrc.h"
#include "shipments/freight/screens/fretes_ctrc_detalhe.h"
#include "shipments/freight/screens/fretes_ctrc_titulo.h"
#include "shipments/freight/screens/gerar_frete.h"
#include "shipments/manifests/screens/manifesto_carga.h"
#include "shipments/manifests/screens/manifesto_carga_detalhe.h"
#include "shipments/notes/list/nota_faturada.h"
#include "shipments/notes/print/impressao_nota_faturada.h"
#include "shipments/notes/print/impressao_notas_regras.h"
#include "shipments/prescriptions/receituario_regras.h"
#include "shipments/prescriptions/receituarios.h"
#include "shipments/notes/entry/screens/faturamento_nota_saida.h"
#include "shipments/returns/screens/telas_devolucao.h"

#include "framework/data_module/data_module_library.h"
#include "framework/routines/clausula_in.h"
#include "framework/routines/u_karvo_lookups.h"

#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <data/data.h>

#include <functional>
#include <ui/screens.h>

namespace shipments {

namespace {

using namespace shipments;

// The screen that chooses the shipment lies outside the system: the current
// company's first shipment stands in for its choice, or the one that
// KARVO_ROMANEIO names.
void abreNotas(QWidget* app) {
    // The handle is dereferenced at once, so the data module must exist with its database attached
    // before an opener runs.
    hostdb::Session& s = *DataModule_Library->Database1->Handle();
    bool ok = false;
    // An unset, empty or non-numeric variable leaves ok false and the default applies; "8804" sets
    // it true and skips the query below.
    const qlonglong escolhido = qEnvironmentVariable("KARVO_ROMANEIO").toLongLong(&ok);
    // MIN over no rows yields NULL, so a company without shipments passes a null value on to
    // LeContextoRomaneio.
    const QVariant romaneio =
        ok ? QVariant(escolhido)
           : s.scalar("SELECT MIN(SEQUENCIAL_ROMANEIO) FROM KARVO_VEN.ROMANEIO WHERE CODIGO_EMPRESA = :E",
                      {{"E", EmpresaAtual()}});
    DefineContexto(LeContextoRomaneio(s, romaneio, EmpresaAtual()));
    // Declared after the context is set, so the context is cleared once the modal screen closes or
    // throws.
    struct Limpa {
        ~Limpa() { LimpaContexto(); }
    } limpa;
    ui::showModal<TF_Nota_Faturada>(app, &F_Nota_Faturada);
}

// The freight-bill list of a company over this month, unshown, standing on
// the bill KARVO_FRETE names (or `frete`); `corpo` runs on it.
void abreNaListaFretes(QWidget* app, int empresa, int frete, const std::function<void(TF_Fretes_CTRC&)>& corpo) {
    bool ok = false;
    const int escolhido = qEnvironmentVariable("KARVO_FRETE").toInt(&ok);
    if (ok) frete = escolhido;
    hostdb::Session& s = *DataModule_Library->Database1->Handle();
    // A bill named by the variable may belong to another company than the default, so the company
    // is read from the bill itself; otherwise the list would be filtered by the wrong one.
    if (ok)
        empresa =
            s.scalar("SELECT CODIGO_EMPRESA FROM KARVO_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :F", {{"F", frete}}).toInt();
    auto* lista = TForm::Create<TF_Fretes_CTRC>(app);
    // Frees the list even when corpo throws; corpo therefore must not keep the reference after it
    // returns.
    struct Libera {
        TF_Fretes_CTRC* f;
        ~Libera() { f->Free(); }
    } libera{lista};
    lista->editar_frete = 1;
    lista->Q_Empresa->Open();
    lista->DBLookupComboBox1->setKeyValue(empresa);
    // The period follows the server's date, not the workstation's: on 17 March it runs from 1 to
    // 17 March.
    const QDate hoje = DataHoraServidor().date();
    lista->AdrockDateTimeEdit1->setDate(QDate(hoje.year(), hoje.month(), 1));
    lista->AdrockDateTimeEdit2->setDate(hoje);
    for (TCheckBox* c : {lista->cbPendentes, lista->cbImpressos, lista->cbCancelados}) c->setChecked(true);
    // The form is not shown, so its show handler is called by hand. The company, period and check
    // boxes are set before it, and Q_Fretes is searched right after it without being opened here.
    lista->FormShow(lista);
    lista->Q_Fretes->Locate("ID_FRETE_CTRC", frete, {});
    // Selects the row the cursor stands on, so it has to follow the Locate.
    lista->DBGrid1->SelectedRows.setCurrentRowSelected(true);
    corpo(*lista);
}

// The notes list, unshown, on shipment `padrao` (or the one KARVO_ROMANEIO
// names); `corpo` runs on it.
void naListaDoRomaneio(QWidget* app, qlonglong padrao, const std::function<void(TF_Nota_Faturada&)>& corpo) {
    hostdb::Session& s = *DataModule_Library->Database1->Handle();
    bool ok = false;
    const qlonglong escolhido = qEnvironmentVariable("KARVO_ROMANEIO").toLongLong(&ok);
    // No company is passed here, while abreNotas passes EmpresaAtual(); the shipment may be one of
    // another branch.
    DefineContexto(LeContextoRomaneio(s, ok ? escolhido : padrao));
    struct Limpa {
        ~Limpa() { LimpaContexto(); }
    } limpa;
    auto* notas = TForm::Create<TF_Nota_Faturada>(app);
    // Declared after limpa and so destroyed before it: the form is freed while the shipment
    // context is still defined.
    struct Libera {
        TF_Nota_Faturada* f;
        ~Libera() { f->Free(); }
    } libera{notas};
    notas->FormShow(notas);
    corpo(*notas);
}

// "Gerar Frete" over every note of shipment 8811 (or of the one
// KARVO_ROMANEIO names), as the notes list opens it.
void abreGerarFrete(QWidget* app) {
    naListaDoRomaneio(app, 8811, [](TF_Nota_Faturada& notas) {
        // Selection acts on the cursor's row, so the loop walks the dataset to mark the notes one
        // by one; an empty shipment marks none.
        for (notas.Q_Nota_Fiscal->First(); !notas.Q_Nota_Fiscal->Eof(); notas.Q_Nota_Fiscal->Next())
            notas.DBGrid1->SelectedRows.setCurrentRowSelected(true);
        // The loop ends past the last note, so the cursor is put back on a real row before the
        // generation starts.
        notas.Q_Nota_Fiscal->First();
        notas.GerarFrete();
    });
}

// The note editor on the first note of shipment 13201 (or of the one
// KARVO_ROMANEIO names), as the notes list opens it; `item`: the item editor
// on the note's last item, as the editor opens it.
void abreNotaSaida(QWidget* app, bool item) {
    naListaDoRomaneio(app, 13201, [item](TF_Nota_Faturada& notas) {
        notas.Q_Nota_Fiscal->First();
        // The editor is a member of the list form and goes with it, so nothing is freed here.
        TF_Faturamento_Nota_Saida* e = notas.F_Faturamento_Nota_Saida;
        if (!item) {
            e->AlteraRegistro(notas.Q_Nota_Fiscal);
            return;
        }
        // The item editor is opened without going through the note editor's AlteraRegistro, so the
        // note is bound to that editor by hand first. AbreItens must run before Q_Item_Saida is
        // moved to its last row, which is the item edited.
        e->MainTable = notas.Q_Nota_Fiscal;
        e->DS_Nota->setDataSet(notas.Q_Nota_Fiscal);
        e->AbreItens();
        e->F_Faturamento_Nota_Saida_Item->DS_Item->setDataSet(e->Q_Item_Saida);
        e->Q_Item_Saida->Last();
        e->F_Faturamento_Nota_Saida_Item->AlteraRegistro(e->Q_Item_Saida);
    });
}

// The prescriptions of the printed notes of the farm-input shipment 17401
// (issued by the demo agronomist when they have none yet), as the notes
// list's "&Receituário" shows them.
void abreReceituarios(QWidget* app) {
    naListaDoRomaneio(app, 17401, [](TF_Nota_Faturada& notas) {
        hostdb::Session& s = *DataModule_Library->Database1->Handle();
        // List 1 is emptied first, so notes left there by an earlier use do not mix with those of
        // this shipment.
        LimpaClausulaIn(1);
        for (notas.Q_Nota_Fiscal->First(); !notas.Q_Nota_Fiscal->Eof(); notas.Q_Nota_Fiscal->Next()) {
            if (notas.Q_Nota_Fiscal->FieldByName("SITUACAO")->AsString() != u"I") continue;
            const QVariant nota = notas.Q_Nota_Fiscal->FieldByName("SEQUENCIAL_NOTA_SAIDA")->Value();
            // Issued only when the count is zero, so opening the screen again does not issue a
            // second set for the same note.
            if (ReceitasEmitidas(s, nota) == 0) EmiteReceituario(s, 17401, nota);
            InsereClausulaIn(1, nota.toDouble());
        }
        // Opened after the loop, once list 1 holds the chosen notes.
        notas.F_Receituarios->Q_ReceituarioB->Open();
        notas.F_Receituarios->ShowModal();
    });
}

}  // namespace

// The openers are handed over as functions and not called here, so the entries themselves create
// no form and read no data. A new screen needs one more entry: its name, its description and an
// opener that takes the parent widget.
void registraTelas() {
    ui::registerScreen({"TF_Nota_Faturada",
                        "the notes of the company's first shipment (demo: 1 FRIG 8801, 2 reseller 8802, 3 another "
                        "branch 8803), or of the shipment KARVO_ROMANEIO names (8804: empty)",
                        abreNotas});
    ui::registerScreen({"TF_Receituarios",
                        "the prescriptions of the printed notes of the demo farm-input shipment 17401 (or of the "
                        "shipment KARVO_ROMANEIO names)",
                        abreReceituarios});
    ui::registerScreen({"TF_Numero_Nota", "the first pre-printed form, proposing 1251", [](QWidget* app) {
                            auto* d = TForm::Create<TF_Numero_Nota>(app);
                            // Set before ShowModal, which does not return until the dialog is
                            // closed; the form is freed after that.
                            d->v_numero_aux = 1251;
                            d->ShowModal();
                            d->Free();
                        }});
    ui::registerScreen({"TF_Faturamento_Mensagem", "the value divergence of an order with its titles", [](QWidget* app) {
                            auto* d = TForm::Create<TF_Faturamento_Mensagem>(app);
                            // Sample values for the message: 1250.5 against 1200, a difference of
                            // 50.5.
                            d->mostra(MensagemDivergencia({"88001", 1250.5, 1200}, false), false);
                            d->ShowModal();
                            d->Free();
                        }});
    ui::registerScreen({"TF_Faturamento_Nota_Saida",
                        "the note of the demo distribution shipment 13201 (another branch, open to typing), or the "
                        "first note of the shipment KARVO_ROMANEIO names (13202: FRIG)",
                        [](QWidget* app) { abreNotaSaida(app, false); }});
    ui::registerScreen({"TF_Faturamento_Nota_Saida_Item",
                        "the weighed item of the note of the demo shipment 13201 (or the last item of the first note "
                        "of the shipment KARVO_ROMANEIO names)",
                        [](QWidget* app) { abreNotaSaida(app, true); }});
    ui::registerScreen({"TF_Fretes_CTRC",
                        "the current company's freight bills of today (demo: company 1 P/I/C, 2 CT-e)",
                        [](QWidget* app) { ui::showModal<TF_Fretes_CTRC>(app, &F_Fretes_CTRC); }});
    ui::registerScreen(
        {"TF_Fretes_CTRC_Detalhe", "the demo bill 11 of company 1 (or the bill KARVO_FRETE names; 21 is released)",
         [](QWidget* app) { abreNaListaFretes(app, 1, 11, [](TF_Fretes_CTRC& l) { l.B_Altera->Click(); }); }});
    ui::registerScreen(
        {"TF_Fretes_CTRC_Titulo",
         "the titles of the demo group-company bill 11 (or the bill KARVO_FRETE names; 12 outside payer)",
         [](QWidget* app) {
             abreNaListaFretes(app, 1, 11, [](TF_Fretes_CTRC& l) {
                 // The dialog gets the list as its parent. The titles are reset and the decision
                 // is taken for the current bill beforehand, so nothing from an earlier bill
                 // remains.
                 l.titulos = DadosTitulosIniciais();
                 l.decisao = DecideTitulos(*DataModule_Library->Database1->Handle(),
                                           l.Q_Fretes->FieldByName("ID_FRETE_CTRC")->Value());
                 ui::showModal<TF_Fretes_CTRC_Titulo>(&l);
             });
         }});
    ui::registerScreen({"TF_Frete_CTRC_Nota", "the transported NF-e of the demo bill 21 (company 2)", [](QWidget* app) {
                            abreNaListaFretes(app, 2, 21, [](TF_Fretes_CTRC& l) {
                                auto* d = TForm::Create<TF_Fretes_CTRC_Detalhe>(&l);
                                // The detail form is created on the list, and this guard frees it
                                // when the lambda ends, before abreNaListaFretes frees the list.
                                struct Libera {
                                    TF_Fretes_CTRC_Detalhe* d;
                                    ~Libera() { d->Free(); }
                                } libera{d};
                                // Loads the bill's notes first, as the editor below works on the
                                // current row of Q_FreteCTRCNota.
                                d->AbreNotas();
                                d->F_Frete_CTRC_Nota->AlteraRegistro(d->Q_FreteCTRCNota);
                            });
                        }});
    ui::registerScreen({"TF_GerarFrete",
                        "the freight generation over every note of the demo shipment 8811 (manual freight; "
                        "KARVO_ROMANEIO=8812: automatic)",
                        abreGerarFrete});
    ui::registerScreen({"TF_ManifestoCarga", "the current company's cargo manifests (demo: company 1, bill 101)",
                        [](QWidget* app) { ui::showModal<TF_ManifestoCarga>(app); }});
    ui::registerScreen(
        {"TF_ManifestoCargaDetalhe", "the demo manifest 2 of bill 101, generated and empty", [](QWidget* app) {
             auto* l = TForm::Create<TF_ManifestoCarga>(app);
             struct Libera {
                 TF_ManifestoCarga* f;
                 ~Libera() { f->Free(); }
             } libera{l};
             l->FormShow(l);
             // The edit button is clicked only when manifest 2 is found; otherwise no screen
             // opens, rather than one on some other manifest.
             if (l->Q_ManifestoCarga->Locate("ID_MANIFESTO_CARGA", 2, {})) l->B_Altera->Click();
         }});
    // The return screens have a registration function of their own, called here so that one call
    // to registraTelas covers both groups.
    registraTelasDevolucao();
}

}  // namespace shipments
