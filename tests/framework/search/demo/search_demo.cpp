// The look-up and filter dialogs over a few entities, for looking at:
// `search_demo OUTDIR [LANGUAGE]` saves a picture of each dialog as it shows
// its rows, in Portuguese or the language given (1 to 3).
#include "tests/framework/search/search_fixture.h"

#include "framework/search/filtro_global.h"
#include "framework/search/filtro_global2.h"
#include "framework/search/pesquisa_global.h"
#include "framework/search/pesquisa_global2.h"
#include "framework/search/pesquisa_global5.h"
#include "framework/search/pesquisa_global5_report.h"

#include "framework/data_module/data_module_library.h"
#include "ui/lang.h"
#include "ui/services.h"

#include <QApplication>
#include <QDir>
#include <QTest>

#include <functional>

namespace {

// Shows each modal form, lets a step act on it, saves its picture and cancels it.
class Retrato : public ui::ModalService {
public:
    QString pasta, nome;
    // Set together with nome before each dialog is opened, because run() reads both at that
    // moment. An empty function means the dialog is pictured as it opens.
    std::function<void(TForm&)> passo;
    int run(TForm& form) override {
        form.beginModal();
        // Waiting runs the event loop, so pending layout, painting and timers are handled before
        // the step acts, and again before the picture.
        QTest::qWait(50);
        if (passo) passo(form);
        QTest::qWait(50);
        // A step may have closed the form; then no picture is saved.
        if (form.isVisible()) form.grab().save(QDir(pasta).filePath(nome + ".png"));
        form.ModalResult = mrCancel;
        form.endModal();
        return mrCancel;
    }
    void resultSet(TForm&) override {}
};

}  // namespace

