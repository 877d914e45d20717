/*
 * Lets the user balance the titles of a receipt against the cheques that pay it, and then finishes
 * or undoes the whole operation. The two datasets, the settlement type and the list of new cheques
 * belong to F_Recebimento_Titulo, which must exist before this dialog is built. Edits go through
 * the two detail dialogs inside a transaction opened on demand, and the totals and the add button
 * are refreshed after them. OK compares the totals, stores the receipt and clicks the settlement
 * screen's execute button. Other ways of closing end in Cancelar_Operacao, and encerrado_ keeps
 * that from running a second time or after OK.
 */
#include "receivables/settlement/cheques/recebimento_titulo_cheque.h"

#include "receivables/settlement/cheques/recebimento_titulo_cheque_detalhe.h"
#include "receivables/settlement/cheques/regras_cheque.h"
#include "receivables/settlement/dialogos_liquidacao.h"
#include "receivables/settlement/recebimento_titulo.h"
#include "receivables/settlement/recebimento_titulo_banco_detalhe.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/layout_helpers.h"
#include "framework/routines/u_karvo_lookups.h"
#include "framework/search/pesquisa_global.h"

#include <data/data.h>
#include <data/format.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>
#include <ui/services.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

TF_Recebimento_Titulo_Cheque* F_Recebimento_Titulo_Cheque = nullptr;

namespace {

using namespace receivables::liquidacao::dialogos;

hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }
TDatabase* base() { return DataModule_Library->Database1; }
// Joins the transaction already open, if there is one, so that the edits made in this dialog can
// be rolled back together by Cancelar_Operacao.
void transacao() {
    if (!base()->InTransaction()) base()->StartTransaction();
}




}  // namespace

