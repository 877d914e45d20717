// PDF files and printing, read back with pdftotext.
#include "report/devices.h"
#include "tests/report/sample.h"
#include "tests/support/temp_db.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QPrinter>

#include <gtest/gtest.h>

using namespace report;
using report_test::Listing;
using report_test::pdfPageCount;
using report_test::pdfPages;

TEST(ReportPdf, WritesRealTextOnEveryPage) {
    karvo_test::TempFolder dir;
    // At the default detail height 50 rows fit on a page, so 120 rows make pages of 50, 50 and 20.
    Listing l(120);
    // Letters outside ASCII must come back from the PDF as the same characters.
    l.doc.detail().addLabel("Acento", {60, 0, 30, 4}, "Ação ü");
    const Layout out = l.doc.layOut();
    const QString file = dir.file("listagem.pdf");
    writePdf(out, file);
    // The page counts are asserted, since the checks below index the pages and would read past the
    // end of a shorter list.
    ASSERT_EQ(pdfPageCount(file), 3);
    const QStringList pages = pdfPages(file);
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains("Listagem"));
    EXPECT_TRUE(pages[0].contains("Cliente 50"));
    EXPECT_FALSE(pages[0].contains("Cliente 51"));
    EXPECT_TRUE(pages[1].contains("Cliente 51"));
    // The last row's value, 120 * 10.5 = 1260, in the Brazilian format.
    EXPECT_TRUE(pages[2].contains("1.260,00"));
    EXPECT_TRUE(pages[2].contains("3 de 3"));
    EXPECT_TRUE(pages[0].contains("Emissão:"));
    EXPECT_TRUE(pages[0].contains("Ação ü"));
    // The text of the PDF is the text of the laid-out page, line by line.
    for (const QString& t : out.pages[1].texts()) EXPECT_TRUE(pages[1].contains(t)) << t.toStdString();
}

TEST(ReportPdf, LandscapePageSizeAndUnwritableFile) {
    karvo_test::TempFolder dir;
    Listing l(5);
    l.doc.page.orientation = Orientation::Landscape;
    const QString file = dir.file("paisagem.pdf");
    writePdf(l.doc.layOut(), file);
    QProcess info;
    info.start("pdfinfo", {file});
    info.waitForFinished();
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    // A4 on its side is 297 x 210 mm, or 841.89 x 595.28 points; the pattern takes 841 or 842,
    // with or without decimals.
    EXPECT_TRUE(text.contains(QRegularExpression("Page size:\\s+84[12][.0-9]* x 595[.0-9]* pts")))
        << text.toStdString();

    // The folder does not exist: writePdf raises and does not create it.
    EXPECT_THROW(writePdf(l.doc.layOut(), dir.file("nao/existe/x.pdf")), Error);
}

// The page box is the page's size to a hundredth of a point, and rewriting
// it keeps the file where and as it was (a private file stays private).
TEST(ReportPdf, ThePageBoxIsExactAndTheFileKeepsItsMode) {
    karvo_test::TempFolder dir;
    Listing l(5);
    // 180 mm are 180 / 25.4 * 72 = 510.236 points, which the page box must give as 510.24.
    l.doc.page.width = 180;
    l.doc.page.height = 180;
    const QString file = dir.file("custom.pdf");
    {
        // The file is made beforehand, open to its owner only, and closed at the end of the block,
        // so writePdf meets an existing file whose mode it could lose.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    writePdf(l.doc.layOut(), file);
    QProcess info;
    info.start("pdfinfo", {file});
    info.waitForFinished();
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QRegularExpression("Page size:\\s+510.24 x 510.24 pts"))) << text.toStdString();
    const QFileDevice::Permissions outros = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther;
    // Not one of the group's or the others' bits may have been added.
    EXPECT_FALSE(QFile(file).permissions() & outros);
    // The text must still be readable once the page box has been rewritten.
    EXPECT_EQ(pdfPages(file).size(), 1);
}

