/*
 * Builds the controls of the financial documents dialog in its constructor: a choice of document
 * and, below it, the issuer's code with a search button and a name label. It only creates and
 * places them; no click or exit handler is connected here, so derived forms have to supply the
 * behaviour.
 */
#include "billing/real_settlement/cf_r_faturamento_entrada.h"

#include "framework/forms/base_layout.h"
#include "framework/forms/layout_helpers.h"

#include <ui/component.h>
#include <ui/controls.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>

TCF_RFaturamentoEntrada::TCF_RFaturamentoEntrada(QWidget* owner) : TF_Print_Form5(owner) {
    setCaption("Imprime Documentos Financeiros");
    auto* body = new TPanel(this);
    body->setObjectName("Panel_Documentos");
    body->setBevelOuter(bvNone);
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setVerticalSpacing(10);
    RadioGroup1 = new TRadioGroup(body, "Documento");
    RadioGroup1->setObjectName("RadioGroup1");
    RadioGroup1->setItems(
        {QString::fromUtf8("Nota Promissória"), QString::fromUtf8("Nota Promissória Rural"), QStringLiteral("Recibo")});
    // One document is selected from the start, so the index is not -1 when the form opens.
    RadioGroup1->setItemIndex(0);
    Label_Emitente = fw::label(body, "Label_Emitente", "Emitente");
    NumEdit1 = new TNumEdit(body);
    NumEdit1->setObjectName("NumEdit1");
    // The field holds an entity code, so it takes no decimals and shows no thousands separators.
    NumEdit1->setDecimals(0);
    NumEdit1->setDisplayFormat("0");
    NumEdit1->setValue(0);
    NumEdit1->setFixedWidth(90);
    NumEdit1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label_Emitente->setFocusControl(NumEdit1);
    SpeedButton2 = new TSpeedButton(body);
    SpeedButton2->setObjectName("SpeedButton2");
    SpeedButton2->setGlyph(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    SpeedButton2->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ui::setHint(SpeedButton2, "Pesquisa assessores");
    Label_NomeEmitente = fw::label(body, "Label_NomeEmitente", "");
    auto* emitente = new QHBoxLayout;
    emitente->addWidget(NumEdit1);
    emitente->addWidget(SpeedButton2);
    emitente->addWidget(Label_NomeEmitente, 1);
    grid->addWidget(RadioGroup1, 0, 0, 1, 2);
    grid->addWidget(Label_Emitente, 1, 0);
    grid->addLayout(emitente, 1, 1);
    // The issuer's column and the empty row 2 take the spare space, which keeps the controls
    // together at the top when the dialog grows.
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);
    fw::layoutOf(this)->addWidget(body, 1);
    resize(520, 260);
}
