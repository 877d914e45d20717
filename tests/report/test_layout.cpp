// Laid-out pages: which texts land on which page and where.
#include "report/value_text.h"
#include "tests/report/sample.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QPainter>

#include <gtest/gtest.h>

using namespace report;
using report_test::Listing;

namespace {

// Tops (mm) of the items of an element on a page.
std::vector<double> tops(const Page& page, const QString& element) {
    // Keeps the order in which byElement returns the items. An element that printed nothing gives
    // an empty vector, so a size of 0 proves absence.
    std::vector<double> out;
    for (const PageItem* item : page.byElement(element)) out.push_back(item->rect.top());
    return out;
}

QStringList textsOf(const Page& page, const QString& element) {
    QStringList out;
    for (const PageItem* item : page.byElement(element)) out << item->text;
    return out;
}

}  // namespace

TEST(ReportLayout, ListingFlowsOverPagesWithHeadersFootersAndPageNofM) {
    Listing l(120);
    const Layout out = l.doc.layOut();
    // Body from 26 mm (margin 10, header 10, column header 6) to 279 mm (footer 8): 50 rows of 5 mm.
    ASSERT_EQ(out.pageCount(), 3);
    EXPECT_EQ(out.pages[0].byElement("CODIGO").size(), 50u);
    EXPECT_EQ(out.pages[2].byElement("CODIGO").size(), 20u);
    // This answer counts pages from 1, while the pages vector is indexed from 0: with 50 rows a
    // page, code 51 opens the second page, which is pages[1] but reported as 2.
    EXPECT_EQ(out.pagesWithText("51"), std::vector<int>{2});
    for (int p = 0; p < 3; ++p) {
        const Page& page = out.pages[size_t(p)];
        EXPECT_DOUBLE_EQ(page.findText("Listagem")->rect.top(), 10);
        EXPECT_DOUBLE_EQ(page.findText("Código")->rect.top(), 20);
        EXPECT_DOUBLE_EQ(page.byElement("CODIGO").front()->rect.top(), 26);
        // Page 1 already shows the total of 3, so this text cannot be settled until the last page
        // exists.
        EXPECT_EQ(textsOf(page, "Pagina"), QStringList{QString("%1 de 3").arg(p + 1)});
        // The footer band starts at 297 - 10 - 8 = 279 mm and the page number sits 2 mm inside it.
        // The short last page must give the same position, because the footer does not follow the
        // rows.
        EXPECT_DOUBLE_EQ(page.byElement("Pagina").front()->rect.top(), 281);
        EXPECT_EQ(textsOf(page, "Emissao"), QStringList{"05/03/2024 14:30"});
    }
    // The amounts rise by 10.5 a row, so row 120 shows 1260. It is the 20th row of page 3 and has
    // 19 rows of 5 mm above it: 26 + 95 = 121 mm.
    const PageItem* last = out.pages[2].findText("1.260,00");
    ASSERT_TRUE(last);
    EXPECT_DOUBLE_EQ(last->rect.left(), 140);  // left margin + 130
    EXPECT_DOUBLE_EQ(last->rect.top(), 26 + 19 * 5);
    // The mask compares the horizontal flag alone, so a vertical flag in the same value would not
    // matter.
    EXPECT_EQ(last->alignment & Qt::AlignRight, Qt::AlignRight);
    EXPECT_DOUBLE_EQ(out.pages[0].size.width(), 210);
    EXPECT_DOUBLE_EQ(out.pages[0].size.height(), 297);
}

