/*
 * Lists the loyalty bonuses of cattle purchase orders and edits one bonus together with its
 * bonuses per slaughter lot. Each screen is split in two: the TCF_ class lays out the controls,
 * and the TF_ class derived from it adds the SQL and the event handlers. The list's query is the
 * main data set, which the detail screen reaches through DS_MainTable, while the lots have a query
 * of their own. A lot row carries the id of its bonus, so the detail screen saves a pending bonus
 * before lots are entered or added, and each posted or deleted lot is written at once.
 */
#include "billing/bonuses/bonus.h"

#include "framework/forms/grid_columns.h"
#include "framework/forms/layout_helpers.h"
#include "framework/routines/u_karvo_lookups.h"
#include "framework/search/pesquisa_global5.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// True while a row is being changed or added. A null data set counts as not editing, so callers
// may pass DS_MainTable->DataSet() unchecked.
bool editando(const TDataSet* d) { return d && (d->State() == dsEdit || d->State() == dsInsert); }

// Shared by the checks on the bonus and on its lots; it holds UTF-8 bytes and has to go through
// QString::fromUtf8.
const char* const kJustificativa = "É necessário informar a justificativa! ";

}  // namespace

// Lays out the list and the company filter. Q_Empresa gets no SQL here; TF_Bonus supplies it, and
// FormShow opens it.
TCF_Bonus::TCF_Bonus(QWidget* owner) : fw::ListScreen<TF_EntryGrid5>(owner) {
    setObjectName("F_Bonus");
    setCaption(QString::fromUtf8("Bônus"));
    const fw::GridColumn colunas[] = {{"ID_ORDEM_COMPRA_GADO", {"Ordem Compra", "Orden Compra", "Purchase Order"}, 120},
                                      {"BONUS_FIDELIDADE", {"Bônus Fidelidade", "Bono Fidelidad", "Loyalty Bonus"}, 140}};
    Q_Empresa = new TQuery(this);
    Q_Empresa->setObjectName("Q_Empresa");
    Q_Empresa->setDatabaseName("Data_Base");
    DS_Empresa = new TDataSource(this);
    DS_Empresa->setObjectName("DS_Empresa");
    DS_Empresa->setDataSet(Q_Empresa);
    cmbEmpresa = fw::FilterPanel::lookup(filterLine("Panel_Empresa"), "Label_Empresa", "Empresa", "cmbEmpresa",
                                         DS_Empresa, "CODIGO_EMPRESA", "RAZAO_SOCIAL", 320);
    makeGrid(colunas);
    resize(560, 400);
}

TF_Bonus::TF_Bonus(QWidget* owner) : TCF_Bonus(owner) {
    // An order parameter of 0 turns the filter off: DECODE then compares the column with itself.
    // With 512, only the bonuses of order 512 remain. The join to the order is what ties a bonus
    // to a company, since the company is read from the order.
    MainTable->SQL().Add(
        "SELECT /*8411*/ B.* FROM KARVO_PEC.BONUS_PECUARISTA B, KARVO_PEC.ORDEM_COMPRA_GADO O\n"
        " WHERE O.ID_ORDEM_COMPRA_GADO = B.ID_ORDEM_COMPRA_GADO AND O.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "   AND B.ID_ORDEM_COMPRA_GADO = DECODE(:ID_ORDEM_COMPRA_GADO, 0, B.ID_ORDEM_COMPRA_GADO, :ID_ORDEM_COMPRA_GADO)\n"
        "/* Clausula WHERE */\n"
        "/* Clausula ORDER BY */\n"
        " ORDER BY B.ID_BONUS_PECUARISTA");
    UPD_MainTable->InsertSQL().setText(
        "INSERT /*8411*/ INTO KARVO_PEC.BONUS_PECUARISTA (ID_BONUS_PECUARISTA, ID_ORDEM_COMPRA_GADO, BONUS_FIDELIDADE, "
        "JUSTIFICATIVA) VALUES (:ID_BONUS_PECUARISTA, :ID_ORDEM_COMPRA_GADO, :BONUS_FIDELIDADE, :JUSTIFICATIVA)");
    // The order is not among the updated columns, so a saved bonus stays with the order it was
    // created for. The row is found by the key's old value.
    UPD_MainTable->ModifySQL().setText(
        "UPDATE /*8411*/ KARVO_PEC.BONUS_PECUARISTA SET BONUS_FIDELIDADE = :BONUS_FIDELIDADE, "
        "JUSTIFICATIVA = :JUSTIFICATIVA WHERE ID_BONUS_PECUARISTA = :OLD_ID_BONUS_PECUARISTA");
    UPD_MainTable->DeleteSQL().setText(
        "DELETE /*8411*/ FROM KARVO_PEC.BONUS_PECUARISTA WHERE ID_BONUS_PECUARISTA = :OLD_ID_BONUS_PECUARISTA");
    // Offers only the companies for which PERMISSAO_EMPRESA returns 1. The code is padded to two
    // places in the caption, as in "( 2)", so that sorting by caption puts company 2 before
    // company 10.
    Q_Empresa->SQL().setText(
        "SELECT /*8411*/ E.CODIGO_EMPRESA, '(' || LPAD(E.CODIGO_EMPRESA, 2, ' ') || ') ' || E.RAZAO_SOCIAL RAZAO_SOCIAL,\n"
        "       E.UF\n"
        "  FROM KARVO_FIS.EMPRESA E\n"
        " WHERE KARVO.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1\n"
        " ORDER BY 2");
    Formats.add("##,###,##0.00", {"BONUS_FIDELIDADE"});
    editor(F_BonusDetalhe, fw::RowEditor::Kept);
    MainTable->AfterInsert = [this](TDataSet* d) { MainTableAfterInsert(d); };
    MainTable->BeforePost = [this](TDataSet* d) { MainTableBeforePost(d); };
}

