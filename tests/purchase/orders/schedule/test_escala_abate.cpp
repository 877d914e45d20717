// The slaughter-schedule dialogs: a day's lots (new lot with the day's next
// sequence, moves, deletion, the exported day), the forecast of a line and
// day, and rescheduling an order.

#include "tests/purchase/ordem_demo.h"
#include "tests/support/fault_harness.h"

#include "purchase/orders/list/ordem_compra_tela.h"
#include "purchase/orders/lots/lotes_abate.h"
#include "purchase/orders/schedule/altera_escala_abate.h"
#include "purchase/orders/schedule/previsao_escala.h"

#include "platform/hostdb/sqlite/sqlite3.h"

#include <hostdb/clock.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>

namespace {

using purchase_test::OrdemDemo;

// Fixture for the schedule dialog. abre() puts the order on the detail form and then shows the
// dialog; the tests press its buttons and read the outcome back with SQL of their own, so a wrong
// row in the dialog cannot hide a wrong row in the database.
class Escala : public OrdemDemo {
protected:
    // One day for the whole test, a run across midnight too.
    hostdb::clock::Fixed relogio;

    // The dialog is destroyed before the base fixture is torn down, since it was opened on top of
    // the detail and the session which that fixture provides.
    void TearDown() override {
        escala.reset();
        // The global merely borrows the dialog that escala owns, so it is cleared by hand and the
        // next test cannot meet this one through it.
        F_OrdemCompraAlteraEscalaAbate = nullptr;
        OrdemDemo::TearDown();
    }
    // The detail on the order, the schedule dialog shown on its day.
    TF_OrdemCompraAlteraEscalaAbate& abre(int id) {
        // The detail must stand on the order before the dialog is shown, because the dialog takes
        // its day from there: the current lot's date or, for an order without lots, the slaughter
        // date in the list.
        mostra(1, id);
        escala.reset(TForm::Create<TF_OrdemCompraAlteraEscalaAbate>(nullptr));
        // Set before FormShow, so that code reaching the dialog through the global already finds
        // the one being shown.
        F_OrdemCompraAlteraEscalaAbate = escala.get();
        // FormShow is called directly to load the dialog without a modal loop, which would block
        // the test.
        escala->FormShow(escala.get());
        return *escala;
    }
    // The day's lots of company 1, line 1, in their sequence: "id:seq".
    QString sequencias(const QDate& dia) {
        // Company and line are taken from the order, hence the join. Lots that share a sequence
        // are ordered by lot number and then by id, so the string is the same on each run. Two
        // lots give, for example, "12:1,15:2".
        auto q = session->prepare(
            "SELECT L.ID_LOTE_ABATE, L.SEQUENCIA FROM KARVO_PEC.LOTE_ABATE L, KARVO_PEC.ORDEM_COMPRA_GADO C "
            "WHERE C.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO AND C.CODIGO_EMPRESA = 1 "
            "AND C.ID_LINHA_PRODUCAO = 1 AND TRUNC(L.DATA) = :D ORDER BY L.SEQUENCIA, L.NUMERO_LOTE, L.ID_LOTE_ABATE");
        // The day is bound as midnight because TRUNC(L.DATA) drops the time; any other time of day
        // would match no lot.
        q->bind("D", QDateTime(dia, QTime(0, 0)));
        q->execute();
        QStringList r;
        while (q->next()) r << q->value(0).toString() + ":" + q->value(1).toString();
        return r.join(',');
    }
    int maiorSequencia(const QDate& dia) {
        // NVL turns the NULL of a day without lots into 0, so "maximum plus one" would still give
        // 1 there.
        return conta("SELECT NVL(MAX(L.SEQUENCIA), 0) FROM KARVO_PEC.LOTE_ABATE L, KARVO_PEC.ORDEM_COMPRA_GADO C "
                     "WHERE C.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO AND C.CODIGO_EMPRESA = 1 "
                     "AND C.ID_LINHA_PRODUCAO = 1 AND TRUNC(L.DATA) = :D",
                     {{"D", QDateTime(dia, QTime(0, 0))}});
    }
    // Today's pending order of line 1, which has no lot.
    int pendenteSemLote() {
        // MIN makes the choice repeatable. The SQL takes today from SYSDATE while the tests take
        // it from clock::today(), so both must name the same day. With no such order MIN yields
        // NULL, which is why an id is checked to be above 0 before it is relied on.
        return conta("SELECT MIN(ID_ORDEM_COMPRA_GADO) FROM KARVO_PEC.ORDEM_COMPRA_GADO C WHERE SITUACAO = 'PE' "
                     "AND CODIGO_EMPRESA = 1 AND ID_LINHA_PRODUCAO = 1 AND TRUNC(DATA_ABATE) = TRUNC(SYSDATE) "
                     "AND NOT EXISTS (SELECT 1 FROM KARVO_PEC.LOTE_ABATE L WHERE L.ID_ORDEM_COMPRA_GADO = "
                     "C.ID_ORDEM_COMPRA_GADO)");
    }
    // Owns the dialog. Another abre() or a reset() destroys the one before it, so a reference
    // returned earlier must not be used afterwards.
    std::unique_ptr<TF_OrdemCompraAlteraEscalaAbate> escala;
};

// Adds a lot under injected failures, adds it again to keep it, has a second one refused, then
// moves the lot one place earlier and back. The expected numbers come from the day's state at the
// start, so the demo may hold more or fewer lots.
TEST_F(Escala, ANewLotTakesTheDaysNextSequenceAndMoves) {
    const int id = pendenteSemLote();
    ASSERT_GT(id, 0);
    const QDate hoje = hostdb::clock::today();
    const int maior = maiorSequencia(hoje);
    // A day with a single lot would leave the new one without enough neighbours for the moves to
    // show an ordering.
    ASSERT_GT(maior, 1) << "the demo slaughters several lots today";
    TF_OrdemCompraAlteraEscalaAbate& e = abre(id);
    EXPECT_EQ(e.Dia(), hoje) << "an order without lots: the list's slaughter date";
    EXPECT_FALSE(e.DBLookupComboBox1->isEnabled());
    EXPECT_FALSE(e.AdrockDateTimeEdit1->isEnabled());
    EXPECT_TRUE(e.B_Novo->isEnabled()) << "today is not exported";
    // The row count before the insert is the base for the later checks: with 5 lots on the day,
    // the new one makes 6 and must end with sequence 6.
    const int antes = e.MainTable->RecordCount();

    // The harness repeats the insert with failures injected and calls check after a run; r.failed
    // tells whether the action went through.
    karvo_test::FaultHarness h(*session, {"KARVO_PEC.LOTE_ABATE"});
    // Reloads the dialog from the restored database. Without it MainTable could still hold a lot
    // that is no longer stored, and the row count in check would be off.
    h.reset = [&] { e.B_Localiza->Click(); };
    h.check = [&](const karvo_test::FaultRun& r) {
        // The values below hold only when the insert went through.
        if (r.failed) return;
        EXPECT_EQ(conta("SELECT SEQUENCIA FROM KARVO_PEC.LOTE_ABATE WHERE ID_ORDEM_COMPRA_GADO = :O", {{"O", id}}),
                  maior + 1);
        // The lot number starts at 1 for an order without lots, whereas the sequence carries on
        // from the other orders' lots of the day.
        EXPECT_EQ(conta("SELECT NUMERO_LOTE FROM KARVO_PEC.LOTE_ABATE WHERE ID_ORDEM_COMPRA_GADO = :O", {{"O", id}}), 1);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.LOTE_ABATE WHERE ID_ORDEM_COMPRA_GADO = :O AND "
                        "TRUNC(DATA) = TRUNC(SYSDATE) AND RASTREADO = 0",
                        {{"O", id}}),
                  1);
        EXPECT_EQ(e.MainTable->RecordCount(), antes + 1);
    };
    // The handler is called directly, so an injected error comes straight back to the harness.
    h.run([&] { e.B_NovoClick(nullptr); });
    // The harness puts the database back: the lot once more, for the moves.
    e.B_NovoClick(nullptr);

    // A second lot for the same order is refused by the lots page's guard.
    script->expect(ui::Prompt::Box, QString::fromUtf8("Já existe um Lote Abate lançado"), IDOK);
    // The box was queued beforehand because it opens, and is answered, while Click() is still
    // running.
    e.B_Novo->Click();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.LOTE_ABATE WHERE ID_ORDEM_COMPRA_GADO = :O", {{"O", id}}), 1);

    // The new lot is the last of the day: earlier, then back.
    const int lote = conta("SELECT ID_LOTE_ABATE FROM KARVO_PEC.LOTE_ABATE WHERE ID_ORDEM_COMPRA_GADO = :O", {{"O", id}});
    // The move acts on the current row, so the new lot is made current first.
    ASSERT_TRUE(e.MainTable->Locate("ID_LOTE_ABATE", lote));
    ASSERT_TRUE(e.SpeedButton3->isEnabled());
    e.SpeedButton3->Click();
    EXPECT_EQ(e.MainTable->FieldByName("ID_LOTE_ABATE")->AsInteger(), lote) << "the moved lot stays selected";
    // Read from the database rather than from the dialog, to show that the move was stored.
    const QStringList depois = sequencias(hoje).split(',');
    ASSERT_EQ(depois.size(), antes + 1);
    // With 6 lots this looks at index 4, the last but one, and expects the new lot there with
    // sequence 5.
    EXPECT_EQ(depois[depois.size() - 2], QStringLiteral("%1:%2").arg(lote).arg(depois.size() - 1));
    // The sequences must run 1, 2, 3 and so on: the move leaves no gap and no number used twice.
    for (int i = 0; i < depois.size(); ++i) EXPECT_TRUE(depois[i].endsWith(QStringLiteral(":%1").arg(i + 1)));
    e.SpeedButton1->Click();
    e.SpeedButton1->Click();  // already last: nothing moves
    // With 5 lots at the start the string must end in the lot's id and ":6". The leading comma
    // keeps lot 12 from matching the tail of lot 112.
    EXPECT_TRUE(sequencias(hoje).endsWith(QStringLiteral(",%1:%2").arg(lote).arg(antes + 1)));
}

