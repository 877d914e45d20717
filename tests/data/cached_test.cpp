/*
 * Exercises the two ways a dataset writes its rows back: changes cached until `ApplyUpdates`, and
 * live queries that write at `Post` and `Delete`. In the cached tests a change is posted to the
 * cache, sent by `ApplyUpdates` and cleared from it by `CommitUpdates`, in that order. The
 * statements come from an update object where one is set, or are generated from the fields and
 * their provider flags. What the dataset shows is checked on the dataset itself, and what was
 * written is read from CLIENTE by separate statements.
 */
#include "tests/data/fixture.h"

using namespace data_test;

namespace {

class DataCached : public DataTest {
protected:
    // CLIENTE through an update object with :OLD_ parameters.
    TQuery* clientsWithUpdateSql() {
        TQuery* q = query("SELECT CODIGO, NOME, LIMITE FROM CLIENTE ORDER BY CODIGO");
        q->setCachedUpdates(true);
        auto* upd = new TUpdateSQL(owner.get());
        upd->InsertSQL().setText("INSERT INTO CLIENTE (CODIGO, NOME, LIMITE) VALUES (:CODIGO, :NOME, :LIMITE)");
        // The SET part writes the new key while the WHERE part looks for the old one. Changing key
        // 1 to 10 gives `SET CODIGO = 10 ... WHERE CODIGO = 1`; with `:CODIGO` in both places it
        // would look for row 10 and hit nothing.
        upd->ModifySQL().setText(
            "UPDATE CLIENTE SET CODIGO = :CODIGO, NOME = :NOME, LIMITE = :LIMITE WHERE CODIGO = :OLD_CODIGO");
        upd->DeleteSQL().setText("DELETE FROM CLIENTE WHERE CODIGO = :OLD_CODIGO");
        q->setUpdateObject(upd);
        return q;
    }
    // Reads the table through a statement of its own, so changes still waiting in a dataset's
    // cache do not appear. The order is that of the CODIGO column, which puts 10 after 4.
    QStringList names() {
        QStringList out;
        auto stmt = session->prepare("SELECT CODIGO || ':' || NOME FROM CLIENTE ORDER BY CODIGO");
        stmt->execute();
        while (stmt->next()) out << stmt->value(0).toString();
        return out;
    }
};

TEST_F(DataCached, ChangesWaitForApplyAndUseOldValues) {
    fillClients(3);
    TQuery* q = clientsWithUpdateSql();
    q->Open();
    q->Edit();
    q->FieldByName("CODIGO")->setAsInteger(10);  // the key itself changes
    q->FieldByName("NOME")->setAsString("Dez");
    q->Post();
    EXPECT_EQ(q->UpdateStatus(), usModified);
    EXPECT_EQ(q->FieldByName("CODIGO")->OldValue().toInt(), 1);
    // The cache ends up with one change of each kind: row 1 modified to key 10, row 2 deleted and
    // row 4 inserted.
    q->Next();
    q->Delete();
    q->Append();
    q->FieldByName("CODIGO")->setAsInteger(4);
    q->FieldByName("NOME")->setAsString("Quatro");
    q->Post();
    EXPECT_EQ(q->UpdateStatus(), usInserted);
    EXPECT_TRUE(q->UpdatesPending());
    EXPECT_EQ(names(), QStringList({"1:Cliente 1", "2:Cliente 2", "3:Cliente 3"}));  // nothing written yet

    q->ApplyUpdates();
    EXPECT_EQ(names(), QStringList({"3:Cliente 3", "4:Quatro", "10:Dez"}));
    EXPECT_TRUE(q->UpdatesPending());  // until the cache is committed
    q->CommitUpdates();
    EXPECT_FALSE(q->UpdatesPending());
    EXPECT_EQ(q->RecordCount(), 3);
    // The query is not reopened, so the edited row keeps its first place although its key is now
    // 10. The commit has made the current values the original ones, hence the old value 10 instead
    // of 1.
    q->First();
    EXPECT_EQ(q->UpdateStatus(), usUnmodified);
    EXPECT_EQ(q->FieldByName("CODIGO")->OldValue().toInt(), 10);
}

TEST_F(DataCached, CancelUpdatesAndRevertRecordRestoreTheRows) {
    fillClients(3);
    TQuery* q = clientsWithUpdateSql();
    q->Open();
    q->Edit();
    q->FieldByName("NOME")->setAsString("Mudado");
    q->Post();
    q->Next();
    q->Delete();
    q->Append();
    q->FieldByName("CODIGO")->setAsInteger(9);
    q->FieldByName("NOME")->setAsString("Novo");
    q->Post();
    // Three loaded, less the deleted row, plus the appended one: pending deletions are not
    // counted.
    ASSERT_EQ(q->RecordCount(), 3);

    q->First();
    // Only the current record is restored. The deletion of row 2 and the new row 9 stay in the
    // cache, so updates are still pending.
    q->RevertRecord();
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "Cliente 1");
    EXPECT_EQ(q->UpdateStatus(), usUnmodified);
    EXPECT_TRUE(q->UpdatesPending());

