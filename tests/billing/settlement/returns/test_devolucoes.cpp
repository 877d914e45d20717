// Returns of the demo's open settlements: a natural person's heads raise
// the gross and net values and make the return notes, a deletion takes them
// back, a legal person's value return is suggested from its notes, an issued
// return note stops both, and a failure anywhere leaves the return, its
// notes and the settlement's values agreeing.
#include "tests/billing/settlement/item_demo_fixture.h"
#include "tests/support/fault_harness.h"

#include "billing/settlement/returns/notas_devolucao.h"

#include "tests/support/pesquisa_mouse.h"

#include <data/data.h>
#include <ui/dbgrid.h>
#include <ui/testing/script.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

namespace {

using billing_test::ItemDemoTest;

// The helpers split in two: `devolve` goes through the dialog's own buttons and datasets, while
// `conta`, `valor`, `notasSaida` and `notasEntrada` query the tables by SQL, so the checks compare
// what was stored and not what the form displays.
class Devolucoes : public ItemDemoTest {
protected:
    // The rate of 12 matters to the first test: 12 % of a return of 2 x 5,000 is the 1,200 it
    // looks for in IMPOSTO_DEBITADO. A change of the rate must change that figure too.
    void SetUp() override {
        ItemDemoTest::SetUp();
        // The note's ox item carries ICMS, so the return note has a tax row.
        exec("UPDATE KARVO_PEC.ITEM_ESPECIE_NOTA SET ALIQUOTA_ICMS = 12 WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
    }
    // With 1 the return is added to the entry note, so the settlement's values rise and only an
    // outgoing note is made. With 0 the values stay, a separate entry note is made and the payment
    // lines carry the returned value. The tests that use it call it before opening the dialog.
    void soma(int v) {
        exec("UPDATE KARVO_PEC.PARAMETROS SET SOMA_DEVOLUCAO_NOTA_ENTRADA = :V WHERE CODIGO_EMPRESA = 1", {{"V", v}});
    }
    // Binds the settlement's id as :A on each call, even for a query that doesn't mention it. A
    // null result reads as 0.
    int conta(const QString& sql) { return scalar(sql, {{"A", idAcerto()}}).toInt(); }
    // A column name cannot be a bound parameter, so it is pasted into the SQL: pass literal column
    // names only. A NULL column comes back as 0.
    double valor(const char* coluna) {
        return scalar(QStringLiteral("SELECT %1 FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = :A").arg(coluna),
                      {{"A", idAcerto()}})
            .toDouble();
    }
    // Counts through the settlement's reference, so a null reference, or one to a deleted note,
    // gives 0. A note that the settlement no longer points to isn't counted; the first test
    // therefore also counts the table itself.
    int notasSaida() {
        return conta("SELECT COUNT(*) FROM KARVO_MAT.NOTA_SAIDA N, KARVO_PEC.ACERTO A WHERE A.ID_ACERTO = :A "
                     "AND N.SEQUENCIAL_NOTA_SAIDA = A.SEQ_NOTA_SAIDA_DEVOLUCAO");
    }
    // Same join for the entry note, which exists only when the return isn't added to the original
    // one.
    int notasEntrada() {
        return conta("SELECT COUNT(*) FROM KARVO_MAT.NOTA_ENTRADA N, KARVO_PEC.ACERTO A WHERE A.ID_ACERTO = :A "
                     "AND N.SEQUENCIAL_NOTA_ENTRADA = A.SEQ_NOTA_ENTRADA_DEVOLUCAO");
    }
    // Types a return of heads into the dialog's grid and saves it.
    // Under faults a check may refuse the new row: `exige` off lets it.
    void devolve(TF_ItemFaturamentoDetalhe& f, int especie, int quantidade, double unitario, bool exige = true) {
        // The button opens a new row in the returns grid. The ASSERTs below leave only this
        // helper, not the test that called it.
        clica(&f, [&] { f.SpeedButton13->Click(); });
        TQuery* q = f.Q_Devolucao;
        // Under an injected failure the click may leave no row in insert. Returning quietly lets
        // the caller judge the run by the message shown instead of failing here.
        if (!exige && q->State() != dsInsert) return;
        ASSERT_EQ(q->State(), dsInsert);
        if (exige) {
            EXPECT_EQ(q->FieldByName("DESCRICAO_TIPO")->AsString(), "Unidade") << "a new row is a return of heads";
        }
        // The fields are set directly, so the grid's column checks don't run on this path, and
        // VALOR_TOTAL is left for the form to work out: 2 heads at 5,000 must give 10,000.
        q->FieldByName("ID_ESPECIE_GADO")->setValue(especie);
        q->FieldByName("QUANTIDADE")->setValue(quantidade);
        q->FieldByName("VALOR_UNITARIO")->setValue(unitario);
        clica(&f, [&] { q->Post(); });
    }
};

// Natural person, returns added to the entry note: gross and net rise by
// quantity x unit value; only the outgoing note, with its item and ICMS;
// the deletion brings everything back.
TEST_F(Devolucoes, HeadsOfANaturalPersonRaiseTheValuesAndMakeTheOutgoingNote) {
    soma(1);
    // Read before the dialog opens, so the rise after saving and the return to the start after
    // deleting are both measured from the untouched settlement.
    const double bruto = valor("VALOR_BRUTO"), liquido = valor("VALOR_LIQUIDO");
    abreItem([&](TF_ItemFaturamentoDetalhe& f) {
        ASSERT_TRUE(f.TS_Devolucoes->isEnabled());
        EXPECT_TRUE(f.SpeedButton15->isHidden());
        devolve(f, 1, 2, 5000);
        EXPECT_EQ(f.Q_Devolucao->State(), dsBrowse);
        // The full 2 x 5,000 = 10,000 reaches both values: nothing is held back from the net one.
        EXPECT_NEAR(valor("VALOR_BRUTO"), bruto + 10000, 0.001);
        EXPECT_NEAR(valor("VALOR_LIQUIDO"), liquido + 10000, 0.001);
        EXPECT_EQ(notasSaida(), 1);
        EXPECT_EQ(notasEntrada(), 0) << "the parameter adds the return to the entry note";
        // All expected values sit in the WHERE clause, so one wrong column turns the count into 0.
        // TIPO_DEVOLUCAO 'C' is the stored form of the grid's "Unidade".
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_MAT.ITEM_NOTA_SERVICO I, KARVO_PEC.ACERTO A WHERE A.ID_ACERTO = :A "
                        "AND I.SEQUENCIAL_NOTA_SAIDA = A.SEQ_NOTA_SAIDA_DEVOLUCAO AND I.QUANTIDADE = 2 "
                        "AND I.VALOR_TOTAL = 10000 AND I.CODIGO_UNIDADE_MEDIDA = 'CB' AND I.TIPO_DEVOLUCAO = 'C'"),
                  1);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIS.TRIBUTACAO_SAIDA T, KARVO_PEC.ACERTO A WHERE A.ID_ACERTO = :A "
                        "AND T.SEQUENCIAL_NOTA_SAIDA = A.SEQ_NOTA_SAIDA_DEVOLUCAO AND T.IMPOSTO_DEBITADO = 1200"),
                  1);
        // The volumes are the heads returned. 'G' is the state of a note just made; the last test
        // moves it to 'I' to have it treated as printed.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_MAT.NOTA_SAIDA N, KARVO_PEC.ACERTO A WHERE A.ID_ACERTO = :A "
                        "AND N.SEQUENCIAL_NOTA_SAIDA = A.SEQ_NOTA_SAIDA_DEVOLUCAO AND N.SITUACAO = 'G' "
                        "AND N.QUANTIDADE_VOLUMES = 2 AND N.ESPECIE_VOLUMES = 'Bovinos' AND N.VALOR_TOTAL = 10000"),
                  1);
        // Saving in the item dialog must also refresh the parent form's list of notes, which is a
        // dataset of `detalhe` and not of `f`.
        EXPECT_GE(detalhe->Q_ExibeNF->RecordCount(), 2) << "the return note on the header's grid";
        // Deletes the current row, which is the only return of this settlement.
        clica(&f, [&] { f.SpeedButton14->Click(); });
        EXPECT_NEAR(valor("VALOR_BRUTO"), bruto, 0.001);
        EXPECT_NEAR(valor("VALOR_LIQUIDO"), liquido, 0.001);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.ACERTO_DEVOLUCAO WHERE ID_ACERTO = :A"), 0);
        // The receivable titles' demo notes and the demo's manual notes (from 7601) aside.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA < 7601"
                        " AND SEQUENCIAL_NOTA_SAIDA NOT IN (6601, 6602)"),
                  1)
            << "only the demo's own return note is left";
        // `notasSaida` would give 0 for a dangling reference too, so the column itself is checked
        // to be null.
        EXPECT_TRUE(scalar("SELECT SEQ_NOTA_SAIDA_DEVOLUCAO FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = :A",
                           {{"A", idAcerto()}})
                        .isNull());
    });
}

