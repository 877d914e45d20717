/*
 * Builds the attachments page of the payable-title editor, the dialog that edits one attachment
 * row, and the list of an entry note's attachments. The page's handlers call the editor's save
 * when the title is still a new record, then hand the row of the cached query to the dialog. The
 * dialog remembers the path of the chosen file until its commit hook writes the content beside the
 * row. Opening runs the other way: a click on a file name reads the content by key into the page's
 * private folder and passes the copy to the desktop. The note's list borrows that same folder.
 */
#include "payables/titles/attachments/titulo_pagar_detalhe_anexos.h"

#include "payables/titles/attachments/anexos_titulo.h"
#include "payables/titles/conjuntos_titulo.h"
#include "payables/titles/editor/titulo_pagar_detalhe.h"
#include "payables/titles/list/titulo_pagar.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/grid_columns.h"
#include "framework/forms/layout_helpers.h"
#include "framework/routines/files.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/dialogs.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Dereferences the handle, so Database1 must have one by the time this is called.
hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }
// A null dataset counts as not editing; a new record counts the same as a changed one.
bool editando(const TDataSet* d) { return d && (d->State() == dsEdit || d->State() == dsInsert); }

const QColor kLink{0, 0, 204};

const fw::GridColumn kColunas[] = {
    {"DESCRICAO", {"Descrição"}, 420},
    {"NOME_ARQUIVO", {"Arquivo"}, 260},
};
// These rows come from the note and from its titles, so the list needs the ORIGEM column that the
// title's own grid does without.
const fw::GridColumn kColunasNota[] = {
    {"ORIGEM", {"Origem"}, 170},
    {"DESCRICAO", {"Descrição"}, 320},
    {"NOME_ARQUIVO", {"Arquivo"}, 240},
};

// The file name shows as a link.
void colunaLink(TDBGrid* grade) {
    // This colours the cell and nothing more. The click is caught by each grid's OnCellClick,
    // which tests the same field name, so a renamed column must change in both places.
    grade->OnDrawColumnCell = [](QObject*, int, TColumn* c, TGridDrawState, TCellStyle& estilo) {
        if (c && c->FieldName() == "NOME_ARQUIVO") estilo.Foreground = kLink;
    };
}

}  // namespace

// ---- the attachment dialog -----------------------------------------------------

TF_Titulo_Pagar_Detalhe_Anexos::TF_Titulo_Pagar_Detalhe_Anexos(TF_Titulo_Pagar_Detalhe* editor, TDataSource* ds)
    : TF_DetailGrid5(editor) {
    setObjectName("F_Titulo_Pagar_Detalhe_Anexos");
    setCaption(QString::fromUtf8("Título Pagar Detalhe Anexos"));
    QGridLayout* g = payables::corpoDialogo(this);
    // The controls need the widget that carries the layout as their parent, and corpoDialogo
    // returns just the layout.
    QWidget* corpo = g->parentWidget();
    edtArquivo = new TDBEdit(corpo);
    edtArquivo->setObjectName("edtArquivo");
    edtArquivo->setDataSource(ds);
    edtArquivo->setDataField("NOME_ARQUIVO");
    // The name is not typed: B_AnexoClick sets it together with the path, so the row's name and
    // the content to be written stay a pair.
    edtArquivo->setReadOnly(true);
    edtArquivo->setColor(clMenu);
    B_Anexo = new TSpeedButton(corpo, "...");
    B_Anexo->setObjectName("B_Anexo");
    B_Anexo->setFixedWidth(24);
    edtDescricao = new TDBMemo(corpo);
    edtDescricao->setObjectName("edtDescricao");
    edtDescricao->setDataSource(ds);
    edtDescricao->setDataField("DESCRICAO");
    g->addWidget(fw::label(corpo, "Label1", "Arquivo"), 0, 0);
    g->addWidget(edtArquivo, 0, 1);
    g->addWidget(B_Anexo, 0, 2);
    g->addWidget(fw::label(corpo, "Label2", "Descrição"), 1, 0, Qt::AlignTop);
    g->addWidget(edtDescricao, 1, 1, 1, 2);
    g->setColumnStretch(1, 1);
    g->setRowStretch(1, 1);
    OpenDialogAnexo = new TOpenDialog(this);
    OpenDialogAnexo->setObjectName("OpenDialogAnexo");
    OpenDialogAnexo->Filter = "*.*";
    resize(560, 260);

    B_Anexo->OnClick = [this](QObject* s) { B_AnexoClick(s); };
    edtArquivo->OnKeyDown = [this](QObject*, int& Key, Qt::KeyboardModifiers) {
        if (Key == Qt::Key_F3) B_Anexo->Click();
    };
    edtDescricao->OnChange = [this](QObject*) {
        // Pasting 300 characters keeps the first 250. If setText fires OnChange again, the text is
        // no longer above the limit, so the handler does not loop.
        if (edtDescricao->Text().size() > 250) edtDescricao->setText(edtDescricao->Text().left(250));
    };
    // The content goes with its row, in the save's own transaction.
    OnCommit = [this](int tipo) {
        // An empty path means no file was picked in this showing, for instance when just the
        // description was changed; the content already stored is then left alone.
        if (tipo != 0 || arquivoAnexado.isEmpty()) return;
        // The key is read from the current row, so MainTable must still stand on the row being
        // saved. AfterInsert on the page gave a new row this key before anything was stored.
        payables::GravaConteudoAnexo(sessao(), MainTable->FieldByName("ID_TITULO_PAGAR_ANEXOS")->Value(), arquivoAnexado);
        // Reached when the write did not raise. After a failed write the path is kept, so another
        // commit can try again.
        arquivoAnexado.clear();
    };
}

