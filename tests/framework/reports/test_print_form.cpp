// The print bases: one report per click, PDF and spreadsheet export with the
// overwrite question, opening the sheet, and the "Exportar" dialog.
#include "framework/reports/print_form.h"
#include "framework/reports/relatorio_exportar.h"
#include "tests/framework/reports/reports_fixture.h"

#include "framework/routines/files.h"

#include <report/dataset_pipeline.h>
#include <report/document.h>

#include <QFile>

using namespace reports_test;

namespace {

// Screens of both generations whose "&Visualiza" is clicked again while it runs.
template <class Base>
class TF_Lotes : public Base {
public:
    // The handler clicks its own button while it is still running, so the base has to swallow the
    // nested click; otherwise the handler would recurse and previews would pass one. The counter
    // goes up before the nested click and before the throw, so a run that fails is counted too.
    explicit TF_Lotes(QWidget* owner = nullptr) : Base(owner) {
        this->B_Visualiza->OnClick = [this](QObject*) {
            ++previews;
            ui::guarded([&] { this->B_Visualiza->Click(); });
            if (fail) throw std::runtime_error("falhou");
        };
    }
    int previews = 0;
    bool fail = false;
};

// Keeps the paths it is asked to open in a list that belongs to the fixture. It holds only a
// reference, so the list must outlive the service.
class FakeShell : public routines::ShellService {
public:
    explicit FakeShell(QStringList& opened) : opened_(opened) {}
    bool open(const QString& path) override {
        opened_ << path;
        return true;
    }
    // Reports success without noting the path, so a print would leave no trace in the opened list.
    bool print(const QString&) override { return true; }

private:
    QStringList& opened_;
};

// Needs the unzip program on the path. If the program, the archive or the member is missing the
// result is empty, and the checks on its text fail instead of crashing.
QByteArray unzip(const QString& file, const QString& member) {
    QProcess p;
    p.start("unzip", {"-p", file, member});
    p.waitForFinished();
    return p.readAllStandardOutput();
}

// A missing file and an empty one both give an empty array, so use QFile::exists where the
// difference matters.
QByteArray contents(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class PrintFormTest : public ReportsTest {
protected:
    // The base set-up comes first because the pipeline is built on its query. The document gets a
    // raw pointer to the pipeline, which stays owned by the fixture.
    void SetUp() override {
        ReportsTest::SetUp();
        // Installing a service hands back the one it replaces; it is kept so that TearDown can
        // restore it for the tests that follow.
        previous = routines::setShellService(std::make_unique<FakeShell>(opened));
        form = TForm::Create<TF_Print_Form5>(nullptr);
        doc.detail().height = 5;
        doc.detail().addField("PECUARISTA", {0, 0, 80, 5}, "PECUARISTA");
        pipeline = std::make_unique<report::DataSetPipeline>(*query);
        doc.setPipeline(pipeline.get());
    }
    // The form goes before the base tears down the data it works with, and the old shell returns
    // while the opened list still exists, since the fake refers to that list.
    void TearDown() override {
        form->Free();
        routines::setShellService(std::move(previous));
        ReportsTest::TearDown();
    }
    TF_Print_Form5* form = nullptr;
    report::Document doc;
    std::unique_ptr<report::DataSetPipeline> pipeline;
    QStringList opened;
    std::unique_ptr<routines::ShellService> previous;
};

}  // namespace

// The generic lambda puts both form generations through the same steps. A second click reaches the
// handler only if BotaoClicado was released after the first, so previews equal to 2 proves the
// release.
TEST_F(ReportsTest, PrintBasesRunOneReportPerClickAlsoAfterAFailure) {
    auto check = [](auto* f) {
        f->B_Visualiza->Click();
        EXPECT_EQ(f->previews, 1);
        EXPECT_FALSE(f->BotaoClicado);
        f->fail = true;
        // The exception must come out of Click, and the busy flag must still be cleared on the
        // way.
        EXPECT_THROW(f->B_Visualiza->Click(), std::runtime_error);
        EXPECT_EQ(f->previews, 2);
        EXPECT_FALSE(f->BotaoClicado);
        f->Free();
    };
    check(TForm::Create<TF_Lotes<TF_Print_Form5>>(nullptr));
    check(TForm::Create<TF_Lotes<TF_Print_Form>>(nullptr));
}

TEST_F(PrintFormTest, PdfExportAsksBeforeReplacingAFile) {
    addLots(3);
    query->Open();
    const QString file = dir.file("lotes.pdf");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Known text in the existing file shows which answer let the export write: it survives a No
    // and is replaced after a Yes.
    f.write("antigo");
    f.close();

    expect().expect(ui::Prompt::Warning, "Deseja sobrescrever o arquivo existente?", mrNo);
    form->exportar_pdf(doc, file);
    script->verify();
    EXPECT_EQ(contents(file), "antigo");

    expect()
        .expect(ui::Prompt::Warning, "Deseja sobrescrever o arquivo existente?", mrYes)
        .expect(ui::Prompt::Message, QString::fromUtf8("Relatório exportado com sucesso"));
    form->exportar_pdf(doc, file);
    script->verify();
    // Lots are numbered from 1, so the last of the three must be on the first page. Taking the
    // page with value(0) gives an empty default when there is none, and the check simply fails.
    EXPECT_TRUE(pdfPages(file).value(0).contains("Pecuarista 3"));
}

TEST_F(PrintFormTest, SheetExportWritesTypedCellsAndOffersToOpenIt) {
    addLots(2);
    // Lot 2 lands in sheet row 3, below the headings and lot 1, so its empty OBS is the cell F3
    // tested further down.
    exec("UPDATE LOTE SET OBS = NULL WHERE CODIGO = 2");
    query->Open();
    // The export walks through all the rows, and the cursor must be back on record 2 when it ends.
    query->setRecNo(2);
    const QString file = dir.file("lotes.xlsx");
    expect().expect(ui::Prompt::Box, "Deseja visualizar a planilha?", IDYES);
    form->exportar_excel2(query.get(), file);
    script->verify();
    EXPECT_EQ(opened, QStringList{file});
    EXPECT_EQ(query->RecNo(), 2);

    const QString sheet = QString::fromUtf8(unzip(file, "xl/worksheets/sheet1.xml"));
    const QString strings = QString::fromUtf8(unzip(file, "xl/sharedStrings.xml"));
    // Six columns give A to F; one heading row plus two lots give rows 1 to 3.
    EXPECT_TRUE(sheet.contains("<dimension ref=\"A1:F3\"/>")) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains("<c r=\"A2\"><v>1</v></c>"));  // whole number
    EXPECT_TRUE(sheet.contains("<c r=\"E2\"><v>4501.5</v></c>"));  // float
    // Dates are stored as a day count from 30/12/1899: 01/01/2024 is 45292, and 131 days later,
    // 11/05/2024, is 45423.
    EXPECT_TRUE(sheet.contains("<v>45423</v>"));  // 11/05/2024
    EXPECT_FALSE(sheet.contains("r=\"F3\""));  // Null stays blank
    // Headings and texts are kept in the shared strings part; the sheet itself holds only indexes
    // to them.
    for (const char* s : {"CODIGO", "PECUARISTA", "Pecuarista 2", "Lote 1"}) EXPECT_TRUE(strings.contains(s)) << s;