// Without the parameter: both notes, the lines carry the returned value, and
// deleting one of two returns leaves the other's value on the lines.
TEST_F(Devolucoes, WithoutTheParameterBothNotesAndTheLinesCarryTheRemainingReturns) {
    soma(0);
    const double bruto = valor("VALOR_BRUTO");
    abreItem([&](TF_ItemFaturamentoDetalhe& f) {
        // The panel belongs to legal persons: the test of the value return expects it to be shown.
        EXPECT_TRUE(f.pnlDevolucaoFinanceira->isHidden());
        // "Valor" is refused at once for a natural person.
        clica(&f, [&] { f.SpeedButton13->Click(); });
        // Setting the field alone refuses nothing. The check runs when the type column is left, so
        // the prompt is registered first and the column's exit handler is then called by hand.
        f.Q_Devolucao->FieldByName("DESCRICAO_TIPO")->setValue("Valor");
        expect().expect(ui::Prompt::Box,
                        QString::fromUtf8("Atenção! Devolução do Tipo \"Valor\" só é permitida para Acerto de Pessoa "
                                          "Jurídica!"),
                        IDOK);
        clica(&f, [&] { f.DBGrid5ColExit(0); });
        // The refused row is still in insert and has to go, because `devolve` starts by opening a
        // new one.
        f.Q_Devolucao->Cancel();
        devolve(f, 1, 2, 5000);
        devolve(f, 2, 1, 3000);
        EXPECT_NEAR(valor("VALOR_BRUTO"), bruto, 0.001) << "the value is not added to the entry note";
        // Two returns share one outgoing and one entry note; they differ only in the rows beneath,
        // as the next check shows with one description row per return.
        EXPECT_EQ(notasSaida(), 1);
        EXPECT_EQ(notasEntrada(), 1);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.ITEM_DESCRICAO_NOTA I, KARVO_PEC.ACERTO A WHERE A.ID_ACERTO = :A "
                        "AND I.SEQUENCIAL_NOTA_ENTRADA = A.SEQ_NOTA_ENTRADA_DEVOLUCAO"),
                  2);
        // Both returns add up in the note: 2 x 5,000 + 1 x 3,000 = 13,000.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_MAT.NOTA_ENTRADA N, KARVO_PEC.ACERTO A WHERE A.ID_ACERTO = :A "
                        "AND N.SEQUENCIAL_NOTA_ENTRADA = A.SEQ_NOTA_ENTRADA_DEVOLUCAO AND N.VALOR_TOTAL = 13000 "
                        "AND N.TIPO = 'D' AND N.SEQUENCIAL_CATEGORIA_ENTRADA = 106"),
                  1);
        // Counts the lines that do not carry the value, so 0 means all of them do, each with the
        // whole 13,000 and not a share. NVL is needed because NULL <> 13000 isn't true in SQL and
        // would let an empty line go unnoticed.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO = :A "
                        "AND NVL(VALOR_ABATIMENTO_DEV, 0) <> 13000"),
                  0);
        // The first row is the return of 10,000, so 3,000 must remain afterwards.
        f.Q_Devolucao->First();
        clica(&f, [&] { f.SpeedButton14->Click(); });
        // Without any payment line the next count would be 0 as well and prove nothing.
        EXPECT_GT(conta("SELECT COUNT(*) FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO = :A"), 0);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO = :A "
                        "AND NVL(VALOR_ABATIMENTO_DEV, 0) <> 3000"),
                  0)
            << "the remaining return's value stays on the lines";
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_MAT.NOTA_SAIDA N, KARVO_PEC.ACERTO A WHERE A.ID_ACERTO = :A "
                        "AND N.SEQUENCIAL_NOTA_SAIDA = A.SEQ_NOTA_SAIDA_DEVOLUCAO AND N.VALOR_TOTAL = 3000"),
                  1)
            << "regenerated in place";
        // Removes the last return. Neither count can be negative, so a sum of 0 means both notes
        // are gone.
        clica(&f, [&] { f.SpeedButton14->Click(); });
        EXPECT_EQ(notasSaida() + notasEntrada(), 0);
        // After the last return the column must go back to NULL; a stored 0 would fail here.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO WHERE ID_ACERTO = :A "
                        "AND VALOR_ABATIMENTO_DEV IS NOT NULL"),
                  0);
    });
}

