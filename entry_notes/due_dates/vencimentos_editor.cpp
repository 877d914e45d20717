/*
 * Connects the note editor's due-date grid to the payable-title screens. Adding first offers the
 * supplier's advances and then opens a new title for the value still uncovered; changing and
 * deleting work on the title under the grid's cursor. These actions borrow a payable-title list
 * that is never shown: naLista prepares it, runs the action, frees it and reopens the due dates.
 * Advances and contract titles are the exception on deletion, as they are only untied from the
 * note. The editor's MainTable must stand on the note throughout.
 */
#include "entry_notes/due_dates/vencimentos_editor.h"

#include "entry_notes/due_dates/nota_entrada_detalhe_titulo_adiantamento.h"
#include "entry_notes/due_dates/vencimentos_nota.h"
#include "entry_notes/editor/nota_entrada_detalhe.h"
#include "entry_notes/promissory/promissorias_nota.h"

#include "payables/titles/editor/titulo_pagar_detalhe.h"
#include "payables/titles/list/titulo_pagar.h"
#include "payables/titles/rules/titulo_pagar_regras.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/base_layout.h"
#include "framework/forms/control_switching.h"
#include "framework/forms/grid_columns.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/services.h>

#include <cmath>
#include <functional>

namespace {

// Reads the data module's session at each call; the module and its database must exist by then.
hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }

// Rounds to whole cents, so a difference of doubles such as 100.00 - 66.67 becomes 33.33 without a
// binary remainder.
double centavos(double v) { return std::round(v * 100.0) / 100.0; }

}  // namespace

TVencimentosNota::TVencimentosNota(TF_NotaEntradaDetalhe* editor) : QObject(editor), editor_(editor) {
    setObjectName("Vencimentos");
    TQuery* q = editor->Q_Titulo_Pagar;
    q->SQL().setText(entry_notes::vencimentos::SqlTitulosNota());
    // The editor never edits its titles; a deletion goes by the title's key.
    q->setCachedUpdates(true);
    // The title query joins many tables, so the delete is spelled out for the title table alone;
    // the OLD_ parameter carries the key the row had when it was read.
    auto* exclusao = new TUpdateSQL(q);
    exclusao->DeleteSQL().setText(
        "DELETE FROM KARVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :OLD_SEQUENCIAL_TITULO_PAGAR");
    q->setUpdateObject(exclusao);
    q->AfterOpen = [this](TDataSet*) { Q_Titulo_PagarAfterOpen(); };

    // The bar is found through the print button already on it, so that button must have the
    // toolbar as its direct parent.
    auto* barra = qobject_cast<TToolBar*>(editor->SpeedButton24->parentWidget());
    const struct {
        TSpeedButton** botao;
        const char* nome;
        const char* texto;
        QStyle::StandardPixmap icone;
    } botoes[] = {{&SpeedButton10, "SpeedButton10", "Inclui Vencimento", QStyle::SP_FileDialogNewFolder},
                  {&SpeedButton11, "SpeedButton11", "Modifica Vencimento", QStyle::SP_FileDialogDetailedView},
                  {&SpeedButton12, "SpeedButton12", "Exclui Vencimento", QStyle::SP_TrashIcon}};
    int posicao = 0;
    for (const auto& b : botoes) {
        *b.botao = fw::speedButton(barra, b.nome, QString::fromUtf8(b.texto), b.icone);
        // The counter puts the buttons at positions 0, 1 and 2, ahead of what the bar already
        // holds.
        barra->moveControl(*b.botao, posicao++);
    }
    SpeedButton10->OnClick = [this](QObject* s) { SpeedButton10Click(s); };
    SpeedButton11->OnClick = [this](QObject* s) { SpeedButton11Click(s); };
    SpeedButton12->OnClick = [this](QObject* s) { SpeedButton12Click(s); };
    // The double click respects the button's state, so it does nothing while Habilita has switched
    // editing off.
    editor->DBGrid2->OnDblClick = [this](QObject*) {
        if (SpeedButton11->isEnabled()) SpeedButton11Click(SpeedButton11);
    };
    const fw::GridColumn colunas[] = {{"DATA_VENCIMENTO", {"Vencimento"}, 90},
                                      {"NUMERO_TITULO", {"Número"}, 120},
                                      {"VALOR_TITULO", {"Valor"}, 110}};
    fw::addColumns(editor->DBGrid2, colunas);
    Promissorias = new TPromissoriasNota(editor);
}

