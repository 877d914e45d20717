// The note editor's taxes: the ICMS/IPI rows with the nature selector, the
// other taxes, their dialogs and the generation and calculation blocks.
#include "entry_notes/editor/conjuntos_editor.h"
#include "entry_notes/editor/nota_entrada_detalhe.h"
#include "entry_notes/list/nota_entrada.h"
#include "entry_notes/taxes/dialogs/nota_entrada_detalhe_tributacao.h"
#include "entry_notes/taxes/tributos_nota_entrada.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/base_layout.h"
#include "framework/forms/grid_columns.h"
#include "framework/forms/layout_helpers.h"
#include "framework/routines/u_karvo_lookups.h"
#include "framework/search/pesquisa_global5.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QBoxLayout>
#include <QHBoxLayout>

namespace {

// Looked up on each call, so DataModule_Library and its Database1 must exist before any handler
// here runs.
hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }


// Reads a view limited to taxes 1 and 2 and taxations 1 to 5; because of that limit DECODE can
// label every tax other than 1 as IPI. TIPO_IMPOSTO, TRIBUTACAO and the nature's description are
// for display and appear in none of the write statements, so BeforePost fills them for the grid.
const char* kTributacao =
    "SELECT /*3337*/ T.SEQUENCIAL_TRIBUTACAO_ENTRADA, T.SEQUENCIAL_NOTA_ENTRADA, T.CODIGO_TIPO_IMPOSTO, "
    "DECODE(T.CODIGO_TIPO_IMPOSTO, 1, 'ICMS', 'IPI') TIPO_IMPOSTO, T.CODIGO_NATUREZA_OPERACAO, "
    "T.DESCRICAO_NATUREZA_OPERACAO, T.BASE_CALCULO, T.CODIGO_TIPO_TRIBUTACAO, DECODE(T.CODIGO_TIPO_TRIBUTACAO, "
    "1, 'Tributado', 2, 'Isentas', 3, 'Outras', 4, 'Diferença', 5, 'Substituição Tributária') TRIBUTACAO, "
    "T.ALIQUOTA, T.IMPOSTO_CREDITADO, T.IMPOSTO_CALCULADO, T.OBSERVACOES, T.REDUCAO_BASE_ICMS, T.ID_TRIBUTACAO_BASE, "
    "T.ALIQUOTA_ICMS_CORRESP, T.ORIGEM FROM KARVO_MAT.V_TRIBUTACAO_ENTRADA T "
    "WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND T.CODIGO_TIPO_IMPOSTO IN (1, 2) "
    "AND T.CODIGO_TIPO_TRIBUTACAO IN (1, 2, 3, 4, 5) ORDER BY T.CODIGO_TIPO_IMPOSTO, T.SEQUENCIAL_TRIBUTACAO_ENTRADA";
// A row typed by hand carries the origin 'M'.
const char* kInsereTributacao =
    "INSERT /*3337*/ INTO KARVO_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
    "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO, "
    "OBSERVACOES, REDUCAO_BASE_ICMS, ID_TRIBUTACAO_BASE, ALIQUOTA_ICMS_CORRESP, IMPOSTO_CALCULADO, ORIGEM) VALUES "
    "(:SEQUENCIAL_TRIBUTACAO_ENTRADA, :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_TIPO_IMPOSTO, :CODIGO_TIPO_TRIBUTACAO, "
    ":CODIGO_NATUREZA_OPERACAO, :BASE_CALCULO, :ALIQUOTA, :IMPOSTO_CREDITADO, :OBSERVACOES, :REDUCAO_BASE_ICMS, "
    ":ID_TRIBUTACAO_BASE, :ALIQUOTA_ICMS_CORRESP, NVL(:IMPOSTO_CALCULADO, 0), 'M')";
// ORIGEM and IMPOSTO_CALCULADO are not in the SET list, so a change by hand keeps both. The OLD_
// parameter finds the row by the key it had when it was read.
const char* kAlteraTributacao =
    "UPDATE /*3337*/ KARVO_MAT.TRIBUTACAO_ENTRADA SET SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA, "
    "CODIGO_TIPO_IMPOSTO = :CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO = :CODIGO_TIPO_TRIBUTACAO, "
    "CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO, BASE_CALCULO = :BASE_CALCULO, ALIQUOTA = :ALIQUOTA, "
    "IMPOSTO_CREDITADO = :IMPOSTO_CREDITADO, OBSERVACOES = :OBSERVACOES, REDUCAO_BASE_ICMS = :REDUCAO_BASE_ICMS, "
    "ID_TRIBUTACAO_BASE = :ID_TRIBUTACAO_BASE, ALIQUOTA_ICMS_CORRESP = :ALIQUOTA_ICMS_CORRESP "
    "WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = :OLD_SEQUENCIAL_TRIBUTACAO_ENTRADA";
