// The look-up dialogs of generations 1, 2 and 5 over real entity rows.
#include "tests/framework/search/search_fixture.h"

#include "framework/search/pesquisa_global.h"
#include "framework/search/pesquisa_global2.h"
#include "framework/search/pesquisa_global5.h"

#include "framework/data_module/data_module_library.h"
#include "ui/dbgrid.h"
#include "ui/lang.h"

#include <QApplication>
#include <QTest>

using namespace search_test;
using ui::Prompt;

namespace {

// Frees the dialog at the end of the scope, also when an ASSERT leaves the test early. It can be
// opened more than once in between.
template <class F>
struct Dialogo {
    F* f = TForm::Create<F>(nullptr);
    ~Dialogo() { f->Free(); }
    F* operator->() const { return f; }
};

// Codes of the rows the query shows, in order.
QList<int> codigos(TQuery* q) {
    QList<int> r;
    // The bookmark puts the query back on its row, so looking at the codes does not change which
    // row a later OK returns.
    const TBookmark b = q->GetBookmark();
    for (q->First(); !q->Eof(); q->Next()) r << q->Fields(0)->AsInteger();
    q->GotoBookmark(b);
    return r;
}

// Calls Pesquisar directly instead of pressing the button. caixa decides on letter case: joão
// finds João with 0, ÂNGELA finds 106 with 1, and joão with 2, the exact spelling, finds nothing.
// campo and operador are the texts on show, so operador has to be given in the dialog's language.
template <class F>
void busca(F& f, const QString& campo, const QString& operador, const QString& texto, int caixa = 0) {
    f.CB_Campos->setCurrentIndex(f.CB_Campos->findText(campo));
    f.CB_Operador->setCurrentIndex(f.CB_Operador->findText(operador));
    f.RG_Caixa->setItemIndex(caixa);
    f.E_Pesquisa->setText(texto);
    f.Pesquisar();
}

}  // namespace

class Pesquisa : public SearchTest {};

// Open takes the statement, the result column counted from one, the starting field and operator,
// and the style; it returns the result column of the chosen row. A search with a single hit closes
// the dialog by itself, which is why the first script has no OK.
TEST_F(Pesquisa, Generation5ChoosesTheOnlyHitAndStaysOpenOnSeveralOrNone) {
    Dialogo<TF_PesquisaGlobal5> d;
    ui::testing::Script script;
    script.expectModal<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5& f) { busca(f, "Nome", "Contendo", "joão"); });
    EXPECT_EQ(d->Open(SqlEntidades, 1, 2, 3, pgWordSearch).toInt(), 101);

    script.expectModal<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5& f) {
        busca(f, "Nome", "Contendo", "fazenda");
        ASSERT_TRUE(f.isVisible());
        EXPECT_EQ(codigos(f.Query), (QList<int>{103, 109}));
        EXPECT_EQ(f.Query->RecNo(), 1);
        // Moves from 103 to 109, so the result shows that OK takes the current row, not the first.
        f.Query->Next();
        f.B_OK->Click();
    });
    EXPECT_EQ(d->Open(SqlEntidades, 1, 2, 3, pgWordSearch).toInt(), 109);

    script.expectModal<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5& f) {
        busca(f, "Nome", "Contendo", "ninguém");
        ASSERT_TRUE(f.isVisible());
        EXPECT_TRUE(f.Query->IsEmpty());
        f.B_OK->Click();
    });
    EXPECT_TRUE(d->Open(SqlEntidades, 1, 2, 3, pgWordSearch).isNull());
    EXPECT_FALSE(d->Query->Active());
}