// Several layouts written at once: each file holds its own pages and sizes,
// its text and title, and an unwritable file is named in the error.
TEST(ReportPdf, SeveralLayoutsWrittenAtOnceAreEachTheirOwnFile) {
    karvo_test::TempFolder dir;
    Listing longa(120), curta(5);
    curta.doc.page.width = 180;
    curta.doc.page.height = 180;
    // This label is added to the short listing only, so its text tells the two files apart below.
    curta.doc.detail().addLabel("Acento", {60, 0, 30, 4}, "Ação ü");
    const Layout a = longa.doc.layOut(), b = curta.doc.layOut();
    Layout vazio;
    vazio.title = "Vazio";
    const QStringList files{dir.file("a.pdf"), dir.file("b.pdf"), dir.file("vazio.pdf"), dir.file("a2.pdf")};
    // Layouts and files are paired by position. The long layout is given twice, to be written to
    // two files in the same call.
    writePdfs({&a, &b, &vazio, &a}, files);
    EXPECT_EQ(pdfPageCount(files[0]), 3);
    EXPECT_EQ(pdfPageCount(files[1]), 1);
    EXPECT_EQ(pdfPageCount(files[2]), 1) << "a layout without pages gets the blank page of writePdf";
    // Both files made from the one layout must hold the same text, page by page.
    EXPECT_EQ(pdfPages(files[0]), pdfPages(files[3]));
    const QStringList pa = pdfPages(files[0]), pb = pdfPages(files[1]);
    ASSERT_EQ(pa.size(), 3);
    EXPECT_TRUE(pa[2].contains("3 de 3"));
    EXPECT_FALSE(pa.join("").contains("Ação ü"));
    ASSERT_EQ(pb.size(), 1);
    EXPECT_TRUE(pb[0].contains("Ação ü"));
    writePdf(b, dir.file("b1.pdf"));
    EXPECT_EQ(pb, pdfPages(dir.file("b1.pdf"))) << "as writePdf writes it";
    // Removed so that the count of files below covers just the four of writePdfs.
    QFile::remove(dir.file("b1.pdf"));
    QProcess info;
    info.start("pdfinfo", {files[1]});
    info.waitForFinished();
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QRegularExpression("Page size:\\s+510.24 x 510.24 pts"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("Title:\\s+" + QRegularExpression::escape(b.title))))
        << text.toStdString();
    // Hidden files are listed too, so a leftover working file would be counted even if its name
    // began with a dot.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 4) << "no working file is left";

    try {
        // The first file could be written and only the second cannot: its folder is missing. The
        // first must not appear either.
        writePdfs({&a, &b}, {dir.file("c.pdf"), dir.file("nao/existe/d.pdf")});
        ADD_FAILURE() << "an unwritable file must raise";
    } catch (const Error& e) {
        EXPECT_TRUE(QString(e.what()).contains("d.pdf")) << e.what();
    }
    EXPECT_FALSE(QFile::exists(dir.file("c.pdf"))) << "nothing is written when a file cannot be";
}

namespace {

// A printer that writes a PDF, and a print dialog scripted by the test.
struct ReportPrint : ::testing::Test {
    // Declared first and so destroyed last: the folder outlives the printer that writes into it.
    karvo_test::TempFolder dir;
    QPrinter printer{QPrinter::HighResolution};
    // Takes over the message service for the whole test, so a print dialog is answered by the test
    // and asked counts it.
    report_test::PrinterDialogs dialogs;

    void SetUp() override {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.file("impresso.pdf"));
    }
    QStringList printed() { return pdfPages(dir.file("impresso.pdf")); }
};

}  // namespace

TEST_F(ReportPrint, WithoutDialogPrintsTheRangeAndCopies) {
    // The listing is a temporary that is gone after this statement; the layout is printed without
    // it.
    const Layout out = Listing(120).doc.layOut();
    PrintOptions options;
    options.fromPage = 2;
    options.toPage = 3;
    options.copies = 2;
    EXPECT_TRUE(print(out, printer, options));
    EXPECT_EQ(dialogs.asked, 0);
    const QStringList pages = printed();
    // Two pages in two copies make four, and the copies come one after the other: 2, 3, 2, 3 and
    // not 2, 2, 3, 3.
    ASSERT_EQ(pages.size(), 4);
    EXPECT_TRUE(pages[0].contains("2 de 3"));
    EXPECT_TRUE(pages[1].contains("3 de 3"));
    EXPECT_TRUE(pages[2].contains("2 de 3"));
}

TEST_F(ReportPrint, DialogChoosesTheRangeOrCancels) {
    const Layout out = Listing(120).doc.layOut();
    // Stands for the user's choice: the range is set on the printer, while the options name no
    // pages.
    dialogs.answer = [](QPrinter& p) {
        p.setPrintRange(QPrinter::PageRange);
        p.setFromTo(3, 3);
        return true;
    };
    PrintOptions options;
    options.dialog = true;
    EXPECT_TRUE(print(out, printer, options));
    EXPECT_EQ(dialogs.asked, 1);
    QStringList pages = printed();
    ASSERT_EQ(pages.size(), 1);
    // The page keeps its number in the whole report, though it is the only one printed.
    EXPECT_TRUE(pages[0].contains("3 de 3"));

    dialogs.answer = [](QPrinter& p) {
        p.setPrintRange(QPrinter::CurrentPage);
        return true;
    };
    // The dialog only says "current page"; which one that is comes from the options.
    options.currentPage = 2;
    EXPECT_TRUE(print(out, printer, options));
    pages = printed();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains("2 de 3"));

    // The earlier print's file has to go, or the last check would find it although nothing was
    // printed.
    QFile::remove(dir.file("impresso.pdf"));
    dialogs.answer = [](QPrinter&) { return false; };
    // A cancelled dialog is told by the result false, not by an exception.
    EXPECT_FALSE(print(out, printer, options));
    EXPECT_FALSE(QFile::exists(dir.file("impresso.pdf")));
}
