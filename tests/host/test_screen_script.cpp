// karvo-screen's scripts: parsing with the line of each mistake, and runs on
// a small form (fields with exit steps, a grid, pages, questions, a modal
// form, another clerk's SQL) as a user would, each failure with its line.
#include "tests/ui/db_fixture.h"
#include "tests/ui/helpers.h"

#include "host/screen_script.h"

#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/screens.h>
#include <ui/services.h>

#include <QTextStream>
#include <QVBoxLayout>

namespace {

// A modal form: a field and OK.
class TF_Motivo : public TForm {
public:
    explicit TF_Motivo(QWidget* owner) : TForm(owner) {
        setObjectName("F_Motivo");
        setCaption("Motivo");
        auto* box = new QVBoxLayout(this);
        EdMotivo = new TEdit(this);
        EdMotivo->setObjectName("EdMotivo");
        B_OK = new TButton(this, "OK");
        B_OK->setObjectName("B_OK");
        B_OK->ModalResult = mrOk;
        box->addWidget(EdMotivo);
        box->addWidget(B_OK);
    }
    TEdit* EdMotivo;
    TButton* B_OK;
};

class TF_Produtos : public TForm {
public:
    TF_Produtos(QWidget* owner, TQuery* q) : TForm(owner) {
        setObjectName("F_Produtos");
        setCaption("Produtos");
        resize(600, 400);
        auto* box = new QVBoxLayout(this);
        Paginas = new TPageControl(this);
        Paginas->setObjectName("Paginas");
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
        B_Exclui->OnClick = [this](QObject*) {
            if (MessageDlg("Deseja excluir o produto?", mtConfirmation, mbYesNo) == mrYes)
                Status->setCaption("excluído");
        };
        pagina->addWidget(B_Exclui);
        B_Motivo = new TSpeedButton(lista, "&Motivo");
        B_Motivo->setObjectName("B_Motivo");
        B_Motivo->OnClick = [this](QObject*) {
            auto* m = TForm::Create<TF_Motivo>(this);
            if (m->ShowModal() == mrOk) Status->setCaption("motivo: " + m->EdMotivo->Text());
            m->Free();
        };
        pagina->addWidget(B_Motivo);
        B_Trancado = new TSpeedButton(lista, "&Trancado");
        B_Trancado->setObjectName("B_Trancado");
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

class ScreenScript : public ui_test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        fill(3);
    }
    struct Run {
        int status = -1;
        QString out, err;
    };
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
        EXPECT_TRUE(r.err.startsWith(QString::fromUtf8(c.err))) << r.err.toStdString();
    }
}

TEST_F(ScreenScript, LenientRunsPrintAndRefuseWhatTheScriptDoesNotAnswer) {
    const Run r = run("click B_Exclui\nshow Status\nclick B_Motivo\nshow Status\n", true);
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("[1] question \"Deseja excluir o produto?\" -> No (not answered by the script: refused)"))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("[3] unexpected modal form TF_Motivo \"Motivo\" (not driven by the script: cancelled)"))
        << r.out.toStdString();
    EXPECT_EQ(r.out.count("\n\n"), 2) << "the label stays empty: " << r.out.toStdString();
}

}  // namespace
