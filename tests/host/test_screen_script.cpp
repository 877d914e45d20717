// karvo-screen's scripts: parsing with the line of each mistake, and runs on
// a small form (fields with exit steps, a grid, pages, questions, a modal
// form, another clerk's SQL) as a user would, each failure with its line.
#include "tests/ui/db_fixture.h"
#include "tests/ui/helpers.h"

#include "host/screen_script.h"

#include <report/preview_widget.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/dialogs.h>
#include <ui/screens.h>
#include <ui/services.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTextStream>
#include <QVBoxLayout>

namespace {

// A modal form: a field and OK.
class TF_Motivo : public TForm {
public:
    // Scripts find controls by object name, so EdMotivo and B_OK must keep theirs, while a modal
    // block names the form by its class, TF_Motivo, not by F_Motivo.
    explicit TF_Motivo(QWidget* owner) : TForm(owner) {
        setObjectName("F_Motivo");
        setCaption("Motivo");
        auto* box = new QVBoxLayout(this);
        EdMotivo = new TEdit(this);
        EdMotivo->setObjectName("EdMotivo");
        B_OK = new TButton(this, "OK");
        B_OK->setObjectName("B_OK");
        // The button has no OnClick: its ModalResult ends ShowModal with mrOk, the value that
        // B_Motivo's handler in TF_Produtos checks before it reads EdMotivo.
        B_OK->ModalResult = mrOk;
        box->addWidget(EdMotivo);
        box->addWidget(B_OK);
    }
    TEdit* EdMotivo;
    TButton* B_OK;
};

// The form that run() opens. Its grid and name field share one data source, so a move in either
// the grid or the code field's exit step shows in EdNome. The buttons give a script a question, a
// modal form and a disabled control to meet, and Status holds the visible result of each handler.
class TF_Produtos : public TForm {
public:
    // The query must already be open and must outlive the form: run() opens it before the form is
    // created and closes it after the form is freed.
    TF_Produtos(QWidget* owner, TQuery* q) : TForm(owner) {
        setObjectName("F_Produtos");
        setCaption("Produtos");
        resize(600, 400);
        auto* box = new QVBoxLayout(this);
        Paginas = new TPageControl(this);
        Paginas->setObjectName("Paginas");
        // The ampersand marks the shortcut letter and is left out in scripts: they say tab Paginas
        // Outros, and the list of pages in an error reads Lista, Outros.
        auto* lista = new TTabSheet(Paginas, "&Lista");
        lista->setObjectName("TabLista");
        auto* outra = new TTabSheet(Paginas, "&Outros");
        outra->setObjectName("TabOutros");
        auto* pagina = new QVBoxLayout(lista);
        DS = new TDataSource(this);
        DS->setDataSet(q);
        Grade = new TDBGrid(lista);
        Grade->setObjectName("Grade");
        Grade->setDataSource(DS);
        pagina->addWidget(Grade);
        EdNome = new TDBEdit(lista);
        EdNome->setObjectName("EdNome");
        EdNome->setDataSource(DS);
        EdNome->setDataField("NOME");
        pagina->addWidget(EdNome);
        EdCodigo = new TEdit(lista);
        EdCodigo->setObjectName("EdCodigo");
        // Runs when the focus leaves the field. An empty code is skipped, so passing through the
        // field asks nothing. Locate moves the shared cursor when it finds the row: after typing
        // 3, EdNome shows Produto 3. Typing 9 finds none of the three rows and brings the warning.
        EdCodigo->OnExit = [this](QObject*) {
            if (!EdCodigo->Text().isEmpty() && !Grade->DataSet()->Locate("CODIGO", EdCodigo->Text()))
                MessageDlg("Produto inexistente!", mtWarning, mbOK);
        };
        pagina->addWidget(EdCodigo);
        Status = new TLabel(lista);
        Status->setObjectName("Status");
        pagina->addWidget(Status);
        B_Exclui = new TSpeedButton(lista, "&Exclui");
        B_Exclui->setObjectName("B_Exclui");
        // Nothing is deleted; only a Yes changes the label. A refused question therefore leaves
        // Status as it was, which the lenient run relies on.
        B_Exclui->OnClick = [this](QObject*) {
            if (MessageDlg("Deseja excluir o produto?", mtConfirmation, mbYesNo) == mrYes)
                Status->setCaption("excluído");
        };
        pagina->addWidget(B_Exclui);
        B_Motivo = new TSpeedButton(lista, "&Motivo");
        B_Motivo->setObjectName("B_Motivo");
        // A new form is made on each click and freed after its field is read, since EdMotivo goes
        // with it. Any result other than mrOk, such as a cancelled form, leaves Status unchanged.
        B_Motivo->OnClick = [this](QObject*) {
            auto* m = TForm::Create<TF_Motivo>(this);
            if (m->ShowModal() == mrOk) Status->setCaption("motivo: " + m->EdMotivo->Text());
            m->Free();
        };
        pagina->addWidget(B_Motivo);
        B_Trancado = new TSpeedButton(lista, "&Trancado");
        B_Trancado->setObjectName("B_Trancado");
        // Disabled for good, so that a click on it has to fail with the message that B_Trancado is
        // disabled.
        B_Trancado->setEnabled(false);
        pagina->addWidget(B_Trancado);
        box->addWidget(Paginas);
    }
    TPageControl* Paginas;
    TDataSource* DS;
    TDBGrid* Grade;
    TDBEdit* EdNome;
    TEdit* EdCodigo;
    TLabel* Status;
    TSpeedButton *B_Exclui, *B_Motivo, *B_Trancado;
};

// A list to tick, sort and select in, a combo box whose close-up asks, and
// the folder, file and preview a console's buttons open.
class TF_Marcas : public TForm {
public:
    // Keeps the query besides binding it, because the title click closes and reopens it and
    // B_Selecao moves its cursor. As in TF_Produtos, the caller opens and closes it around the
    // form's life.
    TF_Marcas(QWidget* owner, TQuery* q) : TForm(owner), Q(q) {
        setObjectName("F_Marcas");
        setCaption("Marcas");
        resize(640, 420);
        auto* box = new QVBoxLayout(this);
        DS = new TDataSource(this);
        DS->setDataSet(q);
        Grade = new TDBGrid(this);
        Grade->setObjectName("Grade");
        Grade->setDataSource(DS);
        // Added to the default options rather than replacing them; without it, ctrl and shift
        // clicks could not build the SelectedRows that B_Selecao lists.
        Grade->setOptions(Grade->Options() | dgMultiSelect);
        // This order is the one that show prints and that the missing column error lists. CODIGO
        // is read-only so that a cell command on it is refused, and ATIVO is a check box whose
        // ticked value is stored as S.
        for (const char* campo : {"ATIVO", "CODIGO", "NOME", "PRECO"}) {
            TColumn* c = Grade->Columns.Add();
            c->setFieldName(campo);
            c->setReadOnly(QLatin1String(campo) == QLatin1String("CODIGO"));
            if (QLatin1String(campo) == QLatin1String("ATIVO")) c->setCheckBox(true);
        }
        // Index 2 is the NOME column. Its title now differs from its field name, so the error for
        // a missing column lists Nome between CODIGO and PRECO, and sort is given the title while
        // cell is given the field name.
        Grade->Columns[2]->setTitleCaption("Nome");
        // A title click orders the list by that column, turning the order on a second click.
        Grade->OnTitleClick = [this](TColumn* c) {
            // Must be worked out before ordem is overwritten. The first click on Nome finds ordem
            // at CODIGO, giving ascending; the second finds NOME with descendente false, giving
            // DESC; a third turns it back. A first click on CODIGO gives DESC at once, since the
            // list opens in ascending order of it.
            descendente = ordem == c->FieldName() && !descendente;
            ordem = c->FieldName();
            Q->Close();
            // Repeats the field list of the query in runMarcas, so the columns, EdNome and EdAtivo
            // still find their fields after the reopening. The text joined in is the field name of
            // one of the four columns set up above.
            Q->SQL().setText("SELECT ATIVO, CODIGO, NOME, PRECO FROM PRODUTO ORDER BY " + ordem +
                             (descendente ? " DESC" : ""));
            Q->Open();
        };
        box->addWidget(Grade);
        EdNome = new TDBEdit(this);
        EdNome->setObjectName("EdNome");
        EdNome->setDataSource(DS);
        EdNome->setDataField("NOME");
        box->addWidget(EdNome);
        EdAtivo = new TDBEdit(this);
        EdAtivo->setObjectName("EdAtivo");
        EdAtivo->setDataSource(DS);
        EdAtivo->setDataField("ATIVO");
        box->addWidget(EdAtivo);
        Modo = new TComboBox(this);
        Modo->setObjectName("Modo");
        Modo->setItems({"Normal", "FS-DA"});
        Modo->setItemIndex(0);
        // A refusal goes back to the first item, not to the one held before: after FS-DA was
        // accepted, picking it again and answering No leaves Normal. The label is set in both
        // cases, from the item that stands after the answer.
        Modo->OnCloseUp = [this](QObject*) {
            if (MessageDlg("Deseja realmente mudar o Modo de Transmissão?", mtConfirmation, mbYes | mbNo) != mrYes)
                Modo->setItemIndex(0);
            Status->setCaption("modo: " + Modo->Text());
        };
        box->addWidget(Modo);
        Status = new TLabel(this);
        Status->setObjectName("Status");
        box->addWidget(Status);
        // The name serves as both caption and object name. The helper may capture by reference
        // because it is called only inside this constructor, but the click handler outlives it and
        // so holds its own copy of clique.
        auto botao = [&](const char* nome, std::function<void()> clique) {
            auto* b = new TSpeedButton(this, nome);
            b->setObjectName(nome);
            b->OnClick = [clique](QObject*) { clique(); };
            box->addWidget(b);
        };
        // Reading a selected row's code means moving the query to its bookmark, so the current row
        // is saved first and restored afterwards; otherwise the grid and the bound fields would be
        // left on the last selected row.
        botao("B_Selecao", [this] {
            QStringList codigos;
            const TBookmark atual = Q->GetBookmark();
            for (int i = 0; i < Grade->SelectedRows.Count(); ++i) {
                Q->GotoBookmark(Grade->SelectedRows[i]);
                codigos << Q->FieldByName("CODIGO")->AsString();
            }
            Q->GotoBookmark(atual);
            Status->setCaption("selecionados: " + codigos.join(", "));
        });
        botao("B_Grava", [this] {
            // Post is valid only while a row is being edited or inserted, so a click with nothing
            // pending does nothing.
            if (Q->State() == dsEdit) Q->Post();
        });
        botao("B_Exporta", [this] { Status->setCaption("pasta: " + ui::chooseFolder("Selecione a pasta")); });
        botao("B_Salva", [this] {
            // FileName is read only when Execute reports a choice; a cancelled dialog shows sem
            // arquivo instead.
            TSaveDialog d(this);
            d.Title = "Salvar lista";
            Status->setCaption(d.Execute() ? "arquivo: " + d.FileName : "sem arquivo");
        });
        // Hidden until B_Visualiza is clicked. While it is hidden, shot writes the form itself;
        // once it is shown, shot writes the preview's pages.
        Paginas = new report::PreviewWidget(this);
        Paginas->setObjectName("Paginas");
        Paginas->hide();
        box->addWidget(Paginas);
        botao("B_Visualiza", [this] {
            auto pages = std::make_shared<report::Layout>();
            // Two empty A4 pages, in millimetres: a second page is needed to see shot number its
            // image files.
            for (int i = 0; i < 2; ++i) pages->pages.push_back(report::Page{QSizeF(210, 297), {}});
            Paginas->setPages(pages);
            Paginas->show();
        });
    }
    TQuery* Q;
    TDataSource* DS;
    TDBGrid* Grade;
    TDBEdit *EdNome, *EdAtivo;
    TComboBox* Modo;
    TLabel* Status;
    report::PreviewWidget* Paginas;
    // Matches the ORDER BY of the query that runMarcas opens, so that the first title click
    // compares against the real order.
    QString ordem = "CODIGO";
    bool descendente = false;
};

// Tells when a text is written to it (the run's output, as it is flushed).
class Watch : public QBuffer {
public:
    // Open from the start, so a QTextStream can be set on it at once. The callback is held until
    // the text turns up.
    Watch(const QByteArray& text, std::function<void()> then) : text_(text), then_(std::move(then)) {
        open(QIODevice::WriteOnly);
    }

protected:
    // Searches the whole buffer, not just the new piece, because the text may arrive split over
    // several writes. The exchange empties then_ before the call, so the callback runs once
    // although the text stays in the buffer and later writes find it again.
    qint64 writeData(const char* data, qint64 size) override {
        const qint64 n = QBuffer::writeData(data, size);
        if (then_ && buffer().contains(text_)) std::exchange(then_, nullptr)();
        return n;
    }

private:
    QByteArray text_;
    std::function<void()> then_;
};

// Runs a script text against one of the two forms and returns its status and output. A text that
// does not parse gives status 2 before a query or form is made; otherwise runScript gives 0 for a
// completed script or 1 for a command that failed.
class ScreenScript : public ui_test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // Three products with codes 1 to 3. The expected listings, the missing row 4 and the codes
        // 7 and 9 that are not found all depend on this number.
        fill(3);
    }
    struct Run {
        int status = -1;
        QString out, err;
    };
    // The list of marks, with the run's output watched for a text.
    Run runMarcas(const QString& text, bool keepOpen = false, const QByteArray& watchFor = {},
                  std::function<void(TF_Marcas&)> then = {}) {
        Run r;
        host::Script script;
        try {
            script = host::parseScript(text);
        } catch (const host::ScriptError& e) {
            r.status = 2;
            r.err = QString::fromUtf8(e.what());
            return r;
        }
        // Starts each run unticked, before the query reads the rows, so an S seen later can only
        // come from the script.
        session->execute("UPDATE PRODUTO SET ATIVO = 'N'");
        TQuery* q = query("SELECT ATIVO, CODIGO, NOME, PRECO FROM PRODUTO ORDER BY CODIGO");
        q->Open();
        TF_Marcas* marcas = nullptr;
        host::ScriptRun how;
        how.className = "TF_Marcas";
        // ShowModal returns only when the form closes, so the script's commands run while this
        // call is still in progress. The pointer is cleared after Free because the watcher's
        // callback reads it.
        how.open = [&] {
            marcas = TForm::Create<TF_Marcas>(nullptr, q);
            marcas->ShowModal();
            marcas->Free();
            marcas = nullptr;
        };
        // The sql commands work on a second session beside the form's own, as another clerk would,
        // so they see what the form has posted and not its pending edits.
        how.clerk = [&] { return session->openSibling(); };
        how.keepOpen = keepOpen;
        // The text is found in the middle of a write made by runScript, so the callback is queued
        // to the form's event loop instead of running inside that write. With the form as context,
        // the call is dropped if the form is destroyed first.
        Watch watch(watchFor, [&] {
            if (then) QMetaObject::invokeMethod(marcas, [&] { then(*marcas); }, Qt::QueuedConnection);
        });
        // The streams are declared after the buffer they write to, and so are destroyed before it.
        QTextStream out(&watch), err(&r.err);
        r.status = host::runScript(script, how, out, err);
        // A stream on a device holds text back, so it must be flushed before the buffer is read.
        // The run on TF_Produtos writes straight into a string and has no such step.
        out.flush();
        r.out = QString::fromUtf8(watch.data());
        q->Close();
        return r;
    }
    // The same steps as runMarcas on the products form, without a watcher. With lenient set,
    // prompts and modal forms that the script does not answer are refused and the run goes on.
    Run run(const QString& text, bool lenient = false) {
        Run r;
        host::Script script;
        try {
            script = host::parseScript(text);
        } catch (const host::ScriptError& e) {
            r.status = 2;
            r.err = QString::fromUtf8(e.what());
            return r;
        }
        TQuery* q = query("SELECT CODIGO, NOME, PRECO FROM PRODUTO ORDER BY CODIGO");
        q->Open();
        host::ScriptRun how;
        how.className = "TF_Produtos";
        how.open = [&] {
            auto* f = TForm::Create<TF_Produtos>(nullptr, q);
            form = f;
            f->ShowModal();
            f->Free();
        };
        how.clerk = [&] { return session->openSibling(); };
        how.lenient = lenient;
        QTextStream out(&r.out), err(&r.err);
        r.status = host::runScript(script, how, out, err);
        q->Close();
        return r;
    }
    TForm* form = nullptr;
};

