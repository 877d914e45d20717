// "Layout Nota Fiscal" on the demo plant: the custom paper form on the current
// printer (and the page a PDF job then takes), the layout's detail opening
// the designer over the note's data, the closing question storing the
// template or not, a template of another format, and the store under the
// fault harness.
#include "edoc/prints/layouts/layout_nota_fiscal.h"
#include "edoc/prints/layouts/layout_nota_fiscal_detalhe.h"

#include "tests/support/demo_fixture.h"
#include "tests/support/fault_harness.h"

#include <data/data.h>
#include <designer/designer.h>
#include <report/current_printer.h>
#include <report/devices.h>
#include <report/document.h>
#include <report/pipeline.h>
#include <report/template.h>
#include <report/template_editor.h>
#include <ui/controls.h>

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

namespace {

// The page size pdfinfo reports for the file's first page.
QString tamanhoPdf(const QString& arquivo) {
    // Needs pdfinfo on the search path and gives it up to 30 seconds.
    QProcess p;
    p.start("pdfinfo", {arquivo});
    p.waitForFinished(30000);
    const QString saida = QString::fromUtf8(p.readAllStandardOutput());
    const auto m = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+ x [0-9.]+) pts")).match(saida);
    // When the size isn't found the whole output is returned, so the failed comparison shows what
    // the tool did say.
    return m.hasMatch() ? m.captured(1) : saida;
}

// Fixture for the layout list and its detail form. The tests work on the list's current row,
// either by clicking through the forms or by calling the detail's handlers directly, and then read
// the table to see what was stored.
class LayoutNotaFiscal : public karvo_test::DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        // The current printer is one object shared by the whole process. It is reset before and
        // after each test so that installed printers, forms and paper don't carry over.
        report::currentPrinter().reset();
    }
    void TearDown() override {
        if (lista) lista->Free();
        report::currentPrinter().reset();
        DemoTest::TearDown();
    }
    // Opens the list's table and points the detail's data source and MainTable at it, so that both
    // forms share one current row. The other helpers that use lista, and direct calls to the
    // detail's handlers, need this to have run first.
    TF_LayoutNotaFiscal& abre() {
        lista = TForm::Create<TF_LayoutNotaFiscal>(nullptr);
        lista->MainTable->Open();
        lista->Detalhe->DS_MainTable->setDataSet(lista->MainTable);
        lista->Detalhe->MainTable = lista->MainTable;
        return *lista;
    }
    // Moves the row shared by list and detail. A failed ASSERT here leaves only this helper, not
    // the test that called it.
    void vaiPara(int id) { ASSERT_TRUE(lista->MainTable->Locate("ID_LAYOUT_NOTA_FISCAL", id)); }
    // Reads the template from the table and not from the open dataset, so edits that were never
    // posted don't show.
    QString layout(int id) {
        return scalar("SELECT LAYOUT FROM KARVO_FIS.LAYOUT_NOTA_FISCAL WHERE ID_LAYOUT_NOTA_FISCAL = :ID", {{"ID", id}}).toString();
    }
    // Adds a data field of the note in the designer.
    static void colocaNumero(report::Designer& d) {
        d.addElement("field");
        d.cbPipeline->setText("RBpp_NotaFiscal");
        d.cbCampo->setText("NUMERO_DOCUMENTO");
        // The position is typed with a decimal comma and must be stored as 12.5.
        d.edX->setText("12,5");
        d.applyProperties();
    }

    TF_LayoutNotaFiscal* lista = nullptr;
};