    // The old binary format by the file's extension; "No" leaves it closed.
    const QString xls = dir.file("lotes.xls");
    expect().expect(ui::Prompt::Box, "Deseja visualizar a planilha?", IDNO);
    form->exportar_excel2(query.get(), xls);
    script->verify();
    EXPECT_TRUE(contents(xls).startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1")));
    // The single entry is still the xlsx opened earlier.
    EXPECT_EQ(opened.size(), 1);

    // A file that cannot be written.
    expect().expect(ui::Prompt::Information, "Erro ao Gerar Arquivo!");
    // The folder "falta" is never created, so the write fails, and the error takes the place of
    // the question about opening the sheet.
    form->exportar_excel2(query.get(), dir.file("falta/lotes.xlsx"));
    script->verify();
}

TEST_F(PrintFormTest, AutomationExportReadsNumbersAndDatesFromTheText) {
    query->SQL().setText("SELECT '12,5' VALOR, 'abc' NOME, '10/05/2024' DIA, 'x' SOBRA FROM DUAL");
    query->Open();
    const QString file = dir.file("valores.xlsx");
    expect().expect(ui::Prompt::Message, QString::fromUtf8("Relatório exportado com sucesso"));
    // The 3 limits the columns: SOBRA, the fourth, is left out and the sheet ends at C2. Every
    // source value is text, yet '12,5' must become the number 12.5 and '10/05/2024' the day 45422,
    // while 'abc' stays a string.
    form->exportar_excel(query.get(), file, 3);
    script->verify();
    const QString sheet = QString::fromUtf8(unzip(file, "xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(sheet.contains("<dimension ref=\"A1:C2\"/>")) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains("<c r=\"A2\"><v>12.5</v></c>"));
    EXPECT_TRUE(sheet.contains("<v>45422</v>"));
    EXPECT_TRUE(sheet.contains("<c r=\"B2\" t=\"s\">"));