TEST(ReportLayout, TitleOnceThenColumnHeaderAndSummaryAfterTheLastRow) {
    Listing l(3);
    l.doc.titleBand().height = 12;
    l.doc.titleBand().addLabel("T", {0, 0, 190, 10}, "Relação de clientes");
    l.doc.summary().height = 6;
    // The variable has to exist before the summary can print it, since addVariable on a band takes
    // it by reference.
    Variable& total = l.doc.body().addVariable("Total", Variable::Kind::Sum, "VALOR");
    l.doc.summary().addVariable("V_Total", {130, 0, 40, 5}, total, "#,0.00");
    const Layout out = l.doc.layOut();
    ASSERT_EQ(out.pageCount(), 1);
    const Page& p = out.pages[0];
    // The title band goes between page header and column header: the page header ends at 20 mm,
    // the title fills 20 to 32, the column header 32 to 38. The rows then start at 38 and the
    // summary follows the third one at 48 + 5 = 53.
    EXPECT_DOUBLE_EQ(p.findText("Relação de clientes")->rect.top(), 20);
    EXPECT_DOUBLE_EQ(p.findText("Código")->rect.top(), 32);
    EXPECT_EQ(tops(p, "CODIGO"), (std::vector<double>{38, 43, 48}));
    // 10.5 + 21 + 31.5 = 63.
    EXPECT_EQ(textsOf(p, "V_Total"), QStringList{"63,00"});
    EXPECT_DOUBLE_EQ(p.byElement("V_Total").front()->rect.top(), 53);
}

TEST(ReportLayout, EmptyDatasetStillPrintsOnePageFrame) {
    Listing l(0);
    l.doc.summary().height = 5;
    l.doc.summary().addLabel("Fim", {0, 0, 50, 5}, "Fim da listagem");
    const Layout out = l.doc.layOut();
    // Without rows the detail band prints nothing, yet the summary and the page footer still
    // appear, and the total in "1 de 1" counts this one page.
    ASSERT_EQ(out.pageCount(), 1);
    EXPECT_TRUE(out.pages[0].byElement("CODIGO").empty());
    EXPECT_TRUE(out.pages[0].findText("Fim da listagem"));
    EXPECT_EQ(textsOf(out.pages[0], "Pagina"), QStringList{"1 de 1"});
}

// Orders of two ranchers: groups by rancher, sums per group and report.
struct Grouped {
    // The document works on the address of rows, and the hook of "Grandes" captures this, so a
    // Grouped must stay where it was built: a copy would still read the rows of the first one.
    // Declared before doc, rows is also destroyed after it.
    MemoryPipeline rows{{"PECUARISTA", "ORDEM", "VALOR"}};
    Document doc;
    Group* group;
    Grouped() {
        rows.addRow({"Ana", 1, 100.0});
        rows.addRow({"Ana", 2, 50.25});
        rows.addRow({"Bruno", 3, 10.0});
        doc.setPipeline(&rows);
        doc.page.topMargin = doc.page.bottomMargin = 10;
        group = &doc.body().addGroup("G", "PECUARISTA");
        group->header.height = 6;
        group->header.addField("G_Nome", {0, 0, 80, 5}, "PECUARISTA");
        doc.detail().height = 5;
        doc.detail().addField("ORDEM", {10, 0, 20, 5}, "ORDEM");
        // Passing the group ties a variable to it, so it starts again with each rancher. "Total",
        // made without a group, runs through the whole report.
        Variable& sum = doc.body().addVariable("SomaGrupo", Variable::Kind::Sum, "VALOR", group);
        Variable& count = doc.body().addVariable("Qtde", Variable::Kind::Count, {}, group);
        Variable& total = doc.body().addVariable("Total", Variable::Kind::Sum, "VALOR");
        Variable& big = doc.body().addVariable("Grandes", Variable::Kind::Calc, {}, group);
        // The hook adds 1 for a row above 20 and keeps the running count in the variable itself.
        // Ana's 100 and 50.25 give 2, Bruno's 10 gives 0. An unset value counts as 0 through
        // toInt.
        big.onCalc = [this](Variable& v) { v.value = v.value.toInt() + (rows.value("VALOR").toDouble() > 20); };
        group->footer.height = 6;
        // A plain field in a footer must show the last row of the group that ends, although a
        // change of rancher can be noticed only by looking at the row after it.
        group->footer.addField("F_Ultima", {0, 0, 20, 5}, "ORDEM");
        group->footer.addVariable("F_Soma", {30, 0, 30, 5}, sum, "#,0.00");
        group->footer.addVariable("F_Qtde", {70, 0, 10, 5}, count);
        group->footer.addVariable("F_Grandes", {80, 0, 10, 5}, big);
        doc.summary().height = 6;
        doc.summary().addVariable("S_Total", {30, 0, 30, 5}, total, "#,0.00");
    }
};

