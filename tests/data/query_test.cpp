#include "fixture.h"

using namespace data_test;

namespace {

class DataQuery : public DataTest {};

TEST_F(DataQuery, OpensWithTypedFieldsAndWalks) {
    fillClients(3);
    TQuery* q = query("SELECT CODIGO, NOME, LIMITE, CADASTRO FROM CLIENTE ORDER BY CODIGO");
    q->Open();
    ASSERT_EQ(q->FieldCount(), 4);
    EXPECT_NE(dynamic_cast<TIntegerField*>(q->FieldByName("codigo")), nullptr);
    EXPECT_NE(dynamic_cast<TStringField*>(q->FieldByName("NOME")), nullptr);
    EXPECT_EQ(q->FieldByName("NOME")->Size(), 40);
    EXPECT_NE(dynamic_cast<TFloatField*>(q->FieldByName("LIMITE")), nullptr);
    EXPECT_NE(dynamic_cast<TDateTimeField*>(q->FieldByName("CADASTRO")), nullptr);
    QStringList names;
    for (q->First(); !q->Eof(); q->Next()) names << q->FieldByName("NOME")->AsString();
    EXPECT_EQ(names, QStringList({"Cliente 1", "Cliente 2", "Cliente 3"}));
    q->First();
    EXPECT_EQ(q->FieldByName("LIMITE")->AsString(), "100,5");
    EXPECT_EQ(q->FieldByName("CADASTRO")->AsString(), "01/01/2024");
}

}  // namespace
