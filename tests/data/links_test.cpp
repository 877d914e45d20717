/*
 * Checks how the records a dataset shows follow from something outside its own SQL: the current
 * record of a master dataset, a filter expression or a filter callback. The master-detail tests
 * share one fixture, where a data source links the two queries and the master's CODIGO supplies
 * the detail's :codigo. They move the master and walk the detail to see which orders it holds. The
 * filter tests open a query over the clients, change its filter settings and compare what remains.
 */
#include "tests/data/fixture.h"

using namespace data_test;

namespace {

class DataMasterDetail : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        fillClients(3);
        // Orders 1 and 2 (values 10 and 20) go to client 1, orders 3 and 4 (30 and 40) to client
        // 2. Client 3 has none, which gives an empty detail.
        for (int n : {1, 2, 3, 4})
            exec("INSERT INTO PEDIDO (NUMERO, CODIGO, VALOR) VALUES (:n, :c, :v)",
                 {{"n", n}, {"c", n <= 2 ? 1 : 2}, {"v", n * 10}});
        master = query("SELECT CODIGO, NOME FROM CLIENTE ORDER BY CODIGO");
        source = new TDataSource(owner.get());
        source->setDataSet(master);
        detail = query("SELECT NUMERO FROM PEDIDO WHERE CODIGO = :codigo AND VALOR >= :minimo ORDER BY NUMERO");
        detail->ParamByName("minimo")->setAsInteger(0);  // set by the screen: the master leaves it alone
        detail->setDataSource(source);
        // Lets a test tell a detail that was kept from one that was read again.
        detail->AfterOpen = [this](TDataSet*) { ++opens; };
    }
    // Moves the detail's cursor and leaves it at the end.
    QList<int> numbers() {
        QList<int> out;
        for (detail->First(); !detail->Eof(); detail->Next()) out << int(detail->FieldByName("NUMERO")->AsInteger());
        return out;
    }
    TQuery *master = nullptr, *detail = nullptr;
    TDataSource* source = nullptr;
    int opens = 0;
};

TEST_F(DataMasterDetail, DetailFollowsTheMastersRecord) {
    master->Open();
    detail->Open();
    EXPECT_EQ(numbers(), QList<int>({1, 2}));
    master->Next();
    EXPECT_EQ(numbers(), QList<int>({3, 4}));
    master->Next();
    EXPECT_TRUE(detail->IsEmpty());
    master->First();
    detail->Close();
    // Changed while the detail is closed. With a minimum of 20, client 1 keeps order 2 alone.
    detail->ParamByName("minimo")->setAsInteger(20);
    detail->Open();
    EXPECT_EQ(numbers(), QList<int>({2}));
    EXPECT_TRUE(master->Locate("CODIGO", 2));
    EXPECT_EQ(numbers(), QList<int>({3, 4}));
}

TEST_F(DataMasterDetail, SameMasterValuesKeepTheDetailAndItsPendingChanges) {
    master->setCachedUpdates(true);
    master->Open();
    detail->setCachedUpdates(true);
    detail->Open();
    detail->Append();
    detail->FieldByName("NUMERO")->setAsInteger(50);
    detail->Post();
    // The detail depends on CODIGO only, so a new NOME must neither reopen it nor lose the unsaved
    // order 50.
    const int before = opens;
    master->Edit();
    master->FieldByName("NOME")->setAsString("Outro nome");
    master->Post();
    EXPECT_EQ(opens, before);
    EXPECT_TRUE(detail->UpdatesPending());
    EXPECT_EQ(numbers(), QList<int>({1, 2, 50}));
}

TEST_F(DataMasterDetail, DisabledMasterControlsHoldTheDetailBack) {
    master->Open();
    detail->Open();
    master->DisableControls();
    master->Next();
    EXPECT_EQ(numbers(), QList<int>({1, 2}));
    master->EnableControls();
    EXPECT_EQ(numbers(), QList<int>({3, 4}));
    master->Close();
    EXPECT_TRUE(detail->IsEmpty());  // no master record: no details
}

class DataFilter : public DataTest {};

TEST_F(DataFilter, ExpressionsSelectRecords) {
    fillClients(5);
    exec("UPDATE CLIENTE SET OBS = 'vip' WHERE CODIGO IN (2, 4)");
    TQuery* q = query("SELECT * FROM CLIENTE ORDER BY CODIGO");
    q->Open();
    // LIMITE is 100.5 times the code, so "> 250" starts at client 3 with 301.5.
    struct Case {
        const char* filter;
        TFilterOptions options;
        QList<int> codes;
    } cases[] = {
        {"LIMITE > 250", 0, {3, 4, 5}},
        {"NOME = 'Cliente 1*'", 0, {1}},
        {"NOME = 'cliente 2'", 0, {}},
        {"NOME = 'cliente 2'", foCaseInsensitive, {2}},
        {"NOME = 'Cliente*'", foNoPartialCompare, {}},
        {"OBS IS NULL", 0, {1, 3, 5}},
        {"[OBS] = 'vip' or CODIGO = 5", 0, {2, 4, 5}},
        {"not (CODIGO = 1) and CODIGO <= 3", 0, {2, 3}},
        {"CADASTRO >= '03/01/2024'", 0, {3, 4, 5}},
        {"OBS <> 'vip'", 0, {}},  // a Null value compares to nothing
        {"OBS <> NULL", 0, {2, 4}},
    };
    q->setFiltered(true);
    for (const Case& c : cases) {
        // Set in each case, zero included, so an option does not carry over to the next one.
        q->setFilterOptions(c.options);
        q->setFilter(QString::fromUtf8(c.filter));
        QList<int> codes;
        for (q->First(); !q->Eof(); q->Next()) codes << int(q->FieldByName("CODIGO")->AsInteger());
        EXPECT_EQ(codes, c.codes) << c.filter;
        EXPECT_EQ(q->RecordCount(), c.codes.size()) << c.filter;
    }
    q->setFiltered(false);
    EXPECT_EQ(q->RecordCount(), 5);
    // A broken expression is refused when it is set, even with filtering off.
    EXPECT_THROW(q->setFilter("CODIGO = "), EDatabaseError);
}

TEST_F(DataFilter, OnFilterRecordAndPostedRecordsThatLeaveTheFilter) {
    fillClients(4);
    TQuery* q = query("SELECT * FROM CLIENTE ORDER BY CODIGO");
    q->setCachedUpdates(true);
    q->OnFilterRecord = [](TDataSet* ds, bool& accept) { accept = ds->FieldByName("CODIGO")->AsInteger() % 2 == 0; };
    q->setFiltered(true);
    q->Open();
    EXPECT_EQ(q->RecordCount(), 2);
    EXPECT_EQ(q->FieldByName("CODIGO")->AsInteger(), 2);
    EXPECT_FALSE(q->Locate("CODIGO", 3));
    q->Edit();
    // Code 2 becomes 5, which the callback rejects: on Post the record leaves the view and the
    // cursor lands on client 4. Turning the filter off brings it back.
    q->FieldByName("CODIGO")->setAsInteger(5);
    q->Post();
    EXPECT_EQ(q->RecordCount(), 1);
    EXPECT_EQ(q->FieldByName("CODIGO")->AsInteger(), 4);
    q->setFiltered(false);
    EXPECT_EQ(q->RecordCount(), 4);
}

}  // namespace
