// The title detail's "Observações" (rows of day, note, series and value,
// written with the title) and "Comentários" (collection follow-up comments,
// written by the follow-up dialog) tabs.
#include "receivables/titles/detail/titulo_receber_novo_detalhe.h"

#include "receivables/comments/acompanhamento_titulo_receber.h"
#include "receivables/comments/comentarios_titulo.h"
#include "receivables/titles/detail/grade_detalhe.h"
#include "receivables/titles/list/titulo_receber_novo.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/layout_helpers.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>
#include <ui/services.h>

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

using receivables::detalhe::grade;

// Dereferences the handle with no check, so DataModule_Library and its Database1 must already
// exist when a comment's deletion is asked for.
hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }
// True for a pending edit or insert, false for a null dataset or another state. Callers use it to
// decide whether a Post is due or an Edit still has to be started.
bool emEdicao(const TDataSet* d) { return d && (d->State() == dsEdit || d->State() == dsInsert); }

// The table's numbered columns are renamed here to DIA, N_NOTA, SERIE and VALOR. The grid columns,
// the field lookups and the parameters of the insert and update below rely on these aliases, so a
// renamed alias has to change in all of them.
const char kSqlObservacao[] =
    "SELECT ID_TITULO_RECEBER_OBSERVACAO, SEQUENCIAL_TITULO_RECEBER, OBSERVACAO1 DIA, OBSERVACAO2 N_NOTA, "
    "       OBSERVACAO3 SERIE, OBSERVACAO4 VALOR "
    "  FROM KARVO_FIN.TITULO_RECEBER_OBSERVACAO WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL "
    " ORDER BY ID_TITULO_RECEBER_OBSERVACAO";
const char kInsereObservacao[] =
    "INSERT INTO KARVO_FIN.TITULO_RECEBER_OBSERVACAO (ID_TITULO_RECEBER_OBSERVACAO, SEQUENCIAL_TITULO_RECEBER, "
    "OBSERVACAO1, OBSERVACAO2, OBSERVACAO3, OBSERVACAO4) "
    "VALUES (:ID_TITULO_RECEBER_OBSERVACAO, :SEQUENCIAL_TITULO_RECEBER, :DIA, :N_NOTA, :SERIE, :VALOR)";
// The OLD_ prefix asks the update object for the field's value from before the edit, so the row is
// found by the key it was read with.
const char kAlteraObservacao[] =
    "UPDATE KARVO_FIN.TITULO_RECEBER_OBSERVACAO SET SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER, "
    "OBSERVACAO1 = :DIA, OBSERVACAO2 = :N_NOTA, OBSERVACAO3 = :SERIE, OBSERVACAO4 = :VALOR "
    "WHERE ID_TITULO_RECEBER_OBSERVACAO = :OLD_ID_TITULO_RECEBER_OBSERVACAO";
const char kExcluiObservacao[] =
    "DELETE FROM KARVO_FIN.TITULO_RECEBER_OBSERVACAO WHERE ID_TITULO_RECEBER_OBSERVACAO = "
    ":OLD_ID_TITULO_RECEBER_OBSERVACAO";

// The whole text is read and written; the grid shows its first 200 characters.
const char kSqlComentario[] =
    "SELECT ID_COMENTARIO_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER, DATA_OCORRENCIA, COMENTARIO, "
    "       SUBSTR(COMENTARIO, 1, 200) COMENTARIO_GRADE, DATA_PROX_OCORRENCIA, USUARIO, "
    "       ID_OCORRENCIA_TITULO_RECEBER, SEQUENCIAL_CHEQUE_PRE "
    "  FROM KARVO_FIN.COMENTARIO_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER "
    " ORDER BY DATA_OCORRENCIA DESC, ID_COMENTARIO_TITULO_RECEBER DESC";