// Used for both datasets, as their rows live in the same table under the same key.
const char* kExcluiTributacao =
    "DELETE /*3337*/ FROM KARVO_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = "
    ":OLD_SEQUENCIAL_TRIBUTACAO_ENTRADA";

// For country '55' taxes 1 and 2 are left out, as they have their own grid; other countries see
// them here. A null country makes the comparison unknown, so they are left out then too. The
// subquery for total_impostos repeats the outer conditions and must change along with them, or the
// total no longer matches the rows listed. The LEFT JOIN keeps rows that have no nature.
const char* kOutraTributacao =
    "SELECT /*3337*/ T.SEQUENCIAL_TRIBUTACAO_ENTRADA, T.SEQUENCIAL_NOTA_ENTRADA, T.CODIGO_TIPO_IMPOSTO, "
    "I.descricao nome_imposto, T.CODIGO_TIPO_TRIBUTACAO, T.CODIGO_NATUREZA_OPERACAO, "
    "N.nome descricao_natureza_operacao, T.BASE_CALCULO, T.ALIQUOTA, T.IMPOSTO_CREDITADO, T.IMPOSTO_CALCULADO, "
    "T.origem, (SELECT SUM(X.imposto_creditado) FROM KARVO_MAT.TRIBUTACAO_ENTRADA X "
    "WHERE X.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA AND X.CODIGO_TIPO_TRIBUTACAO = 1 "
    "AND (:codigo_pais <> '55' OR X.CODIGO_TIPO_IMPOSTO NOT IN (1, 2)) "
    "AND EXISTS (SELECT 1 FROM KARVO_FIS.TIPO_IMPOSTO Y WHERE Y.CODIGO_TIPO_IMPOSTO = X.CODIGO_TIPO_IMPOSTO)) "
    "total_impostos "
    "FROM KARVO_MAT.TRIBUTACAO_ENTRADA T JOIN KARVO_FIS.TIPO_IMPOSTO I ON I.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO "
    "LEFT JOIN KARVO_MAT.NATUREZA_OPERACAO N ON N.CODIGO_NATUREZA_OPERACAO = T.CODIGO_NATUREZA_OPERACAO "
    "AND N.OPERACAO = 'E' "
    "WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND T.CODIGO_TIPO_TRIBUTACAO = 1 "
    "AND (:codigo_pais <> '55' OR T.CODIGO_TIPO_IMPOSTO NOT IN (1, 2)) ORDER BY T.CODIGO_TIPO_IMPOSTO";
// Taxation is fixed at 1, the only one kOutraTributacao reads back; with another code the new row
// would vanish from the grid after the reload. Empty amounts are stored as 0.
const char* kInsereOutra =
    "INSERT /*3337*/ INTO KARVO_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
    "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO, CODIGO_NATUREZA_OPERACAO, "
    "ORIGEM) VALUES (:SEQUENCIAL_TRIBUTACAO_ENTRADA, :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_TIPO_IMPOSTO, 1, "
    "NVL(:BASE_CALCULO, 0), NVL(:ALIQUOTA, 0), NVL(:IMPOSTO_CREDITADO, 0), :CODIGO_NATUREZA_OPERACAO, 'M')";
// Taxation, nature and origin are not touched, so a changed row keeps those it was inserted with.
const char* kAlteraOutra =
    "UPDATE /*3337*/ KARVO_MAT.TRIBUTACAO_ENTRADA SET SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA, "
    "CODIGO_TIPO_IMPOSTO = :CODIGO_TIPO_IMPOSTO, BASE_CALCULO = NVL(:BASE_CALCULO, 0), ALIQUOTA = NVL(:ALIQUOTA, 0), "
    "IMPOSTO_CREDITADO = NVL(:IMPOSTO_CREDITADO, 0) WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = "
    ":OLD_SEQUENCIAL_TRIBUTACAO_ENTRADA";

