/*
 * Keeps the list of return reasons and its detail editor, both working on one cached query: the
 * list owns Q_Motivo, the editor binds its controls to it, and changes reach the table through
 * upd_Motivo when ApplyUpdates runs. A save or a delete first asks GravaNaDevolucao. Outside a
 * return it goes the inherited way; inside one it runs under a savepoint in the transaction
 * already open and does not commit it. Closing the editor reloads the list, which goes back to the
 * reason it stood on.
 */
#include "shipments/returns/screens/motivo_devolucao.h"

#include "shipments/returns/rules/devolucao_mercadoria.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/layout_helpers.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/services.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using namespace shipments;

// The session behind Database1, whose InTransaction is tested below, so a savepoint set through it
// falls into the return's transaction.
hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }

// The last two columns show texts derived from the flags. upd_Motivo does not write them;
// Q_MotivoBeforePost keeps them in step.
const fw::GridColumn kColunas[] = {{"CODIGO_MOTIVO_DEVOLUCAO_VENDA", {"Código"}, 70},
                                   {"DESCRICAO", {"Descrição"}, 320},
                                   {"DESCRICAO_QUEBRA_PESO", {"Quebra de Peso"}, 110},
                                   {"DESCRICAO_CONFIRMAR", {"Confirmar Motivo"}, 120}};

// Binds a check box to a numeric flag column: ticked stands for 1 and cleared for 0, the same
// integers that FormShow and Q_MotivoNewRecord use.
TDBCheckBox* caixa(QWidget* p, const char* nome, const char* texto, TDataSource* ds, const char* campo) {
    auto* c = new TDBCheckBox(p, QString::fromUtf8(texto));
    c->setObjectName(nome);
    c->ValueChecked = "1";
    c->ValueUnchecked = "0";
    c->setDataSource(ds);
    c->setDataField(campo);
    return c;
}

}  // namespace

namespace shipments {

// Both halves are needed: the pointer tells that a return is open, InTransaction that there is a
// transaction to join. With either missing, the screens use the inherited save and delete.
bool GravaNaDevolucao() { return F_DevolucaoMercadoria && DataModule_Library->Database1->InTransaction(); }

// Call it after GravaNaDevolucao has returned true, since the savepoint has to sit in the return's
// transaction. The writes come as a function so that an exception from them, or from the release,
// ends in the same handler.
void GravaDentroDaDevolucao(const std::function<void()>& escritas) {
    hostdb::Session& s = sessao();
    s.execute(QStringLiteral("SAVEPOINT GRAVA_NA_DEVOLUCAO"));
    try {
        escritas();
        s.execute(QStringLiteral("RELEASE SAVEPOINT GRAVA_NA_DEVOLUCAO"));
    } catch (...) {
        // A failure of the rollback itself is swallowed, so that the throw below passes on the
        // first error, the one that explains why the write failed.
        try {
            s.execute(QStringLiteral("ROLLBACK TO SAVEPOINT GRAVA_NA_DEVOLUCAO"));
        } catch (...) {
        }
        throw;
    }
}

}  // namespace shipments