TEST(ReportLayout, GroupHeadersFootersAndTheirSums) {
    Grouped g;
    const Layout out = g.doc.layOut();
    ASSERT_EQ(out.pageCount(), 1);
    const Page& p = out.pages[0];
    EXPECT_EQ(textsOf(p, "G_Nome"), (QStringList{"Ana", "Bruno"}));
    // Ana's header takes 10 to 16 mm, her two rows 16 to 26 and her footer 26 to 32, where Bruno's
    // header starts. His row then falls at 38 and his footer at 43.
    EXPECT_EQ(tops(p, "G_Nome"), (std::vector<double>{10, 32}));
    EXPECT_EQ(tops(p, "ORDEM"), (std::vector<double>{16, 21, 38}));
    // A footer shows its own group: the sum, the count and the last row.
    EXPECT_EQ(textsOf(p, "F_Soma"), (QStringList{"150,25", "10,00"}));
    EXPECT_EQ(textsOf(p, "F_Qtde"), (QStringList{"2", "1"}));
    EXPECT_EQ(textsOf(p, "F_Grandes"), (QStringList{"2", "0"}));  // computed by its hook, reset per group
    EXPECT_EQ(textsOf(p, "F_Ultima"), (QStringList{"2", "3"}));
    EXPECT_EQ(tops(p, "F_Soma"), (std::vector<double>{26, 43}));
    EXPECT_EQ(textsOf(p, "S_Total"), QStringList{"160,25"});
}

TEST(ReportLayout, GroupsStartOnNewPagesAndKeyFunctionsBreakGroups) {
    Grouped g;
    g.group->newPage = true;
    Layout out = g.doc.layOut();
    // Two groups give two pages: the first group does not leave an empty page in front of itself.
    ASSERT_EQ(out.pageCount(), 2);
    EXPECT_EQ(textsOf(out.pages[0], "G_Nome"), QStringList{"Ana"});
    EXPECT_EQ(textsOf(out.pages[1], "G_Nome"), QStringList{"Bruno"});
    EXPECT_DOUBLE_EQ(out.pages[1].findText("Bruno")->rect.top(), 10);
    EXPECT_TRUE(out.pages[1].findText("160,25"));

    // One group for all: the key function never changes.
    g.group->newPage = false;
    // The field is cleared so that the key function alone decides where a group ends. As it
    // returns the same value for both ranchers, the single footer sums 100 + 50.25 + 10.
    g.group->field.clear();
    g.group->key = [](DataPipeline&) { return QVariant(1); };
    out = g.doc.layOut();
    EXPECT_EQ(textsOf(out.pages[0], "F_Soma"), QStringList{"160,25"});
}

