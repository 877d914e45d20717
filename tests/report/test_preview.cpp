// The preview widget: zoom modes, page navigation, printing, what it paints.
#include "report/preview_widget.h"
#include "tests/report/sample.h"
#include "tests/support/temp_db.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace report;
using report_test::Listing;

namespace {

// Lays out 120 rows, which make three pages, and counts how often the detail band is printed. A
// count that stays at 120 shows that the pages were reused. The listing is declared before the
// preview and so outlives it.
struct ReportPreviewWidget : ::testing::Test {
    Listing listing{120};
    int detailPrints = 0;
    PreviewWidget preview;

    void SetUp() override {
        // The hook has to be in place before setDocument, because the layout made there is the one
        // it counts.
        listing.doc.detail().beforePrint = [this](Band&) { ++detailPrints; };
        preview.resize(800, 600);
        preview.show();
        preview.setDocument(listing.doc);
    }
};

// Dark pixels inside the page area of a grab: text was painted there.
int darkPixels(const QImage& image, const QRect& area) {
    int count = 0;
    // Clipping to the image keeps pixel() within its bounds; an area outside the image gives an
    // empty rectangle and a count of 0. QRect's bottom and right are the last pixels inside, hence
    // the <= in both loops. The limit of 100 leaves out the grey surround, whose level is 128.
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (qGray(image.pixel(x, y)) < 100) ++count;
    return count;
}

}  // namespace

TEST_F(ReportPreviewWidget, ZoomModes) {
    const int dead = preview.deadSpace();
    const int viewWidth = preview.viewport()->width();
    // Page width: the page and its dead space fill the width (the scroll bar aside).
    EXPECT_EQ(preview.zoomMode(), PreviewWidget::ZoomMode::PageWidth);
    const double pageWidthPx = 210 * preview.pixelsPerMm();
    EXPECT_LE(pageWidthPx + 2 * dead, viewWidth + 1);
    // The 30 pixels of slack leave room for a vertical scroll bar, whose width depends on the
    // style.
    EXPECT_GE(pageWidthPx + 2 * dead, viewWidth - 30);
    EXPECT_FALSE(preview.atBottom());  // a whole A4 is taller than the view

    // The spy starts after the first zoom was set, so it sees the three changes below: whole page,
    // 100 and 50 percent.
    QSignalSpy zoomed(&preview, &PreviewWidget::zoomChanged);
    preview.setZoomMode(PreviewWidget::ZoomMode::WholePage);
    EXPECT_LE(297 * preview.pixelsPerMm() + 2 * dead, preview.viewport()->height() + 1);
    EXPECT_EQ(preview.verticalScrollBar()->maximum(), 0);

    preview.setZoomPercent(100);
    EXPECT_EQ(preview.zoomMode(), PreviewWidget::ZoomMode::Percentage);
    EXPECT_EQ(preview.zoomPercent(), 100);
    // 100 percent is life size: dots per inch over 25.4 mm per inch, about 3.78 pixels per mm on a
    // 96 dpi screen.
    EXPECT_DOUBLE_EQ(preview.pixelsPerMm(), preview.logicalDpiX() / 25.4);
    preview.setZoomPercent(50);
    EXPECT_EQ(preview.zoomPercent(), 50);
    EXPECT_EQ(zoomed.count(), 3);
    // A percentage stays when the window changes size; page width follows it.
    preview.resize(600, 600);
    EXPECT_EQ(preview.zoomPercent(), 50);
    // Back in page width mode the scale must follow the window, so widening it from 600 to 1000
    // pixels enlarges the page.
    preview.setZoomMode(PreviewWidget::ZoomMode::PageWidth);
    const double before = preview.pixelsPerMm();
    preview.resize(1000, 600);
    EXPECT_GT(preview.pixelsPerMm(), before);
}