// COMENTARIO_GRADE is left out here and in the update because the select computes it. What is
// stored is the full COMENTARIO.
const char kInsereComentario[] =
    "INSERT INTO KARVO_FIN.COMENTARIO_TITULO_RECEBER (ID_COMENTARIO_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER, "
    "DATA_OCORRENCIA, COMENTARIO, DATA_PROX_OCORRENCIA, USUARIO, ID_OCORRENCIA_TITULO_RECEBER, SEQUENCIAL_CHEQUE_PRE) "
    "VALUES (:ID_COMENTARIO_TITULO_RECEBER, :SEQUENCIAL_TITULO_RECEBER, :DATA_OCORRENCIA, :COMENTARIO, "
    ":DATA_PROX_OCORRENCIA, :USUARIO, :ID_OCORRENCIA_TITULO_RECEBER, :SEQUENCIAL_CHEQUE_PRE)";
// The key is both assigned and searched for: the plain parameter carries the current value, and
// the OLD_ one the value as read.
const char kAlteraComentario[] =
    "UPDATE KARVO_FIN.COMENTARIO_TITULO_RECEBER SET ID_COMENTARIO_TITULO_RECEBER = :ID_COMENTARIO_TITULO_RECEBER, "
    "SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER, DATA_OCORRENCIA = :DATA_OCORRENCIA, "
    "COMENTARIO = :COMENTARIO, DATA_PROX_OCORRENCIA = :DATA_PROX_OCORRENCIA, USUARIO = :USUARIO, "
    "ID_OCORRENCIA_TITULO_RECEBER = :ID_OCORRENCIA_TITULO_RECEBER, SEQUENCIAL_CHEQUE_PRE = :SEQUENCIAL_CHEQUE_PRE "
    "WHERE ID_COMENTARIO_TITULO_RECEBER = :OLD_ID_COMENTARIO_TITULO_RECEBER";
const char kExcluiComentario[] =
    "DELETE FROM KARVO_FIN.COMENTARIO_TITULO_RECEBER WHERE ID_COMENTARIO_TITULO_RECEBER = "
    ":OLD_ID_COMENTARIO_TITULO_RECEBER";

// The first text of each entry has to be a column name of kSqlObservacao, including its aliases,
// for the grid to find the field.
const fw::GridColumn kColunasObservacao[] = {
    {"DIA", {"Dia"}, 70}, {"N_NOTA", {"Nota Nº"}, 120}, {"SERIE", {"Série"}, 60}, {"VALOR", {"Valor"}, 110},
};
const fw::GridColumn kColunasComentario[] = {
    {"DATA_OCORRENCIA", {"Data"}, 130},
    {"COMENTARIO_GRADE", {"Comentário"}, 480},
    {"DATA_PROX_OCORRENCIA", {"Próx. Acompanhamento"}, 140},
    {"USUARIO", {"Usuário"}, 90},
};

// The fixed width keeps the three buttons of each tab equal whatever their caption length.
TSpeedButton* botao(QWidget* pai, const char* nome, const char* texto) {
    auto* b = new TSpeedButton(pai, QString::fromUtf8(texto));
    b->setObjectName(nome);
    b->setFixedWidth(90);
    return b;
}

}  // namespace