// A failure at each statement of a save or of a deletion: the return row,
// its outgoing note and the settlement's gross value agree afterwards.
class DevolucoesSobFalhas : public Devolucoes, public ::testing::WithParamInterface<bool> {};

TEST_P(DevolucoesSobFalhas, LeaveReturnNotesAndValuesAgreeing) {
    const bool exclusao = GetParam();
    soma(1);
    const double bruto = valor("VALOR_BRUTO");
    abreItem([&](TF_ItemFaturamentoDetalhe& f) {
        // A deletion needs something to delete. This return is saved before the harness exists, so
        // no failure is injected into it.
        if (exclusao) devolve(f, 1, 2, 5000);
        karvo_test::FaultHarness h(*session, {"KARVO_PEC.ACERTO_DEVOLUCAO", "KARVO_MAT.NOTA_SAIDA",
                                              "KARVO_MAT.ITEM_NOTA_SERVICO", "KARVO_FIS.TRIBUTACAO_SAIDA"});
        // A failed run can leave rows in memory that the tables don't hold. The settlement is
        // loaded and located again and put in edit, and the returns and notes are reopened, so the
        // next run starts from the stored data.
        h.reset = [&] {
            detalhe->AtivaQueryAcerto();
            detalhe->Q_Acerto->Locate("ID_ACERTO", idAcerto());
            if (detalhe->Q_Acerto->State() == dsBrowse) detalhe->Q_Acerto->Edit();
            f.Q_Devolucao->Close();
            f.Q_Devolucao->Open();
            f.Q_AcertoNotaFiscal->Close();
            f.Q_AcertoNotaFiscal->Open();
        };
        // Doesn't ask whether the run failed, only that the three agree. With no return left there
        // must be no note and the original gross value; with one return, one note and 10,000 more.
        // That holds for a save and a deletion alike, since `bruto` was read before any return.
        h.check = [&](const karvo_test::FaultRun& r) {
            const int devolucoes = conta("SELECT COUNT(*) FROM KARVO_PEC.ACERTO_DEVOLUCAO WHERE ID_ACERTO = :A");
            EXPECT_EQ(notasSaida(), devolucoes) << r.n;
            EXPECT_NEAR(valor("VALOR_BRUTO"), bruto + 10000 * devolucoes, 0.001) << r.n;
        };
        int falhas = 0;
        h.run([&] {
            // Gathers the prompts of this run, because the form reports a database error as a
            // message and not as an exception.
            ui::testing::Script s([](const QString&) {});
            if (exclusao)
                clica(&f, [&] { f.SpeedButton14->Click(); });
            else
                devolve(f, 1, 2, 5000, false);
            // A save that was refused leaves its row in insert, which would get in the way of the
            // next run.
            if (f.Q_Devolucao->State() == dsInsert) f.Q_Devolucao->Cancel();
            // The message is turned back into an exception, since that is how the harness learns
            // that the run failed.
            if (!s.seen().isEmpty()) {
                ++falhas;
                throw std::runtime_error(s.seen().first().text.toStdString());
            }
        });
        // Guards against a loop that never reaches a failure: the agreement would then be checked
        // on successful runs only.
        EXPECT_GT(falhas, 10);
    });
}

