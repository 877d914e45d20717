// The page model and its outputs without widgets: the frame and its errors,
// the text file and the ESC/P stream read back.
#include "tests/fakes/escp_stream.h"
#include "tests/support/temp_db.h"

#include <textprint/text_pages.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace textprint;

namespace {

// Fills TextPages documents and checks what comes out of them: the text held per line, the bytes
// of the text file and the printer stream, which decodificaEscp turns back into runs that can be
// looked up by page, line and column. A document goes through the same steps in each test: set the
// size and pitch fields, call Abrir, place runs with Imp or ImpF, and start further pages with
// Novapagina. Pages, lines and columns count from 1. The quadro helper does the size and Abrir
// steps for tests that keep the default pitch.
TextPages quadro(int linhas = 10, int colunas = 20) {
    TextPages p;
    p.TamanhoQteLinhas = linhas;
    p.TamanhoQteColunas = colunas;
    p.Abrir();
    return p;
}

}  // namespace

TEST(TextPages, PlacesOutsideThePageNameTheFailingPageAndLine) {
    TextPages p = quadro();
    p.Imp(10, 1, "ok");
    p.Novapagina();
    struct Caso {
        int linha, coluna;
    };
    for (Caso c : {Caso{11, 1}, Caso{0, 1}, Caso{3, 0}}) {
        try {
            p.Imp(c.linha, c.coluna, "x");
            // Reached only when Imp did not throw. It records the failure without stopping, so the
            // remaining cases still run.
            ADD_FAILURE() << c.linha << "," << c.coluna;
        } catch (const Error& e) {
            EXPECT_TRUE(e.text().contains("página 2")) << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(QString("linha %1").arg(c.linha))) << e.text().toStdString();
        }
    }
    // The failure stays on the object after the exceptions have been caught, and Abrir is what
    // clears it.
    EXPECT_TRUE(p.Falhou());
    p.Abrir();  // a new document starts clean
    EXPECT_FALSE(p.Falhou());
    EXPECT_EQ(p.Paginas(), 1);
    EXPECT_EQ(p.textoLinha(1, 10), "");
}

TEST(TextPages, ControlCharactersInDataBecomeBlanks) {
    TextPages p = quadro();
    // The literal is split after \x1B because a hex escape takes in every hex digit that follows,
    // and the B would become part of it.
    p.Imp(1, 1, QString("A\x1B" "B\rC\fD"));
    // Each of the three control characters becomes one blank, so the letters after them keep their
    // columns.
    EXPECT_EQ(p.textoLinha(1, 1), "A B C D");
    // Looks for the escape right after the A, not for any escape, since the stream carries escapes
    // of its own as printer commands.
    EXPECT_FALSE(p.fluxoRaw(Modelo::EscP).contains("A\x1B"));
}

TEST(TextPages, OverlappingRunsFollowOneBlankAfterAndLongTextIsKept) {
    TextPages p = quadro(5, 20);
    p.Imp(1, 10, "DIREITA");
    p.Imp(1, 1, "ESQUERDA-LONGA");  // reaches column 14, past the 10 of the run written first
    p.Imp(2, 15, "PASSA DO FIM DA LINHA");
    p.Imp(3, 1, "ab   ");
    p.Imp(4, 1, "ESQUERDA-LONGA");  // the same, written left to right
    p.Imp(4, 10, "DIREITA");
    // The long run fills columns 1 to 14, column 15 stays blank, and DIREITA moves from column 10
    // to 16.
    EXPECT_EQ(p.textoLinha(1, 1), "ESQUERDA-LONGA DIREITA");
    EXPECT_EQ(p.textoLinha(1, 4), "ESQUERDA-LONGA DIREITA");
    EXPECT_TRUE(p.textoArquivo().contains("ESQUERDA-LONGA DIREITA\r\n\r\n"));  // lines 4 and 5
    // Runs of a line come back in column order: DIREITA was written first but is at index 1.
    EXPECT_EQ(p.linha(1, 1)[1].coluna, 16);
    // The text has 21 characters and starts at column 15, so it ends at column 35 of a 20 column
    // page and is still kept whole.
    EXPECT_EQ(p.textoLinha(1, 2), QString(14, ' ') + "PASSA DO FIM DA LINHA");
    EXPECT_EQ(p.textoLinha(1, 3), "ab");  // trailing blanks trimmed
}

