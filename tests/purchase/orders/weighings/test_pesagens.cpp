// Weighings of a lot: half weights stored to the half kilogram; a seeded
// generation numbered after the lot's carcasses with its quality spread, in
// one transaction; a total no class covers refused before anything is
// written; the undo that removes only generated weighings; the generator's
// hidden button behind the billing login; the reclassification under the
// fault harness; and the closing refused while the dead count does not match.

#include "tests/purchase/ordem_demo.h"
#include "tests/support/fault_harness.h"

#include "purchase/orders/lots/lotes_abate.h"
#include "purchase/orders/weighings/gera_pesagem_carcaca.h"
#include "purchase/orders/weighings/gerador_pesagens.h"
#include "purchase/orders/weighings/lote_abate_quantidade_mortos.h"
#include "purchase/orders/weighings/reclassificacao.h"
#include "purchase/orders/weighings/reclassificacao_pesagens.h"

#include <ui/controls.h>

#include <ui/component.h>
#include <ui/dbgrid.h>

#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <map>

namespace {

TEST(GeradorPesagens, HalfWeightsGoUpToTheHalfKilogram) {
    struct Caso {
        // Weights already on a half stay as they are and the rest go up, never to the nearest:
        // 210.1 doubled is 420.2, raised to 421, halved 210.5. In the same way 210.51 gives 211.
        double peso, gravado;
    } casos[] = {{210, 210}, {210.1, 210.5}, {210.5, 210.5}, {210.51, 211}, {210.9, 211}};
    for (const Caso& c : casos) EXPECT_DOUBLE_EQ(purchase::meiaCarcaca(c.peso), c.gravado) << c.peso;
}

// The answer is the message to show, or an empty string when the heads fit.
TEST(GeradorPesagens, ExpectedHeadsByMode) {
    EXPECT_TRUE(purchase::excedeQuantidadePrevista(11, 0, 10, false, true).contains("ultrapassa"));
    // Reaching the expected 10 is allowed; only going beyond it is refused.
    EXPECT_TRUE(purchase::excedeQuantidadePrevista(10, 0, 10, false, true).isEmpty());
    EXPECT_TRUE(purchase::excedeQuantidadePrevista(5, 6, 10, false, false).contains("ultrapassa"));  // 5 + 6
    // With the first flag set, the same numbers give 5 + (5 − 6) = 4, which stays within 10, while
    // the plain sum of 11 above does not.
    EXPECT_TRUE(purchase::excedeQuantidadePrevista(5, 6, 10, true, false).isEmpty());  // 5 + (5 − 6)
}

// Finds one dead-weight order of the demo data and addresses its lots by their sequence. The tests
// use lot 5, which has no weighings yet, for generating, and lot 2, with its eight weighings, for
// reclassifying and closing.
class Pesagens : public purchase_test::OrdemDemo {
protected:
    void SetUp() override {
        OrdemDemo::SetUp();
        // Runs after the base set-up, whose session the query needs. MAX settles on a single order
        // when several have a lot in the wanted situation.
        ordemId = conta("SELECT MAX(O.ID_ORDEM_COMPRA_GADO) FROM KARVO_PEC.ORDEM_COMPRA_GADO O WHERE O.CODIGO_EMPRESA = 1 "
                        "AND O.PESO_MORTO = 1 AND EXISTS (SELECT 1 FROM KARVO_PEC.LOTE_ABATE L WHERE "
                        "L.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO AND L.SITUACAO = 'C')");
    }
    // Both hooks are global and outlive the fixture. The login installed by the dialog test
    // captures local variables by reference, so leaving it in place would let a later test call
    // into a dead stack frame.
    void TearDown() override {
        TF_GeraPesagemCarcaca::fabricaAleatorio = nullptr;
        purchase::setLoginFaturamento(nullptr);
        OrdemDemo::TearDown();
    }
    // Turns the sequence of a lot within the order into its id, so the tests do not depend on the
    // ids the demo data was given.
    int lote(int sequencia) {
        return conta("SELECT ID_LOTE_ABATE FROM KARVO_PEC.LOTE_ABATE WHERE ID_ORDEM_COMPRA_GADO = :O AND SEQUENCIA = :S",
                     {{"O", ordemId}, {"S", sequencia}});
    }
    // Company and species are fixed at 1; fields not set here keep the defaults of the structure.
    // The lot is looked up on each call.
    purchase::ParametrosGeracao parametros(int sequencia, int cabecas, double media) {
        purchase::ParametrosGeracao p;
        p.lote = lote(sequencia);
        p.empresa = 1;
        p.especie = 1;
        p.cabecas = cabecas;
        p.media = media;
        return p;
    }
    int ordemId = 0;
};

// 10 heads of 250 kg on the lot still in the pens, under every fault.
TEST_F(Pesagens, GenerationOfAnEmptyLot) {
    const auto p = parametros(5, 10, 250);
    karvo_test::FaultHarness h(*session, {"KARVO_PEC.CARCACA_PESAGEM"});
    // Runs that failed are not examined here. The checks below describe a run that went through,
    // which must have written all ten heads.
    h.check = [&](const karvo_test::FaultRun& r) {
        if (r.failed) return;
        auto q = session->prepare(
            "SELECT CARCACA1, CARCACA2, PESO1, PESO2, ID_QUALIDADE_CARCACA, ID_TIPIFICACAO_GADO, ORIGEM, "
            "ID_CLASSIFICACAO_PESAGEM FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :L ORDER BY CARCACA1");
        q->bind("L", p.lote);
        q->execute();
        int n = 0, outras = 0;
        while (q->next()) {
            ++n;
            // Head n takes the numbers 2n − 1 and 2n, so the third one has 5 and 6. Reading in
            // order of CARCACA1 also reveals gaps and duplicates.
            EXPECT_EQ(q->value(0).toInt(), 2 * n - 1);
            EXPECT_EQ(q->value(1).toInt(), 2 * n);
            const double p1 = q->value(2).toDouble(), p2 = q->value(3).toDouble();
            // The first half may lie between 80% and 116% of the mean: 200 to 290 for 250 kg.
            EXPECT_GE(p1, 200);
            EXPECT_LE(p1, 290);
            // The second half follows the first closely. For a first half of 250 kg the limits are
            // 249.5 and 253.25, where the 0.5 leaves room for the rounding up.
            EXPECT_GE(p2, p1 - 0.5);
            EXPECT_LE(p2, p1 * 1.011 + 0.5);
            // Twice the weight has no fraction exactly when the weight is a multiple of half a
            // kilogram: 250.5 gives 501, 250.3 gives 500.6.
            EXPECT_DOUBLE_EQ(std::fmod(p1 * 2, 1), 0);
            EXPECT_DOUBLE_EQ(std::fmod(p2 * 2, 1), 0);
            EXPECT_EQ(q->value(5).toInt(), 54);
            EXPECT_EQ(q->value(6).toString(), "M");
            EXPECT_FALSE(q->value(7).isNull());
            // Seven of the ten heads keep the common quality, and those that differ are counted
            // for the check after the loop.
            if (q->value(4).toInt() != 24) ++outras;
        }
        EXPECT_EQ(n, 10);
        EXPECT_EQ(outras, 3) << "the three lightest get other qualities";
    };
    h.run([&] {
        // Created inside the run, so that each repetition starts again from the same seed and
        // draws the same weights. A generator shared between runs would continue its sequence.
        purchase::AleatorioSemente a(7);
        purchase::geraPesagens(*session, p, purchase::ModoGeracao::Gera, a);
    });
    // More heads follow the lot's highest carcass number.
    purchase::AleatorioSemente a(8);
    // Empties the lot whatever the runs above left in it, so the numbering starts again at 1. Ten
    // heads then take 1 to 20 and five more take 21 to 30.
    session->execute("DELETE FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :L", {{"L", p.lote}});
    purchase::geraPesagens(*session, p, purchase::ModoGeracao::Gera, a);
    purchase::geraPesagens(*session, parametros(5, 5, 250), purchase::ModoGeracao::Gera, a);
    EXPECT_EQ(conta("SELECT MAX(CARCACA2) FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :L", {{"L", p.lote}}), 30);
}

TEST_F(Pesagens, OneHeadTakesTheMeanAndReplacementRenumbers) {
    purchase::AleatorioSemente a(1);
    // 247.3 is not a multiple of half a kilogram on purpose: a single head gets the mean as it is,
    // without the rounding up to 247.5 that drawn weights go through.
    auto p = parametros(5, 1, 247.3);
    purchase::geraPesagens(*session, p, purchase::ModoGeracao::Gera, a);
    EXPECT_EQ(session->scalar("SELECT PESO1 || '/' || PESO2 FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :L",
                              {{"L", p.lote}})
                  .toString(),
              "247.3/247.3");
    // The three oldest of the open lot's eight weighings get new weights,
    // numbered from the first one's numbers on; the others stay.
    p = parametros(2, 3, 250);
    // The lowest id marks the oldest weighing. The checks rely on the ids of the lot being
    // consecutive: the three to be replaced are this one and the next two.
    const QVariant primeiro =
        session->scalar("SELECT MIN(ID_CARCACA_PESAGEM) FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :L", {{"L", p.lote}});
    // Number and remaining sum are read before the replacement, because afterwards the old state
    // cannot be recovered from the table.
    const int c2 = conta("SELECT CARCACA2 FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_CARCACA_PESAGEM = :I", {{"I", primeiro}});
    const QString resto = session->scalar("SELECT SUM(PESO1) FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :L "
                                          "AND ID_CARCACA_PESAGEM > :I + 2", {{"L", p.lote}, {"I", primeiro}}).toString();
    purchase::geraPesagens(*session, p, purchase::ModoGeracao::Substitui, a);
    // Still eight: the mode rewrites existing rows instead of adding new ones. The rows also keep
    // their ids, since the next two checks find them by the old ones.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :L", {{"L", p.lote}}), 8);
    // The first weighing held c2 − 1 and c2, so the number before it is c2 − 2, and three heads
    // use six numbers from there. With c2 = 2 the last one is 6.
    EXPECT_EQ(conta("SELECT MAX(CARCACA2) FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :L AND ID_CARCACA_PESAGEM <= :I + 2",
                    {{"L", p.lote}, {"I", primeiro}}),
              c2 - 2 + 6);
    // The sums are compared as text, so the five untouched weighings must add up to exactly the
    // same value.
    EXPECT_EQ(session->scalar("SELECT SUM(PESO1) FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :L "
                              "AND ID_CARCACA_PESAGEM > :I + 2", {{"L", p.lote}, {"I", primeiro}}).toString(),
              resto);
}

TEST_F(Pesagens, TotalWithoutClassIsRefusedBeforeWriting) {
    purchase::AleatorioSemente a(3);
    // The lowest half drawn is 80% of the mean, here 480 kg.
    const auto p = parametros(5, 4, 600);  // halves of 480 kg and more: beyond every class
    try {
        purchase::geraPesagens(*session, p, purchase::ModoGeracao::Gera, a);
        // Without this line the test would also pass when nothing is thrown.
        FAIL() << "no class covers the totals";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(
            QString::fromUtf8("Atenção! Classificação Pesagem não localizada! Espécie: 1-Boi Peso: ")))
            << e.what();
        // The weight in the message depends on the draw, so only its form is checked: a decimal
        // comma and two digits.
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QRegularExpression(" Peso: [0-9.]+,[0-9]{2} Empresa: ")))
            << e.what();
    }
    // The lot started empty, so a single row would mean that writing had begun before all the
    // totals had found a class.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :L", {{"L", p.lote}}), 0);
}

