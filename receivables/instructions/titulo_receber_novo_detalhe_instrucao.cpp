/*
 * Builds the editor of one instruction row and the viewer of its observation, both bound to the
 * data source the caller passes in. When the editor is shown, the state of the row decides what
 * can be typed: a row being inserted opens the code, the look-up and the complement, any other
 * state closes them. Leaving the code box, or picking from the look-up, reads the instruction type
 * from the database and sets up the complement box to suit it. That set-up is later read back by
 * complementoPedido, so the box itself holds the state and no separate flag exists.
 */
#include "receivables/instructions/titulo_receber_novo_detalhe_instrucao.h"

#include "receivables/instructions/regras_instrucao.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/layout_helpers.h"
#include "framework/forms/list_screen.h"
#include "framework/routines/u_karvo_lookups.h"
#include "framework/search/pesquisa_global.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/services.h>

#include <QGridLayout>
#include <QVBoxLayout>

TF_Titulo_Receber_Novo_Detalhe_Instrucao* F_Titulo_Receber_Novo_Detalhe_Instrucao = nullptr;

namespace {

hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }
// Guards the field writes below: a null dataset and one that is merely browsing both count as not
// editing.
bool editando(const TDataSet* d) { return d && (d->State() == dsEdit || d->State() == dsInsert); }

}  // namespace

TF_Titulo_Receber_Novo_Detalhe_Instrucao::TF_Titulo_Receber_Novo_Detalhe_Instrucao(QWidget* owner, TDataSource* ds)
    : TF_DetailGrid2(owner) {
    setObjectName("F_Titulo_Receber_Novo_Detalhe_Instrucao");
    setCaption(QString::fromUtf8("Detalhes Instrução"));
    F_Titulo_Receber_Novo_Detalhe_Instrucao = this;
    auto* corpo = new QWidget(this);
    auto* g = new QGridLayout(corpo);
    g->setContentsMargins(10, 10, 10, 10);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(6);
    AdrockDBDateTimeEdit1 = new TDBDateEdit(corpo);
    AdrockDBDateTimeEdit1->setObjectName("AdrockDBDateTimeEdit1");
    AdrockDBDateTimeEdit1->setDataSource(ds);
    AdrockDBDateTimeEdit1->setDataField("DATA");
    AdrockDBDateTimeEdit1->setFixedWidth(120);
    g->addWidget(fw::label(corpo, "Label1", "Data"), 0, 0);
    g->addWidget(AdrockDBDateTimeEdit1, 0, 1, 1, 3, Qt::AlignLeft);
    DBEdit1 = fw::dbEdit(corpo, "DBEdit1", ds, "CODIGO_INSTRUCAO_COBRANCA", 70);
    b_instrucao = new TSpeedButton(corpo, "...");
    b_instrucao->setObjectName("b_instrucao");
    b_instrucao->setFixedWidth(24);
    // Shows the description that DBEdit1Exit copies into the row; it is read-only and takes no
    // focus, so tabbing goes past it.
    DBText3 = fw::dbEdit(corpo, "DBText3", ds, "DESCRICAO", 0);
    DBText3->setReadOnly(true);
    DBText3->setFocusPolicy(Qt::NoFocus);
    DBText3->setColor(clBtnFace);
    g->addWidget(fw::label(corpo, "Label2", "Instrução"), 1, 0);
    g->addWidget(DBEdit1, 1, 1);
    g->addWidget(b_instrucao, 1, 2);
    g->addWidget(DBText3, 1, 3);
    DBEdit2 = fw::dbEdit(corpo, "DBEdit2", ds, "COMPLEMENTO", 200);
    g->addWidget(fw::label(corpo, "Label3", "Complemento"), 2, 0);
    g->addWidget(DBEdit2, 2, 1, 1, 3, Qt::AlignLeft);
    DBMemo1 = new TDBMemo(corpo);
    DBMemo1->setObjectName("DBMemo1");
    DBMemo1->setDataSource(ds);
    DBMemo1->setDataField("OBSERVACAO");
    g->addWidget(fw::label(corpo, "Label4", "Observação"), 3, 0, Qt::AlignTop);
    g->addWidget(DBMemo1, 3, 1, 1, 3);
    g->setColumnStretch(3, 1);
    g->setRowStretch(3, 1);
    if (auto* l = fw::layoutOf(this)) l->addWidget(corpo, 1);
    resize(620, 340);

    DBEdit1->OnExit = [this](QObject* s) { DBEdit1Exit(s); };
    // The enabled test keeps F3 in step with the button, which FormShow disables for a row that is
    // not being inserted.
    DBEdit1->OnKeyDown = [this](QObject*, int& Key, Qt::KeyboardModifiers) {
        if (Key == Qt::Key_F3 && b_instrucao->isEnabled()) b_instrucao->Click();
    };
    b_instrucao->OnClick = [this](QObject* s) { b_instrucaoClick(s); };
}

