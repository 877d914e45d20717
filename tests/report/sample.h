#pragma once
// Small reports shared by the report tests.

#include "report/document.h"

#include "ui/services.h"

#include <functional>
#include <memory>

namespace report_test {

// A listing: page header "Listagem", column header, one detail line per row
// (CODIGO, NOME, VALOR), page footer with "Página:" and "n de m".
struct Listing {
    report::MemoryPipeline rows{{"CODIGO", "NOME", "VALOR"}};
    report::Document doc;
    explicit Listing(int count, double detailHeight = 5);
};

// Answers the printer prompts of the ui kit's message service while it lives;
// any other prompt fails the test.
struct PrinterDialogs : ui::MessageService {
    std::function<bool(QPrinter&)> answer = [](QPrinter&) { return true; };
    int asked = 0;
    PrinterDialogs();
    ~PrinterDialogs() override;
    ui::PromptAnswer ask(const ui::PromptRequest& request) override;

private:
    ui::MessageService* previous_;
};

// Text of the PDF file through pdftotext, one string per page.
QStringList pdfPages(const QString& file);
int pdfPageCount(const QString& file);

}  // namespace report_test
