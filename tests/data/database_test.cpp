/*
 * Checks name lookup, login, transactions and dataset tracking of TDatabase against a real
 * session. A TQuery holds just a database name, so it reaches its session through the lookup that
 * FindDatabase also uses. The fixture's database adopts a session that is already open, while the
 * login test makes one open its own from Params.
 */
#include "tests/data/fixture.h"

using namespace data_test;

namespace {

class DataDatabase : public DataTest {};

TEST_F(DataDatabase, NamesAreFoundIgnoringCaseAndMayNotRepeat) {
    EXPECT_EQ(TDatabase::FindDatabase("DATA_BASE"), database.get());
    EXPECT_EQ(TDatabase::FindDatabase("Outro"), nullptr);
    TDatabase other;
    EXPECT_THROW(other.setDatabaseName("data_base"), EDatabaseError);
    TQuery q;
    q.setDatabaseName("Sem_Base");
    q.SQL().setText("SELECT 1 FROM DUAL");
    // The unknown name is accepted by the setter and fails at Open, when the database is needed.
    EXPECT_THROW(q.Open(), EDatabaseError);
}

TEST_F(DataDatabase, LogsInWithItsParamsAndRunsAfterConnect) {
    hostdb::createUser(*session, "ANA", "s3cret-x");
    TDatabase login;
    login.setDatabaseName("Login_Base");
    login.Params().setValues("SERVER NAME", session->path());
    login.Params().setValues("USER NAME", "ana");
    login.Params().setValues("PASSWORD", "wrong-pw");
    int connects = 0;
    login.AfterConnect = [&](QObject*) { ++connects; };
    try {
        login.Open();
        FAIL();
    } catch (const hostdb::Error& e) {
        EXPECT_EQ(e.code(), 1017);
        // The error text must not repeat the password that was typed.
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains("wrong-pw"));
    }
    EXPECT_FALSE(login.Connected());
    EXPECT_EQ(connects, 0);
    login.Params().setValues("PASSWORD", "s3cret-x");
    login.setConnected(true);
    EXPECT_EQ(connects, 1);
    EXPECT_EQ(login.Handle()->user(), "ANA");
    TQuery q;
    q.setDatabaseName("LOGIN_BASE");
    q.SQL().setText("SELECT USER U FROM DUAL");
    q.Open();
    EXPECT_EQ(q.FieldByName("U")->AsString(), "ANA");
    EXPECT_EQ(login.DataSetCount(), 1);
    login.Close();  // closes its datasets and the session it opened
    EXPECT_FALSE(q.Active());
    // The query reopens its closed database by name, so AfterConnect runs a second time.
    q.Open();  // connects again
    EXPECT_EQ(connects, 2);

    TDatabase adopted;
    adopted.setDatabaseName("Adopted");
    adopted.AfterConnect = [&](QObject*) { ++connects; };
    // The fixture keeps ownership of the session. Adopting it is no login, so connects stays at 2.
    adopted.attachHandle(session.get());
    EXPECT_TRUE(adopted.Connected());
    EXPECT_EQ(connects, 2);
    adopted.detach();
    EXPECT_FALSE(adopted.Connected());
    EXPECT_NO_THROW(session->scalar("SELECT 1 FROM DUAL"));  // an adopted session stays open
}

TEST_F(DataDatabase, TransactionsAndDatasets) {
    fillClients(2);
    TQuery* a = query("SELECT * FROM CLIENTE");
    TQuery* b = query("SELECT * FROM PEDIDO");
    a->Open();
    b->Open();
    ASSERT_EQ(database->DataSetCount(), 2);
    EXPECT_EQ(database->DataSets(0), a);
    database->StartTransaction();
    EXPECT_TRUE(database->InTransaction());
    // Transactions do not nest. The refused call leaves the first one open, and the rollback below
    // still undoes the delete.
    EXPECT_THROW(database->StartTransaction(), EDatabaseError);
    exec("DELETE FROM CLIENTE");
    database->Rollback();
    EXPECT_FALSE(database->InTransaction());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CLIENTE").toInt(), 2);
    database->StartTransaction();
    exec("DELETE FROM CLIENTE WHERE CODIGO = 1");
    database->Commit();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CLIENTE").toInt(), 1);
    database->CloseDataSets();
    EXPECT_FALSE(a->Active());
    EXPECT_FALSE(b->Active());
    EXPECT_EQ(database->DataSetCount(), 0);
}

}  // namespace