TEST_F(LayoutNotaFiscal, TheCustomFormIsThePaperOfTheCurrentPrinter) {
    report::CurrentPrinter& p = report::currentPrinter();
    TF_LayoutNotaFiscal& f = abre();

    p.setInstalledPrinters(QStringList{});
    f.SetCustomForm("Custom", 18, 18);
    EXPECT_FALSE(p.deviceMode()) << "without a printer nothing happens";

    p.setInstalledPrinters(QStringList{"Epson LX-300"});
    // The forms are counted first because the new one takes the next number: with 5 forms it would
    // be 6. The second pass must find that form by its name again and not add a seventh.
    const int antes = int(p.forms("Epson LX-300").size());
    for (int vez = 0; vez < 2; ++vez) {
        f.SetCustomForm("Custom", 18, 18);
        ASSERT_TRUE(p.deviceMode());
        EXPECT_EQ(p.deviceMode()->formName, "Custom");
        EXPECT_EQ(p.deviceMode()->paperSize, antes + 1) << "the same page both times";
        EXPECT_EQ(int(p.forms("Epson LX-300").size()), antes + 1);
    }
    ASSERT_TRUE(p.paperSize());
    // The form is given in centimetres and the paper is in millimetres, so 18 becomes 180.
    EXPECT_EQ(*p.paperSize(), QSizeF(180, 180));

    // A PDF job set up from the current printer prints on that paper.
    report::Document d;
    d.page.width = p.paperSize()->width();
    d.page.height = p.paperSize()->height();
    d.detail().addLabel("Texto", QRectF(0, 0, 50, 5), "Factura");
    QPrinter job;
    job.setOutputFormat(QPrinter::PdfFormat);
    job.setOutputFileName(dir.file("custom.pdf"));
    // This hands the paper to the job and has to come before printing, since the page size is
    // fixed when the job starts.
    p.setUp(job);
    ASSERT_TRUE(report::print(d.layOut(), job));
    // PDF sizes are in points, 72 to the inch: 180 / 25.4 * 72 = 510.24.
    EXPECT_EQ(tamanhoPdf(dir.file("custom.pdf")), "510.24 x 510.24");

    // A name the device mode cannot hold is refused, and the paper stays.
    EXPECT_THROW(f.SetCustomForm(QString(32, 'X'), 10, 10), report::Error);
    EXPECT_EQ(p.deviceMode()->formName, "Custom");
    f.SetCustomForm(QString(31, 'Y'), 10, 20);
    EXPECT_EQ(*p.paperSize(), QSizeF(100, 200));
}

TEST_F(LayoutNotaFiscal, ANewLayoutWithoutDescriptionOpensNoDesigner) {
    TF_LayoutNotaFiscal& f = abre();
    const int linhas = conta("SELECT COUNT(*) FROM KARVO_FIS.LAYOUT_NOTA_FISCAL");
    expect()
        .expectModal<TF_LayoutNotaFiscalDetalhe>([&](TF_LayoutNotaFiscalDetalhe& d) {
            // The new record already has its key while the detail is open, before anything is
            // saved.
            EXPECT_GT(f.MainTable->FieldByName("ID_LAYOUT_NOTA_FISCAL")->AsInteger(), 0) << "the sequence's key";
            d.B_AbrirArquivo->Click();
            // With the description empty the click ends in the error message and the designer
            // isn't even created.
            EXPECT_EQ(d.RB_Designer, nullptr);
            d.ModalResult = mrCancel;
        })
        .expect(ui::Prompt::Error, "É necessário preencher o campo Descrição! Por favor, verifique!")
        .expect(ui::Prompt::Question, "Deseja gravar", mrNo);
    // The click runs the whole queued sequence: the detail, the error raised inside it, then the
    // question on leaving. The answer No drops the new record, so the row count stays the same.
    f.B_Novo->Click();
    expect().verify();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM KARVO_FIS.LAYOUT_NOTA_FISCAL"), linhas);
}

TEST_F(LayoutNotaFiscal, YesStoresTheTemplateCancelKeepsTheDesignerAndNoStoresNothing) {
    TF_LayoutNotaFiscal& f = abre();
    int id = 0;
    bool continuouAberto = false;
    expect()
        .expectModal<TF_LayoutNotaFiscalDetalhe>([&](TF_LayoutNotaFiscalDetalhe& d) {
            // The key is noted while the new record is current, to find the stored row later.
            id = f.MainTable->FieldByName("ID_LAYOUT_NOTA_FISCAL")->AsInteger();
            f.MainTable->FieldByName("DESCRICAO")->setValue("Factura Contado");
            // The designer opens inside this click, so the second queued modal runs in the middle
            // of this first one. The description has to be filled before it.
            d.B_AbrirArquivo->Click();
            EXPECT_EQ(f.MainTable->State(), dsEdit) << "saved and back in edit";
            d.ModalResult = mrCancel;
        })
        .expectModal<report::Designer>([&](report::Designer& d) {
            EXPECT_EQ(d.Caption(), "Gerador de Relatórios");
            EXPECT_TRUE(d.B_SalvarArquivo->isVisibleTo(&d));
            colocaNumero(d);
            EXPECT_TRUE(d.previewError().isEmpty()) << d.previewError().toStdString();
            // The first Close meets the answer Cancel and the second meets Yes. Visibility is read
            // between the two, the only moment that shows whether Cancel kept the designer open.
            d.Close();
            continuouAberto = d.Visible();
            d.Close();
        })
        .expect(ui::Prompt::Question, "Deseja salvar as alterações?", mrCancel)
        .expect(ui::Prompt::Question, "Deseja salvar as alterações?", mrYes);
    f.B_Novo->Click();
    expect().verify();
    EXPECT_TRUE(continuouAberto) << "Cancel keeps the designer open";
    ASSERT_GT(id, 0);
    const QString gravado = layout(id);
    EXPECT_EQ(scalar("SELECT DESCRICAO FROM KARVO_FIS.LAYOUT_NOTA_FISCAL WHERE ID_LAYOUT_NOTA_FISCAL = :ID", {{"ID", id}}),
              "Factura Contado");
    // The stored text is parsed again, which shows that it is a usable template as well as one
    // that holds the element placed in the designer.
    report::TemplateEditor lido{gravado.toUtf8()};
    ASSERT_EQ(lido.elementCount("detail"), 1);
    EXPECT_EQ(lido.element("detail", 0).field, "NUMERO_DOCUMENTO");
    EXPECT_EQ(lido.element("detail", 0).pipeline, "RBpp_NotaFiscal");
    EXPECT_DOUBLE_EQ(lido.element("detail", 0).x, 12.5);

    // Again on the stored row: "No" leaves it as it was; unchanged, nothing is asked.
    vaiPara(id);
    expect()
        .expectModal<report::Designer>([](report::Designer& d) {
            EXPECT_EQ(d.editor().elementCount("detail"), 1) << "the stored template";
            d.deleteSelected();
            d.select("detail", 0);
            d.deleteSelected();
            d.Close();
        })
        .expect(ui::Prompt::Question, "Deseja salvar as alterações?", mrNo)
        .expectModal<report::Designer>([](report::Designer& d) { d.Close(); });
    // The first call deletes the element and answers No; the second changes nothing and closes
    // without a question. Afterwards the stored text must be identical to what it was.
    f.Detalhe->B_AbrirArquivoClick(nullptr);
    f.Detalhe->B_AbrirArquivoClick(nullptr);
    expect().verify();
    EXPECT_EQ(layout(id), gravado);
}

