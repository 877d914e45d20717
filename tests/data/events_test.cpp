/*
 * Pins down which events a dataset fires, in what order and in which state it ends, and how it
 * copes with handlers that throw, post again, move or close it. Most sequences come from a table
 * of cases run over a cached query, with an EventLog recording the names. The later tests install
 * their own handlers, some on live queries that write straight to the table, and the last one
 * follows the changes on to a TDataSource.
 */
#include "tests/data/fixture.h"

#include <QSignalSpy>

using namespace data_test;

namespace {

class DataEvents : public DataTest {
protected:
    // Returns a closed query with its events logged. The cached updates make it editable while the
    // table stays untouched. A test that assigns its own handler afterwards replaces the logging
    // one for that event.
    TQuery* openClients(int rows) {
        fillClients(rows);
        TQuery* q = query("SELECT * FROM CLIENTE ORDER BY CODIGO");
        q->setObjectName("Q");
        q->setCachedUpdates(true);
        log.attach(q);
        return q;
    }
    // The handlers point to this log. TearDown destroys the queries before the fixture's members
    // go, so the log outlives them.
    EventLog log;
};

TEST_F(DataEvents, SequencesOfTheOperations) {
    // The before step brings the dataset to the starting point and its events are thrown away;
    // expected lists just what action fires.
    struct Case {
        const char* name;
        std::function<void(TQuery*)> before, action;
        QStringList expected;
        TDataSetState state;
    };
    auto none = [](TQuery*) {};
    auto edited = [](TQuery* q) {
        q->Edit();
        q->FieldByName("NOME")->setAsString("x");
    };
    const Case cases[] = {
        {"open", none, [](TQuery* q) { q->Open(); }, {"BeforeOpen", "AfterOpen", "AfterScroll"}, dsBrowse},
        {"close",
         [](TQuery* q) { q->Open(); },
         [](TQuery* q) { q->Close(); },
         {"BeforeClose", "AfterClose"},
         dsInactive},
        {"next", [](TQuery* q) { q->Open(); }, [](TQuery* q) { q->Next(); }, {"BeforeScroll", "AfterScroll"}, dsBrowse},
        {"next past the end",
         [](TQuery* q) {
             // With the cursor on the last record, Next announces the scroll but cannot move, so
             // AfterScroll is missing.
             q->Open();
             q->Last();
         },
         [](TQuery* q) { q->Next(); },
         {"BeforeScroll"},
         dsBrowse},
        {"edit", [](TQuery* q) { q->Open(); }, [](TQuery* q) { q->Edit(); }, {"BeforeEdit", "AfterEdit"}, dsEdit},
        {"post",
         [&](TQuery* q) {
             q->Open();
             edited(q);
         },
         [](TQuery* q) { q->Post(); },
         {"BeforePost", "AfterPost"},
         dsBrowse},
        {"insert",
         [](TQuery* q) { q->Open(); },
         [](TQuery* q) { q->Insert(); },
         {"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll"},
         dsInsert},
        {"append",
         [](TQuery* q) { q->Open(); },
         [](TQuery* q) { q->Append(); },
         {"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll"},
         dsInsert},
        {"cancel an insert",
         [](TQuery* q) {
             q->Open();
             q->Insert();
         },
         [](TQuery* q) { q->Cancel(); },
         {"BeforeCancel", "AfterCancel"},
         dsBrowse},
        {"scroll posts a modified record",
         [&](TQuery* q) {
             // The assigned value marks the record as modified, so leaving it posts. The next case
             // edits without assigning, and there the scroll cancels.
             q->Open();
             edited(q);
         },
         [](TQuery* q) { q->Next(); },
         {"BeforePost", "AfterPost", "BeforeScroll", "AfterScroll"},
         dsBrowse},
        {"scroll cancels an unmodified record",
         [](TQuery* q) {
             q->Open();
             q->Edit();
         },
         [](TQuery* q) { q->Next(); },
         {"BeforeCancel", "AfterCancel", "BeforeScroll", "AfterScroll"},
         dsBrowse},
        {"delete",
         [](TQuery* q) { q->Open(); },
         [](TQuery* q) { q->Delete(); },
         {"BeforeDelete", "BeforeScroll", "AfterDelete", "AfterScroll"},
         dsBrowse},
        {"delete while inserting cancels",
         [](TQuery* q) {
             // The new record was never posted, so Delete has nothing to remove and just cancels,
             // without any delete events.
             q->Open();
             q->Insert();
         },
         [](TQuery* q) { q->Delete(); },
         {"BeforeCancel", "AfterCancel"},
         dsBrowse},
        {"locate",
         [](TQuery* q) { q->Open(); },
         [](TQuery* q) { q->Locate("CODIGO", 2); },
         {"BeforeScroll", "AfterScroll"},
         dsBrowse},
    };
    for (const Case& c : cases) {
        // Passing 0 inserts nothing here. The table is emptied and refilled below so that each
        // case starts with clients 1 to 3 and no key is inserted twice.
        TQuery* q = openClients(0);
        exec("DELETE FROM CLIENTE");
        fillClients(3);
        c.before(q);
        // Drops the events of the before step.
        log.take();
        c.action(q);
        EXPECT_EQ(log.take(), c.expected) << c.name;
        EXPECT_EQ(q->State(), c.state) << c.name;
        // Deleting a child QObject also takes it out of its parent, so the owner will not delete
        // it again in TearDown.
        delete q;
    }
}

TEST_F(DataEvents, StateErrorsAndEditOfAnEmptyDataset) {
    TQuery* q = openClients(1);
    q->Open();
    try {
        q->Post();
        FAIL();
    } catch (const EDatabaseError& e) {
        // The message starts with the object name that openClients gave the query.
        EXPECT_EQ(e.Message(), "Q: Dataset not in edit or insert mode");
    }
    EXPECT_THROW(q->FieldByName("NOME")->setAsString("x"), EDatabaseError);
    q->Delete();
    ASSERT_TRUE(q->IsEmpty());
    log.take();
    q->Edit();  // an empty dataset inserts
    EXPECT_EQ(q->State(), dsInsert);
    EXPECT_TRUE(log.take().contains("OnNewRecord"));

    TQuery* ro = query("SELECT * FROM CLIENTE");
    ro->Open();
    // This query has neither cached updates nor RequestLive, so it is read-only.
    EXPECT_THROW(ro->Insert(), EDatabaseError);
}

TEST_F(DataEvents, FieldValidateChangeAndReadOnly) {
    TQuery* q = openClients(1);
    q->Open();
    TField* limite = q->FieldByName("LIMITE");
    QList<double> changes;
    // The handler already reads the new value through the field. Throwing puts the old one back,
    // and OnChange is not called, so changes holds 10 alone.
    limite->OnValidate = [](TField* f) {
        if (f->AsFloat() < 0) throw EDatabaseError("Limite negativo");
    };
    limite->OnChange = [&](TField* f) { changes << f->AsFloat(); };
    q->Edit();
    limite->setAsFloat(10);
    EXPECT_THROW(limite->setAsFloat(-1), EDatabaseError);
    EXPECT_DOUBLE_EQ(limite->AsFloat(), 10);  // the rejected value is not kept
    EXPECT_EQ(changes, QList<double>({10}));
    EXPECT_TRUE(limite->Modified());
    // The field's own flag blocks the assignment even though the dataset is in edit state.
    q->FieldByName("CODIGO")->setReadOnly(true);
    try {
        q->FieldByName("CODIGO")->setAsInteger(5);
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Q: Field 'CODIGO' cannot be modified");
    }
}

TEST_F(DataEvents, PostErrorHandlerMayRetry) {
    TQuery* q = query("SELECT CODIGO, NOME FROM CLIENTE");
    q->setRequestLive(true);
    fillClients(1);
    int calls = 0;
    // The first attempt fails on key 1, which exists. The handler changes the key to 2 and asks
    // for a retry, so the same Post call succeeds and calls stays at 1.
    q->OnPostError = [&](TDataSet* ds, const std::exception& e, TDataAction& action) {
        ++calls;
        EXPECT_NE(dynamic_cast<const hostdb::Error*>(&e), nullptr);
        ds->FieldByName("CODIGO")->setAsInteger(2);  // a free key, then try again
        action = daRetry;
    };
    q->Open();
    q->Append();
    q->FieldByName("CODIGO")->setAsInteger(1);
    q->FieldByName("NOME")->setAsString("Segundo");
    q->Post();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scalar("SELECT NOME FROM CLIENTE WHERE CODIGO = 2").toString(), "Segundo");
}

