// The converter, the spooler and the queue wait, through the recording fakes
// (and once through the real converter, where it is installed).

#include "tests/edoc/prints/models/fixture_modelos.h"
#include "tests/support/texto_pdf.h"

#include "edoc/prints/models/modelos_documento.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Drives the converter and the spooler as separate processes and checks their arguments, their
// output and how failures come back. The fakes take their behaviour from environment variables and
// record what they receive in a folder that lasts one test. Documents are filled and written
// first, converted to PDF next, and then sent to the printer, after which the queue is polled. The
// last test swaps in the installed office suite.
class Programas : public ::testing::Test {
protected:
    // Three filled documents in the run, written the way the engine does.
    QStringList tresDocumentos(modelos::DocumentosTexto& textos) {
        QStringList docs;
        for (const char* nome : {"Ana", "Bia", "Ação & <Cia>"}) {
            // The third name holds an ampersand and angle brackets, so reading it back from the
            // PDF proves that the escaping survived the conversion.
            const QByteArray odt = modelos::preencheOdt(karvo_test::odtDeTeste({"Cliente &lt;&lt;NOME&gt;&gt;"}), {{"NOME", QString::fromUtf8(nome)}});
            // Numbers run from the current list size, giving doc-1 to doc-3. The failure test
            // relies on this when it expects a message about doc-1.pdf.
            docs << textos.pasta().grava(QStringLiteral("doc-%1.odt").arg(docs.size() + 1), odt);
        }
        return docs;
    }
    karvo_test::FakesImpressao fakes;
};

TEST_F(Programas, DetectionAsksTheConverterForItsVersion) {
    modelos::DocumentosTexto textos(fakes.configuracao());
    EXPECT_EQ(textos.DetectaEditorTexto(), "OPENOFFICE");
    // The same object is asked again and must answer differently, so detection can't remember its
    // earlier result.
    fakes.modo("recusa");
    EXPECT_EQ(textos.DetectaEditorTexto(), "NENHUM");
    fakes.modo("trava");
    auto c = fakes.configuracao();
    // Short, so the case that waits for the timeout ends quickly. Every failure in this test
    // yields "NENHUM" and not an exception.
    c.versaoTimeoutMs = 300;
    EXPECT_EQ(modelos::DocumentosTexto(c).DetectaEditorTexto(), "NENHUM");
    c.conversor = "/nao/existe/soffice";
    EXPECT_EQ(modelos::DocumentosTexto(c).DetectaEditorTexto(), "NENHUM");
}

TEST_F(Programas, ARunIsOneConversionAndOneLpWithAtLeastOneCopy) {
    auto c = fakes.configuracao();
    modelos::Conversor conversor(c);
    modelos::Impressora impressora(c);
    int esperas = 0;
    // Stands in for the real pause and pins its length, which the bound in the queue test is
    // divided by.
    impressora.espera = [&](int ms) {
        EXPECT_EQ(ms, 500);
        ++esperas;
    };
    modelos::PastaPrivada pasta;
    modelos::DocumentosTexto textos(c);
    const QStringList docs = tresDocumentos(textos);
    // The PDFs come back in the order of the documents; index 2 below counts on it.
    const QStringList pdfs = conversor.converte(docs, "pdf", pasta.subpasta("pdf"));
    ASSERT_EQ(pdfs.size(), 3);
    impressora.envia(pdfs, "Laser", 0, "Carta");
    EXPECT_TRUE(impressora.aguardaFila("Laser"));
    EXPECT_EQ(esperas, 1);
    ASSERT_EQ(fakes.conversoes().size(), 1);
    const QStringList lp = fakes.lp();
    ASSERT_GE(lp.size(), 9);
    EXPECT_EQ(lp.mid(0, 6), (QStringList{"-d", "Laser", "-n", "1", "-t", "Carta"}));
    EXPECT_EQ(lp.mid(6), pdfs);
    QFile f(pdfs[2]);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(karvo_test::textoPdf(f.readAll()).contains(QStringLiteral("Cliente Ação & <Cia>")));
}

