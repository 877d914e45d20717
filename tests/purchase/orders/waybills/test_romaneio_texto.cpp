// The text layouts of the weighing waybill on the demo lot: the pages as
// golden texts, and the rules of the page frame, the header, the body and
// the totals read at their lines and columns.
#include "tests/purchase/orders/waybills/romaneio_fixture.h"

#include "purchase/orders/waybills/romaneio_texto.h"

#include "framework/routines/utilities.h"

using namespace purchase::waybills;
using romaneio_test::onde;

namespace {

// Adds nothing of its own: the demo lot, its data and the helpers configura, compoe, lote and
// dados come from the shared fixture, and the subclass only gives the suite its name.
class RomaneioTexto : public romaneio_test::RomaneioDemo {};

using Layout = void (*)(DadosRomaneio&, textprint::TextPages&);

}  // namespace

TEST_F(RomaneioTexto, EachLayoutAndSubLayoutGivesItsGoldenPages) {
    struct Caso {
        const char* arquivo;
        const char* layout;
        const char* sub;
        // The layout function is called directly, so the configured layout name does not choose it
        // here. Each row has to pair the name with the function that belongs to it.
        Layout compoe;
    };
    const Caso casos[] = {
        {"padrao.txt", nullptr, nullptr, ImprimeRomaneioPadrao},
        {"padrao_layout_a.txt", nullptr, "LAYOUT_A", ImprimeRomaneioPadrao},
        {"padrao_layout_b.txt", nullptr, "LAYOUT_B", ImprimeRomaneioPadrao},
        {"padrao_layout_c.txt", nullptr, "LAYOUT_C", ImprimeRomaneioPadrao},
        {"padrao_layout_d.txt", nullptr, "LAYOUT_D", ImprimeRomaneioPadrao},
        {"layout_k.txt", "LAYOUT_K", nullptr, ImprimeRomaneioLayoutK},
        {"layout_k_layout_b.txt", "LAYOUT_K", "LAYOUT_B", ImprimeRomaneioLayoutK},
        {"layout_l.txt", "LAYOUT_L", "LAYOUT_A", ImprimeRomaneioLayoutL},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo);
        // A null pointer becomes an empty QVariant, which stands for no layout configured, and not
        // a variant holding a string.
        configura(c.layout ? QVariant(c.layout) : QVariant(), c.sub ? QVariant(c.sub) : QVariant());
        romaneio_test::confere(compoe(c.compoe), c.arquivo);
    }
}

TEST_F(RomaneioTexto, BodyBreaksToLineTwoOfAPageWithoutHeader) {
    configura({}, {});
    const textprint::TextPages p = compoe(ImprimeRomaneioPadrao);
    // The 80-character note takes two lines: the rule on line 10, the body from 11.
    EXPECT_EQ(p.textoLinha(1, 10), RepeteCaractere('-', 74));
    // Weighings 1 to 53 on lines 11 to 63 (their slaughter sequence at 71), the 54th on line 2 of page 2.
    EXPECT_TRUE(p.textoLinha(1, 63).endsWith("0053")) << p.textoLinha(1, 63).toStdString();
    EXPECT_EQ(p.textoLinha(1, 64), "");
    EXPECT_EQ(p.textoLinha(2, 1), "");
    EXPECT_TRUE(p.textoLinha(2, 2).endsWith("0054")) << p.textoLinha(2, 2).toStdString();
    EXPECT_EQ(onde(p, "PECUARISTA:"), std::make_pair(1, 2));
    EXPECT_EQ(p.Paginas(), 2);
    // Read after composing. The value must be the lowest weighing id of the lot, whatever order
    // the body prints in.
    EXPECT_DOUBLE_EQ(dados->primeira_cabeca, scalar("SELECT MIN(ID_CARCACA_PESAGEM) FROM KARVO_PEC.CARCACA_PESAGEM "
                                                    "WHERE ID_LOTE_ABATE = :L", {{"L", lote}}).toDouble());
}

