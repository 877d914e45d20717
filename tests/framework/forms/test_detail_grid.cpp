// The record editors: save and delete in one transaction with OnCommit, the
// rights, the read-only mode, the unsaved-changes question and Enter.
#include "tests/framework/forms/forms_fixture.h"
#include "tests/framework/forms/sample_screens.h"

#include <ui/dbgrid.h>

#include <stdexcept>

namespace forms_test {
namespace {

// Runs the product editors of both generations over a cached-update query on two rows, then reads
// the tables to see what was really written. The editor calls are modal, so each test first queues
// a scripted handler that types, clicks and leaves the form, and then makes the call that shows
// it. Saves and deletes pass through OnCommit, which adds a history row or throws as failCommit
// says, and the checks compare tables, query state and open transaction afterwards. All tests
// share the one query, so those that loop restore the rows or rely on a rollback between turns.
class FormsDetailGrid : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        // The tests count on these two rows: code 1 is the record being edited, code 2 serves as
        // the taken key and as the witness row, and counts start at 2.
        addProduct(1, "Alcatra", 39.9, "peça inteira");
        addProduct(2, "Cupim", 29.5);
        // One parent holds the query, the update object and the data source, so resetting it frees
        // all three; q, upd and ds are plain pointers into it.
        owner = std::make_unique<QObject>();
        q = new TQuery(owner.get());
        q->setDatabaseName("Data_Base");
        // With cached updates a posted change stays in the query until it is applied, which is
        // what lets the tests tell an edit in q from a row in the table.
        q->setCachedUpdates(true);
        q->SQL().Add("SELECT CODIGO, DESCRICAO, UNIDADE, PRECO, ATIVO, OBS FROM PRODUTO ORDER BY CODIGO");
        upd = new TUpdateSQL(owner.get());
        productStatements(upd);
        q->setUpdateObject(upd);
        ds = new TDataSource(owner.get());
        ds->setDataSet(q);
        q->Open();
    }
    void TearDown() override {
        // The query and its helpers go before the base class takes down what they work on. After
        // this line q, upd and ds dangle.
        owner.reset();
        FormsTest::TearDown();
    }

    // Creates an editor of either generation on ds, without a parent, so the returned Owned is
    // what frees it. The form must not outlive the fixture, because OnCommit captures this.
    template <class Editor>
    Owned<Editor> editor() {
        auto* e = TForm::Create<Editor>(nullptr, ds);
        e->OnCommit = [this](int tipo) {
            // The flag is read when a save or delete runs, not when the editor is made, so a test
            // can fail one attempt and let the next one through with the same form. Throwing comes
            // before writeHistory, so this call adds no history row.
            if (failCommit) throw std::runtime_error("falha no histórico");
            // tipo ends up in OPERACAO: the tests below find 0 after an insert and 1 after a
            // delete.
            writeHistory(q, tipo);
        };
        return Owned<Editor>(e);
    }

    // Asks the table instead of q, so text that was typed but not applied does not show up here.
    QString descricao(int codigo) {
        return scalar("SELECT DESCRICAO FROM PRODUTO WHERE CODIGO = :c", {{"c", codigo}}).toString();
    }
    int count(const QString& table) { return scalar("SELECT COUNT(*) FROM " + table).toInt(); }
    bool inTransaction() { return module->Database1->InTransaction(); }

    // Types as a user would: focus first, so that enter and exit events take place, then keys. A
    // line edit is selected beforehand so the text replaces the old one; without that, "Alcatra
    // maturada" would be added to the "Alcatra" already there. Other widgets keep their content.
    static void type(QWidget* w, const QString& text) {
        w->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
        QTest::keyClicks(w, text);
    }

    std::unique_ptr<QObject> owner;
    TQuery* q = nullptr;
    TUpdateSQL* upd = nullptr;
    TDataSource* ds = nullptr;
    bool failCommit = false;
};

