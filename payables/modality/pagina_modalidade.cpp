/*
 * Runs the title editor's page of payment rows: it lists them, shows what they leave open of the
 * wallet, and lets the user add, change or delete them. Abre is the centre: it reruns the queries,
 * recomputes the wallet, sets the controls and may store the new figure in the title, and the
 * button handlers finish with it once past their opening tests. The rows are edited in a separate
 * form that works on this page's dataset, so the dataset events here fill a new row and check it
 * on post. The return mode, read from the list, decides whether the page drives the dataset
 * directly or through the routines of the editor and the form.
 */
#include "payables/modality/pagina_modalidade.h"

#include "payables/modality/carteira.h"
#include "payables/modality/modalidade_sql.h"
#include "payables/modality/regras_linha.h"
#include "payables/modality/titulo_pagar_detalhe_modalidade.h"
#include "payables/titles/editor/titulo_pagar_detalhe.h"
#include "payables/titles/list/titulo_pagar.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/grid_columns.h"
#include "framework/forms/layout_helpers.h"
#include "framework/forms/money_text.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

namespace payables::modalidade {

namespace {

// Dereferences the shared connection on each call without a test, so the data module must exist
// and its database be connected first.
hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }

bool editando(const TDataSet* d) { return d && (d->State() == dsEdit || d->State() == dsInsert); }

// Rounds to whole cents so that binary residue does not count as money: a difference of
// 0.00000000000000006 becomes 0, and the test c > 0 in Abre is then false for a wallet that is
// fully covered.
double centavos(double v) { return std::round(v * 100.0) / 100.0; }

// The first entry of each column names a field of Q_Titulo_Modalidade, so renaming a column in its
// statement means changing it here too.
const fw::GridColumn kColunas[] = {
    {"CODIGO_BANCO_MODALIDADE", {"Banco"}, 50},
    {"MODALIDADE_PAGAMENTO", {"Modalidade"}, 70},
    {"DESCRICAO_MODALIDADE", {"Descrição"}, 200},
    {"VALOR", {"Valor"}, 100},
    {"CODIGO_BANCO_FORNECEDOR", {"Banco Fornecedor"}, 100},
    {"CODIGO_AGENCIA_FORNECEDOR", {"Agencia Fornecedor"}, 110},
    {"DIGITO_AGENCIA_FORNECEDOR", {"Dígito"}, 45},
    {"CONTA_CORRENTE_FORNECEDOR", {"CC Fornecedor"}, 110},
    {"DIGITO_CONTA_FORNECEDOR", {"Dígito"}, 45},
};

// Shared by the modify button, the post check and the delete check, so that a refused row gives
// the same message wherever it is caught.
const QString kComprometida = QString::fromUtf8(
    "Atenção! Esta modalidade já foi enviada ao banco ou paga e não pode ser alterada nem excluída.");

}  // namespace

