// Real settlements of the demo order without producer notes: the view, a new
// settlement with its payment lines, occurrences, deletion, release and the
// promissory notes.
#include "tests/billing/billing_fixture.h"
#include "tests/support/fault_harness.h"
#include "tests/support/pesquisa_mouse.h"

#include "billing/real_settlement/acerto_real.h"
#include "billing/real_settlement/faturamento_detalhe_situacao.h"
#include "billing/real_settlement/item_faturamento_detalhe_situacao.h"
#include "billing/real_settlement/r_faturamento_entrada_situacao.h"
#include "billing/posting/acerto_valores.h"
#include "billing/settlement/advances/adiantamentos_acerto.h"
#include "billing/settlement/parameters/faturamento_detalhe_desconto.h"
#include "billing/list/faturamento_pesquisa.h"
#include "framework/search/pesquisa_global5.h"
#include "purchase/orders/ordem_compra.h"
#include "purchase/orders/ordem_compra_detalhe.h"

#include <ui/dbgrid.h>

#include <QTest>

#include <QProcess>

using namespace billing_test;

namespace {

// Fixture for the tests on the demo order's real settlements. A test usually prepares rows with
// exec, opens the view through abre, scripts the dialogs and prompts it expects, clicks, and then
// reads the database back with scalar. The rows must be prepared before abre, because the view
// loads its settlements when it is opened.
class AcertoRealTest : public BillingTest {
protected:
    // demoCompleto is set before the base SetUp so that the value is in place while the base
    // prepares the data. The configuration update comes after it, because it works on what the
    // base has set up.
    void SetUp() override {
        demoCompleto = true;
        BillingTest::SetUp();
        // The two commitment codes return on the payment lines of a new settlement: 10 on the line
        // due the same day, 20 on the lines due later.
        exec("UPDATE KARVO.CONFIG_KARVO SET EMPENHO_A_VISTA = '10', EMPENHO_A_PRAZO = '20'");
        // The NOT EXISTS guard lets the loop run over data that already holds code 10 or 20
        // without inserting a duplicate.
        for (int e : {10, 20})
            exec(
                "INSERT INTO KARVO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO) SELECT :E, 'Compra de Gado' FROM DUAL "
                "WHERE NOT EXISTS (SELECT 1 FROM KARVO_GER.EMPENHO WHERE CODIGO_EMPENHO = :E)",
                {{"E", e}});
    }
    // The view goes before the base TearDown, while the session and the list it was opened over
    // still exist. abre points the global at the same object, so both pointers are cleared to keep
    // the next test from reaching a freed form.
    void TearDown() override {
        if (tela) tela->Free();
        tela = nullptr;
        F_FaturamentoDetalheSituacao = nullptr;
        BillingTest::TearDown();
    }
    // The order is found by its remark, so the tests do not depend on a generated id.
    int ordemReal() {
        return scalar(
                   "SELECT ID_ORDEM_COMPRA_GADO FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE OBSERVACAO = "
                   "'Acerto direto, sem nota do produtor.'")
            .toInt();
    }
    // Lists the orders, places the list on the given order and only then creates the view, which
    // works on the order the list stands on. The positioning is checked with EXPECT because ASSERT
    // cannot be used in a function that returns a value; a miss is reported and the view still
    // opens.
    TF_FaturamentoDetalheSituacao& abre(int id) {
        todas();
        EXPECT_TRUE(vaiPara(id)) << id;
        tela = F_FaturamentoDetalheSituacao = TForm::Create<TF_FaturamentoDetalheSituacao>(nullptr);
        tela->Show();
        return *tela;
    }
    // Lowest id among the order's settlements with ENCERRADO = 0. MIN over no rows gives NULL, so
    // without an open settlement the result is a null QVariant and not an error.
    QVariant acertoAberto() {
        return scalar("SELECT MIN(ID_ACERTO) FROM KARVO_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = :O AND ENCERRADO = 0",
                      {{"O", ordemReal()}});
    }
    // The list with the orders without producer notes too.
    void todas() {
        // The list is created once per test and reused. The box is ticked before the search button
        // is pressed, since the search has to run with it.
        if (!lista) abreLista();
        lista->CheckBox1->setChecked(true);
        lista->F_FaturamentoPesquisa->SpeedButton1Click(nullptr);
    }
    TF_FaturamentoDetalheSituacao* tela = nullptr;
};

TEST(RateiaPagamentos, CentsAddUpToTheNetValue) {
    using billing::real::rateia;
    EXPECT_EQ(rateia(1000, {30, 30, 40}), (std::vector<double>{300, 300, 400}));
    // 100.00 in thirds: the remainder goes to the last line.
    EXPECT_EQ(rateia(100, {33.3333, 33.3333, 33.3334}), (std::vector<double>{33.33, 33.33, 33.34}));
    // Half of 0.05 is 0.025, which rounds up to 0.03; the last line takes what is left, 0.05 -
    // 0.03 = 0.02, so the sum stays at 0.05 and not 0.06.
    EXPECT_EQ(rateia(0.05, {50, 50}), (std::vector<double>{0.03, 0.02}));
    // Shares that do not make 100 % keep their own values.
    EXPECT_EQ(rateia(1000, {30, 30}), (std::vector<double>{300, 300}));
}

// The arguments are the balance of the other occurrences, the value and type of the one being
// checked, and the net value. A debit lowers the balance and a credit raises it; the occurrence
// fits while net value plus balance is not below zero.
TEST(OcorrenciaCabe, NetValueLessTheBalanceStaysAtOrAboveZero) {
    using billing::real::ocorrenciaCabe;
    // 0 - 150 = -150 against a net value of 100 would leave -50, so it is refused. The next line,
    // with a debit of 100, ends at exactly zero and is accepted.
    EXPECT_FALSE(ocorrenciaCabe(0, 150, "D", 100));
    EXPECT_TRUE(ocorrenciaCabe(0, 100, "D", 100));
    EXPECT_TRUE(ocorrenciaCabe(0, 500, "C", 100));
    // A change from 50 to 80 next to a credit of 20: 20 - 80 = -60 against the net value.
    EXPECT_TRUE(ocorrenciaCabe(20, 80, "D", 60));
    // One cent less in the net value: 59.99 - 60 = -0.01, already below zero.
    EXPECT_FALSE(ocorrenciaCabe(20, 80, "D", 59.99));
    // Other types are added.
    EXPECT_TRUE(ocorrenciaCabe(-90, 50, "M", 0) == false);
}

TEST_F(AcertoRealTest, ListsEachRealSettlementOnceWithButtonsByItsState) {
    TF_FaturamentoDetalheSituacao& f = abre(ordemReal());
    // The order has two settlements, the open one first and the closed one second. The buttons
    // follow the current row, so the checks below depend on where the cursor stands.
    ASSERT_EQ(f.Q_OutroAcerto->RecordCount(), 2);
    EXPECT_TRUE(f.SpeedButton5->isEnabled());
    EXPECT_TRUE(f.SpeedButton6->isEnabled());
    EXPECT_TRUE(f.SpeedButton8->isEnabled());
    EXPECT_FALSE(f.SpeedButton3->isEnabled());  // the first is open
    // "Parametros": the settlement parameters on the real row.
    ASSERT_TRUE(f.Parametros1->isEnabled());
    // The handler is registered before the click, because the dialog runs inside it. It checks
    // that the dialog works on the view's own query and not on a copy, so both stand on the same
    // row.
    expect().expectModal<TF_FaturamentoDetalheDesconto>([&](TF_FaturamentoDetalheDesconto& d) {
        EXPECT_EQ(d.situacao_lote, "R");
        EXPECT_EQ(d.acerto.Q_Acerto, f.Q_OutroAcerto);
        d.ModalResult = mrCancel;
    });
    f.Parametros1->Click();
    expect().verify();
    f.Q_OutroAcerto->Next();
    EXPECT_TRUE(f.SpeedButton3->isEnabled());  // the closed one
    TCellStyle style;
    // The draw handler is called directly with an empty style, so the colour it picks for the
    // current row can be read without painting the grid.
    f.DBGrid1DrawColumnCell(f.DBGrid1, 1, nullptr, TGridDrawState(), style);
    EXPECT_EQ(style.Foreground, QColor(clRed));

    // Released: open again, "Liberar Acerto" off.
    const QVariant id = f.Q_OutroAcerto->FieldByName("ID_ACERTO")->Value();
    expect().expect(ui::Prompt::Question, "Deseja liberar o Acerto selecionado? ", mrYes);
    expect().expect(ui::Prompt::Information, "Acerto Liberado! ");
    f.SpeedButton3->Click();
    script->verify();
    EXPECT_EQ(scalar("SELECT ENCERRADO FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = :A", {{"A", id}}).toInt(), 0);
    EXPECT_FALSE(f.SpeedButton3->isEnabled());
}

TEST_F(AcertoRealTest, AnOrderWithoutRealSettlementsDisablesTheFourButtons) {
    // Both ids are read while the list in braces is built, before the first deletion. The
    // deletions come before abre, so the view opens on an order that has no real settlement left.
    for (const QVariant& a : {acertoAberto(), scalar("SELECT MAX(ID_ACERTO) FROM KARVO_PEC.ACERTO WHERE ENCERRADO = 1 "
                                                     "AND SITUACAO_ACERTO = 'R'")})
        billing::real::excluiAcerto(*session, a);
    TF_FaturamentoDetalheSituacao& f = abre(ordemReal());
    EXPECT_TRUE(f.Q_OutroAcerto->IsEmpty());
    // These four act on a selected settlement and there is none. The button for a new settlement,
    // checked after the loop, needs no row and stays enabled.
    for (TSpeedButton* b : {f.SpeedButton5, f.SpeedButton6, f.SpeedButton8, f.SpeedButton3})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(f.SpeedButton4->isEnabled());
}

// Lots 41 and 42 already belong to the two existing settlements, so 43 is the one free lot and is
// taken without a search. Its net value of 29,000.00 is then split over the three payment forms of
// the order.
TEST_F(AcertoRealTest, ANewSettlementTakesTheFreeLotAndTheOrdersPaymentForms) {
    TF_FaturamentoDetalheSituacao& f = abre(ordemReal());
    QVariant id;
    expect().expectModal<TF_ItemFaturamentoDetalheSituacao>([&](TF_ItemFaturamentoDetalheSituacao& d) {
        // The id is kept while the dialog is open, since the checks after the click have to find
        // the row by it.
        id = d.idAcerto();
        EXPECT_EQ(d.acerto()->FieldByName("PROPRIETARIO")->AsString(), "Luiza Helena Martins");
        EXPECT_EQ(d.acerto()->FieldByName("DESCRICAO")->AsString(), QString::fromUtf8("Sítio Bela Vista"));
        EXPECT_EQ(d.Q_LotesAbatidos->RecordCount(), 1);
        EXPECT_EQ(d.Q_FormaPagamento->RecordCount(), 3);
        d.B_Sair->Click();
    });
    f.SpeedButton4->Click();
    script->verify();
    // A null id here would mean that the dialog's handler did not run, and the queries below would
    // then find no rows.
    ASSERT_FALSE(id.isNull());
    EXPECT_DOUBLE_EQ(scalar("SELECT VALOR_LIQUIDO FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = :A", {{"A", id}}).toDouble(),
                     29000);
    EXPECT_EQ(scalar("SELECT L.NUMERO_LOTE FROM KARVO_PEC.ACERTO_LOTE A, KARVO_PEC.LOTE_ABATE L "
                     "WHERE L.ID_LOTE_ABATE = A.ID_LOTE_ABATE AND A.ID_ACERTO = :A",
                     {{"A", id}})
                  .toInt(),
              43);
    // The lines are read in the order of their ids to match the table below. The due date is
    // turned into days from today, so the expected figures do not change with the day the test is
    // run.
    auto st = session->prepare(
        "SELECT PERCENTAGEM, VALOR, SEQUENCIAL_ESPECIE_TITULO, TRUNC(DATA) - TRUNC(SYSDATE), "
        "CODIGO_EMPENHO, SITUACAO_PAGAMENTO FROM KARVO_PEC.ACERTO_FORMA_PAGAMENTO "
        "WHERE ID_ACERTO = :A ORDER BY ID_ACERTO_FORMA_PAGAMENTO");
    st->bind("A", id);
    st->execute();
    // Worked from 29,000.00: 30 % is 8,700.00 twice and 40 % is 11,600.00. The line due after 0
    // days carries commitment 10 and those after 30 and 60 days carry 20, the codes set in SetUp.
    const struct {
        double pct, valor;
        int dias, empenho;
    } linhas[] = {{30, 8700, 0, 10}, {30, 8700, 30, 20}, {40, 11600, 60, 20}};
    for (const auto& l : linhas) {
        ASSERT_TRUE(st->next());
        EXPECT_DOUBLE_EQ(st->value(0).toDouble(), l.pct);
        EXPECT_DOUBLE_EQ(st->value(1).toDouble(), l.valor);
        EXPECT_EQ(st->value(2).toInt(), 9);
        EXPECT_EQ(st->value(3).toInt(), l.dias);
        EXPECT_EQ(st->value(4).toInt(), l.empenho);
        EXPECT_EQ(st->value(5).toString(), "R");
    }
    // Three lines and no more: a fourth would make the lines exceed the net value.
    EXPECT_FALSE(st->next());
    EXPECT_EQ(f.Q_OutroAcerto->RecordCount(), 3);
}

TEST_F(AcertoRealTest, AnOwnerWhoIsNoSupplierOpensNothing) {
    // Removes the supplier relationship of entity 1006, the order's owner, and leaves the entity
    // itself in place.
    exec(
        "DELETE FROM KARVO_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = (SELECT ID_ENTIDADE FROM KARVO_VEN.ENTIDADE "
        "WHERE CODIGO_ENTIDADE = 1006) AND ID_TIPO_ENTIDADE = (SELECT ID_TIPO_ENTIDADE FROM KARVO_VEN.TIPO_ENTIDADE "
        "WHERE CODIGO_TIPO_ENTIDADE = 3)");
    TF_FaturamentoDetalheSituacao& f = abre(ordemReal());
    // Just the message is scripted and no dialog, so the click has to stop at the message. The
    // count of 2 afterwards shows that no settlement was left behind.
    expect().expect(ui::Prompt::Information,
                    QString::fromUtf8("É necessário cadastrar o Pecuarista como Fornecedor! "));
    f.SpeedButton4->Click();
    script->verify();
    EXPECT_EQ(f.Q_OutroAcerto->RecordCount(), 2);
}

TEST_F(AcertoRealTest, DeletingASettlementTakesItsLinesLinksAndOccurrencesAndFreesItsLots) {
    const QVariant id = acertoAberto();
    // The lots are set to 0 first, so the 1 expected after the deletion can only come from the
    // deletion itself.
    exec(
        "UPDATE KARVO_PEC.LOTE_ABATE SET INTEGRAL = 0 WHERE ID_LOTE_ABATE IN "
        "(SELECT ID_LOTE_ABATE FROM KARVO_PEC.ACERTO_LOTE WHERE ID_ACERTO = :A)",
        {{"A", id}});
    // Gives the settlement a linked advance, so that the deletion has a row to remove in that
    // table and the later count of 0 proves something.
    exec(
        "INSERT INTO KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA (ID_ADIANTAMENTO_NOTA_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, VALOR, "
        "ID_ACERTO) VALUES (KARVO_PEC.SQ_ADIANTAMENTO_NOTA_ENTRADA.NEXTVAL, 0, 10, :A)",
        {{"A", id}});
    // Precondition: without an occurrence to delete, the count of 0 for that table would hold even
    // if the deletion skipped it.
    ASSERT_GT(scalar("SELECT COUNT(*) FROM KARVO_PEC.OCORRENCIA_ACERTO WHERE ID_ACERTO = :A", {{"A", id}}).toInt(), 0);
    // The harness runs the deletion with failures injected and compares the named tables. A run
    // that fails must leave them as they were, and a run that gets through must have made the
    // whole change.
    karvo_test::FaultHarness h(
        *session, {"KARVO_PEC.ACERTO", "KARVO_PEC.ACERTO_FORMA_PAGAMENTO", "KARVO_PEC.ACERTO_LOTE",
                   "KARVO_PEC.OCORRENCIA_ACERTO", "KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA", "KARVO_PEC.LOTE_ABATE"});
    h.check = [&](const karvo_test::FaultRun& r) {
        EXPECT_TRUE(r.failed ? r.none : r.whole) << r.n;
        // The counts below describe a completed deletion; after a failed run the rows are still
        // there.
        if (r.failed) return;
        for (const char* t : {"KARVO_PEC.ACERTO", "KARVO_PEC.ACERTO_FORMA_PAGAMENTO", "KARVO_PEC.ACERTO_LOTE",
                              "KARVO_PEC.OCORRENCIA_ACERTO", "KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA"})
            EXPECT_EQ(
                scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID_ACERTO = :A").arg(t), {{"A", id}}).toInt(), 0)
                << t;
        EXPECT_EQ(scalar("SELECT INTEGRAL FROM KARVO_PEC.LOTE_ABATE WHERE NUMERO_LOTE = 41").toInt(), 1);
    };
    h.run([&] { billing::real::excluiAcerto(*session, id); });
}

// "Parametros" of the open real settlement takes the order's settled advance
// of 800.00: the link names the settlement and no note, the settlement
// deducts it, and the advance is no longer offered.
TEST_F(AcertoRealTest, ARealSettlementTakesAnAdvanceThroughItsParameters) {
    const QVariant id = acertoAberto();
    const QVariant titulo = scalar("SELECT SEQUENCIAL_TITULO_PAGAR FROM KARVO_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = 'AD-0051'");
    ASSERT_FALSE(titulo.isNull());
    // Sums what the query of available advances offers for this title, and gives 0 when the title
    // is not in it. The same query is used before and after the settlement takes the advance, so
    // the step from 800 to 0 comes from the link alone.
    auto oferecido = [&] {
        auto q = session->prepare(billing::adiantamentos::sqlDisponiveis());
        q->bind("ID_ORDEM_COMPRA_GADO", ordemReal());
        q->bind("CODIGO_FORNECEDOR", QVariant());
        q->bind("CODIGO_EMPRESA", 1);
        q->execute();
        double valor = 0;
        while (q->next())
            if (q->value(0).toDouble() == titulo.toDouble()) valor += q->value(1).toDouble();
        return valor;
    };
    ASSERT_DOUBLE_EQ(oferecido(), 800);
    TF_FaturamentoDetalheSituacao& f = abre(ordemReal());
    ASSERT_TRUE(f.Q_OutroAcerto->Locate("ID_ACERTO", id));
    expect().expectModal<TF_FaturamentoDetalheDesconto>([&](TF_FaturamentoDetalheDesconto& d) {
        EXPECT_EQ(d.situacao_lote, "R");
        // The harness runs inside the dialog's handler, because the operation under test is the
        // dialog's own confirmation and needs the form open.
        karvo_test::FaultHarness h(*session, {"KARVO_PEC.ACERTO", "KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA",
                                              "KARVO_PEC.ACERTO_FORMA_PAGAMENTO"});
        // Puts the dialog back to the same starting point before a run, since a failed run can
        // leave edits and selections behind. The order matters: the query is restored first, then
        // the work data is cleared, and only then is FormShow called to load the dialog again.
        h.reset = [&] {
            TQuery* a = f.Q_OutroAcerto;
            // A record still being edited is cancelled before the cached updates are dropped, so
            // that no half-made edit survives into the reload. The reload can move the cursor,
            // hence the Locate after it.
            if (a->State() != dsBrowse) a->Cancel();
            a->CancelUpdates();
            f.AtivaQueryAcerto();
            a->Locate("ID_ACERTO", id);
            billing::adiantamentos::limpaTrabalho(*session);
            d.FormShow(&d);
            ASSERT_TRUE(d.Q_Adiantamento->Locate("CHAVE", titulo));
            // A selection left from the previous run is dropped before the advance is taken again;
            // the total of 800 below confirms that it was counted once.
            d.DBGrid1->SelectedRows.Clear();
            d.SpeedButton2->Click();
            ASSERT_DOUBLE_EQ(billing::numero(d.NumEdit3->Value()), 800);
        };
        h.check = [&](const karvo_test::FaultRun& r) {
            EXPECT_TRUE(r.failed ? r.none : r.whole) << r.n;
            if (r.failed) return;
            // The link must carry the settlement and the title but a null note, since a real
            // settlement has no entry note to name.
            EXPECT_EQ(scalar("SELECT COUNT(*) FROM KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA WHERE ID_ACERTO = :A "
                             "AND SEQUENCIAL_NOTA_ENTRADA IS NULL AND SEQUENCIAL_TITULO_PAGAR = :T AND VALOR = 800",
                             {{"A", id}, {"T", titulo}})
                          .toInt(),
                      1);
            EXPECT_DOUBLE_EQ(
                scalar("SELECT VALOR_ADIANTAMENTO FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = :A", {{"A", id}}).toDouble(),
                800);
            EXPECT_DOUBLE_EQ(oferecido(), 0) << "the real settlement's link counts";
        };
        h.run([&] {
            d.B_OkClick(nullptr);
            // The dialog can deal with a failure itself and return normally. Throwing when it is
            // not confirmed makes such a run count as failed for the harness.
            if (!d.confirmado()) throw std::runtime_error("not confirmed");
        });
        // B_OkClick is called directly and repeatedly, so the dialog may still be showing after
        // the last run; it is hidden here so that it does not stay open.
        if (d.isVisible()) d.hide();
    });
    f.Parametros1->Click();
    script->verify();
}

TEST_F(AcertoRealTest, DeleteFromTheViewAsksFirst) {
    TF_FaturamentoDetalheSituacao& f = abre(ordemReal());
    // The same click is answered twice. With No both settlements stay, with Yes one goes, so the
    // count drops from 2 to 1 only after the confirmation.
    expect().expect(ui::Prompt::Question, "Deseja excluir registro?", mrNo);
    f.SpeedButton6->Click();
    script->verify();
    EXPECT_EQ(f.Q_OutroAcerto->RecordCount(), 2);
    expect().expect(ui::Prompt::Question, "Deseja excluir registro?", mrYes);
    f.SpeedButton6->Click();
    script->verify();
    EXPECT_EQ(f.Q_OutroAcerto->RecordCount(), 1);
}

TEST_F(AcertoRealTest, ADebitAboveTheNetValueIsRefusedInTheDialog) {
    const QVariant id = acertoAberto();
    // With no occurrences the balance starts at 0, and the net value is set to 100 next, so the
    // limit for a debit is exactly 100.
    exec("DELETE FROM KARVO_PEC.OCORRENCIA_ACERTO WHERE ID_ACERTO = :A", {{"A", id}});
    exec("UPDATE KARVO_PEC.ACERTO SET VALOR_LIQUIDO = 100 WHERE ID_ACERTO = :A", {{"A", id}});
    const QVariant debito = scalar("SELECT MIN(CODIGO_OCORRENCIA) FROM KARVO_PEC.OCORRENCIA WHERE TIPO = 'D'");
    TF_FaturamentoDetalheSituacao& f = abre(ordemReal());
    ASSERT_TRUE(f.Q_OutroAcerto->Locate("ID_ACERTO", id));
    expect().expectModal<TF_ItemFaturamentoDetalheSituacao>([&](TF_ItemFaturamentoDetalheSituacao& d) {
        TQuery* o = d.Q_OcorrenciaAcerto;
        // This button starts a new occurrence; the fields set below belong to that unsaved row.
        d.SpeedButton7->Click();
        o->FieldByName("DATA")->setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
        o->FieldByName("CODIGO_OCORRENCIA")->setValue(debito);
        o->FieldByName("OBSERVACAO")->setValue("Quebra");
        o->FieldByName("VALOR")->setValue(150);
        // The message is scripted right before the Post that causes it: 0 - 150 against 100 gives
        // -50.
        expect().expect(ui::Prompt::Box,
                        QString::fromUtf8("O Valor Líquido do Acerto menos a Soma (Créditos menos Débitos) das "
                                          "Ocorrências não pode ser menor que zero!"));
        // The refused Post throws and the row stays in editing, so the value can be corrected to
        // 100 and posted again. 100 - 100 = 0 is still allowed.
        EXPECT_ANY_THROW(o->Post());
        o->FieldByName("VALOR")->setValue(100);
        o->Post();
        d.B_Sair->Click();
    });
    f.SpeedButton5->Click();
    script->verify();
    // A sum of 100 shows that the refused 150 was not stored next to the corrected row.
    EXPECT_DOUBLE_EQ(
        scalar("SELECT SUM(VALOR) FROM KARVO_PEC.OCORRENCIA_ACERTO WHERE ID_ACERTO = :A", {{"A", id}}).toDouble(), 100);
}

using karvo_test::escolheComMouse;

// Reads one column of a search by walking its query from the first row. The query is left at its
// end, so a caller that picks a row afterwards has to position it again.
QStringList coluna(TF_PesquisaGlobal5& s, int c) {
    QStringList r;
    for (s.Query->First(); !s.Query->Eof(); s.Query->Next()) r << s.Query->Fields(c)->AsString();
    return r;
}

// Two owners received cattle of the order, each at a ranch of their own, and
// two lots are free: nothing is taken by itself, the user picks the rancher,
// the ranch and a lot with the mouse, and the settlement is saved at that ranch.
TEST_F(AcertoRealTest, TheRancherAndRanchOfAnOrderWithTwoOwnersAreChosenBySearch) {
    const int ordem = ordemReal();
    // Unlinks lot 42 from its settlement; together with lot 43 the order now has two free lots,
    // and the choice is no longer obvious.
    exec(
        "DELETE FROM KARVO_PEC.ACERTO_LOTE WHERE ID_LOTE_ABATE = (SELECT ID_LOTE_ABATE FROM KARVO_PEC.LOTE_ABATE "
        "WHERE NUMERO_LOTE = 42 AND ID_ORDEM_COMPRA_GADO = :O)",
        {{"O", ordem}});
    // Adds a receipt at a ranch of the second owner. The ids are taken from the ranch's own row,
    // so owner and ranch always match.
    exec(
        "INSERT INTO KARVO_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO, ID_PROPRIEDADE_RURAL, "
        "ID_ENTIDADE_PROPRIETARIO) SELECT KARVO_PEC.SQ_RECEBIMENTO_GADO.NEXTVAL, :O, P.ID_PROPRIEDADE_RURAL, "
        "P.ID_ENTIDADE FROM KARVO_PEC.PROPRIEDADE_RURAL P WHERE P.DESCRICAO = 'Fazenda Água Limpa'",
        {{"O", ordem}});
    const QVariant aguaLimpa = scalar(
        "SELECT ID_PROPRIEDADE_RURAL FROM KARVO_PEC.PROPRIEDADE_RURAL WHERE DESCRICAO = 'Fazenda Água Limpa'");
    const QVariant lote43 = scalar(
        "SELECT ID_LOTE_ABATE FROM KARVO_PEC.LOTE_ABATE WHERE NUMERO_LOTE = 43 "
        "AND ID_ORDEM_COMPRA_GADO = :O",
        {{"O", ordem}});
    TF_FaturamentoDetalheSituacao& f = abre(ordem);
    QVariant id;
    // The searches are scripted one at a time inside this handler, each just before the click that
    // opens it. The steps build on each other: the rancher limits the ranches on offer, and the
    // lot comes last.
    expect().expectModal<TF_ItemFaturamentoDetalheSituacao>([&](TF_ItemFaturamentoDetalheSituacao& d) {
        TQuery* a = d.acerto();
        id = d.idAcerto();
        EXPECT_TRUE(d.DBEdit1->isReadOnly());
        EXPECT_TRUE(d.Q_LotesAbatidos->IsEmpty()) << "two free lots: none taken by itself";
        ASSERT_TRUE(d.SpeedButton12->isEnabled());
        // F3 in the rancher's code opens its search; cancelled, nothing changes.
        expect().expectModal<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5& s) { s.ModalResult = mrCancel; });
        QTest::keyClick(d.DBEdit1, Qt::Key_F3);
        EXPECT_EQ(a->FieldByName("PROPRIETARIO")->AsString(), "Luiza Helena Martins");
        // Without producer notes, every owner is offered.
        expect().expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& s) {
            const QStringList codigos = coluna(s, 0);
            EXPECT_TRUE(codigos.contains("1005") && codigos.contains("1006")) << codigos.join(',').toStdString();
            escolheComMouse(s, "Entidade", 1005);
        });
        QTest::mouseClick(d.SpeedButton12, Qt::LeftButton);
        EXPECT_EQ(a->FieldByName("CODIGO_ENTIDADE")->AsInteger(), 1005);
        EXPECT_EQ(a->FieldByName("PROPRIETARIO")->AsString(), QString::fromUtf8("Sebastião Ferreira Campos"));
        // The ranch search lists that owner's ranches only.
        expect().expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& s) {
            EXPECT_EQ(coluna(s, 1), QStringList{QString::fromUtf8("Fazenda Água Limpa")});
            escolheComMouse(s, "Propriedade Rural", aguaLimpa);
        });
        QTest::mouseClick(d.SpeedButton9, Qt::LeftButton);
        EXPECT_EQ(a->FieldByName("DESCRICAO")->AsString(), QString::fromUtf8("Fazenda Água Limpa"));
        EXPECT_TRUE(d.Q_LotesAbatidos->IsEmpty()) << "still two free lots";
        expect().expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& s) { escolheComMouse(s, "Lote", lote43); });
        QTest::mouseClick(d.SpeedButton4, Qt::LeftButton);
        EXPECT_EQ(d.Q_LotesAbatidos->RecordCount(), 1);
        QTest::mouseClick(d.B_Sair, Qt::LeftButton);
    });
    QTest::mouseClick(f.SpeedButton4, Qt::LeftButton);
    script->verify();
    ASSERT_FALSE(id.isNull());
    EXPECT_EQ(scalar("SELECT ID_PROPRIEDADE_RURAL FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = :A", {{"A", id}}), aguaLimpa);
    // The same 29,000.00 as when lot 43 is taken by itself, so choosing the lot by hand leads to
    // the same net value.
    EXPECT_DOUBLE_EQ(scalar("SELECT VALOR_LIQUIDO FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = :A", {{"A", id}}).toDouble(),
                     29000);
    EXPECT_EQ(scalar("SELECT ID_LOTE_ABATE FROM KARVO_PEC.ACERTO_LOTE WHERE ID_ACERTO = :A", {{"A", id}}), lote43);
}