TF_Recebimento_Titulo_Cheque::TF_Recebimento_Titulo_Cheque(QWidget* owner) : TFilter(owner) {
    setObjectName("F_Recebimento_Titulo_Cheque");
    setCaption("Detalhes Recebimento");
    // The global is set before the child dialogs are built, and the cheque detail reads it to
    // learn the current operation and to switch the add button.
    F_Recebimento_Titulo_Cheque = this;
    TF_Recebimento_Titulo* tela = F_Recebimento_Titulo;
    auto* corpo = new QWidget(this);
    auto* v = new QVBoxLayout(corpo);

    auto* linhas = new QGroupBox(QString::fromUtf8("Títulos"), corpo);
    linhas->setObjectName("GroupBox_Titulos");
    auto* vl = new QVBoxLayout(linhas);
    auto* bl = new QHBoxLayout;
    b_modifica = botao(linhas, "b_modifica", "Modifica");
    b_exclui = botao(linhas, "b_exclui", "Exclui");
    DBText1 = fw::label(linhas, "DBText1", "");
    bl->addWidget(b_modifica);
    bl->addWidget(b_exclui);
    bl->addStretch(1);
    bl->addWidget(fw::label(linhas, "Label_Total", "Total"));
    bl->addWidget(DBText1);
    vl->addLayout(bl);
    DBGrid1 = grade(linhas, "DBGrid1", tela->DS_Recebimento_Titulo,
                    {{"CODIGO_ESPECIE", "Espécie", 60}, {"NUMERO_TITULO", "Título", 110}, {"VALOR_BRUTO", "Bruto", 90},
                     {"ACRESCIMOS", "Acréscimos", 90}, {"DESCONTOS", "Descontos", 90}, {"VALOR_LIQUIDO", "Líquido", 90}});
    vl->addWidget(DBGrid1, 1);
    v->addWidget(linhas, 1);

    auto* g = new QGridLayout;
    Edit3 = new TEdit(corpo);
    Edit3->setObjectName("Edit3");
    Edit3->setFixedWidth(110);
    b_conta = botao(corpo, "b_conta", "...", 24);
    Label12 = fw::label(corpo, "Label12", "");
    Label6 = fw::label(corpo, "Label6", "");
    Label22 = fw::label(corpo, "Label22", "");
    Label16 = fw::label(corpo, "Label16", "");
    Label11 = fw::label(corpo, "Label11", "");
    g->addWidget(fw::label(corpo, "Label_Conta", "Conta"), 0, 0);
    g->addWidget(Edit3, 0, 1);
    g->addWidget(b_conta, 0, 2);
    g->addWidget(Label12, 0, 3, 1, 3);
    g->addWidget(fw::label(corpo, "Label_Banco", "Banco"), 1, 0);
    g->addWidget(Label6, 1, 1);
    g->addWidget(Label22, 1, 3, 1, 3);
    g->addWidget(fw::label(corpo, "Label_Agencia", "Agência"), 2, 0);
    g->addWidget(Label16, 2, 1);
    g->addWidget(Label11, 2, 3, 1, 3);
    g->setColumnStretch(5, 1);
    v->addLayout(g);

    auto* cheques = new QGroupBox("Cheques", corpo);
    cheques->setObjectName("GroupBox_Cheques");
    auto* vc = new QVBoxLayout(cheques);
    auto* bc = new QHBoxLayout;
    SpeedButton1 = botao(cheques, "SpeedButton1", "Adiciona");
    SpeedButton2 = botao(cheques, "SpeedButton2", "Modifica");
    SpeedButton3 = botao(cheques, "SpeedButton3", "Exclui");
    lbTotalCheque = fw::label(cheques, "lbTotalCheque", "0,00");
    for (TSpeedButton* b : {SpeedButton1, SpeedButton2, SpeedButton3}) bc->addWidget(b);
    bc->addStretch(1);
    bc->addWidget(fw::label(cheques, "Label_TotalCheque", "Total Cheques"));
    bc->addWidget(lbTotalCheque);
    vc->addLayout(bc);
    DBGrid2 = grade(cheques, "DBGrid2", tela->DS_Cheque_Pre,
                    {{"CODIGO_BANCO", "Banco", 50}, {"CODIGO_AGENCIA", "Agência", 60}, {"NUMERO_CONTA", "Conta", 90},
                     {"NUMERO_CHEQUE", "Cheque", 80}, {"VENCIMENTO", "Vencimento", 90}, {"VALOR", "Valor", 90},
                     {"PORTADOR", "Portador", 180}});
    vc->addWidget(DBGrid2, 1);
    v->addWidget(cheques, 1);
    fw::layoutOf(this)->addWidget(corpo, 1);
    resize(760, 560);

    Detalhe = new TF_Recebimento_Titulo_Banco_Detalhe(this);
    Cheque = new TF_Recebimento_Titulo_Cheque_Detalhe(this);
    // The form sees keys before the focused control does, which FormKeyDown depends on to stop F4.
    KeyPreview = true;

    // Leaving the box validates with the message on, unlike the silent check in FormShow.
    Edit3->OnExit = [this](QObject*) { Edit3Exit(); };
    Edit3->OnKeyDown = [this](QObject*, int& Key, Qt::KeyboardModifiers) {
        if (Key == Qt::Key_F3 && b_conta->isEnabled()) b_conta->Click();
    };
    b_conta->OnClick = [this](QObject* s) { b_contaClick(s); };
    SpeedButton1->OnClick = [this](QObject* s) { SpeedButton1Click(s); };
    SpeedButton2->OnClick = [this](QObject* s) { SpeedButton2Click(s); };
    SpeedButton3->OnClick = [this](QObject* s) { SpeedButton3Click(s); };
    b_modifica->OnClick = [this](QObject* s) { b_modificaClick(s); };
    b_exclui->OnClick = [this](QObject* s) { b_excluiClick(s); };
    DBGrid1->OnDblClick = [this](QObject* s) { b_modificaClick(s); };
    DBGrid2->OnDblClick = [this](QObject* s) { SpeedButton2Click(s); };
    auto* menu = new TPopupMenu(this);
    menu->setObjectName("PopupMenu2");
    // The menu shortcuts reach the buttons' handlers only while the button is enabled, so Ins
    // cannot get round the limit set by regraAdiciona.
    fw::menuItem(menu, "Adiciona1", "Adiciona", "Ins")->OnClick = [this](QObject*) {
        if (SpeedButton1->isEnabled()) SpeedButton1->Click();
    };
    fw::menuItem(menu, "Exclui1", "Exclui", "Ctrl+Del")->OnClick = [this](QObject*) {
        if (SpeedButton3->isEnabled()) SpeedButton3->Click();
    };
    ui::setPopupMenu(DBGrid2, menu);
    auto* menuLinhas = new TPopupMenu(this);
    menuLinhas->setObjectName("PopupMenu1");
    fw::menuItem(menuLinhas, "Exclui2", "Exclui", "Ctrl+Del")->OnClick = [this](QObject*) {
        if (b_exclui->isEnabled()) b_exclui->Click();
    };
    ui::setPopupMenu(DBGrid1, menuLinhas);
}

TF_Recebimento_Titulo_Cheque::~TF_Recebimento_Titulo_Cheque() {
    // Clears the global only when it still points here, so destroying an older instance does not
    // wipe out a newer one.
    if (F_Recebimento_Titulo_Cheque == this) F_Recebimento_Titulo_Cheque = nullptr;
}

