// The criteria filter of the generation-5 lists.
#include "tests/framework/search/search_fixture.h"

#include "framework/search/criterios_grade.h"
#include "framework/search/dialogos_globais.h"
#include "framework/forms/entry_grid5.h"
#include "framework/search/filtro_global2.h"

#include <QTest>

using namespace search_test;
using ui::Prompt;

namespace {

// Mirrors a row of Q_Criterio by position: connector, field, operator, first and second value.
// Operators with one value, such as IGUAL, leave valor2 empty; NULO leaves both empty.
struct Criterio {
    QString conector, campo, operador, valor1, valor2;
};

// The real SELECT sits inside an outer one, so a WHERE can follow it directly and name any column
// it gives. Filter lines go between the two markers; the ordering stays last, which makes the
// expected codes ascending.
const QStringList Base{
    "SELECT * FROM (SELECT CODIGO_ENTIDADE, NOME, CIDADE, ATIVA, DATA_CADASTRO FROM KARVO_VEN.ENTIDADE)",
    "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY CODIGO_ENTIDADE"};

void acrescenta(TQuery* q, const Criterio& c) {
    q->Append();
    q->FieldByName("CONECTOR")->setAsString(c.conector);
    q->FieldByName("CAMPO")->setAsString(c.campo);
    q->FieldByName("OPERADOR")->setAsString(c.operador);
    q->FieldByName("VALOR1")->setAsString(c.valor1);
    q->FieldByName("VALOR2")->setAsString(c.valor2);
    q->Post();
}

// Leaves the query at its end, so the row it had is lost. Column 0 has to be the code.
QList<int> codigos(TQuery* q) {
    QList<int> r;
    for (q->First(); !q->Eof(); q->Next()) r << q->Fields(0)->AsInteger();
    return r;
}

// A choice in a combo box as the user makes it.
void escolhe(TComboBox* c, const QString& texto) {
    const int i = c->findText(texto);
    ASSERT_GE(i, 0) << texto.toStdString();
    c->setCurrentIndex(i);
    // Qt sends activated for a user's choice, not for setCurrentIndex. It comes after the index is
    // set, so a handler reading the box finds the new choice.
    emit c->activated(i);
}

// Typing into an edit, as the user does.
void digita(TEdit* e, const QString& texto) {
    e->setFocus();
    e->setText(texto);
    emit e->textEdited(texto);
}

}  // namespace

// Each test gets a target query, alvo, opened on Base, and a dialog, f. filtra fills in the
// criteria, scripts OK and any error, and runs Filtro; the tests then read f->OK and the text and
// rows of alvo.
class FiltroGlobal2 : public SearchTest {
protected:
    void SetUp() override {
        SearchTest::SetUp();
        alvo.setDatabaseName("Data_Base");
        alvo.SQL().Assign(Base);
        alvo.Open();
    }
    void TearDown() override {
        f->Free();
        alvo.Close();
        SearchTest::TearDown();
    }
    // Runs the filter with the criteria and OK; `erro`: the error it then shows.
    void filtra(const std::vector<Criterio>& criterios, const QString& erro = {}) {
        // Closing and opening again drops the criteria of an earlier call. Without it the cases
        // would add up, and filtra({}) would still filter.
        f->Q_Criterio->Close();
        f->Q_Criterio->Open();
        for (const Criterio& c : criterios) acrescenta(f->Q_Criterio, c);
        // The script is filled before Filtro starts, because Filtro shows the dialog modally and
        // returns after it has closed. OK comes first, then the error it leads to.
        script.expectModal<TF_FiltroGlobal2>([](TF_FiltroGlobal2& d) { d.SpeedButton2->Click(); });
        if (!erro.isEmpty()) script.expect(Prompt::Error, erro);
        TQuery* t = &alvo;
        f->Filtro(t);
    }
    TQuery alvo;
    TF_FiltroGlobal2* f = TForm::Create<TF_FiltroGlobal2>(nullptr);
    ui::testing::Script script;
};