// As wild cards, % and _ would match all nine names; taken literally, each finds the one name that
// contains it, 103 and 104.
TEST_F(Pesquisa, TypedQuotesAccentsSqlWordsAndWildcardsAreSearchedAsData) {
    struct Caso {
        QString operador, texto;
        int caixa;
        QList<int> esperado;
    } casos[] = {
        {"Contendo", "'", 0, {102, 105, 107}}, {"=", "x' OR '1'='1", 2, {107}},  {"Contendo", "drop table", 0, {108}},
        {"Contendo", "50%", 0, {103}},         {"Contendo", "_", 0, {104}},      {"Contendo", "%", 0, {103}},
        {"Iniciado", "joão", 0, {101}},        {"Iniciado", "ÂNGELA", 1, {106}}, {"Iniciado", "joão", 2, {}},
        {"Finalizado", "Pecuária", 2, {102}},
    };
    Dialogo<TF_PesquisaGlobal2> d;
    ui::testing::Script script;
    script.expectModal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2& f) {
        // Generation 2 stays open after a single hit, so all cases can run in one showing; in
        // generation 5 the first one-row result would close it.
        for (const Caso& c : casos) {
            busca(f, "Nome", c.operador, c.texto, c.caixa);
            EXPECT_EQ(codigos(f.Query), c.esperado) << c.operador.toStdString() << " " << c.texto.toStdString();
        }
        f.B_Cancela->Click();
    });
    EXPECT_TRUE(d->Open(SqlEntidades, 1, 2, 1, pgWordSearch).isNull());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KARVO_VEN.ENTIDADE").toInt(), int(Entidades.size()));
}

TEST_F(Pesquisa, DefaultOperatorMeansADifferentOperatorIn2And5) {
    Dialogo<TF_PesquisaGlobal2> d2;
    Dialogo<TF_PesquisaGlobal5> d5;
    ui::testing::Script script;
    script.expectModal<TF_PesquisaGlobal2>([](TF_PesquisaGlobal2& f) {
        EXPECT_EQ(f.CB_Operador->currentText(), "Contendo");
        EXPECT_EQ(f.CB_Campos->currentText(), "Nome");
        f.B_Cancela->Click();
    });
    script.expectModal<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5& f) {
        EXPECT_EQ(f.CB_Operador->currentText(), "Iniciado");
        f.B_Cancela->Click();
    });
    // Opened in the order scripted. The same number, 1, means Contendo in generation 2 and
    // Iniciado in 5, where Contendo is 3, so the number cannot be carried over when a caller
    // changes dialog.
    d2->Open(SqlEntidades, 1, 2, 1, pgWordSearch);
    d5->Open(SqlEntidades, 1, 2, 1, pgWordSearch);
}

TEST_F(Pesquisa, Generation5KeepsRowidOutOfSightAndStartsInTheOrderAsked) {
    Dialogo<TF_PesquisaGlobal5> d;
    ui::testing::Script script;
    script.expectModal<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5& f) {
        EXPECT_EQ(f.CB_Campos->Items(), (QStringList{"Código", "Nome"}));
        EXPECT_FALSE(f.Query->FieldByName("ROWID")->Visible());
        for (const auto& c : f.Grid->columns()) EXPECT_NE(c->FieldName(), "ROWID");
        EXPECT_EQ(f.Tag, 1);
        // Fields counts from zero with ROWID as 0, so 2 is the name. The rows are ordered by "
        // Nome ", blanks and all, which puts DROP TABLE ENTIDADE first; OK then returns result
        // column 2, counted from one with ROWID as 1, which is its code 108.
        EXPECT_EQ(f.Query->Fields(2)->AsString(), "DROP TABLE ENTIDADE");
        f.B_OK->Click();
    });
    // The result column counts ROWID, as the select list does.
    EXPECT_EQ(d->Open("SELECT ROWID, CODIGO_ENTIDADE \"Código\", NOME \"Nome\" FROM KARVO_VEN.ENTIDADE", 2, 2, 3,
                      pgWordSearch, " Nome ")
                  .toInt(),
              108);
}

TEST_F(Pesquisa, SearchButtonOf5WaitsForTextWhile2SearchesEverythingWithAnEmptyText) {
    Dialogo<TF_PesquisaGlobal2> d2;
    Dialogo<TF_PesquisaGlobal5> d5;
    ui::testing::Script script;
    script.expectModal<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5& f) {
        // In generation 5 the button follows the text in both directions. Generation 2 has it
        // enabled from the start, since an empty text with Contendo is a valid search that matches
        // every row.
        EXPECT_FALSE(f.B_Pesquisa->isEnabled());
        f.E_Pesquisa->setText("a");
        EXPECT_TRUE(f.B_Pesquisa->isEnabled());
        f.E_Pesquisa->clear();
        EXPECT_FALSE(f.B_Pesquisa->isEnabled());
        f.B_Cancela->Click();
    });
    script.expectModal<TF_PesquisaGlobal2>([](TF_PesquisaGlobal2& f) {
        EXPECT_TRUE(f.B_Pesquisa->isEnabled());
        busca(f, "Nome", "Iniciado", "Jo");
        EXPECT_EQ(codigos(f.Query).size(), 2);
        busca(f, "Nome", "Contendo", "");
        EXPECT_EQ(codigos(f.Query).size(), int(Entidades.size()));
        f.B_Cancela->Click();
    });
    d5->Open(SqlEntidades, 1, 2, 3, pgWordSearch);
    d2->Open(SqlEntidades, 1, 2, 1, pgWordSearch);
}

