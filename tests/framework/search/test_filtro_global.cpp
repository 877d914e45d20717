// The condition filter of the generation-2 lists.
#include "tests/framework/search/search_fixture.h"

#include "framework/search/dialogos_globais.h"
#include "framework/forms/entry_grid2.h"
#include "framework/search/filtro_global.h"

#include <hostdb/wait.h>

#include <QListWidget>

using namespace search_test;
using ui::Prompt;

namespace {

// Drives the filter dialog with a script in place of the user and checks the SQL text it returns.
// The fixture opens a list query on this statement; a test fills the dialog's fields, registers a
// handler with expectModal, and filtra() then runs the dialog with it. Each prompt has to be
// announced to the script before the click that raises it. Most tests go on to run the returned
// text in the same query through aplica() and read the rows with codigos(), so both wording and
// effect are checked. A cancelled or refused filter gives back the text the list already has.
const QString Base = "SELECT CODIGO_ENTIDADE, NOME, CIDADE, ATIVA, DATA_CADASTRO FROM KARVO_VEN.ENTIDADE\n";

// Reads the first column, so CODIGO_ENTIDADE must stay first in the statement. Rows keep their
// order, which lets the callers check the sort as well.
QList<int> codigos(TQuery* q) {
    QList<int> r;
    for (q->First(); !q->Eof(); q->Next()) r << q->Fields(0)->AsInteger();
    return r;
}

// The selection is cleared before the search, so a name that is not in the list leaves no field
// selected. The test of the "no field" messages passes an empty name for this.
void escolheCampo(QListWidget* l, const QString& campo) {
    const auto itens = l->findItems(campo, Qt::MatchExactly);
    l->clearSelection();
    if (itens.isEmpty()) return;
    l->setCurrentItem(itens.first());
    itens.first()->setSelected(true);
}

void clica(TButton* b) {
    ui::guarded(b, [b] { b->Click(); });
}

}  // namespace

class FiltroGlobal : public SearchTest {
protected:
    void SetUp() override {
        // The base class opens the session and writes the entities, so it must run before the list
        // query is opened.
        SearchTest::SetUp();
        alvo.setDatabaseName("Data_Base");
        alvo.SQL().setText(Base);
        alvo.Open();
        f->SQL_MAINTABLE = Base;
    }
    void TearDown() override {
        // The dialog and the list query go first, while the session that the base class looks
        // after still exists.
        f->Free();
        alvo.Close();
        SearchTest::TearDown();
    }
    // Returns the text without applying it. With oculto true the dialog is not shown and the
    // condition is tried at once.
    QString filtra(bool oculto = false) {
        TQuery* t = &alvo;
        return f->Filtro(t, oculto);
    }
    // Applies a result text as the list does.
    void aplica(const QString& texto) {
        alvo.SQL().setText(texto);
        alvo.Open();
    }
    TQuery alvo;
    // Created without an owner when the test object is built, before SetUp, and therefore freed by
    // hand in TearDown.
    TF_FiltroGlobal* f = TForm::Create<TF_FiltroGlobal>(nullptr);
    ui::testing::Script script;
};

