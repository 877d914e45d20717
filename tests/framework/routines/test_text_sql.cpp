// Text routines on SQL texts and displayed values.
#include "framework/routines/text_sql.h"

#include <gtest/gtest.h>

namespace {

TEST(RoutinesSqlText, Replace) {
    EXPECT_EQ(SubstituiTexto("aaa", "aa", "b"), "ba");  // left to right, no overlap
    EXPECT_EQ(SubstituiTexto("ab", "a", "aa"), "aab");  // inserted text not rescanned
    EXPECT_EQ(SubstituiTexto("abc", "", "x"), "abc");
    EXPECT_EQ(TextoEmUmaLinha("  select *\r\n  from t \rwhere 1=1\n"), "select * from t where 1=1");
    EXPECT_EQ(DivideTexto("a;b\r\n;;c", ";"), QStringList({"a", "b", "", "c"}));
    EXPECT_TRUE(DivideTexto("", ";").isEmpty());
    EXPECT_EQ(NomeMes(12), "Dezembro");
    EXPECT_EQ(RemoveCaracteresEspeciais("Ação!: <12>?ç"), "Aão 12");
    EXPECT_EQ(NomeArquivoValido("a\"b*c/d:e<f>g?h\\i|j"), "a-b-c-d-e-f-g-h-i-j");
}

TEST(RoutinesSqlText, OptionalBlocks) {
    const QString removido =
        "select * from t\n"
        "where 1 = 1\n"
        "/*FILTRO(R)\n"
        "  and a = ::a and b = ::b\n"
        "FILTRO(R)*/\n"
        "/*OUTRO(R) and c = ::c OUTRO(R)*/";
    const QString incluido =
        "select * from t\n"
        "where 1 = 1\n"
        "/*FILTRO(I)*/\n"
        "  and a = :a and b = :b\n"
        "/*FILTRO(F)*/\n"
        "/*OUTRO(R) and c = ::c OUTRO(R)*/";
    EXPECT_EQ(AtivaTrechosTexto(removido, {"FILTRO"}, true), incluido);
    EXPECT_EQ(AtivaTrechosTexto(incluido, {"FILTRO"}, false), removido);
    // already in the asked form: unchanged
    EXPECT_EQ(AtivaTrechosTexto(incluido, {"FILTRO"}, true), incluido);

    // every occurrence, every name in order
    const QString dois = "/*X(R) :: X(R)*/ /*X(R) ::x X(R)*/ /*Y(R)::y Y(R)*/";
    EXPECT_EQ(AtivaTrechosTexto(dois, {"X", "Y"}, true),
              "/*X(I)*/ : /*X(F)*/ /*X(I)*/ :x /*X(F)*/ /*Y(I)*/:y /*Y(F)*/");

    // an end marker before any start marker switches nothing and ends
    EXPECT_EQ(AtivaTrechosTexto("X(R)*/ and /*X(R)", {"X"}, true), "X(R)*/ and /*X(R)");
}

}  // namespace