TEST_F(RomaneioTexto, SingleWeighingSpeciesIsNumberedInPrintOrderWithoutSecondSide) {
    configura({}, {});
    const textprint::TextPages p = compoe(ImprimeRomaneioPadrao);
    int l = 11;
    while (l < 64 && p.textoLinha(1, l).mid(57, 7) != "Garrote") ++l;
    // Reaching 64 means page 1 has no such line, and the checks below would read an empty one.
    ASSERT_LT(l, 64);
    const int pg = 1;
    const QString primeira = p.textoLinha(pg, l);
    EXPECT_TRUE(primeira.startsWith("0001"));
    EXPECT_EQ(primeira.mid(31, 4), "    ");  // no carcass 2 nor side 2
    EXPECT_EQ(primeira.mid(46, 1), "=");
    // 0001 and 0002 on neighbouring lines show that the number counts printed lines and is not a
    // carcass number.
    EXPECT_TRUE(p.textoLinha(pg, l + 1).startsWith("0002"));
    // With no second side to add, the six characters of the total equal those of side 1.
    EXPECT_EQ(primeira.mid(48, 6), primeira.mid(8, 6));  // the total is side 1
}

TEST_F(RomaneioTexto, ObservationOf75CharactersTakesOneLineAnd76Two) {
    configura({}, {});
    for (int tamanho : {75, 76}) {
        // The closing y marks the last character of the note, so the test can tell exactly which
        // character wraps. Each pass overwrites the note of the same lot.
        exec("UPDATE KARVO_PEC.LOTE_ABATE SET OBSERVACOES = :O WHERE ID_LOTE_ABATE = :L",
             {{"O", QString(tamanho - 1, 'x') + "y"}, {"L", lote}});
        const textprint::TextPages p = compoe(ImprimeRomaneioPadrao);
        const int regra = tamanho == 75 ? 9 : 10;
        EXPECT_EQ(p.textoLinha(1, regra), RepeteCaractere('-', 74)) << tamanho;
        if (tamanho == 76) {
            // Only the 76th character moves down, indented by 13 blanks to column 14, under the
            // start of the note.
            EXPECT_EQ(p.textoLinha(1, 9), QString(13, ' ') + "y");
        }
    }
}

TEST_F(RomaneioTexto, SubLayoutIsComparedExactly) {
    configura({}, {});
    const QStringList padrao = compoe(ImprimeRomaneioPadrao).linhasTexto();
    // Differs from LAYOUT_B in case only. It matches no sub-layout, so the pages must equal those
    // composed with none.
    configura({}, "layout_b");
    EXPECT_EQ(compoe(ImprimeRomaneioPadrao).linhasTexto(), padrao);
}

TEST_F(RomaneioTexto, TwoWeighingLineWithAnOddCountEndsWithALeftHalf) {
    configura({}, "LAYOUT_A");
    // The slaughter record goes first, because its subquery finds the last weighing by the highest
    // id. Once that weighing was deleted, the same subquery would point to the one before it.
    exec("DELETE FROM KARVO_PEC.REGISTRO_ABATE WHERE ID_CARCACA_PESAGEM = (SELECT MAX(ID_CARCACA_PESAGEM) "
         "FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :L)", {{"L", lote}});
    exec("DELETE FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_CARCACA_PESAGEM = (SELECT MAX(ID_CARCACA_PESAGEM) "
         "FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :L)", {{"L", lote}});
    const textprint::TextPages p = compoe(ImprimeRomaneioPadrao);
    // Company on line 1, header to 10, rule 11, 35 body lines from 12.
    EXPECT_EQ(p.textoLinha(1, 1).trimmed(), scalar("SELECT SUBSTR(RAZAO_SOCIAL, 1, 30) FROM KARVO_FIS.EMPRESA "
                                                   "WHERE CODIGO_EMPRESA = 1").toString().trimmed());
    // 69 of the 70 weighings remain: 34 full pairs and one left over make 35 lines, from 12 to 46.
    const QString ultima = p.textoLinha(1, 46);
    EXPECT_FALSE(ultima.isEmpty());
    // A line of at most 39 characters has no room for a right half, so nothing, not even padding,
    // is printed for the missing weighing.
    EXPECT_LE(ultima.size(), 39) << ultima.toStdString();
    EXPECT_EQ(p.textoLinha(1, 47), RepeteCaractere('-', 74));
}

