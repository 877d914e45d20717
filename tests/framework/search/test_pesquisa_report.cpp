// The look-up driven by a parameter record: active flag, ticked rows, defaults.
#include "tests/framework/search/search_fixture.h"

#include "framework/search/pesquisa_global5_report.h"

#include "ui/dbgrid.h"

#include <QTest>

using namespace search_test;
using ui::Prompt;

namespace {

// SEL is a constant 0 in the statement, with no column of the table behind it, so a tick lives in
// the rows held by the query. The alias ATIVO is what turns on the choice between active and
// inactive.
const QString SqlMarcavel =
    "SELECT 0 SEL, CODIGO_ENTIDADE \"Código\", NOME \"Nome\", ATIVA ATIVO FROM KARVO_VEN.ENTIDADE";

// Ends on the first row, whatever row was current before.
QList<int> codigos(TQuery* q, int coluna) {
    QList<int> r;
    for (q->First(); !q->Eof(); q->Next()) r << q->Fields(coluna)->AsInteger();
    q->First();
    return r;
}

void marca(TQuery* q, int codigo) {
    q->Locate("Código", codigo);
    q->Edit();
    q->FieldByName("SEL")->setAsInteger(1);
    q->Post();
}

}  // namespace

class PesquisaReport : public SearchTest {
protected:
    TF_PesquisaGlobal5Report* f = TForm::Create<TF_PesquisaGlobal5Report>(nullptr);
    ~PesquisaReport() override { f->Free(); }
    // Has to be called again before every Open, which sets parametrosPesquisa back to its
    // defaults.
    void multipla(const QString& sql = SqlMarcavel) {
        f->parametrosPesquisa.Sql = sql;
        f->parametrosPesquisa.utilizaMultiplasSelecao = true;
    }
};

TEST_F(PesquisaReport, TickedRowsComeBackAndAOneRowResultComesBackUnticked) {
    ui::testing::Script script;
    multipla();
    script.expectModal<TF_PesquisaGlobal5Report>([](TF_PesquisaGlobal5Report& d) {
        EXPECT_TRUE(d.Panel_Selecao->isVisible());
        EXPECT_TRUE(d.cxGrid1DBTableView1SEL->Visible());
        EXPECT_TRUE(d.cxGrid1DBTableView1SEL->Caption().isEmpty());
        EXPECT_EQ(d.CB_Campos->Items(), (QStringList{"Código", "Nome"}));
        EXPECT_EQ(d.CB_Campos->currentText(), "Nome");
        EXPECT_EQ(d.CB_Operador->currentText(), "Contendo");
        marca(d.Query, 102);
        marca(d.Query, 108);
        d.B_OK->Click();
    });
    EXPECT_EQ(f->Open(), (QStringList{"102", "108"}));

    multipla();
    // The result column leaves SEL out of the count: the default 1 gave the codes above, and 2
    // gives the name.
    f->parametrosPesquisa.ResultField = 2;
    script.expectModal<TF_PesquisaGlobal5Report>([](TF_PesquisaGlobal5Report& d) {
        d.CB_Campos->setCurrentIndex(0);
        d.CB_Operador->setCurrentIndex(d.CB_Operador->findText("="));
        d.E_Pesquisa->setText("104");
        d.Pesquisar();  // one row: the dialog closes with it
    });
    EXPECT_EQ(f->Open(), (QStringList{"Maria_Souza"}));
}

TEST_F(PesquisaReport, SelectAllClearAndInvertWorkOnTheCacheOnly) {
    ui::testing::Script script;
    multipla();
    script.expectModal<TF_PesquisaGlobal5Report>([](TF_PesquisaGlobal5Report& d) {
        d.CB_Inativos->setChecked(true);  // every row
        ASSERT_EQ(d.Query->RecordCount(), int(Entidades.size()));
        d.Query->Locate("Código", 105);
        d.B_SelecionarTodosClick(nullptr);
        EXPECT_EQ(d.Query->FieldByName("Código")->AsInteger(), 105);
        // All nine rows are ticked by now; marca serves here to move to 101, whose tick is then
        // taken off. Inverting leaves 101 ticked and the other eight clear.
        marca(d.Query, 101);
        d.Query->Edit();
        d.Query->FieldByName("SEL")->setAsInteger(0);
        d.Query->Post();
        d.B_InverterSelecaoClick(nullptr);
        d.B_OK->Click();
    });
    EXPECT_EQ(f->Open(), (QStringList{"101"}));

    multipla();
    script.expectModal<TF_PesquisaGlobal5Report>([](TF_PesquisaGlobal5Report& d) {
        d.B_SelecionarTodosClick(nullptr);
        d.B_DesmarcarTodosClick(nullptr);
        d.Query->Locate("Código", 109);
        // With no tick set, a double click returns the row clicked. RecNo counts from one and
        // model rows from zero, hence the - 1; the point is taken from that cell, so the click
        // falls on 109.
        QTest::mouseDClick(
            d.cxGrid1->table()->viewport(), Qt::LeftButton, {},
            d.cxGrid1->table()->visualRect(d.cxGrid1->table()->model()->index(d.Query->RecNo() - 1, 2)).center());
    });
    EXPECT_EQ(f->Open(), (QStringList{"109"}));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KARVO_VEN.ENTIDADE").toInt(), int(Entidades.size()));
}