TEST_F(LayoutNotaFiscal, TheDesignerShowsTheConsolesNoteAndATemplateOfAnotherFormatIsKept) {
    TF_LayoutNotaFiscal& f = abre();
    // The demo's purchase note layout: the preview lays its template over a note of its category.
    vaiPara(14201);
    expect().expectModal<report::Designer>([](report::Designer& d) {
        // An empty preview error means the template could be laid over the note's data.
        EXPECT_TRUE(d.previewError().isEmpty()) << d.previewError().toStdString();
        EXPECT_GT(d.editor().elementCount("detail"), 5);
        EXPECT_TRUE(d.cbCampo->Items().isEmpty() == false);
        d.Close();
    });
    f.Detalhe->B_AbrirArquivoClick(nullptr);
    expect().verify();

    exec("UPDATE KARVO_FIS.LAYOUT_NOTA_FISCAL SET LAYOUT = 'object ppReport1: TppReport' WHERE ID_LAYOUT_NOTA_FISCAL = 16201");
    // The update went past the dataset, so the table is reopened to load the new text. The row is
    // then located again, because reopening loses the position.
    f.MainTable->Close();
    f.MainTable->Open();
    vaiPara(16201);
    expect()
        .expect(ui::Prompt::Warning, "não está no formato do Gerador de Relatórios")
        .expectModal<report::Designer>([](report::Designer& d) {
            EXPECT_EQ(d.editor().elementCount("detail"), 0) << "an empty template";
            d.Close();
        });
    f.Detalhe->B_AbrirArquivoClick(nullptr);
    expect().verify();
    EXPECT_EQ(layout(16201), "object ppReport1: TppReport") << "nothing overwritten without Yes";
}

TEST_F(LayoutNotaFiscal, TheTemplateIsStoredWholeOrNotAtAll) {
    TF_LayoutNotaFiscal& f = abre();
    vaiPara(16201);
    TF_LayoutNotaFiscalDetalhe& d = *f.Detalhe;
    karvo_test::FaultHarness h(*session, {"KARVO_FIS.LAYOUT_NOTA_FISCAL"});
    // Reopening the table drops whatever a failed run left in the dataset and returns to the same
    // row, so each run starts from the same state.
    h.reset = [&] {
        f.MainTable->Close();
        f.MainTable->Open();
        f.MainTable->Locate("ID_LAYOUT_NOTA_FISCAL", 16201);
    };
    h.check = [&](const karvo_test::FaultRun& r) {
        EXPECT_TRUE(r.whole || r.none) << r.n;
        // A failed store must also end its transaction, or the next run would start inside it.
        EXPECT_FALSE(session->inTransaction()) << r.n;
    };
    h.run([&] {
        d.CarregaRelatorio();
        report::ElementData e;
        e.kind = "label";
        e.text = "NOTA";
        e.width = 30;
        e.height = 5;
        // The added label makes the template differ from the stored one, so a whole store can be
        // told from none. It needs CarregaRelatorio first, which loads the report it is added to.
        d.CurrentReport->addElement("detail", e);
        d.GravaModelo();
    });
}

}  // namespace