TEST_F(FormsDetailGrid, NewRecordIsTypedAndSavedWithItsHistoryInOneTransaction) {
    auto d = editor<TF_ProdutoDetalhe5>();
    // Queued before NovoRegistro, because that call does not return until the form is closed.
    expect().expectModal<TF_ProdutoDetalhe5>([&](TF_ProdutoDetalhe5& f) {
        activate(f);
        EXPECT_EQ(f.FirstTabField, f.EdCodigo);
        EXPECT_EQ(QApplication::focusWidget(), f.EdCodigo);
        // The query is already inserting when the form appears; the keys below fill that new
        // record.
        EXPECT_EQ(q->State(), dsInsert);
        QTest::keyClicks(f.EdCodigo, "3");
        // Return acts as Tab here and moves from the code to the description, and below from the
        // description to the unit.
        press(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), f.EdDescricao);
        QTest::keyClicks(f.EdDescricao, "Picanha");
        press(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), f.EdUnidade);
        // A successful save also closes the editor, which is why the handler ends here without
        // B_Sair.
        f.B_Grava->click();
    });
    d->NovoRegistro(q);
    EXPECT_EQ(descricao(3), "Picanha");
    EXPECT_EQ(scalar("SELECT OPERACAO FROM PRODUTO_HISTORICO WHERE CODIGO = 3").toInt(), 0);
    // The save must end its own transaction, empty the update cache and leave the query browsing.
    EXPECT_FALSE(inTransaction());
    EXPECT_FALSE(q->UpdatesPending());
    EXPECT_EQ(q->State(), dsBrowse);
}

TEST_F(FormsDetailGrid, AFailingOnCommitOrApplyLeavesNothingWrittenAndTheRecordInEdit) {
    // The two turns fail at different points: first OnCommit throws, then the database rejects the
    // changed row. The outcome has to be the same.
    for (const bool duringApply : {false, true}) {
        SCOPED_TRACE(duringApply ? "apply fails" : "OnCommit fails");
        auto d = editor<TF_ProdutoDetalhe2>();
        q->First();
        // In the second turn OnCommit is free to succeed, so the failure can come from the apply
        // alone.
        failCommit = !duringApply;
        expect().expectModal<TF_ProdutoDetalhe2>([&](TF_ProdutoDetalhe2& f) {
            activate(f);
            type(f.EdDescricao, "Alcatra maturada");
            if (duringApply) type(f.EdCodigo, "2");  // the key of the other product
            // From the button the exception ends in an error prompt, so the prompt is queued
            // before the click. Called directly, Grava throws to its caller, as the next test
            // shows.
            expect().expect(ui::Prompt::Error, duringApply ? "ORA-00001" : "falha no histórico", mrOk);
            f.B_Grava->click();
            EXPECT_TRUE(f.isVisible()) << "the editor stays open";
            EXPECT_EQ(q->State(), dsEdit);
            // The typed text survives the rollback in the query, while the table still has the old
            // description.
            EXPECT_EQ(q->FieldByName("DESCRICAO")->AsString(), "Alcatra maturada");
            EXPECT_EQ(descricao(1), "Alcatra");
            EXPECT_EQ(count("PRODUTO_HISTORICO"), 0);
            EXPECT_FALSE(inTransaction());

            // Mended, the same record saves once.
            failCommit = false;
            // The code has to go back to 1, or the second save would hit the same key again.
            if (duringApply) type(f.EdCodigo, "1");
            f.B_Grava->click();
        });
        d->AlteraRegistro(q);
        EXPECT_EQ(descricao(1), "Alcatra maturada");
        EXPECT_EQ(count("PRODUTO"), 2);
        // Two attempts, one history row: the failed one left nothing behind.
        EXPECT_EQ(count("PRODUTO_HISTORICO"), 1);
        // Puts the data back for the second turn. The query is reopened because its own rows still
        // hold the edited text.
        exec("UPDATE PRODUTO SET DESCRICAO = 'Alcatra' WHERE CODIGO = 1");
        exec("DELETE FROM PRODUTO_HISTORICO");
        q->Close();
        q->Open();
    }
}

