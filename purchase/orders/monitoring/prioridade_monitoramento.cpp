#include "purchase/orders/monitoring/prioridade_monitoramento.h"

#include "framework/forms/layout_helpers.h"

#include <data/data.h>
#include <ui/controls.h>

#include <QFormLayout>

TF_OrdemCompraDetalhePrioridadeMonitoramento::TF_OrdemCompraDetalhePrioridadeMonitoramento(QWidget* owner)
    : TF_Single_Form5(owner) {
    setObjectName("F_OrdemCompraDetalhePrioridadeMonitoramento");
    setCaption(QString::fromUtf8("Prioridade Solicitação Monitoramento"));
    B_Sair->setVisible(false);
    btnSolicitar = fw::speedButton(ToolBar1, "btnSolicitar", "&Solicitar", QStyle::SP_DialogOkButton);
    btnCancelar = fw::speedButton(ToolBar1, "btnCancelar", "&Cancelar", QStyle::SP_DialogCancelButton);
    btnSolicitar->OnClick = [this](QObject* s) { btnSolicitarClick(s); };
    btnCancelar->OnClick = [this](QObject* s) { btnCancelarClick(s); };
    Q_Propriedade = new TQuery(this);
    Q_Propriedade->setObjectName("Q_Propriedade");
    Q_Propriedade->setDatabaseName("Data_Base");
    Q_Propriedade->SQL().setText(
        "SELECT P.ID_PROPRIEDADE_RURAL, P.DESCRICAO, P.NUMERO_CAR FROM KARVO_PEC.PROPRIEDADE_RURAL P "
        "WHERE P.ID_PROPRIEDADE_RURAL IN (SELECT NUMERO FROM KARVO.CLAUSULA_IN WHERE CHAVE = 26) "
        "ORDER BY P.DESCRICAO");
    auto* corpo = new QWidget(this);
    auto* f = new QFormLayout(corpo);
    lblPropriedade = fw::label(corpo, "lblPropriedade", "Propriedade");
    cbxPropriedade = new TComboBox(corpo);
    cbxPropriedade->setObjectName("cbxPropriedade");
    f->addRow(lblPropriedade, cbxPropriedade);
    rdgPrioridade = new TRadioGroup(corpo, QString::fromUtf8("Prioridade da Consulta"));
    rdgPrioridade->setObjectName("rdgPrioridade");
    rdgPrioridade->setItems({"Normal", "Urgente"});
    rdgPrioridade->setItemIndex(0);
    f->addRow(rdgPrioridade);
    edtObservacao = new TEdit(corpo);
    edtObservacao->setObjectName("edtObservacao");
    f->addRow(fw::label(corpo, "lblObservacao", "Observação"), edtObservacao);
    fw::layoutOf(this)->addWidget(corpo, 1);
    resize(440, 220);
}

void TF_OrdemCompraDetalhePrioridadeMonitoramento::FormShow(QObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    vConfirmaSolicitacao = false;
    edtObservacao->setText(QString());
    Q_Propriedade->Close();
    Q_Propriedade->Open();
    cbxPropriedade->clear();
    for (Q_Propriedade->First(); !Q_Propriedade->Eof(); Q_Propriedade->Next())
        cbxPropriedade->addItem(Q_Propriedade->FieldByName("DESCRICAO")->AsString());
    Q_Propriedade->First();
    cbxPropriedade->setCurrentIndex(0);
    const bool varias = Q_Propriedade->RecordCount() > 1;
    lblPropriedade->setVisible(varias);
    cbxPropriedade->setVisible(varias);
}

void TF_OrdemCompraDetalhePrioridadeMonitoramento::btnSolicitarClick(QObject*) {
    // The farm chosen in the list is the current row of Q_Propriedade.
    Q_Propriedade->First();
    Q_Propriedade->MoveBy(qMax(0, cbxPropriedade->currentIndex()));
    vConfirmaSolicitacao = true;
    Close();
}

void TF_OrdemCompraDetalhePrioridadeMonitoramento::btnCancelarClick(QObject*) { Close(); }