TEST_F(Programas, ConverterAndSpoolerFailuresAreReportedWithTheirReason) {
    modelos::PastaPrivada pasta;
    modelos::DocumentosTexto textos(fakes.configuracao());
    const QStringList docs = tresDocumentos(textos);
    struct Caso {
        const char* modo;
        int timeoutMs;
        const char* trecho;
    } casos[] = {
        {"recusa", 30000, "recusou a conversão: Error: source file could not be loaded"},
        {"lixo", 30000, "não gerou doc-1.pdf"},
        {"trava", 300, "não respondeu"},
    };
    // Each mode converts into its own subfolder, so files from one case can't pass for the output
    // of another.
    for (const auto& caso : casos) {
        fakes.modo(caso.modo);
        auto c = fakes.configuracao();
        c.conversorTimeoutMs = caso.timeoutMs;
        try {
            modelos::Conversor(c).converte(docs, "pdf", pasta.subpasta(caso.modo));
            // Reached only if nothing was thrown. It records the failure and lets the remaining
            // modes run.
            ADD_FAILURE() << caso.modo;
        } catch (const modelos::ErroModelo& e) {
            EXPECT_TRUE(e.texto().contains(QString::fromUtf8(caso.trecho))) << e.texto().toStdString();
        }
    }
    fakes.lpFalha("lp: The printer or class does not exist.");
    try {
        // The message expected below is the spooler's own error text, carried into the exception.
        modelos::Impressora(fakes.configuracao()).envia({docs[0]}, "Nenhuma", 1, {});
        ADD_FAILURE();
    } catch (const modelos::ErroModelo& e) {
        EXPECT_TRUE(e.texto().contains("The printer or class does not exist.")) << e.texto().toStdString();
    }
}

TEST_F(Programas, QueueWaitPollsUntilEmptyAndGivesUpAtItsBound) {
    auto c = fakes.configuracao();
    c.filaEsperaMs = 2000;
    modelos::Impressora impressora(c);
    // No queue file has been written yet, and that counts as no jobs.
    EXPECT_EQ(impressora.TrabalhosNaFila("Laser"), 0);
    fakes.trabalhos(3);
    EXPECT_EQ(impressora.TrabalhosNaFila("Laser"), 3);
    // a job leaves at every wait
    int restantes = 3, esperas = 0;
    impressora.espera = [&](int) {
        ++esperas;
        // Goes 3, 2, 1, 0, so the queue is empty after the third wait; the clamp keeps a further
        // wait from asking for a negative number of jobs.
        fakes.trabalhos(--restantes < 0 ? 0 : restantes);
    };
    EXPECT_TRUE(impressora.aguardaFila("Laser"));
    EXPECT_EQ(esperas, 3);
    // a job that never leaves: 2 s of 500 ms waits, then the wait gives up
    fakes.trabalhos(1);
    esperas = 0;
    impressora.espera = [&](int) { ++esperas; };
    EXPECT_FALSE(impressora.aguardaFila("Laser"));
    // 2000 ms divided by 500 ms gives four waits.
    EXPECT_EQ(esperas, 4);
    // lpstat that cannot be asked counts as an empty queue
    c.lpstat = "/nao/existe/lpstat";
    EXPECT_EQ(modelos::Impressora(c).TrabalhosNaFila("Laser"), 0);
}

TEST_F(Programas, TheRealConverterTurnsAFilledDocumentIntoAPdf) {
    const QString soffice = QStandardPaths::findExecutable("soffice").isEmpty() ? QStandardPaths::findExecutable("libreoffice")
                                                                                : QStandardPaths::findExecutable("soffice");
    if (soffice.isEmpty()) GTEST_SKIP() << "the office suite (soffice) is not installed here";
    // Only the converter is set, since nothing is printed here; the timeouts keep their defaults.
    modelos::Configuracao c;
    c.conversor = soffice;
    modelos::DocumentosTexto textos(c);
    ASSERT_EQ(textos.DetectaEditorTexto(), "OPENOFFICE");
    const QStringList docs = tresDocumentos(textos);
    const QStringList pdfs = modelos::Conversor(c).converte(docs, "pdf", textos.pasta().subpasta("pdf"));
    ASSERT_EQ(pdfs.size(), 3);
    QFile f(pdfs[2]);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(karvo_test::textoPdf(f.readAll()).contains(QStringLiteral("Cliente Ação & <Cia>")));
}

}  // namespace
