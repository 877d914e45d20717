#include "framework/routines/grid_export.h"

#include "framework/routines/spreadsheet.h"

#include "ui/dbgrid.h"
#include "ui/dialogs.h"
#include "ui/services.h"

#include <QFileInfo>

#include <stdexcept>

namespace {

bool valorProprio(TFieldType tipo) {
    switch (tipo) {
    case ftSmallint:
    case ftInteger:
    case ftLargeint:
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftDate:
    case ftTime:
    case ftDateTime:
        return true;
    default:
        return false;
    }
}

// Every row of the dataset, the cursor left where it was.
routines::Planilha planilhaDoGrid(ui::DataGrid& grid) {
    routines::Planilha p;
    std::vector<TColumn*> colunas;
    for (const auto& c : grid.columns())
        if (c->Visible()) {
            colunas.push_back(c.get());
            p.titulos << c->TitleCaption();
        }
    TDataSet* ds = grid.DataSet();
    if (!ds || !ds->Active()) return p;

    grid.commitEditor();
    const TBookmark marca = ds->GetBookmark();
    ds->DisableControls();
    try {
        for (ds->First(); !ds->Eof(); ds->Next()) {
            QVariantList linha;
            for (TColumn* c : colunas) {
                const TField* f = c->Field();
                if (!f || f->IsNull())
                    linha << QVariant();
                else if (valorProprio(f->DataType()))
                    linha << f->Value();
                else
                    linha << f->DisplayText();
            }
            p.linhas.push_back(linha);
        }
        if (marca && ds->BookmarkValid(marca)) ds->GotoBookmark(marca);
    } catch (...) {
        ds->EnableControls();
        throw;
    }
    ds->EnableControls();
    return p;
}

}  // namespace

QString EscolheArquivoExcel() {
    TSaveDialog dialogo;
    dialogo.Title = QStringLiteral("Exportar dados do grid");
    dialogo.Filter = QStringLiteral("Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS");
    dialogo.DefaultExt = QStringLiteral("Null");
    if (!dialogo.Execute()) return {};
    if (QFileInfo::exists(dialogo.FileName) &&
        MessageDlg(QStringLiteral("Arquivo já existe. Deseja substituí-lo?"), mtConfirmation, mbYesNo) != mrYes)
        return {};
    return dialogo.FileName;
}

void ExportaGridExcel(ui::DataGrid& grid) {
    const QString arquivo = EscolheArquivoExcel();
    if (arquivo.isEmpty()) return;
    const QString extensao = QLatin1Char('.') + QFileInfo(arquivo).suffix().toUpper();
    if (extensao != QLatin1String(".XLS") && extensao != QLatin1String(".XLSX"))
        throw std::runtime_error("Extensão de arquivo não suportada!");
    const routines::Planilha p = planilhaDoGrid(grid);
    if (extensao == QLatin1String(".XLS"))
        routines::gravaXls(arquivo, p);
    else
        routines::gravaXlsx(arquivo, p);
    MessageDlg(QStringLiteral("Exportação do grid concluída."), mtInformation, mbOK);
}

void ExportaGridExcel(TcxGrid& grid) { ExportaGridExcel(*grid.table()); }
