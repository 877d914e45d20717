/*
 * Lists and edits the additions to the cattle price list for one chosen day, one row per record
 * with its species and value. The date in the filter drives the list: a valid change closes the
 * query, binds the new day and opens it again, and a new row takes its day from the same filter.
 * The record dialog edits the dataset behind its data source directly, and looks up the species
 * name after the code field is left or a search picks a code.
 */
#include "billing/price_list/acrescimo_pauta.h"

#include "framework/forms/grid_columns.h"
#include "framework/forms/layout_helpers.h"
#include "framework/routines/u_karvo_lookups.h"
#include "framework/search/pesquisa_global5.h"

#include <data/data.h>
#include <ui/consts.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>

#include <QGridLayout>
#include <QHBoxLayout>

TF_AcrescimoPauta* F_AcrescimoPauta = nullptr;
TF_AcrescimoPautaDetalhe* F_AcrescimoPautaDetalhe = nullptr;

TCF_AcrescimoPauta::TCF_AcrescimoPauta(QWidget* owner) : fw::ListScreen<TF_EntryGrid5>(owner) {
    setObjectName("F_AcrescimoPauta");
    setCaption(QString::fromUtf8("Acréscimo Pauta Gado"));
    AdrockDateTimeEdit1 = new TDateEdit(this);
    AdrockDateTimeEdit1->setObjectName("AdrockDateTimeEdit1");
    fw::FilterPanel::field(filterLine("Panel_Data"), "Label_Data", "Data", AdrockDateTimeEdit1, 120);
    // The first entry of each column must match a column or alias of the SELECT set in
    // TF_AcrescimoPauta; a renamed alias there needs the same change here.
    const fw::GridColumn colunas[] = {{"DATA", {"Data"}, 100},
                                      {"DESCRICAO", {"Espécie", "Especie", "Species"}, 260},
                                      {"VALOR_ACRESCIMO", {"Valor Acréscimo", "Valor Adicional", "Addition"}, 140}};
    makeGrid(colunas);
    resize(620, 420);
}

TF_AcrescimoPauta::TF_AcrescimoPauta(QWidget* owner) : TCF_AcrescimoPauta(owner) {
    // DATA comes back as DD/MM/YYYY text, not as a date. The filter compares that text too, so the
    // time of day is ignored: a row stored at 14:30 on 05/03/2024 is found for 05/03/2024. A null
    // :DATA matches no row.
    MainTable->SQL().Add(
        "SELECT /*3294*/ A.ID_ACRESCIMO_PAUTA, A.ID_ESPECIE_GADO, E.DESCRICAO, TO_CHAR(A.DATA, 'DD/MM/YYYY') DATA,\n"
        "       A.VALOR_ACRESCIMO\n"
        "  FROM KARVO_PEC.ACRESCIMO_PAUTA A, KARVO_PEC.ESPECIE_GADO E\n"
        " WHERE E.ID_ESPECIE_GADO = A.ID_ESPECIE_GADO\n"
        "   AND TO_CHAR(A.DATA, 'DD/MM/YYYY') = TO_CHAR(:DATA, 'DD/MM/YYYY')\n"
        "/* Clausula WHERE */\n"
        "/* Clausula ORDER BY */\n"
        " ORDER BY A.ID_ACRESCIMO_PAUTA");
    // The statements turn the text back with TO_DATE, so the mask here, in the SELECT and in
    // MainTableAfterInsert must stay the same. DESCRICAO belongs to the joined species table and
    // is not written.
    UPD_MainTable->InsertSQL().setText(
        "INSERT INTO KARVO_PEC.ACRESCIMO_PAUTA (ID_ACRESCIMO_PAUTA, ID_ESPECIE_GADO, DATA, VALOR_ACRESCIMO)\n"
        "VALUES (:ID_ACRESCIMO_PAUTA, :ID_ESPECIE_GADO, TO_DATE(:DATA, 'DD/MM/YYYY'), :VALOR_ACRESCIMO)");
    UPD_MainTable->ModifySQL().setText(
        "UPDATE KARVO_PEC.ACRESCIMO_PAUTA SET ID_ESPECIE_GADO = :ID_ESPECIE_GADO, DATA = TO_DATE(:DATA, 'DD/MM/YYYY'),\n"
        "       VALOR_ACRESCIMO = :VALOR_ACRESCIMO\n"
        " WHERE ID_ACRESCIMO_PAUTA = :OLD_ID_ACRESCIMO_PAUTA");
    UPD_MainTable->DeleteSQL().setText(
        "DELETE FROM KARVO_PEC.ACRESCIMO_PAUTA WHERE ID_ACRESCIMO_PAUTA = :OLD_ID_ACRESCIMO_PAUTA");
    Formats.add("##,###,##0.00", {"VALOR_ACRESCIMO"});
    editor(F_AcrescimoPautaDetalhe, fw::RowEditor::PerUse);
    MainTable->AfterInsert = [this](TDataSet* d) { MainTableAfterInsert(d); };
    AdrockDateTimeEdit1->OnChange = [this](QObject* s) { AdrockDateTimeEdit1Change(s); };
}

// The day comes from DataHoraServidor, not from the workstation's clock. The parameter is bound
// before the base FormShow, so that if the query is opened there it already has a day; the closing
// search then reads the list for the date shown.
void TF_AcrescimoPauta::FormShow(QObject* Sender) {
    const QDate hoje = DataHoraServidor().date();
    MainTable->ParamByName("DATA")->setValue(hoje);
    TCF_AcrescimoPauta::FormShow(Sender);
    AdrockDateTimeEdit1->setDate(hoje);
    B_LocalizaClick(Sender);
}