// The dialog: the billing login shows the hidden button; 10 heads at 250
// give carcasses 1 to 20; the undo removes those and only those.
TEST_F(Pesagens, DialogGeneratesAndUndoes) {
    int logins = 0;
    bool aceita = false;
    // Captures by reference, so changing aceita later changes the answer of the login already
    // installed, and logins counts each request.
    purchase::setLoginFaturamento([&](QWidget*) {
        ++logins;
        return aceita;
    });
    auto& d = mostra(1, ordemId);
    purchase::LotesAbate& l = *purchase::LotesAbate::de(d);
    EXPECT_EQ(l.Visualizar1->ShortCut(), TextToShortCut("Ctrl+Shift+F12"));
    EXPECT_TRUE(l.SpeedButton2->isHidden());
    l.Visualizar1->trigger();
    EXPECT_TRUE(l.SpeedButton2->isHidden()) << "a refused login";
    aceita = true;
    // Qt matches a shortcut only within a visible window, so the dialog is shown before the key is
    // sent. The key goes to the lots grid, where the user would have the focus.
    d.show();
    QTest::keyClick(d.DBGridLotes, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(l.SpeedButton2->isHidden()) << "Ctrl+Shift+F12 and the billing login";
    // One request from the direct trigger and one from the key: a refusal is not remembered, and
    // the login is asked again.
    EXPECT_EQ(logins, 2);

    ASSERT_TRUE(d.Q_LoteAbate->Locate("SEQUENCIA", 5));
    // The handler that reacts to a change of lot is called by hand after the move, before the
    // state of the button is read.
    l.cxGrid2DBTableView1FocusedRecordChanged();
    ASSERT_TRUE(l.SpeedButton2->isEnabled());
    const int id = lote(5);
    // Slaughter-line weighings of the lot are left alone by the undo.
    session->execute("INSERT INTO KARVO_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, ID_ESPECIE_GADO, "
                     "CARCACA1, PESO1, CARCACA2, PESO2, ORIGEM) VALUES (KARVO_PEC.SQ_CARCACA_PESAGEM.NEXTVAL, :L, 1, "
                     "0, 130, 0, 131, 'B')",
                     {{"L", id}});
    // The dialog creates its own random generator through this hook; a fixed seed makes its
    // weights repeatable.
    TF_GeraPesagemCarcaca::fabricaAleatorio = [] { return std::make_unique<purchase::AleatorioSemente>(11); };
    // Registered before the click further down that opens the dialog. The function runs while the
    // dialog is open, so it has to set ModalResult itself.
    script->expectModal<TF_GeraPesagemCarcaca>([&](TF_GeraPesagemCarcaca& g) {
        EXPECT_EQ(g.NumEdit1->Value().toInt(), 60);
        g.NumEdit1->setValue(10);
        g.NumEdit3->setValue(1);
        g.NumEdit2->setValue(250);
        // The answers are queued before the click, in the order in which the questions come up,
        // because the click returns only after the whole process.
        script->expect(ui::Prompt::Question, "Deseja Gerar Pesagens para o Lote selecionado?", mrYes);
        // Answering no keeps the weighing already there and adds the new ones beside it, which is
        // why the count at the end is still 1.
        script->expect(ui::Prompt::Question, QString::fromUtf8("Já existem Pesagens para o Lote selecionado"), mrNo);
        script->expect(ui::Prompt::Information, QString::fromUtf8("Processamento Concluído com Sucesso! "));
        g.B_Sair->Click();
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :L AND ORIGEM = 'M'",
                        {{"L", id}}),
                  10);
        // Packs both limits into one number: 1 × 100 + 20 = 120.
        EXPECT_EQ(conta("SELECT MIN(CARCACA1) * 100 + MAX(CARCACA2) FROM KARVO_PEC.CARCACA_PESAGEM "
                        "WHERE ID_LOTE_ABATE = :L AND ORIGEM = 'M'",
                        {{"L", id}}),
                  120);
        script->expect(ui::Prompt::Question, "Deseja Desfazer o Processo? ", mrYes);
        script->expect(ui::Prompt::Information, QString::fromUtf8("Processamento Concluído com Sucesso! "));
        g.SpeedButton2->Click();
        // Nothing generated is left to take back, so the undo button turns itself off.
        EXPECT_FALSE(g.SpeedButton2->isEnabled());
        g.ModalResult = mrOk;
    });
    l.SpeedButton2->Click();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :L", {{"L", id}}), 1);
    // The undo removes weighings only; the lot keeps a start date.
    EXPECT_FALSE(session->scalar("SELECT DATA_INICIO FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L", {{"L", id}}).isNull());
    script->verify();
}