PaginaModalidade::PaginaModalidade(TF_Titulo_Pagar_Detalhe* editor, TTabSheet* pagina)
    : QObject(editor), TabSheet4(pagina), editor_(editor) {
    TabSheet4->setObjectName("TabSheet4");
    TabSheet4->setEnabled(true);
    Q_Titulo_Modalidade = new TQuery(editor);
    Q_Titulo_Modalidade->setObjectName("Q_Titulo_Modalidade");
    Q_Titulo_Modalidade->setDatabaseName("Data_Base");
    Q_Titulo_Modalidade->SQL().setText(SqlTituloModalidade());
    // Posted rows stay in the dataset's cache until ApplyUpdates sends them through the insert,
    // modify and delete statements of the update object attached below.
    Q_Titulo_Modalidade->setCachedUpdates(true);
    Upd_Titulo_Modalidade = new TUpdateSQL(editor);
    Upd_Titulo_Modalidade->setObjectName("Upd_Titulo_Modalidade");
    Upd_Titulo_Modalidade->InsertSQL().setText(SqlInsereModalidade());
    Upd_Titulo_Modalidade->ModifySQL().setText(SqlAlteraModalidade());
    Upd_Titulo_Modalidade->DeleteSQL().setText(SqlExcluiModalidade());
    Q_Titulo_Modalidade->setUpdateObject(Upd_Titulo_Modalidade);
    DS_Titulo_Modalidade = new TDataSource(editor);
    DS_Titulo_Modalidade->setObjectName("DS_Titulo_Modalidade");
    DS_Titulo_Modalidade->setDataSet(Q_Titulo_Modalidade);
    Q_Total_Modalidade = new TQuery(editor);
    Q_Total_Modalidade->setObjectName("Q_Total_Modalidade");
    Q_Total_Modalidade->setDatabaseName("Data_Base");
    Q_Total_Modalidade->SQL().setText(SqlTotalModalidade());
    Q_Titulo_Modalidade->AfterInsert = [this](TDataSet* d) { Q_Titulo_ModalidadeAfterInsert(d); };
    Q_Titulo_Modalidade->BeforePost = [this](TDataSet* d) { Q_Titulo_ModalidadeBeforePost(d); };
    Q_Titulo_Modalidade->BeforeDelete = [this](TDataSet* d) { Q_Titulo_ModalidadeBeforeDelete(d); };
    // The fields are there once the query is open, so the display format is set again after each
    // opening. FindField lets a column be absent from the row set without an error.
    Q_Titulo_Modalidade->AfterOpen = [](TDataSet* d) {
        for (const char* c : {"VALOR", "VALOR_DOCUMENTO", "VALOR_RECEITA_BRUTA_ACUMULADA", "VALOR_HONORARIO",
                              "VALOR_OUTRAS_ENTIDADES"})
            if (TField* f = d->FindField(c)) f->setDisplayFormat("##,###,##0.00");
    };

    auto* v = new QVBoxLayout(TabSheet4);
    v->setContentsMargins(8, 8, 8, 8);
    auto* topo = new QHBoxLayout;
    topo->addWidget(fw::label(TabSheet4, "Label_ValorCarteira", "Valor Carteira"));
    DBText_ValorCarteira = new TEdit(TabSheet4);
    DBText_ValorCarteira->setObjectName("DBText_ValorCarteira");
    DBText_ValorCarteira->setReadOnly(true);
    DBText_ValorCarteira->setFocusPolicy(Qt::NoFocus);
    DBText_ValorCarteira->setColor(clMenu);
    DBText_ValorCarteira->setAlignment(Qt::AlignRight);
    DBText_ValorCarteira->setFixedWidth(130);
    topo->addWidget(DBText_ValorCarteira);
    topo->addStretch(1);
    auto botao = [&](const char* nome, const QString& texto) {
        auto* b = new TSpeedButton(TabSheet4, texto);
        b->setObjectName(nome);
        topo->addWidget(b);
        return b;
    };
    SpeedButton1 = botao("SpeedButton1", "Ad&iciona");
    SpeedButton2 = botao("SpeedButton2", "&Modifica");
    SpeedButton3 = botao("SpeedButton3", "Excl&ui");
    v->addLayout(topo);
    DBGrid3 = new TDBGrid(TabSheet4);
    DBGrid3->setObjectName("DBGrid3");
    DBGrid3->setDataSource(DS_Titulo_Modalidade);
    DBGrid3->setReadOnly(true);
    fw::addColumns(DBGrid3, kColunas);
    v->addWidget(DBGrid3, 1);
    PopupMenu3 = new TPopupMenu(editor);
    PopupMenu3->setObjectName("PopupMenu3");
    TMenuItem* adiciona = fw::menuItem(PopupMenu3, "Adiciona3", "Ad&iciona", "Ins");
    TMenuItem* modifica = fw::menuItem(PopupMenu3, "Modifica3", "&Modifica", "Enter");
    TMenuItem* exclui = fw::menuItem(PopupMenu3, "Exclui3", "Excl&ui", "Ctrl+Del");
    ui::setPopupMenu(DBGrid3, PopupMenu3);
    // Buttons and menu items share the same handlers, so a rule about adding, changing or deleting
    // rows belongs in the handler and not in the control.
    SpeedButton1->OnClick = [this](QObject* s) { SpeedButton1Click(s); };
    SpeedButton2->OnClick = [this](QObject* s) { SpeedButton2Click(s); };
    SpeedButton3->OnClick = [this](QObject* s) { SpeedButton3Click(s); };
    adiciona->OnClick = [this](QObject* s) { SpeedButton1Click(s); };
    modifica->OnClick = [this](QObject* s) { SpeedButton2Click(s); };
    exclui->OnClick = [this](QObject* s) { SpeedButton3Click(s); };
    // A double click calls the handler directly and would ignore a disabled button, hence the
    // test.
    DBGrid3->OnDblClick = [this](QObject* s) {
        if (SpeedButton2->isEnabled()) SpeedButton2Click(s);
    };
    // Coming to the page reads the rows again.
    if (TPageControl* pc = TabSheet4->PageControl())
        connect(pc, &QTabWidget::currentChanged, this, [this](int) {
            // The signal comes for a change to whichever page, and may come while the editor is
            // still being built. The rows are read when this page is the active one, the editor is
            // visible and it has a title dataset.
            if (TabSheet4->PageControl()->ActivePage() == TabSheet4 && editor_->isVisible() && editor_->MainTable)
                ui::guarded(editor_, [this] { Abre(); });
        });

    // One form serves all the rows of this editor. It keeps what it was last given, which is why
    // passaContexto runs again before each use.
    Modalidade = TForm::Create<TF_Titulo_Pagar_Detalhe_Modalidade>(editor);
}