// The field names must match columns or aliases of kTributacao; TIPO_IMPOSTO and TRIBUTACAO show
// the text in place of the codes.
const fw::GridColumn kColunasTributacao[] = {
    {"TIPO_IMPOSTO", {"Imposto"}, 60},       {"DESCRICAO_NATUREZA_OPERACAO", {"Natureza Operação"}, 260},
    {"BASE_CALCULO", {"Base Cálculo"}, 110}, {"TRIBUTACAO", {"Tributação"}, 150},
    {"ALIQUOTA", {"Alíquota"}, 80},          {"IMPOSTO_CREDITADO", {"Valor Imposto"}, 110},
    {"OBSERVACOES", {"Observações"}, 220},
};
const fw::GridColumn kColunasOutra[] = {
    {"nome_imposto", {"Imposto"}, 200},
    {"BASE_CALCULO", {"Base Cálculo"}, 120},
    {"ALIQUOTA", {"Alíquota"}, 90},
    {"IMPOSTO_CREDITADO", {"Valor"}, 120},
};


}  // namespace

// Creates the two tax datasets with their write statements and hooks. The hooks use Edit1 and
// Label19, which ligaItensETributos creates, so that method must have run before a row is added or
// posted.
void TF_NotaEntradaDetalhe::montaTributos() {
    Q_Tributacao = entry_notes::consultaCache(this, "Q_Tributacao", kTributacao);
    UpdateSQL2 = entry_notes::atualizacao(this, "UpdateSQL2", Q_Tributacao, kInsereTributacao, kAlteraTributacao,
                                          kExcluiTributacao);
    Q_Outra_Tributacao = entry_notes::consultaCache(this, "Q_Outra_Tributacao", kOutraTributacao);
    Upd_Outra_Tributacao = entry_notes::atualizacao(this, "Upd_Outra_Tributacao", Q_Outra_Tributacao, kInsereOutra,
                                                    kAlteraOutra, kExcluiTributacao);

    // Runs after each opening, so a reload gets its display formats again: two decimals for
    // amounts, four for rates, as in 7.6000.
    Q_Tributacao->AfterOpen = [](TDataSet* d) {
        entry_notes::formata(d, {"BASE_CALCULO", "IMPOSTO_CREDITADO"}, "#,###,###,##0.00");
        entry_notes::formata(d, {"ALIQUOTA", "ALIQUOTA_ICMS_CORRESP"}, "#,###,###,##0.0000");
    };
    Q_Tributacao->AfterInsert = [this](TDataSet* d) {
        // The key is taken from the sequence on insert, so the row has it before it is written. A
        // cancelled insert leaves a gap in the numbers.
        d->FieldByName("SEQUENCIAL_TRIBUTACAO_ENTRADA")
            ->setValue(sessao().scalar("SELECT KARVO_MAT.SQ_TRIBUTACAO_ENTRADA.NEXTVAL FROM DUAL"));
        d->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->setValue(campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
        // Starts the amounts at 0 instead of null. Tax and taxation codes are left unset, and the
        // dialog's FormShow gives them their defaults.
        for (const char* c :
             {"ALIQUOTA", "IMPOSTO_CREDITADO", "BASE_CALCULO", "REDUCAO_BASE_ICMS", "IMPOSTO_CALCULADO"})
            d->FieldByName(c)->setValue(0);
    };
    Q_Tributacao->BeforePost = [this](TDataSet* d) {
        // Checked before any field is filled: Abort stops the post, and the row stays in edit with
        // the focus on the selector.
        if (!ValidaNaturezaOperacao()) {
            if (Edit1->isVisible()) Edit1->setFocus();
            Abort();
        }
        // The nature comes from the selector and not from the row, so posting gives the row
        // whatever Edit1 shows. That is why PageControl1Change and the grid's cell click keep the
        // selector on the current row's nature.
        d->FieldByName("CODIGO_NATUREZA_OPERACAO")->setValue(entry_notes::NumeroNatureza(Edit1->Text()));
        d->FieldByName("DESCRICAO_NATUREZA_OPERACAO")->setValue(Label19->text());
        // Refreshes the text columns, which the database computes only on reading, so the grid
        // shows the new choice before a reload.
        d->FieldByName("TRIBUTACAO")
            ->setValue(entry_notes::TextoTributacao(d->FieldByName("CODIGO_TIPO_TRIBUTACAO")->AsInteger()));
        d->FieldByName("TIPO_IMPOSTO")
            ->setValue(d->FieldByName("CODIGO_TIPO_IMPOSTO")->AsInteger() == 1 ? "ICMS" : "IPI");
        entry_notes::centavos(d, {"BASE_CALCULO", "IMPOSTO_CREDITADO"});
    };

    Q_Outra_Tributacao->AfterOpen = [](TDataSet* d) {
        entry_notes::formata(d, {"BASE_CALCULO", "IMPOSTO_CREDITADO"}, "##,###,##0.00");
        entry_notes::formata(d, {"ALIQUOTA"}, "##,###,##0.0000");
    };
    Q_Outra_Tributacao->AfterInsert = [this](TDataSet* d) {
        d->FieldByName("SEQUENCIAL_TRIBUTACAO_ENTRADA")
            ->setValue(sessao().scalar("SELECT KARVO_MAT.SQ_TRIBUTACAO_ENTRADA.NEXTVAL FROM DUAL"));
        d->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->setValue(campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
        // Unlike the ICMS/IPI rows, these may go without a nature: blank or "0" leaves the field
        // null, and nothing is validated here.
        const QString natureza = Edit1->Text().trimmed();
        if (natureza != QLatin1String("0") && !natureza.isEmpty())
            d->FieldByName("CODIGO_NATUREZA_OPERACAO")->setValue(entry_notes::NumeroNatureza(natureza));
    };
    Q_Outra_Tributacao->BeforePost = [this](TDataSet* d) {
        const int tipo = d->FieldByName("CODIGO_TIPO_IMPOSTO")->AsInteger();
        // Computed again on post, so the stored value fits the final rate and base. The current
        // value is passed along for the taxes whose value is typed.
        d->FieldByName("IMPOSTO_CREDITADO")
            ->setValue(entry_notes::ImpostoCreditado(tipo, d->FieldByName("ALIQUOTA")->AsFloat(),
                                                     d->FieldByName("BASE_CALCULO")->AsFloat(),
                                                     d->FieldByName("IMPOSTO_CREDITADO")->AsFloat()));
        // The same code may be valid in one country and not in another, so codigo_pais takes part
        // in the test. A refusal aborts the post and leaves the row in edit.
        if (!entry_notes::TipoImpostoValido(sessao(), d->FieldByName("CODIGO_TIPO_IMPOSTO")->Value(), codigo_pais)) {
            MessageDlg(QString::fromUtf8("Tipo imposto inválido !"), mtError, mbOK);
            Abort();
        }
        entry_notes::centavos(d, {"BASE_CALCULO", "IMPOSTO_CREDITADO"});
    };
    Q_Outra_Tributacao->AfterScroll = [this](TDataSet* d) {
        // With utiliza_nfe at 1 a row of origin 'A' can be neither changed nor deleted, while one
        // of origin 'M' can. The flag is worked out anew for each row the cursor reaches.
        const bool travada = utiliza_nfe == 1 && d->FieldByName("origem")->AsString() == QLatin1String("A");
        // The dataset may scroll before the buttons exist. Button 22 is not tested separately, so
        // it must be created together with button 21.
        if (SpeedButton21) {
            SpeedButton21->setEnabled(!travada && !somente_leitura);
            SpeedButton22->setEnabled(!travada && !somente_leitura);
        }
    };
}

// Builds the nature selector and connects grids, buttons and menus to their handlers. It needs the
// page's controls to exist already, and it ends by creating the ICMS/IPI dialog that the tax
// buttons use.
void TF_NotaEntradaDetalhe::ligaItensETributos() {
    // The nature selector above the ICMS/IPI rows.
    auto* linha = new QHBoxLayout;
    linha->addWidget(fw::label(TabSheet3, "Label_Natureza", "Natureza Operação"));
    Edit1 = new TComboBox(TabSheet3, csDropDown);
    Edit1->setObjectName("Edit1");
    Edit1->setMinimumWidth(120);
    linha->addWidget(Edit1);
    auto* bar = new TToolBar(TabSheet3);
    SpeedButton7 = fw::speedButton(bar, "SpeedButton7", QString(), QStyle::SP_FileDialogContentsView);
    SpeedButton7->setToolTip(QString::fromUtf8("Consulta Natureza Operação"));
    linha->addWidget(bar);
    Label19 = new TLabel(TabSheet3);
    Label19->setObjectName("Label19");
    linha->addWidget(Label19, 1);
    // Index 0 puts the selector above what the page already holds; the cast is needed because
    // insertLayout belongs to box layouts.
    if (auto* v = qobject_cast<QBoxLayout*>(TabSheet3->layout())) v->insertLayout(0, linha);
    Edit1->OnExit = [this](QObject*) { Edit1Exit(); };
    Edit1->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == 114 && SpeedButton7->isEnabled()) SpeedButton7Click(SpeedButton7);
    };
    SpeedButton7->OnClick = [this](QObject* s) { SpeedButton7Click(s); };

    fw::addColumns(DBGrid4, kColunasTributacao);
    fw::addColumns(DBGrid5, kColunasOutra);
    // Three buttons share one handler, which receives the pressed button as its argument.
    for (TSpeedButton* b : {SpeedButton13, SpeedButton14, SpeedButton15})
        b->OnClick = [this](QObject* s) { SpeedButton13Click(s); };
    for (TSpeedButton* b : {SpeedButton6, SpeedButton9, SpeedButton23})
        b->OnClick = [this](QObject* s) { SpeedButton6Click(s); };
    // A double click passes the middle button as the sender, so it acts like a press of that
    // button.
    DBGrid3->OnDblClick = [this](QObject*) { SpeedButton13Click(SpeedButton14); };
    DBGrid1->OnDblClick = [this](QObject*) { SpeedButton6Click(SpeedButton9); };
    SpeedButton16->OnClick = [this](QObject* s) { SpeedButton16Click(s); };
    SpeedButton17->OnClick = [this](QObject* s) { SpeedButton17Click(s); };
    SpeedButton18->OnClick = [this](QObject* s) { SpeedButton18Click(s); };
    SpeedButton19->OnClick = [this](QObject* s) { SpeedButton19Click(s); };
    // No test of the button here, as SpeedButton17Click returns by itself while it is disabled.
    DBGrid4->OnDblClick = [this](QObject*) { SpeedButton17Click(SpeedButton17); };
    // The grids' pop-up menus press their page's buttons while these are
    // enabled; the description grid's is the form's own item menu.
    const auto aperta = [](TMenuItem* item, TSpeedButton* b) {
        item->OnClick = [b](QObject*) {
            if (b->isEnabled()) b->Click();
        };
    };
    aperta(Adiciona1, SpeedButton13);
    aperta(Modifica1, SpeedButton14);
    aperta(Exclui1, SpeedButton15);
    ui::setPopupMenu(DBGrid3, PopupMenu2);
    struct Entrada {
        const char* nome;
        const char* rotulo;
        const char* atalho;
        TSpeedButton* botao;
    };
    // The entries live only during this call. `aperta` copies the button pointer into each item's
    // handler, so nothing refers to an Entrada afterwards, but the buttons must outlive the menu.
    const auto menu = [this, aperta](TDBGrid* grade, const char* nome, std::initializer_list<Entrada> entradas) {
        auto* m = new TPopupMenu(this);
        m->setObjectName(nome);
        for (const Entrada& e : entradas) aperta(fw::menuItem(m, e.nome, e.rotulo, e.atalho), e.botao);
        ui::setPopupMenu(grade, m);
    };
    menu(DBGrid1, "PopupMenu_Especies",
         {{"MenuItem1", "&Adiciona", "Ins", SpeedButton6},
          {"MenuItem2", "&Modifica", "Enter", SpeedButton9},
          {"MenuItem3", "&Exclui", "Ctrl+Del", SpeedButton23}});
    menu(DBGrid4, "PopupMenu_Tributacao",
         {{"Adiciona2", "&Adiciona", "Ins", SpeedButton16},
          {"Modifica2", "&Modifica", "Enter", SpeedButton17},
          {"Exclui2", "&Exclui", "Ctrl+Del", SpeedButton18}});
    // A row with another nature than the selector's triggers PageControl1Change, which moves the
    // selector to it. With the selector at 1101 and a clicked row at 2101 it becomes 2101; equal
    // numbers skip the extra queries.
    DBGrid4->OnCellClick = [this](TColumn*) {
        if (!Q_Tributacao->IsEmpty() && entry_notes::NumeroNatureza(Edit1->Text()) !=
                                            Q_Tributacao->FieldByName("CODIGO_NATUREZA_OPERACAO")->AsInteger())
            PageControl1Change();
    };
    for (TSpeedButton* b : {SpeedButton20, SpeedButton21, SpeedButton22})
        b->OnClick = [this](QObject* s) { SpeedButton20Click(s); };
    DBGrid5->OnDblClick = [this](QObject*) {
        // The test is needed here because SpeedButton20Click looks only at button 20, which stays
        // enabled on a locked row.
        if (SpeedButton21->isEnabled()) SpeedButton20Click(SpeedButton21);
    };
    SpeedButton27->OnClick = [this](QObject* s) { SpeedButton27Click(s); };
    // Leaving a header value recomputes the note total.
    for (TDBEdit* e : {DBEdit5, DBEdit6, DBEdit7, DBEdit8}) e->OnExit = [this](QObject*) { Valor_Total(); };
    // One dialog serves all ICMS/IPI rows while the editor lives. Both pointers name the same
    // form, which has the editor as its owner.
    TributacaoDialogo = F_NotaEntradaDetalheTributacao = TForm::Create<TF_NotaEntradaDetalheTributacao>(this);
}

