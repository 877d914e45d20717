/*
 * Edits one manifest directly on the list's dataset and shows its items through a query of its
 * own. A bill number, typed or picked in the search, passes through FreteExit, which turns it into
 * the bill's key. Loading notes saves the manifest first, lets the rules add the items in the
 * database and then reopens the item query. Closing the form refreshes the list that owns it.
 */
#include "shipments/manifests/screens/manifesto_carga_detalhe.h"

#include "shipments/manifests/screens/manifesto_carga.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/grid_columns.h"
#include "framework/forms/layout_helpers.h"
#include "framework/routines/u_karvo_lookups.h"
#include "framework/forms/list_screen.h"
#include "framework/search/dialogos_globais.h"
#include "framework/search/pesquisa_global.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/services.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

using namespace shipments;

hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }

const fw::GridColumn kColunasItens[] = {
    {"NOTA_SAIDA", {"Nota Fiscal"}, 90}, {"VALOR_NOTA", {"Valor Total"}, 100}, {"RAZAO_SOCIAL", {"Cliente"}, 320}};

// Accepts a null dataset, so callers can test the data source's dataset directly. Fields may be
// assigned only in these two states.
bool editando(TDataSet* d) { return d && (d->State() == dsEdit || d->State() == dsInsert); }

}  // namespace

TF_ManifestoCargaDetalhe::TF_ManifestoCargaDetalhe(QWidget* owner) : TF_DetailGrid2(owner) {
    setObjectName("F_ManifestoCargaDetalhe");
    setCaption("Manifesto Carga Detalhe");
    KeyPreview = true;
    DS_MainTable = new TDataSource(this);
    DS_MainTable->setObjectName("DS_MainTable");
    // With another kind of owner the data source has no dataset; FormShow, FreteExit,
    // PesquisaFrete and CarregaNotas then return early.
    if (auto* l = qobject_cast<TF_ManifestoCarga*>(owner)) DS_MainTable->setDataSet(l->Q_ManifestoCarga);

    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(8, 6, 8, 6);
    auto* g = new QGridLayout;
    g->addWidget(fw::label(this, "Label_Numero", "Número Manifesto"), 0, 0);
    DBEdit_Numero = fw::dbEdit(this, "DBEdit_Numero", DS_MainTable, "NUMERO_MANIFESTO", 90);
    g->addWidget(DBEdit_Numero, 0, 1, Qt::AlignLeft);
    g->addWidget(fw::label(this, "Label_Emissao", "Data Emissão"), 0, 2);
    DBDateEdit_Emissao = new TDBDateEdit(this);
    DBDateEdit_Emissao->setObjectName("DBDateEdit_Emissao");
    DBDateEdit_Emissao->setDataSource(DS_MainTable);
    DBDateEdit_Emissao->setDataField("DATA_EMISSAO");
    g->addWidget(DBDateEdit_Emissao, 0, 3, Qt::AlignLeft);
    g->addWidget(fw::label(this, "Label_Frete", "Frete CTRC"), 1, 0);
    {
        auto* h = new QHBoxLayout;
        DBEdit_Frete = fw::dbEdit(this, "DBEdit_Frete", DS_MainTable, "NUMERO_CTRC", 90);
        h->addWidget(DBEdit_Frete);
        b_frete = new TSpeedButton(this, "...");
        b_frete->setObjectName("b_frete");
        b_frete->setFixedWidth(22);
        h->addWidget(b_frete);
        B_Notas = new TSpeedButton(this, QString::fromUtf8("Carrega Notas (F8)"));
        B_Notas->setObjectName("B_Notas");
        h->addWidget(B_Notas);
        h->addStretch(1);
        g->addLayout(h, 1, 1, 1, 3);
    }
    g->addWidget(fw::label(this, "Label_Observacao", "Observação"), 2, 0, Qt::AlignTop);
    DBMemo_Observacao = new TDBMemo(this);
    DBMemo_Observacao->setObjectName("DBMemo_Observacao");
    DBMemo_Observacao->setDataSource(DS_MainTable);
    DBMemo_Observacao->setDataField("OBSERVACAO");
    DBMemo_Observacao->setFixedHeight(70);
    g->addWidget(DBMemo_Observacao, 2, 1, 1, 3);
    g->setColumnStretch(3, 1);
    corpo->addLayout(g);

    Q_Itens = new TQuery(this);
    Q_Itens->setObjectName("Q_Itens");
    Q_Itens->setDatabaseName("Data_Base");
    Q_Itens->SQL().setText(SqlItensManifesto());
    DS_Itens = new TDataSource(this);
    DS_Itens->setObjectName("DS_Itens");
    DS_Itens->setDataSet(Q_Itens);
    upd_Itens = new TUpdateSQL(this);
    upd_Itens->setObjectName("upd_Itens");
    // Deleting is the only change made through this query. Items are added by
    // CarregaNotasManifesto in the database, and the grid is read-only, so no insert or update
    // statement is set.
    upd_Itens->DeleteSQL().setText(
        "DELETE FROM KARVO_PEC.ITEM_MANIFESTO_CARGA WHERE ID_ITEM_MANIFESTO_CARGA = :OLD_ID_ITEM_MANIFESTO_CARGA");
    Q_Itens->setCachedUpdates(true);
    Q_Itens->setUpdateObject(upd_Itens);
    Q_Itens->AfterOpen = [](TDataSet* d) {
        if (TField* f = d->FindField("VALOR_NOTA")) f->setDisplayFormat(",0.00");
    };
    auto* barra = new QHBoxLayout;
    B_ExcluiItem = new TSpeedButton(this, "&Exclui");
    B_ExcluiItem->setObjectName("B_ExcluiItem");
    barra->addWidget(B_ExcluiItem);
    barra->addStretch(1);
    corpo->addLayout(barra);
    DBGrid_Itens = new TDBGrid(this);
    DBGrid_Itens->setObjectName("DBGrid_Itens");
    DBGrid_Itens->setDataSource(DS_Itens);
    DBGrid_Itens->setReadOnly(true);
    fw::addColumns(DBGrid_Itens, kColunasItens);
    corpo->addWidget(DBGrid_Itens, 1);
    fw::layoutOf(this)->addLayout(corpo, 1);

    DBEdit_Frete->OnExit = [this](QObject*) { FreteExit(); };
    b_frete->OnClick = [this](QObject*) { PesquisaFrete(); };
    B_Notas->OnClick = [this](QObject*) { CarregaNotas(); };
    B_ExcluiItem->OnClick = [this](QObject*) { ExcluiItem(); };
    // Only a to z are raised while typing; accented letters pass as typed. The list's INSERT and
    // UPDATE apply UPPER to the whole text when it is saved.
    DBMemo_Observacao->OnKeyPress = [](QObject*, QChar& c) {
        if (c >= u'a' && c <= u'z') c = c.toUpper();
    };
    resize(700, 480);
}

