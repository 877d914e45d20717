// The search window: criteria, the date check, the agent and rancher code
// checks, the look-up dialog and what a showing resets.
#include "tests/billing/billing_fixture.h"

#include "billing/list/faturamento_pesquisa.h"
#include "framework/search/pesquisa_global5.h"

#include <ui/dbcontrols.h>

#include <functional>

namespace billing_test {
namespace {

class Pesquisa : public BillingTest {
protected:
    // The search window is reached through the list, so abreLista has to run before this is
    // called.
    TF_FaturamentoPesquisa& janela() { return *lista->F_FaturamentoPesquisa; }
    // Calls the search button's handler directly and returns the orders the list shows afterwards,
    // in row order.
    QList<int> pesquisa() {
        janela().SpeedButton1Click(nullptr);
        return ordens();
    }
};

TEST_F(Pesquisa, CriteriaSelectTheOrders) {
    abreLista();
    const QDate hoje = hostdb::clock::today();
    const QList<int> deHoje = ordens();
    ASSERT_EQ(deHoje.size(), 6);
    // Each case changes one criterion from the common start set in the loop below. The expected
    // orders are a function, so they are looked up only when their case runs; the captured locals
    // live as long as the table.
    const struct Caso {
        const char* nome;
        std::function<void(TF_FaturamentoPesquisa&)> ajusta;
        std::function<QList<int>()> esperadas;
    } casos[] = {
        {"no state ticked", [](auto& j) { j.CheckBox3->setChecked(false); }, [] { return QList<int>{}; }},
        {"no date", [](auto& j) { j.CheckBox7->click(); },
         [&] {
             // Without a date the older orders follow today's six, from the most recent to the
             // oldest: -1, -2, -3 days.
             return deHoje + QList<int>{ordem("Fazenda Santa Rita", -1), ordem("Fazenda Santa Luzia", -2),
                                        ordem("Fazenda Pedra Branca", -3)};
         }},
        {"purchase dates",
         [&](auto& j) {
             // Item 0 compares the purchase date, while the loop's start uses item 1. The orders
             // looked up with -1 and -2 days were bought 14 to 13 days ago, so they are found only
             // if the other date is really used.
             j.RadioGroup1->setItemIndex(0);
             j.AdrockDateTimeEdit1->setDate(hoje.addDays(-14));
             j.AdrockDateTimeEdit2->setDate(hoje.addDays(-13));
         },
         [&] {
             return QList<int>{ordem("Fazenda Santa Rita", -1), ordem("Fazenda Santa Luzia", -2)};
         }},
        {"agent 2003",
         [&](auto& j) {
             j.NumEdit4->setValue(2003);
             // Setting the value does not move the focus, so the exit handler, which checks the
             // code and takes it over as a criterion, is called by hand.
             j.NumEdit4Exit(nullptr);
         },
         [&] {
             return QList<int>{ordem("Fazenda Pedra Branca"), ordem("Sítio Bela Vista")};
         }},
        {"rancher 1001",
         [&](auto& j) {
             j.NumEdit5->setValue(1001);
             j.NumEdit5Exit(nullptr);
         },
         [&] {
             return QList<int>{ordem("Fazenda Boa Vista"), ordem("Fazenda Córrego Fundo")};
         }},
        {"species Novilha", [&](auto& j) { j.DBLookupComboBox1->setKeyValue(3); },
         [&] { return QList<int>{ordem("Sítio Bela Vista")}; }},
        {"order number", [&](auto& j) { j.NumEdit6->setValue(ordem("Fazenda Santa Luzia")); },
         [&] { return QList<int>{ordem("Fazenda Santa Luzia")}; }},
    };
    for (const Caso& c : casos) {
        // FormShow clears the agent, the rancher and the species but keeps the order number and
        // the period. The lines after it put back the rest, so that no case inherits a criterion
        // from the one before.
        janela().FormShow(nullptr);
        janela().NumEdit6->setValue(0);
        janela().CheckBox3->setChecked(true);
        // A click and not setChecked, because the click also enables or empties the date fields.
        // It toggles the box, so it is made only when the box is off. The dates are set after it.
        if (!janela().CheckBox7->Checked()) janela().CheckBox7->click();
        janela().RadioGroup1->setItemIndex(1);
        janela().AdrockDateTimeEdit1->setDate(hoje);
        janela().AdrockDateTimeEdit2->setDate(hoje);
        c.ajusta(janela());
        EXPECT_EQ(pesquisa(), c.esperadas()) << c.nome;
        // The totals query has to follow the same criteria as the list, down to a count of 0 when
        // no state is ticked.
        EXPECT_EQ(lista->Q_TotalOrdemCompra->FieldByName("QUANTIDADE")->AsInteger(), c.esperadas().size()) << c.nome;
    }
}

TEST_F(Pesquisa, SpeciesFilterCountsOnlyThatSpeciesInTheTotals) {
    abreLista();
    janela().DBLookupComboBox1->setKeyValue(3);
    pesquisa();
    // Species 3 counts under TOTAL VACA: 12 heads here, against the 55 cows of the unfiltered
    // list.
    EXPECT_EQ(lista->Q_TotalOrdemCompra->FieldByName("TOTAL VACA")->AsInteger(), 12);
    EXPECT_EQ(lista->Q_TotalOrdemCompra->FieldByName("TOTAL BOI")->AsInteger(), 0);
}

TEST_F(Pesquisa, StartAfterEndIsRefusedAndTheListStays) {
    abreLista();
    const QList<int> antes = ordens();
    // The query text is kept as well as the rows, to show that a refused search does not even
    // rebuild the query.
    const QString sql = lista->MainTable->SQL().Text();
    // The end date stays today, so a start of tomorrow is one day too late.
    janela().AdrockDateTimeEdit1->setDate(hostdb::clock::today().addDays(1));
    expect().expect(ui::Prompt::Warning, "Data Inicial não pode ser maior que a Data Final!");
    ui::guarded([&] { janela().SpeedButton1->Click(); });
    script->verify();
    EXPECT_TRUE(lista->MainTable->Active());
    EXPECT_EQ(ordens(), antes);
    EXPECT_EQ(lista->MainTable->SQL().Text(), sql);
}

TEST_F(Pesquisa, CodesMustBeAnAgentOrARancher) {
    abreLista();
    TF_FaturamentoPesquisa& j = janela();
    j.NumEdit4->setValue(2001);
    j.NumEdit4Exit(nullptr);
    EXPECT_EQ(j.Label6->Caption(), "Carlos Henrique Prado");
    // The window keeps the entity's internal ID for the agent, not the code that was typed.
    EXPECT_EQ(j.assessor, scalar("SELECT ID_ENTIDADE FROM KARVO_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = 2001").toDouble());

    for (int code : {1001, 9999}) {  // a rancher typed as agent, a code of nobody
        expect().expect(ui::Prompt::Information, "O Código selecionado não é um assessor válido! ");
        j.NumEdit4->setValue(code);
        j.NumEdit4Exit(nullptr);
        // Verified inside the loop, so that each of the two codes has to bring up its own message.
        script->verify();
        EXPECT_EQ(j.NumEdit4->Value().toInt(), 0) << code;
        EXPECT_EQ(j.Label6->Caption(), "") << code;
    }
    EXPECT_EQ(pesquisa().size(), 6) << "a refused code filters nothing";

    expect().expect(ui::Prompt::Information, "O Código selecionado não é um pecuarista válido! ");
    j.NumEdit5->setValue(2002);
    j.NumEdit5Exit(nullptr);
    script->verify();
    EXPECT_EQ(j.NumEdit5->Value().toInt(), 0);
    // After the refusal the field holds 0, which stands for all ranchers; leaving it again shows
    // that in the label.
    j.NumEdit5Exit(nullptr);
    EXPECT_EQ(j.Label7->Caption(), "<Todos>");
}

TEST_F(Pesquisa, LookupButtonPutsTheChosenCodeInTheField) {
    abreLista();
    TF_FaturamentoPesquisa& j = janela();
    // The expectation is set before the click, because the dialog runs modally inside Click and
    // this function acts as its user.
    expect().expectModal<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5& d) {
        ASSERT_TRUE(d.Query->Active());
        QStringList codigos;
        for (d.Query->First(); !d.Query->Eof(); d.Query->Next()) codigos << d.Query->Fields(0)->AsString();
        // Sorted as text, which equals the numeric order here because all the codes have four
        // digits.
        codigos.sort();
        EXPECT_EQ(codigos, QStringList({"1001", "1002", "1003", "1004", "1005", "1006"})) << "ranchers only";
        // OK takes the current row of the query, so the wanted rancher has to be located first.
        ASSERT_TRUE(d.Query->Locate("Entidade", 1003));
        d.B_OKClick(nullptr);
    });
    j.SpeedButton3->Click();
    script->verify();
    // The test does not call the exit handler here: the button itself has to fill the field, the
    // label and the criterion used by the search below.
    EXPECT_EQ(j.NumEdit5->Value().toInt(), 1003);
    EXPECT_EQ(j.Label7->Caption(), "Agropecuária Santa Luzia Ltda");
    EXPECT_EQ(pesquisa(), QList<int>{ordem("Fazenda Santa Luzia")});
}

