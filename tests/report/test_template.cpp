// Report definitions read from JSON templates.

#include "report/template.h"

#include <report/document.h>
#include <report/page.h>

#include <gtest/gtest.h>

namespace {

// Both GO rows stand next to each other, so grouping on UF breaks once and gives two groups, GO
// with 15.0 and MT with 7.0. A new row with another UF, or one that splits the GO pair, would
// change the footer count expected below.
report::MemoryPipeline vendas() {
    report::MemoryPipeline p({"UF", "CLIENTE", "VALOR"});
    p.addRow({"GO", "Ana", 10.0});
    p.addRow({"GO", "Bia", 5.0});
    p.addRow({"MT", "Caio", 7.0});
    return p;
}

TEST(Template, BuildsPageBandsGroupsVariablesAndSubReports) {
    report::MemoryPipeline dados = vendas();
    report::MemoryPipeline notas({"TEXTO"});
    notas.addRow({"nota única"});
    const QByteArray json = R"({
      "title": "Vendas", "page": {"width": 210, "height": 297, "landscape": true, "margins": [5, 6, 7, 8]},
      "font": {"family": "DejaVu Sans", "size": 8},
      "pipeline": "VENDAS",
      "pageHeader": {"height": 8, "elements": [{"kind": "label", "name": "t", "x": 0, "y": 0, "width": 80, "height": 6, "text": "Vendas por estado", "bold": true}]},
      "groups": [{"name": "g", "field": "UF",
        "header": {"height": 6, "elements": [{"kind": "field", "name": "uf", "x": 0, "y": 0, "width": 20, "height": 5, "field": "UF"}]},
        "footer": {"height": 6, "elements": [{"kind": "variable", "name": "tot", "x": 0, "y": 0, "width": 30, "height": 5, "variable": "SOMA", "align": "right"}]}}],
      "variables": [{"name": "SOMA", "kind": "sum", "field": "VALOR", "group": "g"}],
      "detail": {"height": 5, "elements": [{"kind": "field", "name": "cli", "x": 0, "y": 0, "width": 60, "height": 5, "field": "CLIENTE"}]},
      "summary": {"height": 10, "elements": [{"kind": "subreport", "name": "sub", "x": 0, "y": 0, "width": 100, "height": 5,
        "section": {"pipeline": "NOTAS", "detail": {"height": 5, "elements": [{"kind": "field", "name": "nota", "x": 0, "y": 0, "width": 60, "height": 5, "field": "TEXTO"}]}}}]},
      "pageFooter": {"height": 5, "elements": [{"kind": "system", "name": "pg", "x": 0, "y": 0, "width": 40, "height": 5, "system": "pageNofM"}]}
    })";
    // Declared after the pipelines because the resolver hands out their plain addresses: the rows
    // must still exist when layOut() runs.
    report::Document doc;
    report::loadTemplate(doc, json, [&](const QString& n) -> report::DataPipeline* {
        return n == "VENDAS" ? &dados : n == "NOTAS" ? &notas : nullptr;
    });
    EXPECT_EQ(doc.title, "Vendas");
    EXPECT_EQ(doc.page.orientation, report::Orientation::Landscape);
    EXPECT_DOUBLE_EQ(doc.page.leftMargin, 5);
    // The margins array is [5, 6, 7, 8]; its first entry lands in the left margin and its last in
    // the bottom one.
    EXPECT_DOUBLE_EQ(doc.page.bottomMargin, 8);
    EXPECT_TRUE(doc.element("t").font.bold());
    const report::Layout l = doc.layOut();
    // Fatal on purpose, since pages[0] is indexed right after it.
    ASSERT_EQ(l.pageCount(), 1);
    const QStringList t = l.pages[0].texts();
    // "nota única" comes from the sub-report's own pipeline, NOTAS, so finding it shows that the
    // nested section was resolved and laid out inside the summary band. Its accent is why the
    // strings go through fromUtf8.
    for (const char* s : {"Vendas por estado", "GO", "Ana", "Bia", "MT", "Caio", "nota única"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
    // the group's sum, once per state
    EXPECT_EQ(l.pages[0].byElement("tot").size(), 2u);
}

TEST(Template, RefusesWhatItCannotBuild) {
    report::MemoryPipeline dados = vendas();
    // Only VENDAS is known here; the null returned for "OUTRA" is what makes the third case fail.
    const auto resolve = [&](const QString& n) -> report::DataPipeline* { return n == "VENDAS" ? &dados : nullptr; };
    // The first two fail on the overall shape, text that does not parse and an array instead of an
    // object. The others parse but name something unknown, lack the sub-report's section, or give
    // a value of the wrong type or count, such as two margins instead of four.
    const char* casos[] = {
        "não é JSON",
        "[1, 2]",
        R"({"pipeline": "OUTRA"})",
        R"({"detail": {"elements": [{"kind": "botão"}]}})",
        R"({"detail": {"elements": [{"kind": "variable", "variable": "NENHUMA"}]}})",
        R"({"variables": [{"name": "V", "group": "NENHUM"}]})",
        R"({"detail": {"elements": [{"kind": "subreport", "name": "s"}]}})",
        R"({"detail": {"height": "alta"}})",
        R"({"page": {"margins": [1, 2]}})",
    };
    for (const char* c : casos) {
        // A new document for each case, so that whatever a refused load left behind cannot
        // influence the next one.
        report::Document doc;
        EXPECT_THROW(report::loadTemplate(doc, QByteArray(c), resolve), report::Error) << c;
    }
}

}  // namespace