TEST_F(RomaneioTexto, LayoutDUsesEightyDashRulesAndOneCombinedTable) {
    configura({}, "LAYOUT_D");
    const textprint::TextPages p = compoe(ImprimeRomaneioPadrao);
    EXPECT_EQ(p.textoLinha(1, 10), RepeteCaractere('-', 80));
    // onde answers page 0 for a text it does not find, so any other page means the total is
    // printed.
    EXPECT_NE(onde(p, "Total Pecas: 00140,0").first, 0);  // two sides of 70 weighings
    EXPECT_EQ(onde(p, "QUANT. DE ANIMAIS:").first, onde(p, "RESUMO").first);  // only in the summary
    const auto [pg, l] = onde(p, "RESUMO");
    EXPECT_EQ(p.textoLinha(pg, l + 1), RepeteCaractere('-', 80));
}

TEST_F(RomaneioTexto, LayoutKHeaderHasNoDestinationNorSequence) {
    configura("LAYOUT_K", {});
    exec("UPDATE KARVO_PEC.LOTE_ABATE SET OBSERVACOES = 'curta' WHERE ID_LOTE_ABATE = :L", {{"L", lote}});
    const textprint::TextPages p = compoe(ImprimeRomaneioLayoutK);
    EXPECT_TRUE(p.textoLinha(1, 2).startsWith("PECUARISTA:"));
    EXPECT_TRUE(p.textoLinha(1, 3).startsWith("PROPRIEDADE:"));
    EXPECT_TRUE(p.textoLinha(1, 4).startsWith("CIDADE:"));
    EXPECT_TRUE(p.textoLinha(1, 5).startsWith("QUANTIDADE:"));
    EXPECT_EQ(p.textoLinha(1, 5).mid(34, 5), "DATA:");
    EXPECT_EQ(p.textoLinha(1, 5).mid(40, 10), QStringLiteral("16/03/2026"));
    // The text has 10 characters and 11 are asked for, so the check also proves that the line ends
    // at column 74.
    EXPECT_EQ(p.textoLinha(1, 5).mid(64, 11), "HORA:06:30");
    EXPECT_TRUE(p.textoLinha(1, 6).startsWith("ESPECIE:"));
    EXPECT_TRUE(p.textoLinha(1, 7).startsWith("OBS:"));
    EXPECT_EQ(p.textoLinha(1, 8), RepeteCaractere('-', 74));
    EXPECT_EQ(onde(p, "DESTINO:").first, 0);
    EXPECT_EQ(onde(p, "SEQUENCIA:").first, 0);
    const QString corpo = p.textoLinha(1, 9);
    EXPECT_EQ(corpo.mid(68, 1), "C");  // the typification code at 69
    EXPECT_LE(corpo.size(), 69);  // no slaughter sequence
}

TEST_F(RomaneioTexto, LayoutKFailsOnABlankStartDate) {
    configura("LAYOUT_K", {});
    exec("UPDATE KARVO_PEC.LOTE_ABATE SET DATA_INICIO = NULL WHERE ID_LOTE_ABATE = :L", {{"L", lote}});
    // This layout converts the start date without a fallback, so the blank column raises instead
    // of printing an empty date.
    EXPECT_THROW(compoe(ImprimeRomaneioLayoutK), EConvertError);
    // The default layout falls back on the order's slaughter date and 00:00.
    const textprint::TextPages p = compoe(ImprimeRomaneioPadrao);
    EXPECT_EQ(p.textoLinha(1, 6).mid(69, 10), QStringLiteral("16/03/2026"));
    EXPECT_EQ(p.textoLinha(1, 7).mid(69, 5), "00:00");
}

