// The SQL rewrites of ordering by a column title.
#include "framework/forms/title_sort.h"

#include <gtest/gtest.h>

namespace {

using fw::WhereRule;

const QString W = "/* Clausula WHERE */";
const QString O = "/* Clausula ORDER BY */";

TEST(FormsTitleSort, OrderByColumnCutsAtTheLastMarkerAndAddsWhereByRule) {
    struct Case {
        const char* name;
        QStringList sql;
        WhereRule rule;
        QString suffix;
        QStringList expected;
    } cases[] = {
        {"list, no markers",
         {"SELECT * FROM T"},
         WhereRule::WhenTextHasNone,
         {},
         {"SELECT * FROM T", W, O, "ORDER BY \"NOME\""}},
        {"list, WHERE marker kept, ordering replaced",
         {"SELECT * FROM T", W, "WHERE A = 1", O, "ORDER BY \"X\""},
         WhereRule::WhenTextHasNone,
         {},
         {"SELECT * FROM T", W, "WHERE A = 1", O, "ORDER BY \"NOME\""}},
        {"list, last ORDER BY marker wins",
         {"SELECT * FROM (SELECT 1 FROM DUAL", O, ") X", W, O, "ORDER BY \"X\" DESC"},
         WhereRule::WhenTextHasNone,
         {},
         {"SELECT * FROM (SELECT 1 FROM DUAL", O, ") X", W, O, "ORDER BY \"NOME\""}},
        {"list, marker on the first line is not cut",
         {O + " SELECT * FROM T", W},
         WhereRule::WhenTextHasNone,
         {},
         {O + " SELECT * FROM T", W, O, "ORDER BY \"NOME\""}},
        {"editor, first click adds a WHERE marker even when one exists",
         {"SELECT * FROM T", W},
         WhereRule::WhenNoOrderLine,
         {},
         {"SELECT * FROM T", W, W, O, "ORDER BY \"NOME\""}},
        {"editor, later clicks only replace the ordering",
         {"SELECT * FROM T", W, O, "ORDER BY \"X\""},
         WhereRule::WhenNoOrderLine,
         {},
         {"SELECT * FROM T", W, O, "ORDER BY \"NOME\""}},
        {"view grid direction",
         {"SELECT * FROM T"},
         WhereRule::WhenTextHasNone,
         " DESC",
         {"SELECT * FROM T", W, O, "ORDER BY \"NOME\" DESC"}},
    };
    for (const Case& c : cases) EXPECT_EQ(fw::orderByColumn(c.sql, "NOME", c.rule, c.suffix), c.expected) << c.name;
}

TEST(FormsTitleSort, FieldNamesAreQuotedWithInnerQuotesDoubled) {
    EXPECT_EQ(fw::quotedField("Número Ordem Compra"), "\"Número Ordem Compra\"");
    EXPECT_EQ(fw::quotedField("a\"b"), "\"a\"\"b\"");
}

TEST(FormsTitleSort, WrappedOrderingTogglesAndWrapsOnce) {
    const QString base = "SELECT CODIGO, NOME FROM T\n";
    const QString first = fw::orderByColumnWrapped(base, "NOME", true);
    EXPECT_EQ(first,
              "SELECT * FROM (SELECT CODIGO, NOME FROM T\n) X\n" + O + "\nORDER BY \"NOME\" ASC /* ORDER ASC */\n");
    const QString second = fw::orderByColumnWrapped(first, "NOME", true);
    EXPECT_EQ(second,
              "SELECT * FROM (SELECT CODIGO, NOME FROM T\n) X\n" + O + "\nORDER BY \"NOME\" DESC /* ORDER DESC */\n");
    const QString third = fw::orderByColumnWrapped(second, "NOME", true);
    EXPECT_EQ(third, first);
    // Another column starts ascending; the plain variant has no direction.
    EXPECT_TRUE(fw::orderByColumnWrapped(second, "CODIGO", true).endsWith("ORDER BY \"CODIGO\" ASC /* ORDER ASC */\n"));
    EXPECT_EQ(fw::orderByColumnWrapped(first, "CODIGO", false),
              "SELECT * FROM (SELECT CODIGO, NOME FROM T\n) X\n" + O + "\nORDER BY \"CODIGO\"\n");
}

}  // namespace
