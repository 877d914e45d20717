/*
 * Edits one entry of a bank's slip map and copies a whole map from one bank to another. The entry
 * editor works on a dataset handed to it by its owner, checks the field name against the
 * payable-title table, and tells the owner when it closes so the map can be read again. The copy
 * dialog is given its source bank before it is shown, asks about whatever is missing at the source
 * or would be replaced at the destination, and only then copies. Both run their direct queries on
 * the application's shared session.
 */
#include "payables/banks/banco_config_boleto.h"

#include "payables/banks/campos_banco.h"
#include "payables/banks/mapa_boleto.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/layout_helpers.h"
#include "framework/forms/list_screen.h"
#include "framework/search/pesquisa_global.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The shared connection's session. The data module must exist and its database be connected before
// this is called, since the handle is dereferenced here.
hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }

}  // namespace

// Turns what the user types into capitals as it is typed. textEdited fires for typing but not for
// setText, so the call below does not set this off again, and text loaded by the program is left
// as it is.
void maiusculas(QLineEdit* e) {
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        const QString u = t.toUpper();
        if (u == t) return;
        const int pos = e->cursorPosition();
        e->setText(u);
        // setText moves the cursor to the end, so it is put back. Typing x after BAN in BANO gives
        // BANxO with the cursor at 4; without this line it would jump to 5 and the next letter
        // would land after the O.
        e->setCursorPosition(pos);
    });
}

TF_BancoConfigBoleto::TF_BancoConfigBoleto(QWidget* owner) : TF_DetailGrid5(owner) {
    setObjectName("F_BancoConfigBoleto");
    setCaption(QString::fromUtf8("Detalhes Pagamento Eletrônico"));
    // Has no dataset yet: the bank editor connects its map query right after creating this form.
    // The handlers below therefore check for a null dataset.
    DS_MainTable = new TDataSource(this);
    DS_MainTable->setObjectName("DS_MainTable");
    auto* body = new QWidget(this);
    auto* g = new QGridLayout(body);
    g->setContentsMargins(10, 8, 10, 10);
    auto campo = [&](const char* nome, const char* coluna, int largura) {
        return fw::dbEdit(body, nome, DS_MainTable, coluna, largura);
    };
    DBEdit1 = campo("DBEdit1", "ORDEM", 80);
    DBEdit2 = campo("DBEdit2", "NOME_CAMPO", 200);
    DBEdit3 = campo("DBEdit3", "DESCRICAO", 0);
    maiusculas(DBEdit3);
    DBEdit4 = campo("DBEdit4", "POSICAO", 60);
    DBEdit5 = campo("DBEdit5", "TAMANHO", 60);
    B_Campo = new TSpeedButton(body, "...");
    B_Campo->setObjectName("B_Campo");
    RG_Tipo = new TDBRadioGroup(body, QString::fromUtf8(" Tipo "));
    RG_Tipo->setObjectName("RG_Tipo");
    RG_Tipo->setItems({QString::fromUtf8("Código Barra"), QString::fromUtf8("Linha Digitável")});
    // Values pair with the captions by position: "Código Barra" stores 0 and "Linha Digitável"
    // stores 1. The copy dialog uses the same numbers, so a change here must be made there as
    // well.
    RG_Tipo->setValues({"0", "1"});
    RG_Tipo->setColumns(2);
    RG_Tipo->setDataSource(DS_MainTable);
    RG_Tipo->setDataField("TIPO");
    g->addWidget(fw::label(body, "Label1", "Ordem"), 0, 0);
    g->addWidget(DBEdit1, 0, 1, Qt::AlignLeft);
    g->addWidget(fw::label(body, "Label2", "Campo"), 1, 0);
    auto* c = new QHBoxLayout;
    c->addWidget(DBEdit2);
    c->addWidget(B_Campo);
    c->addStretch(1);
    g->addLayout(c, 1, 1);
    g->addWidget(fw::label(body, "Label3", "Descrição"), 2, 0);
    g->addWidget(DBEdit3, 2, 1);
    g->addWidget(fw::label(body, "Label4", "Posição"), 3, 0);
    g->addWidget(DBEdit4, 3, 1, Qt::AlignLeft);
    g->addWidget(fw::label(body, "Label5", "Tamanho"), 4, 0);
    g->addWidget(DBEdit5, 4, 1, Qt::AlignLeft);
    g->addWidget(RG_Tipo, 5, 0, 1, 2);
    g->setColumnStretch(1, 1);
    g->setRowStretch(6, 1);
    fw::layoutOf(this)->addWidget(body, 1);
    FirstTabField = DBEdit1;
    B_Campo->OnClick = [this](QObject* s) { B_CampoClick(s); };
    // Leaving the field checks the name, whether it was typed or picked from the search.
    DBEdit2->OnExit = [this](QObject* s) { DBEdit2Exit(s); };
    DBEdit2->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) B_Campo->Click();
    };
    resize(520, 300);
}