// True when the box can be typed in. A type without a complement disables it and a "V" type makes
// it read-only, so both give false, as does an existing row, whose box FormShow disables.
bool TF_Titulo_Receber_Novo_Detalhe_Instrucao::complementoPedido() const {
    return DBEdit2->isEnabled() && !DBEdit2->ReadOnly() && DBEdit2->focusPolicy() != Qt::NoFocus;
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::Novo() { MainTable->Append(); }

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::B_NovoClick(QObject* Sender) {
    // The code box takes the focus before the base handler runs, so a control still being edited
    // is left first.
    if (DBEdit1->isVisible() && DBEdit1->isEnabled()) DBEdit1->setFocus();
    TF_DetailGrid2::B_NovoClick(Sender);
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::FormShow(QObject* Sender) {
    FirstTabField = AdrockDBDateTimeEdit1;
    TF_DetailGrid2::FormShow(Sender);
    const bool nova = MainTable && MainTable->State() == dsInsert;
    // DBMemo1 is not in this list, so the observation stays as it was when the row already exists.
    for (QWidget* w : std::initializer_list<QWidget*>{AdrockDBDateTimeEdit1, DBEdit1, DBEdit2, DBText3, b_instrucao})
        w->setEnabled(nova);
    // DBEdit1Exit may have left the box read-only for a "V" type in an earlier showing.
    DBEdit2->setReadOnly(false);
    DBEdit2->setColor(nova ? clWindow : clMenu);
    // The date is set here only while the title itself is being inserted; it is the server's date
    // with the time at midnight.
    if (Titulo && Titulo->State() == dsInsert && editando(MainTable))
        MainTable->FieldByName("DATA")->setValue(QDateTime(DataHoraServidor().date(), QTime(0, 0)));
    // Must follow the loop above, which enables the date box for a new row.
    AdrockDBDateTimeEdit1->setEnabled(false);
    if (DBEdit1->isEnabled() && DBEdit1->isVisible()) DBEdit1->setFocus();
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::b_instrucaoClick(QObject*) {
    if (!b_instrucao->isEnabled() || !editando(MainTable)) return;
    if (DBEdit1->isVisible()) DBEdit1->setFocus();
    F_PesquisaGlobal->Query->SQL().setText(QString::fromUtf8(
        "SELECT /*PRG #4050*/ DESCRICAO \"Descrição\", CODIGO_INSTRUCAO_COBRANCA \"Código\" "
        "  FROM KARVO_FIN.Instrucao_Cobranca WHERE UPPER(DESCRICAO) LIKE UPPER(:WordSearch) "
        "   AND visivel_titulo_receber = 1 "
        "   AND KARVO_FIN.pkg_instrucao_cobranca.permissao_usuario(CODIGO_INSTRUCAO_COBRANCA) = 1 ORDER BY 1"));
    // Counts from 1: the second selected column, the code, is what the look-up returns.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant v = F_PesquisaGlobal->Open();
    // The state is tested again after the look-up closes, because the code may be written only to
    // a row still being edited.
    if (v.isNull() || !editando(MainTable)) return;
    MainTable->FieldByName("CODIGO_INSTRUCAO_COBRANCA")->setValue(v);
    DBEdit1Exit(DBEdit1);
}

// Reads the type of the typed code and shapes the complement to it. A blank code clears the
// complement, an unknown one brings the focus back with the row unchanged, and a type the user may
// not use ends in Abort, which also stops the caller.
void TF_Titulo_Receber_Novo_Detalhe_Instrucao::DBEdit1Exit(QObject*) {
    if (!editando(MainTable)) return;
    TField* complemento = MainTable->FieldByName("COMPLEMENTO");
    const QVariant codigo = MainTable->FieldByName("CODIGO_INSTRUCAO_COBRANCA")->Value();
    if (codigo.isNull() || codigo.toString().trimmed().isEmpty()) {
        complemento->setValue(QVariant());
        return;
    }
    hostdb::Session& s = sessao();
    const receivables::TipoInstrucao t = receivables::LeTipoInstrucao(s, codigo, true);
    if (!t.existe) {
        MessageDlg(QString::fromUtf8("A instrução de cobrança informada não é válida."), mtError, mbOK);
        if (DBEdit1->isVisible()) DBEdit1->setFocus();
        return;
    }
    if (!t.permitido) {
        MessageDlg(receivables::MensagemSemPermissao(s, t.descricao), mtInformation, mbOK);
        Abort();
    }
    // Masks and locks of the previous type go first. Without this, moving from a "D" type to a
    // free-text one would keep the date mask.
    complemento->setEditMask({});
    DBEdit2->setInputMask({});
    complemento->setReadOnly(false);
    if (t.complemento) {
        DBEdit2->setEnabled(true);
        DBEdit2->setReadOnly(false);
        DBEdit2->setColor(clWindow);
        // "D" asks for two, two and four digits. "V" stores "." and locks the box, and any other
        // type leaves it free for text.
        if (t.tipoComplemento == "D") {
            complemento->setEditMask("99/99/0000");
            DBEdit2->setInputMask("99/99/9999;_");
        } else if (t.tipoComplemento == "V") {
            complemento->setValue(".");
            DBEdit2->setReadOnly(true);
            DBEdit2->setColor(clBtnFace);
        }
    } else {
        // The field gets "." so that it is not left empty for a type that takes no complement.
        complemento->setValue(".");
        DBEdit2->setEnabled(false);
        DBEdit2->setColor(clMenu);
    }
    MainTable->FieldByName("DESCRICAO")->setValue(t.descricao);
}

TF_Titulo_Receber_Novo_Observacao_Instrucao::TF_Titulo_Receber_Novo_Observacao_Instrucao(QWidget* owner,
                                                                                         TDataSource* ds)
    : TFilter(owner) {
    setObjectName("F_Titulo_Receber_Novo_Observacao_Instrucao");
    setCaption(QString::fromUtf8("Observação Instrução"));
    B_OK->setCaption("&Sair");
    B_Cancela->setVisible(false);
    DBMemo1 = new TDBMemo(this);
    DBMemo1->setObjectName("DBMemo1");
    DBMemo1->setDataSource(ds);
    DBMemo1->setDataField("OBSERVACAO");
    if (auto* l = fw::layoutOf(this)) l->addWidget(DBMemo1, 1);
    resize(520, 300);
}

// The vertical bar depends on the length of the text: 500 characters show none, 501 show it.
void TF_Titulo_Receber_Novo_Observacao_Instrucao::FormShow(QObject*) {
    DBMemo1->setVerticalScrollBarPolicy(DBMemo1->Text().size() > 500 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    DBMemo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}