TEST(ReportLayout, KeepTogetherMovesAGroupThatWouldNotFit) {
    // 40 rows of 6 mm in groups of 10: a page of 277 mm holds 4 groups of 66 mm only partly.
    MemoryPipeline rows({"G", "N"});
    // Integer division makes the group number: rows 0 to 9 are group 0 and rows 30 to 39 are group
    // 3. Their sums are 45, 145, 245 and 345.
    for (int i = 0; i < 40; ++i) rows.addRow({i / 10, i});
    Document doc;
    doc.setPipeline(&rows);
    Group& group = doc.body().addGroup("G", "G");
    group.header.height = 6;
    group.header.addField("GH", {0, 0, 20, 5}, "G");
    doc.detail().height = 6;
    doc.detail().addField("N", {0, 0, 20, 5}, "N");
    Variable& sum = doc.body().addVariable("S", Variable::Kind::Sum, "N", &group);
    group.footer.height = 6;
    group.footer.addVariable("GF", {0, 0, 20, 5}, sum);

    group.keepTogether = true;
    const Layout out = doc.layOut();
    // With header, ten rows and footer a group takes 6 + 60 + 6 = 72 mm. Three of them end at 10 +
    // 216 = 226 mm, which leaves 61 mm before the bottom margin at 287, so the fourth group moves
    // to page 2 as a whole.
    ASSERT_EQ(out.pageCount(), 2);
    EXPECT_EQ(textsOf(out.pages[0], "GH"), (QStringList{"0", "1", "2"}));
    EXPECT_EQ(textsOf(out.pages[1], "GH"), QStringList{"3"});
    EXPECT_DOUBLE_EQ(out.pages[1].findText("3")->rect.top(), 10);
    // Footers printed again after the move still show their group's sum once.
    EXPECT_EQ(textsOf(out.pages[0], "GF"), (QStringList{"45", "145", "245"}));
    EXPECT_EQ(textsOf(out.pages[1], "GF"), QStringList{"345"});

    group.keepTogether = false;
    // Without the rule the fourth header stays on page 1 at 226 mm and the group's rows run over
    // the page end.
    const Layout split = doc.layOut();
    EXPECT_EQ(textsOf(split.pages[0], "GH"), (QStringList{"0", "1", "2", "3"}));

    // A group taller than a page cannot be kept together: it splits once moved.
    rows.clear();
    // Group 0 gets 5 rows and group 1 gets 55. At 6 mm a row the second needs 330 mm for its rows
    // alone, more than the 277 mm of an empty page.
    for (int i = 0; i < 60; ++i) rows.addRow({i < 5 ? 0 : 1, i});
    group.keepTogether = true;
    const Layout tall = doc.layOut();
    // Group 1 moves to page 2 once and then has to split there. If it were moved again for not
    // fitting, the layout would not get past it.
    ASSERT_EQ(tall.pageCount(), 3);
    EXPECT_EQ(textsOf(tall.pages[0], "GH"), QStringList{"0"});
    EXPECT_EQ(textsOf(tall.pages[1], "GH"), QStringList{"1"});
    // The rows of group 1 hold 5 to 59, so the footer on page 3 shows 64 * 55 / 2 = 1760, the sum
    // across the page break.
    EXPECT_EQ(textsOf(tall.pages[2], "GF"), QStringList{QString::number((5 + 59) * 55 / 2)});
}

// Orders with their titles in a sub-report of the detail band, reopened per order.
struct MasterDetail {
    // orders drives the document, allTitles is the full store, and titles is the small set that
    // the sub-report reads, refilled for each order. The hook captures this, so the object must
    // not be copied or moved after construction.
    MemoryPipeline orders{{"ID"}};
    MemoryPipeline allTitles{{"ORDEM", "TITULO", "VALOR"}};
    MemoryPipeline titles{{"TITULO", "VALOR"}};
    Document doc;
    Element* sub;
    int opened = 0;
    MasterDetail() {
        orders.addRow({1});
        orders.addRow({2});
        allTitles.addRow({1, "T-1a", 10.0});
        allTitles.addRow({1, "T-1b", 20.0});
        allTitles.addRow({2, "T-2a", 5.0});
        doc.setPipeline(&orders);
        Band& d = doc.detail();
        d.height = 30;
        d.addField("Ordem", {0, 0, 30, 5}, "ID");
        d.addLabel("L_Venc", {0, 6, 30, 5}, "Vencimentos:");
        // The band's design distances matter later: the sub-report ends at 11 mm, the label below
        // starts 2 mm further at 13, and the band ends at 30, which is 17 mm below the top of that
        // label.
        sub = &d.addSubReport("SubTitulos", {40, 6, 100, 5});
        d.addLabel("Abaixo", {0, 13, 50, 5}, "Análise da Compra");
        Section& s = sub->subReport();
        s.pipeline = &titles;
        // Runs before the sub-report reads its rows, while orders stands on the current master
        // row. Without the clear, order 2 would also list the titles of order 1. The first()
        // rewinds allTitles, which the previous call left at its end.
        s.beforeOpen = [this] {
            ++opened;
            titles.clear();
            const QVariant id = orders.value("ID");
            for (allTitles.first(); !allTitles.eof(); allTitles.next())
                if (allTitles.value("ORDEM") == id)
                    titles.addRow({allTitles.value("TITULO"), allTitles.value("VALOR")});
        };
        s.columnHeader.height = 5;
        s.columnHeader.addLabel("H_Titulo", {0, 0, 30, 5}, "Número Título");
        s.detail.height = 5;
        s.detail.addField("Titulo", {0, 0, 30, 5}, "TITULO");
        // The sum belongs to the sub-report's section and starts again at each opening, giving 30
        // for order 1 and 5 for order 2.
        Variable& sum = s.addVariable("SomaTitulos", Variable::Kind::Sum, "VALOR");
        s.summary.height = 5;
        s.summary.addVariable("S_Soma", {30, 0, 30, 5}, sum, "#,0.00");
    }
};