    expect().expect(ui::Prompt::Warning, "Deseja sobrescrever", mrNo);
    // Taken before the second export, so that even a rewrite with different content would show.
    const QByteArray before = contents(file);
    form->exportar_excel(query.get(), file, 0);
    script->verify();
    EXPECT_EQ(contents(file), before);
}

// The callback drives the dialog while exportar_relatorio waits for it to close. Its clicks use up
// the expectations chained after it, so the order of the clicks and of those lines must stay the
// same.
TEST_F(PrintFormTest, ExportDialogSavesAsSheetOrPdf) {
    addLots(3);
    query->Open();
    const QString base = dir.file("relatorio");
    expect()
        .expectModal<TF_RelatorioExportar>([&](TF_RelatorioExportar& f) {
            EXPECT_EQ(f.CB_Formato->Text(), "Excel");
            // The path is still empty, so this click only brings up the message about the missing
            // path and the dialog stays open.
            f.B_Salvar->Click();
            f.B_Arquivo->Click();
            // The scripted file dialog answers without an extension; the dialog adds the one that
            // belongs to the chosen format.
            EXPECT_EQ(f.E_Caminho->Text(), base + ".xlsx");
            f.B_Salvar->Click();
            f.CB_Formato->setItemIndex(1);
            // A typed path without extension is completed as well, this time with ".pdf" because
            // index 1 is now selected.
            f.E_Caminho->setText(base);
            f.B_Salvar->Click();
            // An extension in capitals counts as present, so no second one is added.
            f.E_Caminho->setText(base + "2.PDF");
            f.B_Salvar->Click();
            f.B_Sair->Click();
        })
        .expect(ui::Prompt::Information, QString::fromUtf8("Não foi informado o caminho para salvar o arquivo."))
        .expectFile(ui::Prompt::SaveFile, "", base)
        .expect(ui::Prompt::Box, "Deseja visualizar a planilha?", IDNO)
        .expect(ui::Prompt::Message, QString::fromUtf8("Relatório exportado com sucesso"))
        .expect(ui::Prompt::Message, QString::fromUtf8("Relatório exportado com sucesso"));
    form->exportar_relatorio(query.get(), &doc, 6);
    script->verify();
    EXPECT_TRUE(QFile::exists(base + ".xlsx"));
    EXPECT_TRUE(pdfPages(base + ".pdf").value(0).contains("Pecuarista 2"));
    EXPECT_TRUE(QFile::exists(base + "2.PDF"));
    EXPECT_FALSE(QFile::exists(base + "2.PDF.pdf"));
    EXPECT_EQ(F_Print_Form5, nullptr);
}