// The observation column takes the order's own text first, then the text of the receiving behind
// the lot's pens cut to 70 characters, and otherwise stays empty. Orders 1 to 3 each stand for one
// of the filled cases, and order 1 is then stripped of its pens for the empty one.
TEST_F(Escala, TheObservationFallsBackToThePensReceivings) {
    // Lots 1 to 3 of today hold the pens of orders 1 to 3's receivings.
    session->execute(
        "UPDATE KARVO_PEC.ORDEM_COMPRA_GADO SET OBSERVACAO_RECEBIMENTO = 'Descarregar no curral 4' "
        "WHERE ID_ORDEM_COMPRA_GADO = 2");
    // RPAD makes the text exactly 90 characters long, so the cut at 70 is visible.
    session->execute(
        "UPDATE KARVO_PEC.RECEBIMENTO_GADO SET OBSERVACAO = RPAD('Animais agitados', 90, '.') "
        "WHERE ID_ORDEM_COMPRA_GADO = 3");
    // Opened after the updates, as the rows are read when the dialog is shown. Opening it on order
    // 1 is enough to see orders 2 and 3, since it lists the lots of the day and not those of one
    // order.
    TF_OrdemCompraAlteraEscalaAbate& e = abre(1);
    int coluna = -1;
    // The column is found by its title, so its position in the grid may change. If no title
    // matches, -1 remains and the assertion stops the test before it is used as an index.
    for (int i = 0; i < e.DBGrid1->Columns.Count(); ++i)
        if (e.DBGrid1->Columns[i]->TitleCaption() == QString::fromUtf8("Observação")) coluna = i;
    ASSERT_GE(coluna, 0);
    // Returns what the grid displays for the first row of that order. A missing row is reported as
    // a failure because the empty string returned for it would otherwise satisfy the last check,
    // which expects an empty observation.
    auto texto = [&](int ordem) {
        for (int row = 0; row < e.DBGrid1->model()->rowCount(); ++row)
            if (e.DBGrid1->RowValue(row, "ID_ORDEM_COMPRA_GADO").toInt() == ordem)
                return e.DBGrid1->model()->index(row, coluna).data(Qt::DisplayRole).toString();
        ADD_FAILURE() << "order " << ordem << " is not on the day";
        return QString();
    };
    EXPECT_EQ(texto(1), "Lote calmo, dois animais mancando") << "the pens' receiving";
    EXPECT_EQ(texto(2), "Descarregar no curral 4") << "the order's own comes first";
    // "Animais agitados" has 16 characters, so 54 dots follow it to make 70.
    EXPECT_EQ(texto(3), QString("Animais agitados").leftJustified(70, '.')) << "70 characters of the pens'";
    // A lot without pens, of an order without its own, shows nothing.
    session->execute(
        "DELETE FROM KARVO_PEC.LOTE_ABATE_CURRAL WHERE ID_LOTE_ABATE IN "
        "(SELECT ID_LOTE_ABATE FROM KARVO_PEC.LOTE_ABATE WHERE ID_ORDEM_COMPRA_GADO = 1)");
    // The pens were deleted behind the dialog's back; the rows must be loaded again for the change
    // to show.
    e.B_Localiza->Click();
    EXPECT_EQ(texto(1), QString());
}

