#pragma once
// A new host database with "Data_Base" attached through the data module, a
// table of cattle lots to list, and the scripted message and modal services.

#include "tests/support/host_fixture.h"

#include "framework/data_module/data_module_library.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <report/page.h>
#include <ui/dbgrid.h>
#include <ui/testing/script.h>

#include <QProcess>

#include <gtest/gtest.h>

#include <memory>

namespace reports_test {

class ReportsTest : public karvo_test::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        exec(
            "CREATE TABLE LOTE (CODIGO NUMBER(6) NOT NULL PRIMARY KEY, PECUARISTA VARCHAR2(60), "
            "ABATE DATE, CABECAS NUMBER(5), PESO NUMBER(15,3), OBS VARCHAR2(400))");
        query = std::make_unique<TQuery>();
        query->setDatabaseName("Data_Base");
        query->SQL().Add("SELECT CODIGO, PECUARISTA, ABATE, CABECAS, PESO, OBS FROM LOTE ORDER BY CODIGO");
        source = std::make_unique<TDataSource>();
        source->setDataSet(query.get());
    }
    void TearDown() override {
        source.reset();
        query.reset();
        HostTest::TearDown();
    }

    void addLots(int count) {
        session->begin();
        for (int i = 1; i <= count; ++i)
            exec("INSERT INTO LOTE VALUES (:c, :p, TO_DATE('10/05/2024', 'DD/MM/YYYY') + :d, :h, :w, :o)",
                 {{"c", i},
                  {"p", QStringLiteral("Pecuarista %1").arg(i)},
                  {"d", i % 30},
                  {"h", 10 + i % 7},
                  {"w", 4500.5 + i},
                  {"o", QStringLiteral("Lote %1").arg(i)}});
        session->commit();
    }

    // A grid over the query with the given column widths (pixels).
    std::unique_ptr<TDBGrid> grid(const std::vector<std::pair<const char*, int>>& columns) {
        auto g = std::make_unique<TDBGrid>();
        g->setDataSource(source.get());
        for (auto [field, width] : columns) {
            TColumn* c = g->Columns.Add();
            c->setFieldName(field);
            c->setWidth(width);
        }
        return g;
    }

    std::unique_ptr<TQuery> query;
    std::unique_ptr<TDataSource> source;
};

// The text of a PDF, page by page (form feeds between pages), without layout.
inline QStringList pdfPages(const QString& file) {
    QProcess p;
    p.start("pdftotext", {"-raw", file, "-"});
    p.waitForFinished(30000);
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QChar(0x0C));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

}  // namespace reports_test

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