// Null when the owner is not the manifest list; the callers then use EmpresaAtual or skip the
// step.
TF_ManifestoCarga* TF_ManifestoCargaDetalhe::lista() const { return qobject_cast<TF_ManifestoCarga*>(Owner()); }

void TF_ManifestoCargaDetalhe::FormShow(QObject* Sender) {
    FirstTabField = DBEdit_Numero;
    TF_DetailGrid2::FormShow(Sender);
    TDataSet* d = DS_MainTable->DataSet();
    if (!d) return;
    if (d->State() == dsInsert) {
        // The number is only a proposal, as another session may save it first. Keeping it in
        // numero_proposto lets the list's BeforePost tell an untouched proposal, which it takes
        // again, from a number the user typed.
        const qlonglong numero = ProximoNumeroManifesto(sessao());
        d->FieldByName("NUMERO_MANIFESTO")->setValue(numero);
        if (TF_ManifestoCarga* l = lista()) l->numero_proposto = numero;
    }
    AbreItens();
    // A manifest opened without a date gets today's. If it is only being browsed it must enter
    // edit state first, while one being inserted is already writable.
    if (d->FieldByName("DATA_EMISSAO")->IsNull()) {
        if (!editando(d)) d->Edit();
        // An invalid QTime with a valid date makes QDateTime use midnight, so the stored value has
        // no time of day.
        d->FieldByName("DATA_EMISSAO")->setValue(QDateTime(hostdb::clock::today(), QTime()));
    }
}

