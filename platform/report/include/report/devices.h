#pragma once
// Output of laid-out pages: any QPainter, PDF files, printers.

#include "report/page.h"

#include <QPointF>
#include <QString>

class QPainter;
class QPrinter;

namespace report {

// Paints one page (0-based) with its top-left corner at `origin` (device
// pixels), `pixelsPerMm` device pixels to a millimetre.
void paintPage(QPainter& painter, const Layout& layout, int page, double pixelsPerMm, const QPointF& origin = {});

// Writes every page to a PDF file without asking anything; throws Error when
// the file cannot be written.
void writePdf(const Layout& layout, const QString& fileName);

// Writes each layout to its own file, as writePdf does, at the cost of one:
// the pages are written once into a single document, so its fonts are
// embedded once, and then split into the files. Throws Error naming the file
// that could not be written; the files written before it stay.
void writePdfs(const std::vector<const Layout*>& layouts, const QStringList& fileNames);

struct PrintOptions {
    bool dialog = false;  // ask through the print-dialog hook first
    int fromPage = 0;  // 1-based, inclusive; 0: from the first / to the last
    int toPage = 0;
    int copies = 1;
    int currentPage = 0;  // the page the dialog's "current page" choice means
};

// Prints to the printer. The dialog is the ui kit's printer prompt (tests
// script it through the message service); cancelled, nothing prints and the
// result is false; the range and copies chosen there replace those of
// options. Throws Error when the printer cannot be started.
bool print(const Layout& layout, QPrinter& printer, const PrintOptions& options = {});

}  // namespace report
