/*
 * Builds the list's small dialogs and carries out what their OK buttons ask for. They reach the
 * list through the global F_Nota_Faturada and read its Q_Nota_Fiscal, either the selected rows or
 * the current one, then hand the note keys and the user's input to rule functions that work on the
 * library session. The cancellation dialog runs in three steps: showing copies the current note's
 * keys, OK acts on those copies, and closing reopens the list's query. The volumes and freight
 * dialogs are only assembled here, so whoever opens them must supply the dataset or the query
 * parameter.
 */
#include "shipments/notes/list/nota_faturada_dialogos.h"

#include "shipments/notes/list/nota_faturada.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/grid_columns.h"
#include "framework/forms/layout_helpers.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>
#include <ui/services.h>

#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using namespace shipments;

// DataModule_Library must exist before any handler gets here, since the handle is dereferenced at
// once.
hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }

}  // namespace

TF_Nota_Faturada_Volumes::TF_Nota_Faturada_Volumes(QWidget* owner) : TF_DetailGrid2(owner) {
    setObjectName("F_Nota_Faturada_Volumes");
    setCaption(QString::fromUtf8("Alterar Volumes Nota Fiscal Saída"));
    B_Novo->setVisible(false);
    Novo1->setVisible(false);
    // The source starts without a dataset; the grid stays empty until the opener links one to it.
    DS_MainTable = new TDataSource(this);
    DS_MainTable->setObjectName("DS_MainTable");
    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setDataSource(DS_MainTable);
    const fw::GridColumn colunas[] = {{"NUMERO_PEDIDO", {"No. Pedido"}, 80},
                                      {"NOTA_SAIDA", {"No. Nota"}, 80},
                                      {"RAZAO_SOCIAL", {"Razão Social Cliente"}, 260},
                                      {"QUANTIDADE_VOLUMES", {"Volume"}, 80}};
    fw::addColumns(DBGrid1, colunas);
    // This goes by position in colunas: indexes 0 to 2 (order, note, client) are locked and index
    // 3, the volume, stays editable. Adding or moving a column means adjusting the bound.
    for (int i = 0; i < 3; ++i) DBGrid1->Columns[i]->setReadOnly(true);
    fw::layoutOf(this)->addWidget(DBGrid1, 1);
    resize(560, 360);
}

TF_AtualizaObservacaoNota::TF_AtualizaObservacaoNota(QWidget* owner) : TFilter(owner) {
    setObjectName("F_AtualizaObservacaoNota");
    setCaption(QString::fromUtf8("Atualizar Observação das Notas "));
    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(10, 8, 10, 8);
    corpo->addWidget(fw::label(this, "Label1", "Observação Corpo"));
    Memo_Observacao = new TMemo(this);
    Memo_Observacao->setObjectName("Memo_Observacao");
    corpo->addWidget(Memo_Observacao, 1);
    auto* opcoes = new QHBoxLayout;
    RB_Sobrepor = new QRadioButton("Sobrepor", this);
    RB_Sobrepor->setObjectName("RB_Sobrepor");
    // Both buttons share this form as parent, so Qt keeps them exclusive. B_OKClick therefore
    // looks at RB_Acrescentar alone, and unchecked means replace.
    RB_Sobrepor->setChecked(true);
    RB_Acrescentar = new QRadioButton("Acrescentar", this);
    RB_Acrescentar->setObjectName("RB_Acrescentar");
    opcoes->addWidget(RB_Sobrepor);
    opcoes->addWidget(RB_Acrescentar);
    opcoes->addStretch(1);
    corpo->addLayout(opcoes);
    fw::layoutOf(this)->addLayout(corpo, 1);
    resize(480, 260);
}

// Offers the current note's observation as a starting text, even when several notes are selected.
// An empty observation leaves the memo as it was.
void TF_AtualizaObservacaoNota::FormShow(QObject* Sender) {
    TFilter::FormShow(Sender);
    if (!F_Nota_Faturada) return;
    const QString obs = F_Nota_Faturada->Q_Nota_Fiscal->FieldByName("OBSERVACOES_CORPO")->AsString();
    if (!obs.isEmpty()) Memo_Observacao->setText(obs);
}

// Gathers the keys of the selected notes by moving the list's own cursor from bookmark to
// bookmark. The cursor is put back before the update, and the base handler runs last, so an update
// that throws never reaches it.
void TF_AtualizaObservacaoNota::B_OKClick(QObject* Sender) {
    TQuery* q = F_Nota_Faturada->Q_Nota_Fiscal;
    TBookmarkList& selecao = F_Nota_Faturada->DBGrid1->SelectedRows;
    const TBookmark atual = q->GetBookmark();
    QList<QVariant> notas;
    for (int i = 0; i < selecao.Count(); ++i) {
        q->GotoBookmark(selecao[i]);
        notas << q->FieldByName("SEQUENCIAL_NOTA_SAIDA")->Value();
    }
    q->GotoBookmark(atual);
    AtualizaObservacoes(sessao(), notas, Memo_Observacao->Text(), RB_Acrescentar->isChecked());
    TFilter::B_OKClick(Sender);
}

