// Export of a grid to a spreadsheet file chosen by the user.
#include "tests/framework/routines/hostdb_fixture.h"

#include "framework/routines/grid_export.h"

#include "ui/dbgrid.h"
#include "ui/testing/script.h"

#include <QFile>
#include <QProcess>

namespace {

using ui::Prompt;

// Drives ExportaGridExcel with a grid bound to three database rows and checks the file it writes.
// SetUp fills the table, opens the query and leaves the cursor in the middle. Each test queues the
// expected dialogs and their answers in script before it calls the export. Results are read from
// the file itself, through unzip for XLSX and as raw bytes for XLS.
class RoutinesGridExport : public routines_test::HostDbTest {
protected:
    void SetUp() override {
        HostDbTest::SetUp();
        const char* nomes[] = {"Fazenda Boa Vista", "Açougue São João", "Frigorífico Sul"};
        // Row i gets ID i + 1, code 100 + i and 10/05/2024 plus its ID, so the codes run from 100
        // to 102 and the dates from 11/05 to 13/05/2024.
        for (int i = 0; i < 3; ++i)
            exec(
                "INSERT INTO KARVO_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ, DATA_CADASTRO) "
                "VALUES (:i, :c, :n, '123', TO_DATE('10/05/2024','DD/MM/YYYY') + :i)",
                {{"i", i + 1}, {"c", 100 + i}, {"n", QString::fromUtf8(nomes[i])}});
        query.setDatabaseName("Data_Base");
        query.SQL() = QStringList{"SELECT CODIGO_ENTIDADE, NOME, CPF_CNPJ, DATA_CADASTRO FROM KARVO_VEN.ENTIDADE",
                                  "ORDER BY ID_ENTIDADE"};
        fonte.setDataSet(&query);
        view = new TcxGridDBTableView(&grid);
        view->setDataSource(&fonte);
        for (auto [campo, titulo] : {std::pair{"CODIGO_ENTIDADE", "Código"},
                                     {"NOME", "Nome"},
                                     {"CPF_CNPJ", "Documento"},
                                     {"DATA_CADASTRO", "Cadastro"}}) {
            TcxGridDBColumn* c = view->CreateColumn();
            c->setFieldName(campo);
            c->setCaption(QString::fromUtf8(titulo));
        }
        // The field stays in the query and the column in the view, so only the visibility flag can
        // keep "Documento" out of the file.
        view->GetColumnByFieldName("CPF_CNPJ")->setVisible(false);
        query.Open();
        query.Next();  // the user stands on the second row
    }
    void TearDown() override {
        query.Close();
        HostDbTest::TearDown();
    }
    // With -p, unzip writes one member to standard output, so nothing is extracted to disk. A
    // missing member yields empty text, which fails the positive contains checks.
    QString unzip(const QString& file, const QString& member) {
        QProcess p;
        p.start("unzip", {"-p", file, member});
        p.waitForFinished();
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // Members are destroyed in reverse order, so the grid goes before the data source and the
    // query it reads from.
    TQuery query;
    TDataSource fonte;
    TcxGrid grid;
    TcxGridDBTableView* view = nullptr;
    ui::testing::Script script;
};

TEST_F(RoutinesGridExport, XlsxWithEveryRowAndTheVisibleColumns) {
    const QString f = dir.file("entidades.xlsx");
    script.expectFile(Prompt::SaveFile, "Exportar dados do grid", f);
    script.expect(Prompt::Information, "Exportação do grid concluída.");
    ExportaGridExcel(grid);
    script.verify();
    EXPECT_EQ(script.seen()[0].filter, "Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS");
    EXPECT_EQ(query.RecNo(), 2);  // the cursor is back where it was

    const QString strings = unzip(f, "xl/sharedStrings.xml");
    const QString sheet = unzip(f, "xl/worksheets/sheet1.xml");
    for (const char* s : {"Código", "Nome", "Cadastro", "Fazenda Boa Vista", "Açougue São João", "Frigorífico Sul"})
        EXPECT_TRUE(strings.contains(QString::fromUtf8(s))) << s;
    EXPECT_FALSE(strings.contains("Documento"));
    // Three visible columns give A to C, and the title row plus three records give rows 1 to 4.
    EXPECT_TRUE(sheet.contains("<dimension ref=\"A1:C4\"/>")) << sheet.toStdString();
    // Row 4 is the third record, 100 + 2 = 102, stored as a number and not as a shared string.
    EXPECT_TRUE(sheet.contains("<c r=\"A4\"><v>102</v></c>"));
    EXPECT_TRUE(sheet.contains("<v>45423</v>"));  // 11/05/2024 as a date cell
}

TEST_F(RoutinesGridExport, XlsInAnyCase) {
    const QString f = dir.file("entidades.XlS");
    script.expectFile(Prompt::SaveFile, "Exportar dados do grid", f);
    script.expect(Prompt::Information, "Exportação do grid concluída.");
    // This call passes the table view and not the whole grid, so the other way of calling the
    // export is covered too.
    ExportaGridExcel(*grid.table());
    QFile file(f);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(8), QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
    // The read continues after the eight signature bytes.
    const QByteArray bytes = file.readAll();
    // size() counts 16-bit units, hence the factor of two for the byte length.
    auto utf16 = [](const QString& s) { return QByteArray(reinterpret_cast<const char*>(s.utf16()), s.size() * 2); };
    EXPECT_TRUE(bytes.contains(utf16("Workbook")));
    EXPECT_TRUE(bytes.contains(utf16("Frigorífico Sul")));
    EXPECT_FALSE(bytes.contains(utf16("Documento")));
}

TEST_F(RoutinesGridExport, UnsupportedExtensionCancelAndKeepingAFile) {
    // a name without extension gets the default extension "Null"
    script.expectFile(Prompt::SaveFile, "", dir.file("dados"));
    try {
        ExportaGridExcel(grid);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Extensão de arquivo não suportada!");
    }
    EXPECT_FALSE(QFile::exists(dir.file("dados.Null")));

    script.expectFile(Prompt::SaveFile, "", "");
    ExportaGridExcel(grid);  // cancelled: nothing

    const QString existente = dir.file("antigo.xlsx");
    // The temporary QFile closes at the end of the statement and leaves an empty file, so its size
    // later tells whether the export replaced it.
    QFile(existente).open(QIODevice::WriteOnly);
    script.expectFile(Prompt::SaveFile, "", existente);
    // After mrNo no completion message is queued, and the size must still be 0.
    script.expect(Prompt::Question, "Arquivo já existe. Deseja substituí-lo?", mrNo);
    ExportaGridExcel(grid);
    EXPECT_EQ(QFileInfo(existente).size(), 0);

    script.expectFile(Prompt::SaveFile, "", existente);
    script.expect(Prompt::Question, "Arquivo já existe. Deseja substituí-lo?", mrYes);
    script.expect(Prompt::Information, "Exportação do grid concluída.");
    ExportaGridExcel(grid);
    EXPECT_GT(QFileInfo(existente).size(), 0);
    script.verify();
}

}  // namespace
