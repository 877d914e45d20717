/*
 * Asks how a payable title is to be repeated as instalments, has them written to the database and
 * brings the editor to the result. GerarParcelasDoEditor is the way in: it saves the title,
 * presets the dialog and shows it modally. B_OKClick packs the fields into a PedidoParcelas for
 * GeraParcelas and leaves the last key made in v_new_sequencial, which GerarParcelasDoEditor reads
 * once the dialog has closed. A zero there means no new title, so the editor goes back to the one
 * it came from.
 */
#include "payables/titles/instalments/gerar_parcelas_contas_pagar.h"

#include "payables/titles/cost_split/custo_titulo.h"
#include "payables/titles/cost_split/titulo_pagar_detalhe_custo.h"
#include "payables/titles/editor/titulo_pagar_detalhe.h"
#include "payables/titles/instalments/parcelas_titulo.h"
#include "payables/titles/list/titulo_pagar.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/layout_helpers.h"
#include "framework/routines/u_karvo_lookups.h"
#include "framework/search/pesquisa_global5.h"

#include <data/data.h>
#include <data/format.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>

#include <cmath>

namespace {

// Fetches the data module's session at each call, so nothing here keeps a handle of its own;
// GeraParcelas runs its transactions on this same session.
hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }
// Guards the saves and the Edit call; a null dataset counts as not being edited.
bool editando(const TDataSet* d) { return d && (d->State() == dsEdit || d->State() == dsInsert); }

TEdit* edit(QWidget* pai, const char* nome, int largura) {
    auto* e = new TEdit(pai);
    e->setObjectName(nome);
    e->setFixedWidth(largura);
    return e;
}

}  // namespace