TF_MotivoDevolucaoDetalhe::TF_MotivoDevolucaoDetalhe(QWidget* owner) : TF_DetailGrid2(owner) {
    setObjectName("F_MotivoDevolucaoDetalhe");
    setCaption("Motivo Devolução Detalhe");
    DS_MainTable = new TDataSource(this);
    DS_MainTable->setObjectName("DS_MainTable");
    // With another kind of owner the data source stays without a data set; FormShow allows for
    // that by testing d.
    if (auto* l = qobject_cast<TF_MotivoDevolucao*>(owner)) DS_MainTable->setDataSet(l->Q_Motivo);
    Q_Setor = new TQuery(this);
    Q_Setor->setObjectName("Q_Setor");
    Q_Setor->setDatabaseName("Data_Base");
    Q_Setor->SQL().setText("SELECT /* PRG #5134 */ ID_SETOR_OCORRENCIA_DEVOLUCAO, DESCRICAO "
                           "FROM KARVO_VEN.SETOR_OCORRENCIA_DEVOLUCAO ORDER BY DESCRICAO");
    DS_Setor = new TDataSource(this);
    DS_Setor->setObjectName("DS_Setor");
    DS_Setor->setDataSet(Q_Setor);

    auto* g = new QGridLayout;
    g->setContentsMargins(10, 8, 10, 8);
    g->addWidget(fw::label(this, "Label_Codigo", "Código"), 0, 0);
    DBEdit_Codigo = fw::dbEdit(this, "DBEdit_Codigo", DS_MainTable, "CODIGO_MOTIVO_DEVOLUCAO_VENDA", 80);
    DBEdit_Codigo->setReadOnly(true);
    g->addWidget(DBEdit_Codigo, 0, 1, Qt::AlignLeft);
    g->addWidget(fw::label(this, "Label_Descricao", "Descrição"), 1, 0);
    DBEdit_Descricao = fw::dbEdit(this, "DBEdit_Descricao", DS_MainTable, "DESCRICAO");
    g->addWidget(DBEdit_Descricao, 1, 1);
    DBCheckBox_QuebraPeso = caixa(this, "DBCheckBox_QuebraPeso", "Quebra de Peso", DS_MainTable, "QUEBRA_PESO");
    DBCheckBox_Confirmar = caixa(this, "DBCheckBox_Confirmar", "Confirmar Motivo na Recepção Física", DS_MainTable,
                                 "CONFIRMAR_MOTIVO");
    DBCheckBox_Ativo = caixa(this, "DBCheckBox_Ativo", "Ativo", DS_MainTable, "ATIVO");
    g->addWidget(DBCheckBox_QuebraPeso, 2, 1);
    g->addWidget(DBCheckBox_Confirmar, 3, 1);
    g->addWidget(DBCheckBox_Ativo, 4, 1);
    g->addWidget(fw::label(this, "Label_Setor", "Setor Ocorrência"), 5, 0);
    DBLookupComboBox_Setor = new TDBLookupComboBox(this);
    DBLookupComboBox_Setor->setObjectName("DBLookupComboBox_Setor");
    DBLookupComboBox_Setor->setDataSource(DS_MainTable);
    DBLookupComboBox_Setor->setDataField("ID_SETOR_OCORRENCIA_DEVOLUCAO");
    DBLookupComboBox_Setor->setListSource(DS_Setor);
    DBLookupComboBox_Setor->setKeyField("ID_SETOR_OCORRENCIA_DEVOLUCAO");
    DBLookupComboBox_Setor->setListField("DESCRICAO");
    g->addWidget(DBLookupComboBox_Setor, 5, 1);
    g->setColumnStretch(1, 1);
    g->setRowStretch(6, 1);
    fw::layoutOf(this)->addLayout(g, 1);
    resize(520, 280);
}

TF_MotivoDevolucao* TF_MotivoDevolucaoDetalhe::lista() const { return qobject_cast<TF_MotivoDevolucao*>(Owner()); }

void TF_MotivoDevolucaoDetalhe::FormShow(QObject* Sender) {
    FirstTabField = DBEdit_Descricao;
    TF_DetailGrid2::FormShow(Sender);
    // Reopened at each show, so that sectors recorded since the last one appear in the combo.
    Q_Setor->Close();
    Q_Setor->Open();
    TDataSet* d = DS_MainTable->DataSet();
    // A weight-loss reason stays one.
    const bool travada = d && d->State() != dsInsert && d->FieldByName("QUEBRA_PESO")->AsInteger() == 1;
    // The lock follows the flag as it stands when the editor is shown: an existing reason with 1
    // is locked, one with 0 can still be ticked, and a record being inserted is free. Both
    // properties are set either way, so a lock left by the previous reason is lifted.
    DBCheckBox_QuebraPeso->setEnabled(!travada);
    DBCheckBox_QuebraPeso->setReadOnly(travada);
}

void TF_MotivoDevolucaoDetalhe::Grava() {
    if (!shipments::GravaNaDevolucao()) {
        TF_DetailGrid2::Grava();
        return;
    }
    // This path bypasses the inherited Grava, so ExecutaOnExit is called here, before Post takes
    // the field values.
    ExecutaOnExit();
    shipments::GravaDentroDaDevolucao([this] {
        MainTable->Post();
        MainTable->ApplyUpdates();
    });
    // Clears the cache of changes and is not a database commit: the row still depends on the
    // return's transaction. An exception above skips this line, so the change is not marked as
    // applied.
    MainTable->CommitUpdates();
}

// caNone means that the close was refused. The list is then left alone, because reloading it
// closes Q_Motivo, the data set the editor is still working on.
void TF_MotivoDevolucaoDetalhe::FormClose(QObject* Sender, TCloseAction& Action) {
    TF_DetailGrid2::FormClose(Sender, Action);
    if (Action == caNone) return;
    if (TF_MotivoDevolucao* l = lista()) l->Atualizar();
}