TEST_F(Pesquisa, OrderingByATitleSurvivesALaterSearchAndKeepsTheFilter) {
    Dialogo<TF_PesquisaGlobal2> d;
    ui::testing::Script script;
    script.expectModal<TF_PesquisaGlobal2>([](TF_PesquisaGlobal2& f) {
        busca(f, "Cidade", "=", "CAMPO GRANDE");
        // Ordering must keep the condition of the search: still the two CAMPO GRANDE rows. By name
        // 103 comes first too, as % sorts before 0 in "Fazenda 50% Ltda" and "Fazenda 500 Ltda".
        f.GridTitleClick(f.Grid->Columns[1]);  // Nome
        EXPECT_EQ(codigos(f.Query), (QList<int>{103, 109}));
        // An order set by a title holds for the searches that follow, so the next two come in code
        // order and start at 101, until the name title is clicked.
        f.GridTitleClick(f.Grid->Columns[0]);  // Código, ascending again
        busca(f, "Cidade", "Iniciado", "G");
        EXPECT_EQ(codigos(f.Query), (QList<int>{101, 105}));
        busca(f, "Nome", "Contendo", "a");
        EXPECT_EQ(codigos(f.Query).first(), 101);
        f.GridTitleClick(f.Grid->Columns[1]);
        EXPECT_EQ(codigos(f.Query).first(), 108);  // "DROP TABLE ..." first by name
        f.B_Cancela->Click();
    });
    d->Open(SqlEntidades, 1, 2, 1, pgWordSearch);
}

TEST_F(Pesquisa, KeysChooseCancelAndSearch) {
    Dialogo<TF_PesquisaGlobal2> d;
    ui::testing::Script script;
    script.expectModal<TF_PesquisaGlobal2>([](TF_PesquisaGlobal2& f) {
        f.CB_Campos->setCurrentIndex(1);
        f.E_Pesquisa->setText("ribeiro");
        // Return has two meanings: in the edit it searches, in the grid it chooses the current
        // row. F3 in the edit searches too, and Escape in the grid cancels, giving null.
        QTest::keyClick(f.E_Pesquisa, Qt::Key_Return);
        EXPECT_EQ(codigos(f.Query), (QList<int>{106}));
        QTest::keyClick(f.Grid, Qt::Key_Return);
    });
    EXPECT_EQ(d->Open(SqlEntidades, 1, 2, 1, pgWordSearch).toInt(), 106);

    script.expectModal<TF_PesquisaGlobal2>([](TF_PesquisaGlobal2& f) {
        f.E_Pesquisa->setText("uberaba");
        f.CB_Campos->setCurrentIndex(2);
        QTest::keyClick(f.E_Pesquisa, Qt::Key_F3);
        EXPECT_EQ(codigos(f.Query), (QList<int>{104}));
        QTest::keyClick(f.Grid, Qt::Key_Escape);
    });
    EXPECT_TRUE(d->Open(SqlEntidades, 1, 2, 1, pgWordSearch).isNull());
}

TEST_F(Pesquisa, PlainListHidesTheSearchAndAFailingStatementReachesTheCaller) {
    Dialogo<TF_PesquisaGlobal5> d;
    ui::testing::Script script;
    script.expectModal<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5& f) {
        EXPECT_FALSE(f.Panel_Pesquisa->isVisible());
        EXPECT_FALSE(f.B_Pesquisa->isVisible());
        EXPECT_FALSE(f.Pesquisa1->Enabled());
        EXPECT_EQ(f.Tag, 0);
        f.Query->Locate("Código", 104);
        // A fixed point of the grid is clicked, which need not be the row found by Locate, so the
        // test asks for a non-null result and not for a certain value.
        QTest::mouseDClick(f.Grid->viewport(), Qt::LeftButton, {}, QPoint(20, 5));
    });
    const QVariant r = d->Open(SqlEntidades, 2, 2, 1, pgSingle);
    EXPECT_FALSE(r.isNull());
    // No prompt is scripted: the exception leaves Open and the caller has to handle it.
    EXPECT_THROW(d->Open("SELECT NADA FROM KARVO_VEN.ENTIDADE", 1, 1, 1, pgWordSearch), std::exception);
}