// Builds both tabs without opening a query; AbreObservacoes and AbreComentarios do that once a
// title key is known. The order counts: the data sources come first because the grids and the
// follow-up dialog receive them, and the handlers come last, when the buttons they belong to
// exist.
void TF_Titulo_Receber_Novo_Detalhe::criaComentarios() {
    // Creates one query with its update object and data source and hands them back through the
    // reference parameters. With cached updates on, a Post stays in memory until ApplyUpdates runs
    // the insert, update or delete text given here. The update object's name swaps the
    // two-character prefix: "Q_Observacao" gives "Upd_Observacao". Data sources are named by the
    // caller, since their prefixes differ in case.
    auto consulta = [&](TQuery*& q, TUpdateSQL*& u, TDataSource*& ds, const char* nome, const char* sql,
                        const char* ins, const char* alt, const char* exc) {
        q = new TQuery(this);
        q->setObjectName(nome);
        q->setDatabaseName("Data_Base");
        q->SQL().setText(QString::fromUtf8(sql));
        q->setCachedUpdates(true);
        u = new TUpdateSQL(this);
        u->setObjectName(QStringLiteral("Upd_") + QString::fromLatin1(nome).mid(2));
        u->InsertSQL().setText(QString::fromUtf8(ins));
        u->ModifySQL().setText(QString::fromUtf8(alt));
        u->DeleteSQL().setText(QString::fromUtf8(exc));
        q->setUpdateObject(u);
        ds = new TDataSource(this);
        ds->setDataSet(q);
    };
    consulta(Q_Observacao, Upd_Observacao, DS_Observacao, "Q_Observacao", kSqlObservacao, kInsereObservacao,
             kAlteraObservacao, kExcluiObservacao);
    DS_Observacao->setObjectName("DS_Observacao");
    // Set again after each open, when the result's fields can be looked up. The mask groups
    // thousands and keeps two decimals, so 0 shows as 0.00.
    Q_Observacao->AfterOpen = [](TDataSet* d) { d->FieldByName("VALOR")->setDisplayFormat("##,###,##0.00"); };
    // The key is drawn as soon as the row is started, so a row dropped later leaves a gap in the
    // sequence. CHAVE is also read at this moment, which is why b_add_pagarClick saves a new title
    // before it appends.
    Q_Observacao->AfterInsert = [this](TDataSet* d) {
        d->FieldByName("ID_TITULO_RECEBER_OBSERVACAO")->setValue(ProximaSequencia("KARVO_FIN.SQ_TITULO_RECEBER_OBSERVACAO"));
        d->FieldByName("SEQUENCIAL_TITULO_RECEBER")->setValue(valor("CHAVE"));
    };
    // An incomplete row never reaches the database.
    Q_Observacao->AfterPost = [](TDataSet* d) {
        // The check looks at DIA and VALOR; a missing N_NOTA or SERIE does not by itself drop the
        // row. It runs after edits too, so a stored row whose new values are refused becomes a
        // cached deletion, sent with the next ApplyUpdates.
        if (!receivables::ObservacaoCompleta(d->FieldByName("DIA")->Value(), d->FieldByName("VALOR")->Value()))
            d->Delete();
    };
    consulta(Q_Comentario, Upd_Comentario, Ds_Comentario, "Q_Comentario", kSqlComentario, kInsereComentario,
             kAlteraComentario, kExcluiComentario);
    Ds_Comentario->setObjectName("Ds_Comentario");
    // Fills what the user does not type. USUARIO matters later: b_Mod_ComentarioClick and
    // b_Del_comentarioClick compare it with the current user to decide who may change or remove
    // the comment.
    Q_Comentario->AfterInsert = [this](TDataSet* d) {
        d->FieldByName("ID_COMENTARIO_TITULO_RECEBER")->setValue(ProximaSequencia("KARVO_FIN.SQ_COMENTARIO_TITULO_RECEBER"));
        d->FieldByName("DATA_OCORRENCIA")->setValue(hostdb::clock::now());
        d->FieldByName("USUARIO")->setValue(UsuarioAtual());
        d->FieldByName("SEQUENCIAL_TITULO_RECEBER")->setValue(valor("CHAVE"));
    };

    auto* h3 = new QHBoxLayout(TabSheet3);
    h3->setContentsMargins(6, 6, 6, 6);
    DBGrid3 = grade(TabSheet3, "DBGrid3", DS_Observacao, kColunasObservacao, true);
    // Notes are typed straight into this grid, whereas comments go through the follow-up dialog.
    DBGrid3->setReadOnly(false);
    h3->addWidget(DBGrid3, 1);
    auto* b3 = new QVBoxLayout;
    b_add_pagar = botao(TabSheet3, "b_add_pagar", "Adiciona");
    b_modifica_pagar = botao(TabSheet3, "b_modifica_pagar", "Modifica");
    b_exclui_pagar = botao(TabSheet3, "b_exclui_pagar", "Exclui");
    for (TSpeedButton* b : {b_add_pagar, b_modifica_pagar, b_exclui_pagar}) b3->addWidget(b);
    b3->addStretch(1);
    h3->addLayout(b3);

    auto* h6 = new QHBoxLayout(TabSheet6);
    h6->setContentsMargins(6, 6, 6, 6);
    DBGrid4 = grade(TabSheet6, "DBGrid4", Ds_Comentario, kColunasComentario);
    DBGrid4->setToolTip(QString::fromUtf8("Duplo clique para visualizar o comentário"));
    h6->addWidget(DBGrid4, 1);
    auto* b6 = new QVBoxLayout;
    b_add_adiciona = botao(TabSheet6, "b_add_adiciona", "Adiciona");
    b_Mod_Comentario = botao(TabSheet6, "b_Mod_Comentario", "Modifica");
    b_Mod_Comentario->setToolTip(
        QString::fromUtf8("O comentário só poderá ser alterado pelo mesmo usuário que criou."));
    b_Del_comentario = botao(TabSheet6, "b_Del_comentario", "Exclui");
    b_Del_comentario->setToolTip(
        QString::fromUtf8("A exclusão só será possível caso os paramêtros de venda estejam configurados."));
    for (TSpeedButton* b : {b_add_adiciona, b_Mod_Comentario, b_Del_comentario}) b6->addWidget(b);
    b6->addStretch(1);
    h6->addLayout(b6);

    // Both names point to one dialog, bound to Ds_Comentario, so it works on the same current row
    // as DBGrid4.
    Acompanhamento = new TF_Acompanhamento_Titulo_Receber(this, Ds_Comentario);
    F_Acompanhamento_Titulo_Receber = Acompanhamento;

    b_add_pagar->OnClick = [this](QObject* s) { b_add_pagarClick(s); };
    b_modifica_pagar->OnClick = [this](QObject* s) { b_modifica_pagarClick(s); };
    b_exclui_pagar->OnClick = [this](QObject* s) { b_exclui_pagarClick(s); };
    b_add_adiciona->OnClick = [this](QObject* s) { b_add_adicionaClick(s); };
    b_Mod_Comentario->OnClick = [this](QObject* s) { b_Mod_ComentarioClick(s); };
    b_Del_comentario->OnClick = [this](QObject* s) { b_Del_comentarioClick(s); };
    // Goes through the button's click so the author check applies here too. The guard keeps a
    // double click on an empty grid silent; without it the handler would find no author and show
    // its refusal message.
    DBGrid4->OnDblClick = [this](QObject*) {
        if (Q_Comentario->Active() && !Q_Comentario->IsEmpty()) b_Mod_Comentario->Click();
    };
}