TF_MotivoDevolucao::TF_MotivoDevolucao(QWidget* owner) : fw::ListScreen<TF_EntryGrid2>(owner) {
    setObjectName("F_MotivoDevolucao");
    setCaption("Motivo Devolução");
    Q_Motivo = new TQuery(this);
    Q_Motivo->setObjectName("Q_Motivo");
    Q_Motivo->setDatabaseName("Data_Base");
    Q_Motivo->SQL().setText(shipments::SqlMotivos());
    DS_Motivo = new TDataSource(this);
    DS_Motivo->setObjectName("DS_Motivo");
    DS_Motivo->setDataSet(Q_Motivo);
    upd_Motivo = new TUpdateSQL(this);
    upd_Motivo->setObjectName("upd_Motivo");
    // The id and the code receive the same value, the number drawn in Q_MotivoNewRecord.
    upd_Motivo->InsertSQL().setText(
        "INSERT INTO KARVO_VEN.MOTIVO_DEVOLUCAO_VENDA (ID_MOTIVO_DEVOLUCAO_VENDA, CODIGO_MOTIVO_DEVOLUCAO_VENDA, "
        "DESCRICAO, QUEBRA_PESO, CONFIRMAR_MOTIVO, ID_SETOR_OCORRENCIA_DEVOLUCAO, ATIVO)\n"
        "VALUES (:CODIGO_MOTIVO_DEVOLUCAO_VENDA, :CODIGO_MOTIVO_DEVOLUCAO_VENDA, :DESCRICAO, :QUEBRA_PESO, "
        ":CONFIRMAR_MOTIVO, :ID_SETOR_OCORRENCIA_DEVOLUCAO, :ATIVO)");
    // The code is not among the updated columns; its OLD_ value, from before the edit, finds the
    // row.
    upd_Motivo->ModifySQL().setText(
        "UPDATE KARVO_VEN.MOTIVO_DEVOLUCAO_VENDA SET DESCRICAO = :DESCRICAO, QUEBRA_PESO = :QUEBRA_PESO, "
        "CONFIRMAR_MOTIVO = :CONFIRMAR_MOTIVO, ID_SETOR_OCORRENCIA_DEVOLUCAO = :ID_SETOR_OCORRENCIA_DEVOLUCAO, "
        "ATIVO = :ATIVO\n"
        "WHERE CODIGO_MOTIVO_DEVOLUCAO_VENDA = :OLD_CODIGO_MOTIVO_DEVOLUCAO_VENDA");
    upd_Motivo->DeleteSQL().setText("DELETE FROM KARVO_VEN.MOTIVO_DEVOLUCAO_VENDA "
                                    "WHERE CODIGO_MOTIVO_DEVOLUCAO_VENDA = :OLD_CODIGO_MOTIVO_DEVOLUCAO_VENDA");
    Q_Motivo->setCachedUpdates(true);
    Q_Motivo->setUpdateObject(upd_Motivo);
    // Turns a row that fails to be written into an exception out of ApplyUpdates.
    // GravaDentroDaDevolucao needs it to roll back to its savepoint, and B_ExcluiClick to cancel
    // the delete.
    Q_Motivo->OnUpdateError = [](TDataSet*, const std::exception& e, TUpdateKind, TUpdateAction&) {
        throw std::runtime_error(e.what());
    };
    MainTable = Q_Motivo;

    makeGrid(kColunas, DS_Motivo);
    QHBoxLayout* linha = filterLine("Panel_Filtro");
    RB_Ativo = new QRadioButton("Ativo", this);
    RB_Ativo->setObjectName("RB_Ativo");
    RB_Ativo->setChecked(true);
    RB_Inativo = new QRadioButton("Inativo", this);
    RB_Inativo->setObjectName("RB_Inativo");
    // Inserting at count() - 1 puts a button before the last item of the line. The count grows
    // between the two calls, so with three items at first the buttons land at 2 and 3, Ativo
    // before Inativo.
    linha->insertWidget(linha->count() - 1, RB_Ativo);
    linha->insertWidget(linha->count() - 1, RB_Inativo);
    B_Print->setCaption("&Imprime");
    ReportFields = QStringList{"CODIGO_MOTIVO_DEVOLUCAO_VENDA", "DESCRICAO", "DESCRICAO_QUEBRA_PESO",
                               "DESCRICAO_CONFIRMAR"};

    // The filter is read at each opening, so closing and reopening the query is enough to apply
    // the chosen button.
    Q_Motivo->BeforeOpen = [this](TDataSet*) { Q_Motivo->ParamByName("ATIVO")->setValue(RB_Ativo->isChecked() ? 1 : 0); };
    Q_Motivo->OnNewRecord = [this](TDataSet* d) { Q_MotivoNewRecord(d); };
    Q_Motivo->BeforePost = [this](TDataSet* d) { Q_MotivoBeforePost(d); };
    // Changing the choice toggles both buttons, one off and one on; reacting to the one switched
    // on gives a single reload. The connection comes after setChecked above, so building the form
    // does not trigger one.
    for (QRadioButton* r : {RB_Ativo, RB_Inativo})
        connect(r, &QRadioButton::toggled, this, [this](bool ligado) {
            if (ligado) Atualizar();
        });
    editor(Detalhe, fw::RowEditor::Kept);
    resize(720, 460);
}