// ---- generation 1

TEST_F(Pesquisa, Generation1FillsWordSearchByModeAndKeepsTheChosenRow) {
    Dialogo<TF_PesquisaGlobal> d;
    // Open has no arguments in generation 1: the statement, the result column and the search
    // switch are set on the dialog beforehand, and again before the second showing. The statement
    // compares UPPER(NOME) with :wordsearch, so the typed text has to reach it in capitals.
    auto prepara = [&] {
        d->Query->SQL().setText(
            "SELECT NOME \"Nome\", CODIGO_ENTIDADE \"Código\", CIDADE \"Cidade\" "
            "FROM KARVO_VEN.ENTIDADE WHERE UPPER(NOME) LIKE :wordsearch");
        d->ResultField = 2;
        d->WordSearch = true;
    };
    struct Caso {
        // Mode 0 finds the text anywhere, 1 at the start, 2 at the end. Blanks round " ltda " are
        // dropped, and % and _ are literal: 50% does not find "Fazenda 500 Ltda".
        int modo;
        QString texto;
        QList<QString> nomes;
    } casos[] = {
        {0, " ltda ", {"Fazenda 50% Ltda", "Fazenda 500 Ltda"}},
        {0, "50%", {"Fazenda 50% Ltda"}},
        {1, "joã", {"João da Silva"}},
        {2, "_souza", {"Maria_Souza"}},
        {0, "", {}},  // every row
    };
    ui::testing::Script script;
    script.expectModal<TF_PesquisaGlobal>([&](TF_PesquisaGlobal& f) {
        EXPECT_TRUE(f.Pesquisa1->Enabled());
        EXPECT_EQ(f.Query->RecordCount(), int(Entidades.size()));
        for (const Caso& c : casos) {
            f.RG_Modo->setItemIndex(c.modo);
            f.E_Pesquisa->setText(c.texto);
            f.Pesquisar();
            QList<QString> nomes;
            for (f.Query->First(); !f.Query->Eof(); f.Query->Next()) nomes << f.Query->Fields(0)->AsString();
            if (c.texto.isEmpty())
                EXPECT_EQ(nomes.size(), int(Entidades.size()));
            else
                EXPECT_EQ(nomes, c.nomes) << c.texto.toStdString();
        }
        // Works because the last case, with the empty text, has brought all rows back.
        f.Query->Locate("Código", 105);
        f.B_OK->Click();
    });
    prepara();
    EXPECT_EQ(d->Open().toInt(), 105);
    // GetResults counts the columns from one and answers after the dialog has closed, so the
    // chosen row's values do not depend on an open query.
    EXPECT_EQ(d->GetResults(1).toString(), "O'Brien Agropecuária");
    EXPECT_EQ(d->GetResults(3).toString(), "Goiânia");
    EXPECT_FALSE(d->Query->Active());

    // Cancel gives Null and keeps the results of the last OK; the mode stays.
    script.expectModal<TF_PesquisaGlobal>([](TF_PesquisaGlobal& f) {
        EXPECT_EQ(f.RG_Modo->ItemIndex(), 0);
        EXPECT_TRUE(f.E_Pesquisa->Text().isEmpty());
        f.B_Cancela->Click();
    });
    prepara();
    EXPECT_TRUE(d->Open().isNull());
    EXPECT_EQ(d->GetResults(2).toInt(), 105);
}

