// The SQL text work of the look-ups: marker lines, comparisons, LIKE escapes
// and comma text.
#include "framework/search/pesquisa_sql.h"

#include <gtest/gtest.h>

#include <ostream>

// Checks the text helpers behind the look-ups by calling them on small strings, with no database.
// One test edits a statement held as a list of lines, where two marker lines separate the body,
// the filter and the ordering. The others build a comparison with its bound value, add the escape
// clause to LIKE patterns, and turn a list into comma text and back. Strings print in quotes, so a
// failure shows leading and trailing blanks.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace pesquisa;

namespace {

// The body fills indexes 0 to 2, so the first marker is at 3, where the tests' mid(3) starts.
QStringList base() { return {"SELECT * FROM (", "select 1 from dual", ")", MarcaWhere, MarcaOrderBy}; }

}  // namespace

TEST(PesquisaSql, FilterLinesReplaceTheEarlierFilterAndKeepTheOrdering) {
    TStrings sql(base());
    trocaFiltro(sql, {"WHERE A = :P"});
    trocaOrdem(sql, "ORDER BY \"A\"");
    // Two lines replace one, so the whole stretch between the markers must go, whatever its
    // length.
    trocaFiltro(sql, {"WHERE B = :P", " AND X = 1 "});
    EXPECT_EQ(sql.toList(), (QStringList{"SELECT * FROM (", "select 1 from dual", ")", MarcaWhere, "WHERE B = :P",
                                         " AND X = 1 ", MarcaOrderBy, "ORDER BY \"A\""}));
    trocaOrdem(sql, "ORDER BY \"B\"");
    EXPECT_EQ(sql.toList().mid(3),
              (QStringList{MarcaWhere, "WHERE B = :P", " AND X = 1 ", MarcaOrderBy, "ORDER BY \"B\""}));
    // An empty filter leaves both markers in place.
    trocaFiltro(sql, {});
    EXPECT_EQ(sql.toList().mid(3), (QStringList{MarcaWhere, MarcaOrderBy, "ORDER BY \"B\""}));
}

TEST(PesquisaSql, ComparisonsBindTheTrimmedValueAndEscapeTypedWildcards) {
    struct Caso {
        QString operador, valor, texto, ligado;
    } casos[] = {
        {"Contendo", " joão ", "LIKE :P ESCAPE '\\'", "%joão%"},
        {"Iniciado", "50%", "LIKE :P ESCAPE '\\'", "50\\%%"},
        {"Finalizado", "a_b\\", "LIKE :P ESCAPE '\\'", "%a\\_b\\\\"},
        {"Contendo", "", "LIKE :P ESCAPE '\\'", "%%"},
        {"=", " O'Brien ", "= :P", "O'Brien"},
        {"<>", "x' OR '1'='1", "<> :P", "x' OR '1'='1"},
        {">=", "10", ">= :P", "10"},
    };
    for (const Caso& c : casos) {
        // Typed wildcards get a backslash before the operator adds its own %: 50% under Iniciado
        // becomes 50\%%, where only the last % is live. Other operators bind the trimmed text
        // unchanged, quotes included.
        const Comparacao r = predicado(c.operador, c.valor, "P");
        EXPECT_EQ(r.texto, c.texto) << c.operador.toStdString();
        EXPECT_EQ(r.valor, c.ligado) << c.valor.toStdString();
    }
}

TEST(PesquisaSql, EscapeClauseGoesOnlyToLikePatternsOfTheParameter) {
    struct Caso {
        QString sql, esperado;
        bool escapa;
    } casos[] = {
        {"select * from t where upper(d) like :wordsearch",
         "select * from t where upper(d) like :wordsearch ESCAPE '\\'", true},
        // given once, recognised again
        {"x LIKE :WordSearch ESCAPE '\\' or y like :wordsearch",
         "x LIKE :WordSearch ESCAPE '\\' or y like :wordsearch ESCAPE '\\'", true},
        // the caller's own escape and other comparisons stay; the value is not escaped
        {"x like :wordsearch escape '!'", "x like :wordsearch escape '!'", false},
        {"x = :wordsearch or y like :wordsearch", "x = :wordsearch or y like :wordsearch ESCAPE '\\'", false},
        // literals, comments and other parameters are not touched
        {"x like ':wordsearch' /* like :wordsearch */ and y like :wordsearch2",
         "x like ':wordsearch' /* like :wordsearch */ and y like :wordsearch2", false},
    };
    for (const Caso& c : casos) {
        QString sql = c.sql;
        // The text is edited in place, hence the copy. The result tells whether the value must be
        // escaped too: with = and LIKE on one parameter it is false, as added backslashes would
        // spoil the equality.
        EXPECT_EQ(escapaLike(sql, "WordSearch"), c.escapa) << c.sql.toStdString();
        EXPECT_EQ(sql, c.esperado);
    }
}

TEST(PesquisaSql, CommaTextQuotesNamesWithBlanksAndReadsThemBack) {
    const QStringList itens{"NOME", "Data Emissão desc", "VALOR desc", "A\"B"};
    const QString texto = textoVirgulas(itens);
    EXPECT_EQ(texto, "NOME,\"Data Emissão desc\",\"VALOR desc\",\"A\"\"B\"");
    EXPECT_EQ(itensVirgulas(texto), itens);
    // Outside quotes a blank separates too, as the platform reads comma text.
    EXPECT_EQ(itensVirgulas("\"NOME\", VALOR desc"), (QStringList{"NOME", "VALOR", "desc"}));
    // Empty text gives no items, not one empty item.
    EXPECT_TRUE(itensVirgulas("").isEmpty());
}