TEST_F(FiltroGlobal, OperatorButtonsAppendValuesInTheFormOfTheField) {
    struct Caso {
        // A pointer to member, because the dialog that holds the button is known only inside the
        // handler.
        TButton* TF_FiltroGlobal::*botao;
        // An empty acrescido means that nothing may be added to the condition; an empty erro means
        // that no prompt may appear.
        QString campo, titulo, valor, acrescido, erro;
    } casos[] = {
        {&TF_FiltroGlobal::B_Igual, "NOME", "Valor igual a", "O'Brien Agropecuária",
         " \"NOME\" = 'O''Brien Agropecuária'", ""},
        {&TF_FiltroGlobal::B_Diferente, "NOME", "Diferente de", "x') OR ('1'='1", " \"NOME\" <> 'x'') OR (''1''=''1'",
         ""},
        {&TF_FiltroGlobal::B_MaiorIgual, "CODIGO_ENTIDADE", "Maior ou igual a", " 1.000,5 ",
         " \"CODIGO_ENTIDADE\" >= 1000.5", ""},
        {&TF_FiltroGlobal::B_Menor, "CODIGO_ENTIDADE", "Menor que", "105.5", " \"CODIGO_ENTIDADE\" < 105.5", ""},
        {&TF_FiltroGlobal::B_Igual, "CODIGO_ENTIDADE", "Valor igual a", "105 OR 1=1", "", "Número Inválido!"},
        {&TF_FiltroGlobal::B_MenorIgual, "DATA_CADASTRO", "Menor ou igual a", "15/01/2024",
         " \"DATA_CADASTRO\" <= TO_DATE('15/01/2024','DD-MM-YYYY')", ""},
        {&TF_FiltroGlobal::B_Maior, "DATA_CADASTRO", "Maior que", "2024-01-15') OR (1=1", "",
         "Data Inválida!\nEstilo válido : DD/MM/AAAA"},
        {&TF_FiltroGlobal::B_Contendo, "NOME", "Contendo", " 50%' OR 'a'='a ", " \"NOME\" like '%50%'' OR ''a''=''a%'",
         ""},
        {&TF_FiltroGlobal::B_Iniciado, "CIDADE", "Iniciado por", "Goi", " \"CIDADE\" like 'Goi%'", ""},
        {&TF_FiltroGlobal::B_Finalizado, "NOME", "Finalizado por", "Ltda", " \"NOME\" like '%Ltda'", ""},
        {&TF_FiltroGlobal::B_Igual, "NOME", "Valor igual a", "  ", "", ""},
    };
    script.expectModal<TF_FiltroGlobal>([&](TF_FiltroGlobal& d) {
        for (const Caso& c : casos) {
            // The buttons append to the text, so without this each case would still hold the
            // previous one.
            d.MemoWhere->clear();
            escolheCampo(d.ListBox1, c.campo);
            script.expectInput(c.titulo, c.valor);
            // Queued after the input, in the order in which the dialog shows them: the value is
            // asked for first and rejected afterwards.
            if (!c.erro.isEmpty()) script.expect(Prompt::Error, c.erro);
            clica(d.*c.botao);
            EXPECT_EQ(d.MemoWhere->Text(), c.acrescido) << c.valor.toStdString();
        }
        d.MemoWhere->clear();
        escolheCampo(d.ListBox1, "DATA_CADASTRO");
        script.expectInput("Valor Inicial", "01/01/2024").expectInput("Valor Final", "31/03/2024");
        clica(d.B_Periodo);
        // Connectors and parentheses bring their own blanks, hence the double blanks below. An
        // incomplete condition is accepted here, since the text is tried only on OK.
        clica(d.B_E);
        clica(d.B_AbreParenteses);
        clica(d.B_OU);
        clica(d.B_FechaParenteses);
        EXPECT_EQ(d.MemoWhere->Text(),
                  " \"DATA_CADASTRO\" BETWEEN TO_DATE('01/01/2024','DD-MM-YYYY') AND "
                  "TO_DATE('31/03/2024','DD-MM-YYYY') AND  (  OR  ) ");

        // Without a field nothing is asked.
        escolheCampo(d.ListBox1, "");
        // A known text shows that a refused click leaves the condition as it was.
        d.MemoWhere->setText("x");
        script.expect(Prompt::Error, "Selecione um campo disponível!");
        clica(d.B_Igual);
        script.expect(Prompt::Error, "Selecione um campo disponível!");
        clica(d.B_Periodo);
        script.expect(Prompt::Error, "Nenhum campo foi selecionado !");
        clica(d.B_Contendo);
        EXPECT_EQ(d.MemoWhere->Text(), "x");
        clica(d.B_Limpar);
        EXPECT_TRUE(d.MemoWhere->Text().isEmpty());
        // Restores the condition the dialog was opened with, set below before filtra(), and not
        // the "x" that was just cleared.
        clica(d.B_Restaurar);
        EXPECT_EQ(d.MemoWhere->Text(), "\"ATIVA\" = 1");
        d.B_Cancela->Click();
    });
    f->MemoWhere->setText("\"ATIVA\" = 1");
    EXPECT_EQ(filtra(), alvo.SQL().Text());
}