TEST_F(ScreenScript, AUsersWalkPrintsPromptsAndShowsAndCommitsTheClerksSql) {
    const Run r = run(
        "# a grid, a field's exit, a question, a modal form, another clerk\n"
        "show Grade\n"
        "select Grade 2\n"
        "show EdNome\n"
        "type EdCodigo 3\n"
        "show EdNome\n"
        "answer warning \"inexistente\" OK\n"
        "type EdCodigo 9\n"
        "answer question \"Deseja excluir\" Yes\n"
        "click B_Exclui\n"
        "show Status\n"
        "click B_Motivo\n"
        "modal TF_Motivo\n"
        "  type EdMotivo \"preço errado\"\n"
        "  click B_OK\n"
        "close\n"
        "show Status\n"
        "tab Paginas Outros\n"
        "show Paginas\n"
        "sql \"UPDATE PRODUTO SET NOME = 'Outro' WHERE CODIGO = 1\"\n"
        "close\n"
        "sql \"SELECT CODIGO, NOME FROM PRODUTO WHERE CODIGO <= 2 ORDER BY CODIGO\"\n");
    EXPECT_EQ(r.status, 0) << r.err.toStdString() << r.out.toStdString();
    EXPECT_EQ(r.out,
              "[0] screen TF_Produtos \"Produtos\"\n"
              "CODIGO\tNOME\tPRECO\n"
              "1\tProduto 1\t1000,5\n"
              "2\tProduto 2\t2001\n"
              "3\tProduto 3\t3001,5\n"
              "Produto 2\n"
              "Produto 3\n"
              "[8] warning \"Produto inexistente!\" -> OK\n"
              "[10] question \"Deseja excluir o produto?\" -> Yes\n"
              "excluído\n"
              "[13] modal TF_Motivo \"Motivo\"\n"
              "motivo: preço errado\n"
              "Outros\n"
              "(1 row(s))\n"
              "CODIGO\tNOME\n"
              "1\tOutro\n"
              "2\tProduto 2\n");
    EXPECT_EQ(scalar("SELECT NOME FROM PRODUTO WHERE CODIGO = 1").toString(), "Outro") << "committed";
}

