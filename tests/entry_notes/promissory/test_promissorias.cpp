// The promissory notes of a due date: the texts of both copies of the rural
// and the service note, the purchase text asked first, the issuer chosen
// among the entities of type 7, and the note printed for the chosen due date.
#include "tests/entry_notes/vencimentos_fixture.h"

#include "entry_notes/due_dates/vencimentos_editor.h"
#include "entry_notes/promissory/nota_entrada_detalhe_compra_referente.h"
#include "entry_notes/promissory/promissorias_nota.h"

#include "framework/reports/preview.h"
#include "framework/search/pesquisa_global5.h"

#include <report/devices.h>
#include <report/document.h>
#include <report/preview_widget.h>
#include <ui/controls.h>

#include <hostdb/clock.h>

#include <QDate>
#include <QProcess>

namespace notas_test {
namespace {

// Prints promissory notes from the due-date editor and compares the texts of the previewed pages.
// A test opens a note with edita(), moves to a due date, queues the dialog that precedes the print
// and then calls mostra(), which queues the preview and clicks the button. Texts are compared as
// whole strings, so a count of 2 stands for one appearance in each copy. The last test needs
// neither form nor database and checks the wording helpers alone.
class Promissorias : public VencimentosTest {
protected:
    // The texts of the report the preview shows, page by page; `pdf` receives
    // it as a PDF file read back by pdftotext.
    void mostra(TSpeedButton* botao, QStringList& textos, QString* pdf = nullptr) {
        // Captures by reference, which works because the click at the end of this method opens and
        // closes the preview before it returns. Dialogs that come earlier in the run must be
        // queued before mostra() is called.
        expect().expectModal<TF_Preview>([&](TF_Preview& p) {
            const report::Layout* l = p.ppViewer1->pages();
            ASSERT_NE(l, nullptr);
            for (const report::Page& pg : l->pages) textos << pg.texts();
            if (pdf) {
                const QString arquivo = dir.file("promissoria.pdf");
                report::writePdf(*l, arquivo);
                QProcess p2;
                p2.start("pdftotext", {arquivo, "-"});
                p2.waitForFinished(30000);
                *pdf = QString::fromUtf8(p2.readAllStandardOutput());
            }
            p.Close();
        });
        botao->Click();
    }
};

TEST_F(Promissorias, TheRuralNoteOfADueDateOnThe15th) {
    QStringList textos;
    QString pdf;
    edita(5012, [&](TF_NotaEntradaDetalhe& d) {
        vaiPara(d, "5012/01");
        expect().expectModal<TF_NotaEntradaDetalheCompraReferente>([](TF_NotaEntradaDetalheCompraReferente& c) {
            EXPECT_EQ(c.Edit1->Text(), "Lenha") << "proposed for service notes";
            c.Edit1->setText("Lenha de eucalipto para caldeira");
            c.SpeedButton2->Click();
        });
        mostra(d.SpeedButton25, textos, &pdf);
        // The cut falls inside a word: "Lenha de eucalipto para caldeira" keeps "Lenha de
        // eucalipto par". The printed sentence checked further down uses this shortened text.
        EXPECT_EQ(d.compra_ref, "Lenha de eucalipto par") << "at most 22 characters";
    });
    // The expected month is reckoned from the current date, so the test holds in any month; from
    // December it moves on to January of the next year. Month numbers start at 1 and the list at
    // 0, hence the minus one.
    const QDate vence = hostdb::clock::today().addMonths(1);
    const QString mesAno = QStringList{"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                       "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"}
                               .at(vence.month() - 1) +
                           " de " + QString::number(vence.year());
    // These marks tell the copies apart and so appear once each, unlike the texts of the next
    // loop, which both copies share.
    for (const char* t : {"1º Via", "2º Via", "Cópia"}) EXPECT_EQ(textos.count(QString::fromUtf8(t)), 1) << t;
    for (const char* t : {"   Nota Promissória Rural ", "NOTA PROMISSÓRIA RURAL,", "(SESSENTA REAIS)", "13 UN",
                          "Fatura Nº (s)", "5012", "em escritório na praça de sua emissão."})
        EXPECT_EQ(textos.count(QString::fromUtf8(t)), 2) << t;
    EXPECT_EQ(textos.count("Madeireira Vale Verde Ltda"), 2) << "the payee";
    EXPECT_EQ(textos.count("Quinze dia(s) do mes de " + mesAno), 2);
    EXPECT_EQ(textos.count("de Lenha de eucalipto par conforme Nota(s) Fiscal(is)"), 2);
    EXPECT_EQ(textos.count("55.666.779/0001-70"), 2) << "the supplier's CNPJ as written";
    EXPECT_FALSE(textos.contains("AD-7003")) << "only the chosen due date prints";
    // The same phrases are looked for in the PDF as parts of its running text, since a PDF read
    // back has no separate text items.
    for (const QString& t : {QString("Quinze dia(s) do mes de " + mesAno), QStringLiteral("(SESSENTA REAIS)"),
                             QString::fromUtf8("1º Via"), QString::fromUtf8("2º Via")})
        EXPECT_TRUE(pdf.contains(t)) << t.toStdString() << "\n" << pdf.toStdString();
}

TEST_F(Promissorias, TheServiceNoteAfterChoosingItsIssuer) {
    QStringList textos;
    edita(5012, [&](TF_NotaEntradaDetalhe& d) {
        vaiPara(d, "AD-7003");
        expect().expectModal<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5& s) {
            // The search offers two entities, so the wanted issuer is located by name before OK
            // takes the current row.
            EXPECT_EQ(s.Query->RecordCount(), 2);
            ASSERT_TRUE(s.Query->Locate("Nome", "Ana Cristina Ferraz", {}));
            s.B_OK->Click();
        });
        mostra(d.SpeedButton24, textos);
        // Cancelling the search prints nothing.
        expect().expectModal<TF_PesquisaGlobal5>([](TF_PesquisaGlobal5& s) { s.Close(); });
        // Only the search is queued for this click; no preview is expected once it has been closed
        // without a choice.
        d.SpeedButton24->Click();
    });
    for (const char* t : {"1º Via", "2º Via"}) EXPECT_EQ(textos.count(QString::fromUtf8(t)), 1) << t;
    for (const char* t : {"Não Negociável", "NOTA PROMISSÓRIA", "432.198.765-28", "Rua Goiânia 88",
                          "(CINQUENTA REAIS)", "em moeda corrente deste País."})
        EXPECT_EQ(textos.count(QString::fromUtf8(t)), 2) << t;
    EXPECT_EQ(textos.count("Ana Cristina Ferraz"), 4) << "issuer and signature of both copies";
}

TEST(DiaDoVencimento, DaysInWordsAndTheAmountInCapitals) {
    DadosPromissoria d;
    d.mesAnoVencimento = "Março de 2027";
    // Tens and units are joined by "e" (21 is "Vinte e Um"), and "dia(s)" stays the same even for
    // day 1.
    const std::pair<int, const char*> dias[] = {{1, "Um"}, {15, "Quinze"}, {21, "Vinte e Um"}, {31, "Trinta e Um"}};
    for (const auto& [dia, texto] : dias) {
        d.dia = dia;
        EXPECT_EQ(TextoDiaVencimento(d), QString::fromUtf8(texto) + " dia(s) do mes de Março de 2027");
    }
    // The amount is read in groups: 1 million, 234 thousand, 567 and then 89 cents, with commas
    // between the groups and the whole in brackets.
    EXPECT_EQ(ValorPorExtenso(1234567.89), QString::fromUtf8("(UM MILHÃO, DUZENTOS E TRINTA E QUATRO MIL, QUINHENTOS E "
                                                             "SESSENTA E SETE REAIS E OITENTA E NOVE CENTAVOS)"));
}

}  // namespace
}  // namespace notas_test