void TVencimentosNota::Q_Titulo_PagarAfterOpen() {
    TQuery* q = editor_->Q_Titulo_Pagar;
    // FindField lets a column missing from the result be skipped instead of failing the open.
    for (const char* c : {"VALOR", "VALOR_PAGO", "VALOR_LIQUIDO", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA",
                          "MORA_DIARIA", "JUROS_MULTA", "JUROS_MORA", "DESCONTO_DIARIO", "VALOR_JUROS", "VALOR_TITULO"})
        if (TField* f = q->FindField(c)) f->setDisplayFormat("##,###,##0.00");
    if (TField* f = q->FindField("DATA_VENCIMENTO")) f->setDisplayFormat("dd/mm/yyyy");
    // Reopening the titles is what refreshes the print buttons and the entry date, so adding the
    // first title or removing the last one changes them without another call.
    const bool titulos = !q->IsEmpty();
    editor_->SpeedButton24->setEnabled(titulos);
    editor_->SpeedButton25->setEnabled(titulos);
    // The entry date is fixed while the note has due dates.
    if (!editor_->somente_leitura && editor_->MainTable && editor_->TabSheet1->isVisible())
        HabilitaEdicaoControle(editor_->DBDateEdit2, !titulos);
}

void TVencimentosNota::Habilita() {
    const bool livre = !editor_->somente_leitura;
    for (TSpeedButton* b : {SpeedButton10, SpeedButton11, SpeedButton12}) b->setEnabled(livre);
    // The query may still be closed when the editor is shown, and a closed query counts as having
    // no titles.
    const bool titulos = editor_->Q_Titulo_Pagar->Active() && !editor_->Q_Titulo_Pagar->IsEmpty();
    editor_->SpeedButton24->setEnabled(titulos);
    editor_->SpeedButton25->setEnabled(titulos);
    // In a read-only editor the date control is left as it is; otherwise it can be edited only
    // while the note has no titles.
    if (livre) HabilitaEdicaoControle(editor_->DBDateEdit2, !titulos);
}

// Loads the titles of the note MainTable stands on. The parameters are set again each time, as the
// editor may have moved to another note since the last open.
void TVencimentosNota::ReabreTitulos() {
    TQuery* q = editor_->Q_Titulo_Pagar;
    q->Close();
    q->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->setValue(editor_->MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->Value());
    q->ParamByName("EMPRESA")->setValue(editor_->MainTable->FieldByName("CODIGO_EMPRESA")->Value());
    q->Open();
}

TF_Titulo_Pagar* TVencimentosNota::preparaLista(const QVariant& chave, bool existente) {
    auto* lista = TForm::Create<TF_Titulo_Pagar>(editor_);
    // The global points to this temporary list for as long as it lives; liberaLista takes it back.
    F_Titulo_Pagar = lista;
    try {
        lista->Q_Empresa->Close();
        lista->Q_Empresa->Open();
        TQuery* q = lista->Q_TituloPagar;
        q->Close();
        q->ParamByName("CHAVE")->setValue(chave);
        q->ParamByName("EMPRESA")->setValue(0);
        q->ParamByName("USUARIO")->setValue(UsuarioAtual());
        if (existente) {
            for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) q->ParamByName(p)->setValue("S");
            lista->sql_titulo_pagar = q->SQL().Text();
        }
        q->Open();
    } catch (...) {
        // The caller has not received the list yet, so a failure while opening has to free it
        // here; the handler in naLista covers only what happens after this method returns.
        liberaLista(lista);
        throw;
    }
    return lista;
}

void TVencimentosNota::naLista(const QVariant& chave, bool existente, const std::function<void(TF_Titulo_Pagar&)>& acao) {
    TF_Titulo_Pagar* lista = preparaLista(chave, existente);
    try {
        // An Abort inside the action takes the failure path too: the list is freed, the titles are
        // reopened and the exception goes on to the caller.
        acao(*lista);
    } catch (...) {
        liberaLista(lista);
        ReabreTitulos();
        throw;
    }
    liberaLista(lista);
    ReabreTitulos();
}

