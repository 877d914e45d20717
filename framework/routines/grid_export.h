#pragma once
// Export of a grid's rows to a spreadsheet file the user chooses.

#include <QString>

class TcxGrid;
namespace ui {
class DataGrid;
}

// The chosen file name, or empty when the user cancels or keeps an existing file.
QString EscolheArquivoExcel();
// Writes every row of the grid's dataset (its visible columns, titled as in
// the grid) as .xls or .xlsx by the file's extension; another extension
// raises "Extensão de arquivo não suportada!" and writes nothing.
void ExportaGridExcel(ui::DataGrid& grid);
void ExportaGridExcel(TcxGrid& grid);