// Offers the real columns of KARVO_FIN.TITULO_PAGAR from Oracle's dictionary, which lists only
// what the connected user may access. The chosen name is dropped if the entry is not being edited
// or inserted.
void TF_BancoConfigBoleto::B_CampoClick(QObject*) {
    if (DBEdit2->isVisible()) DBEdit2->setFocus();
    F_PesquisaGlobal->Query->SQL().setText(
        "SELECT COLUMN_NAME \"Nome do Campo\" FROM ALL_TAB_COLUMNS WHERE OWNER = 'KARVO_FIN' AND TABLE_NAME = "
        "'TITULO_PAGAR' AND UPPER(COLUMN_NAME) LIKE UPPER(:WordSearch) ORDER BY COLUMN_NAME");
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant v = F_PesquisaGlobal->Open();
    TDataSet* d = DS_MainTable->DataSet();
    if (v.isNull() || !d || (d->State() != dsEdit && d->State() != dsInsert)) return;
    d->FieldByName("NOME_CAMPO")->setValue(v);
}

// Keeps the user in the field until it names a known column. The value is read from the dataset,
// not from the edit's text, and a closed dataset is not checked at all.
void TF_BancoConfigBoleto::DBEdit2Exit(QObject*) {
    TDataSet* d = DS_MainTable->DataSet();
    if (!d || !d->Active()) return;
    if (payables::bancos::CampoTituloPagar(sessao(), d->FieldByName("NOME_CAMPO")->AsString())) return;
    MessageDlg(QString::fromUtf8("Nome de Campo Inválido!"), mtError, mbOK);
    if (DBEdit2->isVisible()) DBEdit2->setFocus();
    // Raises the silent exception, which stops whatever made the focus leave without showing a
    // second message.
    Abort();
}

// The callback comes after the inherited close, so the owner rereads the map once that has done
// its work. It is optional, and the form also works with none set.
void TF_BancoConfigBoleto::FormClose(QObject* Sender, TCloseAction& Action) {
    TF_DetailGrid5::FormClose(Sender, Action);
    if (OnFechar) OnFechar();
}

TF_BancoCopiaConfigBoleto::TF_BancoCopiaConfigBoleto(QWidget* owner) : TForm(owner) {
    setObjectName("F_BancoCopiaConfigBoleto");
    setCaption(QString::fromUtf8("Copiar Configuração do Boleto de um Banco para Outro"));
    auto* g = new QGridLayout(this);
    g->addWidget(fw::label(this, "Label1", "Banco Origem"), 0, 0);
    L_BancoOrigem = fw::label(this, "L_BancoOrigem", "");
    L_NomeBancoOrigem = fw::label(this, "L_NomeBancoOrigem", "");
    g->addWidget(L_BancoOrigem, 0, 1);
    g->addWidget(L_NomeBancoOrigem, 0, 2, 1, 2);
    g->addWidget(fw::label(this, "Label2", "Tipo Origem"), 1, 0);
    CheckBox1 = new TCheckBox(this, QString::fromUtf8("Código de Barras"));
    CheckBox1->setObjectName("CheckBox1");
    // Both kinds start checked, so by default the whole map is copied.
    CheckBox1->setChecked(true);
    CheckBox2 = new TCheckBox(this, QString::fromUtf8("Linha Digitável"));
    CheckBox2->setObjectName("CheckBox2");
    CheckBox2->setChecked(true);
    g->addWidget(CheckBox1, 1, 1, 1, 2);
    g->addWidget(CheckBox2, 1, 3);
    g->addWidget(fw::label(this, "Label3", "Banco Destino"), 2, 0);
    NumEdit1 = new TEdit(this);
    NumEdit1->setObjectName("NumEdit1");
    // Limits the code to at most five digits, so it always fits an int. Empty text passes through
    // toInt as 0, which NumEdit1Exit treats as no bank.
    NumEdit1->setValidator(new QIntValidator(0, 99999, NumEdit1));
    NumEdit1->setFixedWidth(70);
    b_banco = new TSpeedButton(this, "...");
    b_banco->setObjectName("b_banco");
    L_NomeBancoDestino = fw::label(this, "L_NomeBancoDestino", "");
    g->addWidget(NumEdit1, 2, 1);
    g->addWidget(b_banco, 2, 2);
    g->addWidget(L_NomeBancoDestino, 2, 3);
    auto* h = new QHBoxLayout;
    payables::bancos::okCancela(this, h, B_Ok, B_Cancel);
    g->addLayout(h, 3, 0, 1, 4);
    g->setColumnStretch(3, 1);
    b_banco->OnClick = [this](QObject* s) { b_bancoClick(s); };
    NumEdit1->OnExit = [this](QObject* s) { NumEdit1Exit(s); };
    NumEdit1->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) b_banco->Click();
    };
    B_Ok->OnClick = [this](QObject* s) { B_OkClick(s); };
    B_Cancel->OnClick = [this](QObject* s) { B_CancelClick(s); };
    resize(520, 160);
}

