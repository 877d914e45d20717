// The print component: the set-up dialog decides the output, Fechar gives it
// once; the raw queue through the recording lp, the preview's pages, the PDF.
#include "tests/fakes/escp_stream.h"
#include "tests/fakes/fake_lp.h"
#include "tests/support/temp_db.h"

#include <report/page.h>
#include <report/preview_widget.h>
#include <textprint/rdprint.h>
#include <textprint/rdprint_setup.h>
#include <ui/controls.h>
#include <ui/testing/script.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

using textprint::Destino;

namespace {

// Every test starts with an open run of two pages in a frame of 66 lines by 90 columns, with the
// second page current.
class RDprintTest : public ::testing::Test {
protected:
    void SetUp() override {
        rd.TamanhoQteLinhas = 66;
        rd.TamanhoQteColunas = 90;
        rd.Abrir();
        rd.Imp(2, 1, "PECUARISTA:");
        // "PECUARISTA:" fills columns 1 to 11, so starting at 14 leaves the two blanks that the
        // text file test expects.
        rd.Imp(2, 14, "JOSE DA SILVA");
        rd.Novapagina();
        rd.Imp(2, 1, "0001  310,50");
    }
    // Setup answered with a destination and the edits the driver sets.
    void escolhe(Destino d, std::function<void(TF_RDprintSetup&)> mais = {}) {
        // This only queues the answer, so it has to be called before Setup() opens the dialog. The
        // callback runs later, hence the captures by value; its edits are made after the
        // destination is chosen and before OK.
        script.expectModal<TF_RDprintSetup>([d, mais](TF_RDprintSetup& f) {
            f.rgDestino->setItemIndex(int(d));
            if (mais) mais(f);
            f.B_OK->Click();
        });
    }
    ui::testing::Script script;
    karvo_test::TempFolder dir;
    TRDprint rd;
};

}  // namespace

TEST_F(RDprintTest, FileChosenInSetupIsWrittenOnceByFechar) {
    const QString arquivo = dir.file("saida.txt");
    escolhe(Destino::ArquivoTexto, [&](TF_RDprintSetup& f) { f.edtArquivo->setText(arquivo); });
    ASSERT_TRUE(rd.Setup());
    EXPECT_FALSE(QFile::exists(arquivo));  // nothing before Fechar
    rd.Fechar();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = f.readAll().split('\n');
    EXPECT_EQ(linhas[1], "PECUARISTA:  JOSE DA SILVA\r");
    EXPECT_EQ(linhas[66 + 1], "0001  310,50\r");
    f.close();
    // With the file gone, a second write by Fechar would show up as a new file.
    QFile::remove(arquivo);
    rd.Fechar();  // closed: nothing again
    EXPECT_FALSE(QFile::exists(arquivo));
    EXPECT_FALSE(rd.Aberto());
}

TEST_F(RDprintTest, CancelledSetupOrAFailedRunOutputsNothing) {
    const QString arquivo = dir.file("saida.txt");
    // The options already name a usable destination, so only the cancelled dialog can be what
    // keeps the file from being written.
    rd.Opcoes.destino = Destino::ArquivoTexto;
    rd.Opcoes.arquivo = arquivo;
    script.expectModal<TF_RDprintSetup>([](TF_RDprintSetup& f) { f.B_Cancelar->Click(); });
    EXPECT_FALSE(rd.Setup());
    rd.Fechar();
    EXPECT_FALSE(QFile::exists(arquivo));

    rd.Abrir();
    EXPECT_THROW(rd.Imp(67, 1, "x"), textprint::Error);
    escolhe(Destino::ArquivoTexto);
    ASSERT_TRUE(rd.Setup());
    rd.Fechar();
    EXPECT_FALSE(QFile::exists(arquivo));

    // The next run starts clean and is written.
    rd.Abrir();
    rd.Imp(1, 1, "novo");
    escolhe(Destino::ArquivoTexto);
    ASSERT_TRUE(rd.Setup());
    rd.Fechar();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The blank second line shows that nothing is carried over from the earlier run, which had
    // printed "PECUARISTA:" there.
    EXPECT_TRUE(f.readAll().startsWith("novo\r\n\r\n"));
}

TEST_F(RDprintTest, SetupRefusesAQueueWithoutAValidName) {
    script.expectModal<TF_RDprintSetup>([](TF_RDprintSetup& f) {
        f.rgDestino->setItemIndex(int(Destino::Fila));
        f.edtFila->setText("-o evil");
        f.B_OK->Click();
        // The refused OK leaves the dialog without an mrOk result, so the handler must cancel to
        // close it.
        EXPECT_NE(f.ModalResult.value(), mrOk);
        f.B_Cancelar->Click();
    });
    // The warning appears during the click on OK inside Setup(), so it has to be queued before
    // that call.
    script.expect(ui::Prompt::Warning, "fila");
    EXPECT_FALSE(rd.Setup());
}

