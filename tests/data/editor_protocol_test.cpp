// The save and delete steps of the record editors, written as the editor
// bases run them, over a cached query with an update object.
#include "tests/data/fixture.h"

using namespace data_test;

namespace {

using OnCommitHook = std::function<void(int)>;

// Saves the record being edited. Post moves the typed values into the update cache, ApplyUpdates
// writes the cache to the database, and OnCommit adds its own rows before the commit, so that all
// of it succeeds or fails together. The query must name an existing TDatabase and be in edit or
// insert state.
void Grava(TQuery* MainTable, const OnCommitHook& OnCommit) {
    TDatabase* db = TDatabase::FindDatabase(MainTable->DatabaseName());
    // A transaction that the caller has opened is joined, and is then committed or rolled back
    // here with everything in it.
    if (!db->InTransaction()) db->StartTransaction();
    try {
        MainTable->Post();
        MainTable->ApplyUpdates();
        OnCommit(0);
        // Asked again because OnCommit may have ended the transaction itself.
        if (db->InTransaction()) db->Commit();
    } catch (...) {
        if (db->InTransaction()) db->Rollback();
        // Post has already left the edit state when a later step fails, so Edit puts the user back
        // on the record with the typed values.
        MainTable->Edit();
        throw;
    }
    // Clears the cache after the database commit. Done any earlier, a failed save would leave
    // nothing pending for the retry to write.
    MainTable->CommitUpdates();
}

// Follows the same order as Grava but passes 1 to OnCommit. A failure drops the cached delete,
// which brings the record back, instead of reopening an edit.
void ExcluiRegistro(TQuery* MainTable, const OnCommitHook& OnCommit) {
    TDatabase* db = TDatabase::FindDatabase(MainTable->DatabaseName());
    if (!db->InTransaction()) db->StartTransaction();
    try {
        MainTable->Delete();
        MainTable->ApplyUpdates();
        OnCommit(1);
        if (db->InTransaction()) db->Commit();
    } catch (...) {
        if (db->InTransaction()) db->Rollback();
        MainTable->CancelUpdates();
        throw;
    }
    MainTable->CommitUpdates();
}

class DataEditor : public DataTest {
protected:
    // The base SetUp must run first, since it creates the tables, the session and the owner that
    // the query and the update object hang on.
    void SetUp() override {
        DataTest::SetUp();
        fillClients(2);
        MainTable = query("SELECT CODIGO, NOME, LIMITE FROM CLIENTE WHERE CODIGO = :CODIGO");
        MainTable->setCachedUpdates(true);
        auto* upd = new TUpdateSQL(owner.get());
        upd->InsertSQL().setText("INSERT INTO CLIENTE (CODIGO, NOME, LIMITE) VALUES (:CODIGO, :NOME, :LIMITE)");
        // The OLD_ prefix takes the key as it was read, so the row is found by its stored value.
        upd->ModifySQL().setText("UPDATE CLIENTE SET NOME = :NOME, LIMITE = :LIMITE WHERE CODIGO = :OLD_CODIGO");
        upd->DeleteSQL().setText("DELETE FROM CLIENTE WHERE CODIGO = :OLD_CODIGO");
        MainTable->setUpdateObject(upd);
    }
    // Opens the query on one client. Code 0 matches no row, because fillClients numbers from 1,
    // and so gives an empty dataset for the insert tests.
    void openRecord(int codigo) {
        MainTable->Close();
        MainTable->ParamByName("CODIGO")->setAsInteger(codigo);
        MainTable->Open();
    }
    // The dependent row that OnCommit writes in the same transaction.
    OnCommitHook writesOrderThen(bool fail) {
        // Saving passes kind 0 and writes order 100; deleting passes 1 and writes order 101. The
        // insert comes before the throw, so a failing hook leaves a row that the rollback has to
        // remove.
        return [this, fail](int kind) {
            exec("INSERT INTO PEDIDO (NUMERO, CODIGO, VALOR) VALUES (:n, 1, 1)", {{"n", 100 + kind}});
            if (fail) throw hostdb::Error(20001, "Pedido recusado");
        };
    }
    int orders() { return scalar("SELECT COUNT(*) FROM PEDIDO").toInt(); }
    TQuery* MainTable = nullptr;
};

TEST_F(DataEditor, FailingOnCommitAfterApplyRollsBackAndKeepsTheEdit) {
    openRecord(1);
    MainTable->Edit();
    MainTable->FieldByName("NOME")->setAsString("Digitado");
    MainTable->FieldByName("LIMITE")->setAsFloat(77);
    try {
        Grava(MainTable, writesOrderThen(true));
        FAIL() << "the save did not fail";
    } catch (const hostdb::Error& e) {
        EXPECT_EQ(e.code(), 20001);  // reaches the error form unchanged
    }
    EXPECT_FALSE(database->InTransaction());
    EXPECT_EQ(scalar("SELECT NOME FROM CLIENTE WHERE CODIGO = 1").toString(), "Cliente 1");
    EXPECT_EQ(orders(), 0);
    EXPECT_EQ(MainTable->State(), dsEdit);
    EXPECT_EQ(MainTable->FieldByName("NOME")->AsString(), "Digitado");
    EXPECT_DOUBLE_EQ(MainTable->FieldByName("LIMITE")->AsFloat(), 77);
    EXPECT_TRUE(MainTable->UpdatesPending());

    // Order number 100 is free again, because the first attempt was rolled back.
    Grava(MainTable, writesOrderThen(false));  // the user saves again
    EXPECT_EQ(MainTable->State(), dsBrowse);
    EXPECT_FALSE(MainTable->UpdatesPending());
    EXPECT_EQ(scalar("SELECT NOME FROM CLIENTE WHERE CODIGO = 1").toString(), "Digitado");
    EXPECT_EQ(orders(), 1);
}

TEST_F(DataEditor, FailingSaveOfANewRecordInsertsItOnceOnTheRetry) {
    openRecord(0);
    MainTable->Insert();
    MainTable->FieldByName("CODIGO")->setAsInteger(5);
    MainTable->FieldByName("NOME")->setAsString("Cinco");
    EXPECT_THROW(Grava(MainTable, writesOrderThen(true)), hostdb::Error);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CLIENTE WHERE CODIGO = 5").toInt(), 0);
    EXPECT_EQ(MainTable->State(), dsEdit);
    // The state is dsEdit, yet the record still counts as inserted, so the retry runs the INSERT
    // and not an UPDATE that would match no row.
    EXPECT_EQ(MainTable->UpdateStatus(), usInserted);
    EXPECT_EQ(MainTable->FieldByName("NOME")->AsString(), "Cinco");
    Grava(MainTable, writesOrderThen(false));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CLIENTE WHERE CODIGO = 5").toInt(), 1);
    EXPECT_EQ(MainTable->RecordCount(), 1);
}

TEST_F(DataEditor, FailingApplyKeepsTheTypedValuesAndSkipsOnCommit) {
    openRecord(0);
    MainTable->Insert();
    MainTable->FieldByName("CODIGO")->setAsInteger(2);  // exists
    MainTable->FieldByName("NOME")->setAsString("Duplicado");
    bool committed = false;
    try {
        // The duplicate key makes ApplyUpdates throw, so the hook is not reached.
        Grava(MainTable, [&](int) { committed = true; });
        FAIL();
    } catch (const hostdb::Error& e) {
        EXPECT_EQ(e.code(), 1);
    }
    EXPECT_FALSE(committed);
    EXPECT_EQ(MainTable->State(), dsEdit);
    EXPECT_EQ(MainTable->FieldByName("NOME")->AsString(), "Duplicado");
    // Correcting the key in the kept record is enough for the second save; row 2 keeps its own
    // name.
    MainTable->FieldByName("CODIGO")->setAsInteger(3);
    Grava(MainTable, [&](int) { committed = true; });
    EXPECT_TRUE(committed);
    EXPECT_EQ(scalar("SELECT NOME FROM CLIENTE WHERE CODIGO = 3").toString(), "Duplicado");
    EXPECT_EQ(scalar("SELECT NOME FROM CLIENTE WHERE CODIGO = 2").toString(), "Cliente 2");
}

TEST_F(DataEditor, SaveInsideTheOpenersTransactionCommitsOrRollsBackAllOfIt) {
    openRecord(1);
    database->StartTransaction();
    exec("UPDATE CLIENTE SET LIMITE = 0 WHERE CODIGO = 2");  // the opener's own write
    MainTable->Edit();
    MainTable->FieldByName("NOME")->setAsString("Junto");
    EXPECT_THROW(Grava(MainTable, writesOrderThen(true)), hostdb::Error);
    // fillClients gave client 2 a limit of 2 * 100.5 = 201. Reading it back shows that the
    // opener's write of 0 was undone too.
    EXPECT_DOUBLE_EQ(scalar("SELECT LIMITE FROM CLIENTE WHERE CODIGO = 2").toDouble(), 201);

    // The failed save ended the first transaction, so the opener starts another. MainTable is
    // still editing "Junto".
    database->StartTransaction();
    exec("UPDATE CLIENTE SET LIMITE = 0 WHERE CODIGO = 2");
    Grava(MainTable, writesOrderThen(false));
    EXPECT_FALSE(database->InTransaction());
    // A second session reads the rows, which shows they were committed and not just visible to the
    // writer.
    auto other = session->openSibling();
    EXPECT_DOUBLE_EQ(other->scalar("SELECT LIMITE FROM CLIENTE WHERE CODIGO = 2").toDouble(), 0);
    EXPECT_EQ(other->scalar("SELECT NOME FROM CLIENTE WHERE CODIGO = 1").toString(), "Junto");
}

TEST_F(DataEditor, DeleteProtocolRestoresTheRecordOnFailure) {
    openRecord(1);
    EXPECT_THROW(ExcluiRegistro(MainTable, writesOrderThen(true)), hostdb::Error);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CLIENTE WHERE CODIGO = 1").toInt(), 1);
    EXPECT_EQ(orders(), 0);
    EXPECT_FALSE(MainTable->UpdatesPending());
    ASSERT_FALSE(MainTable->IsEmpty());
    EXPECT_EQ(MainTable->FieldByName("NOME")->AsString(), "Cliente 1");

    ExcluiRegistro(MainTable, writesOrderThen(false));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CLIENTE WHERE CODIGO = 1").toInt(), 0);
    EXPECT_EQ(orders(), 1);
    EXPECT_TRUE(MainTable->IsEmpty());
    EXPECT_FALSE(MainTable->UpdatesPending());
}

}  // namespace