void TVencimentosNota::liberaLista(TF_Titulo_Pagar* lista) {
    // The detail pointer is read before Free, since the list cannot be asked afterwards. Later it
    // is only compared with the global, never followed.
    TF_Titulo_Pagar_Detalhe* detalhe = lista->Detalhe;
    lista->Free();
    if (F_Titulo_Pagar == lista) F_Titulo_Pagar = nullptr;
    if (F_Titulo_Pagar_Detalhe == detalhe) F_Titulo_Pagar_Detalhe = nullptr;
}

void TVencimentosNota::SpeedButton10Click(QObject*) {
    // Runs before the note is read, so the checks below see the values it leaves in the dataset.
    editor_->GravaSubRegistro();
    TDataSet* nota = editor_->MainTable;
    hostdb::Session& s = sessao();
    const double total = nota->FieldByName("VALOR_TOTAL")->AsFloat();
    if (total == 0) {
        MessageDlg(QString::fromUtf8("É necessário informar o Valor da Nota!"), mtWarning, mbOK);
        Abort();
    }
    // The entry date becomes the new title's issue date further down, so it cannot be missing.
    if (nota->FieldByName("DATA_ENTRADA")->IsNull()) {
        MessageDlg(QString::fromUtf8("A Data Entrada a Nota não pode ser Nulo!"), mtWarning, mbOK);
        Abort();
    }
    const QVariant chave = nota->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->Value();
    const QVariant empresa = nota->FieldByName("CODIGO_EMPRESA")->Value();
    // This sum counts tax titles as well, just as VinculaAdiantamentos does. If it already reaches
    // the total, an advance would have nothing to cover and none is offered.
    if (total > entry_notes::vencimentos::ValorVencimentos(s, chave, false)) {
        auto* oferta = TForm::Create<TF_NotaEntradaDetalheTituloAdiantamento>(editor_);
        try {
            TQuery* q = oferta->Q_Titulo_Adiantamento;
            q->Close();
            q->ParamByName("CGC")->setValue(nota->FieldByName("CGC_FORNECEDOR")->Value());
            q->ParamByName("CODIGO_EMPRESA")->setValue(empresa);
            q->Open();
            // The editor's grid is refreshed while the offer is still open, after each tying.
            oferta->AposVincular = [this] { ReabreTitulos(); };
            // With no open advance the dialog is skipped and the flow goes straight to the new
            // title.
            if (!q->IsEmpty()) oferta->ShowModal();
        } catch (...) {
            oferta->Free();
            throw;
        }
        oferta->Free();
    }
    // Read again because the dialog may have tied advances meanwhile, this time without tax
    // titles. For a note of 1,000.00 with 400.00 of advances and 50.00 of tax in its due-date
    // rows, coberto is 400.00 and the new title is proposed with 600.00.
    const double coberto = entry_notes::vencimentos::ValorVencimentos(s, chave, true);
    if (total <= coberto) return;
    const double resto = centavos(total - coberto);
    // The key 1 serves only to open the list's query; the row worked on is the one inserted below.
    naLista(1, false, [&](TF_Titulo_Pagar& lista) {
        lista.titulo = true;
        TQuery* t = lista.Q_TituloPagar;
        t->Insert();
        const QVariant fornecedor = nota->FieldByName("CODIGO_FORNECEDOR")->Value();
        t->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->setValue(chave);
        t->FieldByName("CODIGO_EMPRESA")->setValue(empresa);
        t->FieldByName("CODIGO_EMPRESA_LOCAL")->setValue(empresa);
        // Both names come from the same company because both codes above were set to the note's
        // company; a name column absent from the query is skipped.
        for (const char* c : {"RAZAO_SOCIAL_EMPRESA", "RAZAO_SOCIAL_LOCAL"})
            if (TField* f = t->FindField(c))
                f->setValue(BuscaCampo("KARVO_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", {}, empresa));
        t->FieldByName("CODIGO_FORNECEDOR")->setValue(fornecedor);
        t->FieldByName("RAZAO_SOCIAL_FORNECEDOR")
            ->setValue(BuscaCampo("KARVO_MAT.Fornecedor", "Razao_Social", "CODIGO_FORNECEDOR", {}, fornecedor));
        t->FieldByName("DATA_EMISSAO")->setValue(nota->FieldByName("DATA_ENTRADA")->Value());
        t->FieldByName("CODIGO_INDICE")->setValue(1);
        t->FieldByName("ORIGEM")->setValue("M");
        t->FieldByName("NUMERO_TITULO_BANCO")->setValue(".");
        t->FieldByName("NUMERO_TITULO")
            ->setValue(entry_notes::vencimentos::NumeroNovoTitulo(s, chave, empresa,
                                                                  nota->FieldByName("NUMERO_COMPLEMENTO")->Value()));
        t->FieldByName("VALOR")->setValue(resto);
        TF_Titulo_Pagar_Detalhe* detalhe = lista.Detalhe;
        detalhe->AtivaOuDesativa = true;
        detalhe->RG_Origem->setReadOnly(true);
        detalhe->ShowModal();
        // A row still being inserted or edited when the dialog closes was not posted, so it is
        // dropped before the list is freed.
        if (t->State() == dsInsert || t->State() == dsEdit) t->Cancel();
    });
}