void TF_Titulo_Pagar_Detalhe_Anexos::FormShow(QObject* Sender) {
    // A path left from a showing that was cancelled would otherwise be written into the next row
    // committed.
    arquivoAnexado.clear();
    FirstTabField = edtArquivo;
    TF_DetailGrid5::FormShow(Sender);
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_AnexoClick(QObject*) {
    // Cancelling the file dialog leaves both the row and any earlier choice as they were.
    if (!OpenDialogAnexo->Execute()) return;
    // The full path stays in the dialog and the row gets the last part alone: "/home/x/boleto.pdf"
    // is stored as "boleto.pdf". The file itself is read later, at commit, so it must still be
    // there then.
    arquivoAnexado = OpenDialogAnexo->FileName;
    edtDescricao->setFocus();
    // A field can be set only in an editing state; a row being inserted stays in insert.
    if (!editando(MainTable)) MainTable->Edit();
    MainTable->FieldByName("NOME_ARQUIVO")->setValue(payables::NomeSemPasta(arquivoAnexado));
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_NovoClick(QObject* Sender) {
    edtArquivo->setFocus();
    TF_DetailGrid5::B_NovoClick(Sender);
}

// ---- the entry note's attachments -------------------------------------------------

TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(QWidget* owner,
                                                                                       payables::PastaAnexos* pasta)
    : TF_Single_Form(owner), pasta_(pasta) {
    // The folder is borrowed through a raw pointer and must outlive this form. The query is left
    // closed here, because the caller has to set its note parameter before opening it.
    setObjectName("F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada");
    setCaption("Titulo Pagar Detalhe Anexos Nota Entrada");
    ui::setHint(B_Sair, "Sair da Tela");
    // Not cached and without an update object, since these rows are shown and never edited.
    Q_NotaEntradaAnexos = payables::consultaTitulo(this, "Q_NotaEntradaAnexos",
                                                   QString::fromUtf8(payables::kSqlAnexosNotaEntrada), false);
    DS_NotaEntradaAnexos = payables::fonteTitulo(this, "DS_NotaEntradaAnexos", Q_NotaEntradaAnexos);
    cxGridAnexos = payables::gradeTitulo(this, "cxGridAnexos", DS_NotaEntradaAnexos, kColunasNota);
    colunaLink(cxGridAnexos);
    cxGridAnexos->OnCellClick = [this](TColumn* c) {
        if (c && c->FieldName() == "NOME_ARQUIVO") AbreAnexo();
    };
    fw::layoutOf(this)->addWidget(cxGridAnexos, 1);
    resize(780, 360);
}

void TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::AbreAnexo() {
    if (!Q_NotaEntradaAnexos->Active() || Q_NotaEntradaAnexos->IsEmpty()) return;
    // ID_ANEXO alone does not tell which source it belongs to. TIPO decides: "N" reads the note's
    // own attachment, any other value a title's.
    payables::AbreCopiaAnexo(*pasta_, Q_NotaEntradaAnexos->FieldByName("TIPO")->AsString() == "N",
                             Q_NotaEntradaAnexos->FieldByName("ID_ANEXO")->Value());
}

// ---- the page ---------------------------------------------------------------

namespace payables {

void AbreCopiaAnexo(PastaAnexos& pasta, bool notaEntrada, const QVariant& id) {
    // An attachment deleted meanwhile raises here, before the desktop is asked for anything.
    const QString copia = pasta.copia(sessao(), notaEntrada ? OrigemAnexo::NotaEntrada : OrigemAnexo::Titulo, id);
    // When nothing opens the copy it stays in the folder, and the message gives its full path so
    // that the user can reach it while the editor lives.
    if (!routines::shell().open(copia))
        MessageDlg(QString::fromUtf8("Não há programa que abra o arquivo ") + NomeSemPasta(copia) +
                       QString::fromUtf8(". Ele foi gravado em ") + copia + ".",
                   mtWarning, mbOK);
}

PaginaAnexos::PaginaAnexos(TF_Titulo_Pagar_Detalhe* editor, TTabSheet* pagina)
    : QObject(editor), Pasta(std::make_unique<PastaAnexos>()), editor_(editor) {
    // The page, its query, update object and data source are children of the editor and are
    // destroyed with it. Destroying the page also releases Pasta, which removes the copies.
    setObjectName("PaginaAnexos");
    pagina->setObjectName("tabAnexos");
    Q_TituloPagarAnexos = consultaTitulo(
        editor, "Q_TituloPagarAnexos",
        "SELECT ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO, NOME_ARQUIVO FROM KARVO_FIN.TITULO_PAGAR_ANEXOS "
        " WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR ORDER BY ID_TITULO_PAGAR_ANEXOS",
        true);
    // The rows are found by the OLD_ key, the value they were read with. ARQUIVO appears in none
    // of the three statements: GravaConteudoAnexo fills it separately, so the row has to be
    // inserted first.
    UPD_TituloPagarAnexos = atualizacaoTitulo(
        editor, "UPD_TituloPagarAnexos", Q_TituloPagarAnexos,
        "INSERT INTO KARVO_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO, "
        "NOME_ARQUIVO) VALUES (:ID_TITULO_PAGAR_ANEXOS, :SEQUENCIAL_TITULO_PAGAR, :DESCRICAO, :NOME_ARQUIVO)",
        "UPDATE KARVO_FIN.TITULO_PAGAR_ANEXOS SET ID_TITULO_PAGAR_ANEXOS = :ID_TITULO_PAGAR_ANEXOS, "
        "SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR, DESCRICAO = :DESCRICAO, NOME_ARQUIVO = :NOME_ARQUIVO "
        "WHERE ID_TITULO_PAGAR_ANEXOS = :OLD_ID_TITULO_PAGAR_ANEXOS",
        "DELETE FROM KARVO_FIN.TITULO_PAGAR_ANEXOS WHERE ID_TITULO_PAGAR_ANEXOS = :OLD_ID_TITULO_PAGAR_ANEXOS");
    DS_TituloPagarAnexos = fonteTitulo(editor, "DS_TituloPagarAnexos", Q_TituloPagarAnexos);

    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(8, 8, 8, 8);
    cxGridAnexos = gradeTitulo(pagina, "cxGridAnexos", DS_TituloPagarAnexos, kColunas);
    colunaLink(cxGridAnexos);
    v->addWidget(cxGridAnexos, 1);
    auto* linha = new QHBoxLayout;
    linha->addStretch(1);
    auto botao = [&](const char* nome, const char* texto, const char* dica) {
        auto* b = new TSpeedButton(pagina, QString::fromUtf8(texto));
        b->setObjectName(nome);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setMinimumWidth(90);
        ui::setHint(b, QString::fromUtf8(dica));
        linha->addWidget(b);
        return b;
    };
    B_AdicionaAnexos = botao("B_AdicionaAnexos", "&Adiciona", "Adiciona Anexo");
    B_ModificaAnexos = botao("B_ModificaAnexos", "&Modifica", "Modifica Anexo");
    B_ExcluiAnexos = botao("B_ExcluiAnexos", "E&xclui   ", "Exclui Anexo");
    v->addLayout(linha);
    auto* menu = new TPopupMenu(pagina);
    menu->setObjectName("PopupMenuAnexos");
    fw::menuItemFor(menu, "AdicionaAnexo1", "&Adiciona", "Ins", B_AdicionaAnexos);
    fw::menuItemFor(menu, "ModificaAnexo1", "&Modifica", "Alt+Enter", B_ModificaAnexos);
    fw::menuItemFor(menu, "ExcluiAnexo1", "&Exclui", "Ctrl+Del", B_ExcluiAnexos);
    ui::setPopupMenu(cxGridAnexos, menu);

    // Created after the data source, because the dialog's constructor binds its edits to it.
    F_Titulo_Pagar_Detalhe_Anexos = new TF_Titulo_Pagar_Detalhe_Anexos(editor, DS_TituloPagarAnexos);

    // Each reopening through Abre therefore refreshes the buttons as well.
    Q_TituloPagarAnexos->AfterOpen = [this](TDataSet*) { botoes(); };
    Q_TituloPagarAnexos->AfterInsert = [this](TDataSet* d) {
        // The key is drawn when the row is created, not left to the database, because the dialog
        // needs it to write the content at commit.
        d->FieldByName("ID_TITULO_PAGAR_ANEXOS")->setValue(ProximaSequencia("KARVO_FIN.SQ_TITULO_PAGAR_ANEXOS"));
        // Copies the title's key as it stands now, which is why the handlers call the editor's
        // save for a new title before inserting here.
        d->FieldByName("SEQUENCIAL_TITULO_PAGAR")->setValue(titulo()->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value());
    };
    Q_TituloPagarAnexos->BeforePost = [](TDataSet* d) {
        // A name or description of blanks counts as missing. The name is tested first, so a row
        // lacking both reports the file; Abort then stops the post.
        if (d->FieldByName("NOME_ARQUIVO")->AsString().trimmed().isEmpty()) {
            MessageDlg(QString::fromUtf8("OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique."),
                       mtError, mbOK);
            Abort();
        }
        if (d->FieldByName("DESCRICAO")->AsString().trimmed().isEmpty()) {
            MessageDlg(QString::fromUtf8("OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. Por "
                                         "favor verifique."),
                       mtError, mbOK);
            Abort();
        }
    };
    B_AdicionaAnexos->OnClick = [this](QObject* s) { B_AdicionaAnexosClick(s); };
    B_ModificaAnexos->OnClick = [this](QObject* s) { B_ModificaAnexosClick(s); };
    B_ExcluiAnexos->OnClick = [this](QObject* s) { B_ExcluiAnexosClick(s); };
    // A double click does not pass through the button, so the handler tests the button's enabled
    // state itself.
    cxGridAnexos->OnDblClick = [this](QObject* s) { B_ModificaAnexosClick(s); };
    cxGridAnexos->OnCellClick = [this](TColumn* c) {
        if (c && c->FieldName() == "NOME_ARQUIVO") AbreAnexo();
    };
}

// Defined here because the header just declares PastaAnexos, and unique_ptr needs the complete
// type to delete it.
PaginaAnexos::~PaginaAnexos() = default;

TDataSet* PaginaAnexos::titulo() const { return editor_->MainTable; }
// Chooses in the handlers between plain dataset calls with ShowModal and the dialog's own record
// methods. Without a list it is false.
bool PaginaAnexos::devolucao() const { return editor_->Lista && editor_->Lista->utiliza_devolucao == 1; }

void PaginaAnexos::botoes() {
    // A closed query counts as empty. The add button is left alone, since adding needs no current
    // row.
    const bool linhas = Q_TituloPagarAnexos->Active() && !Q_TituloPagarAnexos->IsEmpty();
    B_ModificaAnexos->setEnabled(linhas);
    B_ExcluiAnexos->setEnabled(linhas);
}

void PaginaAnexos::tabAnexosShow() {
    B_AdicionaAnexos->setEnabled(true);
    botoes();
}

void PaginaAnexos::Abre() {
    // The query is closed and reopened so that the new parameter value takes effect and the rows
    // are read again.
    Q_TituloPagarAnexos->Close();
    Q_TituloPagarAnexos->ParamByName("SEQUENCIAL_TITULO_PAGAR")
        ->setValue(titulo()->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value());
    Q_TituloPagarAnexos->Open();
}

void PaginaAnexos::B_AdicionaAnexosClick(QObject*) {
    TDataSet* t = titulo();
    // The menu item and its shortcut lead here too, so the state is tested again. Nothing is added
    // unless the title is being edited.
    if (B_AdicionaAnexos->isEnabled() && editando(t)) {
        if (!devolucao()) {
            if (t->State() == dsInsert) {
                editor_->Grava();
                // The save may have ended the editing state, and the title must go on being edited
                // while the dialog is up.
                if (!editando(t)) t->Edit();
            }
            F_Titulo_Pagar_Detalhe_Anexos->NovoRegistro(Q_TituloPagarAnexos);
        } else {
            if (t->State() == dsInsert) editor_->Gravar(editor_->MainTable);
            Q_TituloPagarAnexos->Insert();
            F_Titulo_Pagar_Detalhe_Anexos->ShowModal();
        }
    }
    // Returns the title to editing if the save or the dialog ended it, except when
    // v_nota_entrada_fechado is set.
    if (!editor_->v_nota_entrada_fechado && !editando(t)) t->Edit();
    Abre();
}

void PaginaAnexos::B_ModificaAnexosClick(QObject*) {
    if (!B_ModificaAnexos->isEnabled() || Q_TituloPagarAnexos->IsEmpty()) return;
    TDataSet* t = titulo();
    if (t->State() == dsInsert) {
        if (devolucao()) editor_->Gravar(editor_->MainTable);
        else editor_->Grava();
        // Serves both kinds of save above.
        if (!editando(t)) t->Edit();
    }
    if (devolucao()) {
        Q_TituloPagarAnexos->Edit();
        F_Titulo_Pagar_Detalhe_Anexos->ShowModal();
    } else {
        F_Titulo_Pagar_Detalhe_Anexos->AlteraRegistro(Q_TituloPagarAnexos);
    }
}

void PaginaAnexos::B_ExcluiAnexosClick(QObject*) {
    if (!B_ExcluiAnexos->isEnabled() || Q_TituloPagarAnexos->IsEmpty()) return;
    if (devolucao()) Q_TituloPagarAnexos->Delete();
    else F_Titulo_Pagar_Detalhe_Anexos->ExcluiRegistro(Q_TituloPagarAnexos, true, mrYes);
    Abre();
}

void PaginaAnexos::AbreAnexo() {
    if (!Q_TituloPagarAnexos->Active() || Q_TituloPagarAnexos->IsEmpty()) return;
    // The page lists title attachments alone, hence the fixed false.
    AbreCopiaAnexo(*Pasta, false, Q_TituloPagarAnexos->FieldByName("ID_TITULO_PAGAR_ANEXOS")->Value());
}

void PaginaAnexos::AnexosNotaEntrada(const QVariant& nota) {
    // The form has no parent, so nothing else would free it; both the normal and the failing exit
    // call Free. It uses the page's folder, so a copy opened from the list survives the closing of
    // the form.
    auto* f = new TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(nullptr, Pasta.get());
    try {
        f->Q_NotaEntradaAnexos->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->setValue(nota);
        f->Q_NotaEntradaAnexos->Open();
        // A note without attachments gets a warning in place of an empty list.
        if (!f->Q_NotaEntradaAnexos->IsEmpty()) f->ShowModal();
        else MessageDlg(QString::fromUtf8("ATENÇÃO! A Nota Fiscal selecionada não possue anexos."), mtWarning, mbOK);
    } catch (...) {
        f->Free();
        throw;
    }
    f->Free();
}

}  // namespace payables