TEST_F(Pesagens, UndoUnderFaultsIsWholeOrNothing) {
    purchase::AleatorioSemente a(5);
    const auto p = parametros(5, 4, 250);
    // Generated before the harness takes over, so only the undo meets the faults.
    purchase::geraPesagens(*session, p, purchase::ModoGeracao::Gera, a);
    karvo_test::FaultHarness h(*session, {"KARVO_PEC.CARCACA_PESAGEM"});
    h.check = [&](const karvo_test::FaultRun& r) {
        if (!r.failed) {
            EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :L", {{"L", p.lote}}), 1);
        }
    };
    // Asks for three of the four weighings and gets back the number removed, which leaves one.
    h.run([&] { EXPECT_EQ(purchase::desfazPesagens(*session, p.lote, 1, 3), 3); });
}

// The reclassification of the open lot writes every weighing and its
// slaughter record whole, or nothing.
TEST_F(Pesagens, ReclassificationIsWholeOrNothing) {
    const int l = lote(2);
    std::vector<purchase::PesagemReclassificada> linhas;
    {
        // The query lives in its own block and is released before the reclassification starts. NVL
        // counts a missing half as 0, so the total does not become null.
        auto q = session->prepare("SELECT ID_CARCACA_PESAGEM, ID_ESPECIE_GADO, ID_TIPIFICACAO_GADO, ID_QUALIDADE_CARCACA, "
                                  "NVL(PESO1, 0) + NVL(PESO2, 0) FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :L "
                                  "ORDER BY ID_CARCACA_PESAGEM");
        q->bind("L", l);
        q->execute();
        while (q->next()) {
            purchase::PesagemReclassificada r;
            r.id = q->value(0);
            r.especie = q->value(1);
            r.descricaoEspecie = q->value(1).toString();
            r.tipificacaoA = q->value(2);
            r.qualidadeA = 21;
            // The second half gets values of its own on purpose: the check below expects them
            // cleared, which would prove nothing if they were empty from the start.
            r.tipificacaoB = 1;
            r.qualidadeB = 1;
            r.pesoTotal = q->value(4).toDouble();
            linhas.push_back(r);
        }
    }
    // Stops here on another count, since front and back are used further down and the checks
    // expect 8.
    ASSERT_EQ(linhas.size(), 8u);
    karvo_test::FaultHarness h(*session, {"KARVO_PEC.CARCACA_PESAGEM", "KARVO_PEC.REGISTRO_ABATE"});
    h.check = [&](const karvo_test::FaultRun& r) {
        if (r.failed) return;
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :L AND MODIFICADO = 1 "
                        "AND ID_QUALIDADE_CARCACA = 21 AND ID_TIPIFICACAO_GADO_B IS NULL",
                        {{"L", l}}),
                  8)
            << "without half-carcass declassification the second half is cleared";
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.REGISTRO_ABATE WHERE ID_LOTE_ABATE = :L AND ID_QUALIDADE = 21",
                        {{"L", l}}),
                  8);
    };
    h.run([&] { purchase::confirmaReclassificacao(*session, l, 1, linhas, false, false); });
    // A species whose classes do not cover a weighing: nothing changes.
    session->execute("INSERT INTO KARVO_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO) VALUES (77, 'Búfalo')");
    // The last row cannot be classified while the first carries a new quality. If rows were
    // written one by one as they were checked, the first would already hold 22 when the last one
    // fails.
    linhas.back().especie = 77;
    linhas.back().descricaoEspecie = "77-Búfalo";
    linhas.front().qualidadeA = 22;
    EXPECT_THROW(purchase::confirmaReclassificacao(*session, l, 1, linhas, false, false), std::exception);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :L AND ID_QUALIDADE_CARCACA = 22",
                    {{"L", l}}),
              0);
    // A refusal must not leave a transaction open, which would hold up whatever the session does
    // next.
    EXPECT_FALSE(session->inTransaction());
}