// The next sequence has to be read after the write lock is obtained. Taken from the loaded rows,
// or read before the lock, it would repeat the number that the other user is storing at that
// moment.
TEST_F(Escala, TheSequenceIsReadInsideTheInsertsWriteTransaction) {
    const int id = pendenteSemLote();
    const QDate hoje = hostdb::clock::today();
    TF_OrdemCompraAlteraEscalaAbate& e = abre(id);
    // Another user, after this dialog was loaded, adds a lot to the day and
    // still holds the write lock while this one tries.
    hostdb::OpenOptions o;
    // A second session on the same database file plays the other user, with a transaction and a
    // lock of its own.
    auto outra = hostdb::Session::open(dir.file("karvo.db"), o);
    const int maior = maiorSequencia(hoje);
    // Another order of the same company and line, so its lot counts in the same day's sequence
    // while the pending order remains without lots.
    const int outraOrdem = conta("SELECT MIN(ID_ORDEM_COMPRA_GADO) FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE SITUACAO = 'FE' "
                                 "AND CODIGO_EMPRESA = 1 AND ID_LINHA_PRODUCAO = 1");
    outra->begin();
    // This takes maior + 1 but stays uncommitted, so the write lock is held until the commit
    // further down.
    outra->execute("INSERT INTO KARVO_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, DATA, SEQUENCIA) "
                   "VALUES (KARVO_PEC.SQ_LOTE_ABATE.NEXTVAL, :O, 1, TRUNC(SYSDATE), :S)",
                   {{"O", outraOrdem}, {"S", maior + 1}});
    // The lock wait is set by a free function and not on one session, so the former value is kept
    // and put back as soon as the attempt is over. The short wait makes the refusal come quickly.
    const int espera = hostdb::lockWait();
    hostdb::setLockWait(200);
    EXPECT_ANY_THROW(e.B_NovoClick(nullptr)) << "refused while the other user writes";
    hostdb::setLockWait(espera);
    // The refused attempt must leave neither an open transaction nor a lot behind, or the second
    // attempt would not start from a clean state.
    EXPECT_FALSE(session->inTransaction());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.LOTE_ABATE WHERE ID_ORDEM_COMPRA_GADO = :O", {{"O", id}}), 0);
    outra->commit();
    e.B_Novo->Click();
    // With a maximum of 5 the other user stored 6, so this lot must get 7, although the dialog was
    // loaded before that lot existed.
    EXPECT_EQ(conta("SELECT SEQUENCIA FROM KARVO_PEC.LOTE_ABATE WHERE ID_ORDEM_COMPRA_GADO = :O", {{"O", id}}), maior + 2);
    // The count less the distinct count is 0 only when no sequence repeats. Looking above :M keeps
    // the demo's own lots out of the comparison.
    EXPECT_EQ(conta("SELECT COUNT(*) - COUNT(DISTINCT L.SEQUENCIA) FROM KARVO_PEC.LOTE_ABATE L, "
                    "KARVO_PEC.ORDEM_COMPRA_GADO C WHERE C.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO "
                    "AND C.CODIGO_EMPRESA = 1 AND C.ID_LINHA_PRODUCAO = 1 AND TRUNC(L.DATA) = TRUNC(SYSDATE) "
                    "AND L.SEQUENCIA > :M",
                    {{"M", maior}}),
              0);
}