// With producer notes, the searches offer only the owners and ranches on them.
TEST_F(AcertoRealTest, WithProducerNotesTheSearchesOfferTheirOwnersAndRanches) {
    const int ordem = ordemReal();
    // The note names an owner and a ranch but no lot. It belongs to the second owner, so the
    // searches must now leave out the owner whose cattle were received.
    exec(
        "INSERT INTO KARVO_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, ID_ORDEM_COMPRA_GADO, ID_ENTIDADE, "
        "ID_PROPRIEDADE_RURAL, NUMERO_NOTA) SELECT KARVO_PEC.SQ_NOTA_FISCAL_PRODUTOR.NEXTVAL, :O, P.ID_ENTIDADE, "
        "P.ID_PROPRIEDADE_RURAL, '8801' FROM KARVO_PEC.PROPRIEDADE_RURAL P WHERE P.DESCRICAO = 'Fazenda Água Limpa'",
        {{"O", ordem}});
    TF_FaturamentoDetalheSituacao& f = abre(ordem);
    expect().expectModal<TF_ItemFaturamentoDetalheSituacao>([&](TF_ItemFaturamentoDetalheSituacao& d) {
        // The only owner on a note is taken by itself, with no ranch of his received.
        EXPECT_EQ(d.acerto()->FieldByName("CODIGO_ENTIDADE")->AsInteger(), 1005);
        expect().expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& s) {
            EXPECT_EQ(coluna(s, 0), QStringList{"1005"});
            s.ModalResult = mrCancel;
        });
        QTest::mouseClick(d.SpeedButton12, Qt::LeftButton);
        expect().expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& s) {
            EXPECT_EQ(coluna(s, 1), QStringList{QString::fromUtf8("Fazenda Água Limpa")});
            // The CNPJ column is looked for by name, since the query behind the ranch search must
            // still provide it when producer notes exist.
            EXPECT_NE(s.Query->FindField("CNPJ"), nullptr);
            s.ModalResult = mrCancel;
        });
        QTest::mouseClick(d.SpeedButton9, Qt::LeftButton);
        // The settlement is not complete, so its pending edit is cancelled before the dialog is
        // closed.
        d.acerto()->Cancel();
        d.B_Sair->Click();
    });
    f.SpeedButton4->Click();
    script->verify();
}