// The parameter is read at opening, so the query is closed, given the key and opened again. For a
// manifest being inserted the key already exists and the result is simply empty.
void TF_ManifestoCargaDetalhe::AbreItens() {
    Q_Itens->Close();
    Q_Itens->ParamByName("ID_MANIFESTO_CARGA")
        ->setValue(DS_MainTable->DataSet()->FieldByName("ID_MANIFESTO_CARGA")->Value());
    Q_Itens->Open();
}

// F8 works from the whole form, F3 only while the bill number has the focus. Setting Key to 0
// marks the key as used up.
void TF_ManifestoCargaDetalhe::FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift) {
    TF_DetailGrid2::FormKeyDown(Sender, Key, Shift);
    if (Key == Qt::Key_F8) {
        CarregaNotas();
        Key = 0;
    } else if (Key == Qt::Key_F3 && DBEdit_Frete->hasFocus()) {
        PesquisaFrete();
        Key = 0;
    }
}

// Resolves the number within the manifest's company and writes the key that comes back, so a null
// key unlinks the bill. An empty number returns before the look-up and leaves ID_FRETE_CTRC as it
// is.
void TF_ManifestoCargaDetalhe::FreteExit() {
    TDataSet* d = DS_MainTable->DataSet();
    if (!editando(d)) return;
    const QVariant numero = d->FieldByName("NUMERO_CTRC")->Value();
    if (numero.isNull()) return;
    TF_ManifestoCarga* l = lista();
    const FreteManifesto f = LeFreteManifesto(sessao(), numero, l ? l->empresa() : EmpresaAtual());
    notas = f.NOTAS_MANIFESTO;
    d->FieldByName("ID_FRETE_CTRC")->setValue(f.ID_FRETE_CTRC);
}

void TF_ManifestoCargaDetalhe::PesquisaFrete() {
    TDataSet* d = DS_MainTable->DataSet();
    if (!editando(d)) return;
    TF_ManifestoCarga* l = lista();
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SQL().setText(SqlPesquisaFretes());
    // The parameter is set after the SQL text, because the parameters belong to the statement just
    // assigned.
    if (TParam* p = F_PesquisaGlobal->Query->Params().FindParam("CODIGO_EMPRESA"))
        p->setValue(l ? l->empresa() : EmpresaAtual());
    // The chosen value goes into NUMERO_CTRC, so this index has to follow the column order of
    // SqlPesquisaFretes.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = false;
    const QVariant v = F_PesquisaGlobal->Open();
    if (v.isNull()) return;
    d->FieldByName("NUMERO_CTRC")->setValue(v);
    // Assigning the field in code does not leave the edit control, so its OnExit does not run and
    // the key has to be looked up here.
    FreteExit();
}

// The order matters: FreteExit puts the bill's key into the row, Grava stores the row, and only
// then can the rules read the manifest and its bill from the database. Without the save, a bill
// just typed would not be the one whose notes are loaded.
void TF_ManifestoCargaDetalhe::CarregaNotas() {
    TDataSet* d = DS_MainTable->DataSet();
    if (!d) return;
    // F8 does not move the focus, so pending exit handling is run explicitly before the row is
    // saved.
    ExecutaOnExit();
    FreteExit();
    Grava();
    // Returns the saved row to edit state so the user can go on changing it.
    d->Edit();
    const QVariant id = d->FieldByName("ID_MANIFESTO_CARGA")->Value();
    notas = LeFreteManifestoPorId(sessao(), d->FieldByName("ID_FRETE_CTRC")->Value()).NOTAS_MANIFESTO;
    try {
        CarregaNotasManifesto(sessao(), id);
    } catch (const RecusaManifesto& r) {
        MessageDlg(r.mensagem, mtInformation, mbOK);
        return;
    }
    AbreItens();
}

void TF_ManifestoCargaDetalhe::ExcluiItem() {
    if (!Q_Itens->Active() || Q_Itens->IsEmpty()) return;
    ExcluiRegistro(Q_Itens);
    // Reads the items again so the grid shows what the database holds after the deletion.
    AbreItens();
}

void TF_ManifestoCargaDetalhe::FormClose(QObject* Sender, TCloseAction& Action) {
    TF_DetailGrid2::FormClose(Sender, Action);
    // The list is reopened after the base class has finished closing, so its joined columns show
    // the saved bill.
    if (TF_ManifestoCarga* l = lista()) l->Atualizar();
}