    q->Edit();
    q->FieldByName("NOME")->setAsString("Em edição");
    // Called in the middle of an edit that was never posted: this too is dropped and the dataset
    // returns to browsing. Row 2 comes back and row 9 disappears.
    q->CancelUpdates();
    EXPECT_EQ(q->State(), dsBrowse);
    EXPECT_FALSE(q->UpdatesPending());
    QStringList shown;
    for (q->First(); !q->Eof(); q->Next()) shown << q->FieldByName("NOME")->AsString();
    EXPECT_EQ(shown, QStringList({"Cliente 1", "Cliente 2", "Cliente 3"}));
    q->ApplyUpdates();
    EXPECT_EQ(names(), QStringList({"1:Cliente 1", "2:Cliente 2", "3:Cliente 3"}));
}

TEST_F(DataCached, UpdateThatHitsNoRowFailsAndErrorHandlerMaySkip) {
    fillClients(3);
    TQuery* q = clientsWithUpdateSql();
    q->Open();
    q->Edit();
    q->FieldByName("NOME")->setAsString("A");
    q->Post();
    q->Next();
    q->Edit();
    q->FieldByName("NOME")->setAsString("B");
    q->Post();
    exec("DELETE FROM CLIENTE WHERE CODIGO = 1");  // someone else removed the first row
    // With no error handler, an update that affects zero rows raises the exception. The cached
    // changes survive the failure, which lets the second `ApplyUpdates` below try them again.
    try {
        q->ApplyUpdates();
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains(QString::fromUtf8("excluído por outro usuário"))) << e.what();
    }
    std::vector<TUpdateKind> errors;
    q->OnUpdateError = [&](TDataSet* ds, const std::exception&, TUpdateKind kind, TUpdateAction& action) {
        errors.push_back(kind);
        EXPECT_EQ(ds->FieldByName("CODIGO")->AsInteger(), 1);  // the failing row is the active record
        // Skipping leaves the failed row unwritten and goes on with the next, so row 2 still
        // becomes B.
        action = uaSkip;
    };
    q->ApplyUpdates();
    EXPECT_EQ(errors, std::vector<TUpdateKind>{ukModify});
    EXPECT_EQ(names(), QStringList({"2:B", "3:Cliente 3"}));
}

TEST_F(DataCached, OnUpdateRecordSeesEachRowAndAppliesIt) {
    fillClients(2);
    TQuery* q = clientsWithUpdateSql();
    QStringList seen;
    // With this handler set, the handler does the writing: `Apply(kind)` runs the matching
    // statement of the update object, and `uaApplied` reports the row as done. The deleted row is
    // visited as well, with equal old and current names.
    q->OnUpdateRecord = [&](TDataSet* ds, TUpdateKind kind, TUpdateAction& action) {
        seen << QStringLiteral("%1 %2->%3")
                    .arg(int(kind))
                    .arg(ds->FieldByName("NOME")->OldValue().toString(), ds->FieldByName("NOME")->AsString());
        ds->UpdateObject()->Apply(kind);
        action = uaApplied;
    };
    q->Open();
    q->Edit();
    q->FieldByName("NOME")->setAsString("X");
    q->Post();
    q->Last();
    q->Delete();
    q->ApplyUpdates();
    EXPECT_EQ(seen, QStringList({"0 Cliente 1->X", "2 Cliente 2->Cliente 2"}));
    EXPECT_EQ(names(), QStringList({"1:X"}));
}