TEST_F(RomaneioTexto, LayoutLCountsEachWeighingOnceAndLeavesOutClassesWithoutPrice) {
    configura("LAYOUT_L", {});
    const textprint::TextPages p = compoe(ImprimeRomaneioLayoutL);
    // Company, empty line, header to the long note's line 10, rule, headings, rule.
    EXPECT_EQ(p.textoLinha(1, 2), "");
    EXPECT_TRUE(p.textoLinha(1, 12).startsWith("Seq.  Especie"));
    EXPECT_EQ(p.textoLinha(1, 13), RepeteCaractere('-', 74));
    EXPECT_TRUE(p.textoLinha(1, 14).startsWith("1     Boi")) << p.textoLinha(1, 14).toStdString();
    // Boi Gordo has a price row per typification and quality: each of its 60
    // weighings counts once, in the row of its own price (21,50 or 15,00).
    int boi = 0;
    // The rows of one class may be spread over pages, so every line of each page is read and the
    // counts at columns 16 to 23 are added up. A weighing matched to more than one price row would
    // push the sum above 60.
    for (int pg = 1; pg <= p.Paginas(); ++pg)
        for (int l = 1; l <= 66; ++l)
            if (p.textoLinha(pg, l).startsWith("Boi Gordo")) boi += p.textoLinha(pg, l).mid(15, 8).trimmed().toInt();
    EXPECT_EQ(boi, 60);
    // Without its price rows Garrote Leve leaves the table, its weighings still count.
    exec("DELETE FROM KARVO_PEC.LOTE_ABATE_PRECO WHERE ID_LOTE_ABATE = :L AND ID_CLASSIFICACAO_PESAGEM = "
         "(SELECT ID_CLASSIFICACAO_PESAGEM FROM KARVO_PEC.CLASSIFICACAO_PESAGEM WHERE DESCRICAO = 'Garrote Leve')",
         {{"L", lote}});
    // Composed again, because the first pages were built from the price rows that are now deleted.
    const textprint::TextPages q = compoe(ImprimeRomaneioLayoutL);
    EXPECT_EQ(onde(q, "Garrote Leve").first, 0);
    // The ten animals are still in the species count, which is therefore not summed from the rows
    // of the table.
    const auto [gp, gl] = onde(q, "QUANT. DE ANIMAIS: 00010,0");
    EXPECT_NE(gp, 0);
}

TEST_F(RomaneioTexto, SpeciesOnlyInTheSanitarySlaughterGetsItsBlockWithoutClassification) {
    configura({}, {});
    // The lot has no weighing of this species, so its block can only come from this record. One
    // record counts as one animal.
    exec("INSERT INTO KARVO_PEC.ABATE_SANITARIO (ID_ABATE_SANITARIO, ID_LOTE_ABATE, ID_ESPECIE_GADO, ID_TIPIFICACAO_GADO, "
         "ID_QUALIDADE_CARCACA, PESO_MEDIO) VALUES (KARVO_PEC.SQ_ABATE_SANITARIO.NEXTVAL, :L, 2, 3, 1, 210)",
         {{"L", lote}});
    const textprint::TextPages p = compoe(ImprimeRomaneioPadrao);
    const auto [pg, l] = onde(p, "Vaca");
    ASSERT_NE(pg, 0);
    EXPECT_TRUE(p.textoLinha(pg, l + 2).startsWith("QUANT. DE ANIMAIS: 00001,0")) << p.textoLinha(pg, l + 2).toStdString();
    // The typification heading follows the totals directly, with no classification table between
    // them, since there is no weighing to classify.
    EXPECT_TRUE(p.textoLinha(pg, l + 5).startsWith("TIPIFICACAO")) << p.textoLinha(pg, l + 5).toStdString();
    EXPECT_TRUE(p.textoLinha(pg, l + 7).startsWith(QString::fromUtf8("Fêmea"))) << p.textoLinha(pg, l + 7).toStdString();
}
