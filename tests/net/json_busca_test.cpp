// Members found by path and by name in document order.

#include <net/json_busca.h>

#include <gtest/gtest.h>

namespace {

TEST(JsonBusca, PathsAndTheFirstMemberInDocumentOrder) {
    const net::Json doc = net::parse(
        R"({"z":{"id":"dentro"},"_dados":{"_sucesso":[{"idintegracao":"A1"},{"idintegracao":"A2"}]},"id":"fora"})");
    // Text steps name members and integers are zero-based positions, so 1 picks the second item.
    // The pointer is asserted before it is dereferenced.
    ASSERT_TRUE(net::membro(doc, {"_dados", "_sucesso", 1, "idintegracao"}));
    EXPECT_EQ(*net::membro(doc, {"_dados", "_sucesso", 1, "idintegracao"}), "A2");
    EXPECT_EQ(net::membro(doc, {"_dados", "_sucesso", 2}), nullptr) << "past the end";
    EXPECT_EQ(net::membro(doc, {"_dados", 0}), nullptr) << "a position of an object";
    EXPECT_EQ(net::membro(doc, {"id", "x"}), nullptr) << "a name of a string";
    // Sorted by name, z would come last and the outer id would win, so "dentro" also needs the
    // parser to keep the document's order.
    EXPECT_EQ(*net::buscaMembro(doc, "id"), "dentro") << "depth first: the nested one comes before the later sibling";
    EXPECT_EQ(*net::buscaMembro(doc, "idintegracao"), "A1");
    EXPECT_EQ(net::buscaMembro(doc, "nada"), nullptr);
}

}  // namespace