// The closing writes the closing date and user in one block that commits.
TEST_F(Pesagens, ClosingIsWholeOrNothing) {
    const int l = lote(2);
    karvo_test::FaultHarness h(*session, {"KARVO_PEC.LOTE_ABATE"});
    h.check = [&](const karvo_test::FaultRun& r) {
        if (r.failed) return;
        // Filtering on the closing date ties both columns together: a user stored without a date
        // returns no row and fails the comparison.
        EXPECT_EQ(session->scalar("SELECT USUARIO_ENCERRAMENTO FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L "
                                  "AND DATA_ENCERRAMENTO IS NOT NULL",
                                  {{"L", l}})
                      .toString(),
                  session->user());
    };
    h.run([&] { purchase::encerraLote(*session, l, 1); });
}

TEST_F(Pesagens, DeadCountChecks) {
    const int l = lote(2);  // one dead in transit, two in quarantine, 8 received
    // The last three numbers are the dead in transit, the dead in quarantine and the heads
    // compared with the quantity received. An empty text means that everything matches.
    EXPECT_TRUE(purchase::validaMortos(*session, l, 1, 1, 2, 8).isEmpty());
    EXPECT_TRUE(purchase::validaMortos(*session, l, 1, 1, 1, 8).contains("mortos em sequestro não confere"));
    EXPECT_TRUE(purchase::validaMortos(*session, l, 1, 0, 2, 8).contains("mortos em Viagem não confere"));
    EXPECT_TRUE(purchase::validaMortos(*session, l, 1, 1, 2, 9).contains("ultrapassou a quantidade Recebida(8)"));
    // Comes last, because it changes the parameters for the rest of the test. The same counts that
    // passed at first are now refused, since the quarantine dead cannot be recognised without
    // their typification.
    session->execute("UPDATE KARVO_PEC.PARAMETROS SET TIPIFICACAO_SEQUESTRO = NULL WHERE CODIGO_EMPRESA = 1");
    EXPECT_TRUE(purchase::validaMortos(*session, l, 1, 1, 2, 8).contains("Animais Mortos em Sequestro nos Parametros"));
}

