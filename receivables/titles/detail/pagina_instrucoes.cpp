// The title detail's "Instruções" and "Comissão" tabs, the title-row refresh
// after an instruction and the editing rules the show sequence applies.
#include "receivables/titles/detail/titulo_receber_novo_detalhe.h"

#include "receivables/titles/detail/grade_detalhe.h"

#include "receivables/instructions/regras_instrucao.h"
#include "receivables/instructions/titulo_receber_novo_detalhe_instrucao.h"
#include "receivables/titles/list/titulo_receber_novo.h"
#include "receivables/titles/rules/regras_edicao.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/control_switching.h"
#include "framework/forms/entry_grid2.h"
#include "framework/forms/grid_columns.h"
#include "framework/forms/layout_helpers.h"
#include "framework/forms/record_state.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <ui/component.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/services.h>

#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Each call dereferences the shared data module, its Database1 and the handle again, so nothing
// here may run before those exist. All the SQL of this page goes through the session it returns,
// including what runs while an instruction is being committed.
hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }

// Null, an empty string and a string of blanks count as empty. A zero does not, because its text
// is "0"; a caller that cares about zero compares the number as well, as b_add_instrucaoClick does
// with VALOR_ATUALIZADO.
bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }


// Field name, caption and width of each column of the instruction grid. The names have to match
// the fields of kInstrucoesTitulo. The grid shows OBSERVACAO_MOSTRAR, while the double click tests
// the separate field OBSERVACAO.
const fw::GridColumn kColunasInstrucao[] = {
    {"SEQUENCIAL_INSTRUCAO_RECEBER", {"Chave"}, 55}, {"DATA", {"Data"}, 110},
    {"USERNAME", {"Usuário"}, 80},                    {"CODIGO_INSTRUCAO_COBRANCA", {"Instrução"}, 60},
    {"DESCRICAO", {"Descrição"}, 200},                {"COMPLEMENTO", {"Complemento"}, 90},
    {"OBSERVACAO_MOSTRAR", {"Observação"}, 200},      {"NUMERO_REMESSA", {"Remessa"}, 60},
    {"SEQUENCIAL_RETORNO", {"Retorno"}, 60},          {"DATA_REMESSA", {"Data Remessa"}, 85},
    {"DATA_RETORNO", {"Data Retorno"}, 85},           {"USUARIO_VISTO", {"Usuário Visto"}, 90},
    {"DATA_VISTO", {"Data Visto"}, 120},              {"USUARIO_APROVACAO", {"Usuário Aprovação"}, 100},
    {"DATA_APROVACAO", {"Data Aprovação"}, 120},      {"DATA_CRIACAO", {"Data Criação"}, 120},
};

// The columns of the commission grid. Each field name here is in the select list of Q_Comissao in
// criaComissao, so a column added or renamed here has to change there too.
const fw::GridColumn kColunasComissao[] = {
    {"ID_CONTA_CORRENTE_AGENTE", {"Conta Corrente Agente"}, 80},
    {"CODIGO_EMPRESA", {"Empresa"}, 55},
    {"DATA_CRIACAO", {"Criação"}, 80},
    {"DATA_LIBERACAO", {"Liberação"}, 80},
    {"STATUS", {"Status"}, 45},
    {"ID_ESPECIE_COMISSAO", {"Cód. Especie Comissão"}, 70},
    {"DESCRICAO_ESPECIE_COMISSAO", {"Descrição Espec. Comissão"}, 160},
    {"DOCUMENTO", {"Documento"}, 80},
    {"VALOR_BASE", {"Valor Base"}, 90},
    {"ALIQUOTA_COMISSAO", {"Aliquota"}, 60},
    {"VALOR", {"Comissão"}, 80},
    {"TIPO_COMISSAO", {"Tipo Comissão"}, 55},
    {"DESCRICAO_TIPO_COMISSAO", {"Descrição Tipo Comissão"}, 120},
    {"OPERACAO", {"Operação"}, 55},
    {"SEQUENCIAL_PEDIDO", {"Pedido"}, 60},
    {"CODIGO_INSTRUCAO_COBRANCA", {"Cód. Instrução"}, 60},
    {"DESCRICAO_INSTRUCAO", {"Descrição Instrução"}, 150},
    {"SEQUENCIAL_TITULO_PAGAR", {"Titulo Pagar"}, 70},
    {"DATA_EMISSAO_TITULO_PAGAR", {"Emissão Titulo Pagar"}, 90},
    {"DATA_VENCIMENTO_TITULO_PAGAR", {"Vencimento Titulo Pagar"}, 90},
    {"CODIGO_REPRESENTANTE", {"Agente"}, 55},
    {"RAZAO_SOCIAL", {"Razão Social"}, 180},
};

using receivables::detalhe::grade;

// The editing rules speak of colours in their own enumeration, and this turns them into the
// screen's. Anything that is neither white nor grey becomes clMenu, the colour the constructor
// gives to its display-only edits.
QColor corDe(receivables::Cor c) {
    switch (c) {
    case receivables::Cor::Branco: return clWindow;
    case receivables::Cor::Cinza: return clBtnFace;
    default: return clMenu;
    }
}

}  // namespace