// Without a list behind the editor the return mode is off.
bool PaginaModalidade::devolucao() const { return editor_->Lista && editor_->Lista->utiliza_devolucao == 1; }

// The opening may store the wallet only where the title itself may be saved.
bool PaginaModalidade::tituloEditavel() const {
    return editor_->MainTable && editor_->MainTable->State() == dsEdit && !editor_->NO_Update;
}

QVariant PaginaModalidade::chave() const {
    return editor_->MainTable ? editor_->MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value() : QVariant();
}

// The queries must be closed before the key is set, because an open one would go on showing the
// rows of the previous key. Both get the same key, so rows and totals belong to the same title.
void PaginaModalidade::reabre() {
    Q_Titulo_Modalidade->Close();
    Q_Titulo_Modalidade->ParamByName("SEQUENCIAL_TITULO_PAGAR")->setValue(chave());
    Q_Titulo_Modalidade->Open();
    Q_Total_Modalidade->Close();
    Q_Total_Modalidade->ParamByName("SEQUENCIAL_TITULO_PAGAR")->setValue(chave());
    Q_Total_Modalidade->Open();
}

void PaginaModalidade::salvaTitulo() {
    TQuery* t = editor_->MainTable;
    // The return mode writes the title's own cached update here and does not go through the
    // editor's Grava.
    if (devolucao()) {
        t->Post();
        t->ApplyUpdates();
        t->CommitUpdates();
    } else {
        editor_->Grava();
    }
    // Storing can leave the title in browse state. The callers go on setting fields or opening
    // rows, so it is put back into edit.
    if (!editando(t)) t->Edit();
}

