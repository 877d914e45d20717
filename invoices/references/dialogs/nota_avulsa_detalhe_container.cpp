/*
 * Builds a small form that edits one container row: service order number, container number and
 * container type. The two edits and the lookup write through DS_Container, while Q_TipoContainer
 * feeds the lookup's list through DS_TipoContainer. The constructor wires these together without
 * opening a query; FormShow then opens the type list on each showing. The constructor gives
 * DS_Container no dataset, so one has to be linked before the fields can show a row.
 */
#include "invoices/references/dialogs/nota_avulsa_detalhe_container.h"

#include "framework/forms/layout_helpers.h"
#include "framework/forms/list_screen.h"

#include <data/data.h>
#include <ui/dbcontrols.h>

#include <QGridLayout>

TF_Nota_Avulsa_Detalhe_Container* F_Nota_Avulsa_Detalhe_Container = nullptr;

TF_Nota_Avulsa_Detalhe_Container::TF_Nota_Avulsa_Detalhe_Container(QWidget* owner) : TF_DetailGrid2(owner) {
    F_Nota_Avulsa_Detalhe_Container = this;
    setObjectName("F_Nota_Avulsa_Detalhe_Container");
    setCaption("Detalhes Container");
    DS_Container = new TDataSource(this);
    DS_Container->setObjectName("DS_Container");
    Q_TipoContainer = new TQuery(this);
    Q_TipoContainer->setObjectName("Q_TipoContainer");
    Q_TipoContainer->setDatabaseName("Data_Base");
    Q_TipoContainer->SQL().setText(
        "SELECT /*PRG#4488*/ CODIGO, DESCRICAO FROM KARVO_FIS.V_TIPO_CONTAINER ORDER BY DESCRICAO");
    DS_TipoContainer = new TDataSource(this);
    DS_TipoContainer->setObjectName("DS_TipoContainer");
    DS_TipoContainer->setDataSet(Q_TipoContainer);

    auto* corpo = new QWidget(this);
    auto* g = new QGridLayout(corpo);
    g->addWidget(fw::label(corpo, "Label1", "Número OS"), 0, 0);
    DBEdit1 = fw::dbEdit(corpo, "DBEdit1", DS_Container, "NUMERO_OS", 160);
    g->addWidget(DBEdit1, 0, 1);
    g->addWidget(fw::label(corpo, "Label2", "Número Container"), 1, 0);
    DBEdit2 = fw::dbEdit(corpo, "DBEdit2", DS_Container, "NUMERO_CONTAINER", 160);
    g->addWidget(DBEdit2, 1, 1);
    g->addWidget(fw::label(corpo, "Label3", "Tipo Container"), 2, 0);
    DBLookupComboBox1 = new TDBLookupComboBox(corpo);
    DBLookupComboBox1->setObjectName("DBLookupComboBox1");
    DBLookupComboBox1->setListSource(DS_TipoContainer);
    // The row stores CODIGO in TIPO_CONTAINER while the user sees DESCRICAO, so both names have to
    // stay in the SELECT of Q_TipoContainer.
    DBLookupComboBox1->setKeyField("CODIGO");
    DBLookupComboBox1->setListField("DESCRICAO");
    DBLookupComboBox1->setDataSource(DS_Container);
    DBLookupComboBox1->setDataField("TIPO_CONTAINER");
    DBLookupComboBox1->setMinimumWidth(220);
    g->addWidget(DBLookupComboBox1, 2, 1);
    g->setColumnStretch(2, 1);
    g->setRowStretch(3, 1);
    fw::layoutOf(this)->addWidget(corpo, 1);
    FirstTabField = DBEdit1;
    resize(420, 200);
}

TF_Nota_Avulsa_Detalhe_Container::~TF_Nota_Avulsa_Detalhe_Container() {
    // A newer instance may have taken over the global pointer, so it is cleared just when it still
    // points here.
    if (F_Nota_Avulsa_Detalhe_Container == this) F_Nota_Avulsa_Detalhe_Container = nullptr;
}

void TF_Nota_Avulsa_Detalhe_Container::FormShow(QObject* Sender) {
    TF_DetailGrid2::FormShow(Sender);
    // Closing first makes Open run the SELECT again, so types added since the last showing appear.
    // reloadList comes after Open because it needs the fresh rows.
    Q_TipoContainer->Close();
    Q_TipoContainer->Open();
    DBLookupComboBox1->reloadList();
}
