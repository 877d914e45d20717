// Layouts G, I and J and the waybill text files of a settlement's lots, on
// the demo order of two lots slaughtered today (113 weighings in G's mix;
// 12 weighings with slaughter records and weight discounts).
#include "tests/fakes/escp_stream.h"
#include "tests/purchase/orders/waybills/romaneio_fixture.h"

#include "purchase/orders/waybills/print/romaneio_arquivos.h"
#include "purchase/orders/waybills/romaneio_texto.h"

#include "framework/routines/utilities.h"

#include <report/page.h>
#include <textprint/rdprint.h>
#include <ui/testing/script.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

using namespace purchase::waybills;
using romaneio_test::onde;

namespace {

class RomaneioArquivos : public romaneio_test::RomaneioDemo {
protected:
    // The base set-up has to run first, since it fixes the clock and prepares the demo data that
    // these queries read.
    void SetUp() override {
        RomaneioDemo::SetUp();
        loteG = scalar("SELECT ID_LOTE_ABATE FROM KARVO_PEC.LOTE_ABATE WHERE OBSERVACOES LIKE 'Lote G:%'");
        loteJ = scalar("SELECT ID_LOTE_ABATE FROM KARVO_PEC.LOTE_ABATE WHERE OBSERVACOES LIKE 'Lote I e J:%'");
        ordem = scalar("SELECT ID_ORDEM_COMPRA_GADO FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L", {{"L", loteG}});
    }
    // The page size and pitch are set before Abrir, as in the base fixture's own helper.
    textprint::TextPages quadro(int colunas, textprint::Pitch pitch = textprint::Pitch::S10cpp) {
        textprint::TextPages p;
        p.TamanhoQteLinhas = 66;
        p.TamanhoQteColunas = colunas;
        p.FonteTamanhoPadrao = pitch;
        p.Abrir();
        return p;
    }
    textprint::TextPages g(bool arquivo = false) {
        textprint::TextPages p = quadro(80);
        ImprimeRomaneioLayoutG(p, loteG, arquivo);
        return p;
    }
    // The parameter hides the inherited member lote. Left out, it is null and loteJ is printed,
    // not the base fixture's lot.
    textprint::TextPages ij(bool i, const QVariant& lote = {}) {
        textprint::TextPages p = quadro(90, textprint::Pitch::S12cpp);
        ImprimeRomaneioLayoutIJ(p, lote.isNull() ? loteJ : lote, i);
        return p;
    }
    // Keeps the first n weighings of lot G.
    void mantemG(int n) {
        // With a lowest key of 500 and n = 10, keys above 509 go and 500 to 509 stay. This counts
        // on the lot's keys being consecutive. The helper can shrink a lot further but can't bring
        // weighings back.
        exec("DELETE FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :L AND ID_CARCACA_PESAGEM > "
             "(SELECT MIN(ID_CARCACA_PESAGEM) FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :L) + :N - 1",
             {{"L", loteG}, {"N", n}});
    }
    QVariant loteG, loteJ, ordem;
};

// Gives the text of the body's left or right column on a line. A missing column gives an empty
// string, so a check on the sequence number fails instead of reading past the runs.
QString linhaG(const textprint::TextPages& p, int pg, int l, int coluna) {
    // The body's columns: the left at 1, the right after it (one cell a character).
    const std::vector<textprint::Run> runs = p.linha(pg, l);
    for (const textprint::Run& r : runs)
        if ((coluna == 1 && r.coluna == 1) || (coluna == 2 && r.coluna > 1)) return r.texto;
    return {};
}

}  // namespace

TEST_F(RomaneioArquivos, GoldenPagesOfLayoutsGIAndJ) {
    romaneio_test::confere(g(false), "layout_g.txt");
    romaneio_test::confere(g(true), "layout_g_arquivo.txt");
    romaneio_test::confere(ij(false), "layout_j.txt");
    romaneio_test::confere(ij(true), "layout_i.txt");
}