// Unescaped, the _ in "Fazenda 5_" would stand for any character and match both Fazenda rows, 103
// and 109; taken literally it matches neither.
TEST_F(FiltroGlobal2, CriteriaBecomeWhereLinesWithEveryValueBound) {
    struct Caso {
        std::vector<Criterio> criterios;
        QList<int> esperado;
    } casos[] = {
        {{{"E", "NOME", "CONTENDO", "Fazenda", ""}}, {103, 109}},
        // Typed wild cards are searched as themselves.
        {{{"E", "NOME", "CONTENDO", "50%", ""}}, {103}},
        {{{"E", "NOME", "INICIADO", "Fazenda 5_", ""}}, {}},
        {{{"E", "NOME", "FINALIZADO", "% Ltda", ""}}, {103}},
        {{{"E", "NOME", "IGUAL", "O'Brien Agropecuária", ""}}, {105}},
        {{{"E", "NOME", "IGUAL", "x' OR '1'='1", ""}}, {107}},
        {{{"E", "NOME", "INICIADO", "DROP TABLE", ""}}, {108}},
        {{{"E", "CIDADE", "INICIADO", "Goi", ""}, {"OU", "CIDADE", "IGUAL", "Jataí", ""}}, {101, 105, 107}},
        {{{"E", "NOME", "FINALIZADO", "Ltda", ""}, {"E", "ATIVA", "IGUAL", "1", ""}}, {109}},
        {{{"E", "DATA_CADASTRO", "ENTRE", "01/01/2024", "31/03/2024"}}, {101, 102, 104}},
        {{{"E", "DATA_CADASTRO", "MENOR", "1/1/2023", ""}}, {105, 108}},
        {{{"E", "CODIGO_ENTIDADE", "DENTRO", "101, 104,109", ""}}, {101, 104, 109}},
        {{{"E", "CODIGO_ENTIDADE", "MAIOR IGUAL", "108", ""}, {"E", "CODIGO_ENTIDADE", "DIFERENTE", "109", ""}}, {108}},
        {{{"E", "CIDADE", "NULO", "", ""}}, {}},
    };
    // Each case starts from the text the previous one left, so a new filter must replace the old
    // one, not add to it: after "Fazenda 5_" finds nothing, "% Ltda" must still find 103.
    for (const Caso& c : casos) {
        filtra(c.criterios);
        EXPECT_TRUE(f->OK);
        EXPECT_EQ(codigos(&alvo), c.esperado) << c.criterios[0].operador.toStdString();
    }
    // The first connector, E, is written as blanks because nothing precedes it; OU becomes OR. The
    // wild cards go into the bound value, %a'b%, not into the text, so the quote needs no
    // doubling. No name contains a'b, so both rows found, 103 and 106, come from ATIVA = 0.
    filtra({{"E", "NOME", "CONTENDO", "a'b", ""}, {"OU", "ATIVA", "IGUAL", "0", ""}});
    EXPECT_EQ(alvo.SQL().toList(),
              (QStringList{Base[0], "/* Clausula WHERE */", "WHERE ", "  \"NOME\" LIKE :FILTRO_1 ESCAPE '\\'",
                           "OR  \"ATIVA\" = :FILTRO_2", "/* Clausula ORDER BY */", "ORDER BY CODIGO_ENTIDADE"}));
    EXPECT_EQ(alvo.ParamByName("FILTRO_1")->AsString(), "%a'b%");
    EXPECT_EQ(codigos(&alvo), (QList<int>{103, 106}));
}

// Valor Total is the code times 1.5, from 151.5 for 101 to 163.5 for 109. So MAIOR 160 starts at
// 107 (160.5), and ENTRE 151,5 and 156 includes both ends, 101 and 104. A comma is the decimal
// mark there, but in DENTRO it parts the values, so 157.5 is written with a point.
TEST_F(FiltroGlobal2, NumbersTypedForANumericFieldAreBoundAsNumbers) {
    // A computed column has no declared type: a bound text would compare as text.
    const QStringList consulta{
        "SELECT * FROM (SELECT CODIGO_ENTIDADE, CODIGO_ENTIDADE * 1.5 \"Valor Total\" "
        "FROM KARVO_VEN.ENTIDADE)",
        "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY CODIGO_ENTIDADE"};
    struct Caso {
        Criterio criterio;
        QList<int> esperado;
    } casos[] = {
        {{"E", "Valor Total", "MAIOR IGUAL", "0", ""}, {101, 102, 103, 104, 105, 106, 107, 108, 109}},
        {{"E", "Valor Total", "MAIOR", "160", ""}, {107, 108, 109}},
        {{"E", "Valor Total", "MENOR", "9", ""}, {}},
        {{"E", "Valor Total", "ENTRE", "151,5", "156"}, {101, 102, 103, 104}},
        {{"E", "Valor Total", "DENTRO", "153, 157.5", ""}, {102, 105}},
        {{"E", "Valor Total", "IGUAL", "1.234,5", ""}, {}},
    };
    for (const Caso& c : casos) {
        // The full list is opened again for each case, because the type of the computed column
        // depends on the rows on show: the empty result of MENOR 9 would make the next value a
        // bound text.
        alvo.Close();
        alvo.SQL().Assign(consulta);
        alvo.Open();
        filtra({c.criterio});
        EXPECT_TRUE(f->OK) << c.criterio.operador.toStdString();
        EXPECT_EQ(codigos(&alvo), c.esperado) << c.criterio.operador.toStdString();
        EXPECT_EQ(alvo.ParamByName("FILTRO_1")->Value().typeId(), QMetaType::Double);
    }
    // After a filter that found nothing the column reads as text, yet the
    // comparison still converts the bound text.
    filtra({{"E", "Valor Total", "MAIOR IGUAL", "0", ""}});
    EXPECT_EQ(alvo.ParamByName("FILTRO_2")->Value().typeId(), QMetaType::QString);
    EXPECT_EQ(codigos(&alvo).size(), 9);
}

