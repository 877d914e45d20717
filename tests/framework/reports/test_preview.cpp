// The preview form: paging, the page field and its keys, zoom steps,
// printing, and page turns that never lay the report out again.
#include "framework/reports/preview.h"
#include "framework/reports/report_frames.h"
#include "tests/framework/reports/reports_fixture.h"

#include <report/document.h>
#include <report/preview_widget.h>

#include <QApplication>
#include <QTest>

using namespace reports_test;
using Zoom = report::PreviewWidget::ZoomMode;

namespace {

// The document keeps a pointer to the rows and the band's hook captures this object, so a sample
// must stay where it was built and outlive the preview. The rows are declared first and therefore
// destroyed after the document that uses them.
struct Sample {
    report::MemoryPipeline rows{{"CODIGO", "NOME"}};
    report::Document doc;
    int detailPrints = 0;
    explicit Sample(int count) {
        for (int i = 1; i <= count; ++i) rows.addRow({i, QStringLiteral("Pecuarista %1").arg(i)});
        doc.setPipeline(&rows);
        doc.pageHeader().height = 10;
        doc.pageHeader().addLabel("Titulo", {0, 0, 190, 8}, "Ordens de Compra");
        doc.detail().height = 6;
        doc.detail().addField("CODIGO", {0, 0, 20, 5}, "CODIGO");
        doc.detail().addField("NOME", {25, 0, 100, 5}, "NOME");
        // Counts each printing of a detail row. One layout adds exactly the number of rows, so a
        // second layout would show as a higher count.
        doc.detail().beforePrint = [this](report::Band&) { ++detailPrints; };
    }
};

}  // namespace