// Does nothing without an open title. Otherwise it is run after each row operation and each time
// the page is shown, so it has to give the same result when repeated.
void PaginaModalidade::Abre() {
    TQuery* t = editor_->MainTable;
    if (!t || !t->Active()) return;
    reabre();
    hostdb::Session& s = sessao();
    const bool liquidado = !t->FieldByName("DATA_BAIXA")->IsNull();
    // A settled title has nothing left to cover: the wallet counts as 0, c cannot rise above 0
    // through it, and the figure shown further down stays the stored one.
    const double a = liquidado ? 0 : ValorCarteira(s, chave());
    const double c = centavos(a - ValorEmModalidades(s, chave()));
    SpeedButton1->setEnabled(c > 0 && !editor_->v_nota_entrada_fechado);
    const bool semLinhas = Q_Titulo_Modalidade->IsEmpty();
    double carteira = t->FieldByName("VALOR_CARTEIRA")->AsFloat();
    // With no rows the whole wallet is shown, otherwise what the rows leave. A wallet of 1000.00
    // with rows of 400.00 gives 600.00, and rows beyond the wallet give 0 and not a negative
    // figure. When rows exist and the wallet is not above 0, the stored value is kept.
    if (!liquidado && (semLinhas || a > 0)) carteira = std::max(0.0, semLinhas ? a : c);
    DBText_ValorCarteira->setText(fw::moneyText(carteira));
    // A new title is not saved here; consultation and a user without the update right only see the figure.
    if (!liquidado && (semLinhas || a > 0) && tituloEditavel() &&
        Centavos(t->FieldByName("VALOR_CARTEIRA")->AsFloat()) != Centavos(carteira)) {
        // Reached when the figure differs from the stored one, so showing the page again does not
        // save the title a second time for the same amount.
        t->FieldByName("VALOR_CARTEIRA")->setValue(carteira);
        salvaTitulo();
    }
    // The favoured party can be changed only while the title has no rows. Both controls are looked
    // up by object name, and one that is not found is skipped.
    for (const char* nome : {"edtFavorecido", "btnFavorecido"})
        if (auto* w = editor_->findChild<QWidget*>(nome)) w->setEnabled(semLinhas);
}

// Must run before the form is opened: it hands over the row dataset, the title and the flags as
// they are at that moment.
void PaginaModalidade::passaContexto() {
    Modalidade->Linhas = Q_Titulo_Modalidade;
    Modalidade->Titulo = editor_->MainTable;
    Modalidade->v_nota_entrada_fechado = editor_->v_nota_entrada_fechado;
    Modalidade->utiliza_devolucao = editor_->Lista ? editor_->Lista->utiliza_devolucao : 0;
}

void PaginaModalidade::SpeedButton1Click(QObject*) {
    TQuery* t = editor_->MainTable;
    // The menu item calls this handler as well, so the button's state is tested again here. The
    // title must also be in edit or insert.
    if (SpeedButton1->isEnabled() && editando(t)) {
        passaContexto();
        if (devolucao()) {
            // The title is stored before the row is inserted, because the insert and post events
            // look up the wallet and the settlement date by the title's key. Insert then fills the
            // defaults before the form appears.
            salvaTitulo();
            Q_Titulo_Modalidade->Insert();
            Modalidade->ShowModal();
        } else {
            editor_->Grava();
            if (!editando(t)) t->Edit();
            Modalidade->NovoRegistro(Q_Titulo_Modalidade);
        }
    }
    // Leaves the title editable after the form closes, unless the entry note is closed or the
    // dataset is not open.
    if (!editor_->v_nota_entrada_fechado && !editando(t) && t->State() != dsInactive) t->Edit();
    Abre();
}

void PaginaModalidade::SpeedButton2Click(QObject*) {
    if (!Q_Titulo_Modalidade->Active() || Q_Titulo_Modalidade->IsEmpty()) return;
    // Tested before the form opens, so the user does not edit a row that could not be stored. The
    // post check repeats it, since the row's status may change while the form is open.
    if (LinhaComprometida(sessao(), Q_Titulo_Modalidade->FieldByName("ID_TITULO_PAGAR_MODALIDADE")->Value())) {
        MessageDlg(kComprometida, mtWarning, mbOK);
        return;
    }
    TQuery* t = editor_->MainTable;
    passaContexto();
    if (devolucao()) {
        // A title that is still new has to be stored before its row is edited; one already stored
        // is left as it is.
        if (t->State() == dsInsert) salvaTitulo();
        Q_Titulo_Modalidade->Edit();
        Modalidade->ShowModal();
    } else {
        if (t->State() == dsInsert) {
            editor_->Grava();
            if (!editando(t)) t->Edit();
        }
        Modalidade->AlteraRegistro(Q_Titulo_Modalidade);
    }
    Abre();
}