TEST(ReportLayout, SubReportReopensPerMasterRowAndPushesTheBandBelow) {
    MasterDetail m;
    // What prints below a sub-report sees its sums for this master row only.
    m.doc.element("Abaixo").beforePrint = [&](Element& e) {
        e.text = "Total " + formatValue(m.doc.findVariable("SomaTitulos")->value, "#,0.00");
    };
    const Layout out = m.doc.layOut();
    EXPECT_EQ(m.opened, 2);
    ASSERT_EQ(out.pageCount(), 1);
    const Page& p = out.pages[0];
    EXPECT_EQ(textsOf(p, "Titulo"), (QStringList{"T-1a", "T-1b", "T-2a"}));
    EXPECT_EQ(textsOf(p, "S_Soma"), (QStringList{"30,00", "5,00"}));
    // Order 1 at 10 mm: the label beside the sub-report shares its first line (16 mm),
    // header 16, titles 21 and 26, summary 31; the label below follows 2 mm after.
    EXPECT_DOUBLE_EQ(p.findText("Vencimentos:")->rect.top(), 16);
    EXPECT_EQ(tops(p, "H_Titulo").front(), 16);
    // The sub-report element leaves no item of its own; its place shows in what its bands print.
    EXPECT_EQ(tops(p, "SubTitulos").size(), 0u);
    // Order 2 starts at 55 mm, so its sub-report opens at 61 and its single title follows the 5 mm
    // column header at 66.
    EXPECT_EQ(tops(p, "Titulo"), (std::vector<double>{21, 26, 66}));
    EXPECT_EQ(tops(p, "S_Soma").front(), 31);
    // The sub-report was designed 5 mm high and fills 20 (16 to 36), so what lies below moves down
    // 15 mm: 10 + 13 + 15 = 38.
    EXPECT_EQ(tops(p, "Abaixo").front(), 38);
    EXPECT_EQ(textsOf(p, "Abaixo"), (QStringList{"Total 30,00", "Total 5,00"}));
    // The band ends 17 mm below its sub-report (30 - 13 design): order 2 at 55.
    EXPECT_EQ(tops(p, "Ordem"), (std::vector<double>{10, 55}));
    // Positions inside a sub-report count from its own left edge: margin 10 + 40 + 0.
    EXPECT_DOUBLE_EQ(p.findText("Número Título")->rect.left(), 50);

    m.sub->visible = false;
    const Layout hidden = m.doc.layOut();
    EXPECT_TRUE(hidden.pages[0].byElement("Titulo").empty());
    // With the sub-report hidden the label stays at its design place, 10 + 13 mm.
    EXPECT_EQ(tops(hidden.pages[0], "Abaixo").front(), 23);  // hidden: nothing moves
}

TEST(ReportLayout, SubReportRunningOverAPageRepeatsItsColumnHeader) {
    MasterDetail m;
    m.allTitles.clear();
    // All 70 titles belong to order 1, so order 2 opens an empty sub-report. Page 1 has room for
    // 53 titles between 21 and 287 mm and the other 17 go to page 2.
    for (int i = 0; i < 70; ++i) m.allTitles.addRow({1, QString("T%1").arg(i), 1.0});
    const Layout out = m.doc.layOut();
    ASSERT_EQ(out.pageCount(), 2);
    EXPECT_EQ(tops(out.pages[1], "H_Titulo").front(), 10);  // then order 2's own header
    EXPECT_DOUBLE_EQ(out.pages[1].byElement("Titulo").front()->rect.top(), 15);
    EXPECT_EQ(out.pages[0].byElement("Titulo").size() + out.pages[1].byElement("Titulo").size(), 70u);
    // The sum carries on over the page break and prints once, after the last title.
    EXPECT_EQ(out.pagesWithText("70,00"), std::vector<int>{2});
}