TEST_F(ReportPreviewWidget, NavigationTurnsPagesWithoutLayingOutAgain) {
    const int afterLayout = detailPrints;
    // The detail band's hook ran once for each of the 120 rows during the setup.
    EXPECT_EQ(afterLayout, 120);
    QSignalSpy pages(&preview, &PreviewWidget::pageChanged);
    QSignalSpy status(&preview, &PreviewWidget::statusChanged);
    EXPECT_EQ(preview.pageCount(), 3);
    EXPECT_EQ(preview.currentPage(), 1);
    preview.nextPage();
    EXPECT_EQ(preview.currentPage(), 2);
    EXPECT_EQ(preview.statusText(), "Página 2 de 3");
    preview.lastPage();
    preview.nextPage();  // stays on the last page
    EXPECT_EQ(preview.currentPage(), 3);
    preview.priorPage();
    EXPECT_EQ(preview.currentPage(), 2);
    preview.firstPage();
    preview.priorPage();
    EXPECT_EQ(preview.currentPage(), 1);
    // Page numbers out of range are brought back to the nearest page: 99 gives 3 and -4 gives 1.
    preview.goToPage(99);
    EXPECT_EQ(preview.currentPage(), 3);
    preview.goToPage(-4);
    EXPECT_EQ(preview.currentPage(), 1);
    // The pages reached were 2, 3, 2, 1, 3 and 1. Calling nextPage on the last page or priorPage
    // on the first changes nothing and sends no signal.
    EXPECT_EQ(pages.count(), 6);
    EXPECT_EQ(status.count(), 6);
    EXPECT_EQ(pages.takeLast().at(0).toInt(), 1);
    // Five steps from page 1 also run past the last page, and each grab forces a paint. Neither
    // turning nor painting may call the band's hook again.
    for (int i = 0; i < 5; ++i) {
        preview.nextPage();
        preview.grab();
    }
    EXPECT_EQ(detailPrints, afterLayout);
}

TEST_F(ReportPreviewWidget, ScrollingWithinThePage) {
    // At this zoom an A4 page is much taller than the 600 pixel window, so there is something to
    // scroll.
    preview.setZoomPercent(150);
    EXPECT_TRUE(preview.atTop());
    preview.scrollSteps(10);
    EXPECT_FALSE(preview.atTop());
    preview.scrollToBottom();
    EXPECT_TRUE(preview.atBottom());
    preview.scrollToTop();
    EXPECT_TRUE(preview.atTop());
    preview.scrollToBottom();
    preview.nextPage();  // a new page starts at its top
    EXPECT_TRUE(preview.atTop());
}

TEST_F(ReportPreviewWidget, PrintsFromThePreview) {
    karvo_test::TempFolder dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.file("preview.pdf"));
    report_test::PrinterDialogs dialogs;
    // Stands in for the user: it picks the current page and returns true to accept the dialog.
    dialogs.answer = [](QPrinter& p) {
        p.setPrintRange(QPrinter::CurrentPage);
        return true;
    };
    preview.goToPage(2);
    EXPECT_TRUE(preview.print(printer));
    EXPECT_EQ(dialogs.asked, 1);
    const QStringList pages = report_test::pdfPages(dir.file("preview.pdf"));
    ASSERT_EQ(pages.size(), 1);
    // Page 2 was current and starts with row 51, so the PDF holds that page alone.
    EXPECT_TRUE(pages[0].contains("Cliente 51"));
    // Printing uses the pages already laid out, so the hook count is still 120.
    EXPECT_EQ(detailPrints, 120);
}

