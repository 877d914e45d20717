/*
 * Shows the slaughter lots of one day and production line in a modal dialog and lets the user add,
 * delete or move a lot in the day's sequence. The base class builds the queries and controls; the
 * derived class supplies the SQL, the events and the rules. The search in B_LocalizaClick is the
 * hub: it takes the day from the date edit and the company and line from the current row of
 * Q_Empresa, reloads lots and totals, and finds out whether the day was exported. That result
 * stays in exportado_, which AtivaBotoes and MainTableAfterOpen read to lock the buttons. Inserts
 * and deletes go through cached updates, while moves run a database package. abreEscalaAbate owns
 * the dialog's lifetime and reloads the caller's lots afterwards.
 */
#include "purchase/orders/schedule/altera_escala_abate.h"

#include "purchase/orders/lots/lotes_abate.h"
#include "purchase/orders/ordem_compra.h"
#include "purchase/orders/ordem_compra_detalhe.h"
#include "purchase/orders/schedule/escala_abate_sql.h"

#include "framework/forms/grid_columns.h"
#include "framework/forms/layout_helpers.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/consts.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/lang.h>
#include <ui/services.h>

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>

// Set by abreEscalaAbate while its dialog is open and put back to null before the form is freed,
// so check it before use.
TF_OrdemCompraAlteraEscalaAbate* F_OrdemCompraAlteraEscalaAbate = nullptr;

namespace {

// A database null counts as zero, which lets the callers compare flags and add to a MAX without
// testing for null first.
double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }
QString u8(const char* s) { return QString::fromUtf8(s); }

// The query is a child of owner and is destroyed with it. It is only prepared here; the caller
// fills the parameters and opens it.
TQuery* consulta(QObject* owner, const char* nome, const QString& sql) {
    auto* q = new TQuery(owner);
    q->setObjectName(nome);
    q->setDatabaseName("Data_Base");
    q->SQL().setText(sql);
    return q;
}

// Places the label in row 0 and the read-only edit under it in row 1 of the same column. The label
// is named "Label_" plus the edit's name, and the translation table in the constructor relies on
// that: DBEditBois is captioned through Label_DBEditBois.
TDBEdit* total(QWidget* parent, QGridLayout* g, int col, const char* nome, const char* rotulo, TDataSource* ds,
               const char* campo) {
    g->addWidget(fw::label(parent, (QByteArray("Label_") + nome).constData(), rotulo), 0, col);
    auto* e = new TDBEdit(parent);
    e->setObjectName(nome);
    e->setDataSource(ds);
    e->setDataField(campo);
    e->setReadOnly(true);
    // Keeps the tab order on the controls that accept input.
    e->setFocusPolicy(Qt::NoFocus);
    e->setFixedWidth(90);
    e->setAlignment(Qt::AlignRight);
    g->addWidget(e, 1, col);
    return e;
}

}  // namespace