TEST(ReportLayout, GrowingMemoPushesWhatIsBelowAndSplitsAcrossPages) {
    MemoryPipeline rows({"ID", "DESCRICAO"});
    rows.addRow({1, "curta"});
    // 99 lines of "linha" and a last "fim" make 100 lines, so finding "fim" proves that the memo
    // was printed to its end.
    rows.addRow({2, QString("linha\n").repeated(99) + "fim"});
    rows.addRow({3, "depois"});
    Document doc;
    doc.setPipeline(&rows);
    Band& d = doc.detail();
    d.height = 10;
    d.addField("ID", {0, 0, 10, 4}, "ID");
    // The design leaves 1 mm between the memo's bottom (4) and the label (5), and 6 mm between the
    // memo's bottom and the band's end (10). Both gaps must survive the memo's growth and are
    // checked on page 2.
    Element& memo = d.addMemo("Memo", {20, 0, 100, 4});
    memo.field = "DESCRICAO";
    d.addLabel("Rodape", {20, 5, 100, 4}, "--");

    const Layout out = doc.layOut();
    const Page& p1 = out.pages[0];
    // A one-line memo keeps the band as designed.
    EXPECT_EQ(tops(p1, "ID"), (std::vector<double>{10, 20}));
    EXPECT_EQ(tops(p1, "Rodape").front(), 15);
    // The 100-line memo starts at 20 mm and runs over to page 2, line by line.
    ASSERT_EQ(out.pageCount(), 2);
    const QStringList lines1 = textsOf(p1, "Memo"), lines2 = textsOf(out.pages[1], "Memo");
    EXPECT_EQ(lines1.size() + lines2.size(), 102);  // with "curta" and "depois"
    // How many lines fit depends on the font's metrics, so the test sets a bound instead of an
    // exact number. The next check makes sure that the last line ends above the bottom margin at
    // 297 - 10 = 287 mm.
    EXPECT_GT(lines1.size(), 60);
    EXPECT_LT(p1.byElement("Memo").back()->rect.bottom(), 287 + 1e-6);
    EXPECT_DOUBLE_EQ(out.pages[1].byElement("Memo").front()->rect.top(), 10);
    const PageItem* end = out.pages[1].findText("fim");
    ASSERT_TRUE(end);
    // The last line must keep a full line's height and not be cut to what is left of the memo.
    EXPECT_GT(end->rect.height(), 2.5);
    // What is below the memo moves with it, onto page 2, and the next row follows.
    ASSERT_EQ(out.pages[1].byElement("Rodape").size(), 2u);  // rows 2 and 3
    EXPECT_NEAR(out.pages[1].byElement("Rodape").front()->rect.top(), end->rect.bottom() + 1, 1e-6);
    EXPECT_NEAR(out.pages[1].findText("depois")->rect.top(), end->rect.bottom() + 6, 1e-6);

    // Word wrap at the memo's width.
    rows.clear();
    rows.addRow({1, QString("palavra ").repeated(40)});
    const Layout wrapped = doc.layOut();
    const QStringList lines = textsOf(wrapped.pages[0], "Memo");
    EXPECT_GT(lines.size(), 3);
    // Wrapping may drop or keep the space at a line's end, so both sides are simplified before
    // they are compared. This shows that no word is lost or printed twice.
    EXPECT_EQ(lines.join(' ').simplified(), QString("palavra ").repeated(40).simplified());
}