TEST_F(Pesquisa, ShowingResetsTheCodesAndSpeciesNotThePeriod) {
    abreLista();
    TF_FaturamentoPesquisa& j = janela();
    // Received is the one state that can be ticked in billing; the other boxes must be disabled.
    for (TCheckBox* b : j.Situacoes()) EXPECT_EQ(b->isEnabled(), b == j.CheckBox3) << b->objectName().toStdString();
    EXPECT_FALSE(j.Label4->isVisible() || j.NumEdit1->isVisible()) << "no note rancher in billing";
    // Four criteria are changed before the window is shown again: the agent and the species must
    // fall back to 0, while the order number 7 and the date choice 3 must survive.
    j.NumEdit6->setValue(7);
    j.NumEdit4->setValue(2001);
    j.DBLookupComboBox1->setKeyValue(2);
    j.RadioGroup1->setItemIndex(3);
    lista->B_Pesquisa_Principal->Click();
    EXPECT_TRUE(j.isVisible());
    EXPECT_TRUE(j.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(j.NumEdit4->Value().toInt(), 0);
    EXPECT_EQ(j.DBLookupComboBox1->KeyValue().toInt(), 0);
    EXPECT_EQ(j.DBLookupComboBox1->currentText(), "<Todas>");
    EXPECT_EQ(j.NumEdit6->Value().toInt(), 7);
    EXPECT_EQ(j.RadioGroup1->ItemIndex(), 3);

    // Switching the period off disables its fields and empties both dates, so no old period is
    // left behind. Switching it on again enables them and sets the end date to today.
    j.CheckBox7->click();
    EXPECT_FALSE(j.RadioGroup1->isEnabled() || j.AdrockDateTimeEdit1->isEnabled());
    EXPECT_FALSE(j.AdrockDateTimeEdit1->Date().isValid() || j.AdrockDateTimeEdit2->Date().isValid());
    j.CheckBox7->click();
    EXPECT_TRUE(j.RadioGroup1->isEnabled());
    EXPECT_EQ(j.AdrockDateTimeEdit2->Date(), hostdb::clock::today());
}

}  // namespace
}  // namespace billing_test
