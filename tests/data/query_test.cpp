/*
 * Checks a query as an open dataset: which field objects it builds, how its cursor moves and how
 * it finds records. Records are fetched as the cursor needs them, so the navigation tests look at
 * the buffer as well as the position. Bookmarks, Locate, Lookup and Refresh are tested by where
 * they leave the cursor. The field tests define fields before opening and then check which of them
 * exist and how calculated and lookup values follow the current record.
 */
#include "tests/data/fixture.h"

using namespace data_test;

namespace {

class DataQuery : public DataTest {};

TEST_F(DataQuery, OpensWithTypedFieldsAndWalks) {
    fillClients(3);
    TQuery* q = query("SELECT CODIGO, NOME, LIMITE, CADASTRO FROM CLIENTE ORDER BY CODIGO");
    q->Open();
    ASSERT_EQ(q->FieldCount(), 4);
    // The field's class follows the column's type, and its name is found whatever the case.
    EXPECT_NE(dynamic_cast<TIntegerField*>(q->FieldByName("codigo")), nullptr);
    EXPECT_NE(dynamic_cast<TStringField*>(q->FieldByName("NOME")), nullptr);
    // The size belongs to the column, not to the data: "Cliente 1" has only nine characters.
    EXPECT_EQ(q->FieldByName("NOME")->Size(), 40);
    EXPECT_NE(dynamic_cast<TFloatField*>(q->FieldByName("LIMITE")), nullptr);
    EXPECT_NE(dynamic_cast<TDateTimeField*>(q->FieldByName("CADASTRO")), nullptr);
    QStringList names;
    for (q->First(); !q->Eof(); q->Next()) names << q->FieldByName("NOME")->AsString();
    EXPECT_EQ(names, QStringList({"Cliente 1", "Cliente 2", "Cliente 3"}));
    q->First();
    // Text forms use a decimal comma and put the day first.
    EXPECT_EQ(q->FieldByName("LIMITE")->AsString(), "100,5");
    EXPECT_EQ(q->FieldByName("CADASTRO")->AsString(), "01/01/2024");
}

}  // namespace