TEST(ReportLayout, KeepTogetherBandMovesInsteadOfSplitting) {
    MemoryPipeline rows({"T"});
    // Each memo has nine lines, "l1" first and a numbered "fim" last, so both ends of a band can
    // be recognised on a page.
    for (int i = 0; i < 50; ++i) rows.addRow({QString("l1\nl2\nl3\nl4\nl5\nl6\nl7\nl8\nfim%1").arg(i)});
    Document doc;
    doc.setPipeline(&rows);
    doc.detail().height = 4;
    doc.detail().keepTogether = true;
    Element& memo = doc.detail().addMemo("M", {0, 0, 100, 4});
    memo.field = "T";
    const Layout out = doc.layOut();
    for (const Page& page : out.pages) {
        const QStringList t = page.texts();
        // A band that moves as a whole brings its first and last line to the same page, so the two
        // counts agree. The first page would show a surplus of "l1" if its last band were split.
        EXPECT_EQ(t.count("l1"), t.filter(QRegularExpression("^fim")).size());
    }
}

TEST(ReportLayout, BeforePrintHooksSetTextsHideMoveResizeAndSkip) {
    Listing l(4);
    int documentHooks = 0;
    l.doc.beforePrint = [&](Document& d) {
        ++documentHooks;
        d.element("Titulo").text = "Empresa: 1 - Frigorífico";
    };
    // The band's hook runs for each row before the band is placed, so its visibility and height
    // count for that row. It sets both on each call, so no row depends on what an earlier one left
    // behind.
    l.doc.detail().beforePrint = [&](Band& b) {
        const int code = l.rows.value("CODIGO").toInt();
        b.visible = code != 2;  // skip row 2
        b.height = code == 3 ? 12 : 5;  // row 3 is taller
    };
    Element& name = *l.doc.find("NOME");
    name.beforePrint = [&](Element& e) {
        const int code = l.rows.value("CODIGO").toInt();
        e.visible = code != 4;  // hide the name of row 4
        // moveLeft shifts the rectangle and keeps its width; the position counts from the left
        // margin, so 60 prints at 70 mm.
        e.rect.moveLeft(code == 3 ? 60 : 25);  // move it on row 3
    };
    l.doc.find("VALOR")->beforePrint = [&](Element& e) {
        // With the text cleared, the field prints its value in the format chosen here: row 1 shows
        // 10.5 as "10,5", the others get two decimals.
        e.text.clear();
        e.displayFormat = l.rows.value("CODIGO").toInt() == 1 ? "0.0" : "#,0.00";
    };
    const Layout out = l.doc.layOut();
    const Page& p = out.pages[0];
    EXPECT_EQ(documentHooks, 1);
    EXPECT_TRUE(p.findText("Empresa: 1 - Frigorífico"));
    EXPECT_EQ(textsOf(p, "CODIGO"), (QStringList{"1", "3", "4"}));
    // The skipped row 2 takes no space, so row 3 follows row 1 at 31 mm. Row 3 is 12 mm high and
    // pushes row 4 to 43.
    EXPECT_EQ(tops(p, "CODIGO"), (std::vector<double>{26, 31, 43}));
    EXPECT_EQ(textsOf(p, "NOME"), (QStringList{"Cliente 1", "Cliente 3"}));
    EXPECT_DOUBLE_EQ(p.findText("Cliente 3")->rect.left(), 70);
    EXPECT_EQ(textsOf(p, "VALOR"), (QStringList{"10,5", "31,50", "42,00"}));
}

TEST(ReportLayout, LandscapeAndCustomPageSizes) {
    Listing l(60);
    l.doc.page.orientation = Orientation::Landscape;
    // Landscape swaps the sides, and the margins come off the long one: 297 - 20 = 277.
    EXPECT_DOUBLE_EQ(l.doc.page.printableWidth(), 277);
    Layout out = l.doc.layOut();
    EXPECT_TRUE(out.landscape);
    EXPECT_DOUBLE_EQ(out.pages[0].size.width(), 297);
    EXPECT_DOUBLE_EQ(out.pages[0].size.height(), 210);
    // Body 26..192 mm: 33 rows a page.
    ASSERT_EQ(out.pageCount(), 2);
    // (192 - 26) / 5 gives 33 whole rows, which leaves 27 of the 60 for page 2.
    EXPECT_EQ(out.pages[0].byElement("CODIGO").size(), 33u);
    EXPECT_DOUBLE_EQ(out.pages[0].byElement("Pagina").front()->rect.top(), 194);

    // A fresh PageSetup takes back the landscape setting before the custom size is set.
    l.doc.page = PageSetup{};
    l.doc.page.width = 100;
    l.doc.page.height = 150;
    l.doc.page.leftMargin = 5;
    out = l.doc.layOut();
    EXPECT_DOUBLE_EQ(out.pages[0].size.width(), 100);
    EXPECT_DOUBLE_EQ(out.pages[0].findText("Código")->rect.left(), 5);
}