TEST_F(DataEvents, FailingNewRecordHandlerLeavesBrowseState) {
    TQuery* q = openClients(2);
    q->OnNewRecord = [](TDataSet*) { throw EDatabaseError("no"); };
    q->Open();
    q->Next();
    // The exception leaves Insert halfway. The dataset has to drop the blank record and return to
    // the record it was on, here the second of two.
    EXPECT_THROW(q->Insert(), EDatabaseError);
    EXPECT_EQ(q->State(), dsBrowse);
    EXPECT_EQ(q->RecordCount(), 2);
    EXPECT_EQ(q->FieldByName("CODIGO")->AsInteger(), 2);
}

TEST_F(DataEvents, RequiredFieldStopsPostAndKeepsTheEdit) {
    TQuery* q = openClients(1);
    q->Open();
    q->FieldByName("NOME")->setRequired(true);
    // The message quotes the display label "Nome", not the field name.
    q->FieldByName("NOME")->setDisplayLabel("Nome");
    q->Insert();
    q->FieldByName("CODIGO")->setAsInteger(9);
    try {
        q->Post();
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Q: Field 'Nome' must have a value");
    }
    EXPECT_EQ(q->State(), dsInsert);
    EXPECT_EQ(q->FieldByName("CODIGO")->AsInteger(), 9);
    // BeforePost runs ahead of the required check, so a handler can still supply the missing
    // value.
    q->BeforePost = [](TDataSet* ds) { ds->FieldByName("NOME")->setAsString("filled"); };
    q->Post();
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "filled");
}