TEST_F(RDprintTest, RawQueueGetsTheEscpStreamThroughLpWithoutAShell) {
    karvo_test::FakeLp lp;
    escolhe(Destino::Fila, [](TF_RDprintSetup& f) {
        f.edtFila->setText("matricial_1");
        f.edtCopias->setText("2");
    });
    ASSERT_TRUE(rd.Setup());
    rd.Fechar();
    ASSERT_TRUE(lp.rodou());
    // The options reach lp as separate arguments, with the queue and the copies as typed in the
    // dialog.
    EXPECT_EQ(lp.argumentos(), QStringList({"-d", "matricial_1", "-o", "raw", "-n", "2"}));
    const auto s = karvo_test::decodificaEscp(lp.entrada());
    EXPECT_EQ(s.paginas, 2);
    ASSERT_TRUE(s.em(1, 2, 14));
    EXPECT_EQ(s.em(1, 2, 14)->texto, "JOSE DA SILVA");
}

TEST_F(RDprintTest, LpFailuresAreClearErrors) {
    karvo_test::FakeLp lp;
    rd.Opcoes.destino = Destino::Fila;
    rd.Opcoes.fila = "matricial";
    lp.falha("lp: The printer or class does not exist.");
    escolhe(Destino::Fila);
    ASSERT_TRUE(rd.Setup());
    try {
        rd.Fechar();
        ADD_FAILURE() << "no error";
    } catch (const textprint::Error& e) {
        EXPECT_TRUE(e.text().contains("does not exist")) << e.text().toStdString();
    }
    // A failed Fechar still closes the run, so the next Abrir starts a new one.
    EXPECT_FALSE(rd.Aberto());

    rd.Abrir();
    // No such program exists in the test's new folder, so this covers lp failing to start, as
    // opposed to lp reporting an error.
    rd.ProgramaFila = dir.file("sem-lp");
    escolhe(Destino::Fila);
    ASSERT_TRUE(rd.Setup());
    EXPECT_THROW(rd.Fechar(), textprint::Error);

    lp.demora(3);
    rd.ProgramaFila = "lp";
    // The short limit makes the delayed lp overrun it without slowing the test.
    rd.TempoLimiteFilaMs = 300;
    rd.Abrir();
    escolhe(Destino::Fila);
    ASSERT_TRUE(rd.Setup());
    try {
        rd.Fechar();
        ADD_FAILURE() << "no time-out";
    } catch (const textprint::Error& e) {
        EXPECT_TRUE(e.text().contains("tempo limite")) << e.text().toStdString();
    }
}

TEST_F(RDprintTest, ScreenShowsThePagesInAMonospacePreviewClippedToTheFrame) {
    // SetUp left the second page current, so this text is looked for in pages[1].
    rd.Imp(3, 85, "0123456789");  // columns 85 to 90 fit in a frame of 90
    escolhe(Destino::Tela);
    // Queued after the set-up answer because that dialog opens first.
    script.expectModal<TF_RDprintPreview>([](TF_RDprintPreview& f) {
        const report::Layout* l = f.ppViewer->pages();
        ASSERT_TRUE(l);
        ASSERT_EQ(l->pageCount(), 2);
        EXPECT_TRUE(l->pages[0].findText("JOSE DA SILVA"));
        EXPECT_TRUE(l->pages[1].findText("0001  310,50"));
        EXPECT_TRUE(l->pages[1].findText("012345"));
        EXPECT_TRUE(l->fonts[0].fixedPitch());
        // Columns 1 and 14 are 13 apart at 2.54 mm each. The 90 columns need 228.6 mm and get 198,
        // which is 210 less a 6 mm margin on each side, so the expected distance is about 28.6 mm.
        const report::PageItem* nome = l->pages[0].findText("JOSE DA SILVA");
        const report::PageItem* rotulo = l->pages[0].findText("PECUARISTA:");
        // 13 columns of 10 cpi between them, scaled to fit A4.
        EXPECT_NEAR(nome->rect.left() - rotulo->rect.left(), 13 * 2.54 * (198.0 / 228.6), 0.05);
        EXPECT_LE(l->pages[1].findText("012345")->rect.right(), 210 - 6 + 0.01);
        f.B_Sair->Click();
    });
    ASSERT_TRUE(rd.Setup());
    rd.Fechar();
}

TEST_F(RDprintTest, PdfFileReadsBackWithPdftotext) {
    const QString arquivo = dir.file("romaneio.pdf");
    escolhe(Destino::ArquivoPdf, [&](TF_RDprintSetup& f) { f.edtArquivo->setText(arquivo); });
    ASSERT_TRUE(rd.Setup());
    rd.Fechar();
    QProcess p;
    p.start("pdftotext", {"-layout", arquivo, "-"});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    // pdftotext spaces the columns by its own measure.
    EXPECT_TRUE(texto.contains(QRegularExpression("PECUARISTA: +JOSE DA SILVA"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression("0001 +310,50")));
    // pdftotext ends each page with a form feed, so two of them mean two pages.
    EXPECT_EQ(texto.count(QChar('\f')), 2);
}