TEST_F(FiltroGlobal2, NoCriteriaRemoveAnEarlierFilterAndKeepTheOrdering) {
    filtra({{"E", "NOME", "CONTENDO", "Fazenda", ""}});
    ASSERT_EQ(codigos(&alvo).size(), 2);
    filtra({});
    EXPECT_TRUE(f->OK);
    // With no criteria the WHERE marker goes as well, but the ORDER BY marker stays.
    EXPECT_EQ(alvo.SQL().toList(), (QStringList{Base[0], "/* Clausula ORDER BY */", "ORDER BY CODIGO_ENTIDADE"}));
    EXPECT_EQ(codigos(&alvo).size(), int(Entidades.size()));
}

TEST_F(FiltroGlobal2, BadDateOrFailingTrialLeaveTheTargetAsItWas) {
    filtra({{"E", "NOME", "CONTENDO", "Fazenda", ""}});
    const QStringList antes = alvo.SQL().toList();
    filtra({{"E", "DATA_CADASTRO", "IGUAL", "2024-01-15", ""}}, "Data Inválida!\nFormato válido : DD/MM/AAAA");
    EXPECT_FALSE(f->OK);
    EXPECT_EQ(alvo.SQL().toList(), antes);
    EXPECT_EQ(codigos(&alvo), (QList<int>{103, 109}));

    // A list text that cannot take the filter lines: the trial fails, nothing changes.
    alvo.SQL().Assign({"SELECT CODIGO_ENTIDADE, NOME FROM KARVO_VEN.ENTIDADE WHERE ATIVA = 1", "/* Clausula WHERE */",
                       "/* Clausula ORDER BY */"});
    alvo.Open();
    // This text already has a WHERE outside a subquery, so the filter's own WHERE would be a
    // second one and the statement cannot run.
    filtra({{"E", "NOME", "CONTENDO", "a", ""}}, "Erro no Critério de Seleção!");
    EXPECT_FALSE(f->OK);
    EXPECT_TRUE(alvo.Active());
    EXPECT_EQ(alvo.SQL().Count(), 3);

    // Cancel ends with the target untouched.
    script.expectModal<TF_FiltroGlobal2>([](TF_FiltroGlobal2& d) { d.SpeedButton1->Click(); });
    TQuery* t = &alvo;
    f->Filtro(t);
    EXPECT_FALSE(f->OK);
    EXPECT_EQ(alvo.SQL().Count(), 3);
}

