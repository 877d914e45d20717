#pragma once
// Spreadsheet files of a grid's rows: the current format (.xlsx) and the old
// binary one (.xls). Numbers and dates become number and date cells, anything
// else its text; Null leaves the cell blank. The first row holds the titles.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <stdexcept>
#include <vector>

namespace routines {

struct Planilha {
    QString nome = QStringLiteral("Plan1");  // the sheet's name
    QStringList titulos;
    std::vector<QVariantList> linhas;
};

class SpreadsheetError : public std::runtime_error {
public:
    explicit SpreadsheetError(const QString& message);
};

void gravaXlsx(const QString& arquivo, const Planilha& planilha);
// At most 65,535 rows below the titles and 256 columns; more raises before writing.
void gravaXls(const QString& arquivo, const Planilha& planilha);

}  // namespace routines