void TF_Recebimento_Titulo_Cheque::FormKeyDown(QObject*, int& Key, Qt::KeyboardModifiers) {
    // Setting the key to 0 consumes it. The base handler is not called, so whatever it does with
    // keys does not happen through this override.
    if (Key == Qt::Key_F4) Key = 0;
}

// Summed by the database over WORK_RECEBIMENTO, not over the grid's dataset; NVL turns the null
// sum of an empty table into 0.
double TF_Recebimento_Titulo_Cheque::TotalLiquido() const {
    return sessao().scalar("SELECT NVL(SUM(VALOR_LIQUIDO), 0) VALOR FROM WORK_RECEBIMENTO").toDouble();
}

// Summed from the dataset in memory, so cheques count as they stand on the screen, whereas
// TotalLiquido reads its table.
double TF_Recebimento_Titulo_Cheque::TotalCheques() const { return soma(F_Recebimento_Titulo->Q_Cheque_Pre, "VALOR"); }

void TF_Recebimento_Titulo_Cheque::reabreTotal() { DBText1->setCaption(FormatFloat(",0.00", TotalLiquido())); }

void TF_Recebimento_Titulo_Cheque::Valor_Total_Cheque() { lbTotalCheque->setCaption(FormatFloat(",0.00", TotalCheques())); }

// Allows several titles with one cheque, or one title with several cheques, but blocks growing
// towards many to many. With 2 titles and 0 cheques the button is on; after the first cheque it
// goes off; with 1 title and 3 cheques it stays on. Deleting a title or a cheque can turn it on
// again, so both delete handlers call this. A closed dataset counts as 0, and a review never
// allows adding.
void TF_Recebimento_Titulo_Cheque::regraAdiciona() {
    TF_Recebimento_Titulo* t = F_Recebimento_Titulo;
    const int linhas = t->Q_Recebimento_Titulo->Active() ? t->Q_Recebimento_Titulo->RecordCount() : 0;
    const int cheques = t->Q_Cheque_Pre->Active() ? t->Q_Cheque_Pre->RecordCount() : 0;
    SpeedButton1->setEnabled(!(linhas >= 2 && cheques >= 1) && operacao_cheque == "N");
}

void TF_Recebimento_Titulo_Cheque::FormShow(QObject* Sender) {
    TFilter::FormShow(Sender);
    const bool novo = operacao_cheque == "N";
    // A review can change existing lines but not add or delete cheques or delete titles; the two
    // modify buttons are left alone.
    for (TSpeedButton* b : {SpeedButton1, SpeedButton3, b_exclui}) b->setEnabled(novo);
    transacao();
    reabreTotal();
    Valor_Total_Cheque();
    // The settlement type supplies the default account and says whether the user may change it.
    // The left join keeps the row when the type has no account, so the permission is still read
    // and the account box is just empty.
    auto q = sessao().prepare("select C.numero_conta, T.permite_alterar_conta "
                              "  from KARVO_FIN.tipo_baixa T LEFT JOIN KARVO_FIN.conta_corrente C "
                              "    ON C.sequencial_conta_corrente = T.sequencial_conta_corrente "
                              " where T.codigo_tipo_baixa = :tipo");
    q->bind("tipo", F_Recebimento_Titulo->Edit3->Text().trimmed());
    q->execute();
    const bool achou = q->next();
    Edit3->setText(achou ? q->value(0).toString() : QString());
    const bool altera = achou && q->value(1).toInt() != 0;
    // The statement is released before Edit3Exit prepares its own.
    q.reset();
    // Checked silently, because an error message while the dialog is opening would come before the
    // user has done anything. Without a usable account the focus goes to the box, and the locking
    // by permission below is skipped.
    if (!Edit3Exit(false)) {
        Edit3->setFocus();
        return;
    }
    Edit3->setReadOnly(!altera);
    Edit3->setColor(altera ? clWindow : clBtnFace);
    b_conta->setEnabled(altera);
}

// Extra filter shared by the account check and the account search, so that the search offers only
// accounts the check accepts. It expects the alias C for the account table and a bound :tipo. The
// :local parameter appears only when utiliza_empresa_local is 1, so callers test for it before
// binding; it then admits accounts of the local company or of a company that has it as a branch.
QString TF_Recebimento_Titulo_Cheque::condicaoConta() const {
    QString c = QStringLiteral(" AND karvo_fin.pkg_tipo_baixa.permissao_conta_corrente(:tipo, C.sequencial_conta_corrente) = 1 ");
    if (RetornaConfiguracao("utiliza_empresa_local").toInt() == 1)
        c += QStringLiteral(" AND (C.codigo_empresa = :local OR C.codigo_empresa IN (SELECT f.codigo_empresa "
                            "      FROM karvo_fis.filial f WHERE f.codigo_empresa_filial = :local)) ");
    return c;
}

