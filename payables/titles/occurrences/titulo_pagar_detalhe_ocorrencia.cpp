/*
 * Drives the recording, listing and deletion of a title's occurrences inside the title editor. The
 * page owns the query and its events; the dialog edits the current row of that same dataset, and
 * the viewer shows one observation in full. Adding saves the title where needed, runs the dialog,
 * then reloads the title and reopens the list; deletion follows the same path after its rights
 * checks. Validation hangs on the dataset's BeforePost and BeforeDelete, which stop the operation
 * with Abort() after showing the refusal.
 */
#include "payables/titles/occurrences/titulo_pagar_detalhe_ocorrencia.h"

#include "payables/titles/conjuntos_titulo.h"
#include "payables/titles/cost_split/titulo_pagar_detalhe_custo.h"
#include "payables/titles/editor/titulo_pagar_detalhe.h"
#include "payables/titles/list/titulo_pagar.h"
#include "payables/titles/occurrences/ocorrencias_titulo.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/grid_columns.h"
#include "framework/forms/layout_helpers.h"
#include "framework/routines/u_karvo_lookups.h"
#include "framework/search/pesquisa_global5.h"

#include <data/data.h>
#include <data/format.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }
// A null dataset counts as not being edited, so callers may pass MainTable before it is assigned.
bool editando(const TDataSet* d) { return d && (d->State() == dsEdit || d->State() == dsInsert); }

// The outer joins keep an occurrence in the list when its kind or its logistics record is missing.
// The joined columns serve display and checks and are absent from the write statements.
// OBSERVACAO_MOSTRAR is the first 250 characters for the grid, while OBSERVACAO carries the whole
// text for the memo and the viewer.
const char* kSqlOcorrencias =
    "SELECT H.ID_HISTORICO_OCORRENCIA, H.SEQUENCIAL_TITULO_PAGAR, H.ID_OCORRENCIA_PAGAR, H.DATA, H.COMPLEMENTO,\n"
    "       H.OBSERVACAO, H.USUARIO, H.DATA_CRIACAO, H.SEQUENCIAL_NOTA_ENTRADA, H.ORIGEM,\n"
    "       O.DESCRICAO DESCRICAO_OCORRENCIA, O.CAMPO_MODIFICACAO, SUBSTR(H.OBSERVACAO, 1, 250) OBSERVACAO_MOSTRAR,\n"
    "       L.ID_OCORRENCIA_LOGISTICA\n"
    "  FROM KARVO_FIN.HISTORICO_OCORRENCIA H\n"
    "  LEFT JOIN KARVO_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR\n"
    "  LEFT JOIN KARVO_FIN.OCORRENCIA_LOGISTICA L ON L.ID_HISTORICO_OCORRENCIA = H.ID_HISTORICO_OCORRENCIA\n"
    " WHERE H.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar\n"
    " ORDER BY H.DATA_CRIACAO, H.SEQUENCIAL_TITULO_PAGAR";

const fw::GridColumn kColunas[] = {
    {"ID_HISTORICO_OCORRENCIA", {"Id"}, 60},     {"DATA", {"Data"}, 90},
    {"USUARIO", {"Usuário"}, 90},                {"ID_OCORRENCIA_PAGAR", {"Ocorrência"}, 80},
    {"DESCRICAO_OCORRENCIA", {"Descrição"}, 220}, {"COMPLEMENTO", {"Complemento"}, 140},
    {"OBSERVACAO_MOSTRAR", {"Observação"}, 300},
};

}  // namespace

// ---- the occurrence dialog ------------------------------------------------------