TCF_AlteraEscalaAbate::TCF_AlteraEscalaAbate(QWidget* owner) : TF_EntryGrid5(owner) {
    setObjectName("F_OrdemCompraAlteraEscalaAbate");
    setCaption("Altera Escala de Abate");
    Q_Empresa = consulta(this, "Q_Empresa", u8(purchase::sql::kLinhas));
    DS_Empresa = new TDataSource(this);
    DS_Empresa->setObjectName("DS_Empresa");
    DS_Empresa->setDataSet(Q_Empresa);
    Q_Total = consulta(this, "Q_Total", u8(purchase::sql::kTotalDoDia));
    DS_Total = new TDataSource(this);
    DS_Total->setObjectName("DS_Total");
    DS_Total->setDataSet(Q_Total);
    Q_Sequencia = consulta(this, "Q_Sequencia",
                           "SELECT /*PRG# 3359*/ MAX(L.SEQUENCIA) SEQUENCIA FROM KARVO_PEC.LOTE_ABATE L, "
                           "KARVO_PEC.ORDEM_COMPRA_GADO C\n"
                           " WHERE C.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO AND TRUNC(L.DATA) = TRUNC(:DATA_ABATE)\n"
                           "   AND C.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                           "   AND (:ID_LINHA_PRODUCAO = 0 OR C.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO)");
    // NVL turns an unset flag into 0, which AtivaBotoes takes as "slaughtered cattle do not block
    // the moves".
    Q_Parametros = consulta(this, "Q_Parametros",
                            "SELECT /*PRG# 3359*/ CODIGO_EMPRESA, NVL(FECHAMENTO_ESCALA_ABATE, 0) FECHAMENTO_ESCALA_ABATE\n"
                            "  FROM KARVO_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    // Counts the weighed carcasses of the company's lots on the day. There is no line filter, so
    // one carcass on another line of the same company counts too.
    Q_CarcacaPesagem = consulta(this, "Q_CarcacaPesagem",
                                "SELECT /*PRG# 3359*/ COUNT(*) ABATIDOS FROM KARVO_PEC.CARCACA_PESAGEM P, "
                                "KARVO_PEC.LOTE_ABATE L, KARVO_PEC.ORDEM_COMPRA_GADO C\n"
                                " WHERE L.ID_LOTE_ABATE = P.ID_LOTE_ABATE AND C.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
                                "   AND TRUNC(L.DATA) = TRUNC(:DATA_ABATE) AND C.CODIGO_EMPRESA = :CODIGO_EMPRESA");
    // Tells whether the INAC schema exists for this connection. B_LocalizaClick asks this first,
    // because Oracle raises an error for a query on a table whose schema is absent.
    Q_Usuario = consulta(this, "Q_Usuario", "SELECT /*PRG# 3359*/ USERNAME FROM ALL_USERS WHERE USERNAME = 'INAC'");
    Q_INAC = consulta(this, "Q_INAC",
                      "SELECT /*PRG# 3359*/ 1 FROM INAC.HISTORICO_EXPORTACAO_ESCALA\n"
                      " WHERE TRUNC(DATA_ABATE) = TRUNC(:DATA_ABATE) AND CODIGO_EMPRESA = :CODIGO_EMPRESA");

    auto* topo = new QWidget(this);
    topo->setObjectName("Panel_Dia");
    auto* g = new QGridLayout(topo);
    g->setContentsMargins(8, 4, 8, 4);
    Label1 = fw::label(topo, "Label1", "Linha Produção");
    DBLookupComboBox1 = new TDBLookupComboBox(topo);
    DBLookupComboBox1->setObjectName("DBLookupComboBox1");
    DBLookupComboBox1->setListSource(DS_Empresa);
    DBLookupComboBox1->setKeyField("ID_LINHA_PRODUCAO");
    DBLookupComboBox1->setListField("DESCRICAO");
    DBLookupComboBox1->setMinimumWidth(200);
    Label2 = fw::label(topo, "Label2", "Data do Abate");
    AdrockDateTimeEdit1 = new TDateEdit(topo);
    AdrockDateTimeEdit1->setObjectName("AdrockDateTimeEdit1");
    AdrockDateTimeEdit1->setFixedWidth(110);
    SpeedButton3 = fw::speedButton(ToolBar1, "SpeedButton3", "Adianta", QStyle::SP_ArrowUp);
    SpeedButton3->setToolTip(u8("Adianta Ordem de Abate do Lote Selecinado"));
    SpeedButton1 = fw::speedButton(ToolBar1, "SpeedButton1", "Retarda", QStyle::SP_ArrowDown);
    SpeedButton1->setToolTip(u8("Retarda a Sequência de Abate do Lote Selecionado"));
    g->addWidget(Label1, 0, 0);
    g->addWidget(DBLookupComboBox1, 1, 0);
    g->addWidget(Label2, 0, 1);
    g->addWidget(AdrockDateTimeEdit1, 1, 1);
    DBEditBois = total(topo, g, 3, "DBEditBois", "Bois", DS_Total, "TOTAL_BOI");
    DBEditVacas = total(topo, g, 4, "DBEditVacas", "Vacas", DS_Total, "TOTAL_VACA");
    DBEditTotal = total(topo, g, 5, "DBEditTotal", "Total de Gado", DS_Total, "TOTAL_GERAL");
    // Bound to the lots query and not to Q_Total as the three totals before it are, so its value
    // comes from the current row of the grid's own data.
    DBEditPrevisto = total(topo, g, 6, "DBEditPrevisto", "Total Previsto", DS_MainTable, "QUANTIDADE_PREVISTA_TOTAL");
    g->setColumnStretch(2, 1);
    fw::layoutOf(this)->addWidget(topo);

    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setReadOnly(true);
    DBGrid1->setDataSource(DS_MainTable);
    const fw::GridColumn colunas[] = {{"SEQUENCIA", {"Sequência", "Secuencia", "Sequence"}, 80},
                                      {"NUMERO_LOTE", {"Lote", "Lote", "Lot"}, 50},
                                      {"CURRAL", {"Curral", "Corral", "Pen"}, 90},
                                      {"ID_ORDEM_COMPRA_GADO", {"O. Compra", "O. Compra", "P. Order"}, 75},
                                      {"PECUARISTA", {"Pecuarista", "Ganadero", "Rancher"}, 200},
                                      {"OBSERVACAO_RECEBIMENTO", {"Observação", "Observación", "Remark"}, 160},
                                      {"ESPECIE", {"Espécie", "Especie", "Species"}, 120},
                                      {"QUANTIDADE_PREVISTA", {"Qtd. Prevista", "Ctd. Prevista", "Expected"}, 95},
                                      {"QUANTIDADE", {"Quantidade", "Cantidad", "Quantity"}, 90}};
    fw::addColumns(DBGrid1, colunas);
    fw::layoutOf(this)->addWidget(DBGrid1, 1);
    Grid = DBGrid1;
    // Hides the inherited edit, print, search and filter actions; the menu items follow the
    // buttons so that no second way to them stays visible.
    B_Altera->setVisible(false);
    B_Print->setVisible(false);
    B_Pesquisa_Principal->setVisible(false);
    B_Filtro->setVisible(false);
    Altera1->setVisible(false);
    Imprime1->setVisible(false);

    TsiLang* lang = fw::translator(this, "siLang_F_OrdemCompraAlteraEscalaAbate");
    // The keys are the object names given above. Renaming a control means changing its key here as
    // well.
    fw::captions(lang, {{"F_OrdemCompraAlteraEscalaAbate",
                         {"Altera Escala de Abate", "Cambia Escala de Faena", "Change Slaughter Schedule"}},
                        {"Label1", {"Linha Produção", "Línea Producción", "Production Line"}},
                        {"Label2", {"Data do Abate", "Fecha de Faena", "Slaughter Date"}},
                        {"Label_DBEditBois", {"Bois", "Bueyes", "Steers"}},
                        {"Label_DBEditVacas", {"Vacas", "Vacas", "Cows"}},
                        {"Label_DBEditTotal", {"Total de Gado", "Total de Ganado", "Total Cattle"}},
                        {"Label_DBEditPrevisto", {"Total Previsto", "Total Previsto", "Expected Total"}},
                        {"SpeedButton3", {"Adianta", "Adelanta", "Earlier"}},
                        {"SpeedButton1", {"Retarda", "Retrasa", "Later"}}});
    resize(1000, 520);
}

// Adds behaviour to the controls that the base constructor has already created, so the order of
// construction matters: the queries and buttons used here exist by now.
TF_OrdemCompraAlteraEscalaAbate::TF_OrdemCompraAlteraEscalaAbate(QWidget* owner) : TCF_AlteraEscalaAbate(owner) {
    MainTable->SQL().setText(u8(purchase::sql::kLotesDoDia));
    // Insert and delete are the statements set here for the cached updates. The sequence of an
    // existing lot is changed by the package routines called in move, not by editing the row.
    UPD_MainTable->InsertSQL().setText(u8(purchase::sql::kInsereLote));
    // The OLD_ prefix binds the key as it was read from the database, so the delete finds the
    // stored row.
    UPD_MainTable->DeleteSQL().setText("DELETE FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :OLD_ID_LOTE_ABATE");
    MainTable->AfterInsert = [this](TDataSet* d) { MainTableAfterInsert(d); };
    B_Novo->OnClick = [this](QObject* s) { B_NovoClick(s); };
    SpeedButton3->OnClick = [this](QObject* s) { SpeedButton3Click(s); };
    SpeedButton1->OnClick = [this](QObject* s) { SpeedButton1Click(s); };
    DBGrid1->OnTitleClick = [this](TColumn* c) { CliqueTitulo(c); };
    // Empresa and Linha read the current row of Q_Empresa, not the combo. The chosen line must
    // therefore be located there before the search starts.
    DBLookupComboBox1->OnCloseUp = [this](QObject*) {
        Q_Empresa->Locate("ID_LINHA_PRODUCAO", DBLookupComboBox1->KeyValue());
        B_Localiza->Click();
    };
    // Searches when a valid day is set in a visible form; a cleared date or one set while the form
    // is hidden starts nothing.
    AdrockDateTimeEdit1->OnChange = [this](QObject*) {
        if (AdrockDateTimeEdit1->Date().isValid() && isVisible()) B_Localiza->Click();
    };
}

// The parameter row is read once here for the company of the first production line, or for the
// current company when no line is listed. AtivaBotoes uses the open result later.
void TF_OrdemCompraAlteraEscalaAbate::FormCreate(QObject* Sender) {
    TCF_AlteraEscalaAbate::FormCreate(Sender);
    Q_Empresa->Open();
    Q_Parametros->ParamByName("CODIGO_EMPRESA")->setValue(Q_Empresa->IsEmpty() ? QVariant(EmpresaAtual())
                                                                              : Q_Empresa->FieldByName("CODIGO_EMPRESA")->Value());
    Q_Parametros->Open();
}

// Tries the detail's current lot first and falls back to the list's order when there is no detail,
// no lot or no date on the lot. Without either source the result is an invalid date, which the
// callers must handle.
QDate TF_OrdemCompraAlteraEscalaAbate::diaInicial() const {
    if (F_OrdemCompraDetalhe && F_OrdemCompraDetalhe->Q_LoteAbate->Active() && !F_OrdemCompraDetalhe->Q_LoteAbate->IsEmpty()) {
        const QVariant d = F_OrdemCompraDetalhe->Q_LoteAbate->FieldByName("DATA")->Value();
        if (!d.isNull()) return d.toDate();
    }
    if (F_OrdemCompra && F_OrdemCompra->MainTable->Active() && !F_OrdemCompra->MainTable->IsEmpty())
        return F_OrdemCompra->MainTable->FieldByName("Data Abate")->Value().toDate();
    return {};
}

QDate TF_OrdemCompraAlteraEscalaAbate::Dia() const { return AdrockDateTimeEdit1->Date(); }
QVariant TF_OrdemCompraAlteraEscalaAbate::Empresa() const {
    return Q_Empresa->Active() && !Q_Empresa->IsEmpty() ? Q_Empresa->FieldByName("CODIGO_EMPRESA")->Value()
                                                        : QVariant(EmpresaAtual());
}
// With no production line listed the answer is 0, the value Q_Sequencia understands as no line
// filter.
QVariant TF_OrdemCompraAlteraEscalaAbate::Linha() const {
    return Q_Empresa->Active() && !Q_Empresa->IsEmpty() ? Q_Empresa->FieldByName("ID_LINHA_PRODUCAO")->Value()
                                                        : QVariant(0);
}

void TF_OrdemCompraAlteraEscalaAbate::FormShow(QObject* Sender) {
    // Clears the search values before the inherited show code runs, as the day and line of this
    // opening are not known until further down.
    for (const char* p : {"DATA_ABATE", "CODIGO_EMPRESA", "ID_LINHA_PRODUCAO"}) MainTable->ParamByName(p)->setValue({});
    TCF_AlteraEscalaAbate::FormShow(Sender);
    Q_Empresa->Close();
    Q_Empresa->Open();
    // Moves to the line of the list's current order. If it is not found, the combo still agrees
    // with the search, because its key is then taken from the row that is really current.
    if (F_OrdemCompra && F_OrdemCompra->MainTable->Active() && !F_OrdemCompra->MainTable->IsEmpty())
        Q_Empresa->Locate("ID_LINHA_PRODUCAO", F_OrdemCompra->MainTable->FieldByName("ID_LINHA_PRODUCAO")->Value());
    DBLookupComboBox1->setKeyValue(Linha());
    AdrockDateTimeEdit1->setDate(diaInicial());
    // Day and line are fixed by the order the dialog was opened for, so both controls are display
    // only from here on.
    DBLookupComboBox1->setEnabled(false);
    AdrockDateTimeEdit1->setEnabled(false);
    // Must come after the day and the line are set, since the search reads both.
    B_Localiza->Click();
}

void TF_OrdemCompraAlteraEscalaAbate::B_LocalizaClick(QObject* Sender) {
    TCF_AlteraEscalaAbate::B_LocalizaClick(Sender);
    // An invalid day becomes a null parameter, not some default date.
    const QVariant dia = Dia().isValid() ? QVariant(QDateTime(Dia(), QTime(0, 0))) : QVariant();
    // Lots and totals get the same three values in one loop, so the sums shown above the grid
    // belong to the rows in it. The parameters are set while the query is closed and take effect
    // on Open.
    for (TQuery* q : {MainTable, Q_Total}) {
        q->Close();
        q->ParamByName("DATA_ABATE")->setValue(dia);
        q->ParamByName("CODIGO_EMPRESA")->setValue(Empresa());
        q->ParamByName("ID_LINHA_PRODUCAO")->setValue(Linha());
        q->Open();
    }
    // A day exported to the outside integration keeps its schedule.
    exportado_ = false;
    // An error in either lookup ends in the handler below, which treats the day as not exported,
    // so the dialog stays usable when the integration's table cannot be read.
    try {
        Q_Usuario->Close();
        Q_Usuario->Open();
        if (!Q_Usuario->IsEmpty()) {
            Q_INAC->Close();
            Q_INAC->ParamByName("DATA_ABATE")->setValue(dia);
            Q_INAC->ParamByName("CODIGO_EMPRESA")->setValue(Empresa());
            Q_INAC->Open();
            exportado_ = !Q_INAC->IsEmpty();
            // Set in both directions, so that a day that is not exported gets back the buttons an
            // exported one had locked.
            for (TSpeedButton* b : {B_Novo, B_Exclui}) b->setEnabled(!exportado_);
            for (TMenuItem* m : {Novo1, Exclui1}) m->setEnabled(!exportado_);
            Altera1->setEnabled(false);
            AtivaBotoes();
        }
    } catch (const std::exception&) {
        exportado_ = false;
    }
}

// Decides whether the two move buttons work: there must be a lot, the day must not be exported
// and, where the company's flag is 1, nothing may have been slaughtered yet. With flag 1 and 3
// carcasses the buttons are off; with flag 0 the same 3 carcasses change nothing.
void TF_OrdemCompraAlteraEscalaAbate::AtivaBotoes() {
    bool on = MainTable->Active() && !MainTable->IsEmpty() && !exportado_;
    if (on) {
        Q_CarcacaPesagem->Close();
        Q_CarcacaPesagem->ParamByName("DATA_ABATE")->setValue(QDateTime(Dia(), QTime(0, 0)));
        Q_CarcacaPesagem->ParamByName("CODIGO_EMPRESA")->setValue(Empresa());
        Q_CarcacaPesagem->Open();
        const bool fecha = Q_Parametros->Active() && !Q_Parametros->IsEmpty() &&
                           num(Q_Parametros->FieldByName("FECHAMENTO_ESCALA_ABATE")->Value()) == 1;
        if (fecha) on = num(Q_CarcacaPesagem->FieldByName("ABATIDOS")->Value()) == 0;
    }
    SpeedButton3->setEnabled(on);
    SpeedButton1->setEnabled(on);
}

void TF_OrdemCompraAlteraEscalaAbate::MainTableAfterOpen(TDataSet* DataSet) {
    TCF_AlteraEscalaAbate::MainTableAfterOpen(DataSet);
    // Shows 12345 with a thousands separator and zero as 0. FindField gives null for a missing
    // column, where FieldByName would raise an error.
    if (TField* f = DataSet->FindField("QUANTIDADE")) f->setDisplayFormat("##,###,##0");
    // Comes after the inherited handler so that the lock of an exported day has the last word on
    // these buttons.
    if (exportado_) {
        B_Exclui->setEnabled(false);
        Exclui1->setEnabled(false);
        B_Novo->setEnabled(false);
        Novo1->setEnabled(false);
    }
    AtivaBotoes();
}

void TF_OrdemCompraAlteraEscalaAbate::MainTableAfterPost(TDataSet* DataSet) {
    TCF_AlteraEscalaAbate::MainTableAfterPost(DataSet);
}

void TF_OrdemCompraAlteraEscalaAbate::MainTableAfterDelete(TDataSet* DataSet) {
    TCF_AlteraEscalaAbate::MainTableAfterDelete(DataSet);
}

// Fires from MainTable->Insert and fills the new lot's key, number, order and day. B_NovoClick
// holds the table lock at that moment, which is what makes the number read here reliable.
void TF_OrdemCompraAlteraEscalaAbate::MainTableAfterInsert(TDataSet* d) {
    // A day without lots starts at 1; a failing read stops the insert, so that
    // no lot takes a number the day already has.
    Q_Sequencia->Close();
    Q_Sequencia->ParamByName("DATA_ABATE")->setValue(QDateTime(Dia(), QTime(0, 0)));
    Q_Sequencia->ParamByName("CODIGO_EMPRESA")->setValue(Empresa());
    Q_Sequencia->ParamByName("ID_LINHA_PRODUCAO")->setValue(Linha());
    Q_Sequencia->Open();
    // A highest number of 7 gives 8, and the null of an empty day gives 0 + 1 = 1. Gaps left by
    // deleted lots in the middle are not reused.
    const double maior = num(Q_Sequencia->FieldByName("SEQUENCIA")->Value());
    Q_Sequencia->Close();
    d->FieldByName("SEQUENCIA")->setValue(maior + 1);
    d->FieldByName("ID_LOTE_ABATE")->setValue(ProximaSequencia("KARVO_PEC.SQ_LOTE_ABATE"));
    TQuery* lista = F_OrdemCompra ? F_OrdemCompra->MainTable : nullptr;
    if (lista && lista->Active() && !lista->IsEmpty()) {
        d->FieldByName("ID_ORDEM_COMPRA_GADO")->setValue(lista->FieldByName(u8("Número Ordem Compra"))->Value());
        d->FieldByName("PECUARISTA")->setValue(lista->FieldByName("Pecuarista")->Value());
    }
    d->FieldByName("DATA")->setValue(QDateTime(Dia(), QTime(0, 0)));
    d->FieldByName("RASTREADO")->setValue(0);
}

// Post raises an error outside insert or edit state, hence the test. The row goes to the update
// cache; ApplyUpdates is what sends it to the database.
void TF_OrdemCompraAlteraEscalaAbate::Grava() {
    if (MainTable->State() == dsInsert || MainTable->State() == dsEdit) MainTable->Post();
}

void TF_OrdemCompraAlteraEscalaAbate::B_NovoClick(QObject*) {
    TQuery* lista = F_OrdemCompra ? F_OrdemCompra->MainTable : nullptr;
    if (!lista || !lista->Active() || lista->IsEmpty() || !Dia().isValid()) return;
    const double ordem = num(lista->FieldByName(u8("Número Ordem Compra"))->Value());
    // The price step of the detail's lots page may refuse the new lot by returning false, and then
    // nothing has been locked or inserted yet.
    if (F_OrdemCompraDetalhe) {
        purchase::LotesAbate* lotes = purchase::LotesAbate::de(*F_OrdemCompraDetalhe);
        if (lotes && !lotes->LancarLoteAbatePreco(ordem)) return;
    }
    // The day's highest sequence is read and the lot inserted in one write
    // transaction, so two users never take the same number.
    TDatabase* db = MainTable->Database();
    // Joins a transaction that is already running and leaves its end to whoever started it. Only a
    // transaction begun here is committed or rolled back here.
    const bool propria = !db->InTransaction();
    if (propria) db->StartTransaction();
    try {
        // The lock must precede Insert, which reads the highest number. Oracle lets others read a
        // locked table, so with a later lock two sessions could both read 7 and both write 8. It
        // is held until the transaction ends.
        MainTable->session().execute("LOCK TABLE KARVO_PEC.LOTE_ABATE IN EXCLUSIVE MODE");
        MainTable->Insert();
        Grava();
        MainTable->ApplyUpdates();
        if (propria) db->Commit();
        // Empties the update cache only after the commit went through; until then CancelUpdates
        // can still drop the new row.
        MainTable->CommitUpdates();
    } catch (...) {
        if (propria && db->InTransaction()) db->Rollback();
        // An insert that failed halfway leaves the dataset in insert state. Cancel drops that row,
        // then CancelUpdates drops whatever was already posted to the cache.
        if (MainTable->State() != dsBrowse) MainTable->Cancel();
        MainTable->CancelUpdates();
        throw;
    }
    AtivaBotoes();
    B_Localiza->Click();
}

void TF_OrdemCompraAlteraEscalaAbate::B_ExcluiClick(QObject* Sender) {
    TCF_AlteraEscalaAbate::B_ExcluiClick(Sender);
    if (!MainTable->Active() || MainTable->IsEmpty()) return;
    const QVariant lote = MainTable->FieldByName("ID_LOTE_ABATE")->Value();
    // A lot with pens allocated to it is refused. The count is read from the database at this
    // moment, not from the grid, which may be older.
    if (MainTable->session()
            .scalar("SELECT COUNT(*) FROM KARVO_PEC.LOTE_ABATE_CURRAL WHERE ID_LOTE_ABATE = :L", {{"L", lote}})
            .toInt() > 0) {
        Application.MessageBox(u8("O Lote não pode ser excluído.") + QChar(13) +
                                   u8("Verifique na Escala do Abate a Alocação de Currais"),
                               u8("Atenção"), MB_ICONWARNING | MB_OK);
        return;
    }
    try {
        MainTable->Delete();
        MainTable->ApplyUpdates();
        MainTable->CommitUpdates();
    } catch (...) {
        // Brings the row back from the cache after a refused delete, and the search then shows
        // what the database really holds before the error goes on to the caller.
        MainTable->CancelUpdates();
        B_Localiza->Click();
        throw;
    }
    AtivaBotoes();
    B_Localiza->Click();
    if (F_OrdemCompraDetalhe) {
        F_OrdemCompraDetalhe->Q_LoteAbate->Close();
        F_OrdemCompraDetalhe->Q_LoteAbate->Open();
    }
    // The deleted lot may have been the detail's current one, so the day is worked out again from
    // the reloaded lots. If no day can be found, the one shown is kept.
    AdrockDateTimeEdit1->setDate(diaInicial().isValid() ? diaInicial() : Dia());
}

// Runs one package procedure for the current lot. A procedure name cannot be a bind variable, so
// it is put into the text; the callers below pass fixed names, and the values themselves are
// bound.
void TF_OrdemCompraAlteraEscalaAbate::move(const char* rotina) {
    if (!MainTable->Active() || MainTable->IsEmpty()) return;
    MainTable->session().execute(
        QStringLiteral("BEGIN KARVO_PEC.PKG_LOTE_ABATE.%1(:ID_LOTE_ABATE, :DATA, :CODIGO_EMPRESA, :ID_LINHA_PRODUCAO); "
                       "COMMIT; END;")
            .arg(QString::fromLatin1(rotina)),
        {{"ID_LOTE_ABATE", MainTable->FieldByName("ID_LOTE_ABATE")->Value()},
         {"DATA", QDateTime(Dia(), QTime(0, 0))},
         {"CODIGO_EMPRESA", Empresa()},
         {"ID_LINHA_PRODUCAO", Linha()}});
    // The block has committed, so the reload reads the new order of the lots.
    Reposiciona_Registro();
}

void TF_OrdemCompraAlteraEscalaAbate::SpeedButton3Click(QObject*) { move("ADIANTA_ABATE"); }
void TF_OrdemCompraAlteraEscalaAbate::SpeedButton1Click(QObject*) { move("RETARDA_ABATE"); }

// The key must be read before Close, which loses the current row. Locating by key and not by
// sequence keeps the selection on the moved lot, so it can be moved several steps by repeated
// clicks.
void TF_OrdemCompraAlteraEscalaAbate::Reposiciona_Registro() {
    const QVariant lote = MainTable->FieldByName("ID_LOTE_ABATE")->Value();
    MainTable->Close();
    MainTable->Open();
    MainTable->Locate("ID_LOTE_ABATE", lote);
}

namespace purchase {

void abreEscalaAbate(TF_OrdemCompraDetalhe& d) {
    TQuery* m = d.MainTable;
    // Pending changes of the order are saved before the dialog works on the database. Edit then
    // puts the record back into edit state, so the user goes on where they were; a record that was
    // being inserted continues as an edit.
    if (m && (m->State() == dsEdit || m->State() == dsInsert)) {
        d.Grava();
        m->Edit();
    }
    auto* f = TForm::Create<TF_OrdemCompraAlteraEscalaAbate>(&d);
    F_OrdemCompraAlteraEscalaAbate = f;
    // Shared by the normal and the failing way out, because lots may have been changed before an
    // error occurred. The last call refreshes what depends on the focused lot.
    auto recarrega = [&d] {
        d.Q_LoteAbate->Close();
        d.Q_LoteAbate->Open();
        if (LotesAbate* l = LotesAbate::de(d)) l->cxGrid2DBTableView1FocusedRecordChanged();
    };
    try {
        f->ShowModal();
    } catch (...) {
        // The global is cleared before Free so that it does not point to a form being destroyed.
        F_OrdemCompraAlteraEscalaAbate = nullptr;
        f->Free();
        recarrega();
        throw;
    }
    F_OrdemCompraAlteraEscalaAbate = nullptr;
    f->Free();
    recarrega();
}

void ligaEscalaAbate(TF_OrdemCompraDetalhe& d, TSpeedButton* botao) {
    // The handler keeps a reference to the detail form, which must therefore outlive the button's
    // use.
    botao->OnClick = [&d](QObject*) { abreEscalaAbate(d); };
    botao->setEnabled(true);
}

}  // namespace purchase