void PaginaModalidade::SpeedButton3Click(QObject*) {
    if (!SpeedButton3->isEnabled() || !Q_Titulo_Modalidade->Active() || Q_Titulo_Modalidade->IsEmpty()) return;
    if (devolucao()) {
        // As the other operations of the return mode, the deletion is applied at once.
        if (MessageDlg("Deseja excluir registro?", mtConfirmation, mbYesNo) != mrYes) return;
        // Delete fires the BeforeDelete check, which is where a row already sent or paid is
        // refused on this path. The row leaves the cache here and the database at ApplyUpdates.
        Q_Titulo_Modalidade->Delete();
        try {
            Q_Titulo_Modalidade->ApplyUpdates();
            Q_Titulo_Modalidade->CommitUpdates();
        } catch (...) {
            // Drops the cached deletion so the grid shows the row again, then passes the error on.
            Q_Titulo_Modalidade->CancelUpdates();
            throw;
        }
    } else {
        passaContexto();
        // For the form's own routines the main table is the row dataset, while the title is handed
        // over separately as Titulo.
        Modalidade->MainTable = Q_Titulo_Modalidade;
        Modalidade->ExcluiRegistro(Q_Titulo_Modalidade);
    }
    Abre();
}

// Fills a new row so that it can be posted with few changes: its key from the sequence, the
// title's key, payment form 01 and the amount still open.
void PaginaModalidade::Q_Titulo_ModalidadeAfterInsert(TDataSet* d) {
    hostdb::Session& s = sessao();
    d->FieldByName("ID_TITULO_PAGAR_MODALIDADE")->setValue(ProximaSequencia("KARVO_FIN.SQ_TITULO_PAGAR_MODALIDADE"));
    d->FieldByName("SEQUENCIAL_TITULO_PAGAR")->setValue(chave());
    d->FieldByName("MODALIDADE_PAGAMENTO")->setValue("01");
    d->FieldByName("DESCRICAO_MODALIDADE")->setValue(QString::fromUtf8("Crédito Conta Corrente"));
    for (const char* c : {"VALOR_RECEITA_BRUTA_ACUMULADA", "PAGAMENTO_FGTS", "VALOR_OUTRAS_ENTIDADES"})
        d->FieldByName(c)->setValue(0);
    d->FieldByName("CODIGO_INDICE")->setValue(1);
    if (TField* e = editor_->MainTable->FindField("CODIGO_EMPRESA_LOCAL"))
        d->FieldByName("CODIGO_EMPRESA_LOCAL")->setValue(e->Value());
    Q_Total_Modalidade->Close();
    Q_Total_Modalidade->ParamByName("SEQUENCIAL_TITULO_PAGAR")->setValue(chave());
    Q_Total_Modalidade->Open();
    // What is left of the wallet once the rows not rejected are covered.
    const double resto = centavos(ValorCarteira(s, chave()) - ValorEmModalidades(s, chave()));
    // With a wallet of 500.00 and other rows of 320.10 the new row proposes 179.90; an overdrawn
    // wallet proposes 0.
    d->FieldByName("VALOR")->setValue(std::max(0.0, resto));
    const QVariant tipo = s.scalar("SELECT TIPO_CONTA FROM KARVO_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :F",
                                   {{"F", editor_->MainTable->FieldByName("CODIGO_FORNECEDOR")->Value()}});
    // Every supplier value other than "2", a null included, becomes "1".
    d->FieldByName("TIPO_CONTA")->setValue(tipo.toString() == "2" ? "2" : "1");
}