// Sets up a database, the global data module and the Retrato service, then opens the dialogs one
// after another. Each opening ends in Retrato::run, which cancels the form, so main goes on
// without a user. Returns 2 when no output folder is given.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    karvo_test::TempFolder dir;
    auto session = hostdb::Session::open(dir.file("demo.db"));
    TDataModule_Library modulo;
    // The global points to a local object, so it is set back to null before main returns.
    DataModule_Library = &modulo;
    modulo.Database1->attachHandle(session.get());
    if (argc > 2) modulo.siLangDispatcher_Main->setActiveLanguage(QString::fromLocal8Bit(argv[2]).toInt());
    search_test::insereEntidades(*session);
    Retrato retrato;
    retrato.pasta = QString::fromLocal8Bit(argv[1]);
    ui::setModalService(&retrato);

    auto* g1 = TForm::Create<TF_PesquisaGlobal>(nullptr);
    g1->Query->SQL().setText(
        "SELECT NOME \"Nome\", CODIGO_ENTIDADE \"Código\" FROM KARVO_VEN.ENTIDADE "
        "WHERE UPPER(NOME) LIKE :wordsearch");
    g1->ResultField = 2;
    g1->WordSearch = true;
    retrato.nome = "pesquisa_global";
    // The step runs later, inside Open(), and holds the form by pointer; the forms are therefore
    // freed only at the end.
    retrato.passo = [g1](TForm&) {
        g1->E_Pesquisa->setText("fazenda");
        g1->Pesquisar();
    };
    g1->Open();

    auto* g2 = TForm::Create<TF_PesquisaGlobal2>(nullptr);
    retrato.nome = "pesquisa_global2";
    retrato.passo = [g2](TForm&) {
        // A lone apostrophe is a search text like another one: three of the sample names contain
        // it.
        g2->E_Pesquisa->setText("'");
        g2->Pesquisar();
    };
    g2->Open(search_test::SqlEntidades, 1, 2, 1, pgWordSearch);

    auto* g5 = TForm::Create<TF_PesquisaGlobal5>(nullptr);
    retrato.nome = "pesquisa_global5";
    // Just fills in the text; unlike the two steps above, it does not call Pesquisar().
    retrato.passo = [g5](TForm&) { g5->E_Pesquisa->setText("Goi"); };
    g5->Open("SELECT ROWID, CODIGO_ENTIDADE \"Código\", NOME \"Nome\", CIDADE \"Cidade\" FROM KARVO_VEN.ENTIDADE", 1, 2,
             3, pgWordSearch, "Nome");

    auto* r = TForm::Create<TF_PesquisaGlobal5Report>(nullptr);
    r->parametrosPesquisa.Sql =
        "SELECT 0 SEL, CODIGO_ENTIDADE \"Código\", NOME \"Nome\", CIDADE \"Cidade\", "
        "ATIVA ATIVO FROM KARVO_VEN.ENTIDADE";
    r->parametrosPesquisa.utilizaMultiplasSelecao = true;
    retrato.nome = "pesquisa_global5_report";
    // Marks the second row: First() and Next() move to it, and Edit() and Post() enclose the
    // change of SEL, which the statement itself selects as the constant 0.
    retrato.passo = [r](TForm&) {
        r->CB_Inativos->setChecked(true);
        r->Query->First();
        r->Query->Next();
        r->Query->Edit();
        r->Query->FieldByName("SEL")->setAsInteger(1);
        r->Query->Post();
    };
    r->Open();

    TQuery lista;
    lista.setDatabaseName("Data_Base");
    // The last two lines are SQL comments, so the statement runs unfiltered as it stands, while
    // they mark where the two clauses belong.
    lista.SQL().Assign({"SELECT * FROM (SELECT CODIGO_ENTIDADE, NOME, CIDADE, DATA_CADASTRO FROM KARVO_VEN.ENTIDADE)",
                        "/* Clausula WHERE */", "/* Clausula ORDER BY */"});
    lista.Open();
    auto* f2 = TForm::Create<TF_FiltroGlobal2>(nullptr);
    f2->Q_Criterio->Open();
    // One row per criterion, each with the connector that joins it to the row before. Only the
    // ENTRE row fills the second value.
    for (auto [c, campo, op, v1, v2] : {std::tuple{"E", "NOME", "CONTENDO", "Fazenda", ""},
                                        {"OU", "CIDADE", "IGUAL", "Goiânia", ""},
                                        {"E", "DATA_CADASTRO", "ENTRE", "01/01/2024", "31/12/2024"}}) {
        f2->Q_Criterio->Append();
        f2->Q_Criterio->FieldByName("CONECTOR")->setAsString(c);
        f2->Q_Criterio->FieldByName("CAMPO")->setAsString(campo);
        f2->Q_Criterio->FieldByName("OPERADOR")->setAsString(op);
        f2->Q_Criterio->FieldByName("VALOR1")->setAsString(QString::fromUtf8(v1));
        f2->Q_Criterio->FieldByName("VALOR2")->setAsString(v2);
        f2->Q_Criterio->Post();
    }
    retrato.nome = "filtro_global2";
    // Clears the step of the previous dialog, which would otherwise act on that form again.
    retrato.passo = {};
    TQuery* alvo = &lista;
    f2->Filtro(alvo);

    auto* f = TForm::Create<TF_FiltroGlobal>(nullptr);
    f->SQL_MAINTABLE = "SELECT CODIGO_ENTIDADE, NOME, CIDADE, DATA_CADASTRO FROM KARVO_VEN.ENTIDADE\n";
    f->MemoWhere->setText(
        "\"NOME\" like '%Fazenda%' AND \"DATA_CADASTRO\" BETWEEN TO_DATE('01/01/2024','DD-MM-YYYY') "
        "AND TO_DATE('31/12/2024','DD-MM-YYYY')");
    f->setClassificarPor("\"NOME desc\"");
    retrato.nome = "filtro_global";
    f->Filtro(alvo, false);
    // The same form is opened a second time to show its other page; a new name keeps the first
    // picture from being overwritten.
    retrato.nome = "filtro_global_classificacao";
    retrato.passo = [f](TForm&) { f->PageControl1->setActivePageIndex(1); };
    f->Filtro(alvo, false);

    // The service is a local object, so it is withdrawn first. The list is closed before the
    // database is detached from the session, and the forms are freed while the data module is
    // still set.
    ui::setModalService(nullptr);
    lista.Close();
    modulo.Database1->detach();
    for (TForm* form : std::initializer_list<TForm*>{g1, g2, g5, r, f2, f}) form->Free();
    DataModule_Library = nullptr;
    return 0;
}