TF_Titulo_Pagar_Detalhe_Ocorrencia::TF_Titulo_Pagar_Detalhe_Ocorrencia(TF_Titulo_Pagar_Detalhe* editor,
                                                                       TDataSource* ds)
    : TF_DetailGrid2(editor), editor_(editor) {
    setObjectName("F_Titulo_Pagar_Detalhe_Ocorrencia");
    setCaption(QString::fromUtf8("Detalhes Ocorrências"));
    QGridLayout* g = payables::corpoDialogo(this);
    QWidget* corpo = g->parentWidget();
    DBDateEdit1 = new TDBDateEdit(corpo);
    DBDateEdit1->setObjectName("DBDateEdit1");
    DBDateEdit1->setDataSource(ds);
    DBDateEdit1->setDataField("DATA");
    DBDateEdit1->setFixedWidth(120);
    g->addWidget(fw::label(corpo, "Label1", "Data"), 0, 0);
    g->addWidget(DBDateEdit1, 0, 1, 1, 3, Qt::AlignLeft);
    DBEdit1 = payables::campoTitulo(corpo, "DBEdit1", ds, "ID_OCORRENCIA_PAGAR", 80);
    b_ocorrencia = new TSpeedButton(corpo, "...");
    b_ocorrencia->setObjectName("b_ocorrencia");
    b_ocorrencia->setFixedWidth(24);
    DBText1 = payables::campoTitulo(corpo, "DBText1", ds, "DESCRICAO_OCORRENCIA", 0, true);
    g->addWidget(fw::label(corpo, "Label2", "Ocorrência"), 1, 0);
    g->addWidget(DBEdit1, 1, 1);
    g->addWidget(b_ocorrencia, 1, 2);
    g->addWidget(DBText1, 1, 3);
    AdrockMaskEdit1 = new TEdit(corpo);
    AdrockMaskEdit1->setObjectName("AdrockMaskEdit1");
    g->addWidget(fw::label(corpo, "Label3", "Complemento"), 2, 0);
    g->addWidget(AdrockMaskEdit1, 2, 1, 1, 3);
    DBMemo1 = new TDBMemo(corpo);
    DBMemo1->setObjectName("DBMemo1");
    DBMemo1->setDataSource(ds);
    DBMemo1->setDataField("OBSERVACAO");
    g->addWidget(fw::label(corpo, "Label4", "Observação"), 3, 0, Qt::AlignTop);
    g->addWidget(DBMemo1, 3, 1, 1, 3);
    g->setColumnStretch(3, 1);
    g->setRowStretch(3, 1);
    resize(600, 340);

    DBEdit1->OnExit = [this](QObject* s) { DBEdit1Exit(s); };
    DBEdit1->OnKeyDown = [this](QObject*, int& Key, Qt::KeyboardModifiers) {
        if (Key == Qt::Key_F3 && b_ocorrencia->isEnabled()) b_ocorrencia->Click();
    };
    b_ocorrencia->OnClick = [this](QObject* s) { b_ocorrenciaClick(s); };
    // The edit is bound to no field: every change of its text is the complement.
    AdrockMaskEdit1->OnChange = [this](QObject*) {
        // Text can change while no row is being edited, for example when the box is reset, and
        // then there is no record to write to.
        if (!MainTable || !editando(MainTable)) return;
        QString texto = AdrockMaskEdit1->Text();
        // Under the date mask the separators and blanks are dropped: "05/03/2024" is stored as
        // "05032024". A mask left unfilled becomes an empty string, which VerificaOcorrencia
        // refuses.
        if (mascaraData_) texto.remove('/').remove('_').remove(' ');
        MainTable->FieldByName("COMPLEMENTO")->setValue(texto);
    };
    DBMemo1->OnChange = [this](QObject*) {
        // The size test also ends the recursion: the shortened text has exactly 1024 characters,
        // so a change event raised by setText does nothing more.
        if (DBMemo1->Text().size() > 1024) DBMemo1->setText(DBMemo1->Text().left(1024));
    };
}

// Switches the complement box and its colour together, so that a box closed to typing also looks
// closed.
void TF_Titulo_Pagar_Detalhe_Ocorrencia::complemento(bool habilita, const QColor& cor) {
    AdrockMaskEdit1->setEnabled(habilita);
    AdrockMaskEdit1->setColor(cor);
}

// The dialog is created once with the page and shown again for later occurrences, so the mask,
// text and colour left by the previous kind are reset here. The box then stays free text until
// DBEdit1Exit reads a kind.
void TF_Titulo_Pagar_Detalhe_Ocorrencia::FormShow(QObject* Sender) {
    FirstTabField = DBDateEdit1;
    TF_DetailGrid2::FormShow(Sender);
    // Any row open for editing gets the server's current date, at midnight because the time part
    // is empty. The date box is disabled just below, so the user cannot choose another day.
    if (editando(MainTable)) MainTable->FieldByName("DATA")->setValue(QDateTime(DataHoraServidor().date(), {}));
    DBDateEdit1->setEnabled(false);
    mascaraData_ = false;
    // The mask goes before the text, since clearing the text under a date mask could leave the
    // mask's separators behind.
    AdrockMaskEdit1->setInputMask({});
    AdrockMaskEdit1->setText({});
    complemento(true, clWindow);
    if (DBEdit1->isEnabled()) DBEdit1->setFocus();
}