// false saves a return and true deletes one; the generator names the two runs "Save" and
// "Deletion", as GoogleTest needs unique alphanumeric names.
INSTANTIATE_TEST_SUITE_P(SalvarExcluir, DevolucoesSobFalhas, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return std::string(i.param ? "Deletion" : "Save");
                         });

// Legal person: the value return is the notes' total less the gross value,
// the shown Funrural and the returns saved; nothing left is refused.
TEST_F(Devolucoes, AValueReturnOfALegalPersonIsSuggestedFromItsNotes) {
    exec("UPDATE KARVO_PEC.ACERTO SET ACERTO_PESSOA_JURIDICA = 1 WHERE ID_ACERTO = :A", {{"A", idAcerto()}});
    const double bruto = valor("VALOR_BRUTO");
    // With the 'J' note equal to the gross value the difference is 0, and Funrural and the saved
    // 300 only lower it, so nothing is left to return.
    exec("UPDATE KARVO_PEC.ACERTO_NOTA_FISCAL SET VALOR = :V WHERE ID_ACERTO = :A AND TIPO_NOTA = 'J'",
         {{"V", bruto}, {"A", idAcerto()}});
    // Inserted by SQL, so the form makes no notes and changes no values for it. It counts as a
    // return already saved in the suggestion, and it locks the finance choice.
    exec("INSERT INTO KARVO_PEC.ACERTO_DEVOLUCAO (ID_ACERTO_DEVOLUCAO, ID_ACERTO, TIPO, VALOR_TOTAL) "
         "VALUES (KARVO_PEC.SQ_ACERTO_DEVOLUCAO.NEXTVAL, :A, 'V', 300)",
         {{"A", idAcerto()}});
    abreItem([&](TF_ItemFaturamentoDetalhe& f) {
        EXPECT_FALSE(f.pnlDevolucaoFinanceira->isHidden());
        EXPECT_TRUE(f.cmbDevolucaoFinanceiraDefault->ReadOnly()) << "the settlement has a return";
        clica(&f, [&] { f.SpeedButton13->Click(); });
        f.Q_Devolucao->FieldByName("DESCRICAO_TIPO")->setValue("Valor");
        expect().expect(ui::Prompt::Box, QString::fromUtf8("Atenção! Não existe valor para ser devolvido!"), IDOK);
        clica(&f, [&] { f.DBGrid5ColExit(0); });
        // Unlike the refusal for a natural person, which leaves the row open on its type, this one
        // removes the row.
        EXPECT_EQ(f.Q_Devolucao->State(), dsBrowse) << "the row is cancelled";
        // Changed while the dialog stays open: the suggestion has to read the notes from the
        // database when the column is left.
        exec("UPDATE KARVO_PEC.ACERTO_NOTA_FISCAL SET VALOR = :V WHERE ID_ACERTO = :A AND TIPO_NOTA = 'J'",
             {{"V", bruto + 1000}, {"A", idAcerto()}});
        // Taken from the billing code, so the expected value follows the demo's data. Were it 100,
        // the suggestion would be 1,000 - 100 - 300 = 600.
        const double funrural = billing::devolucao::ValorFunruralDestacado(*session, idAcerto());
        clica(&f, [&] { f.SpeedButton13->Click(); });
        f.Q_Devolucao->FieldByName("DESCRICAO_TIPO")->setValue("Valor");
        clica(&f, [&] { f.DBGrid5ColExit(0); });
        EXPECT_NEAR(f.Q_Devolucao->FieldByName("VALOR_TOTAL")->AsFloat(), 1000 - funrural - 300, 0.001);
        f.Q_Devolucao->Cancel();
    });
}

