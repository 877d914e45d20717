/*
 * Builds the payment-line form in code: the data source, the labels, the bound fields and the
 * search buttons, all laid out in one grid. Three local helpers make the repeated widgets, and the
 * constructor creates each widget before placing it. The fields share one data source, which has
 * no dataset yet, and no event handler is set here; derived dialogs supply both. The species list
 * also gets its rows from a derived class.
 */
#include "billing/settlement/payments/cf_detalhe_acerto_forma_pagamento.h"

#include "framework/forms/layout_helpers.h"

#include <data/data.h>
#include <ui/consts.h>
#include <ui/dbcontrols.h>

#include <QGridLayout>

namespace {

// A width of 0 leaves the size to the grid. The field name is read as UTF-8, so it may carry
// accents or spaces, as "Forma Pagamento" does.
TDBEdit* campo(QWidget* parent, const char* name, TDataSource* ds, const char* field, int width = 0) {
    auto* e = new TDBEdit(parent);
    e->setObjectName(name);
    e->setDataSource(ds);
    e->setDataField(QString::fromUtf8(field));
    if (width) e->setFixedWidth(width);
    return e;
}

// A description beside its code: shown, never typed.
TDBEdit* texto(QWidget* parent, const char* name, TDataSource* ds, const char* field) {
    // No width is passed, so the description can grow with the stretching column.
    TDBEdit* e = campo(parent, name, ds, field);
    e->setReadOnly(true);
    e->setTabStop(false);
    e->setColor(clBtnFace);
    return e;
}

// A null hint leaves the button without one, as for SpeedButton1.
TSpeedButton* pesquisa(QWidget* parent, const char* name, const char* hint) {
    auto* b = new TSpeedButton(parent, QStringLiteral("..."));
    b->setObjectName(name);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    if (hint) ui::setHint(b, QString::fromUtf8(hint));
    return b;
}

}  // namespace

TCF_DetalheAcertoFormaPagamento::TCF_DetalheAcertoFormaPagamento(QWidget* owner) : TF_DetailGrid5(owner) {
    setObjectName("F_DetalheAcertoFormaPagamento");
    setCaption("Detalhes da Forma de Pagamento");
    // Made before the fields, since each bound field below takes this pointer.
    DS_FormaPagamento = new TDataSource(this);
    DS_FormaPagamento->setObjectName("DS_FormaPagamento");

    auto* body = new QWidget(this);
    body->setObjectName("Body");
    auto* g = new QGridLayout(body);
    g->setContentsMargins(10, 8, 10, 10);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(6);
    fw::layoutOf(this)->addWidget(body, 1);

    Label1 = fw::label(body, "Label1", "Forma Pagamento");
    DBEdit1 = campo(body, "DBEdit1", DS_FormaPagamento, "CODIGO_FORMA_PAGAMENTO", 70);
    SpeedButton12 = pesquisa(body, "SpeedButton12", "Pesquisa Forma Pagamento");
    DBText1 = texto(body, "DBText1", DS_FormaPagamento, "Forma Pagamento");
    Label2 = fw::label(body, "Label2", "Espécie Título");
    // The list has key and list fields but no data source, so choosing a species does not write to
    // the line. FormShow places it on the line's species, and the item dialog's BeforePost copies
    // the chosen one back.
    DBLookupComboBox1 = new TDBLookupComboBox(body);
    DBLookupComboBox1->setObjectName("DBLookupComboBox1");
    DBLookupComboBox1->setKeyField("SEQUENCIAL_ESPECIE_TITULO");
    DBLookupComboBox1->setListField("CODIGO_ESPECIE");
    Label3 = fw::label(body, "Label3", "Vencimento");
    AdrockDBDateTimeEdit1 = new TDBDateEdit(body);
    AdrockDBDateTimeEdit1->setObjectName("AdrockDBDateTimeEdit1");
    AdrockDBDateTimeEdit1->setDataSource(DS_FormaPagamento);
    AdrockDBDateTimeEdit1->setDataField("DATA");
    AdrockDBDateTimeEdit1->setFixedWidth(110);
    Label4 = fw::label(body, "Label4", "Porcentagem");
    DBEdit3 = campo(body, "DBEdit3", DS_FormaPagamento, "PERCENTAGEM", 90);
    DBEdit3->setAlignment(Qt::AlignRight);
    Label5 = fw::label(body, "Label5", "%");
    Label6 = fw::label(body, "Label6", "Valor");
    DBEdit4 = campo(body, "DBEdit4", DS_FormaPagamento, "VALOR", 130);
    DBEdit4->setAlignment(Qt::AlignRight);
    Label7 = fw::label(body, "Label7", "Empenho");
    DBEdit2 = campo(body, "DBEdit2", DS_FormaPagamento, "CODIGO_EMPENHO", 70);
    SpeedButton1 = pesquisa(body, "SpeedButton1", nullptr);
    DBText2 = texto(body, "DBText2", DS_FormaPagamento, "Empenho");

    g->addWidget(Label1, 0, 0);
    g->addWidget(DBEdit1, 0, 1);
    g->addWidget(SpeedButton12, 0, 2);
    // Descriptions span columns 3 to 5, beside a code in column 1 and its search button in column
    // 2.
    g->addWidget(DBText1, 0, 3, 1, 3);
    g->addWidget(Label2, 1, 0);
    g->addWidget(DBLookupComboBox1, 1, 1, 1, 3);
    g->addWidget(Label3, 2, 0);
    g->addWidget(AdrockDBDateTimeEdit1, 2, 1, 1, 3, Qt::AlignLeft);
    g->addWidget(Label4, 3, 0);
    // Spans columns 1 and 2 so that the "%" label lands right after it in column 3.
    g->addWidget(DBEdit3, 3, 1, 1, 2);
    g->addWidget(Label5, 3, 3);
    g->addWidget(Label6, 4, 0);
    g->addWidget(DBEdit4, 4, 1, 1, 3, Qt::AlignLeft);
    g->addWidget(Label7, 5, 0);
    g->addWidget(DBEdit2, 5, 1);
    g->addWidget(SpeedButton1, 5, 2);
    g->addWidget(DBText2, 5, 3, 1, 3);
    // Column 5 takes the spare width, which only the descriptions in rows 0 and 5 reach.
    g->setColumnStretch(5, 1);
    // Row 6 is empty and takes the spare height, keeping the rows above together at the top.
    g->setRowStretch(6, 1);
    FirstTabField = DBEdit1;
    resize(560, 300);
}