TEST_F(DataCached, GeneratedStatementsUseKeyFlagsOrAllOriginalValues) {
    fillClients(3);
    TQuery* q = query("SELECT CODIGO, NOME, LIMITE FROM CLIENTE ORDER BY CODIGO");
    q->setCachedUpdates(true);
    q->setRequestLive(true);
    q->Open();
    q->Edit();
    q->FieldByName("LIMITE")->setAsFloat(1);
    q->Post();
    exec("UPDATE CLIENTE SET NOME = 'Outro' WHERE CODIGO = 1");  // changed behind the dataset
    EXPECT_THROW(q->ApplyUpdates(), EDatabaseError);  // every original value is compared

    // With a key field flagged, the WHERE clause no longer compares NOME, whose original value
    // 'Cliente 1' stopped matching when the table got 'Outro'. The edit that failed above is still
    // cached and is sent again.
    q->FieldByName("CODIGO")->setProviderFlags(pfInUpdate | pfInWhere | pfInKey);
    q->ApplyUpdates();  // now only the key is compared
    EXPECT_DOUBLE_EQ(scalar("SELECT LIMITE FROM CLIENTE WHERE CODIGO = 1").toDouble(), 1);
    EXPECT_EQ(scalar("SELECT NOME FROM CLIENTE WHERE CODIGO = 1").toString(), "Outro");  // untouched column
    q->CommitUpdates();

    q->Last();
    q->Delete();
    q->Append();
    q->FieldByName("CODIGO")->setAsInteger(7);
    q->FieldByName("NOME")->setAsString("Sete");
    // There is no `Post` before this call: the appended row is still being inserted, and
    // `ApplyUpdates` posts it before writing.
    q->ApplyUpdates();
    EXPECT_EQ(names(), QStringList({"1:Outro", "2:Cliente 2", "7:Sete"}));

    TQuery* join = query("SELECT C.CODIGO, P.NUMERO FROM CLIENTE C, PEDIDO P WHERE P.CODIGO = C.CODIGO");
    join->setRequestLive(true);
    join->setCachedUpdates(true);
    join->Open();
    join->Append();
    join->FieldByName("CODIGO")->setAsInteger(8);
    // Posting succeeds because it only reaches the cache; the refusal comes when statements are
    // needed.
    join->Post();
    EXPECT_THROW(join->ApplyUpdates(), EDatabaseError);  // several tables: no statements of its own
}

// A list screen shows a row's current values without reopening: a harmless
// modify statement is applied over the copied values.
TEST_F(DataCached, RowRefreshThroughAHarmlessModify) {
    fillClients(2);
    TQuery* q = clientsWithUpdateSql();
    q->Open();
    exec("UPDATE CLIENTE SET NOME = 'Atual' WHERE CODIGO = 1");
    TQuery* fresh = query("SELECT * FROM ( SELECT CODIGO, NOME, LIMITE FROM CLIENTE ) WHERE CODIGO = :pChaveUnica");
    fresh->ParamByName("pChaveUnica")->setValue(q->FieldByName("CODIGO")->Value());
    fresh->Open();
    const QStringList saved = q->UpdateObject()->ModifySQL();
    // DUAL has one row, so this statement affects exactly one and passes the check that an update
    // must hit a row, while CLIENTE stays untouched.
    q->UpdateObject()->ModifySQL().setText("UPDATE DUAL SET DUMMY = DUMMY");
    q->Edit();
    // Fields are copied by position, so both queries must select the same columns in the same
    // order.
    for (int i = 0; i < q->FieldCount(); ++i) q->Fields(i)->setValue(fresh->Fields(i)->Value());
    q->ApplyUpdates();
    q->CommitUpdates();
    // The real statement must be put back, or later edits would be applied to DUAL and never reach
    // CLIENTE.
    q->UpdateObject()->ModifySQL() = saved;
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "Atual");
    EXPECT_FALSE(q->UpdatesPending());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CLIENTE WHERE NOME = 'Atual'").toInt(), 1);
}

TEST_F(DataCached, LiveQueriesWriteAtPostAndDelete) {
    fillClients(2);
    TQuery* q = query("SELECT CODIGO, NOME FROM CLIENTE ORDER BY CODIGO");
    q->setRequestLive(true);
    q->Open();
    q->Edit();
    q->FieldByName("NOME")->setAsString("Já gravado");
    q->Post();
    EXPECT_EQ(scalar("SELECT NOME FROM CLIENTE WHERE CODIGO = 1").toString(), "Já gravado");
    q->Append();
    q->FieldByName("CODIGO")->setAsInteger(2);  // duplicate key
    q->FieldByName("NOME")->setAsString("Repetido");
    try {
        // Without a cache the insert reaches the database here, so the duplicate key is reported
        // by `Post` itself, as the database's own error with its code.
        q->Post();
        FAIL();
    } catch (const hostdb::Error& e) {
        EXPECT_EQ(e.code(), 1);
    }
    EXPECT_EQ(q->State(), dsInsert);  // the typed values stay for a correction
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "Repetido");
    // Only the key is corrected. The name typed before the failure is still in the record, so row
    // 3 is stored as Repetido.
    q->FieldByName("CODIGO")->setAsInteger(3);
    q->Post();
    q->First();
    q->Delete();
    EXPECT_EQ(names(), QStringList({"2:Cliente 2", "3:Repetido"}));
    EXPECT_FALSE(q->UpdatesPending());
}

}  // namespace