// "&Detalhes" opens the purchase order's own detail; the settlements are
// listed once per distinct producer-note text of the order's lots.
TEST_F(AcertoRealTest, DetailsOpenTheOrderAndProducerNoteTextsRepeatASettlement) {
    const int ordem = ordemReal();
    TF_FaturamentoDetalheSituacao& f = abre(ordem);
    ASSERT_TRUE(f.B_Grava->isEnabled());
    EXPECT_EQ(f.B_Grava->Caption(), "&Detalhes");
    expect().expectModal<TF_OrdemCompraDetalhe>([&](TF_OrdemCompraDetalhe& d) {
        EXPECT_EQ(d.MainTable->FieldByName("ID_ORDEM_COMPRA_GADO")->AsInteger(), ordem);
        d.ModalResult = mrCancel;
    });
    QTest::mouseClick(f.B_Grava, Qt::LeftButton);
    script->verify();
    EXPECT_EQ(F_OrdemCompra, nullptr) << "the order list is released";

    EXPECT_EQ(f.Q_OutroAcerto->RecordCount(), 2);
    EXPECT_TRUE(f.Q_OutroAcerto->FieldByName("NFP")->IsNull());
    // Three notes but two different texts: 7001 on lot 41, and 7002 on both 42 and 43. Two
    // settlements times two texts give the four rows expected below; counting by note would give
    // six.
    for (auto [numero, lote] : {std::pair{"7001", 41}, {"7002", 42}, {"7002", 43}})
        exec(
            "INSERT INTO KARVO_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, ID_ORDEM_COMPRA_GADO, ID_LOTE_ABATE, "
            "NUMERO_NOTA) SELECT KARVO_PEC.SQ_NOTA_FISCAL_PRODUTOR.NEXTVAL, :O, ID_LOTE_ABATE, :N "
            "FROM KARVO_PEC.LOTE_ABATE WHERE ID_ORDEM_COMPRA_GADO = :O AND NUMERO_LOTE = :L",
            {{"O", ordem}, {"N", numero}, {"L", lote}});
    // The notes were inserted behind the view's back, so its query has to be run again before the
    // rows are read.
    f.AtivaQueryAcerto();
    QStringList linhas;
    for (f.Q_OutroAcerto->First(); !f.Q_OutroAcerto->Eof(); f.Q_OutroAcerto->Next())
        linhas << f.Q_OutroAcerto->FieldByName("ID_ACERTO")->AsString() + ":" +
                      f.Q_OutroAcerto->FieldByName("NFP")->AsString();
    EXPECT_EQ(linhas.size(), 4) << linhas.join(' ').toStdString();
    // The colon put between id and text keeps the filter from matching an id that happens to
    // contain the same digits.
    EXPECT_EQ(linhas.filter(":7001").size(), 2);
    EXPECT_EQ(linhas.filter(":7002").size(), 2);
}