// Reclassify, then close with a quarantine count that does not match: the
// closing is refused and the lot stays open.
TEST_F(Pesagens, ClosingRefusedWhileTheDeadCountDiffers) {
    auto& d = mostra(1, ordemId);
    ASSERT_TRUE(d.Q_LoteAbate->Locate("SEQUENCIA", 2));
    purchase::LotesAbate& l = *purchase::LotesAbate::de(d);
    l.cxGrid2DBTableView1FocusedRecordChanged();
    const int id = lote(2);
    // The three dialogs are nested, and each expectation is registered before the click that opens
    // its window or prompt.
    script->expectModal<TF_ReclassificacaoPesagens>([&](TF_ReclassificacaoPesagens& r) {
        EXPECT_TRUE(r.btnEncerrarLote->isEnabled());
        script->expect(ui::Prompt::Information, QString::fromUtf8("Carcaças Abatidas atualizadas com Sucesso!"));
        r.B_Confirma->Click();
        script->expect(ui::Prompt::Question, "Deseja Encerrar o Lote?", mrYes);
        script->expectModal<TF_LoteAbateQuantidadeMortos>([&](TF_LoteAbateQuantidadeMortos& m) {
            EXPECT_EQ(m.Q_Lote->FieldByName("QTDE_MORTOS_SEQUESTRO")->AsInteger(), 2);
            // The form opens with the 2 counted in the weighings; entering 1 creates the
            // difference.
            m.Q_Lote->FieldByName("QTDE_MORTOS_SEQUESTRO")->setValue(1);
            script->expect(ui::Prompt::Warning, QString::fromUtf8("mortos em sequestro não confere"));
            // The warning is followed by an exception that stops the saving, so the confirmation
            // flag stays false.
            EXPECT_ANY_THROW(m.B_Grava->Click());
            EXPECT_FALSE(m.vConfirmado);
            // Discards the wrong count still being edited before the dialog is left.
            m.Cancela();
            m.ModalResult = mrCancel;
        });
        r.btnEncerrarLote->Click();
        r.ModalResult = mrOk;
    });
    l.SpeedButton4->Click();
    EXPECT_TRUE(session->scalar("SELECT DATA_ENCERRAMENTO FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L", {{"L", id}}).isNull());
    // The reclassification was confirmed before the closing was tried, so it stays in place
    // although the lot remains open.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :L AND MODIFICADO = 1", {{"L", id}}), 8);
    // The lot's dead-weight rows were rebuilt from the weighings.
    EXPECT_EQ(conta("SELECT SUM(QUANTIDADE) FROM KARVO_PEC.LOTE_ABATE_PRECO WHERE ID_LOTE_ABATE = :L AND TIPO_PESO = 'M'",
                    {{"L", id}}),
              8);
    script->verify();
}

