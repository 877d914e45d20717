/*
 * Checks the way of a named parameter from the SQL text to the database and back. The first tests
 * call the text functions alone: one finds parameter names, the other the single table a select
 * reads. The rest go through a query, whose parameters are rebuilt when its text changes and need
 * a value before it opens. They cover types, row counts, edited SQL lines and output values.
 */
#include "tests/data/fixture.h"

#include "sql_text.h"

#include "hostdb/routines.h"

using namespace data_test;

namespace {

TEST(DataSqlText, ParametersOutsideLiteralsAndComments) {
    // Names inside quotes, quoted identifiers and comments are skipped. :Codigo and :codigo count
    // as one parameter, under the spelling that came first.
    const data::ParsedSql p = data::parseSql(
        "SELECT ':skip', \"A:B\" FROM T /* :no */ -- :nor\n"
        "WHERE A = :Codigo AND B = :codigo AND C = :Nome AND D = '10::30' AND E = 'x'::y");
    ASSERT_EQ(p.names.size(), 2u);
    EXPECT_EQ(p.names[0], "Codigo");
    EXPECT_EQ(p.names[1], "Nome");
    EXPECT_TRUE(p.text.contains("'10::30'"));  // literals stay as written
    EXPECT_TRUE(p.text.contains("'x':y"));  // "::" outside literals is a colon
    // The colon of ":=" starts no parameter, while the one before x does.
    EXPECT_TRUE(data::parseSql("BEGIN :x := 1; END;").names == std::vector<QString>{"x"});
}

// A name comes back only when the outer select reads one table without joining or grouping;
// otherwise the result is an empty string.
TEST(DataSqlText, SingleTableOfSimpleSelects) {
    EXPECT_EQ(data::singleTable("SELECT * FROM KARVO.CLIENTE C WHERE C.CODIGO = 1 ORDER BY 1"), "KARVO.CLIENTE");
    // An unquoted name comes back in upper case.
    EXPECT_EQ(data::singleTable("select a from cliente"), "CLIENTE");
    EXPECT_EQ(data::singleTable("SELECT * FROM A, B WHERE A.X = B.X"), "");
    EXPECT_EQ(data::singleTable("SELECT * FROM A JOIN B ON A.X = B.X"), "");
    EXPECT_EQ(data::singleTable("SELECT X, COUNT(*) FROM A GROUP BY X"), "");
    EXPECT_EQ(data::singleTable("SELECT * FROM (SELECT * FROM A) X"), "");
    // Subqueries in the column list or the condition do not count: only the outer FROM decides.
    EXPECT_EQ(data::singleTable("SELECT (SELECT MAX(Y) FROM B) FROM A WHERE Z IN (SELECT Z FROM C)"), "A");
}

class DataParams : public DataTest {};

TEST_F(DataParams, NamesAreCaseInsensitiveAndSurviveTextChanges) {
    fillClients(3);
    TQuery* q = query("SELECT NOME FROM CLIENTE WHERE CODIGO = :Codigo");
    ASSERT_EQ(q->ParamCount(), 1);
    // Kept so that the later comparison can show the same object surviving the new text.
    TParam* p = q->ParamByName("CODIGO");
    p->setAsInteger(2);
    EXPECT_THROW(q->ParamByName("OUTRO"), EDatabaseError);
    q->Open();
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "Cliente 2");

    // Rewriting the text closes the query; a parameter that stays keeps its value and object.
    q->SQL().Add("AND LIMITE > :minimo");
    EXPECT_FALSE(q->Active());
    ASSERT_EQ(q->ParamCount(), 2);
    EXPECT_EQ(q->ParamByName("codigo"), p);
    EXPECT_EQ(p->AsInteger(), 2);
    // Unbound differs from Null: opening with an unbound parameter throws, while a cleared one
    // runs and finds no row.
    EXPECT_FALSE(q->ParamByName("MINIMO")->Bound());
    try {
        q->Open();
        FAIL() << "opened with an unset parameter";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains("No value for parameter 'minimo'")) << e.what();
    }
    // Client 2 has a limit of 201, so the query runs and finds nothing.
    q->ParamByName("minimo")->setAsFloat(500);
    q->Open();
    EXPECT_TRUE(q->IsEmpty());
    q->Close();
    q->ParamByName("minimo")->Clear();  // typed Null: no row compares
    q->Open();
    EXPECT_TRUE(q->IsEmpty());
}