TEST_F(FiltroGlobal, OkBuildsTheTextAroundTheBaseWithTheExtraConditionAndTheSort) {
    f->MemoWhere->setText("\"NOME\" like '%a%'");
    // Joined to the user's condition with AND, each in its own parentheses, so an OR typed by the
    // user cannot widen the extra condition.
    f->CONDICAO_EXTRA = "\"ATIVA\" = 1";
    script.expectModal<TF_FiltroGlobal>([](TF_FiltroGlobal& d) {
        // A field kept descending is not offered again.
        EXPECT_TRUE(d.ListBox2->findItems("NOME", Qt::MatchExactly).isEmpty());
        EXPECT_EQ(d.ListBox1->count(), 5);
        auto* cidade = d.ListBox2->findItems("CIDADE", Qt::MatchExactly).first();
        d.ListBox2->setCurrentItem(cidade);
        // Unchecked adds the field in ascending order; checked would add "desc" after its name.
        d.CheckBox1->setChecked(false);
        d.B_Adiciona->Click();
        d.B_OK->Click();
    });
    // Takes effect before the handler above, which runs only inside filtra(). The quotes enclose
    // name and direction together here, but just the name in the resulting ORDER BY.
    f->setClassificarPor("\"NOME desc\"");
    const QString texto = filtra();
    EXPECT_EQ(texto, "SELECT * FROM ( " + Base +
                         ") X where (\"NOME\" like '%a%') AND (\"ATIVA\" = 1)\n"
                         "/* Clausula ORDER BY */\n order by \"NOME\" desc,CIDADE");
    aplica(texto);
    // 103 and 106 are inactive, and 107 and 108 have no small 'a'. In descending order 101 comes
    // before 102 because 'ã' sorts after 'a'.
    EXPECT_EQ(codigos(&alvo), (QList<int>{105, 104, 101, 102, 109}));
}

TEST_F(FiltroGlobal, AConditionThatLeavesItsParenthesesOrAddsAStatementIsRefused) {
    const QString erro = "Erro no filtro!\nVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\n";
    // The condition is placed between parentheses. The first and third texts close that pair and
    // open another, so their totals balance although they leave it; comparing the number of
    // opening and closing signs would not be enough. The comment signs would swallow the closing
    // parenthesis, and the last text leaves a literal open.
    const QString recusadas[] = {
        "1=1); DELETE FROM KARVO_VEN.ENTIDADE WHERE (1=1",
        "\"ATIVA\" = 1; DELETE FROM KARVO_VEN.ENTIDADE",
        "\"ATIVA\" = 0) OR (1=1",
        "\"ATIVA\" = 0 -- ",
        "\"ATIVA\" = 0 /* ",
        "\"NOME\" = 'x",
    };
    // With this in force, a condition that got out of its parentheses would show up as active rows
    // in the result.
    f->CONDICAO_EXTRA = "\"ATIVA\" = 0";
    script.expectModal<TF_FiltroGlobal>([&](TF_FiltroGlobal& d) {
        for (const QString& c : recusadas) {
            d.MemoWhere->setText(c);
            script.expect(Prompt::Error, erro);
            d.B_OK->Click();
            EXPECT_TRUE(d.isVisible()) << c.toStdString();
        }
        // A condition of the user's own that the database refuses: its message, still open.
        d.MemoWhere->setText("\"NOME\" = ");
        // The expected text stops at "ORA-", so the rest of the database's message is left open.
        script.expect(Prompt::Error, erro + "ORA-");
        d.B_OK->Click();
        EXPECT_TRUE(d.isVisible());
        // Subqueries and quoted semicolons are conditions too.
        d.MemoWhere->setText("\"CODIGO_ENTIDADE\" IN (SELECT 103 FROM DUAL) OR \"NOME\" = 'a;b'");
        d.B_OK->Click();
    });
    aplica(filtra());
    EXPECT_EQ(codigos(&alvo), (QList<int>{103}));
    // The row count shows that none of the DELETE texts was run.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KARVO_VEN.ENTIDADE").toInt(), int(Entidades.size()));
}

TEST_F(FiltroGlobal, HiddenFilterAppliesAtOnceAndStillRefusesAFailingText) {
    f->MemoWhere->setText("\"CIDADE\" = 'Goiânia'");
    f->CONDICAO_EXTRA = "\"CODIGO_ENTIDADE\" > 101";
    const QString texto = filtra(true);
    aplica(texto);
    // Goiânia has 101 and 105, and the extra condition drops 101.
    EXPECT_EQ(codigos(&alvo), (QList<int>{105}));

    f->CONDICAO_EXTRA = "\"NAO\" = ";
    script.expect(Prompt::Error, "Erro no filtro!");
    // A refused text gives back what the list holds now, which is the filter applied above and not
    // the bare statement.
    EXPECT_EQ(filtra(true), alvo.SQL().Text());
}