TEST(TextPages, TextFileHasEveryPageFullFrameInUtf8WithCrLf) {
    TextPages p = quadro(4, 20);
    p.Imp(2, 3, QString::fromUtf8("Ração ÇÃ"));
    p.Novapagina();
    p.Imp(4, 1, "fim");
    const QByteArray b = p.textoArquivo();
    const QList<QByteArray> linhas = b.split('\n');
    // Eight line ends split the bytes into nine pieces, the last one empty. This is an ASSERT
    // because the indexes below rely on the count.
    ASSERT_EQ(linhas.size(), 9);  // 2 pages x 4 lines, each ended by CRLF
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(linhas[i].endsWith('\r')) << i;
    EXPECT_EQ(QString::fromUtf8(linhas[1]), QString::fromUtf8("  Ração ÇÃ\r"));
    // The index is (page - 1) * lines per page + line - 1, here 7, the last line of the file.
    EXPECT_EQ(linhas[(2 - 1) * 4 + 4 - 1], "fim\r");  // page 2, line 4

    karvo_test::TempFolder dir;
    const QString arquivo = dir.file("romaneio.txt");
    p.gravaTexto(arquivo);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), b);
    // The folder does not exist: the call must throw, and leave no file behind.
    EXPECT_THROW(p.gravaTexto(dir.file("nao/existe/romaneio.txt")), Error);
    EXPECT_FALSE(QFile::exists(dir.file("nao/existe/romaneio.txt")));
}

TEST(TextPages, TextFileReplacesAnExistingFileWholeKeepingItsModeAndLinks) {
    TextPages p = quadro(2, 10);
    p.Imp(1, 1, "novo");
    karvo_test::TempFolder dir;
    const QString arquivo = dir.file("romaneio.txt");
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Far longer than the new text, so any old bytes left after the end would make the
        // comparison below fail.
        f.write(QByteArray(5000, 'x'));
    }
    ASSERT_TRUE(QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));  // 0640
    ASSERT_TRUE(QFile::link(arquivo, dir.file("atalho.txt")));
    // Writes through the link on purpose: the target must get the new content while the link stays
    // a link to it.
    p.gravaTexto(dir.file("atalho.txt"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), p.textoArquivo());
    const QFileDevice::Permissions modo = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    // Qt also reports bits for the current user. The mask drops them, as the expected set names
    // only owner and group bits.
    EXPECT_EQ(QFile::permissions(arquivo) & QFileDevice::Permissions(0x7077), modo);  // owner, group, other
    EXPECT_EQ(QFileInfo(dir.file("atalho.txt")).symLinkTarget(), QFileInfo(arquivo).absoluteFilePath());
    EXPECT_EQ(QDir(dir.file(".")).entryList(QDir::Files | QDir::System).size(), 2) << "no temporary file is left";
}