TEST_F(DataParams, TypedValuesBindAsTheirTypes) {
    fillClients(3);
    TQuery* q = query("SELECT COUNT(*) N FROM CLIENTE WHERE CADASTRO >= :d AND LIMITE > :l AND NOME LIKE :n");
    // Client 1 fails both conditions, with 1 January and 100.5; clients 2 and 3 pass with 201 and
    // 301.5.
    q->ParamByName("d")->setAsDateTime(QDateTime(QDate(2024, 1, 2), QTime(0, 0)));
    q->ParamByName("l")->setAsString("150");  // text compared as a number by the database
    q->ParamByName("n")->setValue(QString("Cliente%"));
    EXPECT_EQ(q->ParamByName("n")->DataType(), ftString);
    q->Open();
    EXPECT_EQ(q->FieldByName("N")->AsInteger(), 2);

    TParam param("X");
    // Text uses a decimal comma in both directions, and each setter also changes the parameter's
    // type.
    param.setAsString("12,5");
    EXPECT_DOUBLE_EQ(param.AsFloat(), 12.5);
    param.setAsFloat(3.25);
    EXPECT_EQ(param.AsString(), "3,25");
    EXPECT_EQ(param.DataType(), ftFloat);
}

TEST_F(DataParams, ExecSqlCountsRowsAndParamCheckOffSendsTheTextAsItIs) {
    fillClients(4);
    TQuery* q = query("UPDATE CLIENTE SET OBS = :obs WHERE CODIGO > :c");
    q->ParamByName("obs")->setAsString("x");
    q->ParamByName("c")->setAsInteger(1);
    q->ExecSQL();
    // Clients 2, 3 and 4 have a code above 1.
    EXPECT_EQ(q->RowsAffected(), 3);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM CLIENTE WHERE OBS = 'x'").toInt(), 3);

    TQuery* raw = query("");
    // Switched off before the text is set, so it already holds when the text is taken in.
    raw->setParamCheck(false);
    raw->SQL().setText("UPDATE CLIENTE SET OBS = 'a:b' WHERE CODIGO = 1");
    EXPECT_EQ(raw->ParamCount(), 0);
    raw->ExecSQL();
    EXPECT_EQ(scalar("SELECT OBS FROM CLIENTE WHERE CODIGO = 1").toString(), "a:b");
}

TEST_F(DataParams, MarkerLinesAndRewrittenConditions) {
    fillClients(5);
    TQuery* q = query(
        "SELECT CODIGO, NOME FROM CLIENTE\n/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY CODIGO");
    q->Open();
    EXPECT_EQ(q->RecordCount(), 5);
    // A filter goes between the markers, its value as a parameter; the ordering is replaced after its marker.
    const int where = q->SQL().IndexOf("/* Clausula WHERE */");
    q->SQL().Insert(where + 1, "WHERE CODIGO >= :valor");
    // Looked up after the insert, which moved this marker from index 2 to 3. Everything from index
    // 4 on is the old ordering and is deleted. The search ignores case.
    const int order = q->SQL().IndexOf("/* clausula order by */");
    while (q->SQL().Count() > order + 1) q->SQL().Delete(order + 1);
    q->SQL().Add("ORDER BY \"NOME\" DESC");
    EXPECT_FALSE(q->Active());
    q->ParamByName("VALOR")->setAsInteger(4);
    q->Open();
    EXPECT_EQ(q->RecordCount(), 2);
    // Descending names put "Cliente 5" before "Cliente 4", so the new ordering is the one in
    // force.
    EXPECT_EQ(q->FieldByName("CODIGO")->AsInteger(), 5);
}

TEST_F(DataParams, OutputParametersOfABlock) {
    hostdb::registerRoutine({"KARVO.PKG_TESTE_DADOS.DOBRO",
                             false,
                             2,
                             2,
                             {hostdb::ParamMode::In, hostdb::ParamMode::Out},
                             [](hostdb::CallContext& c) {
                                 // The second argument is the output one: 21 comes in through the
                                 // first and 42 goes out to :saida.
                                 c.args[1] = c.arg(0).toLongLong() * 2;
                                 return QVariant();
                             }});
    TQuery* q = query("BEGIN KARVO.PKG_TESTE_DADOS.DOBRO(:entrada, :saida); END;");
    q->ParamByName("entrada")->setAsInteger(21);
    // An output parameter has no value to take a type from, so type and direction are given before
    // running.
    q->ParamByName("saida")->setDataType(ftInteger);
    q->ParamByName("saida")->setParamType(ptOutput);
    q->ExecSQL();
    EXPECT_EQ(q->ParamByName("saida")->AsInteger(), 42);
}

}  // namespace