TEST_F(Pesquisa, Generation1WithoutWordSearchShowsTheGridAlone) {
    Dialogo<TF_PesquisaGlobal> d;
    d->Query->SQL().setText("SELECT CODIGO_ENTIDADE, NOME FROM KARVO_VEN.ENTIDADE WHERE CODIGO_ENTIDADE < 103");
    d->ResultField = 1;
    d->WordSearch = false;
    ui::testing::Script script;
    script.expectModal<TF_PesquisaGlobal>([](TF_PesquisaGlobal& f) {
        EXPECT_FALSE(f.Panel_Pesquisa->isVisible());
        EXPECT_FALSE(f.Pesquisa1->Enabled());
        f.Query->Last();
        f.B_OK->Click();
    });
    EXPECT_EQ(d->Open().toInt(), 102);
}

TEST_F(Pesquisa, TitleClickOrdersAscendingThenDescendingAndRestoresAFailingOrder) {
    Dialogo<TF_PesquisaGlobal> d;
    TQuery* q = d->Query;
    q->SQL().setText("SELECT CODIGO_ENTIDADE, NOME FROM KARVO_VEN.ENTIDADE\nWHERE NOME LIKE :wordsearch\n");
    q->ParamByName("wordsearch")->setAsString("F%");
    q->Open();
    d->Grid->setDataSource(d->DataSource1);
    AlternaOrdemColuna(d->Grid, d->Grid->Columns[1]);
    EXPECT_EQ(codigos(q), (QList<int>{103, 109}));
    // The order line carries its direction in a comment as well: three clicks give ASC, DESC, ASC,
    // with the rows as 103 109, then 109 103, then 103 109. The value bound to :wordsearch has to
    // outlive each rewriting of the text, or the condition on the name would be lost.
    EXPECT_TRUE(q->SQL().Text().contains("order by \"NOME\" ASC /* ORDER ASC */"));
    AlternaOrdemColuna(d->Grid, d->Grid->Columns[1]);
    EXPECT_EQ(codigos(q), (QList<int>{109, 103}));
    EXPECT_TRUE(q->SQL().Text().contains("order by \"NOME\" DESC /* ORDER DESC */"));
    AlternaOrdemColuna(d->Grid, d->Grid->Columns[1]);
    EXPECT_EQ(codigos(q), (QList<int>{103, 109}));
    EXPECT_EQ(q->ParamByName("wordsearch")->AsString(), "F%");

    // A text the split breaks ("where" inside a literal): the message, then the text as it was.
    q->SQL().setText("SELECT CODIGO_ENTIDADE, 'somewhere' W FROM KARVO_VEN.ENTIDADE\n");
    q->Open();
    const QString antes = q->SQL().Text();
    ui::testing::Script script;
    script.expect(Prompt::Error, "Erro no filtro!");
    // The restored text has to be opened again too, so the list ends active with all its rows.
    ui::guarded([&] { AlternaOrdemColuna(d->Grid, d->Grid->Columns[1]); });
    EXPECT_EQ(q->SQL().Text(), antes);
    EXPECT_TRUE(q->Active());
    EXPECT_EQ(q->RecordCount(), int(Entidades.size()));
}

TEST_F(Pesquisa, DialogsMadeBeforeTheDataModuleShowInTheHostsLanguage) {
    Dialogo<TF_PesquisaGlobal5> d;  // made at start-up, before the data module
    database.reset();
    TDataModule_Library modulo;
    DataModule_Library = &modulo;
    modulo.Database1->attachHandle(session.get());
    modulo.siLangDispatcher_Main->setActiveLanguage(langEnglish);
    ui::testing::Script script;
    script.expectModal<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5& f) {
        EXPECT_EQ(f.Caption(), "Search ");
        EXPECT_EQ(f.B_Pesquisa->Caption(), "&Find");
        // Operator names follow the language, but Nome is a column title from the statement and
        // does not, so busca is given one in each.
        EXPECT_EQ(f.CB_Operador->currentText(), "Containing");
        // The operator keeps its meaning in every language.
        busca(f, "Nome", "Containing", "ribeiro");
    });
    EXPECT_EQ(d->Open(SqlEntidades, 1, 2, 3, pgWordSearch).toInt(), 106);
    modulo.siLangDispatcher_Main->setActiveLanguage(langSpanish);
    EXPECT_EQ(d->Caption(), "Búsqueda ");
    // modulo is a local object: the session is detached and the global pointer cleared before it
    // goes out of scope. d was declared earlier, so it is freed after modulo.
    modulo.Database1->detach();
    DataModule_Library = nullptr;
}