// A new parameter value takes effect when the query is opened again, hence close, set, open. Call
// it again whenever CHAVE changes, or the tab keeps the previous title's notes.
void TF_Titulo_Receber_Novo_Detalhe::AbreObservacoes() {
    Q_Observacao->Close();
    Q_Observacao->ParamByName("SEQUENCIAL")->setValue(valor("CHAVE"));
    Q_Observacao->Open();
}

// Same sequence as AbreObservacoes, but this query names its parameter SEQUENCIAL_TITULO_RECEBER
// rather than SEQUENCIAL.
void TF_Titulo_Receber_Novo_Detalhe::AbreComentarios() {
    Q_Comentario->Close();
    Q_Comentario->ParamByName("SEQUENCIAL_TITULO_RECEBER")->setValue(valor("CHAVE"));
    Q_Comentario->Open();
}

// Sends the cached notes to the database without clearing the cache; Grava does that afterwards. A
// tab that was never opened has nothing to send.
void TF_Titulo_Receber_Novo_Detalhe::AplicaObservacoes() {
    if (!Q_Observacao->Active()) return;
    // A row still being typed is not in the cache yet. Posting it first includes it and also fires
    // AfterPost, which removes an incomplete row before ApplyUpdates can send it.
    if (emEdicao(Q_Observacao)) Q_Observacao->Post();
    Q_Observacao->ApplyUpdates();
}