// Looks up the kind typed and shapes the complement box to it: date mask, a value copied from the
// title, free text, or a closed box holding ".". The description is filled last. It runs on
// leaving the code box and is also called by b_ocorrenciaClick after a choice from the search.
void TF_Titulo_Pagar_Detalhe_Ocorrencia::DBEdit1Exit(QObject*) {
    if (!MainTable || !editando(MainTable)) return;
    hostdb::Session& s = sessao();
    const payables::TipoOcorrencia t = payables::LeTipoOcorrencia(s, MainTable->FieldByName("ID_OCORRENCIA_PAGAR")->Value());
    if (t.existe) {
        // The mask of an earlier date kind has to go first, or the texts set below would be
        // squeezed into it and the change handler would strip their slashes.
        mascaraData_ = false;
        AdrockMaskEdit1->setInputMask({});
        if (t.permissaoUsuario == 0) {
            MessageDlg(payables::MensagemSemPermissaoTipo(s, t.descricao), mtError, mbOK);
            DBEdit1->setFocus();
            // The focus returns to the code and Abort() ends the handler here, so neither the
            // complement nor the description is filled for a refused kind.
            Abort();
        }
        // The title being edited, not the occurrence: MainTable of this dialog is the occurrence
        // row.
        TDataSet* titulo = editor_->MainTable;
        if (t.temComplemento == 1) {
            complemento(true, clWindow);
            if (t.tipoComplemento == "D") {
                mascaraData_ = true;
                // Nines demand digits, and the part after the semicolon makes "_" the blank that
                // the change handler removes.
                AdrockMaskEdit1->setInputMask("99/99/9999;_");
            } else if (t.tipoComplemento == "C") {
                // The box starts with the title's present number, so the user corrects the
                // existing value instead of typing it from nothing.
                if (t.campoModificacao == "U") AdrockMaskEdit1->setText(titulo->FieldByName("NUMERO_TITULO")->AsString());
                else if (t.campoModificacao == "R")
                    AdrockMaskEdit1->setText(titulo->FieldByName("NUMERO_TITULO_BANCO")->AsString());
                else if (t.campoModificacao == "G") {
                    AdrockMaskEdit1->setText(".");
                    complemento(false, clBtnFace);
                }
            } else if (t.tipoComplemento == "V") {
                AdrockMaskEdit1->setText(".");
                // The filler is also put into the field directly, so the mandatory complement is
                // met without relying on the box's change event.
                MainTable->FieldByName("COMPLEMENTO")->setValue(".");
                complemento(false, clBtnFace);
            }
        } else {
            // A kind that takes no complement gets the same filler, because VerificaOcorrencia
            // refuses an empty one for it as well.
            AdrockMaskEdit1->setText(".");
            MainTable->FieldByName("COMPLEMENTO")->setValue(".");
            complemento(false, clMenu);
        }
    }
    // An unknown or blank code clears the description, so the text of a former kind does not stay
    // beside the new code.
    MainTable->FieldByName("DESCRICAO_OCORRENCIA")->setValue(t.existe ? QVariant(t.descricao) : QVariant());
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::b_ocorrenciaClick(QObject*) {
    if (!b_ocorrencia->isEnabled()) return;
    DBEdit1->setFocus();
    // The search lists the kinds the user has permission for. A code typed by hand bypasses this
    // list, which is why DBEdit1Exit and the check before posting test the permission again.
    const QVariant v = F_PesquisaGlobal5->Open(
        QString::fromUtf8("SELECT DESCRICAO \"Descrição\", ID_OCORRENCIA_PAGAR \"Código\" FROM KARVO_FIN.OCORRENCIA_PAGAR "
                          "WHERE KARVO_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(ID_OCORRENCIA_PAGAR) = 1"),
        2, 1, 1, pgWordSearch);
    // Nothing chosen leaves the row and its state untouched.
    if (v.isNull()) return;
    if (!editando(MainTable)) MainTable->Edit();
    MainTable->FieldByName("ID_OCORRENCIA_PAGAR")->setValue(v);
    // Choosing from the search does not leave the code box, so the exit handler is called by hand
    // to set up the complement and description.
    DBEdit1Exit(DBEdit1);
}

// The focus moves to the code box before the base class starts the next record, provided the box
// can take it.
void TF_Titulo_Pagar_Detalhe_Ocorrencia::B_NovoClick(QObject* Sender) {
    if (DBEdit1->isVisible() && DBEdit1->isEnabled()) DBEdit1->setFocus();
    TF_DetailGrid2::B_NovoClick(Sender);
}

// ---- the observation viewer -----------------------------------------------------

TF_Titulo_Pagar_Ocorrencia::TF_Titulo_Pagar_Ocorrencia(QWidget* owner) : TF_Single_Form5(owner) {
    setObjectName("F_Titulo_Pagar_Ocorrencia");
    setCaption(QString::fromUtf8("Observação"));
    mObservacao = new TMemo(this);
    mObservacao->setObjectName("mObservacao");
    mObservacao->setReadOnly(true);
    mObservacao->setText({});
    fw::layoutOf(this)->addWidget(mObservacao, 1);
    resize(520, 300);
}

// ---- the page ---------------------------------------------------------------

namespace payables {

// Builds the query, its write statements, the grid, the buttons and both windows, then wires the
// events. The query comes first, because the data source, the dialog and the handlers are all
// built on it. The list stays unfilled here; Abre() loads it for the title in the editor.
PaginaOcorrencias::PaginaOcorrencias(TF_Titulo_Pagar_Detalhe* editor, TTabSheet* pagina)
    : QObject(editor), editor_(editor) {
    setObjectName("PaginaOcorrencias");
    pagina->setObjectName("TabOcorrencias");
    Q_HistoricoOcorrencia = consultaTitulo(editor, "Q_HistoricoOcorrencia", QString::fromUtf8(kSqlOcorrencias), true);
    // The UPDATE leaves DATA_CRIACAO out, so editing an occurrence cannot change its place in the
    // creation order that deletion depends on. Changes and deletions find the row by the OLD_
    // value of its key.
    Upd_HistoricoOcorrencia = atualizacaoTitulo(
        editor, "Upd_HistoricoOcorrencia", Q_HistoricoOcorrencia,
        "INSERT INTO KARVO_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, ID_OCORRENCIA_PAGAR, "
        "SEQUENCIAL_TITULO_PAGAR, DATA, USUARIO, COMPLEMENTO, OBSERVACAO, DATA_CRIACAO) VALUES "
        "(:ID_HISTORICO_OCORRENCIA, :ID_OCORRENCIA_PAGAR, :SEQUENCIAL_TITULO_PAGAR, :DATA, :USUARIO, :COMPLEMENTO, "
        ":OBSERVACAO, :DATA_CRIACAO)",
        "UPDATE KARVO_FIN.HISTORICO_OCORRENCIA SET ID_OCORRENCIA_PAGAR = :ID_OCORRENCIA_PAGAR, "
        "SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR, DATA = :DATA, USUARIO = :USUARIO, "
        "COMPLEMENTO = :COMPLEMENTO, OBSERVACAO = :OBSERVACAO "
        "WHERE ID_HISTORICO_OCORRENCIA = :OLD_ID_HISTORICO_OCORRENCIA",
        "DELETE FROM KARVO_FIN.HISTORICO_OCORRENCIA WHERE ID_HISTORICO_OCORRENCIA = :OLD_ID_HISTORICO_OCORRENCIA");
    DS_HistoricoOcorrencia = fonteTitulo(editor, "DS_HistoricoOcorrencia", Q_HistoricoOcorrencia);

    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(8, 8, 8, 8);
    DBGrid4 = gradeTitulo(pagina, "DBGrid4", DS_HistoricoOcorrencia, kColunas);
    v->addWidget(DBGrid4, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    // The object name decides which member receives the button, so a renamed pair must be matched
    // in the comparison at the end of the loop.
    for (auto [nome, texto] : {std::pair{"b_add_ocorrencia", "Adiciona"}, std::pair{"b_del_ocorrencia", "Exclui"}}) {
        auto* b = new TSpeedButton(pagina, QString::fromUtf8(texto));
        b->setObjectName(nome);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setMinimumWidth(90);
        botoes->addWidget(b);
        (QByteArray(nome) == "b_add_ocorrencia" ? b_add_ocorrencia : b_del_ocorrencia) = b;
    }
    v->addLayout(botoes);

    F_Titulo_Pagar_Detalhe_Ocorrencia = new TF_Titulo_Pagar_Detalhe_Ocorrencia(editor, DS_HistoricoOcorrencia);
    F_Titulo_Pagar_Ocorrencia = new TF_Titulo_Pagar_Ocorrencia(editor);
    // The title's rebate follows its occurrences in the same write.
    F_Titulo_Pagar_Detalhe_Ocorrencia->OnCommit = [this](int) {
        // This updates the stored title directly, behind the row loaded in the editor; the button
        // handlers call RecarregaTitulo() once the dialog is done.
        AtualizaAbatimento(sessao(), titulo()->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value());
    };

    Q_HistoricoOcorrencia->AfterInsert = [this](TDataSet* d) {
        // The server clock is read once, so DATA and DATA_CRIACAO cannot fall on different days
        // around midnight. A reading of 05/03/2024 14:20 gives DATA 05/03/2024 and a DATA_CRIACAO
        // that keeps 14:20 for the ordering.
        const QDateTime agora = DataHoraServidor();
        d->FieldByName("ID_HISTORICO_OCORRENCIA")->setValue(ProximaSequencia("karvo_fin.sq_historico_ocorrencia"));
        d->FieldByName("SEQUENCIAL_TITULO_PAGAR")->setValue(titulo()->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value());
        d->FieldByName("USUARIO")->setValue(sessao().user());
        d->FieldByName("DATA")->setValue(QDateTime(agora.date(), {}));
        d->FieldByName("DATA_CRIACAO")->setValue(agora);
    };
    // The last check before the write, covering posts that never passed through DBEdit1Exit.
    // Abort() keeps the row from being posted and the user stays on it.
    Q_HistoricoOcorrencia->BeforePost = [this](TDataSet* d) {
        const auto r = VerificaOcorrencia(sessao(), *d);
        if (!r) return;
        MostraRecusa(*r);
        TF_Titulo_Pagar_Detalhe_Ocorrencia* f = F_Titulo_Pagar_Detalhe_Ocorrencia;
        // A rebate that is not a number sends the focus to the complement; other refusals, an
        // empty complement included, send it to the kind code.
        QWidget* foco = r->campo == "COMPLEMENTO" ? static_cast<QWidget*>(f->AdrockMaskEdit1) : f->DBEdit1;
        // The complement box is disabled for some kinds and the dialog may not be on screen, so
        // the focus is moved just when it can be received.
        if (f->isVisible() && foco->isEnabled()) foco->setFocus();
        Abort();
    };
    Q_HistoricoOcorrencia->AfterPost = [this](TDataSet*) {
        TDataSet* t = titulo();
        auto data = [t](const char* c) { return t->FieldByName(c)->AsDateTime().date().toString("dd/MM/yyyy"); };
        auto valor = [t](const char* c) { return FormatFloat("###,###,##0.00", t->FieldByName(c)->AsFloat()); };
        // The text describes the title rather than the occurrence and is kept on the list form, so
        // without a list there is nowhere to put it.
        if (!editor_->Lista) return;
        editor_->Lista->Log_Karvo = "Chave: " + t->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsString() + "; Emissao: " +
                            data("DATA_EMISSAO") + "; Vencimento: " + data("DATA_VENCIMENTO") + "; Valor: " +
                            valor("VALOR") + "; Baixa: " + data("DATA_BAIXA") + "; Valor Pago: " + valor("VALOR_PAGO") +
                            QString::fromUtf8("; Local de cobrança: ") + t->FieldByName("CODIGO_EMPRESA_LOCAL")->AsString();
    };
    // Hooked to the dataset, so it guards the direct Delete() as well as the deletion through the
    // dialog.
    Q_HistoricoOcorrencia->BeforeDelete = [this](TDataSet* d) {
        const auto r = VerificaExclusaoOcorrencia(sessao(), *d);
        if (!r) return;
        MostraRecusa(*r);
        Abort();
    };
    b_add_ocorrencia->OnClick = [this](QObject* s) { b_add_ocorrenciaClick(s); };
    b_del_ocorrencia->OnClick = [this](QObject* s) { b_del_ocorrenciaClick(s); };
    DBGrid4->OnCellClick = [this](TColumn* c) {
        // Clicks on other columns or on an empty list do nothing. The viewer is filled from
        // OBSERVACAO, because the clicked column holds a shortened copy.
        if (!c || c->FieldName() != "OBSERVACAO_MOSTRAR" || Q_HistoricoOcorrencia->IsEmpty()) return;
        F_Titulo_Pagar_Ocorrencia->mObservacao->setText(Q_HistoricoOcorrencia->FieldByName("OBSERVACAO")->AsString());
        F_Titulo_Pagar_Ocorrencia->ShowModal();
    };
}

TDataSet* PaginaOcorrencias::titulo() const { return editor_->MainTable; }
// An editor without a list counts as an ordinary title, not a return.
bool PaginaOcorrencias::devolucao() const { return editor_->Lista && editor_->Lista->utiliza_devolucao == 1; }

// Closing first makes the query run again with the new key, since a parameter set on an open query
// does not refetch its rows. The editor's title must already be loaded.
void PaginaOcorrencias::Abre() {
    Q_HistoricoOcorrencia->Close();
    Q_HistoricoOcorrencia->ParamByName("sequencial_titulo_pagar")
        ->setValue(titulo()->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value());
    Q_HistoricoOcorrencia->Open();
}

// Saves through Gravar for a return and through Grava otherwise. Saving may end the edit, so the
// title is put back into editing for the user to carry on.
void PaginaOcorrencias::gravaTitulo() {
    if (devolucao()) editor_->Gravar(editor_->MainTable);
    else editor_->Grava();
    if (!editando(titulo())) titulo()->Edit();
}

void PaginaOcorrencias::b_add_ocorrenciaClick(QObject*) {
    TDataSet* t = titulo();
    const bool aberto = t->FieldByName("DATA_BAIXA")->IsNull();
    // A new title is saved in any case, so that the occurrence refers to a stored key. An existing
    // one is saved when it is being edited and has no settlement date; a settled title is not
    // saved here.
    if ((aberto && t->State() == dsEdit) || t->State() == dsInsert) gravaTitulo();
    F_Titulo_Pagar_Detalhe_Ocorrencia->NovoRegistro(Q_HistoricoOcorrencia);
    // Pending edits were saved above where that applies, so the title can now be read again with
    // what the occurrence changed in the database. The list is reopened last, on the reloaded key.
    editor_->RecarregaTitulo();
    if (!editando(t)) t->Edit();
    Abre();
}

void PaginaOcorrencias::b_del_ocorrenciaClick(QObject*) {
    if (!Q_HistoricoOcorrencia->Active() || Q_HistoricoOcorrencia->IsEmpty()) return;
    // The rights are tested before gravaTitulo(), so a refusal here leaves the title unsaved as it
    // was.
    if (const auto r = DireitoExcluirOcorrencia(sessao(), Q_HistoricoOcorrencia->FieldByName("ID_OCORRENCIA_PAGAR")->Value())) {
        MostraRecusa(*r);
        return;
    }
    TDataSet* t = titulo();
    if (t->FieldByName("DATA_BAIXA")->IsNull() && t->State() == dsEdit) gravaTitulo();
    const int logistica = Q_HistoricoOcorrencia->FieldByName("ID_OCORRENCIA_LOGISTICA")->AsInteger();
    // The id comes from the outer join and reads as 0 when no logistics record is linked, which
    // lets the deletion go on.
    if (logistica > 0) {
        MessageDlg(QString::fromUtf8("Operação não permitida! A Ocorrência pertence a Ocorrência de Logística (") +
                       QString::number(logistica) +
                       QString::fromUtf8("). Por favor, efetue a exclusão pela tela de Ocorrência de Logística."),
                   mtInformation, mbOK);
        return;
    }
    // A return deletes straight on the dataset; other titles go through the dialog's own deletion.
    // BeforeDelete runs its order check on either way.
    if (devolucao()) Q_HistoricoOcorrencia->Delete();
    else F_Titulo_Pagar_Detalhe_Ocorrencia->ExcluiRegistro(Q_HistoricoOcorrencia);
    editor_->RecarregaTitulo();
    if (!editando(t)) t->Edit();
    Abre();
}

}  // namespace payables