// Opens the same order of yesterday three times while the database changes in between: locked as
// exported, free once the export is not consulted, and closed to moves by the company's rule on
// weighed days.
TEST_F(Escala, TheExportedDayIsLockedAndWeighedDaysKeepTheirOrder) {
    const QDate ontem = hostdb::clock::today().addDays(-1);
    const int id = conta("SELECT MIN(C.ID_ORDEM_COMPRA_GADO) FROM KARVO_PEC.ORDEM_COMPRA_GADO C, KARVO_PEC.LOTE_ABATE L "
                         "WHERE L.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO AND C.CODIGO_EMPRESA = 1 "
                         "AND C.ID_LINHA_PRODUCAO = 1 AND TRUNC(L.DATA) = :D",
                         {{"D", QDateTime(ontem, QTime(0, 0))}});
    ASSERT_GT(id, 0);
    {
        TF_OrdemCompraAlteraEscalaAbate& e = abre(id);
        EXPECT_EQ(e.Dia(), ontem) << "the detail's current lot gives the day";
        EXPECT_GT(e.MainTable->RecordCount(), 0);
        for (TSpeedButton* b : {e.B_Novo, e.B_Exclui, e.SpeedButton1, e.SpeedButton3}) EXPECT_FALSE(b->isEnabled());
        // The menu entries must follow the buttons, or a locked day could still be changed through
        // the menu.
        EXPECT_FALSE(e.Novo1->isEnabled());
        EXPECT_FALSE(e.Exclui1->isEnabled());
    }
    // Without the integration's user the export is not consulted.
    {
        // Sessions cannot change the users' table: removed as an administrator would.
        sqlite3* admin = nullptr;
        // Opened without SQLITE_OPEN_CREATE, so a wrong path fails here instead of producing an
        // empty database.
        ASSERT_EQ(sqlite3_open_v2(session->path().toUtf8().constData(), &admin, SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        // Waits up to two seconds for a lock held by the test's session instead of failing at once
        // with SQLITE_BUSY.
        sqlite3_busy_timeout(admin, 2000);
        EXPECT_EQ(sqlite3_exec(admin, "DELETE FROM KARVO_USERS WHERE USERNAME = 'INAC'", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close_v2(admin);
    }
    // Destroyed before abre() runs, because resetting the pointer with a new dialog would create
    // that one while the old one still exists.
    escala.reset();
    {
        TF_OrdemCompraAlteraEscalaAbate& e = abre(id);
        // Same order and same day, now open to changes: the lock seen above came from the export
        // and not from the day being past.
        EXPECT_TRUE(e.B_Exclui->isEnabled());
        EXPECT_TRUE(e.SpeedButton3->isEnabled());
        // The company closes the schedule once a carcass of the day is weighed.
        ASSERT_GT(conta("SELECT COUNT(*) FROM KARVO_PEC.CARCACA_PESAGEM P, KARVO_PEC.LOTE_ABATE L WHERE "
                        "L.ID_LOTE_ABATE = P.ID_LOTE_ABATE AND TRUNC(L.DATA) = :D",
                        {{"D", QDateTime(ontem, QTime(0, 0))}}),
                  0);
        // The setting works together with weighed carcasses; the assertion just above makes sure
        // that the day has some.
        session->execute("UPDATE KARVO_PEC.PARAMETROS SET FECHAMENTO_ESCALA_ABATE = 1 WHERE CODIGO_EMPRESA = 1");
    }
    escala.reset();
    TF_OrdemCompraAlteraEscalaAbate& e = abre(id);
    EXPECT_FALSE(e.SpeedButton3->isEnabled());
    EXPECT_FALSE(e.SpeedButton1->isEnabled());
}

// Deletion depends on the pen rows that point at the lot: refused while one exists, accepted once
// it is gone.
TEST_F(Escala, ALotWithCattleInItsPensIsNotDeleted) {
    const int id = pendenteSemLote();
    TF_OrdemCompraAlteraEscalaAbate& e = abre(id);
    // The test makes a lot of its own, so the pen row added below is the one thing that can hold
    // it.
    e.B_Novo->Click();
    const int lote = conta("SELECT ID_LOTE_ABATE FROM KARVO_PEC.LOTE_ABATE WHERE ID_ORDEM_COMPRA_GADO = :O", {{"O", id}});
    // Written straight to the database, so the dialog has to find the pens at the moment of
    // deletion and not in what it loaded.
    session->execute("INSERT INTO KARVO_PEC.LOTE_ABATE_CURRAL (ID_LOTE_ABATE_CURRAL, ID_LOTE_ABATE, CURRAL, QUANTIDADE) "
                     "VALUES (KARVO_PEC.SQ_LOTE_ABATE_CURRAL.NEXTVAL, :L, 'C9', 12)",
                     {{"L", lote}});
    ASSERT_TRUE(e.MainTable->Locate("ID_LOTE_ABATE", lote));
    script->expect(ui::Prompt::Box, QString::fromUtf8("O Lote não pode ser excluído."), IDOK);
    e.B_Exclui->Click();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L", {{"L", lote}}), 1);
    session->execute("DELETE FROM KARVO_PEC.LOTE_ABATE_CURRAL WHERE ID_LOTE_ABATE = :L", {{"L", lote}});
    // Deletion acts on the current row, so the lot is located again in case the refused click
    // moved the cursor.
    ASSERT_TRUE(e.MainTable->Locate("ID_LOTE_ABATE", lote));
    e.B_Exclui->Click();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L", {{"L", lote}}), 0);
    // The lot must leave the loaded rows as well as the database.
    EXPECT_FALSE(e.MainTable->Locate("ID_LOTE_ABATE", lote));
    script->verify();
}

// ---- forecast and rescheduling

class Previsao : public OrdemDemo {
protected:
    TF_OrdemCompraFecharPrevisaoEscala& dialogo(const QDate& dia, const char* botao) {
        f.reset(TForm::Create<TF_OrdemCompraFecharPrevisaoEscala>(nullptr));
        // An invalid QDate gives an invalid QDateTime, which is how the test leaves the date
        // missing.
        f->vDataAbate = QDateTime(dia, QTime(0, 0));
        f->vIdLinhaProducao = 1;
        f->btnFechar->setText(QString::fromUtf8(botao));
        f->FormShow(f.get());
        return *f;
    }
    // Asks the database package for company 1, so the answer does not depend on what the dialog
    // shows. In these tests it is "P" while the forecast is open and "F" once closed.
    QString situacaoPrevisao(const QDate& dia) {
        return session
            ->scalar("SELECT KARVO_PEC.PKG_ESCALA_ORDEM_COMPRA.SITUACAO_PREVISAO_EMPRESA(1, :D) FROM DUAL",
                     {{"D", QDateTime(dia, QTime(0, 0))}})
            .toString();
    }
    std::unique_ptr<TF_OrdemCompraFecharPrevisaoEscala> f;
};

// The steps build on each other: yesterday is closed, its reopening is refused, and then it is
// reopened. Changing their order changes the state that the next one starts from.
TEST_F(Previsao, ClosingNeedsEveryOrderOfTheDayPastPending) {
    const QDate hoje = hostdb::clock::today();
    const QDate ontem = hoje.addDays(-1);
    EXPECT_EQ(situacaoPrevisao(hoje), "P");
    // Today holds a pending order.
    script->expect(ui::Prompt::Question, "Deseja Fechar a Previsão", mrYes);
    script->expect(ui::Prompt::Warning, QString::fromUtf8("estejam fechadas, aprovadas ou recebidas"));
    // The question is answered Yes and the warning then stops the closing, so the state remains
    // "P".
    dialogo(hoje, "&Fechar Previsão Abate").btnFechar->Click();
    EXPECT_EQ(situacaoPrevisao(hoje), "P");
    // Yesterday's orders are approved and received.
    ASSERT_EQ(conta("SELECT COUNT(*) FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE ID_LINHA_PRODUCAO = 1 AND "
                    "TRUNC(DATA_ABATE) = :D AND SITUACAO NOT IN ('AP', 'FE', 'RE', 'CA')",
                    {{"D", QDateTime(ontem, QTime(0, 0))}}),
              0);
    script->expect(ui::Prompt::Question, "Deseja Fechar a Previsão", mrYes);
    // No warning is queued here, as the closing is meant to go through after the question.
    dialogo(ontem, "&Fechar Previsão Abate").btnFechar->Click();
    EXPECT_EQ(situacaoPrevisao(ontem), "F");
    // The list shows the reopen caption on that day's orders.
    {
        // The list is created after the closing, so it loads the day's new state.
        lista.reset(new TF_OrdemCompra(nullptr));
        F_OrdemCompra = lista.get();
        session->execute("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(1); END;");
        lista->FormShow(lista.get());
        const int deOntem = conta("SELECT MIN(ID_ORDEM_COMPRA_GADO) FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE "
                                  "ID_LINHA_PRODUCAO = 1 AND TRUNC(DATA_ABATE) = :D",
                                  {{"D", QDateTime(ontem, QTime(0, 0))}});
        // The caption depends on the order under the cursor, so the list is placed on one of
        // yesterday's.
        ASSERT_TRUE(lista->MainTable->Locate("Número Ordem Compra", deOntem));
        EXPECT_EQ(lista->findChild<TSpeedButton*>("btnFecharPrevisao")->text(),
                  QString::fromUtf8("&Reabrir Previsão Abate"));
    }
    // Reopening is refused once a lot of the day has its schedule closed.
    session->execute("UPDATE KARVO_PEC.LOTE_ABATE SET DATA_FECHAMENTO = SYSDATE WHERE ID_LOTE_ABATE = (SELECT "
                     "MIN(L.ID_LOTE_ABATE) FROM KARVO_PEC.LOTE_ABATE L, KARVO_PEC.ORDEM_COMPRA_GADO C WHERE "
                     "C.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO AND C.ID_LINHA_PRODUCAO = 1 AND "
                     "TRUNC(C.DATA_ABATE) = :D)",
                     {{"D", QDateTime(ontem, QTime(0, 0))}});
    // MIN gave a closing date to a single lot, which shows that one closed lot is enough to
    // refuse.
    script->expect(ui::Prompt::Question, "Deseja Reabrir", mrYes);
    script->expect(ui::Prompt::Warning, QString::fromUtf8("escala já está fechada"));
    dialogo(ontem, "&Reabrir Previsão Abate").btnFechar->Click();
    EXPECT_EQ(situacaoPrevisao(ontem), "F");
    // Clears the closing dates, so the same request now succeeds.
    session->execute("UPDATE KARVO_PEC.LOTE_ABATE SET DATA_FECHAMENTO = NULL");
    script->expect(ui::Prompt::Question, "Deseja Reabrir", mrYes);
    dialogo(ontem, "&Reabrir Previsão Abate").btnFechar->Click();
    EXPECT_EQ(situacaoPrevisao(ontem), "P");
    // A day without orders, and no date.
    script->expect(ui::Prompt::Question, "Deseja Fechar", mrYes);
    script->expect(ui::Prompt::Warning, QString::fromUtf8("Não possui ordem de compra"));
    // With a date but no orders the question still comes first and the warning follows.
    dialogo(hoje.addDays(60), "&Fechar Previsão Abate").btnFechar->Click();
    script->expect(ui::Prompt::Warning, QString::fromUtf8("É Necessário informar a Data do Abate!"));
    // Without a date the warning comes before any question, so it alone is queued.
    dialogo(QDate(), "&Fechar Previsão Abate").btnFechar->Click();
    script->verify();
}

// One dialog goes through the refusals and then an accepted change; a second one is opened for an
// order whose slaughter has begun.
TEST_F(Previsao, ReschedulingChecksTheDatesAndTheSlaughter) {
    const QDate hoje = hostdb::clock::today();
    const int id = conta("SELECT MIN(ID_ORDEM_COMPRA_GADO) FROM KARVO_PEC.ORDEM_COMPRA_GADO C WHERE SITUACAO = 'PE' "
                         "AND CODIGO_EMPRESA = 1 AND NOT EXISTS (SELECT 1 FROM KARVO_PEC.LOTE_ABATE L WHERE "
                         "L.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO)");
    std::unique_ptr<TF_OrdemCompraReprogramar> r(TForm::Create<TF_OrdemCompraReprogramar>(nullptr, double(id)));
    r->FormShow(r.get());
    // The new slaughter date starts empty, so the user has to give one.
    EXPECT_FALSE(r->edtDataAbate->Date().isValid());
    struct Caso {
        QDate abate, embarque;
        const char* erro;
    };
    // In each case one date is empty or a day too early while the other is today, so the message
    // can come from one rule alone. Today itself is the earliest date accepted.
    const Caso recusas[] = {{{}, hoje, "É obrigatório informar a Nova Data de Abate!"},
                            {hoje.addDays(-1), hoje, "A Nova Data de Abate não pode ser menor que HOJE!"},
                            {hoje, {}, "É obrigatório informar a Data Embarque!"},
                            {hoje, hoje.addDays(-1), "A Data Embarque não pode ser menor que HOJE!"}};
    for (const Caso& c : recusas) {
        SCOPED_TRACE(c.erro);
        r->edtDataAbate->setDate(c.abate);
        r->edtDataEmbarque->setDate(c.embarque);
        script->expect(ui::Prompt::Error, QString::fromUtf8(c.erro));
        r->btnReprogramar->Click();
        // Verified inside the loop, so a message that did not appear is reported under its own
        // case.
        script->verify();
    }
    // An accepted futures-market negotiation blocks it while the company accepts them.
    session->execute("UPDATE KARVO_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET ACEITE_NEGOCIACAO_FUTURA = 1");
    // The refusal needs the company's setting from the statement above together with the order's
    // own flag and the status 'A'.
    session->execute("UPDATE KARVO_PEC.ORDEM_COMPRA_GADO SET NEGOCIACAO_MERCADO_FUTURO = 1, "
                     "SITUACAO_NEGOCIACAO_M_FUTURO = 'A' WHERE ID_ORDEM_COMPRA_GADO = :I",
                     {{"I", id}});
    // Both dates are acceptable by now, so the refusal can come only from the negotiation.
    r->edtDataAbate->setDate(hoje);
    r->edtDataEmbarque->setDate(hoje);
    script->expect(ui::Prompt::Error, QString::fromUtf8("já foi aceita pelo produtor"));
    r->btnReprogramar->Click();
    // Refused ('R') does not block; today passes.
    session->execute("UPDATE KARVO_PEC.ORDEM_COMPRA_GADO SET SITUACAO_NEGOCIACAO_M_FUTURO = 'R' "
                     "WHERE ID_ORDEM_COMPRA_GADO = :I",
                     {{"I", id}});
    script->expect(ui::Prompt::Question, "Deseja mover a ordem de compra", mrYes);
    r->btnReprogramar->Click();
    EXPECT_EQ(r->ModalResult.value(), mrOk);
    // Both dates are read back as one string, so a change that stored just one of them fails too.
    EXPECT_EQ(session
                  ->scalar("SELECT TO_CHAR(DATA_ABATE, 'YYYY-MM-DD') || ' ' || TO_CHAR(DATA_EMBARQUE, 'YYYY-MM-DD') "
                           "FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :I",
                           {{"I", id}})
                  .toString(),
              hoje.toString("yyyy-MM-dd") + " " + hoje.toString("yyyy-MM-dd"));
    // An order whose slaughter started is refused whatever the dates.
    const int abatida = conta("SELECT MIN(L.ID_ORDEM_COMPRA_GADO) FROM KARVO_PEC.REGISTRO_ABATE R, "
                              "KARVO_PEC.LOTE_ABATE L WHERE L.ID_LOTE_ABATE = R.ID_LOTE_ABATE");
    ASSERT_GT(abatida, 0);
    std::unique_ptr<TF_OrdemCompraReprogramar> r2(TForm::Create<TF_OrdemCompraReprogramar>(nullptr, double(abatida)));
    // Dates ahead of today would pass on their own, so the refusal is due to the slaughter record.
    r2->edtDataAbate->setDate(hoje.addDays(3));
    r2->edtDataEmbarque->setDate(hoje.addDays(2));
    script->expect(ui::Prompt::Error, QString::fromUtf8("O Abate da Ordem de Compra já foi iniciado!"));
    r2->btnReprogramar->Click();
    script->verify();
}

}  // namespace