// Gives the query valid parameters before the base class runs, then refreshes the companies,
// selects the current one and reopens the list with the final filter. Closing first matters: new
// parameter values take effect when the query is opened again.
void TF_Bonus::FormShow(QObject* Sender) {
    MainTable->ParamByName("CODIGO_EMPRESA")->setValue(EmpresaAtual());
    MainTable->ParamByName("ID_ORDEM_COMPRA_GADO")->setValue(0);
    TCF_Bonus::FormShow(Sender);
    Q_Empresa->Close();
    Q_Empresa->Open();
    cmbEmpresa->setKeyValue(EmpresaAtual());
    MainTable->Close();
    MainTable->ParamByName("CODIGO_EMPRESA")->setValue(cmbEmpresa->KeyValue());
    // A null OrdemCompra becomes 0, which the query reads as all orders.
    MainTable->ParamByName("ID_ORDEM_COMPRA_GADO")->setValue(OrdemCompra.isNull() ? QVariant(0) : OrdemCompra);
    MainTable->Open();
}

// The key is drawn when the row is created, not when it is saved, so lot rows can copy it. A
// number drawn for a row that is then cancelled is not given back here.
void TF_Bonus::MainTableAfterInsert(TDataSet* DataSet) {
    DataSet->FieldByName("ID_BONUS_PECUARISTA")->setValue(ProximaSequencia("KARVO_PEC.SQ_BONUS_PECUARISTA"));
    DataSet->FieldByName("ID_ORDEM_COMPRA_GADO")->setValue(OrdemCompra);
}

// Refuses a bonus whose justification is empty or only blanks. Abort stops the post after the
// message and leaves the row in edit for the user to complete.
void TF_Bonus::MainTableBeforePost(TDataSet* DataSet) {
    if (DataSet->FieldByName("JUSTIFICATIVA")->AsString().trimmed().isEmpty()) {
        MessageDlg(QString::fromUtf8(kJustificativa), mtError, mbOK);
        Abort();
    }
}