// The base save runs first. If it throws, CommitUpdates is not reached and the cached notes stay
// pending, so a later save can send them again. With titulo_devolucao set the cache is not cleared
// here.
void TF_Titulo_Receber_Novo_Detalhe::Grava() {
    TF_DetailGrid2::Grava();
    // Written in the title's transaction: the cache is cleared once it stands.
    if (Q_Observacao->Active() && !titulo_devolucao) Q_Observacao->CommitUpdates();
}

// Notes carry the title's key, so a title still being inserted is saved first, put back into edit
// and its notes reopened under the current CHAVE. With titulo_devolucao set there is no save: the
// title stays in insert, which already counts as editing, and no Edit is issued. For a title not
// in insert, AbreObservacoes must have run before.
void TF_Titulo_Receber_Novo_Detalhe::b_add_pagarClick(QObject*) {
    if (MainTable && MainTable->State() == dsInsert) {
        if (!titulo_devolucao) Grava();
        if (!emEdicao(MainTable)) MainTable->Edit();
        AbreObservacoes();
    }
    Q_Observacao->Append();
    DBGrid3->setFocus();
}

void TF_Titulo_Receber_Novo_Detalhe::b_modifica_pagarClick(QObject*) {
    // With no row there is nothing to edit; the grid still takes the focus.
    if (!Q_Observacao->IsEmpty()) Q_Observacao->Edit();
    DBGrid3->setFocus();
}

// No question: the deletion is written at once.
void TF_Titulo_Receber_Novo_Detalhe::b_exclui_pagarClick(QObject*) {
    if (!Q_Observacao->Active() || Q_Observacao->IsEmpty()) return;
    // Delete just marks the row in the cache and ApplyUpdates sends it, along with other note
    // changes still pending there. CommitUpdates then clears the cache, except with
    // titulo_devolucao set, as in Grava.
    Q_Observacao->Delete();
    Q_Observacao->ApplyUpdates();
    if (!titulo_devolucao) Q_Observacao->CommitUpdates();
}

// The dialog gets the query itself, so a row it inserts there receives its key, date, user and
// title from the AfterInsert handler.
void TF_Titulo_Receber_Novo_Detalhe::b_add_adicionaClick(QObject*) {
    Acompanhamento->NovoRegistro(Q_Comentario);
}

// The author stays empty when the query is closed, has no rows or the comment has no user. Those
// cases are refused with the same message as a comment written by somebody else.
void TF_Titulo_Receber_Novo_Detalhe::b_Mod_ComentarioClick(QObject*) {
    const QString autor =
        Q_Comentario->Active() && !Q_Comentario->IsEmpty() ? Q_Comentario->FieldByName("USUARIO")->AsString() : QString();
    if (autor.isEmpty() || !receivables::PodeAlterarComentario(autor, UsuarioAtual())) {
        Application.MessageBox(receivables::kComentarioSoDoAutor, QString::fromUtf8("Mensagem do Sistema"),
                               MB_ICONINFORMATION | MB_OK);
        return;
    }
    Acompanhamento->AlteraRegistro(Q_Comentario);
}

void TF_Titulo_Receber_Novo_Detalhe::b_Del_comentarioClick(QObject*) {
    // Unlike the edit button, this one leaves silently when there is no comment to act on.
    if (!Q_Comentario->Active() || Q_Comentario->IsEmpty()) return;
    // Besides author and current user, the decision receives the title's company and the session,
    // so deletion can depend on the company's settings as the button's tooltip announces.
    if (!receivables::PodeExcluirComentario(sessao(), valor("CODIGO_EMPRESA"),
                                            Q_Comentario->FieldByName("USUARIO")->AsString(), UsuarioAtual())) {
        Application.MessageBox(receivables::kComentarioSemExclusao, QString::fromUtf8("Mensagem do Sistema"),
                               MB_ICONINFORMATION | MB_OK);
        return;
    }
    Acompanhamento->ExcluiRegistro(Q_Comentario, true, mrYes);
}