// Counts that match the weighings are stored and the lot closes.
TEST_F(Pesagens, MatchingDeadCountClosesTheLot) {
    auto& d = mostra(1, ordemId);
    ASSERT_TRUE(d.Q_LoteAbate->Locate("SEQUENCIA", 2));
    purchase::LotesAbate& l = *purchase::LotesAbate::de(d);
    l.cxGrid2DBTableView1FocusedRecordChanged();
    const int id = lote(2);
    script->expectModal<TF_ReclassificacaoPesagens>([&](TF_ReclassificacaoPesagens& r) {
        // Goes straight to the closing, without confirming a reclassification first.
        script->expect(ui::Prompt::Question, "Deseja Encerrar o Lote?", mrYes);
        script->expectModal<TF_LoteAbateQuantidadeMortos>([&](TF_LoteAbateQuantidadeMortos& m) {
            // One dead in transit and two in quarantine, already filled in by the form.
            EXPECT_EQ(m.Q_Lote->FieldByName("TOTAL_MORTOS")->AsInteger(), 3);
            // The weight is proposed from the weighings as well: both halves of the carcasses
            // under the transit typification.
            EXPECT_DOUBLE_EQ(m.Q_Lote->FieldByName("PESO_MORTOS_VIAGEM")->AsFloat(),
                             session->scalar("SELECT SUM(PESO1 + PESO2) FROM KARVO_PEC.CARCACA_PESAGEM WHERE "
                                             "ID_LOTE_ABATE = :L AND ID_TIPIFICACAO_GADO = 60",
                                             {{"L", id}})
                                 .toDouble());
            m.B_Grava->Click();
            EXPECT_TRUE(m.vConfirmado);
            // Sets a result only if saving has not already done so; the dialog needs one to end.
            if (m.ModalResult == mrNone) m.ModalResult = mrOk;
        });
        r.btnEncerrarLote->Click();
        if (r.ModalResult == mrNone) r.ModalResult = mrOk;
    });
    l.SpeedButton4->Click();
    // The filter on the closing date makes one query prove both things: the counts were stored and
    // the lot was closed.
    EXPECT_EQ(session->scalar("SELECT QTDE_MORTOS_VIAGEM || '/' || QTDE_MORTOS_SEQUESTRO FROM KARVO_PEC.LOTE_ABATE "
                              "WHERE ID_LOTE_ABATE = :L AND DATA_ENCERRAMENTO IS NOT NULL",
                              {{"L", id}})
                  .toString(),
              "1/2");
    script->verify();
}