// A sample report as the system prints them: logo, group header with labels,
// growing memo, a sub-report and a page footer. Painted in the preview, it
// shows its texts on the white page. With KARVO_REPORT_SAMPLES set to a
// folder, the picture and a PDF of it are kept there to be looked at.
TEST(ReportPreview, PaintsASampleReport) {
    MemoryPipeline orders({"ID", "PECUARISTA", "OBS"});
    orders.addRow({101, "João da Silva",
                   "Animais recebidos em boas condições. " + QString("Observação longa sobre o lote. ").repeated(6)});
    orders.addRow({102, "Maria Souza", "Sem ocorrências."});
    MemoryPipeline titles({"TITULO", "VENCIMENTO", "VALOR"});
    Document doc;
    doc.title = "Romaneio de Compra";
    doc.printDateTime = QDateTime(QDate(2024, 3, 5), QTime(9, 15));
    doc.setPipeline(&orders);
    QImage logo(120, 60, QImage::Format_RGB32);
    logo.fill(QColor(0x1f, 0x4e, 0x79));
    // The temporary painter ends with this statement, so the white box is finished before the logo
    // is handed to the report.
    QPainter(&logo).fillRect(20, 15, 80, 30, Qt::white);
    Band& header = doc.pageHeader();
    header.height = 18;
    header.addImage("Logo", {0, 0, 30, 15}, logo).imageMode = ImageMode::KeepAspect;
    Element& title = header.addLabel("Titulo", {40, 2, 150, 8}, "Romaneio de Compra");
    title.font.setPointSize(14);
    title.font.setBold(true);
    title.alignment = Qt::AlignRight;
    header.addLine("Linha", {0, 16, 190, 1});
    Group& group = doc.body().addGroup("Ordem", "ID");
    // A new page for each order gives the two pages asserted below.
    group.newPage = true;
    group.header.height = 12;
    group.header.addLabel("L_Ordem", {0, 0, 30, 5}, "Ordem Compra:").font.setBold(true);
    group.header.addField("Ordem", {32, 0, 20, 5}, "ID");
    group.header.addLabel("L_Pec", {60, 0, 25, 5}, "Pecuarista:").font.setBold(true);
    group.header.addField("Pec", {86, 0, 100, 5}, "PECUARISTA");
    group.header.addShape("Caixa", {0, 6, 190, 5}).fill = QColor(0xee, 0xee, 0xee);
    group.header.addLabel("L_Obs", {2, 6, 60, 5}, "Observações");
    doc.detail().height = 30;
    doc.detail().addMemo("Obs", {0, 0, 190, 4}).field = "OBS";
    // Placed under the memo, so a long remark pushes the titles down when it wraps to more lines.
    Element& sub = doc.detail().addSubReport("Vencimentos", {0, 8, 120, 5});
    Section& s = sub.subReport();
    s.pipeline = &titles;
    // Fills the titles for the order now printing. Amounts are 1000 * i + id, so order 101 gets
    // 1101, 2101 and 3101 with a sum of 6303, and the due dates run monthly from 5 April.
    s.beforeOpen = [&] {
        titles.clear();
        const int id = orders.value("ID").toInt();
        for (int i = 1; i <= 3; ++i)
            titles.addRow({QString("%1/%2").arg(id).arg(i), QDate(2024, 4, 5).addMonths(i - 1), 1000.0 * i + id});
    };
    s.columnHeader.height = 5;
    // Naming std::tuple in the first entry fixes the type for the other two. x is an int, and
    // braces do not allow narrowing it to the rectangle's double, hence the cast.
    for (auto [name, x, text] : {std::tuple{"H1", 0, "Número Título"}, {"H2", 40, "Vencimento"}, {"H3", 80, "Valor"}})
        s.columnHeader.addLabel(name, {double(x), 0, 35, 5}, text).font.setBold(true);
    s.detail.height = 5;
    s.detail.addField("T", {0, 0, 35, 5}, "TITULO");
    s.detail.addField("V", {40, 0, 35, 5}, "VENCIMENTO");
    s.detail.addField("Valor", {80, 0, 35, 5}, "VALOR", "#,0.00;-#,0.00").alignment = Qt::AlignRight;
    Variable& sum = s.addVariable("Soma", Variable::Kind::Sum, "VALOR");
    s.summary.height = 6;
    s.summary.addLine("LS", {80, 0, 35, 1});
    s.summary.addVariable("S", {80, 1, 35, 5}, sum, "#,0.00;-#,0.00").alignment = Qt::AlignRight;
    Band& footer = doc.pageFooter();
    footer.height = 8;
    footer.addLine("LF", {0, 0, 190, 1});
    footer.addLabel("Produto", {0, 2, 80, 5}, "Karvo - Sistemas Corporativos");
    footer.addLabel("L_Emissao", {85, 2, 15, 5}, "Emissão:");
    footer.addSystemField("Emissao", {100, 2, 40, 5}, SystemKind::PrintDateTime);
    footer.addSystemField("Pagina", {150, 2, 40, 5}, SystemKind::PageNofM, "Página %1 de %2").alignment =
        Qt::AlignRight;

    PreviewWidget preview;
    preview.resize(900, 1000);
    preview.show();
    preview.setDocument(doc);
    ASSERT_EQ(preview.pageCount(), 2);
    EXPECT_TRUE(preview.pages()->pages[0].findText("6.303,00"));
    // Grabbing the inner widget takes in the whole page, including what is scrolled out of view.
    const QImage shot = preview.widget()->grab().toImage();  // the whole page
    const double s2 = preview.pixelsPerMm();
    // Covers the page's full width but 250 of its 297 mm, so the page footer is not part of the
    // pixel count.
    const QRect page(preview.deadSpace(), preview.deadSpace(), int(210 * s2), int(250 * s2));
    // The page is white with text on it; the dead space around it is grey.
    EXPECT_EQ(shot.pixelColor(5, 5), QColor(0x80, 0x80, 0x80));
    // This point lies 3 pixels inside the page's left edge, within the margin where no band
    // prints, so it must be plain white.
    EXPECT_EQ(shot.pixelColor(page.left() + 3, page.top() + int(60 * s2)), QColor(Qt::white));
    EXPECT_GT(darkPixels(shot, page), 2000);

    const QString folder = qEnvironmentVariable("KARVO_REPORT_SAMPLES");
    // When the variable is unset the folder is empty and nothing is written. Otherwise mkpath
    // creates the folder with its parents, and the picture shows the visible part of the preview.
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        preview.grab().save(QDir(folder).filePath("preview.png"));
        writePdf(*preview.pages(), QDir(folder).filePath("sample.pdf"));
    }
}