TEST_F(ScreenScript, MistakesAreReportedWithTheirLine) {
    const struct {
        const char* script;
        int status;
        const char* err;
    } cases[] = {
        // Scripts that do not parse run nothing.
        {"show Grade\nclik B_Exclui\n", 2, "line 2: no command clik"},
        {"type EdCodigo um dois\n", 2, "line 1: type takes 2 argument(s): type NAME TEXT (quote a text with spaces)"},
        {"click B_Motivo\nmodal TF_Motivo\nclick B_OK\n", 2, "line 2: modal TF_Motivo has no close"},
        {"modal TF_Motivo\nclose\n", 2, "line 1: modal must follow the command that opens the form"},
        {"answer question \"x\" Talvez\n", 2, "line 1: no button Talvez for a question"},
        {"type EdCodigo \"3\n", 2, "line 1: a quoted text is not closed"},
        {"close\nshow Grade\n", 2, "line 2: the screen is closed: only sql may follow its close"},
        // Runs that stop at the first command that fails.
        {"show Grade\nclick B_Exclui\nshow Status\n", 1, "line 2: unexpected question \"Deseja excluir o produto?\""},
        {"answer question \"excluir\" Yes\ntype EdCodigo 1\n", 1,
         "line 2: expected question \"excluir\" (line 1) did not happen"},
        {"click B_Trancado\n", 1, "line 1: B_Trancado is disabled"},
        {"click B_Nada\n", 1, "line 1: no B_Nada on F_Produtos"},
        {"select Grade 4\n", 1, "line 1: Grade has 3 row(s), no row 4"},
        {"locate Grade CODIGO 7\n", 1, "line 1: no row of Grade with CODIGO = 7"},
        {"tab Paginas Terceira\n", 1, "line 1: no page Terceira in Paginas (Lista, Outros)"},
        {"click B_Exclui\nmodal TF_Motivo\nclose\n", 1, "line 1: unexpected question"},
        {"answer question \"\" No\nclick B_Exclui\nmodal TF_Motivo\nclose\n", 1,
         "line 2: expected modal form TF_Motivo (line 3) did not happen"},
        {"click B_Motivo\n", 1, "line 1: unexpected modal form TF_Motivo"},
        {"sql \"SELECT * FROM NADA\"\n", 1, "line 1: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const Run r = run(QString::fromUtf8(c.script));
        EXPECT_EQ(r.status, c.status) << r.out.toStdString();
        // Only the start is compared, which leaves the wording of a database error open: the last
        // case checks just its line number.
        EXPECT_TRUE(r.err.startsWith(QString::fromUtf8(c.err))) << r.err.toStdString();
    }
}

// Row numbers follow the order on screen. Two sorts by Nome give descending names, so row 1 is
// product 3 and row 3 is product 1, hence 3, 1 in the selection. The shift click on row 1 extends
// from row 3, the last one clicked, and takes in all three. Ticking all sets the boxes rather than
// turning them: row 2, already ticked, stays so.
TEST_F(ScreenScript, GridsAreTickedSortedSelectedAndTypedInByClicksAndKeys) {
    const Run r = runMarcas(
        "tick Grade 2\n"
        "show EdAtivo\n"
        "tick Grade all\n"
        "click B_Grava\n"
        "sort Grade Nome\n"
        "sort Grade Nome\n"
        "show Grade\n"
        "click-row Grade 1\n"
        "click-row Grade 3 ctrl\n"
        "click B_Selecao\n"
        "show Status\n"
        "click-row Grade 3 ctrl\n"
        "click B_Selecao\n"
        "show Status\n"
        "click-row Grade 1 shift\n"
        "click B_Selecao\n"
        "show Status\n"
        "cell Grade 2 NOME \"Produto novo\"\n"
        "show EdNome\n"
        "click B_Grava\n"
        "close\n"
        "sql \"SELECT CODIGO, NOME, ATIVO FROM PRODUTO ORDER BY CODIGO\"\n");
    EXPECT_EQ(r.status, 0) << r.err.toStdString() << r.out.toStdString();
    EXPECT_EQ(r.out,
              "[0] screen TF_Marcas \"Marcas\"\n"
              "S\n"
              "ATIVO\tCODIGO\tNome\tPRECO\n"
              "x\t3\tProduto 3\t3001,5\n"
              "x\t2\tProduto 2\t2001\n"
              "x\t1\tProduto 1\t1000,5\n"
              "selecionados: 3, 1\n"
              "selecionados: 3\n"
              "selecionados: 3, 2, 1\n"
              "Produto novo\n"
              "CODIGO\tNOME\tATIVO\n"
              "1\tProduto 1\tS\n"
              "2\tProduto novo\tS\n"
              "3\tProduto 3\tS\n");
}

// The second pick names the item already chosen and must still fire the close-up.
TEST_F(ScreenScript, AComboBoxPickFiresItsCloseUpOnThePickedItem) {
    const Run r = runMarcas(
        "answer question \"mudar o Modo\" Yes\n"
        "choose Modo FS-DA\n"
        "show Status\n"
        "answer question \"mudar o Modo\" No\n"
        "choose Modo FS-DA\n"
        "show Modo\n");
    EXPECT_EQ(r.status, 0) << r.err.toStdString() << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("[2] question \"Deseja realmente mudar o Modo de Transmissão?\" -> Yes\nmodo: FS-DA\n"))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.endsWith("-> No\nNormal\n")) << r.out.toStdString();
}