// Builds the layout once; the widgets belong to their Qt parents, which delete them, so the class
// holds plain pointers.
TF_GerarParcelasContasPagar::TF_GerarParcelasContasPagar(TF_Titulo_Pagar_Detalhe* editor)
    : TF_Single_Form(editor), editor_(editor) {
    setObjectName("F_GerarParcelasContasPagar");
    setCaption("Gerar Parcelas Contas Pagar");
    B_OK = fw::speedButton(ToolBar1, "B_OK", "&OK", QStyle::SP_DialogApplyButton);
    auto* corpo = new QWidget(this);
    auto* g = new QGridLayout(corpo);
    g->setContentsMargins(12, 10, 12, 12);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(8);
    fw::layoutOf(this)->addWidget(corpo, 1);

    Edit1 = edit(corpo, "Edit1", 70);
    g->addWidget(fw::label(corpo, "Label1", "Parcelas"), 0, 0);
    g->addWidget(Edit1, 0, 1, Qt::AlignLeft);
    AdrockRadioGroup1 = new TRadioGroup(corpo, "Vencimento");
    AdrockRadioGroup1->setObjectName("AdrockRadioGroup1");
    AdrockRadioGroup1->setItems({"Data Fixa", "Dia Fixo", QString::fromUtf8("Projeção Dias")});
    AdrockRadioGroup1->setColumns(3);
    g->addWidget(AdrockRadioGroup1, 1, 0, 1, 3);
    auto* prazo = new QHBoxLayout;
    cxDateEdit1 = new TDateEdit(corpo);
    cxDateEdit1->setObjectName("cxDateEdit1");
    cxDateEdit1->setFixedWidth(120);
    edtDiaFixo = edit(corpo, "edtDiaFixo", 60);
    edtDiaFixo->setValidator(new QIntValidator(1, 31, edtDiaFixo));
    Edit2 = edit(corpo, "Edit2", 60);
    Edit2->setText("30");
    // The range keeps out negative days, but the box can still be left empty, and B_OKClick then
    // reads it as 0.
    Edit2->setValidator(new QIntValidator(0, 9999, Edit2));
    prazo->addWidget(cxDateEdit1);
    prazo->addWidget(edtDiaFixo);
    prazo->addWidget(Edit2);
    prazo->addStretch(1);
    g->addWidget(fw::label(corpo, "Label2", "Prazo"), 2, 0);
    g->addLayout(prazo, 2, 1, 1, 2);
    Label4 = fw::label(corpo, "Label4", "Valor Parcela");
    Label7 = fw::label(corpo, "Label7", "");
    QFont negrito = Label7->font();
    negrito.setBold(true);
    Label7->setFont(negrito);
    g->addWidget(Label4, 3, 0);
    g->addWidget(Label7, 3, 1, 1, 2);
    cxRadioGroup1 = new TRadioGroup(corpo, "Origem");
    cxRadioGroup1->setObjectName("cxRadioGroup1");
    cxRadioGroup1->setItems({"Manter  Origem", QString::fromUtf8("Previsão")});
    cxRadioGroup1->setColumns(2);
    g->addWidget(cxRadioGroup1, 4, 0, 1, 3);
    Panel2 = new TPanel(corpo);
    Panel2->setObjectName("Panel2");
    Panel2->setBevelOuter(bvNone);
    auto* p = new QGridLayout(Panel2);
    p->setContentsMargins(0, 0, 0, 0);
    EditEmpresaLocal = edit(Panel2, "EditEmpresaLocal", 60);
    B_Local = new TSpeedButton(Panel2, "...");
    B_Local->setObjectName("B_Local");
    B_Local->setFixedWidth(24);
    Label10 = fw::label(Panel2, "Label10", "");
    cxDateEdit2 = new TDateEdit(Panel2);
    cxDateEdit2->setObjectName("cxDateEdit2");
    cxDateEdit2->setFixedWidth(120);
    p->addWidget(fw::label(Panel2, "Label8", "Local"), 0, 0);
    auto* local = new QHBoxLayout;
    local->addWidget(EditEmpresaLocal);
    local->addWidget(B_Local);
    local->addWidget(Label10, 1);
    p->addLayout(local, 0, 1);
    p->addWidget(fw::label(Panel2, "Label9", "Emissão"), 1, 0);
    p->addWidget(cxDateEdit2, 1, 1, Qt::AlignLeft);
    g->addWidget(Panel2, 5, 0, 1, 3);
    g->setColumnStretch(2, 1);
    g->setRowStretch(6, 1);
    resize(470, 330);

    // Handlers are attached last, when the widgets they touch all exist, so filling the radio
    // groups above can't run one of them on an unset pointer.
    B_OK->OnClick = [this](QObject* s) { B_OKClick(s); };
    AdrockRadioGroup1->OnClick = [this](QObject* s) { AdrockRadioGroup1Click(s); };
    cxRadioGroup1->OnClick = [this](QObject* s) { cxRadioGroup1Click(s); };
    B_Local->OnClick = [this](QObject* s) { B_LocalClick(s); };
    EditEmpresaLocal->OnExit = [this](QObject* s) { EditEmpresaLocalExit(s); };
    EditEmpresaLocal->OnKeyDown = [this](QObject*, int& Key, Qt::KeyboardModifiers) {
        if (Key == Qt::Key_F3) B_Local->Click();
    };
    Edit1->OnExit = [this](QObject* s) { Edit1Exit(s); };
}

// Tidies the count that was preset before showing: "2,6" is read as 2.6 and becomes "3", and text
// that is no number becomes empty. The key is cleared here so that closing the dialog without
// pressing OK reports no new title.
void TF_GerarParcelasContasPagar::FormShow(QObject* Sender) {
    TF_Single_Form::FormShow(Sender);
    bool ok = false;
    const double n = Edit1->Text().trimmed().replace(',', '.').toDouble(&ok);
    Edit1->setText(ok ? QString::number(qlonglong(std::llround(n))) : QString());
    v_new_sequencial = 0;
    cxRadioGroup1->setItemIndex(0);
    Panel2->setVisible(false);
    // Called by hand so that the field matching the current mode is the one visible from the
    // start.
    AdrockRadioGroup1Click(AdrockRadioGroup1);
}

void TF_GerarParcelasContasPagar::AdrockRadioGroup1Click(QObject*) {
    const int modo = AdrockRadioGroup1->ItemIndex();
    // Going back to the fixed date drops a date picked earlier and takes the editor's again. In
    // the other modes the picker is only hidden: its date is still sent as the start of the
    // series.
    if (modo == 0) cxDateEdit1->setDate(editor_->DBDateEdit2->Date());
    cxDateEdit1->setVisible(modo == 0);
    edtDiaFixo->setVisible(modo == 1);
    Edit2->setVisible(modo == 2);
}