// Builds the editor of one bonus, with the lot grid below it. DS_MainTable has no data set yet at
// this point; the fields are bound by column name and show data once one is attached.
TCF_BonusDetalhe::TCF_BonusDetalhe(QWidget* owner) : TF_DetailGrid5(owner) {
    setObjectName("F_BonusDetalhe");
    setCaption(QString::fromUtf8("Detalhes Bônus"));
    DS_MainTable = new TDataSource(this);
    DS_MainTable->setObjectName("DS_MainTable");
    auto* body = new QWidget(this);
    body->setObjectName("Body");
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(10, 8, 10, 10);
    auto* g = new QGridLayout;
    auto campo = [&](const char* nome, const char* coluna) { return fw::dbEdit(body, nome, DS_MainTable, coluna); };
    DBEdit1 = campo("DBEdit1", "ID_ORDEM_COMPRA_GADO");
    // The order comes from MainTableAfterInsert, so this field only displays it: it cannot be
    // typed in, is skipped by Tab and has the colour of the form.
    DBEdit1->setReadOnly(true);
    DBEdit1->setTabStop(false);
    DBEdit1->setColor(clBtnFace);
    DBEdit1->setFixedWidth(100);
    DBEdit2 = campo("DBEdit2", "BONUS_FIDELIDADE");
    DBEdit2->setFixedWidth(100);
    DBEdit2->setAlignment(Qt::AlignRight);
    DBEdit3 = campo("DBEdit3", "JUSTIFICATIVA");
    g->addWidget(fw::label(body, "Label1", "Ordem de Compra"), 0, 0);
    g->addWidget(DBEdit1, 0, 1, Qt::AlignLeft);
    g->addWidget(fw::label(body, "Label2", "Bônus Fidelidade"), 1, 0);
    g->addWidget(DBEdit2, 1, 1, Qt::AlignLeft);
    g->addWidget(fw::label(body, "Label3", "Justificativa"), 2, 0);
    g->addWidget(DBEdit3, 2, 1);
    g->setColumnStretch(1, 1);
    v->addLayout(g);
    GroupBox1 = new TGroupBox(body, QString::fromUtf8("Bônus Lote"));
    GroupBox1->setObjectName("GroupBox1");
    auto* lote = new QHBoxLayout(GroupBox1);
    cxGrid1 = new TDBGrid(GroupBox1);
    cxGrid1->setObjectName("cxGrid1");
    lote->addWidget(cxGrid1, 1);
    auto* botoes = new QVBoxLayout;
    SpeedButton1 = new TSpeedButton(GroupBox1, QStringLiteral("+"));
    SpeedButton1->setObjectName("SpeedButton1");
    ui::setHint(SpeedButton1, QString::fromUtf8("Inclui Item na Oferta"));
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    SpeedButton2 = new TSpeedButton(GroupBox1, QStringLiteral("-"));
    SpeedButton2->setObjectName("SpeedButton2");
    ui::setHint(SpeedButton2, QString::fromUtf8("Exclui Item da Oferta"));
    SpeedButton2->setToolButtonStyle(Qt::ToolButtonTextOnly);
    botoes->addWidget(SpeedButton1);
    botoes->addWidget(SpeedButton2);
    botoes->addStretch(1);
    lote->addLayout(botoes);
    v->addWidget(GroupBox1, 1);
    fw::layoutOf(this)->addWidget(body, 1);
    // The first field the user can change, as DBEdit1 is read-only.
    FirstTabField = DBEdit2;
    resize(760, 420);
}