namespace receivables {

// Shows the refusal and nothing else. Whether the action stops is up to the caller: the dataset
// handlers call Abort afterwards, while the delete button simply returns.
void MostraRecusa(const Recusa& r) {
    // A refusal with its own window title goes through MessageBox, which takes a caption. It gets
    // the warning icon whatever its tipo says.
    if (!r.titulo.isEmpty()) {
        Application.MessageBox(r.mensagem, r.titulo, MB_ICONWARNING | MB_OK);
        return;
    }
    // A tipo that is not one of the three named here is shown as an error.
    const TMsgDlgType tipo = r.tipo == Recusa::Aviso        ? mtWarning
                             : r.tipo == Recusa::Informacao ? mtInformation
                             : r.tipo == Recusa::Simples    ? mtCustom
                                                            : mtError;
    MessageDlg(r.mensagem, tipo, mbOK);
}

}  // namespace receivables

// Builds the instruction query, its update statements, the grid with its buttons and menu, and the
// two dialogs. TabSheet5 must already exist. No data is read here: AbreInstrucoes sets the key and
// opens the query.
void TF_Titulo_Receber_Novo_Detalhe::criaInstrucoes() {
    Q_Instrucao = new TQuery(this);
    Q_Instrucao->setObjectName("Q_Instrucao");
    Q_Instrucao->setDatabaseName("Data_Base");
    Q_Instrucao->SQL().setText(QString::fromUtf8(receivables::sql::kInstrucoesTitulo));
    // With cached updates a post stays in the dataset until the updates are applied, and the three
    // statements of Upd_Instrucao then do the writing. The commit handlers set in the click
    // methods add the effect on the title.
    Q_Instrucao->setCachedUpdates(true);
    Upd_Instrucao = new TUpdateSQL(this);
    Upd_Instrucao->setObjectName("Upd_Instrucao");
    Upd_Instrucao->InsertSQL().setText(QString::fromUtf8(receivables::sql::kInsereInstrucao));
    Upd_Instrucao->ModifySQL().setText(QString::fromUtf8(receivables::sql::kAlteraInstrucao));
    Upd_Instrucao->DeleteSQL().setText(QString::fromUtf8(receivables::sql::kExcluiInstrucao));
    Q_Instrucao->setUpdateObject(Upd_Instrucao);
    DSQ_Instrucao_Titulo = new TDataSource(this);
    DSQ_Instrucao_Titulo->setObjectName("DSQ_Instrucao_Titulo");
    DSQ_Instrucao_Titulo->setDataSet(Q_Instrucao);
    // These handlers fill a new row, check it before the post, remember a row about to be deleted
    // and keep the buttons in step with the current row. AfterScroll uses the buttons created
    // further down, so the query must not be opened before this method has finished.
    Q_Instrucao->AfterInsert = [this](TDataSet* d) { Q_InstrucaoAfterInsert(d); };
    Q_Instrucao->BeforePost = [this](TDataSet* d) { Q_InstrucaoBeforePost(d); };
    Q_Instrucao->AfterPost = [this](TDataSet* d) { Q_InstrucaoAfterPost(d); };
    Q_Instrucao->BeforeDelete = [this](TDataSet* d) { Q_InstrucaoBeforeDelete(d); };
    Q_Instrucao->AfterScroll = [this](TDataSet* d) { Q_InstrucaoAfterScroll(d); };

    auto* v = new QVBoxLayout(TabSheet5);
    v->setContentsMargins(6, 6, 6, 6);
    DBGrid2 = grade(TabSheet5, "DBGrid2", DSQ_Instrucao_Titulo, kColunasInstrucao);
    DBGrid2->OnTitleClick = [this](TColumn* c) { CliqueTituloGrid(DBGrid2, c); };
    DBGrid2->OnDblClick = [this](QObject* s) { DBGrid2DblClick(s); };
    v->addWidget(DBGrid2, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    auto botao = [&](const char* nome, const char* texto) {
        auto* b = new TSpeedButton(TabSheet5, QString::fromUtf8(texto));
        b->setObjectName(nome);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setMinimumWidth(90);
        botoes->addWidget(b);
        return b;
    };
    b_add_instrucao = botao("b_add_instrucao", "Adiciona");
    b_mod_Instrucao = botao("b_mod_Instrucao", "Modifica");
    b_del_instrucao = botao("b_del_instrucao", "Exclui");
    v->addLayout(botoes);
    b_add_instrucao->OnClick = [this](QObject* s) { b_add_instrucaoClick(s); };
    b_mod_Instrucao->OnClick = [this](QObject* s) { b_mod_InstrucaoClick(s); };
    b_del_instrucao->OnClick = [this](QObject* s) { b_del_instrucaoClick(s); };
    PopupInstrucao = new TPopupMenu(this);
    PopupInstrucao->setObjectName("PopupInstrucao");
    Adiciona2 = fw::menuItem(PopupInstrucao, "Adiciona2", "Adiciona", "Ins");
    Exclui2 = fw::menuItem(PopupInstrucao, "Exclui2", "Exclui", "Ctrl+Del");
    // The menu entry and its Ins key go through the button and its enabled state. A lock placed on
    // the button therefore holds for the menu as well, even where the entry itself was left
    // enabled.
    Adiciona2->OnClick = [this](QObject*) {
        if (b_add_instrucao->isEnabled()) b_add_instrucao->Click();
    };
    Exclui2->OnClick = [this](QObject*) {
        if (b_del_instrucao->isEnabled()) b_del_instrucao->Click();
    };
    ui::setPopupMenu(DBGrid2, PopupInstrucao);

    // Both dialogs work on the same data source as the grid, so what they show or edit is the
    // grid's current row.
    Instrucao = new TF_Titulo_Receber_Novo_Detalhe_Instrucao(this, DSQ_Instrucao_Titulo);
    ObservacaoInstrucao = new TF_Titulo_Receber_Novo_Observacao_Instrucao(this, DSQ_Instrucao_Titulo);
}

// Builds the two commission queries and the sheet that shows one of two things: the grid of
// commissions, or a panel naming the titles the commission was moved to. PageControl1Change
// decides between them.
void TF_Titulo_Receber_Novo_Detalhe::criaComissao() {
    Q_Comissao = new TQuery(this);
    Q_Comissao->setObjectName("Q_Comissao");
    Q_Comissao->setDatabaseName("Data_Base");
    Q_Comissao->SQL().setText(QString::fromUtf8(
        "SELECT /*PRG #4050*/ V.ID_CONTA_CORRENTE_AGENTE, V.CODIGO_EMPRESA, V.DATA_CRIACAO, V.DATA_LIBERACAO, V.STATUS, "
        "       V.ID_ESPECIE_COMISSAO, V.DESCRICAO_ESPECIE_COMISSAO, V.DOCUMENTO, V.VALOR_BASE, V.ALIQUOTA_COMISSAO, "
        "       V.VALOR, V.TIPO_COMISSAO, V.DESCRICAO_TIPO_COMISSAO, V.OPERACAO, V.SEQUENCIAL_PEDIDO, "
        "       V.CODIGO_INSTRUCAO_COBRANCA, V.DESCRICAO_INSTRUCAO, V.SEQUENCIAL_TITULO_PAGAR, "
        "       V.DATA_EMISSAO_TITULO_PAGAR, V.DATA_VENCIMENTO_TITULO_PAGAR, V.CODIGO_REPRESENTANTE, R.RAZAO_SOCIAL "
        "  FROM KARVO_FIN.V_TITULO_CONTA_CORRENTE_AGENTE V "
        "  LEFT JOIN KARVO_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = V.CODIGO_REPRESENTANTE "
        " WHERE V.SEQUENCIAL_TITULO_RECEBER = :CHAVE ORDER BY V.DATA_CRIACAO, V.ID_CONTA_CORRENTE_AGENTE"));
    // The title list is the master of this query: its current row has the CHAVE that the :CHAVE
    // parameter is named after. A form created by another owner has no list, and the query then
    // stays without a master.
    if (Lista) Q_Comissao->setDataSource(Lista->DS_Titulo_Receber);
    // The format is set on the field objects after each opening, when FieldByName can find them.
    // With it 1234.5 is shown with a thousands separator and two decimals.
    Q_Comissao->AfterOpen = [](TDataSet* d) {
        for (const char* c : {"VALOR_BASE", "VALOR"}) d->FieldByName(c)->setDisplayFormat(",0.00");
    };
    DS_Comissao = new TDataSource(this);
    DS_Comissao->setObjectName("DS_Comissao");
    DS_Comissao->setDataSet(Q_Comissao);
    // Finds the titles this one was converted into, for settlement types whose
    // GERAR_ESTORNO_COMISSAO is 2. Several conversion items can lead to the same destination,
    // hence DISTINCT; an item without destination or pointing back to the title itself is left
    // out. ORDER BY 2 sorts by the destination's key.
    Q_Comissao_Transferida = new TQuery(this);
    Q_Comissao_Transferida->setObjectName("Q_Comissao_Transferida");
    Q_Comissao_Transferida->setDatabaseName("Data_Base");
    Q_Comissao_Transferida->SQL().setText(QString::fromUtf8(
        "SELECT /*PRG #4050*/ DISTINCT V.NUMERO_TITULO, V.SEQUENCIAL_TITULO_RECEBER "
        "  FROM KARVO_FIN.ITEM_CONVERSAO_RECEBER I "
        "  JOIN KARVO_FIN.V_TITULO_RECEBER V ON V.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_DESTINO "
        "  JOIN KARVO_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = I.CODIGO_TIPO_BAIXA "
        " WHERE I.SEQUENCIAL_TITULO_ORIGEM = :p_sequencial_titulo_origem AND TB.GERAR_ESTORNO_COMISSAO = 2 "
        "   AND I.SEQUENCIAL_TITULO_DESTINO IS NOT NULL "
        "   AND I.SEQUENCIAL_TITULO_DESTINO <> :p_sequencial_titulo_origem ORDER BY 2"));

    auto* v = new QVBoxLayout(TabSheet8);
    v->setContentsMargins(6, 6, 6, 6);
    Grd_Comissao = grade(TabSheet8, "Grd_Comissao", DS_Comissao, kColunasComissao);
    v->addWidget(Grd_Comissao, 1);
    // The panel shares the sheet with the grid and starts hidden. Code that shows one of them has
    // to hide the other, or both split the space between them.
    Pnl_ComissaoConversao = new TPanel(TabSheet8);
    Pnl_ComissaoConversao->setObjectName("Pnl_ComissaoConversao");
    auto* p = new QVBoxLayout(Pnl_ComissaoConversao);
    p->addWidget(fw::label(Pnl_ComissaoConversao, "Lbl_ComissaoConversao", "Comissão transferida para o(s) Título(s)"));
    Lbl_TituloConversao = new TLabel(Pnl_ComissaoConversao);
    Lbl_TituloConversao->setObjectName("Lbl_TituloConversao");
    p->addWidget(Lbl_TituloConversao);
    p->addStretch(1);
    v->addWidget(Pnl_ComissaoConversao, 1);
    Pnl_ComissaoConversao->setVisible(false);
}

// Reads the current title's instructions again from the database. It serves the opening of the
// form and also the end of every add, change and delete, through comInstrucao.
void TF_Titulo_Receber_Novo_Detalhe::AbreInstrucoes() {
    Q_Instrucao->Close();
    Q_Instrucao->ParamByName("SEQUENCIAL")->setValue(valor("CHAVE"));
    Q_Instrucao->Open();
    for (const char* c : {"DATA", "DATA_CRIACAO"}) Q_Instrucao->FieldByName(c)->setDisplayFormat("dd/mm/yyyy hh:nn");
    // Called by hand so that the buttons match the list after each opening, also when it holds no
    // instruction and there is no row to move to.
    Q_InstrucaoAfterScroll(Q_Instrucao);
}

// Fills what the user does not type. The key is drawn when the row is created and not at the post,
// so an insertion that is given up leaves a gap in the sequence.
void TF_Titulo_Receber_Novo_Detalhe::Q_InstrucaoAfterInsert(TDataSet* d) {
    // The server's clock is read once, so that DATA and DATA_CRIACAO of a new instruction are
    // exactly equal.
    const QDateTime agora = DataHoraServidor();
    d->FieldByName("SEQUENCIAL_INSTRUCAO_RECEBER")->setValue(ProximaSequencia("KARVO_FIN.SQ_INSTRUCAO_TITULO"));
    d->FieldByName("SEQUENCIAL_TITULO_RECEBER")->setValue(valor("CHAVE"));
    d->FieldByName("USUARIO")->setValue(CodigoUsuarioAtual());
    d->FieldByName("USERNAME")->setValue(UsuarioAtual());
    d->FieldByName("DATA")->setValue(agora);
    d->FieldByName("DATA_CRIACAO")->setValue(agora);
}

// Last check before an instruction enters the dataset. A refusal is shown, the field at fault gets
// the focus and Abort stops the post, so the row stays in the editor.
void TF_Titulo_Receber_Novo_Detalhe::Q_InstrucaoBeforePost(TDataSet* d) {
    // Remembered now because the dataset has left dsInsert by the time OnCommit runs. The flag
    // tells that handler whether the instruction still has to take effect on the title.
    instrucaoNova_ = d->State() == dsInsert;
    // The complement is demanded only while the editor is on screen and asks for one; a post from
    // elsewhere is checked without that demand.
    const bool pede = Instrucao->isVisible() && Instrucao->complementoPedido();
    const auto r = receivables::VerificaInstrucao(sessao(), *d, pede);
    if (!r) return;
    receivables::MostraRecusa(*r);
    // COMPLEMENTO leads to DBEdit2 and any other named field to DBEdit1. A refusal that names no
    // field moves no focus.
    QWidget* foco = r->campo == "COMPLEMENTO" ? static_cast<QWidget*>(Instrucao->DBEdit2)
                    : r->campo.isEmpty()       ? nullptr
                                               : Instrucao->DBEdit1;
    if (foco && Instrucao->isVisible() && foco->isEnabled()) foco->setFocus();
    Abort();
}

// Shows the currency marks when the title's currency differs from the national one. Both sides are
// compared as whole numbers, so an empty currency counts as 0. The marks are found by object name,
// and a name with no widget is skipped.
void TF_Titulo_Receber_Novo_Detalhe::Q_InstrucaoAfterPost(TDataSet*) {
    const bool estrangeira = valor("CODIGO_INDICE").toInt() != RetornaConfiguracao("MOEDA_NACIONAL").toInt();
    for (const char* n : {"DBTextMoeda1", "DBTextMoeda2"})
        if (auto* m = findChild<QWidget*>(n)) m->setVisible(estrangeira);
}

// Checks the deletion while the row can still be read, and stops it with Abort when it is refused.
void TF_Titulo_Receber_Novo_Detalhe::Q_InstrucaoBeforeDelete(TDataSet* d) {
    if (const auto r = receivables::VerificaExclusaoInstrucao(sessao(), *d)) {
        receivables::MostraRecusa(*r);
        Abort();
    }
    // Code and complement are kept because the row is gone when OnCommit runs, and
    // AplicaEfeitoInstrucao needs both to take the effect back from the title. Index 0 holds the
    // code, index 1 the complement.
    instrucaoExcluida_[0] = d->FieldByName("CODIGO_INSTRUCAO_COBRANCA")->Value();
    instrucaoExcluida_[1] = d->FieldByName("COMPLEMENTO")->Value();
}

// Decides for the current row whether it may be changed or deleted, taking into account a list
// opened for reading only and the approval setting. The add button is not touched, since it does
// not depend on a row.
void TF_Titulo_Receber_Novo_Detalhe::Q_InstrucaoAfterScroll(TDataSet* d) {
    const bool aprovacao = RetornaConfiguracao("aprovacao_pagamento").toInt() != 0;
    const auto b = receivables::EstadoBotoesInstrucao(*d, Lista && Lista->consulta, aprovacao);
    b_del_instrucao->setEnabled(b.exclui);
    Exclui2->setEnabled(b.exclui);
    b_mod_Instrucao->setEnabled(b.modifica);
}

// Brings the title row in line with the database without writing anything. It runs inside
// OnCommit, on the session that applied the instruction, and once more when comInstrucao ends. It
// overwrites every field it finds, so typed changes must be saved before it is called.
void TF_Titulo_Receber_Novo_Detalhe::RecarregaTituloReceber() {
    if (!MainTable) return;
    hostdb::Session& s = sessao();
    auto q = s.prepare(
        "SELECT /*PRG #4050*/ T.*, B.NOME NOME_BANCO, CC.NUMERO_CONTA, CC.NOME NOME_CONTA_CORRENTE, "
        "       BC.NOME NOME_BANCO_CORRESPONDENTE, CCC.NUMERO_CONTA NUMERO_CONTA_CORRES, CCC.NOME NOME_CONTA_CORRES, "
        "       EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA, "
        "       KARVO_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(:sequencial) VALOR_ATUALIZADO "
        "  FROM KARVO_FIN.Titulo_Receber T "
        "  LEFT JOIN KARVO_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO "
        "  LEFT JOIN KARVO_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE "
        "  LEFT JOIN KARVO_FIN.BANCO BC ON BC.CODIGO_BANCO = T.BANCO_CORRESPONDENTE "
        "  LEFT JOIN KARVO_FIN.CONTA_CORRENTE CCC ON CCC.SEQUENCIAL_CONTA_CORRENTE = T.SEQ_CONTA_CORRESPONDENTE "
        "  LEFT JOIN KARVO_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA "
        " WHERE T.sequencial_titulo_receber = :sequencial");
    q->bind("sequencial", valor("CHAVE"));
    q->execute();
    if (q->next()) {
        // The fields take values only in an edit state, and the row may be in browse here, for
        // example after a save.
        if (!editando()) MainTable->Edit();
        // Columns are matched by name, and a column the dataset has no field for is skipped. T.*
        // may therefore grow in the database without a change here.
        for (int i = 0; i < q->columnCount(); ++i)
            if (TField* f = MainTable->FindField(q->column(i).name)) f->setValue(q->value(i));
        // The cursor is released before the post, as nothing more is read from it.
        q.reset();
        // The row takes the stored values as its own: the post checks and
        // what follows a save do not run, and nothing is written.
        const auto antes = MainTable->BeforePost;
        const auto depois = MainTable->AfterPost;
        MainTable->BeforePost = nullptr;
        MainTable->AfterPost = nullptr;
        // Both handlers are put back on either path. If a failing post left them empty, every
        // later save of the title would run without its checks and without its follow-up.
        try {
            MainTable->Post();
        } catch (...) {
            MainTable->BeforePost = antes;
            MainTable->AfterPost = depois;
            throw;
        }
        MainTable->BeforePost = antes;
        MainTable->AfterPost = depois;
        // The post above left the row as a pending cached change. This marks it as applied, so the
        // next real save does not send the reloaded values back to the database.
        MainTable->CommitUpdates();
    }
    // The screen expects the title in edit state afterwards, also when the select found no row.
    if (!editando()) MainTable->Edit();
}

// Saves pending title changes before an instruction action, because the reload at its end would
// overwrite them. Nothing happens when the title is not being edited or when titulo_devolucao is
// set.
void TF_Titulo_Receber_Novo_Detalhe::gravaTituloAntesInstrucao() {
    if (!editando() || titulo_devolucao) return;
    // An unchanged row is not saved, so opening the instruction editor alone does not write the
    // title.
    if (RegistroAlterado(MainTable)) Grava();
    if (!editando()) MainTable->Edit();
}

namespace {

// The instruction editor on the title's instruction query: the title-row
// refresh and the instruction's change to the title run in its transaction;
// afterwards the list is read again and the row shows what is stored, also
// when the save failed.
template <typename Passo>
void comInstrucao(TF_Titulo_Receber_Novo_Detalhe& d, Passo passo) {
    // The reload sits in a destructor so that it runs both after a normal end and while an
    // exception from passo is on its way out. The empty catch is needed there: an exception
    // leaving a destructor during unwinding would end the program.
    struct Depois {
        TF_Titulo_Receber_Novo_Detalhe& d;
        ~Depois() {
            try {
                d.AbreInstrucoes();
                d.RecarregaTituloReceber();
            } catch (...) {
            }
        }
    } depois{d};
    passo();
}

}  // namespace

// Adds an instruction: saves the title's pending changes, runs the editor, applies the effect in
// the commit, then reloads and sets the locks that the new instruction brings.
void TF_Titulo_Receber_Novo_Detalhe::b_add_instrucaoClick(QObject*) {
    if (!MainTable) return;
    if (editando() && !titulo_devolucao && RegistroAlterado(MainTable)) {
        Grava();
        if (!editando()) MainTable->Edit();
    }
    Instrucao->Titulo = MainTable;
    // The handler is replaced on every click, since adding, changing and deleting have different
    // effects. excluindo tells a deletion from a save; the effect of a deletion is taken back,
    // that of a new row applied, and a row that was merely changed leads to the reload alone.
    Instrucao->OnCommit = [this](int excluindo) {
        hostdb::Session& s = sessao();
        if (excluindo)
            receivables::AplicaEfeitoInstrucao(s, valor("CHAVE"), instrucaoExcluida_[0], instrucaoExcluida_[1], true);
        else if (instrucaoNova_)
            receivables::AplicaEfeitoInstrucao(s, valor("CHAVE"), Q_Instrucao->FieldByName("CODIGO_INSTRUCAO_COBRANCA")->Value(),
                                               Q_Instrucao->FieldByName("COMPLEMENTO")->Value(), false);
        RecarregaTituloReceber();
    };
    comInstrucao(*this, [this] { Instrucao->NovoRegistro(Q_Instrucao); });
    // An updated value of exactly zero marks a full rebate, and FormClose then runs the list's
    // search again. The test for empty comes first because an empty field would also read as 0.
    if (!vazio(valor("VALOR_ATUALIZADO")) && valor("VALOR_ATUALIZADO").toDouble() == 0) gerou_abatimento_integral = 1;
    // An instruction just added can lock the discount or the local company, so both are worked out
    // again from the database.
    AplicaSwitchesInstrucao();
    if (!editando()) MainTable->Edit();
}

// Changing an instruction does not apply its effect again: the commit handler here reloads the
// title row and does nothing else.
void TF_Titulo_Receber_Novo_Detalhe::b_mod_InstrucaoClick(QObject*) {
    if (!MainTable || !Q_Instrucao->Active() || Q_Instrucao->IsEmpty()) return;
    gravaTituloAntesInstrucao();
    Instrucao->Titulo = MainTable;
    Instrucao->OnCommit = [this](int) { RecarregaTituloReceber(); };
    comInstrucao(*this, [this] { Instrucao->AlteraRegistro(Q_Instrucao); });
    if (!editando()) MainTable->Edit();
}

void TF_Titulo_Receber_Novo_Detalhe::b_del_instrucaoClick(QObject*) {
    if (!MainTable || !Q_Instrucao->Active() || Q_Instrucao->IsEmpty()) return;
    hostdb::Session& s = sessao();
    // The right to delete is asked before the title is saved, so a refusal leaves both the title
    // and the instruction as they were.
    if (const auto r = receivables::DireitoExcluirInstrucao(s, Q_Instrucao->FieldByName("CODIGO_INSTRUCAO_COBRANCA")->Value())) {
        receivables::MostraRecusa(*r);
        return;
    }
    // Unsaved changes of the title would be lost to the refresh: saved first.
    gravaTituloAntesInstrucao();
    Instrucao->Titulo = MainTable;
    // Takes the effect back with the values Q_InstrucaoBeforeDelete kept, then reloads. Both
    // happen during the commit, so the row shows the title without the instruction.
    Instrucao->OnCommit = [this](int excluindo) {
        if (excluindo)
            receivables::AplicaEfeitoInstrucao(sessao(), valor("CHAVE"), instrucaoExcluida_[0], instrucaoExcluida_[1], true);
        RecarregaTituloReceber();
    };
    comInstrucao(*this, [this] { Instrucao->ExcluiRegistro(Q_Instrucao); });
    // Removing the last instruction of a kind frees the field it had locked.
    AplicaSwitchesInstrucao();
    if (!editando()) MainTable->Edit();
}

// Opens the note of the current instruction for reading; a row without a note opens nothing. The
// memo is set read-only each time, whatever state an earlier use left it in.
void TF_Titulo_Receber_Novo_Detalhe::DBGrid2DblClick(QObject*) {
    if (!Q_Instrucao->Active() || Q_Instrucao->IsEmpty() || vazio(Q_Instrucao->FieldByName("OBSERVACAO")->Value())) return;
    ObservacaoInstrucao->DBMemo1->setReadOnly(true);
    ObservacaoInstrucao->ShowModal();
}

// ---- the editing rules

void TF_Titulo_Receber_Novo_Detalhe::aplica(const receivables::Controles& controles) {
    // Carries out what the rules collected. Each property is optional, and one that no rule set
    // leaves the control as it is. Enabling works for every widget, while read-only and colour
    // reach edits alone; a name without a control on this form is passed over.
    for (const auto& [nome, e] : controles) {
        // The detail's own control, not one of a dialog it owns.
        QWidget* w = nullptr;
        for (QWidget* c : findChildren<QWidget*>(nome))
            if (c->window() == this) w = c;
        if (!w) continue;
        if (e.habilitado) w->setEnabled(*e.habilitado);
        if (auto* c = qobject_cast<ui::CustomEdit*>(w)) {
            if (e.somenteLeitura) c->setReadOnly(*e.somenteLeitura);
            if (e.cor) c->setColor(corDe(*e.cor));
        }
    }
}

// An instruction of kind "L" on the title locks the local company and one of kind "T" the
// discount. Both are asked from the database, so the result does not depend on which row the grid
// stands on.
void TF_Titulo_Receber_Novo_Detalhe::AplicaSwitchesInstrucao() {
    if (!MainTable) return;
    hostdb::Session& s = sessao();
    receivables::Controles r;
    receivables::HabilitaEmpresaLocal(!receivables::PossuiInstrucaoCampo(s, valor("CHAVE"), "L"), r);
    receivables::HabilitaDesconto(!receivables::PossuiInstrucaoCampo(s, valor("CHAVE"), "T"), r);
    aplica(r);
}

// Opens or locks the title's fields as one block. The context comes from the database and the row;
// the two facts that only the list knows are added here before the rule runs.
void TF_Titulo_Receber_Novo_Detalhe::HabilitaEdicaoTitulo(bool habilita) {
    if (!MainTable) return;
    receivables::ContextoEdicao c = receivables::LeContextoEdicao(sessao(), *MainTable);
    c.telaNotaSaida = Lista && Lista->F_Faturamento_Nota_Saida;
    c.adiantamentoFornecedorDetalhe = Lista && Lista->AdiantamentoFornecedorDetalhe;
    receivables::Controles r;
    receivables::HabilitaEdicaoTitulo(c, habilita, r);
    aplica(r);
}

// Collects the rules in one map and applies it once, then sets what the map does not cover, and
// last the locks that override all the rest. MainTable must be set, as FormShow makes sure. The
// fields have to be freed before the call, because a property that no rule sets keeps its present
// state.
void TF_Titulo_Receber_Novo_Detalhe::AplicaRegrasEdicao() {
    using namespace receivables;
    hostdb::Session& s = sessao();
    ContextoEdicao c = LeContextoEdicao(s, *MainTable);
    c.consulta = Lista && Lista->consulta;
    c.adiantamentoFornecedorDetalhe = Lista && Lista->AdiantamentoFornecedorDetalhe;
    c.telaNotaSaida = Lista && Lista->F_Faturamento_Nota_Saida;
    const QVariant chave = valor("CHAVE");
    Controles r;
    // Gives the state a control will have: what an earlier rule put in the map, or else its
    // present state. The widget alone would be out of date, since the map has not been applied
    // yet.
    auto habilitado = [&](const char* nome, QWidget* w) {
        const auto i = r.find(QString::fromLatin1(nome));
        return i != r.end() && i->second.habilitado ? *i->second.habilitado : w->isEnabled();
    };
    // Discount and its date.
    const bool desconto = !PossuiInstrucaoCampo(s, chave, "T");
    // The discount goes first because the rule for its date depends on whether it is enabled. The
    // date is cleared only in an edit state and only when it holds something, so viewing a title
    // does not change it.
    HabilitaDesconto(desconto, r);
    if (AjustaDataDesconto(desconto, valor("DESCONTO"), r) && editando() && !vazio(valor("DATA_DESCONTO")))
        poe("DATA_DESCONTO", QVariant());
    // State and origin; the bank of a typed title.
    RegraEstadoOrigem(c, r);
    if (c.origem == "D" && !vazio(valor("ID_ESPECIE_COBRANCA"))) {
        // The bank rule for a typed title depends on the type of its collection kind. A kind that
        // is not found gives an empty type.
        auto q = s.prepare("SELECT TIPO FROM KARVO_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :E");
        q->bind("E", valor("ID_ESPECIE_COBRANCA"));
        q->execute();
        const QString tipo = q->next() ? q->value(0).toString() : QString();
        q.reset();
        RegraBancoOrigemD(c, tipo, vazio(valor("BANCO_CORRESPONDENTE")), r);
    }
    // The number of an integrated title.
    if (RetornaConfiguracao("CALCULO_FATURAMENTO").toString().trimmed().toUpper() == "METODO_C") {
        // Read from the table and not from the row. A title counts as integrated when it has a
        // record number, or when it has an integration date and origin "F". With no record number,
        // a date and origin "D" it does not.
        auto q = s.prepare("SELECT NUMERO_RECNO_DATAFLEX, DATA_INTEGRACAO, ORIGEM FROM KARVO_FIN.titulo_receber "
                           " WHERE SEQUENCIAL_TITULO_RECEBER = :T");
        q->bind("T", chave);
        q->execute();
        if (q->next())
            RegraNumero(c, !vazio(q->value(0)) || (!vazio(q->value(1)) && q->value(2).toString() == "F"), r);
    }
    if (AdrockDBRadioGroup1->ItemIndex() == 0) RegraEmitente(c, RetornaConfiguracao("UTILIZA_EMITENTE_TITULO").toInt() != 0, r);
    // Receipts of any source lock the currency.
    const bool recebido = (Q_Baixa->Active() && !Q_Baixa->IsEmpty()) || PossuiRecebimentos(s, chave);
    // The currency rule gets the state b_indice will have after the rules before it, not the one
    // on screen.
    RegraMoeda(c, habilitado("b_indice", b_indice), recebido, r);
    // Asked only for a stored title, since a row still being inserted has no dependent records.
    if (MainTable->State() == dsEdit)
        RegraRessarcimento(!s.scalar("SELECT 1 FROM KARVO_FIN.Adiantamento_Resarcimento WHERE sequencial_titulo_receber = :T",
                                     {{"T", chave}})
                                .isNull(),
                           r);
    HabilitaEmpresaLocal(!PossuiInstrucaoCampo(s, chave, "L"), r);
    if (valor("SEQUENCIAL_ROMANEIO").toDouble() > 0) RegraRomaneio(r);
    aplica(r);
    // The origin items are enabled one by one, outside the map. Their number is passed in because
    // the "Mensalidades" item exists only under one setting.
    const std::vector<bool> itens = ItensOrigem(c, int(AdrockDBRadioGroup1->Items().size()));
    for (int i = 0; i < int(itens.size()); ++i)
        if (auto* b = AdrockDBRadioGroup1->button(i)) b->setEnabled(itens[std::size_t(i)]);
    // Issue date.
    const bool emissao = receivables::habilitarDataEmissao(s, *MainTable);
    // Comes after aplica, so for this date the result of habilitarDataEmissao wins over anything
    // the rules had set.
    DBDateEdit_Emissao->setEnabled(emissao);
    DBDateEdit_Emissao->setReadOnly(!emissao);
    DBDateEdit_Emissao->setColor(emissao ? clWindow : clBtnFace);
    // A typed title sent for approval is locked.
    if (valor("MANUAL").toInt() == 1 && c.origem == "D" && valor("SITUACAO_APROVACAO").toString() != "P") {
        // A second map, applied after the first, so that the lock overrides whatever the rules
        // above had opened.
        Controles t;
        receivables::HabilitaEdicaoTitulo(c, false, t);
        aplica(t);
    } else if (Lista && Lista->ConsultaParametrosCobranca) {
        // Opened from the collection parameters, the form is for looking only. Everything is
        // disabled, then the way out is enabled again; the order of these two steps matters.
        HabilitaControles(this, false);
        for (TSpeedButton* b : {btnEnvia, btnNovoBoleto, btnSubstituirBoleto, btnComplementar}) b->setEnabled(false);
        B_Sair->setEnabled(true);
    }
}

// Focuses the first usable field in the order of this list, which is not the order on screen. The
// display-only fields in it, such as DBEdit_NotaSaida, were built without focus and are passed
// over. When no field qualifies, the focus stays where it is.
void TF_Titulo_Receber_Novo_Detalhe::FocaPrimeiroCampo() {
    for (QWidget* w : std::initializer_list<QWidget*>{
             DBEdit11, DBEdit30, DBEdit12, DBEdit1, DBEdit2, DBEdit14, DBEdit16, DBEdit3, DBEdit15, DBEdit8, DBEdit27,
             DBEdit17, Txt_BancoCorrespondente, Txt_ContaCorrespondente, DBEdit_NotaSaida, DBEdit_EspecieNota,
             DBEdit_SerieNota, DBEdit13, DBEdit4, DBEdit5, DBEdit6}) {
        auto* e = qobject_cast<ui::CustomEdit*>(w);
        if (!w->isVisible() || !w->isEnabled() || w->focusPolicy() == Qt::NoFocus || (e && e->ReadOnly())) continue;
        w->setFocus();
        return;
    }
}

// The discount's date is opened while the discount is being typed; DBEdit7Exit then closes or
// clears it according to the value entered.
void TF_Titulo_Receber_Novo_Detalhe::DBEdit7Enter(QObject*) {
    DBDateEdit4->setReadOnly(false);
    DBDateEdit4->setColor(clWindow);
}

// Also runs when the exchange value is left, as the constructor wires both edits to it. An empty
// discount becomes 0 first, so the rule for the date gets a number; when the rule asks for it, a
// date still present is cleared.
void TF_Titulo_Receber_Novo_Detalhe::DBEdit7Exit(QObject*) {
    if (!editando()) return;
    if (vazio(valor("DESCONTO"))) poe("DESCONTO", 0);
    receivables::Controles r;
    if (receivables::AjustaDataDesconto(DBEdit7->isEnabled(), valor("DESCONTO"), r) && !vazio(valor("DATA_DESCONTO")))
        poe("DATA_DESCONTO", QVariant());
    aplica(r);
}