void TF_GerarParcelasContasPagar::cxRadioGroup1Click(QObject*) {
    const bool previsao = cxRadioGroup1->ItemIndex() == 1;
    // Must be read before setVisible below. It is true only when the panel goes from hidden to
    // shown, so clicking the chosen option again doesn't overwrite a company or issue date already
    // typed. isVisibleTo tells the panel's own state even if the dialog isn't on screen.
    const bool aparece = previsao && !Panel2->isVisibleTo(this);
    Panel2->setVisible(previsao);
    if (!aparece) return;
    TDataSet* t = editor_->MainTable;
    EditEmpresaLocal->setText(t->FieldByName("CODIGO_EMPRESA_LOCAL")->AsString());
    Label10->setText(editor_->DBText16->Text());
    cxDateEdit2->setDate(t->FieldByName("DATA_EMISSAO")->AsDateTime().date());
}

void TF_GerarParcelasContasPagar::B_LocalClick(QObject*) {
    EditEmpresaLocal->setFocus();
    const QVariant v = F_PesquisaGlobal5->Open(
        QString::fromUtf8("SELECT CODIGO_EMPRESA \"Código Empresa\", RAZAO_SOCIAL \"Razão Social\" FROM KARVO_FIS.EMPRESA "
                          "WHERE CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM KARVO.EMPRESAS_PERMITIDAS)"),
        1, 2, 1, pgWordSearch);
    // A null answer means nothing was chosen; the code and name already there stay.
    if (v.isNull()) return;
    EditEmpresaLocal->setText(v.toString());
    // Setting the text doesn't count as leaving the box, so the name lookup is run explicitly.
    EditEmpresaLocalExit(EditEmpresaLocal);
}

void TF_GerarParcelasContasPagar::EditEmpresaLocalExit(QObject*) {
    const QString codigo = EditEmpresaLocal->Text().trimmed();
    if (codigo.isEmpty()) return;
    Label10->setText(BuscaCampo("KARVO_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", {}, codigo).toString());
}

void TF_GerarParcelasContasPagar::Edit1Exit(QObject*) {
    if (Edit1->Text().trimmed().isEmpty()) {
        MessageDlg("Digite a quantidade de parcelas !", mtError, mbOK);
        Edit1->setFocus();
        return;
    }
    Label4->setVisible(true);
    Label7->setVisible(true);
}

void TF_GerarParcelasContasPagar::B_OKClick(QObject*) {
    bool numero = false;
    const int quantidade = Edit1->Text().trimmed().toInt(&numero);
    if (MessageDlg("Confirma a criação das parcelas?", mtConfirmation, mbYesNo) != mrYes) {
        Edit1->setFocus();
        return;
    }
    TDataSet* t = editor_->MainTable;
    // GeraParcelas reads the title from its table by key, not from the dataset, so pending edits
    // have to be written first or the instalments would copy the old values. A title with
    // DATA_BAIXA filled in is not saved from here.
    if (editor_->AtivaOuDesativa && t->FieldByName("DATA_BAIXA")->IsNull() && editando(t)) editor_->Grava();
    // None or a negative count is refused as an empty one: nothing to make.
    if (!numero || quantidade <= 0) {
        MessageDlg("Digite a quantidade de parcelas !", mtError, mbOK);
        Edit1->setFocus();
        return;
    }
    payables::PedidoParcelas pedido;
    pedido.quantidade = quantidade;
    // The item index is taken as the enum value, so the order of the captions in the constructor
    // and that of ModoVencimento have to change together.
    pedido.modo = static_cast<payables::ModoVencimento>(AdrockRadioGroup1->ItemIndex());
    pedido.inicio = cxDateEdit1->Date();
    pedido.dias = Edit2->Text().trimmed().toInt();
    pedido.previsao = cxRadioGroup1->ItemIndex() == 1;
    // A blank code travels as null, which GeraParcelas refuses for a forecast and ignores when the
    // origin is kept.
    pedido.empresaLocal = EditEmpresaLocal->Text().trimmed().isEmpty() ? QVariant() : QVariant(EditEmpresaLocal->Text().trimmed());
    pedido.emissao = cxDateEdit2->Date();
    payables::ResultadoParcelas r;
    // On an exception the key is cleared before it is passed on, so the editor won't look for a
    // title from this run. Instalments committed before the failure stay in the table.
    try {
        r = payables::GeraParcelas(sessao(), t->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value(), pedido);
    } catch (...) {
        v_new_sequencial = 0;
        throw;
    }
    // GeraParcelas clears its last key on a refusal, so this gives 0 then too, even when some
    // instalments were already made.
    v_new_sequencial = r.ultimaChave.isNull() ? 0 : r.ultimaChave.toDouble();
    if (!r.ultimaChave.isNull())
        v_numero_titulo = sessao()
                              .scalar("SELECT NUMERO_TITULO FROM KARVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T",
                                      {{"T", r.ultimaChave}})
                              .toString();
    if (r.parada) {
        // The save above may have ended the edit, so it is reopened before the refusal is shown;
        // the form is not closed here and the user can correct the request.
        if (!editando(t)) t->Edit();
        payables::MostraRecusa(*r.parada);
        return;
    }
    MessageDlg("Parcelas geradas com sucesso !", mtInformation, mbOK);
    Edit1->setFocus();
}

