// The point of sale's small functions, as SQL calls them.
#include "tests/support/paths.h"
#include "tests/support/temp_db.h"

#include <hostdb/hostdb.h>

#include <gtest/gtest.h>

#include <QDateTime>

namespace {

// Calls three stored functions by SQL on a temporary database and checks their answers to
// ordinary, odd and NULL input. A lambda binds the one parameter :v and returns one scalar, so
// each check is a single SELECT from DUAL.
TEST(RotinasPdv, DigitsSituationWordsAndDates) {
    // Declared before the session, so it is destroyed after it; the database file lies in this
    // folder.
    karvo_test::TempFolder dir;
    hostdb::OpenOptions o;
    o.schemaDir = karvo_test::sourcePath("/platform/hostdb/schema");
    auto s = hostdb::Session::open(dir.file("karvo.db"), o);
    auto um = [&](const char* sql, const QVariant& v) { return s->scalar(sql, {{"v", v}}); };

    EXPECT_EQ(um("SELECT KARVO_PDV.SO_NUMERO(:v) FROM DUAL", "11.222.333/0001-81"), "11222333000181");
    EXPECT_TRUE(um("SELECT KARVO_PDV.SO_NUMERO(:v) FROM DUAL", "sem número").isNull());
    EXPECT_TRUE(um("SELECT KARVO_PDV.SO_NUMERO(:v) FROM DUAL", QVariant()).isNull());

    // Case and surrounding blanks do not matter: "p" and " A " find their words. A letter without
    // a word, such as "Q", comes back as itself.
    const struct {
        const char* letra;
        const char* descricao;
    } situacoes[] = {{"D", "Em Digitação"}, {"p", "Processamento"}, {" A ", "Autorizada"}, {"C", "Cancelada"},
                     {"G", "Denegada"},     {"Q", "Q"}};
    for (const auto& c : situacoes)
        EXPECT_EQ(um("SELECT KARVO_PDV.DESCRICAO_SITUACAO(:v) FROM DUAL", c.letra).toString(),
                  QString::fromUtf8(c.descricao))
            << c.letra;
    EXPECT_TRUE(um("SELECT KARVO_PDV.DESCRICAO_SITUACAO(:v) FROM DUAL", QVariant()).isNull());

    EXPECT_EQ(um("SELECT KARVO_PDV.FORMAT_DATE_PDV(:v) FROM DUAL", "27/12/2026 22:10:05").toDateTime(),
              QDateTime(QDate(2026, 12, 27), QTime(22, 10, 5)));
    EXPECT_EQ(um("SELECT KARVO_PDV.FORMAT_DATE_PDV(:v) FROM DUAL", "27/12/2026").toDateTime(),
              QDateTime(QDate(2026, 12, 27), QTime(0, 0)));
    EXPECT_TRUE(um("SELECT KARVO_PDV.FORMAT_DATE_PDV(:v) FROM DUAL", QVariant()).isNull());
    try {
        um("SELECT KARVO_PDV.FORMAT_DATE_PDV(:v) FROM DUAL", "2026-12-27");
        // Reached only when the call returns; without it, an accepted year-first date would pass
        // unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const hostdb::Error& e) {
        EXPECT_EQ(e.code(), 1843);
    }
}

}  // namespace