// Rereads the other taxes with the note and country of the moment, then sets the three buttons.
// Callers use it after anything that may have changed these rows in the database.
void TF_NotaEntradaDetalhe::ReabreOutraTributacao() {
    Q_Outra_Tributacao->Close();
    Q_Outra_Tributacao->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->setValue(campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
    Q_Outra_Tributacao->ParamByName("codigo_pais")->setValue(codigo_pais);
    Q_Outra_Tributacao->Open();
    const bool livre = !somente_leitura;
    SpeedButton20->setEnabled(livre);
    if (Q_Outra_Tributacao->IsEmpty()) {
        // Without a row there is nothing to judge by origin, so change and delete are closed
        // directly.
        SpeedButton21->setEnabled(false);
        SpeedButton22->setEnabled(false);
    } else {
        // Fired by hand so that the buttons fit the current row and the read-only flag even if
        // opening caused no scroll.
        ui::fire(Q_Outra_Tributacao->AfterScroll, static_cast<TDataSet*>(Q_Outra_Tributacao));
    }
}

// Loads the data of the page just shown, then refills the list of natures whichever page it is. On
// the tax page it also moves the selector to the current row and runs Edit1Exit; other handlers
// call it for that effect.
void TF_NotaEntradaDetalhe::PageControl1Change() {
    TTabSheet* p = PageControl1->ActivePage();
    if (p == TabSheet2) abre(Q_ItemNota);
    if (p == TabSheet5) abre(Q_ItemEspecieNota);
    if (p == TabSheet6) abre(Q_Acerto);
    // The natures of the note's rows; the current ICMS/IPI row's one selected.
    QStringList naturezas;
    {
        auto q = sessao().prepare(
            "SELECT DISTINCT codigo_natureza_operacao FROM KARVO_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N "
            "AND codigo_natureza_operacao IS NOT NULL ORDER BY 1");
        q->bind("N", campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
        q->execute();
        while (q->next()) naturezas << q->value(0).toString();
    }
    // Replacing the items may disturb the text, so it is saved before and put back after.
    const QString texto = Edit1->Text();
    Edit1->setItems(naturezas);
    Edit1->setText(texto);
    if (p == TabSheet3) {
        // Left alone when already open, so the current row stays current; the selector is about to
        // take its nature.
        if (!Q_Tributacao->Active()) abre(Q_Tributacao);
        if (!Q_Tributacao->IsEmpty()) Edit1->setText(Q_Tributacao->FieldByName("CODIGO_NATUREZA_OPERACAO")->AsString());
        Edit1Exit();
    }
}

bool TF_NotaEntradaDetalhe::ValidaNaturezaOperacao() {
    // An empty message means the nature is valid. Supplier, rural property and company all take
    // part in the check, so the same nature may pass for one note and fail for another.
    const QString msg = entry_notes::ValidaNaturezaOperacao(sessao(), Edit1->Text(), campo("ID_ENTIDADE")->Value(),
                                                            campo("ID_PROPRIEDADE_RURAL")->Value(),
                                                            campo("CODIGO_EMPRESA")->Value());
    if (msg.isEmpty()) return true;
    MessageDlg(msg, mtError, mbOK);
    return false;
}

// Validates the nature, shows its name, sets the four ICMS/IPI buttons and may recompute the other
// taxes. Several handlers call it directly to bring the page up to date, so it must work without a
// real focus change.
void TF_NotaEntradaDetalhe::Edit1Exit() {
    // Blank becomes "0", which stands for no nature: it skips validation and clears the name.
    if (Edit1->Text().trimmed().isEmpty()) Edit1->setText("0");
    if (Edit1->Text().trimmed() != QLatin1String("0")) {
        if (!ValidaNaturezaOperacao()) {
            if (Edit1->isVisible()) Edit1->setFocus();
            // Leaves before buttons and taxes are touched, so an invalid nature changes nothing
            // further.
            Abort();
        }
        Label19->setText(entry_notes::NomeNatureza(sessao(), Edit1->Text()));
    } else {
        Label19->clear();
    }
    // No row to change, or utiliza_nfe at 1: change is closed. Adding is then decided separately:
    // closed with utiliza_nfe at 1, open on a note still being inserted, and otherwise subject to
    // the settlement test. When rows exist and utiliza_nfe is not 1, button 16 keeps its state.
    if (!Q_Tributacao->Active() || Q_Tributacao->IsEmpty() || utiliza_nfe == 1) {
        SpeedButton17->setEnabled(false);
        if (utiliza_nfe == 1) {
            SpeedButton16->setEnabled(false);
        } else if (MainTable->State() == dsInsert) {
            SpeedButton16->setEnabled(true);
        } else {
            // One closed settlement is enough to block adding: flags 0 and 1 give a MAX of 1. A
            // note without settlements gives a null MAX, which NVL turns into 0, so adding is not
            // blocked by it.
            const int encerrado =
                sessao()
                    .scalar("SELECT NVL(MAX(ENCERRADO), 0) FROM KARVO_PEC.ACERTO WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                            {{"N", campo("SEQUENCIAL_NOTA_ENTRADA")->Value()}})
                    .toInt();
            SpeedButton16->setEnabled(encerrado != 1 && !servico_impressa && !somente_leitura);
        }
    } else {
        SpeedButton17->setEnabled(!somente_leitura);
    }
    // Deleting needs a row just as changing does, so it follows button 17. Generating needs none
    // and has its own condition.
    SpeedButton18->setEnabled(SpeedButton17->isEnabled());
    SpeedButton19->setEnabled(utiliza_nfe != 1 && !somente_leitura);
    // Waits until both totals are positive, because the calculation calls GravaSubRegistro and
    // runs a database routine; a note still without amounts is spared that.
    if (campo("TOTAL_PRODUTOS")->AsFloat() > 0 && campo("VALOR_TOTAL")->AsFloat() > 0)
        calcula_outras_tributacoes(campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
}

void TF_NotaEntradaDetalhe::SpeedButton7Click(QObject*) {
    if (!SpeedButton7->isEnabled()) return;
    const QString fornecedor = entry_notes::UFEntidade(sessao(), campo("ID_ENTIDADE")->Value(),
                                                       campo("ID_PROPRIEDADE_RURAL")->Value());
    QString sql = QString::fromUtf8(
        "SELECT NOME \"Nome\", CODIGO_NATUREZA_OPERACAO \"Código Natureza\" "
        "FROM KARVO_MAT.NATUREZA_OPERACAO WHERE OPERACAO = 'E'");
    // Compares the state of the supplier with that of the company: different states, say MT and
    // SP, list natures of type 'FE', equal ones 'DE'. An unknown supplier state applies no filter.
    if (!fornecedor.isEmpty())
        sql += fornecedor != entry_notes::UFEmpresa(sessao(), campo("CODIGO_EMPRESA")->Value())
                   ? QStringLiteral(" AND TIPO_NATUREZA = 'FE'")
                   : QStringLiteral(" AND TIPO_NATUREZA = 'DE'");
    if (Edit1->isVisible()) Edit1->setFocus();
    auto* d = TForm::Create<TF_PesquisaGlobal5>(this);
    // Frees the look-up on the early return and also when Edit1Exit aborts on the chosen nature.
    struct Libera {
        TF_PesquisaGlobal5* d;
        ~Libera() { d->Free(); }
    } libera{d};
    const QVariant valor = d->Open(sql, 2, 1, 1, pgWordSearch);
    if (valor.isNull()) return;
    Edit1->setText(valor.toString());
    // setText does not count as leaving the field, so validation, name and buttons are brought up
    // to date by hand.
    Edit1Exit();
}

// The order matters: the pending note goes through GravaSubRegistro first, since the routine works
// on the database, then the data it may have changed is read again, and CalculaValores runs last
// on the fresh rows.
void TF_NotaEntradaDetalhe::calcula_outras_tributacoes(const QVariant& nota) {
    // A note without a positive total returns before anything is saved.
    if (campo("VALOR_TOTAL")->AsFloat() <= 0) return;
    GravaSubRegistro();
    entry_notes::ExecutaTributacao(
        sessao(), QStringLiteral("KARVO_MAT.PKG_TRIBUTACAO_ENTRADA.calcula_outros_impostos(:sequencial_nota_entrada);"),
        {{"sequencial_nota_entrada", nota}});
    ReabreOutraTributacao();
    abre(Q_Acerto);
    CalculaValores();
}

void TF_NotaEntradaDetalhe::SpeedButton19Click(QObject*) {
    GravaSubRegistro();
    // Picks the routine: servico() false runs GERA_TRIBUTACAO_FATURAMENTO, true runs
    // GERA_TRIB_GADO_AVULSA. Both texts use the same two parameter names, so one list of values
    // below serves either.
    const bool automatica = !servico();
    const QString rotina = automatica ? QStringLiteral(
                                            "KARVO_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_FATURAMENTO("
                                            ":NOTA_ENTRADA, :CODIGO_EMPRESA, 1);")
                                      : QStringLiteral(
                                            "KARVO_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIB_GADO_AVULSA(:NOTA_ENTRADA, "
                                            ":CODIGO_EMPRESA);");
    entry_notes::ExecutaTributacao(sessao(), rotina,
                                   {{"NOTA_ENTRADA", campo("SEQUENCIAL_NOTA_ENTRADA")->Value()},
                                    {"CODIGO_EMPRESA", campo("CODIGO_EMPRESA")->Value()}});
    abre(Q_Tributacao);
    // After the generated rows are loaded, this sets the buttons for them and has the other taxes
    // computed again.
    Edit1Exit();
}

void TF_NotaEntradaDetalhe::SpeedButton16Click(QObject*) {
    if (!SpeedButton16->isEnabled()) return;
    if (editando()) {
        // The three starting values are copied before GravaNota and put back after it, so saving
        // the note here leaves them as they were. SpeedButton17Click does the opposite and takes
        // over the saved values.
        const QString serie = serie_inicial, especie = especie_inicial;
        const double numero = nota_inicial;
        GravaNota();
        serie_inicial = serie;
        especie_inicial = especie;
        nota_inicial = numero;
    }
    // The dataset must be open before the dialog can add to it; the call after the dialog takes up
    // the result.
    abre(Q_Tributacao);
    TributacaoDialogo->NovoRegistro(Q_Tributacao);
    abre(Q_Tributacao);
}

void TF_NotaEntradaDetalhe::SpeedButton17Click(QObject*) {
    if (!SpeedButton17->isEnabled()) return;
    // A note still being inserted has to be saved before its tax rows are edited. Its series, kind
    // and number then become the new starting values.
    if (MainTable->State() == dsInsert) {
        GravaNota();
        serie_inicial = campo("SERIE")->AsString();
        especie_inicial = campo("ESPECIE")->AsString();
        nota_inicial = campo("NOTA_ENTRADA")->AsFloat();
    }
    TributacaoDialogo->AlteraRegistro(Q_Tributacao);
    // The row may have changed, so the list of natures, the selector, the buttons and the computed
    // taxes are brought up to date.
    PageControl1Change();
}

void TF_NotaEntradaDetalhe::SpeedButton18Click(QObject*) {
    if (!SpeedButton18->isEnabled()) return;
    GravaSubRegistro();
    TributacaoDialogo->ExcluiRegistro(Q_Tributacao);
    // Deleting may have removed the last row, in which case the change and delete buttons must
    // close.
    Edit1Exit();
}

void TF_NotaEntradaDetalhe::SpeedButton20Click(QObject* Sender) {
    // Comes first because the tax rows refer to the note by its key.
    GravaSubRegistro();
    if (!SpeedButton20->isEnabled()) return;
    // Made anew for each action, unlike the ICMS/IPI dialog. The global names it until Libera
    // frees it and the destructor resets the pointer.
    auto* d = F_NotaEntradaDetalheOutraTributacao = TForm::Create<TF_NotaEntradaDetalheOutraTributacao>(this);
    struct Libera {
        TF_NotaEntradaDetalheOutraTributacao* d;
        ~Libera() { d->Free(); }
    } libera{d};
    // The pressed button chooses the action. Change and delete need a row; on an empty dataset
    // they fall through to the reload.
    if (Sender == SpeedButton20)
        d->NovoRegistro(Q_Outra_Tributacao);
    else if (Sender == SpeedButton21 && !Q_Outra_Tributacao->IsEmpty())
        d->AlteraRegistro(Q_Outra_Tributacao);
    else if (Sender == SpeedButton22 && !Q_Outra_Tributacao->IsEmpty())
        d->ExcluiRegistro(Q_Outra_Tributacao, true, mrNone);
    // Also runs after a cancelled dialog. It takes total_impostos from the database again and sets
    // the buttons for the current row.
    ReabreOutraTributacao();
}

void TF_NotaEntradaDetalhe::SpeedButton27Click(QObject*) {
    entry_notes::ExecutaTributacao(sessao(),
                                   QStringLiteral("KARVO_MAT.PKG_TRIBUTACAO_ENTRADA.gera_tributacao_uruguai("
                                                  ":p_sequencial_nota_entrada);"),
                                   {{"p_sequencial_nota_entrada", campo("SEQUENCIAL_NOTA_ENTRADA")->Value()}});
    // The routine works in the database, so the rows are read again before CalculaValores uses
    // them.
    ReabreOutraTributacao();
    CalculaValores();
}