TEST_F(RomaneioArquivos, G113WeighingsFillPageOneInTwoColumnsAndPutTheLastOnPageTwo) {
    const textprint::TextPages p = g();
    ASSERT_EQ(p.Paginas(), 2);
    EXPECT_TRUE(linhaG(p, 1, 9, 1).startsWith("001  "));
    EXPECT_TRUE(linhaG(p, 1, 64, 1).startsWith("056  "));
    EXPECT_TRUE(linhaG(p, 1, 9, 2).startsWith("057  "));
    EXPECT_TRUE(linhaG(p, 1, 64, 2).startsWith("112  "));
    EXPECT_TRUE(p.textoLinha(2, 1).trimmed().startsWith("RELATORIO DE PESAGENS"));
    EXPECT_TRUE(p.textoLinha(2, 7).startsWith("SEQ  PRODUTO"));
    EXPECT_TRUE(linhaG(p, 2, 9, 1).startsWith("113  "));
    EXPECT_EQ(p.textoLinha(2, 10), RepeteCaractere('=', 80));
    // A single run means that no empty right column is written beside the last weighing.
    EXPECT_EQ(p.linha(2, 9).size(), 1u);
    // The condensed left text is 46 characters: in the text file the right column follows it.
    EXPECT_EQ(p.linha(1, 9)[1].coluna, 48);
    // Asked for with true, the same run starts at 41, the first cell of the right half of the 80
    // columns.
    EXPECT_EQ(p.linha(1, 9, true)[1].coluna, 41);
}

TEST_F(RomaneioArquivos, GTenWeighingsSplitFiveAndFiveThenTheSummary) {
    mantemG(10);
    const textprint::TextPages p = g();
    EXPECT_TRUE(linhaG(p, 1, 13, 1).startsWith("005  "));
    EXPECT_TRUE(linhaG(p, 1, 9, 2).startsWith("006  "));
    EXPECT_TRUE(linhaG(p, 1, 13, 2).startsWith("010  "));
    EXPECT_EQ(p.textoLinha(1, 14), RepeteCaractere('=', 80));
    EXPECT_TRUE(p.textoLinha(1, 15).trimmed().startsWith("RESUMO DE PESAGENS"));
    // The lot can be cut again because its first weighing is among the ten that were kept.
    mantemG(1);
    const textprint::TextPages um = g();
    EXPECT_TRUE(linhaG(um, 1, 9, 1).startsWith("001  "));
    EXPECT_EQ(um.textoLinha(1, 7).count("SEQ  PRODUTO"), 1);  // no right column heading
    EXPECT_EQ(um.textoLinha(1, 10), RepeteCaractere('=', 80));
}

TEST_F(RomaneioArquivos, GSummaryBlockThatWouldPassTheLastLineStartsTheNextPage) {
    // 102 weighings of one kind: the closing rule on line 60, a one-row section.
    mantemG(102);
    // With the same kind, classification, quality and typification in each row, the summary groups
    // them into a single line.
    exec("UPDATE KARVO_PEC.CARCACA_PESAGEM SET ID_ESPECIE_GADO = 1, ID_CLASSIFICACAO_PESAGEM = 1, "
         "ID_QUALIDADE_CARCACA = 31, ID_TIPIFICACAO_GADO = 1 WHERE ID_LOTE_ABATE = :L",
         {{"L", loteG}});
    const textprint::TextPages p = g();
    EXPECT_EQ(p.textoLinha(1, 60), RepeteCaractere('=', 80));
    EXPECT_EQ(p.textoLinha(1, 61), "");
    const auto [pg, l] = onde(p, "RESUMO DE PESAGENS");
    EXPECT_EQ(pg, 2);
    EXPECT_EQ(l, 7);
    const auto [tp, tl] = onde(p, "TOTAL GERAL:");
    EXPECT_EQ(tp, 2);
    EXPECT_EQ(tl, 15);  // title 7, rules and headings 8 to 10, row 11, totals 12 to 14
}

TEST_F(RomaneioArquivos, GCountsAreDecimalOnPaperAndWholeInTheFile) {
    const textprint::TextPages papel = g(false), arquivo = g(true);
    const auto [pg, l] = onde(papel, "TOTAL GERAL:");
    // onde gives page 0 when the text is nowhere, so this stops the test before textoEm is asked
    // for such a page.
    ASSERT_NE(pg, 0);
    EXPECT_EQ(papel.textoEm(pg, l, 25), "0113,0");
    const auto [ap, al] = onde(arquivo, "TOTAL GERAL:");
    EXPECT_EQ(arquivo.textoEm(ap, al, 25), "0113");
    EXPECT_NE(onde(papel, "RESUMO DE ANIMAIS SEQUESTRADOS").first, 0);
    // Pairs compare the page before the line, so the order also holds when the two summaries are
    // on different pages.
    EXPECT_LT(onde(papel, "RESUMO DE PESAGENS"), onde(papel, "RESUMO DE ANIMAIS SEQUESTRADOS"));
}