TF_BonusDetalhe::TF_BonusDetalhe(QWidget* owner) : TCF_BonusDetalhe(owner) {
    Q_BonusLote = new TQuery(this);
    Q_BonusLote->setObjectName("Q_BonusLote");
    Q_BonusLote->setDatabaseName("Data_Base");
    // The outer join keeps lot rows that have no slaughter lot chosen yet. NUMERO_LOTE comes from
    // the joined table and is for display; the statements below store only ID_LOTE_ABATE.
    Q_BonusLote->SQL().setText(
        "SELECT /*8411*/ B.*, L.NUMERO_LOTE FROM KARVO_PEC.BONUS_PECUARISTA_LOTE B\n"
        "  LEFT OUTER JOIN KARVO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = B.ID_LOTE_ABATE\n"
        " WHERE B.ID_BONUS_PECUARISTA = :ID_BONUS_PECUARISTA\n"
        " ORDER BY B.ID_BONUS_PECUARISTA_LOTE");
    // With cached updates a Post stays in memory until ApplyUpdates sends it through the update
    // object. The AfterPost and AfterDelete handlers do that straight away, so both are needed for
    // a change to reach the database.
    Q_BonusLote->setCachedUpdates(true);
    auto* u = new TUpdateSQL(this);
    u->setObjectName("Upd_BonusLote");
    u->InsertSQL().setText(
        "INSERT /*8411*/ INTO KARVO_PEC.BONUS_PECUARISTA_LOTE (ID_BONUS_PECUARISTA_LOTE, ID_BONUS_PECUARISTA, "
        "ID_LOTE_ABATE, BONUS_PESO, BONUS_ACABAMENTO, BONUS_IDADE, BONUS_UE, JUSTIFICATIVA) VALUES "
        "(:ID_BONUS_PECUARISTA_LOTE, :ID_BONUS_PECUARISTA, :ID_LOTE_ABATE, :BONUS_PESO, :BONUS_ACABAMENTO, "
        ":BONUS_IDADE, :BONUS_UE, :JUSTIFICATIVA)");
    u->ModifySQL().setText(
        "UPDATE /*8411*/ KARVO_PEC.BONUS_PECUARISTA_LOTE SET ID_LOTE_ABATE = :ID_LOTE_ABATE, BONUS_PESO = :BONUS_PESO, "
        "BONUS_ACABAMENTO = :BONUS_ACABAMENTO, BONUS_IDADE = :BONUS_IDADE, BONUS_UE = :BONUS_UE, "
        "JUSTIFICATIVA = :JUSTIFICATIVA WHERE ID_BONUS_PECUARISTA_LOTE = :OLD_ID_BONUS_PECUARISTA_LOTE");
    u->DeleteSQL().setText(
        "DELETE /*8411*/ FROM KARVO_PEC.BONUS_PECUARISTA_LOTE WHERE ID_BONUS_PECUARISTA_LOTE = "
        ":OLD_ID_BONUS_PECUARISTA_LOTE");
    Q_BonusLote->setUpdateObject(u);
    DS_BonusLote = new TDataSource(this);
    DS_BonusLote->setObjectName("DS_BonusLote");
    DS_BonusLote->setDataSet(Q_BonusLote);
    cxGrid1->setDataSource(DS_BonusLote);
    const fw::GridColumn colunas[] = {{"NUMERO_LOTE", {"Lote"}, 70},
                                      {"BONUS_ACABAMENTO", {"Bônus Acabamento"}, 125},
                                      {"BONUS_PESO", {"Bônus Peso"}, 90},
                                      {"BONUS_IDADE", {"Bônus Idade"}, 90},
                                      {"BONUS_UE", {"Bônus U.E."}, 85},
                                      {"JUSTIFICATIVA", {"Justificativa"}, 240}};
    fw::addColumns(cxGrid1, colunas);
    // The lot number is not typed: F3 opens a search that fills in the id and the number together.
    cxGrid1->Columns[0]->setReadOnly(true);
    Q_BonusLote->AfterOpen = [this](TDataSet* d) { Q_BonusLoteAfterOpen(d); };
    Q_BonusLote->BeforePost = [this](TDataSet* d) { Q_BonusLoteBeforePost(d); };
    Q_BonusLote->AfterInsert = [this](TDataSet* d) { Q_BonusLoteAfterInsert(d); };
    Q_BonusLote->AfterPost = [this](TDataSet* d) { Q_BonusLoteAfterPost(d); };
    Q_BonusLote->AfterDelete = [this](TDataSet* d) { Q_BonusLoteAfterDelete(d); };
    SpeedButton1->OnClick = [this](QObject* s) { SpeedButton1Click(s); };
    SpeedButton2->OnClick = [this](QObject* s) { SpeedButton2Click(s); };
    cxGrid1->OnEnter = [this](QObject* s) { cxGrid1Enter(s); };
    // The key works from whichever column has the focus, as only the key code is tested.
    cxGrid1->OnKeyDown = [this](QObject* s, int& Key, Qt::KeyboardModifiers) {
        if (Key == Qt::Key_F3) cxGrid1DBTableView1NUMERO_LOTEPropertiesButtonClick(s);
    };
}

// Reloads the lots of the current bonus. Without a main data set the id is null, which equals
// nothing in SQL, so the grid comes up empty.
void TF_BonusDetalhe::reabreLotes() {
    Q_BonusLote->Close();
    TDataSet* main = DS_MainTable->DataSet();
    Q_BonusLote->ParamByName("ID_BONUS_PECUARISTA")
        ->setValue(main ? main->FieldByName("ID_BONUS_PECUARISTA")->Value() : QVariant());
    Q_BonusLote->Open();
}

void TF_BonusDetalhe::FormShow(QObject* Sender) {
    TCF_BonusDetalhe::FormShow(Sender);
    reabreLotes();
}

// Runs after each opening of the query. FindField gives null for a column that is not there, and
// that column is then skipped.
void TF_BonusDetalhe::Q_BonusLoteAfterOpen(TDataSet* DataSet) {
    for (const char* c : {"BONUS_PESO", "BONUS_IDADE", "BONUS_UE"})
        if (TField* f = DataSet->FindField(c)) f->setDisplayFormat("##,###,##0.00");
}

// Stores a bonus that is still being edited, so that lots have a saved parent, and puts it back in
// edit for the user to go on. It does nothing when no edit is pending. If Grava throws, the Edit
// and the caller's lot step are not reached.
void TF_BonusDetalhe::gravaBonus() {
    TDataSet* main = DS_MainTable->DataSet();
    if (!editando(main)) return;
    Grava();
    main->Edit();
}

// Entering the grid saves the bonus and puts the current lot in edit. An empty grid stays empty:
// new rows come from the "+" button.
void TF_BonusDetalhe::cxGrid1Enter(QObject*) {
    gravaBonus();
    if (!Q_BonusLote->IsEmpty() && !editando(Q_BonusLote)) Q_BonusLote->Edit();
}