// With the mouse alone: "Tipo" from its pick list ("Valor" refused for a
// natural person), the species from the look-up behind its cell's button.
TEST_F(Devolucoes, TypeFromItsPickListAndSpeciesFromItsButtonWithTheMouse) {
    soma(1);
    abreItem([&](TF_ItemFaturamentoDetalhe& f) {
        f.PageControl1->setActivePage(f.TS_Devolucoes);
        QTest::mouseClick(f.SpeedButton13, Qt::LeftButton);
        TQuery* q = f.Q_Devolucao;
        ASSERT_EQ(q->State(), dsInsert);
        TDBGrid* g = f.DBGrid5;
        const int linha = g->currentIndex().row();
        // Worked out afresh on each call, because the cell's place can change when the grid
        // scrolls or moves its selection.
        auto celula = [&](int c) { return g->visualRect(g->model()->index(linha, c)).center(); };
        auto escolheTipo = [&](const QString& tipo) {
            // From another column one click only selects the cell and a second one drops the list
            // down; when the type is already selected a single click is enough.
            if (g->SelectedIndex() != 0) QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, celula(0));
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, celula(0));
            QComboBox* box = nullptr;
            // The grid can hold hidden combo boxes as well, so only a visible one counts as the
            // open list.
            for (QComboBox* b : g->viewport()->findChildren<QComboBox*>())
                if (b->isVisible()) box = b;
            ASSERT_NE(box, nullptr) << "the pick list drops down";
            QStringList itens;
            for (int i = 0; i < box->count(); ++i) itens << box->itemText(i);
            EXPECT_EQ(itens, (QStringList{"Unidade", "Valor"}));
            QAbstractItemView* v = box->view();
            // A type missing from the list gives index -1 and an invalid item; the check of the
            // box's text then fails.
            const QModelIndex item = v->model()->index(itens.indexOf(tipo), 0);
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(item).center());
            EXPECT_EQ(box->currentText(), tipo);
        };
        escolheTipo("Valor");
        expect().expect(ui::Prompt::Box,
                        QString::fromUtf8("Atenção! Devolução do Tipo \"Valor\" só é permitida para Acerto de Pessoa "
                                          "Jurídica!"),
                        IDOK);
        // Moving to the species leaves the type column, and that is what triggers the refusal.
        // Verifying straight away ties the prompt to this click.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, celula(1));
        script->verify();
        EXPECT_EQ(g->SelectedIndex(), 0) << "back on the type";
        escolheTipo("Unidade");
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, celula(1));
        EXPECT_EQ(q->FieldByName("DESCRICAO_TIPO")->AsString(), "Unidade");
        ASSERT_EQ(g->SelectedIndex(), 1);
        // The button is that of the selected cell, hence the check of the column first. An empty
        // rectangle would send the click to the wrong place.
        const QRect botao = g->editButtonRect();
        ASSERT_FALSE(botao.isEmpty()) << "the species cell shows its button";
        QStringList especies;
        // Registered before the click, because the look-up is modal and has to be served while the
        // click is still being handled. The handler first walks the rows to prove the list isn't
        // empty, then picks code 1.
        expect().expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& s) {
            for (s.Query->First(); !s.Query->Eof(); s.Query->Next()) especies << s.Query->Fields(0)->AsString();
            karvo_test::escolheComMouse(s, QString::fromUtf8("Código"), 1);
        });
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, botao.center());
        script->verify();
        EXPECT_FALSE(especies.isEmpty());
        EXPECT_EQ(q->FieldByName("ID_ESPECIE_GADO")->AsInteger(), 1);
        EXPECT_FALSE(q->FieldByName("DESCRICAO_ESPECIE")->AsString().isEmpty());
        EXPECT_EQ(g->SelectedIndex(), 4) << "on to the quantity";
        q->FieldByName("QUANTIDADE")->setValue(1);
        q->FieldByName("VALOR_UNITARIO")->setValue(2500);
        clica(&f, [&] { q->Post(); });
        EXPECT_EQ(scalar("SELECT TIPO || '/' || ID_ESPECIE_GADO || '/' || VALOR_TOTAL FROM KARVO_PEC.ACERTO_DEVOLUCAO "
                         "WHERE ID_ACERTO = :A",
                         {{"A", idAcerto()}})
                      .toString(),
                  "C/1/2500");
    });
}