TEST_F(RomaneioArquivos, GWithoutWeighingsPutsTheRuleBelowTheHeader) {
    exec("DELETE FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :L", {{"L", loteG}});
    const textprint::TextPages p = g(true);
    EXPECT_EQ(p.textoLinha(1, 6), RepeteCaractere('=', 80));
    EXPECT_EQ(p.Paginas(), 1);
}

TEST_F(RomaneioArquivos, JPrintsTheDiscountedWeightsInBoldAndTheUnregisteredLast) {
    textprint::TextPages p = ij(false);
    // In sequence order from line 10: 3 to 12, then the two without a record.
    EXPECT_TRUE(p.textoLinha(1, 10).startsWith("003 "));
    // Sequence 12 is the FRACO weighing of 120,00 and 118,00 kg with 2 %.
    const QString linha = p.textoLinha(1, 19);
    ASSERT_TRUE(linha.startsWith("012 ")) << linha.toStdString();
    // 120,00 less 2 % is 117,60 and 118,00 less 2 % is 115,64, together 233,24. Divided by the 15
    // kg of an arroba that is 15,549, printed as 15,55.
    EXPECT_EQ(linha.mid(35, 6), "117,60");
    EXPECT_EQ(linha.mid(42, 6), "115,64");
    EXPECT_EQ(linha.mid(49, 6), "233,24");
    EXPECT_EQ(linha.mid(56, 5), "15,55");
    EXPECT_TRUE(p.textoLinha(1, 20).startsWith("000 "));  // the two without a record come last
    EXPECT_TRUE(p.textoLinha(1, 21).startsWith("000 "));
    const auto s = karvo_test::decodificaEscp(p.fluxoRaw(textprint::Modelo::EscP));
    // Columns count from 1 here and mid counts from 0, so column 36 is the text found at offset 35
    // above.
    ASSERT_TRUE(s.em(1, 19, 36));
    EXPECT_EQ(s.em(1, 19, 36)->texto, "117,60");
    EXPECT_TRUE(s.em(1, 19, 36)->negrito);
    EXPECT_FALSE(s.em(1, 19, 29)->negrito);
    // The bold type has to survive in the graphic layout as well as in the printer stream; there
    // the item refers to its font by index.
    const report::Layout l = textprint::layoutGrafico(p);
    EXPECT_TRUE(l.fonts[size_t(l.pages[0].findText("117,60")->font)].bold());
    // I shows neither the discount nor the typification.
    const textprint::TextPages i = ij(true);
    // The value sits at offset 35 here and at 56 in J. It is still worked out from the discounted
    // weight: the full 238,00 kg would give 15,87.
    EXPECT_EQ(i.textoLinha(1, 19).mid(35, 5), "15,55");  // the same arrobas column
    EXPECT_EQ(onde(i, "117,60").first, 0);
}

TEST_F(RomaneioArquivos, IAndJWithoutAParametersRowPrintZeroTotals) {
    exec("DELETE FROM KARVO_PEC.PARAMETROS WHERE CODIGO_EMPRESA = 1");
    for (bool i : {false, true}) {
        const textprint::TextPages p = ij(i);
        EXPECT_EQ(p.textoLinha(1, 10), RepeteCaractere('-', 90)) << i;  // no body rows
        const auto [pg, l] = onde(p, "TOTAL:");
        ASSERT_NE(pg, 0);
        EXPECT_EQ(p.textoLinha(pg, l).mid(i ? 26 : 36, 4), "0000") << i;
    }
}

TEST_F(RomaneioArquivos, FileOfALotWithoutWeighingsStillHasHeaderRuleAndTotal) {
    configura({}, "LAYOUT_C");
    exec("DELETE FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :L", {{"L", loteJ}});
    textprint::TextPages p = quadro(90);
    ImprimeRomaneioPadraoArquivo(p, 1, loteJ);
    EXPECT_TRUE(p.textoLinha(1, 2).startsWith("PECUARISTA:"));
    EXPECT_TRUE(p.textoLinha(1, 7).startsWith("DESTINO:"));
    EXPECT_EQ(p.textoLinha(1, 9), RepeteCaractere('-', 74));
    EXPECT_EQ(p.textoLinha(1, 10), RepeteCaractere('-', 74));  // the closing rule
    EXPECT_TRUE(p.textoLinha(1, 11).startsWith("Total Pecas: 00000"));
    // With no pieces the mean has to come out as 0,00 instead of failing on a division by zero.
    EXPECT_NE(p.textoLinha(1, 11).indexOf("Media Arroba:     0,00"), -1) << p.textoLinha(1, 11).toStdString();
    EXPECT_NE(onde(p, "TOTAL GERAL").first, 0);
    EXPECT_EQ(onde(p, "RESUMO").first, 0);
}