// An after-post handler that posts another dataset and commits the database.
TEST_F(DataEvents, ReentrantAfterPostPostsAnotherDatasetAndCommits) {
    fillClients(2);
    TQuery* clients = query("SELECT * FROM CLIENTE ORDER BY CODIGO");
    clients->setRequestLive(true);
    TQuery* orders = query("SELECT * FROM PEDIDO");
    orders->setRequestLive(true);
    orders->Open();
    int afterPost = 0;
    clients->AfterPost = [&](TDataSet* ds) {
        ++afterPost;
        orders->Append();
        // The counter is 1 on the single expected call, which gives order number 101.
        orders->FieldByName("NUMERO")->setAsInteger(100 + afterPost);
        // AfterPost runs before the scroll goes on, so ds still stands on client 1, the record
        // just posted.
        orders->FieldByName("CODIGO")->setValue(ds->FieldByName("CODIGO")->Value());
        orders->Post();
        // Ends the transaction opened outside the handler, and with it commits the client's change
        // and the new order.
        database->Commit();
    };
    clients->Open();
    database->StartTransaction();
    clients->Edit();
    clients->FieldByName("NOME")->setAsString("Novo nome");
    clients->Next();  // posts through the scroll
    EXPECT_EQ(afterPost, 1);
    EXPECT_EQ(clients->State(), dsBrowse);
    // The interrupted Next still finishes its move after the handler returns.
    EXPECT_EQ(clients->RecNo(), 2);
    EXPECT_FALSE(database->InTransaction());
    auto other = session->openSibling();
    EXPECT_EQ(other->scalar("SELECT NOME FROM CLIENTE WHERE CODIGO = 1").toString(), "Novo nome");
    EXPECT_EQ(other->scalar("SELECT CODIGO FROM PEDIDO WHERE NUMERO = 101").toInt(), 1);
    EXPECT_EQ(orders->State(), dsBrowse);
    EXPECT_EQ(orders->RecordCount(), 1);
}

TEST_F(DataEvents, ReentrantPostInsideBeforePostWritesOnce) {
    TQuery* q = query("SELECT * FROM CLIENTE");
    q->setRequestLive(true);
    q->BeforePost = [](TDataSet* ds) {
        // Cleared first so that the inner Post does not call this handler again. The inner Post
        // writes the record, and the outer one must notice that and neither insert it nor fire
        // AfterPost a second time.
        ds->BeforePost = nullptr;
        ds->Post();
    };
    int afterPost = 0;
    q->AfterPost = [&](TDataSet*) { ++afterPost; };
    q->Open();
    q->Insert();
    q->FieldByName("CODIGO")->setAsInteger(1);
    q->FieldByName("NOME")->setAsString("A");
    q->Post();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CLIENTE").toInt(), 1);
    EXPECT_EQ(afterPost, 1);
    EXPECT_EQ(q->State(), dsBrowse);
}

TEST_F(DataEvents, HandlersThatCloseOrMoveTheDataset) {
    TQuery* q = openClients(3);
    q->AfterOpen = [](TDataSet* ds) { ds->Last(); };
    q->Open();
    EXPECT_EQ(q->RecNo(), 3);
    // Set after Open, so it first runs for First() below. The dataset closes inside its own
    // scroll, and First must return normally with the dataset inactive and Eof true.
    q->AfterScroll = [](TDataSet* ds) {
        if (ds->RecNo() == 1) ds->Close();
    };
    q->First();
    EXPECT_FALSE(q->Active());
    EXPECT_TRUE(q->Eof());
}

TEST_F(DataEvents, DataSourceNotifiesControls) {
    TQuery* q = openClients(3);
    TDataSource source;
    source.setDataSet(q);
    QSignalSpy states(&source, &TDataSource::stateChanged);
    QSignalSpy changes(&source, &TDataSource::dataChanged);
    std::vector<TField*> changedFields;
    // The field pointer tells which field changed; after the assignment to NOME the last entry
    // must be that field.
    source.OnDataChange = [&](QObject*, TField* f) { changedFields.push_back(f); };
    q->Open();
    EXPECT_EQ(source.State(), dsBrowse);
    q->Edit();
    q->FieldByName("NOME")->setAsString("x");
    EXPECT_EQ(source.State(), dsEdit);
    ASSERT_FALSE(changedFields.empty());
    EXPECT_EQ(changedFields.back(), q->FieldByName("NOME"));
    q->Post();
    EXPECT_GE(states.count(), 3);  // open, edit, post

    // While controls are disabled nothing reaches them; enabling sends one dataset change.
    changes.clear();
    q->DisableControls();
    EXPECT_TRUE(q->ControlsDisabled());
    // Two moves while disabled are merged into the single signal that EnableControls sends.
    q->Next();
    q->Next();
    EXPECT_EQ(changes.count(), 0);
    q->EnableControls();
    EXPECT_EQ(changes.count(), 1);

    // A disabled source reports dsInactive and passes nothing on, although the query itself stays
    // open and moves.
    source.setEnabled(false);
    EXPECT_EQ(source.State(), dsInactive);
    changes.clear();
    q->First();
    EXPECT_EQ(changes.count(), 0);
}

}  // namespace