TEST_F(PesquisaReport, ActiveFlagLimitsTheRowsAndRefusesNeitherSituation) {
    ui::testing::Script script;
    // No flag named: the word ATIVO in the statement turns the panel on.
    f->parametrosPesquisa.Sql = "SELECT CODIGO_ENTIDADE \"Código\", NOME \"Nome\", ATIVA ATIVO FROM KARVO_VEN.ENTIDADE";
    script.expectModal<TF_PesquisaGlobal5Report>([&](TF_PesquisaGlobal5Report& d) {
        EXPECT_TRUE(d.Panel_Ativo->isVisible());
        EXPECT_FALSE(d.Panel_Selecao->isVisible());
        EXPECT_FALSE(d.cxGrid1DBTableView1SEL->Visible());
        EXPECT_EQ(d.CB_Campos->Items(), (QStringList{"Código", "Nome"}));
        // A hidden column counts as an empty name, so the check concerns what the user sees.
        for (int i = 0; i < TF_PesquisaGlobal5Report::ColunasDados; ++i)
            EXPECT_NE(d.cxGrid1DBTableView1Column[i]->Visible() ? d.cxGrid1DBTableView1Column[i]->FieldName() : "",
                      "ATIVO");
        EXPECT_EQ(codigos(d.Query, 0), (QList<int>{101, 102, 104, 105, 107, 108, 109}));
        // The list starts with the active rows alone, all but 103 and 106; ticking the second box
        // gives all nine, and unticking the first leaves those two.
        d.CB_Inativos->setChecked(true);
        EXPECT_EQ(d.Query->RecordCount(), int(Entidades.size()));
        d.CB_Ativos->setChecked(false);
        EXPECT_EQ(codigos(d.Query, 0), (QList<int>{103, 106}));
        // Inactive rows are drawn in red, the chosen one in white on blue.
        TCellStyle estilo;
        // Both rows left are inactive, so either would be red; the selected state takes precedence
        // and gives white on blue.
        d.cxGrid1DBTableView1->OnCustomDrawCell(nullptr, 1, nullptr, 0, estilo);
        EXPECT_EQ(estilo.Foreground, clRed);
        d.cxGrid1DBTableView1->OnCustomDrawCell(nullptr, 0, nullptr, gdSelected, estilo);
        EXPECT_EQ(estilo.Background, QColor(10, 36, 106));
        EXPECT_EQ(estilo.Foreground, clWhite);
        // Scripted before the box is cleared, because clearing it is what raises the message. The
        // refused change leaves the rows as they were, so Last and OK still give 106.
        script.expect(Prompt::Information, "Informe uma das situações, \"Ativo\" ou \"Inativo\" !");
        d.CB_Inativos->setChecked(false);
        EXPECT_EQ(codigos(d.Query, 0), (QList<int>{103, 106}));
        d.Query->Last();
        d.B_OK->Click();
    });
    EXPECT_EQ(f->Open(), (QStringList{"106"}));
}

TEST_F(PesquisaReport, ParametersAreBackAtTheirDefaultsAfterEveryWayOut) {
    ui::testing::Script script;
    // Gives values other than the defaults to all parameters but Style, so a field that Open fails
    // to set back shows up in padrao. Three exits are tried: OK, closing the window, and a
    // statement that fails.
    auto preenche = [&] {
        f->parametrosPesquisa.Sql = SqlEntidades;
        f->parametrosPesquisa.ResultField = 3;
        f->parametrosPesquisa.DefaultField = 1;
        f->parametrosPesquisa.DefaultOperator = 4;
        f->parametrosPesquisa.nomeCampoAtivo = "X";
        f->parametrosPesquisa.utilizaMultiplasSelecao = true;
    };
    // Run first on a new dialog, which shows that the defaults after Open are those at the start.
    auto padrao = [&] {
        const TParametrosPesquisa& p = f->parametrosPesquisa;
        EXPECT_TRUE(p.Sql.isEmpty());
        EXPECT_EQ(p.ResultField.toInt(), 1);
        EXPECT_EQ(p.DefaultField.toInt(), 2);
        EXPECT_EQ(p.DefaultOperator.toInt(), 3);
        EXPECT_TRUE(p.nomeCampoAtivo.isEmpty());
        EXPECT_EQ(p.Style, pgWordSearch);
        EXPECT_FALSE(p.utilizaMultiplasSelecao);
    };
    padrao();

    preenche();
    f->parametrosPesquisa.nomeCampoAtivo.clear();
    f->parametrosPesquisa.utilizaMultiplasSelecao = false;
    script.expectModal<TF_PesquisaGlobal5Report>([](TF_PesquisaGlobal5Report& d) {
        EXPECT_EQ(d.CB_Operador->currentText(), "=");
        EXPECT_TRUE(d.Query->IsEmpty());  // the search at showing: an empty text equals nothing
        d.CB_Operador->setCurrentIndex(d.CB_Operador->findText("Contendo"));
        // Under Contendo the empty text matches every row, which brings 107 into the list; result
        // column 3 is its city, Jataí.
        d.Pesquisar();
        d.Query->Locate("Código", 107);
        d.B_OK->Click();
    });
    EXPECT_EQ(f->Open(), (QStringList{"Jataí"}));
    padrao();

    preenche();
    f->parametrosPesquisa.nomeCampoAtivo.clear();
    script.expectModal<TF_PesquisaGlobal5Report>([](TF_PesquisaGlobal5Report& d) { d.Close(); });
    // Without a choice Open returns no value at all, not an empty list, so callers have to test
    // for it before reading.
    EXPECT_FALSE(f->Open().has_value());
    padrao();

    // A failing statement is not passed on: the user is told, the caller gets no list.
    preenche();
    f->parametrosPesquisa.Sql = "SELECT NADA FROM KARVO_VEN.ENTIDADE";
    script.expect(Prompt::Error, "");
    // Generation 5 lets the exception out of Open; here it ends in the scripted prompt, the
    // defaults are set back all the same and the query is left closed.
    EXPECT_FALSE(f->Open().has_value());
    padrao();
    EXPECT_FALSE(f->Query->Active());
}
