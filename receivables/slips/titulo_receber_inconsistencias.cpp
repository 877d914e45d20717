/*
 * Shows, in a read-only grid, the messages stored for the title that is current in the list form.
 * The constructor builds the query, data source and grid in that order, and FormShow binds the
 * title and runs the query, so the rows are as fresh as the last showing.
 */
#include "receivables/slips/titulo_receber_inconsistencias.h"

#include "receivables/titles/list/titulo_receber_novo.h"

#include "framework/forms/layout_helpers.h"

#include <data/data.h>
#include <ui/dbgrid.h>

#include <QHeaderView>

TF_Titulo_Receber_Inconsistencias* F_Titulo_Receber_Inconsistencias = nullptr;

TF_Titulo_Receber_Inconsistencias::TF_Titulo_Receber_Inconsistencias(QWidget* owner) : TCF_DetailGrid7(owner) {
    setObjectName("F_Titulo_Receber_Inconsistencias");
    setCaption(QString::fromUtf8("Detalhes Inconsistência"));
    F_Titulo_Receber_Inconsistencias = this;
    Q_Inconsistencias = new TQuery(this);
    Q_Inconsistencias->setObjectName("Q_Inconsistencias");
    Q_Inconsistencias->setDatabaseName("Data_Base");
    Q_Inconsistencias->SQL().setText(
        "SELECT ID_TITULO_RECEB_INCONSISTENCIA, SEQUENCIAL_TITULO_RECEBER, MENSAGEM "
        "  FROM KARVO_FIN.TITULO_RECEB_INCONSISTENCIA WHERE SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber "
        " ORDER BY ID_TITULO_RECEB_INCONSISTENCIA");
    Q_Inconsistencias->ParamByName("sequencial_titulo_receber")->setDataType(ftFloat);
    DS_Inconsistencias = new TDataSource(this);
    DS_Inconsistencias->setObjectName("DS_Inconsistencias");
    DS_Inconsistencias->setDataSet(Q_Inconsistencias);
    grd_Inconsistencias = new TDBGrid(this);
    grd_Inconsistencias->setObjectName("grd_Inconsistencias");
    grd_Inconsistencias->setDataSource(DS_Inconsistencias);
    grd_Inconsistencias->setReadOnly(true);
    TColumn* c = grd_Inconsistencias->Columns.Add();
    c->setFieldName("MENSAGEM");
    c->setTitleCaption(QString::fromUtf8("Inconsistência"));
    c->setWidth(620);
    grd_Inconsistencias->setWordWrap(true);
    // With word wrap alone a long message would be cut at the row height; rows sized to their
    // contents grow to show it whole.
    grd_Inconsistencias->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    if (auto* l = fw::layoutOf(this)) l->addWidget(grd_Inconsistencias, 1);
    resize(680, 320);
}

TF_Titulo_Receber_Inconsistencias::~TF_Titulo_Receber_Inconsistencias() {
    // A later instance may have taken over the global pointer, so it is cleared only by the form
    // it still points to.
    if (F_Titulo_Receber_Inconsistencias == this) F_Titulo_Receber_Inconsistencias = nullptr;
}

void TF_Titulo_Receber_Inconsistencias::FormShow(QObject* Sender) {
    TCF_DetailGrid7::FormShow(Sender);
    Q_Inconsistencias->Close();
    // Stays Null when the list form is absent or its query is closed; an SQL comparison with Null
    // matches no row, so the grid then opens empty.
    QVariant titulo;
    if (F_Titulo_Receber_Novo && F_Titulo_Receber_Novo->Q_Titulo_Receber->Active())
        titulo = F_Titulo_Receber_Novo->Q_Titulo_Receber->FieldByName("SEQUENCIAL_TITULO_RECEBER")->Value();
    Q_Inconsistencias->ParamByName("sequencial_titulo_receber")->setValue(titulo);
    Q_Inconsistencias->Open();
}
