// Two sessions on one row: a save writes the columns the clerk changed, and
// refuses, writing nothing, a column another session changed meanwhile.
#include "tests/data/fixture.h"

#include "data/row_update.h"
#include "sql_text.h"

using namespace data_test;

namespace {

// The query's own statement, an update object's statement run at Post, and the same statement held
// until ApplyUpdates.
enum class Writer { Generated, UpdateObject, CachedUpdateObject };

// Runs each TEST_P once per Writer. `other` is the second session, which changes rows between the
// screen's read and its save.
class DataLostUpdate : public DataTest, public ::testing::WithParamInterface<Writer> {
protected:
    void SetUp() override {
        DataTest::SetUp();
        fillClients(2);
        other = session->openSibling();
    }
    void TearDown() override {
        // The sibling was opened from the fixture's session, so it goes before the base class
        // tears down.
        other.reset();
        DataTest::TearDown();
    }
    // CLIENTE 1 and 2 as a screen reads them, saved the way `GetParam()` says.
    TQuery* screen() {
        TQuery* q = query("SELECT CODIGO, NOME, LIMITE, CADASTRO, OBS FROM CLIENTE ORDER BY CODIGO");
        if (GetParam() == Writer::Generated) {
            q->setRequestLive(true);
            q->Open();
            // The fields of this query come from opening it, so the flags can only be set after
            // Open.
            q->FieldByName("CODIGO")->setProviderFlags(pfInKey | pfInWhere | pfInUpdate);
        } else {
            // A whole-row statement, as the screens write them.
            auto* upd = new TUpdateSQL(owner.get());
            // Assigns four columns even when the screen changed one; the tests expect the
            // untouched ones to keep what the other session wrote. Text appended to the last line
            // would fall into its comment.
            upd->ModifySQL().setText(
                "UPDATE CLIENTE SET NOME = :NOME, LIMITE = :LIMITE, CADASTRO = :CADASTRO, OBS = :OBS\n"
                "WHERE CODIGO = :OLD_CODIGO -- a comment closes the line");
            q->setUpdateObject(upd);
            q->setCachedUpdates(GetParam() == Writer::CachedUpdateObject);
        }
        // The generated case is already open here, because it needed its fields earlier.
        if (!q->Active()) q->Open();
        return q;
    }
    // Expects a record still being edited. With cached updates Post only stores the change and
    // ApplyUpdates writes it, so both run inside the transaction. Any exception rolls back and
    // goes on to the test.
    void save(TQuery* q) {
        database->StartTransaction();
        try {
            q->Post();
            if (q->CachedUpdates()) q->ApplyUpdates();
            database->Commit();
        } catch (...) {
            database->Rollback();
            throw;
        }
    }
    // A Null OBS joins as empty text, so an untouched client 1 reads "Cliente 1|100.5|".
    QString row(int codigo) {
        return session
            ->scalar("SELECT NOME || '|' || LIMITE || '|' || OBS FROM CLIENTE WHERE CODIGO = :C", {{"C", codigo}})
            .toString();
    }
    std::unique_ptr<hostdb::Session> other;
};

TEST_P(DataLostUpdate, AnotherSessionsColumnIsKept) {
    TQuery* q = screen();
    // Neither OBS nor LIMITE is edited on the screen, so the save has to let both values through.
    other->execute("UPDATE CLIENTE SET OBS = 'do outro' WHERE CODIGO = 1");
    other->execute("UPDATE CLIENTE SET LIMITE = 7 WHERE CODIGO = 1");
    q->Edit();
    q->FieldByName("NOME")->setAsString("Mudado");
    save(q);
    EXPECT_EQ(row(1), "Mudado|7|do outro");
}

TEST_P(DataLostUpdate, TheSameColumnChangedMeanwhileIsRefusedAndNothingWritten) {
    TQuery* q = screen();
    other->execute("UPDATE CLIENTE SET NOME = 'Outro' WHERE CODIGO = 1");
    q->Edit();
    q->FieldByName("NOME")->setAsString("Mudado");
    q->FieldByName("OBS")->setAsString("daqui");
    if (q->CachedUpdates()) {
        // The first row's write goes back with the refused second one.
        q->Post();
        q->Next();
        q->Edit();
        q->FieldByName("OBS")->setAsString("segundo");
        q->Post();
        q->First();
        other->execute("UPDATE CLIENTE SET NOME = 'Outro 2' WHERE CODIGO = 2");
        q->Next();
        q->Edit();
        q->FieldByName("NOME")->setAsString("Mudado 2");
        // Puts back the name the screen read for row 1, so that row no longer conflicts and only
        // row 2 is refused. Without this the refusal would already come from row 1, and the
        // undoing of an earlier write would go untested.
        other->execute("UPDATE CLIENTE SET NOME = 'Cliente 1' WHERE CODIGO = 1");
    }
    try {
        save(q);
        FAIL() << "saved over another session's change";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains(QString::fromUtf8("alterado ou excluído por outro usuário"))) << e.what();
        EXPECT_TRUE(e.Message().contains("NOME")) << e.what();
        EXPECT_TRUE(e.Message().contains("Nada foi gravado")) << e.what();
    }
    if (q->CachedUpdates()) {
        // Row 1 shows neither "Mudado" nor "daqui", so its write was undone; row 2 holds the other
        // session's name and no "segundo".
        EXPECT_EQ(row(1), "Cliente 1|100.5|");
        EXPECT_EQ(row(2), "Outro 2|201|");
    } else {
        // OBS stays empty although only NOME was in conflict: the refusal covers the whole row.
        EXPECT_EQ(row(1), "Outro|100.5|");
    }
}