namespace {

class DataNavigation : public DataTest {};

TEST_F(DataNavigation, FetchesLazilyAndCountsWhenAsked) {
    fillClients(30);
    TQuery* q = query("SELECT * FROM CLIENTE ORDER BY CODIGO");
    q->Open();
    // Opening fetches one record, and moving four further brings the buffer to five. RecordCount
    // has to read the remaining 25, yet leaves the cursor on record 5.
    EXPECT_EQ(q->BufferCount(), 1);
    EXPECT_FALSE(q->FetchComplete());
    q->MoveBy(4);
    EXPECT_EQ(q->BufferCount(), 5);
    EXPECT_EQ(q->RecordCount(), 30);
    EXPECT_TRUE(q->FetchComplete());
    EXPECT_EQ(q->RecNo(), 5);
    EXPECT_EQ(q->FieldByName("CODIGO")->AsInteger(), 5);
}

TEST_F(DataNavigation, BofEofRecNoAndMoveBy) {
    fillClients(3);
    TQuery* q = query("SELECT CODIGO FROM CLIENTE ORDER BY CODIGO");
    q->Open();
    EXPECT_TRUE(q->Bof());
    EXPECT_FALSE(q->Eof());
    q->Prior();
    EXPECT_TRUE(q->Bof());
    EXPECT_EQ(q->RecNo(), 1);
    // Returns the steps really taken: from record 1 of 3 only two are possible. The cursor then
    // rests on the last record with Eof set.
    EXPECT_EQ(q->MoveBy(5), 2);
    EXPECT_TRUE(q->Eof());
    EXPECT_EQ(q->RecNo(), 3);
    EXPECT_EQ(q->MoveBy(-1), -1);
    EXPECT_FALSE(q->Eof());
    q->Last();
    // Last sets Eof at once, without a further Next.
    EXPECT_TRUE(q->Eof());
    q->setRecNo(2);
    EXPECT_EQ(q->FieldByName("CODIGO")->AsInteger(), 2);
    // Past the end, going back to the last record leaves the end.
    q->Last();
    q->Next();
    ASSERT_TRUE(q->Eof());
    q->setRecNo(3);
    EXPECT_FALSE(q->Eof());
    EXPECT_EQ(q->FieldByName("CODIGO")->AsInteger(), 3);

    TQuery* empty = query("SELECT CODIGO FROM CLIENTE WHERE CODIGO < 0");
    empty->Open();
    EXPECT_TRUE(empty->IsEmpty());
    EXPECT_TRUE(empty->Bof());
    EXPECT_TRUE(empty->Eof());
    // Record numbers start at 1, so 0 means no record. Fields still exist then and read as Null.
    EXPECT_EQ(empty->RecNo(), 0);
    EXPECT_TRUE(empty->FieldByName("CODIGO")->IsNull());
    empty->Next();
    EXPECT_TRUE(empty->Eof());
}

TEST_F(DataNavigation, BookmarksFollowTheirRecord) {
    fillClients(5);
    TQuery* q = query("SELECT * FROM CLIENTE ORDER BY CODIGO");
    // The deletes below stay in the dataset, as nothing here applies them.
    q->setCachedUpdates(true);
    q->Open();
    q->MoveBy(2);
    const TBookmark third = q->GetBookmark();
    q->First();
    q->Delete();  // the rows shift; the bookmark stays on its record
    ASSERT_TRUE(q->BookmarkValid(third));
    q->GotoBookmark(third);
    EXPECT_EQ(q->FieldByName("CODIGO")->AsInteger(), 3);
    // Still client 3, but second in order now that client 1 is gone.
    EXPECT_EQ(q->RecNo(), 2);
    q->Delete();
    EXPECT_FALSE(q->BookmarkValid(third));
    EXPECT_THROW(q->GotoBookmark(third), EDatabaseError);
    // A bookmark holds for one opening only, even if the same rows are read again.
    const TBookmark any = q->GetBookmark();
    q->Close();
    q->Open();
    EXPECT_FALSE(q->BookmarkValid(any));
}

TEST_F(DataNavigation, LocateAndLookup) {
    fillClients(12);
    TQuery* q = query("SELECT * FROM CLIENTE ORDER BY CODIGO");
    q->Open();
    EXPECT_FALSE(q->Locate("NOME", "cliente 2"));
    // A failed Locate leaves the cursor where it was.
    EXPECT_EQ(q->RecNo(), 1);
    EXPECT_TRUE(q->Locate("NOME", "cliente 2", loCaseInsensitive));
    EXPECT_EQ(q->RecNo(), 2);
    // The search begins at the first record, not at the cursor: going on from record 2 it would
    // have met "Cliente 10" first.
    EXPECT_TRUE(q->Locate("NOME", "Cliente 1", loPartialKey));
    EXPECT_EQ(q->RecNo(), 1);
    EXPECT_TRUE(q->Locate("nome", "Cliente 11"));
    EXPECT_EQ(q->RecNo(), 11);
    EXPECT_TRUE(q->Locate("CODIGO;NOME", QVariantList{"7", "Cliente 7"}));  // a number typed as text
    EXPECT_EQ(q->RecNo(), 7);
    // All the key values must match in one record; 7 and "Cliente 8" each exist, but not together.
    EXPECT_FALSE(q->Locate("CODIGO;NOME", QVariantList{7, "Cliente 8"}));
    EXPECT_EQ(q->RecNo(), 7);
    EXPECT_TRUE(q->Locate("OBS", QVariant()));  // Null finds Null
    EXPECT_THROW(q->Locate("NADA", 1), EDatabaseError);

    q->Last();
    // Lookup reads from another record without moving there, so the cursor is still on 12 at the
    // end.
    EXPECT_EQ(q->Lookup("CODIGO", 3, "NOME").toString(), "Cliente 3");
    // Several result fields come back as a list in the order asked; 402 is four times 100.5.
    const QVariantList both = q->Lookup("CODIGO", 4, "NOME;LIMITE").toList();
    ASSERT_EQ(both.size(), 2);
    EXPECT_DOUBLE_EQ(both[1].toDouble(), 402);
    EXPECT_TRUE(q->Lookup("CODIGO", 99, "NOME").isNull());
    EXPECT_EQ(q->RecNo(), 12);
}

TEST_F(DataNavigation, RefreshReadsAgainAtTheSameRecord) {
    fillClients(4);
    TQuery* q = query("SELECT * FROM CLIENTE ORDER BY CODIGO");
    q->Open();
    q->MoveBy(2);
    exec("UPDATE CLIENTE SET NOME = 'Mudou' WHERE CODIGO = 3");
    // The cursor returns to record 3, which now shows the name written behind the query's back.
    q->Refresh();
    EXPECT_EQ(q->RecNo(), 3);
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "Mudou");
}

class DataFields : public DataTest {};