TEST(TextPages, EscpStreamDecodesToTheRunsWithTheirFonts) {
    TextPages p;
    p.TamanhoQteLinhas = 66;
    p.TamanhoQteColunas = 90;
    p.FonteTamanhoPadrao = Pitch::S12cpp;
    p.Abrir();
    p.Imp(2, 14, QString::fromUtf8("JOÃO ÁLVARES"));
    p.ImpF(2, 65, "LOTE:", Negrito);
    p.ImpF(9, 1, "comprimido", Comprimido);
    p.ImpF(9, 30, "LARGO", Expandido | Negrito);
    // Starts at column 88, so only columns 88, 89 and 90 fit and the stream carries "cor".
    p.Imp(9, 88, "cortado");  // past column 90: clipped on paper
    p.Novapagina();
    p.Imp(2, 1, "pagina dois");
    const auto s = karvo_test::decodificaEscp(p.fluxoRaw(Modelo::EscP));
    EXPECT_TRUE(s.reset);
    EXPECT_EQ(s.linhasPorPolegada, 6);
    EXPECT_EQ(s.linhasFormulario, 66);
    EXPECT_EQ(s.cpi, 12);
    EXPECT_EQ(s.paginas, 2);
    // The ASSERT guards the dereference on the next line, as a run that is not found gives a null
    // result.
    ASSERT_TRUE(s.em(1, 2, 14));
    // The ESC/P stream carries the plain letters, unlike the text file, which keeps the accents in
    // UTF-8.
    EXPECT_EQ(s.em(1, 2, 14)->texto, "JOAO ALVARES");
    ASSERT_TRUE(s.em(1, 2, 65));
    EXPECT_TRUE(s.em(1, 2, 65)->negrito);
    ASSERT_TRUE(s.em(1, 9, 1));
    EXPECT_TRUE(s.em(1, 9, 1)->comprimido);
    EXPECT_FALSE(s.em(1, 9, 1)->negrito);
    ASSERT_TRUE(s.em(1, 9, 30));
    EXPECT_TRUE(s.em(1, 9, 30)->expandido && s.em(1, 9, 30)->negrito);
    ASSERT_TRUE(s.em(1, 9, 88));
    EXPECT_EQ(s.em(1, 9, 88)->texto, "cor");
    ASSERT_TRUE(s.em(2, 2, 1));
    EXPECT_EQ(s.em(2, 2, 1)->texto, "pagina dois");

    // Asks for page 2 alone. The decoder numbers the pages it finds in the stream, so the
    // document's page 2 is found as page 1.
    const auto so2 = karvo_test::decodificaEscp(p.fluxoRaw(Modelo::EscP, 2, 2));
    EXPECT_EQ(so2.paginas, 1);
    EXPECT_TRUE(so2.em(1, 2, 1));
}

TEST(TextPages, PlainTextModelSendsTheLinesAndAFormFeedPerPage) {
    TextPages p = quadro(3, 20);
    p.Imp(1, 3, QString::fromUtf8("ação"));
    p.Imp(3, 1, "x");
    EXPECT_EQ(p.fluxoRaw(Modelo::TextoSimples), QByteArray("  acao\r\n\nx\r\f"));
}

TEST(TextPages, CondensedPitchesPlaceTheirColumnsAndAFilterRunsOnEveryText) {
    // A condensed pitch is a normal pitch with condensed mode on top: 17 comes from 10 cpi and 20
    // from 12. The decoder reports both, the selected pitch in cpi and the resulting one in
    // cpiBase.
    for (const auto& [pitch, cpi, base] : {std::tuple{Pitch::S17cpp, 10, 17}, std::tuple{Pitch::S20cpp, 12, 20}}) {
        TextPages p;
        p.TamanhoQteLinhas = 44;
        p.TamanhoQteColunas = 142;
        p.FonteTamanhoPadrao = pitch;
        // Works on a copy, because replace changes the string in place and the argument is const.
        p.FiltroTexto = [](const QString& t) { return QString(t).replace(QString::fromUtf8("ã"), "a"); };
        p.Abrir();
        EXPECT_EQ(p.cpi(), base);
        p.Imp(23, 97, QString::fromUtf8("São"));
        p.ImpF(23, 130, "fim", Comprimido);  // already condensed: no width change
        EXPECT_EQ(p.textoEm(1, 23, 97), "Sao");
        // The width is counted in cells of the default pitch, so a run at the page's own pitch
        // measures exactly 1.
        EXPECT_DOUBLE_EQ(p.largura(Comprimido), 1.0);
        const auto s = karvo_test::decodificaEscp(p.fluxoRaw(Modelo::EscP));
        EXPECT_EQ(s.cpi, cpi);
        EXPECT_EQ(s.cpiBase, base);
        EXPECT_EQ(s.linhasFormulario, 44);
        ASSERT_TRUE(s.em(1, 23, 97)) << base;
        ASSERT_TRUE(s.em(1, 23, 130)) << base;
        EXPECT_TRUE(s.em(1, 23, 130)->comprimido);
    }
}

