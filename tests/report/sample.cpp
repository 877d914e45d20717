/*
 * Builds the sample report, stands in for the user at the print dialog and reads finished PDF
 * files back for the tests. Listing fills its own rows and binds the document to them, ready to be
 * laid out. PrinterDialogs takes the message service's place while it lives. The PDF helpers run
 * pdftotext and pdfinfo, which must be installed, and work from their output.
 */
#include "tests/report/sample.h"

#include <QPrinter>
#include <QProcess>

#include <gtest/gtest.h>

namespace report_test {

using namespace report;

Listing::Listing(int count, double detailHeight) {
    // Row i is worth i * 10.5, so a test can work out the value expected on any line.
    for (int i = 1; i <= count; ++i) rows.addRow({i, QStringLiteral("Cliente %1").arg(i), i * 10.5});
    doc.title = QStringLiteral("Listagem");
    doc.printDateTime = QDateTime(QDate(2024, 3, 5), QTime(14, 30));
    // The document reads the rows through this pointer when laid out, so they must outlive it;
    // being declared first, they are destroyed last.
    doc.setPipeline(&rows);
    Band& header = doc.pageHeader();
    header.height = 10;
    header.addLabel("Titulo", {0, 0, 190, 8}, "Listagem").alignment = Qt::AlignRight | Qt::AlignTop;
    Band& columns = doc.columnHeader();
    columns.height = 6;
    columns.addLabel("H_Codigo", {0, 0, 20, 5}, "Código");
    columns.addLabel("H_Nome", {25, 0, 100, 5}, "Nome");
    columns.addLabel("H_Valor", {130, 0, 40, 5}, "Valor").alignment = Qt::AlignRight;
    Band& detail = doc.detail();
    detail.height = detailHeight;
    detail.addField("CODIGO", {0, 0, 20, 4}, "CODIGO");
    detail.addField("NOME", {25, 0, 100, 4}, "NOME");
    detail.addField("VALOR", {130, 0, 40, 4}, "VALOR", "#,0.00").alignment = Qt::AlignRight;
    Band& footer = doc.pageFooter();
    footer.height = 8;
    footer.addLabel("L_Emissao", {0, 2, 20, 5}, "Emissão:");
    footer.addSystemField("Emissao", {20, 2, 40, 5}, SystemKind::PrintDateTime, "dd/mm/yyyy hh:nn");
    footer.addLabel("L_Pagina", {140, 2, 20, 5}, "Página:");
    footer.addSystemField("Pagina", {160, 2, 30, 5}, SystemKind::PageNofM);
}

PrinterDialogs::PrinterDialogs() : previous_(ui::setMessageService(this)) {}
PrinterDialogs::~PrinterDialogs() { ui::setMessageService(previous_); }

ui::PromptAnswer PrinterDialogs::ask(const ui::PromptRequest& request) {
    if (request.kind != ui::Prompt::Printer || !request.printer) {
        ADD_FAILURE() << "unexpected prompt: " << request.text.toStdString();
        return {};
    }
    ++asked;
    // answer gets the printer itself and may change its range before accepting.
    return {answer(*request.printer) ? mrOk : mrCancel, {}};
}

QStringList pdfPages(const QString& file) {
    QProcess p;
    p.start("pdftotext", {"-layout", file, "-"});
    p.waitForFinished(30000);
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
    // pdftotext ends each page with a form feed, so three pages split into four pieces, the last
    // one empty. Only that one is dropped; a blank page before it still counts.
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

int pdfPageCount(const QString& file) {
    QProcess p;
    p.start("pdfinfo", {file});
    p.waitForFinished(30000);
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
        if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
    // No "Pages:" line was found, as when the tool did not run or could not read the file.
    return -1;
}

}  // namespace report_test