void TVencimentosNota::SpeedButton11Click(QObject*) {
    TQuery* titulos = editor_->Q_Titulo_Pagar;
    if (!titulos->Active() || titulos->IsEmpty()) return;
    // The list is opened for the current user, so it can come back empty although the grid shows
    // the title; that case ends in the message instead of the editor.
    naLista(titulos->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value(), true, [&](TF_Titulo_Pagar& lista) {
        if (!lista.Q_TituloPagar->IsEmpty()) {
            TF_Titulo_Pagar_Detalhe* detalhe = lista.Detalhe;
            // The editor is opened here for one existing title, so creating another from inside it
            // is blocked and the origin is locked.
            detalhe->B_Novo->setEnabled(false);
            detalhe->Novo1->setVisible(false);
            detalhe->Novo1->setEnabled(false);
            detalhe->RG_Origem->setReadOnly(true);
            detalhe->RG_Origem->setEnabled(false);
            // Only the first letter counts, in upper case: C, F or R mark the note as closed for
            // the title editor, while a blank or another letter leaves it open.
            const QString situacao = editor_->MainTable->FieldByName("SITUACAO")->AsString();
            detalhe->v_nota_entrada_fechado =
                situacao.startsWith('C') || situacao.startsWith('F') || situacao.startsWith('R');
            lista.B_Altera->Click();
        } else {
            MessageDlg(QString::fromUtf8("Usuário não possui direitos para alterar este vencimento !"),
                       mtInformation, mbOK);
        }
    });
}

void TVencimentosNota::SpeedButton12Click(QObject*) {
    TQuery* titulos = editor_->Q_Titulo_Pagar;
    if (!titulos->Active() || titulos->IsEmpty()) return;
    const QString origem = titulos->FieldByName("ORIGEM")->AsString();
    const QVariant titulo = titulos->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value();
    // These are the two origins SqlTitulosAdiantamento offers. Such a title is not the note's own,
    // so it survives and only loses its tie; titles of other origins are deleted below.
    if (origem == QLatin1String("A") || origem == QLatin1String("T")) {
        entry_notes::vencimentos::DesvinculaTitulo(sessao(), editor_->MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->Value(),
                                                   editor_->MainTable->FieldByName("CODIGO_FORNECEDOR")->Value(),
                                                   titulo);
        ReabreTitulos();
        return;
    }
    naLista(titulo, true, [&](TF_Titulo_Pagar& lista) {
        if (!lista.Q_TituloPagar->IsEmpty()) {
            TF_Titulo_Pagar_Detalhe* detalhe = lista.Detalhe;
            // The title's cost rows go with it, as the list's own deletion does.
            detalhe->OnCommit = [titulo](int tipo) {
                if (tipo == 1) payables::ExcluiDependentes(sessao(), titulo);
            };
            // The qualified name calls this base class's version directly. It receives the
            // editor's query, not the list's, so the row goes through the DELETE statement set in
            // the constructor.
            detalhe->TF_DetailGrid2::ExcluiRegistro(titulos);
        } else {
            MessageDlg(QString::fromUtf8("Usuário não possui direitos para excluir este vencimento !"),
                       mtInformation, mbOK);
        }
    });
}