TEST(ReportLayout, ImagesFromBlobsShapesAndAutoSize) {
    QImage logo(200, 100, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");

    MemoryPipeline rows({"LOGO"});
    rows.addRow({png});
    Document doc;
    doc.setPipeline(&rows);
    Band& h = doc.pageHeader();
    h.height = 20;
    Element& fixed = h.addImage("Logo", {0, 0, 40, 40});
    fixed.imageMode = ImageMode::KeepAspect;
    EXPECT_TRUE(fixed.loadImage(png));
    // A failed load returns false and keeps the picture loaded before; the 2:1 rectangle checked
    // below depends on that.
    EXPECT_FALSE(fixed.loadImage("not a picture"));
    h.addLine("Linha", {0, 18, 190, 1}, LineKind::Top);
    doc.detail().height = 20;
    doc.detail().addImage("LogoCampo", {0, 0, 30, 15}).field = "LOGO";
    doc.detail().addShape("Caixa", {100, 0, 50, 10}).fill = Qt::yellow;
    Element& sized = doc.detail().addLabel("Auto", {100, 12, 80, 5}, "Total");
    sized.autoSize = true;
    sized.alignment = Qt::AlignRight;

    const Layout out = doc.layOut();
    const Page& p = out.pages[0];
    const PageItem* image = p.byElement("Logo").front();
    EXPECT_EQ(image->kind, PageItem::Kind::Image);
    // The 200 x 100 picture shrinks to 40 x 20 mm and is centred with 10 mm above it: 10 + 10 =
    // 20. Its box is taller than the 20 mm header, yet the detail band still starts at 30.
    EXPECT_EQ(image->rect, QRectF(10, 20, 40, 20));  // 2:1 picture centred in a 40x40 box
    // A line of kind Top is the upper edge of its box, so its rectangle has no height and lies at
    // 10 + 18 mm.
    EXPECT_EQ(p.byElement("Linha").front()->rect, QRectF(10, 28, 190, 0));
    const PageItem* bound = p.byElement("LogoCampo").front();
    EXPECT_EQ(out.imageOf(*bound).size(), QSize(200, 100));
    EXPECT_EQ(out.images.size(), 2u);  // each picture once
    EXPECT_EQ(bound->rect, QRectF(10, 30, 30, 15));
    EXPECT_EQ(p.byElement("Caixa").front()->kind, PageItem::Kind::Rectangle);
    const PageItem* autoSized = p.findText("Total");
    EXPECT_GT(autoSized->rect.width(), 3);
    EXPECT_LT(autoSized->rect.width(), 15);
    // Auto-size shrinks the box to the text, and right alignment keeps the right edge in place: 10
    // + 100 + 80 = 190.
    EXPECT_DOUBLE_EQ(autoSized->rect.right(), 190);
}

TEST(ReportLayout, MistakesInTheDefinitionAreReported) {
    Listing l(2);
    // Adding a field with an unknown name is accepted; the error comes when the layout looks for
    // it in the rows.
    l.doc.detail().addField("Errado", {0, 0, 10, 4}, "NAO_EXISTE");
    EXPECT_THROW(l.doc.layOut(), Error);
    EXPECT_THROW(l.doc.element("Ninguem"), Error);
    Document noData;
    noData.detail().height = 5;
    noData.detail().addField("F", {0, 0, 10, 4}, "X");
    // A field without a pipeline to read from is an error too, not an empty text.
    EXPECT_THROW(noData.layOut(), Error);
}
