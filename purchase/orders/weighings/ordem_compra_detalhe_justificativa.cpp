#include "purchase/orders/weighings/ordem_compra_detalhe_justificativa.h"

#include "framework/forms/layout_helpers.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QVBoxLayout>

TF_OrdemCompraDetalheJustificativa::TF_OrdemCompraDetalheJustificativa(QWidget* owner) : TFilter5(owner) {
    setObjectName("F_OrdemCompraDetalheJustificativa");
    setCaption(QString::fromUtf8("Justificativa"));
    auto* corpo = new QWidget(this);
    auto* v = new QVBoxLayout(corpo);
    v->addWidget(fw::label(corpo, "Label1", "Informe a justificativa por modificar o valor unitário"));
    cbxMotivo = new TComboBox(corpo);
    cbxMotivo->setObjectName("cbxMotivo");
    v->addWidget(cbxMotivo);
    v->addStretch(1);
    fw::layoutOf(this)->addWidget(corpo, 1);
    resize(440, 150);
}

// The reasons, read again at every showing.
void TF_OrdemCompraDetalheJustificativa::FormShow(QObject*) {
    motivo = QVariant();
    descricaoMotivo.clear();
    ids_.clear();
    QStringList textos;
    auto q = TDatabase::FindDatabase("Data_Base")->Handle()->prepare(
        "SELECT ID_MOTIVO_RECLASSIFICACAO, DESCRICAO FROM KARVO_PEC.MOTIVO_RECLASSIFICACAO ORDER BY DESCRICAO");
    q->execute();
    while (q->next()) {
        ids_.push_back(q->value(0));
        textos << q->value(1).toString();
    }
    cbxMotivo->setItems(textos);
    cbxMotivo->setItemIndex(-1);
}

void TF_OrdemCompraDetalheJustificativa::SpeedButton2Click(QObject* Sender) {
    const int i = cbxMotivo->ItemIndex();
    if (i < 0 || i >= ids_.size()) {
        MessageDlg(QString::fromUtf8("É necessário informar a Justificativa! "), mtError, mbOK);
        Abort();
    }
    motivo = ids_[i];
    descricaoMotivo = cbxMotivo->Items().at(i);
    TFilter5::SpeedButton2Click(Sender);
}