void TF_BancoCopiaConfigBoleto::FormShow(QObject* Sender) {
    TForm::FormShow(Sender);
    CheckBox1->setFocus();
}

// The search shows the name first and returns the second column, the code. A cancelled search
// leaves the earlier destination in place. Text set from code does not count as leaving the field,
// so the exit handler is called directly to show the new name.
void TF_BancoCopiaConfigBoleto::b_bancoClick(QObject*) {
    NumEdit1->setFocus();
    F_PesquisaGlobal->Query->SQL().setText(QString::fromUtf8(
        "SELECT NOME \"Nome\", CODIGO_BANCO \"CÓDIGO\" FROM KARVO_FIN.BANCO WHERE UPPER(NOME) LIKE UPPER(:WordSearch)"));
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant v = F_PesquisaGlobal->Open();
    if (v.isNull()) return;
    NumEdit1->setText(QString::number(v.toLongLong()));
    NumEdit1Exit(NumEdit1);
}

// An empty field or 0 clears the name without asking the database.
void TF_BancoCopiaConfigBoleto::NumEdit1Exit(QObject*) {
    const int destino = NumEdit1->Text().toInt();
    L_NomeBancoDestino->setCaption(
        destino == 0 ? QString()
                     : sessao().scalar("SELECT NOME FROM KARVO_FIN.BANCO WHERE CODIGO_BANCO = :B", {{"B", destino}}).toString());
}

// Every question comes before the copy, so answering no to one of them leaves both banks
// unchanged. The source itself is refused first as a destination.
void TF_BancoCopiaConfigBoleto::B_OkClick(QObject*) {
    hostdb::Session& s = sessao();
    const int destino = NumEdit1->Text().toInt();
    if (destino == Origem) {
        MessageDlg(QString::fromUtf8("Não é permitido fazer a copia para o mesmo banco!"), mtError, mbOK);
        NumEdit1->setFocus();
        return;
    }
    // Returns true to go on and false to stop. A kind that is unchecked, or that has entries at
    // the source, passes without a question. If the user agrees to go on without entries, the kind
    // is unchecked, so the destination's own entries of that kind are not replaced by nothing.
    auto semOrigem = [&](TCheckBox* caixa, int tipo, const char* texto) {
        if (!caixa->isChecked() || payables::bancos::LinhasConfigBoleto(s, Origem, tipo) > 0) return true;
        if (MessageDlg(QString::fromUtf8(texto), mtConfirmation, mbYesNo) != mrYes) return false;
        caixa->setChecked(false);
        return true;
    };
    if (!semOrigem(CheckBox1, 0,
                   "O Banco Origem não possui configurações para Código de Barras! Deseja continuar mesmo assim?"))
        return;
    if (!semOrigem(CheckBox2, 1,
                   "O Banco Origem não possui configurações para Linha Digitável! Deseja continuar mesmo assim?"))
        return;
    // Read only now, because the two checks above may have unchecked a box.
    const bool barras = CheckBox1->isChecked(), linha = CheckBox2->isChecked();
    // No kind left: nothing to replace or copy.
    if (!barras && !linha) return;
    // Counts only what the copy would replace: both kinds pass -1, the bar code alone 0, the typed
    // line alone 1. A destination that has only typed-line entries thus raises no question when
    // just the bar code is copied.
    const int existentes = payables::bancos::LinhasConfigBoleto(s, destino, barras && linha ? -1 : barras ? 0 : 1);
    if (existentes > 0 && MessageDlg(QString::fromUtf8("O Banco Destino já possui configurações! Deseja regravá-las?"),
                                     mtConfirmation, mbYesNo) != mrYes)
        return;
    payables::bancos::CopiaConfigBoleto(s, Origem, destino, barras, linha);
    MessageDlg(QString::fromUtf8("Copia Efetuada!"), mtInformation, mbOK);
}

void TF_BancoCopiaConfigBoleto::B_CancelClick(QObject*) { ModalResult = mrCancel; }