// In the active window the grid's own cell editors take the focus: that is
// no leaving of the grid, so the new row stays and is checked only when its
// last value is typed.
TEST_F(Devolucoes, ANewRowIsTypedByClickingAndTypingInItsCells) {
    soma(1);
    abreItem([&](TF_ItemFaturamentoDetalhe& f) {
        f.PageControl1->setActivePage(f.TS_Devolucoes);
        if (!f.isVisible()) f.Show();
        // Focus moves between widgets only in an active window, and this test depends on the grid
        // seeing its editors take the focus.
        QApplication::setActiveWindow(&f);
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f, 1000));
        QTest::mouseClick(f.SpeedButton13, Qt::LeftButton);
        TQuery* q = f.Q_Devolucao;
        ASSERT_EQ(q->State(), dsInsert);
        TDBGrid* g = f.DBGrid5;
        ASSERT_EQ(QApplication::focusWidget(), g);
        const int linha = g->currentIndex().row();
        auto celula = [&](int c) { return g->visualRect(g->model()->index(linha, c)).center(); };
        // Looked up anew each time the list is opened, since the editor from an earlier click may
        // no longer exist.
        auto lista = [&]() -> QComboBox* {
            for (QComboBox* b : g->viewport()->findChildren<QComboBox*>())
                if (b->isVisible()) return b;
            return nullptr;
        };
        // One click on the type drops its list down; the row stays.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, celula(0));
        // The list's editor has just taken the focus from the grid. Treating that as leaving the
        // grid would have dropped the new row.
        ASSERT_EQ(q->State(), dsInsert) << "the new row is still there";
        QComboBox* box = lista();
        ASSERT_NE(box, nullptr) << "the pick list drops down";
        QAbstractItemView* v = box->view();
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(0, 0)).center());
        // The species by its button.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, celula(1));
        ASSERT_EQ(q->State(), dsInsert);
        ASSERT_EQ(g->SelectedIndex(), 1);
        expect().expectModal<TF_PesquisaGlobal5>(
            [&](TF_PesquisaGlobal5& s) { karvo_test::escolheComMouse(s, QString::fromUtf8("Código"), 1); });
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->editButtonRect().center());
        script->verify();
        ASSERT_EQ(q->State(), dsInsert);
        EXPECT_EQ(g->SelectedIndex(), 4) << "on to the quantity";
        // Back on the type and its list, then the quantity and the unit value typed.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, celula(0));
        // The selection was on the quantity, so the first click selects the type and this one
        // opens its list.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, celula(0));
        ASSERT_EQ(q->State(), dsInsert) << "no check ran";
        ASSERT_NE(box = lista(), nullptr);
        v = box->view();
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(0, 0)).center());
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, celula(4));
        // Keys go to whichever widget has the focus at that moment, which may be the grid or an
        // editor it has opened; a stored pointer could be out of date.
        QTest::keyClicks(QApplication::focusWidget(), "3");
        ASSERT_EQ(q->State(), dsInsert) << "typing the quantity runs no check";
        // Tab commits the 3 and moves on to the unit value in column 5.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_DOUBLE_EQ(q->FieldByName("QUANTIDADE")->AsFloat(), 3);
        ASSERT_EQ(g->SelectedIndex(), 5);
        QTest::keyClicks(QApplication::focusWidget(), "2500");
        ASSERT_EQ(q->State(), dsInsert);
        // Leaving the unit value saves the return and opens the next row.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // 3 heads at 2,500 make 7,500, stored by the Tab alone, with no explicit Post.
        EXPECT_EQ(scalar("SELECT TIPO || '/' || ID_ESPECIE_GADO || '/' || QUANTIDADE || '/' || VALOR_TOTAL "
                         "FROM KARVO_PEC.ACERTO_DEVOLUCAO WHERE ID_ACERTO = :A",
                         {{"A", idAcerto()}})
                      .toString(),
                  "C/1/3/7500");
        EXPECT_EQ(q->State(), dsInsert) << "the next row";
        EXPECT_EQ(g->SelectedIndex(), 0);
        // Leaving the grid for another control drops the empty row without a word.
        f.cmbDevolucaoFinanceiraDefault->setFocus();
        // The row opened after the save is empty, so it is cancelled without a prompt, and the
        // count below shows that it wasn't stored.
        EXPECT_EQ(q->State(), dsBrowse);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.ACERTO_DEVOLUCAO WHERE ID_ACERTO = :A"), 1);
    });
}