TEST_P(DataLostUpdate, ARemovedRowIsRefusedClearly) {
    TQuery* q = screen();
    other->execute("DELETE FROM CLIENTE WHERE CODIGO = 1");
    q->Edit();
    q->FieldByName("NOME")->setAsString("Mudado");
    EXPECT_THROW(save(q), EDatabaseError);
    // Only client 2 is left, so the refused save did not bring the removed row back.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CLIENTE").toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Writers, DataLostUpdate,
                         ::testing::Values(Writer::Generated, Writer::UpdateObject, Writer::CachedUpdateObject));

// No field is flagged as key here, so a change to OBS alone is enough to refuse an edit of NOME.
// With CODIGO flagged, the same kind of change is accepted and kept.
TEST_F(DataTest, GeneratedStatementWithoutKeyFieldsRefusesAnyChangeMeanwhileClearly) {
    fillClients(1);
    TQuery* q = query("SELECT CODIGO, NOME, OBS FROM CLIENTE");
    q->setRequestLive(true);
    q->Open();
    auto other = session->openSibling();
    other->execute("UPDATE CLIENTE SET OBS = 'do outro'");
    q->Edit();
    q->FieldByName("NOME")->setAsString("Mudado");
    try {
        q->Post();
        FAIL() << "saved over another session's change";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains("Nada foi gravado")) << e.what();
    }
    EXPECT_EQ(scalar("SELECT NOME || OBS FROM CLIENTE").toString(), "Cliente 1do outro");
}

TEST_F(DataTest, UpdateObjectKeepsAssignmentsOfNoFieldAndStatementsOfOtherShapes) {
    fillClients(1);
    exec("INSERT INTO PEDIDO (NUMERO, CODIGO, VALOR) VALUES (1, 1, 10)");
    TQuery* q = query("SELECT CODIGO, NOME FROM CLIENTE");
    auto* upd = new TUpdateSQL(owner.get());
    // VALOR has no field: its assignment always runs, unchecked.
    upd->ModifySQL().setText("UPDATE PEDIDO SET VALOR = VALOR + 1, CODIGO = :CODIGO WHERE NUMERO = 1");
    q->setUpdateObject(upd);
    q->Open();
    q->Edit();
    // The statement has no :NOME, so this edit only gives Post something to save; the statement
    // then takes VALOR from 10 to 11.
    q->FieldByName("NOME")->setAsString("x");
    q->Post();
    EXPECT_EQ(scalar("SELECT VALOR FROM PEDIDO").toInt(), 11);
    data::UpdateText u;
    // A column list set from a subquery cannot be split into single assignments, so the function
    // returns false.
    EXPECT_FALSE(data::splitUpdate("UPDATE T SET (A, B) = (SELECT 1, 2 FROM DUAL) WHERE X = 1", u));
    // Commas inside parentheses or quotes do not separate assignments, so DECODE stays in one
    // piece and two items result. The condition comes back without the word WHERE.
    ASSERT_TRUE(data::splitUpdate("UPDATE /*c*/ T SET A = DECODE(:A, 1, 'x, y', 'z'), B = :B WHERE X = :OLD_X", u));
    ASSERT_EQ(u.items.size(), 2u);
    EXPECT_EQ(u.head, "UPDATE /*c*/ T");
    EXPECT_EQ(u.items[0].text, "A = DECODE(:A, 1, 'x, y', 'z')");
    EXPECT_EQ(u.condition, "X = :OLD_X");
}

}  // namespace
