/*
 * Edits one comment row through data-bound controls, so the text and the date go straight to the
 * row of the data source handed in. The check box is not bound: its state is worked out from the
 * date field each time the form is shown. From then on a click on it enables the date edit or
 * clears the field. Nothing here posts the row.
 */
#include "receivables/comments/acompanhamento_titulo_receber.h"

#include "framework/forms/layout_helpers.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>

#include <QGridLayout>

TF_Acompanhamento_Titulo_Receber* F_Acompanhamento_Titulo_Receber = nullptr;

TF_Acompanhamento_Titulo_Receber::TF_Acompanhamento_Titulo_Receber(QWidget* owner, TDataSource* ds)
    : TF_DetailGrid5(owner), comentario_(ds) {
    setObjectName("F_Acompanhamento_Titulo_Receber");
    setCaption(QString::fromUtf8("Acompanhamento de Cobrança"));
    auto* corpo = new QWidget(this);
    auto* g = new QGridLayout(corpo);
    g->setContentsMargins(10, 10, 10, 10);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(6);
    g->addWidget(fw::label(corpo, "Label1", "Comentários"), 0, 0, 1, 2);
    // The whole text: the grid shows its first 200 characters only.
    DBRichEdit1 = new TDBMemo(corpo);
    DBRichEdit1->setObjectName("DBRichEdit1");
    DBRichEdit1->setDataSource(ds);
    DBRichEdit1->setDataField("COMENTARIO");
    g->addWidget(DBRichEdit1, 1, 0, 1, 2);
    cbProxAcompanhamento = new TCheckBox(corpo);
    cbProxAcompanhamento->setObjectName("cbProxAcompanhamento");
    cbProxAcompanhamento->setText(QString::fromUtf8("Próximo Acompanhamento em"));
    DBEDATA_PROX_OCORRENCIA = new TDBDateEdit(corpo);
    DBEDATA_PROX_OCORRENCIA->setObjectName("DBEDATA_PROX_OCORRENCIA");
    DBEDATA_PROX_OCORRENCIA->setDataSource(ds);
    DBEDATA_PROX_OCORRENCIA->setDataField("DATA_PROX_OCORRENCIA");
    DBEDATA_PROX_OCORRENCIA->setFixedWidth(120);
    g->addWidget(cbProxAcompanhamento, 2, 0);
    g->addWidget(DBEDATA_PROX_OCORRENCIA, 2, 1, Qt::AlignLeft);
    // Only the memo's row grows with the window; the label and the date keep their height.
    g->setRowStretch(1, 1);
    g->setColumnStretch(1, 1);
    if (auto* l = fw::layoutOf(this)) l->addWidget(corpo, 1);
    resize(560, 360);
    cbProxAcompanhamento->OnClick = [this](QObject* s) { cbProxAcompanhamentoClick(s); };
}

void TF_Acompanhamento_Titulo_Receber::FormShow(QObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    TDataSet* d = comentario_ ? comentario_->DataSet() : nullptr;
    // A missing source or dataset counts as no date, so the form can still be shown, with the box
    // unchecked and the date disabled.
    const bool temData = d && !d->FieldByName("DATA_PROX_OCORRENCIA")->IsNull();
    cbProxAcompanhamento->setChecked(temData);
    DBEDATA_PROX_OCORRENCIA->setEnabled(temData);
}

// Unchecked: no next follow-up, the date is cleared.
void TF_Acompanhamento_Titulo_Receber::cbProxAcompanhamentoClick(QObject*) {
    const bool marcado = cbProxAcompanhamento->isChecked();
    DBEDATA_PROX_OCORRENCIA->setEnabled(marcado);
    TDataSet* d = comentario_ ? comentario_->DataSet() : nullptr;
    // The field is written only while the row is being edited or inserted; in any other state the
    // stored date stays. Checking the box again doesn't bring a cleared date back.
    if (!marcado && d && (d->State() == dsEdit || d->State() == dsInsert))
        d->FieldByName("DATA_PROX_OCORRENCIA")->setValue(QVariant());
}