// "Financeiro" offers each destination its materials parameter switches on,
// 'OC' among them.
TEST_F(Devolucoes, TheFinanceChoiceOffersOccurrencesByTheirParameter) {
    // Keeps the other three switches fixed, so a difference between the two lists can only come
    // from GERAR_OCORRENCIA.
    auto parametro = [&](int ocorrencia) {
        exec(
            "UPDATE KARVO_MAT.PARAMETRO_MATERIAIS SET ABATIMENTO_TITULO_DEVOLUCAO = 1, GERA_ADIANTAMENTO_DEVOLUCAO = 0, "
            "GERAR_TITULO_RECEBER = 0, GERAR_OCORRENCIA = :O WHERE CODIGO_EMPRESA = 1",
            {{"O", ocorrencia}});
    };
    // Clears the settlement's stored choice before the dialog opens, so the list is tested with
    // nothing chosen.
    exec("UPDATE KARVO_PEC.ACERTO SET DEVOLUCAO_FINANCEIRA = NULL WHERE ID_ACERTO = :A", {{"A", idAcerto()}});
    parametro(1);
    abreItem([&](TF_ItemFaturamentoDetalhe& f) {
        TQuery* q = f.Q_DevolucaoFinanceiraDefault;
        auto codigos = [q] {
            QStringList r;
            for (q->First(); !q->Eof(); q->Next()) r << q->FieldByName("CODIGO")->AsString();
            return r.join(',');
        };
        EXPECT_EQ(codigos(), "AB,OC,SD");
        parametro(0);
        // The open dataset still holds the rows read under the old parameter; only reopening it
        // runs the query again.
        q->Close();
        q->Open();
        EXPECT_EQ(codigos(), "AB,SD");
    });
}

