// KARVO_PDV.DATAVIGENCIANOTATECNICA on the demo plant: the most specific row
// wins, the environment letter in any case, no row is a date never reached.
#include "tests/support/paths.h"
#include "tests/support/temp_db.h"

#include <hostdb/hostdb.h>

#include <gtest/gtest.h>

#include <QDateTime>

namespace {

TEST(NotaTecnica, DataDeVigencia) {
    karvo_test::TempFolder dir;
    hostdb::OpenOptions o;
    o.demo = true;
    o.schemaDir = karvo_test::sourcePath("/platform/hostdb/schema");
    o.demoDir = karvo_test::sourcePath("/platform/hostdb/demo");
    auto session = hostdb::Session::open(dir.file("karvo.db"), o);
    struct Caso {
        const char* nota;
        int empresa;
        const char* modelo;
        double versao;
        const char* ambiente;
        QDate esperada;
    } casos[] = {
        {"2020.006", 1, "55", 1, "P", QDate(2021, 4, 5)},
        {"2020.006", 2, "55", 1, "P", QDate(2027, 3, 1)},   // the company's own row
        {"2020.006", 2, "55", 1, "p", QDate(2027, 3, 1)},
        {"2020.006", 2, "55", 1, "H", QDate(2021, 4, 5)},   // other environment: the general row
        {"2020.006", 2, "65", 1, "P", QDate(2021, 4, 5)},
        {"2020.005", 1, "55", 1.2, "H", QDate(2022, 10, 1)},
        {"2020.005", 1, "55", 1, "H", QDate(9999, 12, 31)},  // another version
        {"2099.001", 1, "55", 1, "P", QDate(9999, 12, 31)},  // no such note
    };
    for (const Caso& c : casos) {
        const QVariant d = session->scalar(
            "SELECT KARVO_PDV.DATAVIGENCIANOTATECNICA(:CODTECNICO, :EMPRESA, :MODELO_DOCUMENTO, :VERSAO, :AMBIENTE) "
            "AS DATA_VIGENCIA FROM DUAL",
            {{"CODTECNICO", c.nota}, {"EMPRESA", c.empresa}, {"MODELO_DOCUMENTO", c.modelo}, {"VERSAO", c.versao},
             {"AMBIENTE", c.ambiente}});
        EXPECT_EQ(d.toDateTime().date(), c.esperada) << c.nota << " " << c.empresa << " " << c.ambiente;
    }
}

}  // namespace