TEST_F(FiltroGlobal, ListConditionAndSortSurviveReopeningTheFilter) {
    // Done before the list's filter button is used, since the list reaches the dialog through this
    // registration.
    fw::registraDialogosPesquisa();
    auto* lista = TForm::Create<TF_EntryGrid2>(nullptr);
    // Owned by the list form, so lista->Free() releases it too.
    lista->MainTable = new TQuery(lista);
    lista->MainTable->setDatabaseName("Data_Base");
    lista->MainTable->SQL().setText(Base);
    lista->Show();
    script.expectModal<TF_FiltroGlobal>([&](TF_FiltroGlobal& d) {
        escolheCampo(d.ListBox1, "NOME");
        script.expectInput("Contendo", "Fazenda");
        clica(d.B_Contendo);
        d.ListBox2->setCurrentItem(d.ListBox2->findItems("CODIGO_ENTIDADE", Qt::MatchExactly).first());
        d.CheckBox1->setChecked(true);
        d.B_Adiciona->Click();
        d.B_OK->Click();
    });
    lista->B_FiltroClick(nullptr);
    EXPECT_EQ(codigos(lista->MainTable), (QList<int>{109, 103}));

    script.expectModal<TF_FiltroGlobal>([&](TF_FiltroGlobal& d) {
        // The second opening starts from the condition and sort of the first. What is added now is
        // appended, and inactive 103 drops out of the result.
        EXPECT_EQ(d.MemoWhere->Text(), " \"NOME\" like '%Fazenda%'");
        ASSERT_EQ(d.ListBox3->count(), 1);
        EXPECT_EQ(d.ListBox3->item(0)->text(), "CODIGO_ENTIDADE desc");
        EXPECT_TRUE(d.ListBox2->findItems("CODIGO_ENTIDADE", Qt::MatchExactly).isEmpty());
        clica(d.B_E);
        escolheCampo(d.ListBox1, "ATIVA");
        script.expectInput("Valor igual a", "1");
        clica(d.B_Igual);
        d.B_OK->Click();
    });
    lista->B_FiltroClick(nullptr);
    EXPECT_EQ(codigos(lista->MainTable), (QList<int>{109}));
    // Keeps just the condition typed in the dialog, without the base statement or the sort.
    EXPECT_EQ(lista->ULTIMO_CRITERIO_Filtro, " \"NOME\" like '%Fazenda%' AND  \"ATIVA\" = 1");
    lista->Free();
}

TEST_F(FiltroGlobal, TheTrialEvaluatesEveryRowWithinTheTimeLimit) {
    const QString erro = "Erro no filtro!\nVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\n";
    // In milliseconds, and short, because the condition below runs until it is stopped.
    session->setStatementTimeLimit(200);
    script.expectModal<TF_FiltroGlobal>([&](TF_FiltroGlobal& d) {
        // A condition that never ends: stopped by the limit, the dialog stays open.
        d.MemoWhere->setText("EXISTS (WITH RECURSIVE R(N) AS (SELECT 1 FROM DUAL UNION ALL SELECT N + 1 FROM R) "
                             "SELECT 1 FROM R WHERE N < 0)");
        // R grows without end and none of its rows has N below 0, so EXISTS never finds an answer
        // and the limit ends the statement.
        script.expect(Prompt::Error, erro + "ORA-56735");
        d.B_OK->Click();
        EXPECT_TRUE(d.isVisible());
        // A conversion that fails on a row only.
        d.MemoWhere->setText("TO_NUMBER(\"NOME\") > 0");
        // The statement itself is valid and fails only when a name is converted, so the trial has
        // to evaluate rows to notice it.
        script.expect(Prompt::Error, erro + "ORA-01722");
        d.B_OK->Click();
        EXPECT_TRUE(d.isVisible());
        // Cancelled on the wait: told as a cancel, not as a wrong criterion.
        hostdb::setLongStatementHandler([](hostdb::Session& s, int ms) { if (ms >= 0) s.cancel(); }, 0);
        d.MemoWhere->setText("EXISTS (WITH RECURSIVE R(N) AS (SELECT 1 FROM DUAL UNION ALL SELECT N + 1 FROM R) "
                             "SELECT 1 FROM R WHERE N < 0)");
        // The same endless condition as before, but the handler cancels it, so the user gets an
        // information prompt instead of the criterion error.
        script.expect(Prompt::Information, "Teste do filtro cancelado");
        d.B_OK->Click();
        // The handler is global: left in place, it could also cancel the valid trial that follows
        // and statements of later tests.
        hostdb::setLongStatementHandler({});
        EXPECT_TRUE(d.isVisible());
        d.MemoWhere->setText("\"ATIVA\" = 1");
        d.B_OK->Click();
    });
    aplica(filtra());
    // After a timeout, a failed conversion and a cancel, the same session still runs the accepted
    // filter.
    EXPECT_FALSE(codigos(&alvo).isEmpty());
}