TEST_F(FiltroGlobal2, RowsTakeDefaultsAndTheOperatorDecidesWhichValuesAreUsed) {
    script.expectModal<TF_FiltroGlobal2>([](TF_FiltroGlobal2& d) {
        fw::CriteriosGrade* g = d.DBCtrlGrid1;
        d.DBNavigator1Insert->Click();
        ASSERT_EQ(d.Q_Criterio->RecordCount(), 1);
        const auto& l = g->linha(0);
        EXPECT_EQ(l.conector->currentText(), "E");
        EXPECT_EQ(l.campo->currentText(), "CODIGO_ENTIDADE");
        EXPECT_EQ(l.operador->currentText(), "IGUAL");
        EXPECT_EQ(l.operador->Items().first(), "CONTENDO");
        EXPECT_TRUE(l.valor2->isReadOnly());
        // ENTRE opens the second value, MAIOR empties it while keeping the first, and NULO empties
        // both. Going back to MAIOR before typing 107 is needed, since valor1 is read-only under
        // NULO.
        escolhe(l.operador, "ENTRE");
        EXPECT_FALSE(l.valor2->isReadOnly());
        digita(l.valor1, "101");
        digita(l.valor2, "104");
        EXPECT_EQ(d.Q_Criterio->FieldByName("VALOR2")->AsString(), "104");
        escolhe(l.operador, "MAIOR");
        EXPECT_TRUE(d.Q_Criterio->FieldByName("VALOR2")->IsNull());
        EXPECT_EQ(d.Q_Criterio->FieldByName("VALOR1")->AsString(), "101");
        escolhe(l.operador, "NULO");
        EXPECT_TRUE(d.Q_Criterio->FieldByName("VALOR1")->IsNull());
        EXPECT_TRUE(l.valor1->isReadOnly());
        escolhe(l.operador, "MAIOR");
        digita(l.valor1, "107");

        // More rows than the grid shows: it scrolls to the current one.
        for (int i = 0; i < 9; ++i) d.DBNavigator1Insert->Click();
        d.Q_Criterio->Last();
        EXPECT_EQ(g->topo(), 2);
        // The loop header has no step: the row with 107 is passed over and the others are deleted
        // until one is left. Ten rows come down to the single criterion code > 107, hence 108 and
        // 109.
        for (d.Q_Criterio->First(); d.Q_Criterio->RecordCount() > 1;) {
            if (d.Q_Criterio->FieldByName("VALOR1")->AsString() == "107")
                d.Q_Criterio->Next();
            else
                d.DBNavigator1Delete->Click();
        }
        d.SpeedButton2->Click();
    });
    TQuery* t = &alvo;
    f->Filtro(t);
    EXPECT_TRUE(f->OK);
    EXPECT_EQ(codigos(&alvo), (QList<int>{108, 109}));
}

TEST_F(FiltroGlobal2, ListCriteriaSurviveReopeningTheFilter) {
    fw::registraDialogosPesquisa();
    auto* lista = TForm::Create<TF_EntryGrid5>(nullptr);
    lista->MainTable->SQL().Assign(Base);
    lista->Show();
    script.expectModal<TF_FiltroGlobal2>([](TF_FiltroGlobal2& d) {
        d.DBNavigator1Insert->Click();
        const auto& l = d.DBCtrlGrid1->linha(0);
        escolhe(l.campo, "CIDADE");
        escolhe(l.operador, "CONTENDO");
        digita(l.valor1, "Goiânia");
        d.SpeedButton2->Click();
    });
    lista->B_FiltroClick(nullptr);
    EXPECT_EQ(codigos(lista->MainTable), (QList<int>{101, 105}));

    script.expectModal<TF_FiltroGlobal2>([](TF_FiltroGlobal2& d) {
        ASSERT_EQ(d.Q_Criterio->RecordCount(), 1);
        const auto& l = d.DBCtrlGrid1->linha(0);
        EXPECT_EQ(l.campo->currentText(), "CIDADE");
        EXPECT_EQ(l.operador->currentText(), "CONTENDO");
        EXPECT_EQ(l.valor1->text(), "Goiânia");
        // l and n are the same grid line, which shows the new row after the insert, so l has to be
        // checked before it.
        d.DBNavigator1Insert->Click();
        const auto& n = d.DBCtrlGrid1->linha(0);  // inserted before the current row
        escolhe(n.conector, "E");
        escolhe(n.campo, "NOME");
        escolhe(n.operador, "INICIADO");
        digita(n.valor1, "O'");
        d.SpeedButton2->Click();
    });
    lista->B_FiltroClick(nullptr);
    // The two criteria are joined by E: Goiânia gives 101 and 105, and of these O' begins the name
    // of 105 alone.
    EXPECT_EQ(codigos(lista->MainTable), (QList<int>{105}));
    EXPECT_EQ(lista->Q_Criterio_Filtro2->RecordCount(), 2);
    lista->Free();
}

TEST_F(FiltroGlobal2, ATextInANumericCriterionFailsTheTrialAndTheListStays) {
    filtra({{"E", "NOME", "CONTENDO", "Fazenda", ""}});
    const QStringList antes = alvo.SQL().toList();
    // Unlike a badly written date, which has its own message, a text given for a number gets as
    // far as the trial and ends in the general error.
    filtra({{"E", "CODIGO_ENTIDADE", "IGUAL", "abc", ""}}, "Erro no Critério de Seleção!");
    EXPECT_FALSE(f->OK);
    EXPECT_TRUE(alvo.Active());
    EXPECT_EQ(alvo.SQL().toList(), antes);
    EXPECT_EQ(codigos(&alvo), (QList<int>{103, 109}));
}