TEST_F(FormsDetailGrid, ASaveInsideTheOpenersTransactionCommitsItOrRollsItBack) {
    auto d = editor<TF_ProdutoDetalhe5>();
    // The failing turn goes first because its rollback restores both rows for the second one. The
    // other way round, the price 1 and "Fraldinha" would already be committed and the 29.5 could
    // not be checked.
    for (const bool fail : {true, false}) {
        q->First();
        // The transaction belongs to the caller, and the price change on the other product shows
        // what becomes of work done before the save.
        module->Database1->StartTransaction();
        exec("UPDATE PRODUTO SET PRECO = 1 WHERE CODIGO = 2");
        failCommit = fail;
        q->Edit();
        q->FieldByName("DESCRICAO")->setAsString("Fraldinha");
        // The form is not shown in this test, so the dataset is handed over by hand before Grava.
        d->MainTable = q;
        if (fail)
            EXPECT_THROW(d->Grava(), std::runtime_error);
        else
            d->Grava();
        EXPECT_FALSE(inTransaction());
        // On failure the caller's price goes back from 1 to 29.5 together with the description; on
        // success both changes are committed by the one save.
        EXPECT_EQ(scalar("SELECT PRECO FROM PRODUTO WHERE CODIGO = 2").toDouble(), fail ? 29.5 : 1.0);
        EXPECT_EQ(descricao(1), fail ? "Alcatra" : "Fraldinha");
    }
}