void TF_BonusDetalhe::SpeedButton1Click(QObject*) {
    gravaBonus();
    // Posting the open row first sends it through its checks and on to the database. A refused
    // justification aborts here, so no new row is appended over the unfinished one.
    if (editando(Q_BonusLote)) Q_BonusLote->Post();
    Q_BonusLote->Append();
    cxGrid1->setFocus();
}

// With no lots, or with any answer other than Yes, nothing changes.
void TF_BonusDetalhe::SpeedButton2Click(QObject*) {
    if (Q_BonusLote->IsEmpty()) return;
    if (MessageDlg(QString::fromUtf8("Deseja excluir registro?"), mtConfirmation, mbYesNo) != mrYes) return;
    if (editando(Q_BonusLote)) Q_BonusLote->Cancel();
    Q_BonusLote->Delete();
}

// Takes the row's own key from the sequence and the parent's key from the main data set, which
// must therefore be attached and on the right bonus.
void TF_BonusDetalhe::Q_BonusLoteAfterInsert(TDataSet* DataSet) {
    DataSet->FieldByName("ID_BONUS_PECUARISTA_LOTE")->setValue(ProximaSequencia("KARVO_PEC.SQ_BONUS_PECUARISTA_LOTE"));
    DataSet->FieldByName("ID_BONUS_PECUARISTA")->setValue(DS_MainTable->DataSet()->FieldByName("ID_BONUS_PECUARISTA")->Value());
}

void TF_BonusDetalhe::Q_BonusLoteBeforePost(TDataSet* DataSet) {
    // The justification is demanded when an existing lot is changed. A row still in dsInsert
    // passes without one, and is asked for it once it is edited again.
    if (DataSet->State() == dsEdit && DataSet->FieldByName("JUSTIFICATIVA")->AsString().trimmed().isEmpty()) {
        MessageDlg(QString::fromUtf8(kJustificativa), mtError, mbOK);
        Abort();
    }
}

// ApplyUpdates writes the cached change; CommitUpdates then clears the cache, so the same change
// is not sent again with the next row. The order of the two calls matters.
void TF_BonusDetalhe::Q_BonusLoteAfterPost(TDataSet*) {
    Q_BonusLote->ApplyUpdates();
    Q_BonusLote->CommitUpdates();
}

// A deletion raises no AfterPost, so it needs its own flush.
void TF_BonusDetalhe::Q_BonusLoteAfterDelete(TDataSet*) {
    Q_BonusLote->ApplyUpdates();
    Q_BonusLote->CommitUpdates();
}

// Lets the user pick a slaughter lot, limited to those of the bonus's purchase order.
void TF_BonusDetalhe::cxGrid1DBTableView1NUMERO_LOTEPropertiesButtonClick(QObject*) {
    TDataSet* main = DS_MainTable->DataSet();
    const QVariant ordem = main ? main->FieldByName("ID_ORDEM_COMPRA_GADO")->Value() : QVariant();
    const QVariant lote = fw::pesquisaGlobal5(
        this,
        QString::fromUtf8("SELECT /*8411*/ ID_LOTE_ABATE \"Número\", ID_ORDEM_COMPRA_GADO \"Ordem Compra\", "
                          "NUMERO_LOTE \"Lote\", SEQUENCIA \"Sequencia\" FROM KARVO_PEC.LOTE_ABATE "
                          "WHERE ID_ORDEM_COMPRA_GADO = ") +
            QString::number(qlonglong(ordem.toDouble())),
        1, 2, 1);
    // A null result means nothing was chosen, and the row keeps its lot.
    if (lote.isNull()) return;
    if (!editando(Q_BonusLote)) Q_BonusLote->Edit();
    Q_BonusLote->FieldByName("ID_LOTE_ABATE")->setValue(lote);
    // The joined column is not read again until the query is reopened, so the number is looked up
    // and set by hand to show beside the new id.
    Q_BonusLote->FieldByName("NUMERO_LOTE")
        ->setValue(Q_BonusLote->session().scalar(
            "SELECT /*8411*/ NUMERO_LOTE FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L", {{"L", lote}}));
}

void TF_BonusDetalhe::FormClose(QObject* Sender, TCloseAction& Action) {
    // Merely entering the grid leaves a lot in edit, so a pending one is posted before the screen
    // closes. If its justification is blank, the Abort ends this method here and the base class's
    // close step does not run.
    if (Q_BonusLote->State() == dsEdit) Q_BonusLote->Post();
    // Moves the focus out of the grid before the base class takes over.
    DBEdit2->setFocus();
    TCF_BonusDetalhe::FormClose(Sender, Action);
}