// Looks the typed number up among active accounts allowed for the settlement type and fills the
// five labels from the row. The joins are inner, so an account without an agency or bank row
// counts as invalid.
bool TF_Recebimento_Titulo_Cheque::Edit3Exit(bool mensagem) {
    auto q = sessao().prepare(QStringLiteral("select C.nome, B.codigo_banco, A.codigo_agencia, B.nome, A.nome "
                                             "  from KARVO_FIN.CONTA_CORRENTE C, KARVO_FIN.AGENCIA A, KARVO_FIN.BANCO B "
                                             " where C.numero_conta = :conta and C.Ativa = 'S' "
                                             "   and A.sequencial_agencia = C.sequencial_agencia "
                                             "   and B.codigo_banco = A.codigo_banco ") +
                              condicaoConta());
    q->bind("conta", Edit3->Text().trimmed());
    q->bind("tipo", F_Recebimento_Titulo->Edit3->Text().trimmed());
    if (condicaoConta().contains(":local")) q->bind("local", F_Recebimento_Titulo->EmpresaLocal());
    q->execute();
    if (!q->next()) {
        // The labels are emptied so that the bank and agency of the previous account do not stay
        // beside a number that failed.
        for (TLabel* l : {Label12, Label6, Label16, Label22, Label11}) l->setCaption({});
        if (mensagem) {
            MessageDlg(QString::fromUtf8("Número de Conta Corrente Inválido !"), mtError, mbOK);
            Edit3->setFocus();
            // Abort leaves by exception, so the return of false below is reached only by the
            // silent check.
            Abort();
        }
        return false;
    }
    Label12->setCaption(q->value(0).toString());
    Label6->setCaption(q->value(1).toString());
    Label16->setCaption(q->value(2).toString());
    Label22->setCaption(q->value(3).toString());
    Label11->setCaption(q->value(4).toString());
    return true;
}

void TF_Recebimento_Titulo_Cheque::b_contaClick(QObject*) {
    F_PesquisaGlobal->Query->SQL().setText(
        QString::fromUtf8("SELECT /*PRG #4061*/ C.numero_conta \"Conta\", C.nome \"Nome\", A.nome \"Agência\", B.nome \"Banco\" "
                          "  FROM KARVO_FIN.CONTA_CORRENTE C, KARVO_FIN.AGENCIA A, KARVO_FIN.BANCO B "
                          " WHERE C.nome like :wordsearch AND C.Ativa = 'S' "
                          "   AND A.sequencial_agencia = C.sequencial_agencia AND B.codigo_banco = A.codigo_banco ") +
        condicaoConta());
    F_PesquisaGlobal->Query->ParamByName("tipo")->setValue(F_Recebimento_Titulo->Edit3->Text().trimmed());
    if (condicaoConta().contains(":local")) F_PesquisaGlobal->Query->ParamByName("local")->setValue(F_Recebimento_Titulo->EmpresaLocal());
    // Column 1 of the search is the account number, the value the box holds.
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant v = F_PesquisaGlobal->Open();
    // A null result means nothing was chosen, and the current account stays.
    if (v.isNull()) return;
    Edit3->setText(v.toString());
    // Setting the text does not validate it, so the check runs here to fill the labels for the
    // chosen account.
    Edit3Exit();
}

void TF_Recebimento_Titulo_Cheque::SpeedButton1Click(QObject*) {
    transacao();
    // The cheque detail tests this mark when it shows, and fills in client, commitment and value
    // only for "N". It must be set before NovoRegistro.
    operacao = "N";
    TQuery* q = F_Recebimento_Titulo->Q_Cheque_Pre;
    // Only the first cheque is offered the full net total as its value; for a later one that
    // amount would count the titles twice.
    Cheque->mostra_valor = q->IsEmpty();
    Cheque->NovoRegistro(q);
    // The number of cheques may have changed in the detail dialog, so the limit is worked out
    // again after it returns.
    regraAdiciona();
    Valor_Total_Cheque();
}

void TF_Recebimento_Titulo_Cheque::SpeedButton2Click(QObject*) {
    TQuery* q = F_Recebimento_Titulo->Q_Cheque_Pre;
    if (!q->Active() || q->IsEmpty()) return;
    transacao();
    // With "A" the detail leaves the stored client and value of the cheque as they are.
    operacao = "A";
    Cheque->B_Novo->setEnabled(operacao_cheque == "N");
    Cheque->AlteraRegistro(q);
    Valor_Total_Cheque();
}