namespace payables {

void GerarParcelasDoEditor(TF_Titulo_Pagar_Detalhe& e) {
    TDataSet* t = e.MainTable;
    if (e.DBEdit7->Text().trimmed().isEmpty()) {
        MessageDlg("Valor deve ser digitado !", mtError, mbOK);
        if (e.DBEdit4->isEnabled()) e.DBEdit4->setFocus();
        return;
    }
    e.GeraCustoTituloPagar();
    // Saved before the dialog opens, under the same conditions B_OKClick tests again before
    // generating.
    if (e.AtivaOuDesativa && t->FieldByName("DATA_BAIXA")->IsNull() && editando(t)) e.Gravar(e.MainTable);
    TF_GerarParcelasContasPagar* f = e.F_GerarParcelasContasPagar;
    // These presets have to come before ShowModal, because FormShow works on the count and mode it
    // finds. Edit2 isn't reset here and keeps the days it last held, 30 at first.
    f->Edit1->setText("1");
    f->Label7->setText(FormatFloat("##,###,##0.00", t->FieldByName("VALOR")->AsFloat()));
    f->cxDateEdit1->setDate(e.DBDateEdit2->Date());
    f->AdrockRadioGroup1->setItemIndex(2);
    f->ShowModal();
    // Picks the title to land on: with new keys 501, 502 and 503 it is 503, the last one; with
    // none made it is the title being edited.
    const QVariant chave =
        f->v_new_sequencial != 0 ? QVariant(qlonglong(f->v_new_sequencial)) : t->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value();
    if (e.Lista) {
        TQuery* q = e.Lista->Q_TituloPagar;
        q->Close();
        // An empty main SQL leaves the query's present text in place; the query is closed first,
        // and parameters are set only after the text, since they depend on it.
        if (!e.Lista->GetSQLPrincipal().isEmpty()) q->SQL().setText(e.Lista->GetSQLPrincipal());
        q->ParamByName("EMPRESA")->setValue(0);
        // USUARIO is optional in the SQL, so it is looked up first and skipped when absent, unlike
        // the parameters set by name around it.
        if (TParam* u = q->Params().FindParam("USUARIO")) u->setValue(UsuarioAtual());
        q->ParamByName("CHAVE")->setValue(chave);
        for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) q->ParamByName(p)->setValue("S");
        q->Open();
        q->Edit();
    }
    // Reloaded after the list query has moved, so that the cost split follows the title now shown.
    e.Custo->Abre();
    e.PageControl1->setActivePage(e.TabSheet1);
    if (e.DBDateEdit2->isEnabled()) e.DBDateEdit2->setFocus();
    e.gerou_parcela = 1;
}

}  // namespace payables