TF_Nota_Fiscal_Cancela::TF_Nota_Fiscal_Cancela(QWidget* owner) : TFilter(owner) {
    setObjectName("F_Nota_Fiscal_Cancela");
    setCaption(QString::fromUtf8("Cancelamento de Nota Fiscal de Saída"));
    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(10, 8, 10, 8);
    corpo->addWidget(fw::label(this, "Label1", "Motivo do Cancelamento"));
    Edit_Motivo = new TEdit(this);
    Edit_Motivo->setObjectName("Edit_Motivo");
    Edit_Motivo->setMaxLength(40);
    corpo->addWidget(Edit_Motivo);
    CheckBox_Reimprimir = new TCheckBox(this, QString::fromUtf8("Gerar uma nova nota para re-impressão"));
    CheckBox_Reimprimir->setObjectName("CheckBox_Reimprimir");
    corpo->addWidget(CheckBox_Reimprimir);
    corpo->addStretch(1);
    fw::layoutOf(this)->addLayout(corpo, 1);
    resize(420, 150);
}

// Keeps the note's keys in the dialog, so that OK does not depend on where the list's cursor
// stands by then.
void TF_Nota_Fiscal_Cancela::FormShow(QObject* Sender) {
    TFilter::FormShow(Sender);
    TQuery* q = F_Nota_Faturada->Q_Nota_Fiscal;
    nota = q->FieldByName("SEQUENCIAL_NOTA_SAIDA")->Value();
    pedido = q->FieldByName("SEQUENCIAL_PEDIDO")->Value();
    empresa = q->FieldByName("CODIGO_EMPRESA")->Value();
    const QString situacao = q->FieldByName("SITUACAO")->AsString();
    // Cleared on every showing, so a wish ticked for an earlier note is not carried to this one.
    CheckBox_Reimprimir->setChecked(false);
    CheckBox_Reimprimir->setEnabled(
        ReimpressaoHabilitada(situacao, RetornaConfiguracao("calculo_faturamento").toString()));
}

// The base handler runs before the question, so answering No skips the cancellation but does not
// take back what that handler did.
void TF_Nota_Fiscal_Cancela::B_OKClick(QObject* Sender) {
    TFilter::B_OKClick(Sender);
    if (MessageDlg("Confirma o cancelamento da Nota de Saida!", mtInformation, mbYesNo) != mrYes) return;
    CancelamentoNota c;
    c.nota = nota;
    c.pedido = pedido;
    c.motivo = Edit_Motivo->Text();
    // A disabled box counts as no re-print, whatever its check state.
    c.reimprimir = CheckBox_Reimprimir->isEnabled() && CheckBox_Reimprimir->Checked();
    CancelaNota(sessao(), ContextoAtual(), c, RamoDaEmpresa(sessao(), empresa),
                RetornaConfiguracao("calculo_faturamento").toString());
    // Reached only when CancelaNota returns normally; an exception leaves without this message.
    MessageDlg(QString::fromUtf8("Cancelamento Concluído!"), mtInformation, mbOK);
}

// Reopens the list's query so that the grid reads the notes again. This happens on every close,
// also when nothing was cancelled.
void TF_Nota_Fiscal_Cancela::FormClose(QObject* Sender, TCloseAction& Action) {
    TFilter::FormClose(Sender, Action);
    if (!F_Nota_Faturada) return;
    F_Nota_Faturada->Q_Nota_Fiscal->Close();
    F_Nota_Faturada->Q_Nota_Fiscal->Open();
}

TF_Nota_Faturada_CTRC::TF_Nota_Faturada_CTRC(QWidget* owner) : TFilter5(owner) {
    setObjectName("F_Nota_Faturada_CTRC");
    setCaption(QString::fromUtf8("Opções"));
    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(10, 8, 10, 8);
    RadioGroup1 = new TRadioGroup(this);
    RadioGroup1->setObjectName("RadioGroup1");
    RadioGroup1->setItems({"Editar CTRC", "Gerar CTRC"});
    RadioGroup1->setItemIndex(0);
    corpo->addWidget(RadioGroup1);
    corpo->addStretch(1);
    fw::layoutOf(this)->addLayout(corpo, 1);
    // Prepared but not opened: SEQUENCIAL_ROMANEIO has to be set first. The left join keeps bills
    // that have no trip, with DATA_FECHAMENTO_FRETE null, while a note without a bill yields no
    // row.
    Q_FreteCTRC = new TQuery(this);
    Q_FreteCTRC->setObjectName("Q_FreteCTRC");
    Q_FreteCTRC->setDatabaseName("Data_Base");
    Q_FreteCTRC->SQL().setText(
        "SELECT /*PRG #8372*/ F.ID_FRETE_CTRC, F.SITUACAO, F.NUMERO_CTRC, F.CODIGO_EMPRESA, F.DATA_EMISSAO,\n"
        "       V.DATA_FECHAMENTO_FRETE\n"
        "  FROM KARVO_PEC.FRETE_CTRC F\n"
        "  JOIN KARVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = F.SEQUENCIAL_NOTA_SAIDA\n"
        "  LEFT JOIN KARVO_VEN.VIAGEM_TRANSPORTADORA V ON V.ID_VIAGEM_TRANSPORTADORA = F.ID_VIAGEM_TRANSPORTADORA\n"
        " WHERE N.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
        " ORDER BY F.DATA_EMISSAO, F.NUMERO_CTRC");
    resize(300, 150);
}