void TF_AcrescimoPauta::B_LocalizaClick(QObject* Sender) {
    TCF_AcrescimoPauta::B_LocalizaClick(Sender);
    const QDate dia = AdrockDateTimeEdit1->Date();
    MainTable->Close();
    // An invalid date is bound as null, which gives an empty list instead of the rows of some
    // other day.
    MainTable->ParamByName("DATA")->setValue(dia.isValid() ? QVariant(dia) : QVariant());
    MainTable->Open();
}

// A date that is not valid, such as a cleared one, leaves the present rows on screen.
void TF_AcrescimoPauta::AdrockDateTimeEdit1Change(QObject* Sender) {
    if (AdrockDateTimeEdit1->Date().isValid()) B_LocalizaClick(Sender);
}

// Fills what the dialog does not ask for: the key from the sequence, and the day from the filter
// so that the new row belongs to the list shown. The date is written as text, 5 March 2024 as
// 05/03/2024, to fit the text column of the SELECT.
void TF_AcrescimoPauta::MainTableAfterInsert(TDataSet* d) {
    d->FieldByName("ID_ACRESCIMO_PAUTA")->setValue(ProximaSequencia("KARVO_PEC.SQ_ACRESCIMO_PAUTA"));
    d->FieldByName("DATA")->setValue(AdrockDateTimeEdit1->Date().toString("dd/MM/yyyy"));
}

TCF_DetalhesAcrescimoPauta::TCF_DetalhesAcrescimoPauta(QWidget* owner) : TF_DetailGrid5(owner) {
    setObjectName("F_AcrescimoPautaDetalhe");
    setCaption(QString::fromUtf8("Detalhes Acréscimo Pauta"));
    DS_MainTable = new TDataSource(this);
    DS_MainTable->setObjectName("DS_MainTable");
    auto* body = new QWidget(this);
    body->setObjectName("Body");
    auto* g = new QGridLayout(body);
    g->setContentsMargins(10, 8, 10, 10);
    auto campo = [&](const char* nome, const char* coluna) { return fw::dbEdit(body, nome, DS_MainTable, coluna); };
    DBEdit1 = campo("DBEdit1", "ID_ESPECIE_GADO");
    DBEdit1->setFixedWidth(80);
    SpeedButton1 = new TSpeedButton(body, QStringLiteral("..."));
    SpeedButton1->setObjectName("SpeedButton1");
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Shows the species name only: it is read-only and skipped by Tab, and DBEdit1Exit fills it.
    DBText1 = campo("DBText1", "DESCRICAO");
    DBText1->setReadOnly(true);
    DBText1->setTabStop(false);
    DBText1->setColor(clBtnFace);
    DBEdit3 = campo("DBEdit3", "VALOR_ACRESCIMO");
    DBEdit3->setFixedWidth(120);
    DBEdit3->setAlignment(Qt::AlignRight);
    g->addWidget(fw::label(body, "Label1", "Espécie"), 0, 0);
    g->addWidget(DBEdit1, 0, 1);
    g->addWidget(SpeedButton1, 0, 2);
    g->addWidget(DBText1, 0, 3);
    g->addWidget(fw::label(body, "Label2", "Valor Acréscimo"), 1, 0);
    g->addWidget(DBEdit3, 1, 1, 1, 3, Qt::AlignLeft);
    g->setColumnStretch(3, 1);
    g->setRowStretch(2, 1);
    fw::layoutOf(this)->addWidget(body, 1);
    FirstTabField = DBEdit1;
    resize(480, 180);
}

TF_AcrescimoPautaDetalhe::TF_AcrescimoPautaDetalhe(QWidget* owner) : TCF_DetalhesAcrescimoPauta(owner) {
    SpeedButton1->OnClick = [this](QObject* s) { SpeedButton1Click(s); };
    DBEdit1->OnExit = [this](QObject* s) { DBEdit1Exit(s); };
    DBEdit1->OnKeyDown = [this](QObject* s, int& Key, Qt::KeyboardModifiers) {
        if (Key == Qt::Key_F3) SpeedButton1Click(s);
    };
}

// Offers the species and puts the chosen code in the row. A null result means nothing was chosen
// and leaves the row as it was. The exit handler is called directly because setting the field from
// code does not make DBEdit1 lose the focus, and the name would stay that of the former code.
void TF_AcrescimoPautaDetalhe::SpeedButton1Click(QObject*) {
    DBEdit1->setFocus();
    const QVariant codigo = fw::pesquisaGlobal5(
        this,
        QString::fromUtf8("SELECT /*3294*/ Id_Especie_Gado \"Código\", Descricao \"Descrição\" FROM KARVO_PEC.Especie_Gado"),
        1, 2, 3);
    if (codigo.isNull()) return;
    DS_MainTable->DataSet()->FieldByName("ID_ESPECIE_GADO")->setValue(codigo);
    DBEdit1Exit(DBEdit1);
}

void TF_AcrescimoPautaDetalhe::DBEdit1Exit(QObject*) {
    TDataSet* d = DS_MainTable->DataSet();
    // The name may be set only while the row is being edited or inserted; merely leaving the field
    // while browsing must not touch the dataset.
    if (!d || (d->State() != dsEdit && d->State() != dsInsert)) return;
    d->FieldByName("DESCRICAO")->setValue(
        BuscaCampo("KARVO_PEC.Especie_Gado", "Descricao", "ID_Especie_Gado", QString(),
                   d->FieldByName("ID_ESPECIE_GADO")->Value()));
}