TEST_F(FormsDetailGrid, DeleteAsksOrTakesTheAnswerAndWritesItsHistory) {
    auto d5 = editor<TF_ProdutoDetalhe5>();
    // With the second argument false the third one is taken as the answer; mrNo therefore leaves
    // both rows.
    d5->ExcluiRegistro(q, false, mrNo);  // no question, nothing done
    EXPECT_EQ(count("PRODUTO"), 2);

    expect().expect(ui::Prompt::Question, "Deseja excluir registro?", mrNo);
    // When the question is asked, the reply counts and the argument does not: mrYes is passed, the
    // user says no, and the rows stay at 2. Below, mrNone is passed, the user says yes, and one
    // row goes.
    d5->ExcluiRegistro(q, true, mrYes);
    EXPECT_EQ(count("PRODUTO"), 2);

    expect().expect(ui::Prompt::Question, "Deseja excluir registro?", mrYes);
    d5->ExcluiRegistro(q, true, mrNone);
    EXPECT_EQ(count("PRODUTO"), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM PRODUTO_HISTORICO WHERE OPERACAO = 1").toInt(), 1);
    EXPECT_EQ(q->RecordCount(), 1);

    // Generation 2 always asks; a failing OnCommit keeps the row, in the table and the list.
    auto d2 = editor<TF_ProdutoDetalhe2>();
    // Both editors work on the same query, which has one row left at this point, so that row is
    // the one the failing delete is tried on.
    failCommit = true;
    expect().expect(ui::Prompt::Question, "Deseja excluir registro?", mrYes);
    EXPECT_THROW(d2->ExcluiRegistro(q), std::runtime_error);
    EXPECT_EQ(count("PRODUTO"), 1);
    EXPECT_EQ(q->RecordCount(), 1);
    // The row is back in the list and no delete waits in the cache, where a later apply would have
    // carried it out.
    EXPECT_FALSE(q->UpdatesPending());
    EXPECT_FALSE(inTransaction());
}

TEST_F(FormsDetailGrid, ClosingWithChangesAsksYesNoCancel) {
    // Each answer is paired with the description expected in the table: yes saves "Contrafile", no
    // keeps "Alcatra".
    struct Case {
        int answer;
        QString expected;
    } cases[] = {{mrYes, "Contrafile"}, {mrNo, "Alcatra"}};
    for (const Case& c : cases) {
        auto d = editor<TF_ProdutoDetalhe5>();
        q->First();
        expect().expectModal<TF_ProdutoDetalhe5>([&](TF_ProdutoDetalhe5& f) {
            activate(f);
            type(f.EdDescricao, "Contrafile");
            // Cancel keeps the editor open, with the typed text.
            expect().expect(ui::Prompt::Question, "Dados alterados. Deseja gravar o registro?", mrCancel);
            f.B_Sair->click();
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(q->FieldByName("DESCRICAO")->AsString(), "Contrafile");
            // A part of the message is enough to match; this is the same question as the one
            // answered with Cancel above.
            expect().expect(ui::Prompt::Question, "Dados alterados", c.answer);
            press(Qt::Key_Escape);  // "&Sair" of the pop-up menu
            EXPECT_FALSE(f.isVisible());
        });
        d->AlteraRegistro(q);
        EXPECT_EQ(descricao(1), c.expected);
        EXPECT_EQ(q->State(), dsBrowse);
        // After "no" the query must show the old text as well, not just the table: the edit is
        // dropped, not left in the list.
        EXPECT_EQ(q->FieldByName("DESCRICAO")->AsString(), c.expected);
        // The first turn really saved "Contrafile", and the second expects to find "Alcatra".
        exec("UPDATE PRODUTO SET DESCRICAO = 'Alcatra' WHERE CODIGO = 1");
        q->Close();
        q->Open();
    }

    // Nothing changed: nothing asked.
    auto d = editor<TF_ProdutoDetalhe2>();
    expect().expectModal<TF_ProdutoDetalhe2>([](TF_ProdutoDetalhe2& f) { f.B_Sair->click(); });
    d->AlteraRegistro(q);
}

TEST_F(FormsDetailGrid, ExitHandlerOfTheFieldBeingTypedRunsOnceBeforeTheSave) {
    auto d = editor<TF_ProdutoDetalhe5>();
    int exits = 0;
    QString seen;
    // The handler reads the field of the query, not the control, so seen proves that the typed
    // text had reached the record by the time the handler ran.
    d->EdDescricao->OnExit = [&](QObject*) {
        ++exits;
        seen = q->FieldByName("DESCRICAO")->AsString();
    };
    expect().expectModal<TF_ProdutoDetalhe5>([&](TF_ProdutoDetalhe5& f) {
        activate(f);
        type(f.EdDescricao, "Maminha");
        // click() does not move the focus, so the description still has it and the save has to
        // bring about the exit itself.
        f.B_Grava->click();
    });
    d->AlteraRegistro(q);
    // The focus also leaves the field when the form closes; that must not run the handler a second
    // time.
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(seen, "Maminha");
    EXPECT_EQ(descricao(1), "Maminha");
    ASSERT_TRUE(d->EdDescricao->OnExit) << "the handler is attached again";
}

TEST_F(FormsDetailGrid, NovoSavesTheRecordAndStartsTheNextOne) {
    auto d = editor<TF_ProdutoDetalhe2>();
    // Set by hand for generation 2; the generation 5 test above finds EdCodigo there without help.
    d->FirstTabField = d->EdCodigo;
    int shows = 0;
    // The event holds a single handler, so the counting one calls FormShow to keep the form's own
    // work on showing.
    d->OnShow = [&](QObject* s) {
        ++shows;
        d->FormShow(s);
    };
    expect().expectModal<TF_ProdutoDetalhe2>([&](TF_ProdutoDetalhe2& f) {
        activate(f);
        type(f.EdCodigo, "7");
        type(f.EdDescricao, "Costela");
        f.EdDescricao->setFocus();
        f.B_Novo->click();
        // One for the opening and one more because B_Novo runs the show handler again for the next
        // record, which also takes the focus back to the code.
        EXPECT_EQ(shows, 2);
        EXPECT_EQ(q->State(), dsInsert);
        EXPECT_EQ(QApplication::focusWidget(), f.EdCodigo);
        f.B_Sair->click();  // the new, empty record: nothing to ask
    });
    d->NovoRegistro(q);
    EXPECT_EQ(descricao(7), "Costela");
    // The two seeded products and "Costela"; the empty record left through B_Sair is not written.
    EXPECT_EQ(count("PRODUTO"), 3);
}

TEST_F(FormsDetailGrid, ConsultaRegistroDisablesSavingAndPutsTheStatesBack) {
    auto d5 = editor<TF_ProdutoDetalhe5>();
    d5->Novo1->setEnabled(false);  // as a screen may have left it
    d5->B_Novo->setEnabled(false);
    expect().expectModal<TF_ProdutoDetalhe5>([](TF_ProdutoDetalhe5& f) {
        EXPECT_FALSE(f.B_Grava->isEnabled());
        EXPECT_FALSE(f.Grava1->isEnabled());
        EXPECT_FALSE(f.B_Novo->isEnabled());
        f.B_Sair->click();
    });
    d5->ConsultaRegistro(q);
    EXPECT_TRUE(d5->B_Grava->isEnabled());
    EXPECT_TRUE(d5->Grava1->isEnabled());
    // Generation 5 returns to the state it found: B_Novo was disabled before the call and is so
    // again, while B_Grava and Grava1 are enabled.
    EXPECT_FALSE(d5->B_Novo->isEnabled());

    auto d2 = editor<TF_ProdutoDetalhe2>();
    d2->Novo1->setEnabled(false);
    expect().expectModal<TF_ProdutoDetalhe2>([](TF_ProdutoDetalhe2& f) { f.B_Sair->click(); });
    d2->ConsultaRegistro(q);
    // Generation 2 does not go back to the earlier state: Novo1 was disabled before the call and
    // is enabled after it.
    EXPECT_TRUE(d2->Novo1->isEnabled());
    EXPECT_TRUE(d2->B_Novo->isEnabled());
}

TEST_F(FormsDetailGrid, EnterKeepsItsLineInMemosAndWalksTheColumnsOfAGrid) {
    // A second source on the product query gives the history grid rows to show. It is declared
    // before the editor, so it is destroyed after the grid that points to it.
    TDataSource hist;
    hist.setDataSet(q);
    auto d = editor<TF_ProdutoDetalhe5>();
    d->GridHistorico->setDataSource(&hist);
    expect().expectModal<TF_ProdutoDetalhe5>([&](TF_ProdutoDetalhe5& f) {
        activate(f);
        f.MmObs->setFocus();
        // The cursor goes to the end so that the line break and the new word follow "peça
        // inteira".
        f.MmObs->moveCursor(QTextCursor::End);
        press(Qt::Key_Return);
        QTest::keyClicks(f.MmObs, "fatiada");
        EXPECT_EQ(QApplication::focusWidget(), f.MmObs);
        EXPECT_EQ(f.MmObs->Text(), "peça inteira\nfatiada");

        f.GridHistorico->setFocus();
        const int columns = int(f.GridHistorico->columns().size());
        // Starts on the last column, so the first Return has to wrap to column 0 and the second
        // goes on to column 1.
        f.GridHistorico->setSelectedIndex(columns - 1);
        press(Qt::Key_Return);
        EXPECT_EQ(f.GridHistorico->SelectedIndex(), 0) << "from the last column to the first";
        press(Qt::Key_Return);
        EXPECT_EQ(f.GridHistorico->SelectedIndex(), 1);
        EXPECT_EQ(QApplication::focusWidget(), f.GridHistorico);
        // The memo text was changed above, so leaving asks; "no" drops it.
        expect().expect(ui::Prompt::Question, "Dados alterados", mrNo);
        f.B_Sair->click();
    });
    d->AlteraRegistro(q);
}

// A user without the update right: every button but "&Sair", every menu item
// but "&Sair" and every grid of ours are locked; nothing is asked or saved.
template <class Editor>
void readOnlyEditor(FormsDetailGrid& t, Editor& d, TQuery* q, ui::testing::Script& script) {
    script.expectModal<Editor>([&](Editor& f) {
        // These eight objects and GridHistorico are the nine entries counted below; filled from
        // slot 1, they leave the count at 10.
        for (QObject* c : std::initializer_list<QObject*>{f.B_Novo, f.B_Grava, f.BtnLimpaObs, f.Novo1, f.Grava1,
                                                          f.Adiciona1, f.Modifica1, f.Exclui1})
            EXPECT_FALSE(ui::enabled(c)) << c->objectName().toStdString();
        EXPECT_TRUE(f.B_Sair->isEnabled());
        EXPECT_TRUE(f.Sair1->isEnabled());
        EXPECT_TRUE(f.GridHistorico->ReadOnly());
        EXPECT_EQ(f.SavedObjectsCount, 10);  // 9 entries from slot 1
        // Typing stays possible, saving is refused.
        f.EdDescricao->setFocus();
        QTest::keyClicks(f.EdDescricao, "x");
        script.expect(ui::Prompt::Box, "sem permissão para alterar", IDOK);
        // Grava is called directly because B_Grava is disabled and its click would do nothing. The
        // refusal shows the box and then aborts, which reaches the caller as EAbort.
        EXPECT_THROW(f.Grava(), EAbort);
        f.B_Sair->click();  // no question
    });
    d.AlteraRegistro(q);
    EXPECT_EQ(q->State(), dsBrowse);
    (void)t;
}

TEST_F(FormsDetailGrid, WithoutTheUpdateRightTheEditorIsReadOnlyInBothGenerations) {
    // The arguments withhold insert, update and delete, in that order, so here the update right
    // alone is missing.
    loginWithRights(false, true, false);
    auto d5 = editor<TF_ProdutoDetalhe5>();
    readOnlyEditor(*this, *d5, q, expect());
    auto d2 = editor<TF_ProdutoDetalhe2>();
    readOnlyEditor(*this, *d2, q, expect());
    EXPECT_EQ(descricao(1), "Alcatra");

    // A second read-only showing, then a new record: the designed states come back.
    readOnlyEditor(*this, *d5, q, expect());
    expect().expectModal<TF_ProdutoDetalhe5>([](TF_ProdutoDetalhe5& f) {
        EXPECT_TRUE(f.B_Grava->isEnabled());
        EXPECT_TRUE(f.BtnLimpaObs->isEnabled());
        EXPECT_TRUE(f.Modifica1->isEnabled());
        EXPECT_FALSE(f.GridHistorico->ReadOnly());
        // The saved states have been used up: the count is back to 0, and the next read-only
        // showing would fill it from the start.
        EXPECT_EQ(f.SavedObjectsCount, 0);
        f.B_Sair->click();
    });
    d5->NovoRegistro(q);
}

TEST_F(FormsDetailGrid, SaveAndDeleteRefuseWithoutTheRight) {
    // Insert and delete are withheld, update is granted.
    loginWithRights(true, false, true);
    auto d = editor<TF_ProdutoDetalhe5>();
    expect().expect(ui::Prompt::Box, "sem permissão para excluir", IDOK);
    // The answer is already yes and no question is due, so without the rights check this call
    // would delete the row.
    EXPECT_THROW(d->ExcluiRegistro(q, false, mrYes), EAbort);  // refused before anything is asked
    EXPECT_EQ(count("PRODUTO"), 2);

    expect().expectModal<TF_ProdutoDetalhe5>([&](TF_ProdutoDetalhe5& f) {
        activate(f);
        type(f.EdCodigo, "9");
        expect().expect(ui::Prompt::Box, "sem permissão para incluir", IDOK);
        // The right is checked on saving, not on opening. The box is the one message expected: the
        // abort behind it brings no second prompt, and the form stays open.
        f.B_Grava->click();
        EXPECT_TRUE(f.isVisible());
        expect().expect(ui::Prompt::Question, "Dados alterados", mrNo);
        f.B_Sair->click();
    });
    d->NovoRegistro(q);
    EXPECT_EQ(count("PRODUTO"), 2);
    EXPECT_EQ(count("PRODUTO_HISTORICO"), 0);
}

}  // namespace
}  // namespace forms_test