// A return note issued stops saving and deleting a return.
TEST_F(Devolucoes, AnIssuedReturnNoteStopsSavingAndDeleting) {
    soma(1);
    abreItem([&](TF_ItemFaturamentoDetalhe& f) {
        devolve(f, 1, 2, 5000);
        const QString numero =
            scalar("SELECT N.NOTA_SAIDA FROM KARVO_MAT.NOTA_SAIDA N, KARVO_PEC.ACERTO A WHERE A.ID_ACERTO = :A "
                   "AND N.SEQUENCIAL_NOTA_SAIDA = A.SEQ_NOTA_SAIDA_DEVOLUCAO",
                   {{"A", idAcerto()}})
                .toString();
        // Marks the note as printed behind the open dialog, so the refusals below depend on the
        // note's state in the database.
        exec("UPDATE KARVO_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE NOTA_SAIDA = :N", {{"N", numero}});
        expect().expect(ui::Prompt::Box,
                        QString::fromUtf8("A NF de Devolução (") + numero +
                            QString::fromUtf8(") já foi impressa, portanto não pode ser excluída."),
                        IDOK);
        clica(&f, [&] { f.SpeedButton14->Click(); });
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.ACERTO_DEVOLUCAO WHERE ID_ACERTO = :A"), 1);
        expect().expect(ui::Prompt::Box,
                        QString::fromUtf8("A NF de Devolução (") + numero +
                            QString::fromUtf8(") já foi impressa, portanto não pode ser alterada."),
                        IDOK);
        // The new row still opens, as `devolve` requires; the refusal comes when it is posted. The
        // count of 1 shows that the second return was not stored.
        devolve(f, 2, 1, 100);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.ACERTO_DEVOLUCAO WHERE ID_ACERTO = :A"), 1);
    });
}

}  // namespace