TEST_F(ScreenScript, FolderAndFileDialogsAreAnsweredAndFormsAndPreviewsWrittenToFiles) {
    const QString png = folder.file("marcas.png"), pdf = folder.file("marcas.pdf");
    const QString paginas = folder.file("paginas.png"), paginasPdf = folder.file("paginas.pdf");
    // The paths go into the script unquoted, so the test folder's path must hold no spaces. The
    // two dialog answers under /tmp are only shown in the label; the form's handlers open and
    // write nothing there.
    const Run r = runMarcas("answer folder-dialog /tmp/notas\n"
                            "click B_Exporta\n"
                            "show Status\n"
                            "answer file-dialog /tmp/lista.txt\n"
                            "click B_Salva\n"
                            "show Status\n"
                            "shot " + png + "\n"
                            "shot " + pdf + "\n"
                            "click B_Visualiza\n"
                            "shot " + paginas + "\n"
                            "shot " + paginasPdf + "\n");
    EXPECT_EQ(r.status, 0) << r.err.toStdString() << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("[2] folder dialog \"\" -> \"/tmp/notas\"\npasta: /tmp/notas\n")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("arquivo: /tmp/lista.txt\n")) << r.out.toStdString();
    // The first page keeps the given name and the second gets -2 before the extension.
    EXPECT_TRUE(r.out.contains("[10] shot " + paginas + ", " + folder.file("paginas-2.png") + "\n")) << r.out.toStdString();
    const QImage form(png);
    // The size set in the form's constructor, which shows that the form was written unscaled.
    EXPECT_EQ(form.size(), QSize(640, 420));
    // 210 mm / 25.4 * 96 is 793.7, rounded to 794, and 297 mm / 25.4 * 96 is 1122.5, rounded to
    // 1123.
    EXPECT_EQ(QImage(folder.file("paginas-2.png")).size(), QSize(794, 1123)) << "an A4 page at 96 dpi";
    for (const QString& f : {pdf, paginasPdf}) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << f.toStdString();
        EXPECT_TRUE(file.read(5) == "%PDF-") << f.toStdString();
    }
}