TEST_F(DataFields, PersistentFieldsKeepTheirSettingsAndDefineTheFields) {
    fillClients(2);
    TQuery* q = query("SELECT * FROM CLIENTE ORDER BY CODIGO");
    // Once column fields are defined, they are the whole set: the select reads every column, yet
    // only these two fields exist. They outlive Close, so pointers and settings stay good for the
    // next opening.
    auto* nome = q->AddField<TStringField>("NOME");
    auto* limite = q->AddField<TFloatField>("LIMITE");
    limite->setDisplayFormat("#,##0.00");
    limite->setDisplayLabel("Limite");
    q->Open();
    ASSERT_EQ(q->FieldCount(), 2);
    EXPECT_EQ(q->Fields(0), nome);
    EXPECT_EQ(q->FindField("CODIGO"), nullptr);
    // Not set by the test: opening fills it in from the column.
    EXPECT_EQ(nome->Size(), 40);
    EXPECT_EQ(limite->DisplayText(), "100,50");
    q->Close();
    EXPECT_EQ(q->FieldCount(), 2);
    q->Open();
    EXPECT_EQ(q->FieldByName("LIMITE"), limite);
    EXPECT_EQ(limite->DisplayLabel(), "Limite");
    EXPECT_THROW(q->AddField<TStringField>("OBS"), EDatabaseError);  // fields are defined while closed
    EXPECT_EQ(q->FieldCount(), 2);
}

TEST_F(DataFields, MissingPersistentFieldFailsTheOpen) {
    fillClients(1);
    TQuery* q = query("SELECT CODIGO FROM CLIENTE");
    // The select has no such column, so Open throws and the query stays closed.
    q->AddField<TStringField>("NOME");
    try {
        q->Open();
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains("Field 'NOME' not found")) << e.what();
    }
    EXPECT_FALSE(q->Active());
}

TEST_F(DataFields, CalculatedAndLookupFields) {
    fillClients(3);
    exec("INSERT INTO PEDIDO (NUMERO, CODIGO, VALOR) VALUES (10, 2, 5)");
    exec("INSERT INTO PEDIDO (NUMERO, CODIGO, VALOR) VALUES (11, 3, 7)");
    TQuery* clients = query("SELECT CODIGO, NOME FROM CLIENTE");
    clients->Open();
    TQuery* orders = query("SELECT * FROM PEDIDO ORDER BY NUMERO");
    // Calculated and lookup fields alone do not replace the columns' own fields; those are still
    // created on opening.
    auto* dobro = orders->AddField<TFloatField>("DOBRO", fkCalculated);
    auto* cliente = orders->AddField<TStringField>("CLIENTE", fkLookup);
    // The order's CODIGO is searched in the clients' CODIGO and gives back NOME, so order 10 shows
    // "Cliente 2".
    cliente->setKeyFields("CODIGO");
    cliente->setLookupDataSet(clients);
    cliente->setLookupKeyFields("CODIGO");
    cliente->setLookupResultField("NOME");
    int calls = 0;
    orders->OnCalcFields = [&](TDataSet* ds) {
        ++calls;
        // This state lets the callback assign DOBRO although the orders are not being edited.
        EXPECT_EQ(ds->State(), dsCalcFields);
        ds->FieldByName("DOBRO")->setAsFloat(ds->FieldByName("VALOR")->AsFloat() * 2);
    };
    orders->Open();
    ASSERT_EQ(orders->FieldCount(), 5);  // the three columns and the two defined fields
    EXPECT_DOUBLE_EQ(dobro->AsFloat(), 10);
    EXPECT_EQ(cliente->AsString(), "Cliente 2");
    // Zero because the field stands for no column of the result.
    EXPECT_EQ(dobro->FieldNo(), 0);
    // DisplayTextAt counts rows from zero and needs the second one in the buffer; its value of 7
    // gives 14.
    orders->FetchMore(5);
    EXPECT_EQ(orders->DisplayTextAt(1, dobro), "14");  // another row, cursor stays
    EXPECT_EQ(orders->DisplayTextAt(1, cliente), "Cliente 3");
    EXPECT_EQ(orders->RecNo(), 1);
    orders->setCachedUpdates(true);
    orders->Edit();
    orders->FieldByName("VALOR")->setAsFloat(50);
    // Recalculated as soon as VALOR changes, before any Post.
    EXPECT_DOUBLE_EQ(dobro->AsFloat(), 100);
    EXPECT_GT(calls, 0);
}

}  // namespace