// The manifest's page: 20 cpi by default, with 12 and 17 cpi runs.
TEST(TextPages, EliteRunsPrintAt12CpiAndTheDefaultPitchResumes) {
    TextPages p;
    p.TamanhoQteLinhas = 51;
    p.TamanhoQteColunas = 170;
    p.FonteTamanhoPadrao = Pitch::S20cpp;
    p.Abrir();
    p.Imp(2, 1, "inicio");
    // Each character takes 20/12 of a cell, so these six take 10 columns, 151 to 160, and still
    // fit in the 170.
    p.ImpF(4, 151, "000007", Elite);
    // Placed after the run at column 151 although it stands to its left: the order of the calls
    // within a line is free.
    p.ImpF(4, 123, "RONDONOPOLIS", Comprimido);
    p.Imp(5, 10, "depois");
    EXPECT_EQ(p.textoEm(1, 4, 151), "000007");  // the text file keeps one cell a character
    EXPECT_DOUBLE_EQ(p.largura(Elite), 20.0 / 12.0);
    const auto s = karvo_test::decodificaEscp(p.fluxoRaw(Modelo::EscP));
    ASSERT_TRUE(s.em(1, 4, 151));
    EXPECT_EQ(s.em(1, 4, 151)->passo, 12);
    ASSERT_TRUE(s.em(1, 4, 123));
    EXPECT_EQ(s.em(1, 4, 123)->passo, 20);
    ASSERT_TRUE(s.em(1, 5, 10));
    EXPECT_EQ(s.em(1, 5, 10)->passo, 20);

    // Changed after the runs were placed and without a new Abrir: the pitch is read when the
    // stream is built, so the same document can be encoded again.
    p.FonteTamanhoPadrao = Pitch::S10cpp;  // on a pica page the run returns to pica
    const auto pica = karvo_test::decodificaEscp(p.fluxoRaw(Modelo::EscP));
    ASSERT_TRUE(pica.em(1, 5, 10));
    EXPECT_EQ(pica.em(1, 5, 10)->passo, 10);
    EXPECT_EQ(pica.em(1, 4, 151)->passo, 12);
}

// comp12, comp17 and comp20 print at their own pitch on every default pitch,
// each measured at it, and the default pitch resumes after them.
TEST(TextPages, Comp12Comp17AndComp20AreTheirOwnPitchOnAnyPage) {
    for (Pitch base : {Pitch::S10cpp, Pitch::S12cpp, Pitch::S17cpp, Pitch::S20cpp}) {
        TextPages p;
        p.TamanhoQteLinhas = 48;
        p.TamanhoQteColunas = 170;
        p.FonteTamanhoPadrao = base;
        p.Abrir();
        // The columns lie far enough apart for the widest case. On a 20 cpi page "doze" takes
        // under 7 cells and "dezessete" under 11, so no run pushes the next one off the column
        // looked up below.
        p.ImpF(3, 10, "doze", Comp12);
        p.ImpF(3, 40, "dezessete", Comp17);
        p.ImpF(3, 80, "vinte", Comp20);
        p.Imp(3, 120, "base");
        const int cpi = p.cpi();
        for (const auto& [estilo, passo] : {std::pair{unsigned(Comp12), 12}, {unsigned(Comp17), 17}, {unsigned(Comp20), 20}}) {
            EXPECT_EQ(p.passo(estilo), passo) << cpi;
            // Default pitch over own pitch: Comp20 takes 0.5 of a cell on a 10 cpi page and 1 on a
            // 20 cpi page.
            EXPECT_DOUBLE_EQ(p.largura(estilo), double(cpi) / passo) << cpi;
        }
        EXPECT_EQ(p.textoEm(1, 3, 40), "dezessete");  // one cell a character in the file
        const auto s = karvo_test::decodificaEscp(p.fluxoRaw(Modelo::EscP));
        for (const auto& [coluna, passo] : {std::pair{10, 12}, {40, 17}, {80, 20}, {120, cpi}}) {
            ASSERT_TRUE(s.em(1, 3, coluna)) << cpi << " " << coluna;
            EXPECT_EQ(s.em(1, 3, coluna)->passo, passo) << cpi << " " << coluna;
        }
    }
    // Comprimido stays the condensed form of the default pitch's family.
    TextPages elite;
    elite.FonteTamanhoPadrao = Pitch::S12cpp;
    elite.Abrir();
    elite.ImpF(1, 1, "receita", Comprimido);
    // Unlike Comp17 and Comp20, Comprimido has no fixed pitch: it is 17 here and 20 on the 20 cpi
    // page of the Elite test.
    EXPECT_EQ(elite.passo(Comprimido), 17);
    EXPECT_EQ(karvo_test::decodificaEscp(elite.fluxoRaw(Modelo::EscP)).em(1, 1, 1)->passo, 17);
}