TEST_F(ScreenScript, MistakesOfTheGridComboDialogAndShotCommandsNameTheirLine) {
    // Status 2 cases are caught in parsing, from the text alone; status 1 cases need the open
    // form, such as its row count or its items. The last one relies on there being no folder /nada
    // to write into.
    const struct {
        const char* script;
        int status;
        const char* err;
    } cases[] = {
        {"tick Grade zero\n", 2, "line 1: tick: ROW is a number from 1 or all: zero"},
        {"click-row Grade 1 alt\n", 2, "line 1: click-row: the key held is ctrl or shift: alt"},
        {"cell Grade 1 NOME\n", 2, "line 1: cell takes 4 argument(s): cell GRID ROW COLUMN TEXT"},
        {"shot marcas.jpg\n", 2, "line 1: shot: FILE ends in .png or .pdf: marcas.jpg"},
        {"answer warning /tmp\n", 2, "line 1: answer takes 3 argument(s)"},
        {"show Status\ntick Grade 4\n", 1, "line 2: Grade has 3 row(s), no row 4"},
        {"tick EdNome 1\n", 1, "line 1: EdNome is not a grid"},
        {"sort Grade Peso\n", 1, "line 1: no column Peso in Grade (ATIVO, CODIGO, Nome, PRECO)"},
        {"cell Grade 1 CODIGO 9\n", 1, "line 1: the cell CODIGO of row 1 of Grade is read-only"},
        {"choose Modo Outro\n", 1, "line 1: no item \"Outro\" in Modo (Normal, FS-DA)"},
        {"choose Modo FS-DA\n", 1, "line 1: unexpected question \"Deseja realmente mudar o Modo de Transmissão?\""},
        {"click B_Exporta\n", 1, "line 1: unexpected folder dialog"},
        {"answer folder-dialog /tmp\nclick B_Salva\n", 1, "line 2: unexpected save-file dialog"},
        {"shot /nada/marcas.png\n", 1, "line 1: cannot write /nada/marcas.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const Run r = runMarcas(QString::fromUtf8(c.script));
        EXPECT_EQ(r.status, c.status) << r.out.toStdString();
        EXPECT_TRUE(r.err.startsWith(QString::fromUtf8(c.err))) << r.err.toStdString();
    }
}

// Kept open, the screen is left to the user (here a close posted once the run
// says so) under the Qt dialogs; a script's own close still closes it.
TEST_F(ScreenScript, KeptOpenTheScreenWaitsForTheUsersClose) {
    // Read inside the callback, because what matters is which services are in place while the
    // screen waits. The addresses are compared to tell Qt's own dialogs from those that the script
    // puts in during its run.
    bool servicesAreQts = false;
    const Run kept = runMarcas("show Modo\n", true, "[end]", [&](TF_Marcas& f) {
        servicesAreQts = &ui::messages() == &ui::qtMessages() && &ui::modal() == &ui::qtModal();
        // Stands for the user's close: until it comes, ShowModal does not return and neither does
        // the run.
        f.close();
    });
    EXPECT_EQ(kept.status, 0) << kept.err.toStdString();
    EXPECT_EQ(kept.out, "[0] screen TF_Marcas \"Marcas\"\nNormal\n[end] the screen stays open until it is closed\n");
    EXPECT_TRUE(servicesAreQts);
    const Run closed = runMarcas("show Modo\nclose\n", true);
    EXPECT_EQ(closed.status, 0) << closed.err.toStdString();
    EXPECT_FALSE(closed.out.contains("[end]")) << closed.out.toStdString();
}

// The refused question answers No and the cancelled form does not return mrOk, so neither handler
// touches Status.
TEST_F(ScreenScript, LenientRunsPrintAndRefuseWhatTheScriptDoesNotAnswer) {
    const Run r = run("click B_Exclui\nshow Status\nclick B_Motivo\nshow Status\n", true);
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("[1] question \"Deseja excluir o produto?\" -> No (not answered by the script: refused)"))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("[3] unexpected modal form TF_Motivo \"Motivo\" (not driven by the script: cancelled)"))
        << r.out.toStdString();
    // Each show Status prints an empty line after the line of the refusal before it, which makes
    // one double line break for each of the two.
    EXPECT_EQ(r.out.count("\n\n"), 2) << "the label stays empty: " << r.out.toStdString();
}

}  // namespace
