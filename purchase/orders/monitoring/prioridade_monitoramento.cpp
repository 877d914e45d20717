/*
 * Asks for the details of a monitoring request and records whether the user confirmed it. The form
 * can be shown more than once: each FormShow clears the confirmation and the remark and reads the
 * farms again. The choices stay in the controls after closing, so a caller has to look at
 * vConfirmaSolicitacao first and only then at the fields.
 */
#include "purchase/orders/monitoring/prioridade_monitoramento.h"

#include "framework/forms/base_layout.h"
#include "framework/forms/control_switching.h"
#include "framework/forms/layout_helpers.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>

#include <QHBoxLayout>
#include <QVBoxLayout>

TF_OrdemCompraDetalhePrioridadeMonitoramento::TF_OrdemCompraDetalhePrioridadeMonitoramento(QWidget* owner)
    : TF_Single_Form5(owner) {
    setObjectName("F_OrdemCompraDetalhePrioridadeMonitoramento");
    setCaption(QString::fromUtf8("Prioridade Solicitação Monitoramento"));
    B_Sair->setCaption("&Cancelar");
    B_Sair->Tag = 2;
    btnSolicitar = fw::speedButton(ToolBar1, "btnSolicitar", "&Solicitar", QStyle::SP_DialogOkButton);
    btnSolicitar->Tag = 1;
    btnSolicitar->OnClick = [this](QObject* s) { btnSolicitarClick(s); };
    Q_Propriedade = new TQuery(this);
    Q_Propriedade->setObjectName("Q_Propriedade");
    Q_Propriedade->setDatabaseName("Data_Base");
    // The farms come from the rows under key 26 in KARVO.CLAUSULA_IN, so that list has to be
    // filled before the form is shown. An empty list gives an empty combo.
    Q_Propriedade->SQL().setText(QString::fromUtf8(
        "SELECT P.ID_PROPRIEDADE_RURAL, P.DESCRICAO \"Descrição\", P.CEP \"Cep\", "
        "P.ENDERECO || ' ' || P.NUMERO \"Endereço\", P.FONE \"Telefone\" FROM KARVO_PEC.PROPRIEDADE_RURAL P "
        "WHERE P.ID_PROPRIEDADE_RURAL IN (SELECT NUMERO FROM KARVO.CLAUSULA_IN WHERE CHAVE = 26) "
        "ORDER BY P.ID_PROPRIEDADE_RURAL"));
    DS_Propriedade = new TDataSource(this);
    DS_Propriedade->setDataSet(Q_Propriedade);
    auto* corpo = new QWidget(this);
    auto* v = new QVBoxLayout(corpo);
    pnlPropriedade = new TPanel(corpo);
    pnlPropriedade->setObjectName("pnlPropriedade");
    auto* h = new QHBoxLayout(pnlPropriedade);
    h->setContentsMargins(0, 0, 0, 0);
    lblPropriedade = fw::label(pnlPropriedade, "lblPropriedade", "Propriedade Rural");
    cmbPropriedade = new TDBLookupComboBox(pnlPropriedade);
    cmbPropriedade->setObjectName("cmbPropriedade");
    cmbPropriedade->setListSource(DS_Propriedade);
    cmbPropriedade->setKeyField("ID_PROPRIEDADE_RURAL");
    cmbPropriedade->setListField(QString::fromUtf8("Descrição"));
    h->addWidget(lblPropriedade);
    h->addWidget(cmbPropriedade, 1);
    v->addWidget(pnlPropriedade);
    rdgPrioridade = new TRadioGroup(corpo, QString::fromUtf8("Prioridade da Consulta"));
    rdgPrioridade->setObjectName("rdgPrioridade");
    rdgPrioridade->setItems({"Normal", "Urgente"});
    rdgPrioridade->setItemIndex(0);
    v->addWidget(rdgPrioridade);
    grpObservacao = new TGroupBox(corpo, QString::fromUtf8("Observação"));
    grpObservacao->setObjectName("grpObservacao");
    auto* g = new QVBoxLayout(grpObservacao);
    edtObservacao = new TMemo(grpObservacao);
    edtObservacao->setObjectName("edtObservacao");
    g->addWidget(edtObservacao);
    v->addWidget(grpObservacao, 1);
    fw::layoutOf(this)->addWidget(corpo, 1);
    resize(460, 300);
    fw::captions(siLang_F_Single_Form5,
                 {{"F_OrdemCompraDetalhePrioridadeMonitoramento",
                   {"Prioridade Solicitação Monitoramento", "Prioridad Solicitud Monitoreo", "Monitoring Request Priority"}},
                  {"btnSolicitar", {"&Solicitar", "&Solicitar", "&Request"}},
                  {"B_Sair", {"&Cancelar", "&Cancelar", "&Cancel"}},
                  {"lblPropriedade", {"Propriedade Rural", "Propiedad Rural", "Rural Property"}},
                  {"grpObservacao", {"Observação", "Observación", "Remark"}}});
}

// Runs on each show. The flag goes back to false here, so leaving in any way other than
// btnSolicitar counts as a cancel, even after an earlier confirmed request.
void TF_OrdemCompraDetalhePrioridadeMonitoramento::FormShow(QObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    vConfirmaSolicitacao = false;
    OrdenaBotoesBarra(ToolBar1);
    edtObservacao->setText(QString());
    // Closing first forces a new read of the selection list. The combo is refilled after the open
    // and before the key is set, so that the key refers to a farm it has loaded.
    Q_Propriedade->Close();
    Q_Propriedade->Open();
    cmbPropriedade->reloadList();
    Q_Propriedade->First();
    cmbPropriedade->setKeyValue(Q_Propriedade->FieldByName("ID_PROPRIEDADE_RURAL")->Value());
    // With a single farm there is nothing to choose, so the panel is hidden, but the key set just
    // above still names that farm.
    pnlPropriedade->setVisible(Q_Propriedade->RecordCount() > 1);
}

// The flag is set before Close, so it already holds true when the form closes.
void TF_OrdemCompraDetalhePrioridadeMonitoramento::btnSolicitarClick(QObject*) {
    vConfirmaSolicitacao = true;
    Close();
}