// The freight bill's observation block: seven lines at 8 lines per inch on a
// 6 lpi page, the page's spacing back after them and on the next page.
TEST(TextPages, SingleLinesAt8LpiMoveOnlyTheirOwnFeeds) {
    TextPages p;
    p.TamanhoQteLinhas = 48;
    p.TamanhoQteColunas = 100;
    p.Abrir();
    p.Imp(39, 1, "antes");
    for (int l = 40; l <= 46; ++l) {
        p.EspacamentoLinha(l, Espacamento::Oito);
        p.ImpF(l, 57, QString("obs %1").arg(l), Comp20);
    }
    p.Imp(48, 1, "rodape");
    p.Novapagina();
    p.Imp(41, 1, "pagina dois");
    // One past the 48 lines of the page, refused with the same Error type as a bad place in Imp.
    EXPECT_THROW(p.EspacamentoLinha(49, Espacamento::Oito), Error);
    EXPECT_EQ(p.espacamento(1, 40), Espacamento::Oito);
    EXPECT_EQ(p.espacamento(1, 47), Espacamento::Seis);
    EXPECT_EQ(p.espacamento(2, 41), Espacamento::Seis);

    // The text file keeps one line a line.
    const QStringList linhas = p.linhasTexto();
    EXPECT_EQ(linhas.size(), 96);
    EXPECT_EQ(linhas[39].trimmed(), "obs 40");
    EXPECT_EQ(linhas[45].trimmed(), "obs 46");
    EXPECT_EQ(linhas[47], "rodape");

    const auto s = karvo_test::decodificaEscp(p.fluxoRaw(Modelo::EscP));
    EXPECT_EQ(s.linhasPorPolegada, 6);
    ASSERT_TRUE(s.em(1, 39, 1) && s.em(1, 40, 57) && s.em(1, 46, 57) && s.em(1, 48, 1) && s.em(2, 41, 1));
    EXPECT_EQ(s.em(1, 39, 1)->lpi, 6);
    EXPECT_EQ(s.em(1, 40, 57)->lpi, 8);
    EXPECT_EQ(s.em(1, 46, 57)->lpi, 8);
    EXPECT_EQ(s.em(1, 48, 1)->lpi, 6);
    EXPECT_EQ(s.em(1, 40, 57)->passo, 20);
    EXPECT_DOUBLE_EQ(s.em(1, 46, 57)->topo, 38.0 / 6 + 7.0 / 8);
    EXPECT_DOUBLE_EQ(s.em(1, 48, 1)->topo, 38.0 / 6 + 7.0 / 8 + 2.0 / 6);
    EXPECT_EQ(s.em(2, 41, 1)->lpi, 6);
    EXPECT_DOUBLE_EQ(s.em(2, 41, 1)->topo, 40.0 / 6);
}