// Text of a PDF by page. The "-" sends pdftotext's output to standard output, where a form feed
// ends each page; the empty piece after the last one is dropped. If the tool gives no output the
// list is empty, and the checks on the text then fail.
QStringList pdfPages(const QString& file) {
    QProcess p;
    p.start("pdftotext", {"-layout", file, "-"});
    p.waitForFinished(30000);
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

TEST_F(AcertoRealTest, PromissoryNotesPrintTwoCopiesPerLineWithTheDayAndAmountInWords) {
    const QVariant id = acertoAberto();
    // Gives the 40 % line a fixed date and amount, so its words can be written out in the test.
    // The other lines keep their own values.
    exec(
        "UPDATE KARVO_PEC.ACERTO_FORMA_PAGAMENTO SET DATA = TO_DATE('21/03/2027', 'DD/MM/YYYY'), VALOR = 1500 "
        "WHERE ID_ACERTO = :A AND PERCENTAGEM = 40",
        {{"A", id}});
    todas();
    ASSERT_TRUE(vaiPara(ordemReal()));
    auto* f = TForm::Create<TF_RFaturamentoEntradaSituacao>(nullptr);
    // The settlement and the company are set between Create and Show, so they are known when the
    // form is shown.
    f->IdAcerto = id;
    f->Empresa = 1;
    f->Show();
    EXPECT_FALSE(f->NumEdit1->isVisible());  // the configured employee signs
    EXPECT_FALSE(f->RadioGroup1->isEnabled());
    const QString pdf = dir.file("np.pdf");
    f->Printer.setOutputFormat(QPrinter::PdfFormat);
    f->Printer.setOutputFileName(pdf);
    // A cancelled printer dialog must not leave a file. This runs first, because after the
    // accepted print the file would exist anyway.
    expect().expect(ui::Prompt::Printer, "", mrCancel);
    f->B_Imprime->Click();
    script->verify();
    EXPECT_FALSE(QFile::exists(pdf));
    expect().expect(ui::Prompt::Printer, "", mrOk);
    f->B_Imprime->Click();
    script->verify();
    // Line breaks and runs of blanks from the page layout are reduced to single blanks, so that
    // the phrases below can be found as plain text.
    const QString texto = pdfPages(pdf).join('\n').simplified();
    // Three payment lines with two copies each give six headings, and three of the copies are
    // marked as the second.
    EXPECT_EQ(texto.count(QString::fromUtf8("Nota Promissória")), 6);
    EXPECT_EQ(texto.count(QString::fromUtf8("2ª Via")), 3);
    // The month as the database writes it, as the recalculated settlement's notes do.
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Vinte e Um dia(s) do mes de MARÇO de 2027"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QString::fromUtf8("21 de MARÇO de 2027")));
    EXPECT_FALSE(texto.contains(QString::fromUtf8("Março")));
    ASSERT_TRUE(f->Q_AcertoFormaPagamento->Locate("VALOR", 1500, {}));
    // TO_CHAR with 'MONTH' pads the name with blanks. The part before " de " is compared with the
    // database's own text, padding included, so the test checks the raw field while the printed
    // text was checked with its blanks reduced.
    EXPECT_EQ(f->Q_AcertoFormaPagamento->FieldByName("Mes Ano Vencimento")->AsString().section(" de ", 0, 0),
              scalar("SELECT TO_CHAR(TO_DATE('21/03/2027', 'DD/MM/YYYY'), 'MONTH') FROM DUAL").toString());
    EXPECT_TRUE(texto.contains("(MIL E QUINHENTOS REAIS)"));
    EXPECT_TRUE(texto.contains("(OITO MIL E SETECENTOS REAIS)"));
    EXPECT_TRUE(texto.contains("Paulo Roberto Siqueira"));
    EXPECT_TRUE(texto.contains("Luiza Helena Martins"));
    // This form is not held in tela, so TearDown would not free it.
    f->Free();
}

}  // namespace