// Last check before a row enters the cache. It refuses rows already committed and titles already
// settled, then gives the row to VerificaLinha and copies back what the rules changed.
void PaginaModalidade::Q_Titulo_ModalidadeBeforePost(TDataSet* d) {
    hostdb::Session& s = sessao();
    const QVariant id = d->FieldByName("ID_TITULO_PAGAR_MODALIDADE")->Value();
    // No call to recusa is followed by a return, so the checks depend on Abort leaving the handler
    // by an exception.
    auto recusa = [&](const Recusa& r) {
        MessageDlg(r.texto, r.tipo == Recusa::Erro ? mtError : mtWarning, mbOK);
        if (!r.foco.isEmpty()) Modalidade->FocaCampo(r.foco);
        Abort();
    };
    // Uses the key the row had before editing. An inserted row has no stored state to test.
    if (d->State() == dsEdit && LinhaComprometida(s, d->FieldByName("ID_TITULO_PAGAR_MODALIDADE")->OldValue()))
        recusa({Recusa::Aviso, kComprometida, {}});
    TQuery* t = editor_->MainTable;
    // Asks the table and not the editor's dataset, whose copy may date from before the title was
    // settled.
    if (!s.scalar("SELECT DATA_BAIXA FROM KARVO_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T", {{"T", chave()}})
             .isNull())
        recusa({Recusa::Aviso, QString::fromUtf8("Atenção! O título já está liquidado."), {}});
    // The slip-field grid's values come with the field map.
    Modalidade->SetaValorCampoBoleto(true);
    ContextoLinha c;
    c.leiautePagfor = Modalidade->leiaute_pagfor;
    c.validarCnpjCpf = RetornaConfiguracao("validar_cnpj_cpf").toInt() == 1;
    c.carteira = ValorCarteira(s, chave());
    // VerificaLinha adds this row's own VALOR to the sum, so the row's key is passed along to keep
    // its stored amount from counting twice. In edit that is the old key.
    c.outrasLinhas = ValorEmModalidades(s, chave(), d->State() == dsEdit ? d->FieldByName("ID_TITULO_PAGAR_MODALIDADE")->OldValue() : id);
    c.valorTitulo = t->FieldByName("VALOR")->AsFloat();
    // A field missing from the title's dataset gives 0, which cannot match a slip, since slips of
    // value 0 are not compared.
    c.valorAberto = t->FindField("VALOR_ABERTO") ? t->FieldByName("VALOR_ABERTO")->AsFloat() : 0;
    c.valorAtualizado = t->FindField("VALOR_ATUALIZADO") ? t->FieldByName("VALOR_ATUALIZADO")->AsFloat() : 0;
    QVariantMap linha;
    // Keys are in upper case because the rules look fields up by upper-case names.
    for (int i = 0; i < d->FieldCount(); ++i) linha[d->Fields(i)->FieldName().toUpper()] = d->Fields(i)->Value();
    const QVariantMap antes = linha;
    if (auto r = VerificaLinha(linha, c)) recusa(*r);
    // Writes only the fields whose value differs from the copy taken before the check. A rule that
    // sets a new key needs a field of that name in the dataset.
    for (auto it = linha.begin(); it != linha.end(); ++it)
        if (antes.value(it.key()) != it.value()) d->FieldByName(it.key())->setValue(it.value());
}

// Runs for each deletion from the dataset, including one started by the form, and Abort keeps the
// row.
void PaginaModalidade::Q_Titulo_ModalidadeBeforeDelete(TDataSet* d) {
    if (LinhaComprometida(sessao(), d->FieldByName("ID_TITULO_PAGAR_MODALIDADE")->Value())) {
        MessageDlg(kComprometida, mtWarning, mbOK);
        Abort();
    }
}

}  // namespace payables::modalidade
