// Listings of grids: columns from the grid, the turn to landscape, columns
// that do not fit, alignment, the empty frame, and the PDF of a listing.
#include "framework/reports/listagem.h"
#include "framework/reports/preview.h"
#include "tests/framework/reports/reports_fixture.h"

#include "framework/forms/framework_dialogs.h"
#include <report/devices.h>
#include <report/preview_widget.h>

#include <QBuffer>

using namespace reports_test;

namespace {

// Gives the first thing an element printed on the page, or null when it printed nothing, so the
// callers assert the pointer before they read through it.
const report::PageItem* item(const report::Page& page, const QString& element) {
    auto items = page.byElement(element);
    return items.empty() ? nullptr : items.front();
}

// Keeps the order in which the items stand on the page, so comparing the result with a list checks
// the order of the columns as well as which ones were printed. A column left out of the listing
// shows up as a missing label.
QStringList headerLabels(const report::Page& page) {
    QStringList out;
    for (const report::PageItem& i : page.items)
        if (i.element.startsWith("QRLabelColuna")) out << i.text;
    return out;
}

}  // namespace

// Each case builds a new listing from its own grid over the same three rows, so a page turned to
// landscape in one case cannot carry over into the next.
TEST_F(ReportsTest, ListingColumnsFollowTheGridAndTurnTheWidePageLandscape) {
    addLots(3);
    const QString longName = QString::fromUtf8("Agropecuária Santa Rita do Passa Quatro e Região Ltda");
    // The query orders by CODIGO, so this long name is the second row printed. The end of the loop
    // relies on that when it takes index 1 of the second column's values.
    exec("UPDATE LOTE SET PECUARISTA = :n WHERE CODIGO = 2", {{"n", longName}});
    query->Open();
    // The widths decide the outcome. The narrow grid adds up to 340 pixels and stays upright; the
    // wide one, 760, needs landscape. The last adds up to 1080: its first four columns, 960 in
    // all, still fit on the turned page, and PESO is dropped whole instead of being squeezed in.
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int>> columns;
        bool landscape;
        QStringList labels;
    } cases[] = {
        {"narrow", {{"CODIGO", 60}, {"PECUARISTA", 200}, {"PESO", 80}}, false, {"CODIGO", "PECUARISTA", "PESO"}},
        {"wide",
         {{"CODIGO", 60}, {"PECUARISTA", 400}, {"ABATE", 100}, {"CABECAS", 80}, {"PESO", 120}},
         true,
         {"CODIGO", "PECUARISTA", "ABATE", "CABECAS", "PESO"}},
        {"wider than landscape",
         {{"CODIGO", 60}, {"PECUARISTA", 500}, {"ABATE", 100}, {"OBS", 300}, {"PESO", 120}},
         true,
         {"CODIGO", "PECUARISTA", "ABATE", "OBS"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = grid(c.columns);
        TF_Listagem5 listagem;
        listagem.CriaRelatorio(g.get());
        const report::Layout out = listagem.QuickRep1.layOut();
        ASSERT_EQ(out.pageCount(), 1);
        const report::Page& page = out.pages[0];
        // Millimetres of A4: 297 wide when turned, 210 upright.
        EXPECT_EQ(page.size.width(), c.landscape ? 297 : 210);
        EXPECT_EQ(headerLabels(page), c.labels);
        // The footer's page number stays at the right edge of the page.
        const report::PageItem* number = item(page, "QRSysData2");
        ASSERT_TRUE(number);
        // The right edge must follow the turn: about 287 in landscape and 200 upright, within half
        // a millimetre. A position fixed for the upright page would fail the two wide cases.
        EXPECT_NEAR(number->rect.right(), page.size.width() - 10, 0.5);
        // Fields stand under their labels; every row printed.
        const report::PageItem* label = page.findText("PECUARISTA");
        // Row 3 is looked for because row 2 no longer carries its generated name.
        const report::PageItem* value = page.findText("Pecuarista 3");
        ASSERT_TRUE(label && value);
        EXPECT_DOUBLE_EQ(label->rect.left(), value->rect.left());
        EXPECT_FALSE(page.findText("Pecuarista 1") == nullptr);
        // A text longer than its column shows the words that fit.
        const QString shown = page.byElement("QRDBText2")[1]->text;
        // PECUARISTA is 200 pixels wide in the narrow case and 400 or 500 in the others, so 300
        // tells the case that cuts the name from those that show it whole. The cut text must be a
        // true beginning of the name, not merely shorter.
        if (c.columns[1].second < 300) {
            EXPECT_TRUE(longName.startsWith(shown) && shown.size() < longName.size()) << shown.toStdString();
        } else {
            EXPECT_EQ(shown, longName);
        }
    }
}

TEST_F(ReportsTest, ListingAlignmentAndColumnsByKindOfGrid) {
    addLots(2);
    query->Open();
    auto g = grid({{"CODIGO", 60}, {"PECUARISTA", 200}, {"PESO", 80}, {"OBS", 100}});
    // A hidden last column and a centred first one are what the two generations treat differently,
    // so one grid serves both halves of the test.
    g->Columns[3]->setVisible(false);
    g->Columns[0]->setAlignment(taCenter);

    // A text that is not on the first page gives -1, which matches no Qt alignment, so a missing
    // text fails the comparison instead of passing by chance.
    auto alignOf = [](const report::Layout& out, const QString& text) {
        const report::PageItem* i = out.pages[0].findText(text);
        return i ? i->alignment & Qt::AlignHorizontal_Mask : -1;
    };

    // Generation 5: every column, numbers to the right.
    TF_Listagem5 l5;
    l5.CriaRelatorio(g.get());
    report::Layout out = l5.QuickRep1.layOut();
    EXPECT_EQ(headerLabels(out.pages[0]), QStringList({"CODIGO", "PECUARISTA", "PESO", "OBS"}));
    // Row 1 weighs 4500.5 + 1, printed with a decimal comma.
    EXPECT_EQ(alignOf(out, "4501,5"), Qt::AlignRight);
    EXPECT_EQ(alignOf(out, "Pecuarista 1"), Qt::AlignLeft);

    // Generation 2: visible columns, aligned as the grid aligns them.
    TF_Listagem l2;
    l2.CriaRelatorio(g.get());
    out = l2.QuickRep1.layOut();
    EXPECT_EQ(headerLabels(out.pages[0]), QStringList({"CODIGO", "PECUARISTA", "PESO"}));
    // Only the values take the centring of the grid column; the label above them stays at the
    // left.
    EXPECT_EQ(alignOf(out, "CODIGO"), Qt::AlignLeft);
    const report::PageItem* code = item(out.pages[0], "QRDBText1");
    ASSERT_TRUE(code);
    EXPECT_EQ(code->alignment & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    // View grids: the plain view lists hidden columns, the banded one does not;
    // text is right-aligned too.
    TcxGrid cx;
    auto* view = new TcxGridDBTableView(&cx);
    auto* banded = new TcxGridDBBandedTableView(&cx);
    // The cast gives both entries the same pointer type, without which the braced list could not
    // be looped over.
    for (TcxGridDBTableView* v : {view, static_cast<TcxGridDBTableView*>(banded)}) {
        v->setDataSource(source.get());
        for (const char* f : {"CODIGO", "PECUARISTA", "OBS"}) {
            TcxGridDBColumn* c = v->CreateColumn();
            c->setFieldName(f);
            c->setWidth(150);
        }
        v->Columns(2)->setVisible(false);
        // Only this column gets a caption of its own. Its label must show that caption, while the
        // others fall back to their field names.
        v->Columns(1)->setCaption(QString::fromUtf8("Pecuarista"));
    }
    TF_Listagem5 lv, lb;
    lv.CriaRelatorio(view);
    lb.CriaRelatorio(banded);
    const report::Layout ov = lv.QuickRep1.layOut(), ob = lb.QuickRep1.layOut();
    EXPECT_EQ(headerLabels(ov.pages[0]), QStringList({"CODIGO", "Pecuarista", "OBS"}));
    EXPECT_EQ(headerLabels(ob.pages[0]), QStringList({"CODIGO", "Pecuarista"}));
    // The row's number in the text makes this find a value and not the label, which reads just
    // "Pecuarista".
    EXPECT_EQ(alignOf(ov, "Pecuarista 2"), Qt::AlignRight);
}

TEST_F(ReportsTest, ListingWithoutRowsOrDataSetPrintsTheFrame) {
    query->Open();  // no rows
    auto withColumns = grid({{"CODIGO", 60}});
    // No source and no columns, against the other grid, which has both but finds no rows. The two
    // must give the same single upright page with title and page number.
    TDBGrid noSource;
    for (TDBGrid* g : {withColumns.get(), &noSource}) {
        TF_Listagem5 listagem;
        listagem.CriaRelatorio(g);
        listagem.QRLabel1->text = "Listagem Lotes";
        const report::Layout out = listagem.QuickRep1.layOut();
        ASSERT_EQ(out.pageCount(), 1);
        EXPECT_TRUE(out.pages[0].findText("Listagem Lotes"));
        EXPECT_TRUE(out.pages[0].findText(QString::fromUtf8("Página:")));
        EXPECT_EQ(out.pages[0].size.width(), 210);
    }
}

TEST_F(ReportsTest, ListBasesPreviewTheListingAndKeepTheGridRow) {
    addLots(120);
    query->Open();
    // Printing walks through all the rows. Starting from row 7 tells a cursor that was put back
    // from one merely left at the first or last row.
    query->setRecNo(7);
    auto g = grid({{"CODIGO", 60}, {"PECUARISTA", 200}, {"ABATE", 90}, {"PESO", 90}});
    // Filled in while the preview is open. If the preview never opened it would stay 0 and fail
    // the check for at least three pages.
    int pages = 0;
    expect().expectModal<TF_Preview>([&](TF_Preview& f) {
        pages = f.ppViewer1->pageCount();
        // The title must stand on every page, so the pages that contain it are as many as the
        // pages there are.
        EXPECT_EQ(f.ppViewer1->pages()->pagesWithText("Listagem Lotes").size(), size_t(pages));
        f.B_Sair->Click();
    });
    // Registered by linking the listings in.
    ASSERT_TRUE(fw::frameworkDialogs().Listagem5);
    fw::frameworkDialogs().Listagem5(g.get(), "Listagem Lotes");
    script->verify();
    EXPECT_GE(pages, 3);
    EXPECT_EQ(query->RecNo(), 7);
    // A listing that left the controls disabled would leave the user's grid frozen after the
    // preview closed.
    EXPECT_FALSE(query->ControlsDisabled());
    EXPECT_EQ(F_Preview, nullptr);
}

TEST_F(ReportsTest, ListingPdfHasTheTextsOfThePreviewPages) {
    addLots(100);
    query->Open();
    auto g = grid({{"CODIGO", 60}, {"PECUARISTA", 200}, {"ABATE", 90}, {"CABECAS", 60}, {"PESO", 90}});
    TF_Listagem5 listagem;
    listagem.CriaRelatorio(g.get());
    listagem.QRLabel1->text = QString::fromUtf8("Listagem Lotes de Abate");
    const report::Layout out = listagem.QuickRep1.layOut();
    const QString file = dir.file("listagem.pdf");
    // The PDF is written from the same layout whose texts are compared below, so a difference can
    // only come from the writing or the reading back.
    report::writePdf(out, file);
    const QStringList pdf = pdfPages(file);
    // Must stop the test on a mismatch, since the loop indexes both lists by the same page number.
    // If pdftotext could not run, the list is empty and the test ends here.
    ASSERT_EQ(pdf.size(), out.pageCount());
    for (int p = 0; p < out.pageCount(); ++p)
        for (const QString& text : out.pages[size_t(p)].texts())
            EXPECT_TRUE(pdf[p].contains(text)) << "page " << p + 1 << ": " << text.toStdString();
}

TEST_F(ReportsTest, FramesShowTheCompanyLogoTakenOnce) {
    // Company 1 is made anew without a logo and then chosen for the session, so the first layout
    // has none to find.
    exec("DELETE KARVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1");
    exec("INSERT INTO KARVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Frigorífico Modelo')");
    exec("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(1); END;");
    // One flat colour makes a single pixel enough to recognise the logo, and PNG loses nothing, so
    // the colour can be compared exactly.
    auto logo = [](Qt::GlobalColor color) {
        QImage image(40, 16, QImage::Format_RGB32);
        image.fill(color);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return png;
    };
    TF_Relatorio_Default listagem;
    EXPECT_TRUE(listagem.QuickRep1.layOut().pages[0].byElement("QRImage1").empty());  // no logo: the frame's own
    // With the tag back at 0 the next layout looks for the logo again. The third layout runs
    // without this reset, and that is why it keeps the red image.
    listagem.QRImage1Tag = 0;
    exec("UPDATE KARVO_FIS.EMPRESA SET LOGOTIPO = :l WHERE CODIGO_EMPRESA = 1", {{"l", logo(Qt::red)}});
    report::Layout out = listagem.QuickRep1.layOut();
    auto items = out.pages[0].byElement("QRImage1");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(out.imageOf(*items[0]).pixelColor(5, 5), QColor(Qt::red));
    // Taken once: a later change of the company's logo does not reach this report.
    exec("UPDATE KARVO_FIS.EMPRESA SET LOGOTIPO = :l WHERE CODIGO_EMPRESA = 1", {{"l", logo(Qt::blue)}});
    // This replaces the layout that the earlier items point into, so the image is looked up afresh
    // in the new one.
    out = listagem.QuickRep1.layOut();
    EXPECT_EQ(out.imageOf(*out.pages[0].byElement("QRImage1")[0]).pixelColor(5, 5), QColor(Qt::red));
}
