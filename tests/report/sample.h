#pragma once
// Small reports shared by the report tests.

#include "report/document.h"

#include <memory>

namespace report_test {

// A listing: page header "Listagem", column header, one detail line per row
// (CODIGO, NOME, VALOR), page footer with "Página:" and "n de m".
struct Listing {
    report::MemoryPipeline rows{{"CODIGO", "NOME", "VALOR"}};
    report::Document doc;
    explicit Listing(int count, double detailHeight = 5);
};

// Text of the PDF file through pdftotext, one string per page.
QStringList pdfPages(const QString& file);
int pdfPageCount(const QString& file);

}  // namespace report_test