TEST_F(ReportsTest, PreviewPagesZoomsAndNeverLaysOutAgain) {
    Sample sample(200);  // 5 pages of 46 rows
    expect().expectModal<TF_Preview>([&](TF_Preview& f) {
        report::PreviewWidget& v = *f.ppViewer1;
        // The key presses and the focus checks need an active window. The result of the wait is
        // ignored, so the test goes on after a second either way.
        QApplication::setActiveWindow(&f);
        (void)QTest::qWaitForWindowActive(&f, 1000);
        // Taken once the form is up; the same count at the end of the visit proves that neither
        // paging nor zooming printed a row again.
        const int laidOut = sample.detailPrints;
        ASSERT_EQ(v.pageCount(), 5);
        EXPECT_EQ(f.E_Paginacao->text(), "1");
        EXPECT_EQ(f.L_Status->Caption(), QString::fromUtf8("Página 1 de 5"));
        EXPECT_EQ(f.CB_Zoom->Text(), QString::fromUtf8("Largura da Página"));

        // The four buttons lead from page 1 to 2, 5, 4 and back to 1, with the field, the status
        // line and the viewer checked in turn.
        f.B_Proxima->Click();
        EXPECT_EQ(f.E_Paginacao->text(), "2");
        f.B_Ultima->Click();
        EXPECT_EQ(v.currentPage(), 5);
        f.B_Anterior->Click();
        EXPECT_EQ(f.L_Status->Caption(), QString::fromUtf8("Página 4 de 5"));
        f.B_Primeira->Click();
        EXPECT_EQ(v.currentPage(), 1);

        // A typed page; one beyond the last shows the last.
        for (auto [typed, page] : {std::pair{"3", 3}, {"99", 5}}) {
            f.E_Paginacao->setText(typed);
            // Return is what carries out the typed number. The field is then rewritten with the
            // page really shown, so "99" becomes "5".
            QTest::keyClick(f.E_Paginacao, Qt::Key_Return);
            EXPECT_EQ(v.currentPage(), page) << typed;
            EXPECT_EQ(f.E_Paginacao->text(), QString::number(page));
        }
        QTest::keyClick(f.E_Paginacao, Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(v.currentPage(), 1);
        QTest::keyClick(f.E_Paginacao, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(v.currentPage(), 5);
        // Back to page 1, so that the scrolling below starts from a known place.
        QTest::keyClick(f.E_Paginacao, Qt::Key_Home, Qt::ControlModifier);

        // Page Down scrolls through the page, then turns to the next one at its top.
        int guard = 0;
        while (!v.atBottom() && ++guard < 100) QTest::keyClick(f.E_Paginacao, Qt::Key_PageDown);
        // The loop ends at the bottom, or after 99 presses if the bottom is never reached. Still
        // being on page 1 shows that scrolling alone does not turn the page; the next press does.
        EXPECT_EQ(v.currentPage(), 1);
        QTest::keyClick(f.E_Paginacao, Qt::Key_PageDown);
        EXPECT_EQ(v.currentPage(), 2);
        EXPECT_TRUE(v.atTop());
        // Page Up at the top goes back to the bottom of the page before.
        QTest::keyClick(f.E_Paginacao, Qt::Key_PageUp);
        EXPECT_EQ(v.currentPage(), 1);
        EXPECT_TRUE(v.atBottom());

        // Zoom steps; each one sends the focus to the page field.
        struct Step {
            // The position in the zoom list. A percent of 0 marks the modes that fit the page to
            // the window, where no percentage is checked.
            int index;
            Zoom mode;
            int percent;
        } steps[] = {{1, Zoom::WholePage, 0},
                     {2, Zoom::Percentage, 100},
                     {3, Zoom::Percentage, 10},
                     {8, Zoom::Percentage, 150},
                     {0, Zoom::PageWidth, 0}};
        for (const Step& s : steps) {
            f.CB_Zoom->setItemIndex(s.index);
            // Called directly with the list as sender, so the check does not depend on setting the
            // index raising a change event.
            f.CB_ZoomChange(f.CB_Zoom);
            EXPECT_EQ(v.zoomMode(), s.mode) << s.index;
            if (s.percent) {
                EXPECT_EQ(v.zoomPercent(), s.percent) << s.index;
            }
            EXPECT_EQ(f.ActiveControl(), f.E_Paginacao);
        }
        EXPECT_TRUE(f.Executed());
        EXPECT_EQ(sample.detailPrints, laidOut);
        f.Close();
    });
    PreviewRelatorio(sample.doc);
    script->verify();
    // One print for each of the 200 rows over the whole life of the preview, counting what was
    // printed before the form opened.
    EXPECT_EQ(sample.detailPrints, 200);
    EXPECT_EQ(F_Preview, nullptr);
}

TEST_F(ReportsTest, PreviewPrintsThroughThePrintDialog) {
    Sample sample(10);
    expect()
        .expectModal<TF_Preview>([&](TF_Preview& f) {
            // The printer prompt is answered with a cancel, after which the form must still be
            // open for the next click to close it.
            f.Imprime1->Click();  // Ctrl+P
            f.Sair1->Click();  // Esc
        })
        .expect(ui::Prompt::Printer, "", mrCancel);
    PreviewRelatorio(sample.doc);
    script->verify();
}

TEST_F(ReportsTest, PreviewCaptionsFollowTheLanguage) {
    module->siLangDispatcher_Main->setActiveLanguage(langEnglish);
    // The language is set before the form is created, and the form is read without being shown. It
    // is released by hand because no modal run does so.
    TF_Preview* f = TForm::Create<TF_Preview>(nullptr);
    EXPECT_EQ(f->Caption(), "Preview");
    EXPECT_EQ(f->B_Sair->Caption(), "E&xit");
    EXPECT_EQ(f->CB_Zoom->Items().first(), "Page Width");
    EXPECT_EQ(f->B_Proxima->toolTip(), "Next page");
    f->Free();
}

// The status line speaks the active language.
TEST_F(ReportsTest, PreviewStatusFollowsTheLanguage) {
    // At 46 rows a page that makes 46, 46 and 8. The same document is previewed once per language.
    Sample sample(100);  // 3 pages
    const struct {
        int lingua;
        const char* texto;
    } casos[] = {{langPortuguese, "Página 2 de 3"}, {langSpanish, "Página 2 de 3"}, {langEnglish, "Page 2 of 3"}};
    for (const auto& c : casos) {
        module->siLangDispatcher_Main->setActiveLanguage(c.lingua);
        expect().expectModal<TF_Preview>([&](TF_Preview& f) {
            // Turning the page makes the form write the status line again, so the text checked is
            // one composed while the preview runs, not the first one.
            f.B_Proxima->Click();
            EXPECT_EQ(f.L_Status->Caption(), QString::fromUtf8(c.texto)) << c.lingua;
            f.Close();
        });
        PreviewRelatorio(sample.doc);
        // Checked inside the loop, so that each language's preview is accounted for before the
        // next one is scripted.
        script->verify();
    }
    module->siLangDispatcher_Main->setActiveLanguage(langPortuguese);
}

// The generation-5 frame's preview offers to save the report, proposing PDF;
// the generation-2 frame's does not; a cancelled save writes nothing.
TEST_F(ReportsTest, Generation5PreviewSavesThePdf) {
    // Given without an extension, so the file that appears shows whether the save added one.
    const QString pdf = dir.file("relatorio");
    TF_Relatorio_Default5 cinco;
    cinco.QRLabel1->text = QString::fromUtf8("Relatório de Teste");
    expect()
        .expectModal<TF_Preview>([&](TF_Preview& f) {
            // Asks for the button's own hidden flag, which does not depend on whether the form is
            // on screen.
            ASSERT_FALSE(f.B_Salva->isHidden());
            // The two clicks use up the two scripted answers in order: the empty name cancels, the
            // second gives the path.
            f.B_Salva->Click();
            f.B_Salva->Click();
            f.Close();
        })
        .expectFile(ui::Prompt::SaveFile, QString::fromUtf8("Salvar relatório"), "")
        .expectFile(ui::Prompt::SaveFile, QString::fromUtf8("Salvar relatório"), pdf);
    cinco.Preview();
    // The script also records other kinds of prompt, so only the save prompts are checked for the
    // PDF filter.
    for (const ui::PromptRequest& r : script->seen()) {
        if (r.kind == ui::Prompt::SaveFile) {
            EXPECT_EQ(r.filter, "Arquivo PDF (*.pdf)|*.pdf");
        }
    }
    script->verify();
    EXPECT_FALSE(QFile::exists(pdf)) << "the cancelled save wrote nothing";
    ASSERT_TRUE(QFile::exists(pdf + ".pdf")) << "the proposed type's extension";
    // Reading the title back shows that the file holds the report's text and not just that a file
    // was made.
    EXPECT_TRUE(pdfPages(pdf + ".pdf").join('\n').contains(QString::fromUtf8("Relatório de Teste")));

    TF_Relatorio_Default dois;
    expect().expectModal<TF_Preview>([&](TF_Preview& f) {
        EXPECT_TRUE(f.B_Salva->isHidden());
        f.Close();
    });
    dois.Preview();
    script->verify();
}