// The editable columns choose from lists: active species shown with their
// id, active typifications, every quality; a cell shows its row's choice.
TEST_F(Pesagens, ReclassificationListsLeaveOutInactiveRows) {
    // Changed before the dialog opens, so that its lists are filled from the altered tables.
    session->execute("UPDATE KARVO_PEC.ESPECIE_GADO SET ATIVO = 0 WHERE DESCRICAO = 'Novilha'");
    session->execute("UPDATE KARVO_PEC.TIPIFICACAO_GADO SET ATIVO = 0 WHERE DESCRICAO = 'Macho Inteiro'");
    auto& d = mostra(1, ordemId);
    ASSERT_TRUE(d.Q_LoteAbate->Locate("SEQUENCIA", 2));
    purchase::LotesAbate& l = *purchase::LotesAbate::de(d);
    l.cxGrid2DBTableView1FocusedRecordChanged();
    script->expectModal<TF_ReclassificacaoPesagens>([&](TF_ReclassificacaoPesagens& r) {
        TDBGrid* g = r.CXG_PesagensDBTV;
        std::map<QString, QStringList> listas;
        int especie = -1;
        for (int i = 0; i < g->Columns.Count(); ++i) {
            // Collects the choices under the field name of their column, so the checks do not
            // depend on the order of the columns, and notes where the species column stands.
            for (const TPickItem& x : g->Columns[i]->PickList) listas[g->Columns[i]->FieldName()] << x.Text;
            if (g->Columns[i]->FieldName() == "ESPECIE_A") especie = i;
        }
        const QStringList& esp = listas["ESPECIE_A"];
        ASSERT_GE(esp.size(), 3);
        // Only the first three entries are compared, so species with higher ids may follow.
        // Sorting by the text would give the same order here, but not with two-digit ids.
        EXPECT_EQ(esp.mid(0, 3), QStringList({"1-Boi", "2-Vaca", "4-Garrote"})) << "by id, the inactive left out";
        EXPECT_FALSE(listas["TIPIFICACAO_A"].contains("Macho Inteiro"));
        EXPECT_TRUE(listas["TIPIFICACAO_A"].contains(QString::fromUtf8("Fêmea")));
        EXPECT_EQ(listas["TIPIFICACAO_B"], listas["TIPIFICACAO_A"]);
        // The full list in order of description, with nothing filtered out.
        EXPECT_EQ(listas["QUALIDADE_A"], QStringList({"Acabamento Escasso", "Acabamento Uniforme", QString::fromUtf8("Contusão Leve"),
                                                    "FRACO", "NORMAL", QString::fromUtf8("Padrão"), "REGULAR",
                                                    QString::fromUtf8("Sem Avaliação")}));
        EXPECT_EQ(listas["QUALIDADE_B"], listas["QUALIDADE_A"]);
        ASSERT_FALSE(r.Q_Pesagens->IsEmpty());
        const int e = r.Q_Pesagens->FieldByName("ESPECIE_A")->AsInteger();
        // Reads the cell as the grid shows it, at the current row and the species column. The text
        // must begin with the id stored in the field, for example 1- for species 1.
        const QString texto = g->model()->index(r.Q_Pesagens->CurrentIndex(), especie).data().toString();
        EXPECT_TRUE(texto.startsWith(QString::number(e) + "-")) << texto.toStdString();
        // Drops a pending edit, so the dialog closes without anything to save.
        r.Q_Pesagens->Cancel();
        r.ModalResult = mrCancel;
    });
    l.SpeedButton4->Click();
    script->verify();
}

}  // namespace