TF_MotivoDevolucao::~TF_MotivoDevolucao() = default;

void TF_MotivoDevolucao::FormShow(QObject* Sender) {
    fw::ListScreen<TF_EntryGrid2>::FormShow(Sender);
    Atualizar();
}

// Reloads under the current filter and returns to the same reason. With the query closed or empty
// there is no code to look for. A reason that has left the filter, say 12 made inactive while
// Ativo is chosen, is not found, and the list stays where the opening put it.
void TF_MotivoDevolucao::Atualizar() {
    const QVariant atual = Q_Motivo->Active() && !Q_Motivo->IsEmpty()
                               ? Q_Motivo->FieldByName("CODIGO_MOTIVO_DEVOLUCAO_VENDA")->Value()
                               : QVariant();
    Q_Motivo->Close();
    Q_Motivo->Open();
    if (!atual.isNull()) Q_Motivo->Locate("CODIGO_MOTIVO_DEVOLUCAO_VENDA", atual, {});
    if (DBGrid1 && DBGrid1->isVisible()) DBGrid1->setFocus();
}

void TF_MotivoDevolucao::B_ExcluiClick(QObject* Sender) {
    if (!shipments::GravaNaDevolucao()) {
        fw::ListScreen<TF_EntryGrid2>::B_ExcluiClick(Sender);
        return;
    }
    // The inherited delete is bypassed inside a return, so the test for an empty list and the
    // question to the user are made here.
    if (!Q_Motivo->Active() || Q_Motivo->IsEmpty()) return;
    if (MessageDlg("Deseja excluir registro?", mtConfirmation, mbYesNo) != mrYes) return;
    try {
        shipments::GravaDentroDaDevolucao([this] {
            Q_Motivo->Delete();
            Q_Motivo->ApplyUpdates();
        });
    } catch (...) {
        // The savepoint has taken back the database side; cancelling the cached delete brings the
        // row back to the list, so the two agree again.
        Q_Motivo->CancelUpdates();
        throw;
    }
    Q_Motivo->CommitUpdates();
}

// The code is drawn when the record is created, so it is already there for the insert. The two
// texts are set to match the flags 0 and 1 given here, since Q_MotivoBeforePost has not run yet.
void TF_MotivoDevolucao::Q_MotivoNewRecord(TDataSet* d) {
    d->FieldByName("CODIGO_MOTIVO_DEVOLUCAO_VENDA")->setValue(ProximaSequencia("Karvo_Ven.Sq_Motivo_Devolucao_Venda"));
    d->FieldByName("QUEBRA_PESO")->setValue(0);
    d->FieldByName("CONFIRMAR_MOTIVO")->setValue(1);
    d->FieldByName("ATIVO")->setValue(1);
    d->FieldByName("DESCRICAO_QUEBRA_PESO")->setValue(QString::fromUtf8("Não"));
    d->FieldByName("DESCRICAO_CONFIRMAR")->setValue("Sim");
}

// Recomputes the texts from the flags just edited, so the grid agrees with them without a new
// query.
void TF_MotivoDevolucao::Q_MotivoBeforePost(TDataSet* d) {
    d->FieldByName("DESCRICAO_QUEBRA_PESO")->setValue(shipments::SimNao(d->FieldByName("QUEBRA_PESO")->Value()));
    d->FieldByName("DESCRICAO_CONFIRMAR")->setValue(shipments::SimNao(d->FieldByName("CONFIRMAR_MOTIVO")->Value()));
}