void TF_Recebimento_Titulo_Cheque::SpeedButton3Click(QObject*) {
    TQuery* q = F_Recebimento_Titulo->Q_Cheque_Pre;
    if (!q->Active() || q->IsEmpty()) return;
    transacao();
    Cheque->ExcluiRegistro(q);
    regraAdiciona();
    Valor_Total_Cheque();
}

void TF_Recebimento_Titulo_Cheque::b_modificaClick(QObject*) {
    TQuery* q = F_Recebimento_Titulo->Q_Recebimento_Titulo;
    if (!q->Active() || q->IsEmpty()) return;
    transacao();
    Detalhe->AlteraRegistro(q);
    // Changing additions or discounts alters the net total, which is not bound to the dataset and
    // has to be read again.
    reabreTotal();
}

void TF_Recebimento_Titulo_Cheque::b_excluiClick(QObject*) {
    TQuery* q = F_Recebimento_Titulo->Q_Recebimento_Titulo;
    if (!q->Active() || q->IsEmpty()) return;
    transacao();
    Detalhe->ExcluiRegistro(q);
    reabreTotal();
    // With one title fewer the cheque limit may no longer apply: going from 2 titles to 1 with a
    // cheque present enables the add button again.
    regraAdiciona();
}

// Nothing is stored until both totals agree; titles of 100.00 and 50.00 need cheques adding up to
// 150.00. On a difference Abort leaves the dialog open with the data untouched.
void TF_Recebimento_Titulo_Cheque::B_OKClick(QObject*) {
    if (!receivables::cheques::TotaisIguais(TotalLiquido(), TotalCheques())) {
        MessageDlg(QString::fromUtf8("Valores do(s) Recebimento(s) e do(s) Cheque(s) não podem ser diferentes !\r"
                                     "Processamento Cancelado."),
                   mtWarning, mbOK);
        Abort();
    }
    TF_Recebimento_Titulo* t = F_Recebimento_Titulo;
    if (operacao_cheque == "N") {
        t->Q_Recebimento_Titulo->CommitUpdates();
        // The keys are collected first because GravaRecebimentos takes the whole list of cheques
        // in one call. The loop leaves the dataset at its end.
        QVariantList cheques;
        TQuery* q = t->Q_Cheque_Pre;
        for (q->First(); !q->Eof(); q->Next()) cheques << q->FieldByName("SEQUENCIAL_CHEQUE_PRE")->Value();
        // Runs only for a new receipt; a review has no receipts to write and just commits its
        // pending edits.
        receivables::cheques::GravaRecebimentos(sessao(), cheques);
    } else if (base()->InTransaction()) {
        base()->Commit();
    }
    // The cheques now belong to a finished receipt. Left in the list, they would be deleted by a
    // later cancel.
    t->cheques_novos.clear();
    // Set before Close, since FormClose would otherwise run the cancel and discard the work.
    encerrado_ = true;
    t->b_executa->Click();
    ModalResult = mrOk;
    Close();
}

void TF_Recebimento_Titulo_Cheque::B_CancelaClick(QObject*) {
    // Marks the operation as ended, so the FormClose triggered by Close does not repeat it.
    Cancelar_Operacao();
    ModalResult = mrCancel;
    Close();
}

void TF_Recebimento_Titulo_Cheque::FormClose(QObject*, TCloseAction&) {
    if (!encerrado_) Cancelar_Operacao();
}

// Undoes the receipt in a fixed order: the rollback comes first, because it would also undo the
// deletions made below if they ran before it. Pending updates are dropped before each dataset
// closes.
void TF_Recebimento_Titulo_Cheque::Cancelar_Operacao() {
    encerrado_ = true;
    TF_Recebimento_Titulo* t = F_Recebimento_Titulo;
    if (base()->InTransaction()) base()->Rollback();
    t->Q_Recebimento_Titulo->CancelUpdates();
    t->Q_Recebimento_Titulo->Close();
    sessao().execute("delete from work_recebimento");
    t->Q_Cheque_Pre->CancelUpdates();
    t->Q_Cheque_Pre->Close();
    // Copied before the list is cleared, as the deletion still needs the keys.
    const QVariantList novos = t->cheques_novos;
    t->cheques_novos.clear();
    // Removes the cheques created during this receipt, which the list tracks apart from the
    // transaction; an earlier commit would put them beyond the rollback.
    receivables::cheques::ExcluiCheques(sessao(), novos);
}