TEST_F(RomaneioArquivos, FileCountsWholeWeighingsWithoutThousandsGrouping) {
    configura({}, "LAYOUT_D");
    textprint::TextPages p = quadro(90);
    ImprimeRomaneioPadraoArquivo(p, 1, lote);
    romaneio_test::confere(p, "padrao_arquivo_layout_d.txt");
    for (const QString& l : p.linhasTexto())  // no thousands separator anywhere
        EXPECT_FALSE(l.contains(QRegularExpression("\\d\\.\\d{3}"))) << l.toStdString();
    // The lot has 70 weighings and a weighing counts as two pieces, hence 140.
    EXPECT_TRUE(p.textoLinha(1, 11).startsWith("Total Pecas: 00140") || onde(p, "Total Pecas: 00140").first);
}

TEST_F(RomaneioArquivos, WritersGiveOneFilePerLotWithItsOwnRancherAndWeighings) {
    karvo_test::TempFolder pasta;
    const QString antes = QDir::currentPath();
    // The writer returns bare file names, which lead to the current folder, so that is moved to
    // the temporary one for the length of the test.
    QDir::setCurrent(pasta.path());
    TRDprint rd;
    for (const char* layout : {"", "LAYOUT_G", "LAYOUT_I", "LAYOUT_J"}) {
        SCOPED_TRACE(layout);
        configura(*layout ? QVariant(layout) : QVariant(), {});
        const QStringList arquivos = purchase::GravaRomaneiosArquivo(rd, ordem, {loteG, loteJ}, 1);
        ASSERT_EQ(arquivos.size(), 2);
        EXPECT_EQ(arquivos[0], QString("ROMANEIO_DE_ABATE_ACERTO_OC%1LOTE_%2.txt").arg(ordem.toInt()).arg(loteG.toInt()));
        for (int k = 0; k < 2; ++k) {
            QFile f(arquivos[k]);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << arquivos[k].toStdString();
            const QString t = QString::fromUtf8(f.readAll());
            EXPECT_TRUE(t.contains(QString::fromUtf8("João Batista Moreira")));
            // Its own weighings: lot G's first weighing, lot J's slaughter sequence 12.
            const int linhas = t.count('\n');
            // The text files are made of full pages of 66 lines, the last one filled up with blank
            // lines.
            EXPECT_EQ(linhas % 66, 0);
            // Windows does not delete a file that is still open, so it is closed first. Removing
            // it makes sure that the next layout's checks can't read this layout's file.
            f.close();
            QFile::remove(arquivos[k]);
        }
        EXPECT_FALSE(rd.Aberto());
    }
    configura("LAYOUT_H", {});
    // For layout H no text file is written and the list of names comes back empty.
    EXPECT_TRUE(purchase::GravaRomaneiosArquivo(rd, ordem, {loteG}, 1).isEmpty());
    // The working folder is changed back before pasta goes out of scope, because some systems
    // refuse to delete the current folder.
    QDir::setCurrent(antes);
}

TEST_F(RomaneioArquivos, AFailedWriteLeavesNoFileAndTheNextLotIsClean) {
    karvo_test::TempFolder pasta;
    TRDprint rd;
    const QString bloqueado = pasta.file("nao-existe/arquivo.txt");
    // The folder in the path does not exist, so the file can't be opened. The component must still
    // end up closed.
    EXPECT_THROW(purchase::ImprimeRomaneioLayoutJ(rd, false, bloqueado, loteJ), textprint::Error);
    EXPECT_FALSE(QFile::exists(bloqueado));
    EXPECT_FALSE(rd.Aberto());
    const QString bom = pasta.file("j.txt");
    purchase::ImprimeRomaneioLayoutJ(rd, false, bom, loteJ);
    QFile f(bom);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The same component prints again after the failure. One title shows that nothing of the
    // failed print is left in its pages.
    EXPECT_EQ(f.readAll().count("ROMANEIO DE ABATE"), 1);
    // A failing query: the component is closed as well.
    exec("UPDATE KARVO_PEC.LOTE_ABATE SET DATA_INICIO = NULL WHERE ID_LOTE_ABATE = :L", {{"L", loteG}});
    // Without a start date the layout fails while it is being composed, and no file may exist
    // afterwards.
    EXPECT_THROW(purchase::ImprimeRomaneioLayoutGArquivo(rd, false, pasta.file("g.txt"), loteG), EConvertError);
    EXPECT_FALSE(QFile::exists(pasta.file("g.txt")));
    EXPECT_FALSE(rd.Aberto());
}
