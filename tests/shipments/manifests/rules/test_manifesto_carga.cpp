// Cargo manifests on the demo plant: numbering, loading a bill's notes, the
// state changes and the text pages.
#include "shipments/manifests/rules/manifesto_carga_regras.h"

#include "tests/fakes/escp_stream.h"
#include "tests/support/demo_fixture.h"
#include "tests/support/fault_harness.h"

#include <textprint/text_pages.h>

namespace {

using namespace shipments;

// The helpers read counts and states straight from the tables, so an assertion does not rest on
// the rules it is checking.
class ManifestoCarga : public karvo_test::DemoTest {
protected:
    int itens(int id) {
        return conta("SELECT COUNT(*) FROM KARVO_PEC.ITEM_MANIFESTO_CARGA WHERE ID_MANIFESTO_CARGA = :ID",
                     {{"ID", id}});
    }
    QString situacao(int id) {
        return scalar("SELECT SITUACAO FROM KARVO_PEC.MANIFESTO_CARGA WHERE ID_MANIFESTO_CARGA = :ID", {{"ID", id}})
            .toString();
    }
    textprint::TextPages pagina() {
        textprint::TextPages p;
        p.TamanhoQteLinhas = 51;
        p.TamanhoQteColunas = 170;
        p.FonteTamanhoPadrao = textprint::Pitch::S20cpp;
        p.Abrir();
        return p;
    }
};

// The number is the highest of every company plus 1; a manifest without one
// counts 0.
TEST_F(ManifestoCarga, NumberIsTheHighestOfAllCompaniesPlusOne) {
    exec(
        "INSERT INTO KARVO_PEC.MANIFESTO_CARGA (ID_MANIFESTO_CARGA, NUMERO_MANIFESTO, SITUACAO, CODIGO_EMPRESA) "
        "VALUES (3, 41, 'C', 2)");
    // This row has the highest id but no number, so a result taken from the newest manifest would
    // fail. The 41 of company 2 decides instead: 41 + 1 = 42.
    exec(
        "INSERT INTO KARVO_PEC.MANIFESTO_CARGA (ID_MANIFESTO_CARGA, NUMERO_MANIFESTO, SITUACAO, CODIGO_EMPRESA) "
        "VALUES (4, NULL, 'G', 1)");
    EXPECT_EQ(ProximoNumeroManifesto(*session), 42);
    // With no rows left there is no highest number at all; that must count as 0 as well, giving 1
    // and not null.
    exec("DELETE FROM KARVO_PEC.MANIFESTO_CARGA");
    EXPECT_EQ(ProximoNumeroManifesto(*session), 1);
}

TEST_F(ManifestoCarga, NoteNumbersSkipPiecesThatAreNotNumbers) {
    // Split at the commas, " 5104" is trimmed and kept, while "abc", the empty piece, the second
    // 5101 and -3 drop out. 12.5 is dropped whole and not cut to 12. The order is that of first
    // appearance.
    EXPECT_EQ(NumerosNotas("5101, 5104,abc,,5101,-3, 12.5,7"), (QList<qlonglong>{5101, 5104, 7}));
    EXPECT_TRUE(NumerosNotas("").isEmpty());
    // There is no comma here, so the text is one piece. A piece must be a number from end to end;
    // its leading 1 is not taken.
    EXPECT_TRUE(NumerosNotas("1) OR 1=1 --").isEmpty());
}

// Loading twice leaves one item per note, all in one transaction; the bill
// is looked for within the manifest's company.
TEST_F(ManifestoCarga, LoadingTheNotesTwiceLeavesOneItemPerNote) {
    EXPECT_EQ(itens(2), 0);
    karvo_test::FaultHarness h(*session, {"KARVO_PEC.ITEM_MANIFESTO_CARGA"});
    // Accepts n up to 4 and then only multiples of 3: 6 and 9 pass, while 5, 7 and 8 do not.
    h.sample = [](int n) { return n <= 4 || n % 3 == 0; };
    h.check = [&](const karvo_test::FaultRun& r) {
        if (!r.failed) {
            EXPECT_EQ(itens(2), 2);
        }
    };
    // The return value counts the items added by this call, not those the manifest holds, so a
    // first load gives 2 and a repeated one 0.
    h.run([&] { EXPECT_EQ(CarregaNotasManifesto(*session, 2), 2); });
    // Its result is left unchecked on purpose: whatever state the harness leaves behind, the notes
    // are loaded after this call, and the next one must add nothing.
    CarregaNotasManifesto(*session, 2);
    EXPECT_EQ(CarregaNotasManifesto(*session, 2), 0);
    EXPECT_EQ(itens(2), 2);
    // Note 5104 exists in series 10 and 11 of company 1: both are the bill's.
    exec("UPDATE KARVO_PEC.FRETE_CTRC SET NOTAS_MANIFESTO = '5104,x' WHERE ID_FRETE_CTRC = 11");
    // "x" is skipped and 5104 matches two notes, so 2 items are added. The earlier two stay
    // although their numbers are no longer on the bill: loading adds and does not replace, hence
    // 4.
    EXPECT_EQ(CarregaNotasManifesto(*session, 2), 2);
    EXPECT_EQ(itens(2), 4);
    EXPECT_DOUBLE_EQ(
        scalar("SELECT SUM(VALOR_NOTA) FROM KARVO_PEC.ITEM_MANIFESTO_CARGA WHERE ID_MANIFESTO_CARGA = 2").toDouble(),
        12000 + 2200 + 8000 + 4500);
    // Notes of another company with those numbers are not taken.
    exec("UPDATE KARVO_PEC.FRETE_CTRC SET NOTAS_MANIFESTO = '7001,7002' WHERE ID_FRETE_CTRC = 11");
    // Numbers that match no note of the company give 0 without an exception. Only the bill with no
    // numbers at all, below, raises RecusaManifesto.
    EXPECT_EQ(CarregaNotasManifesto(*session, 2), 0);

    // A printed manifest takes no notes; a bill without notes is refused.
    EXPECT_EQ(CarregaNotasManifesto(*session, 1), 0);
    exec("UPDATE KARVO_PEC.FRETE_CTRC SET NOTAS_MANIFESTO = NULL WHERE ID_FRETE_CTRC = 11");
    try {
        CarregaNotasManifesto(*session, 2);
        ADD_FAILURE();
    } catch (const RecusaManifesto& r) {
        EXPECT_EQ(r.mensagem, QString::fromUtf8("Nenhuma Nota Fiscal Encontrada para o Frete Informado!"));
    }

    // The second argument is the bill's number and the third the company. A bill that is not found
    // comes back with existe false and does not throw.
    EXPECT_TRUE(LeFreteManifesto(*session, 101, 1).existe);
    EXPECT_FALSE(LeFreteManifesto(*session, 101, 2).existe);
}

TEST_F(ManifestoCarga, StateChanges) {
    CancelaManifesto(*session, 2);
    EXPECT_EQ(situacao(2), "C");
    EXPECT_FALSE(
        scalar("SELECT DATA_CANCELAMENTO FROM KARVO_PEC.MANIFESTO_CARGA WHERE ID_MANIFESTO_CARGA = 2").isNull());
    VoltaManifestoGerado(*session, 2);
    EXPECT_EQ(situacao(2), "G");
    MarcaManifestoImpresso(*session, 2);
    EXPECT_EQ(situacao(2), "I");
    // Manifest 1 starts as printed and 2 has just been marked, so both go back to 'G' first.
    // Otherwise the two 'I' at the end would prove nothing about the call for the whole bill,
    // which takes the bill's id 11.
    VoltaManifestoGerado(*session, 1);
    VoltaManifestoGerado(*session, 2);
    MarcaManifestosDoFreteImpressos(*session, 11);
    EXPECT_EQ(situacao(1), "I");
    EXPECT_EQ(situacao(2), "I");
}

TEST_F(ManifestoCarga, ThePageOfAManifest) {
    const auto linhas = LinhasImpressaoManifesto(*session, 11, true);
    // An ASSERT, since the lines below read the page on the assumption of exactly two rows.
    ASSERT_EQ(linhas.size(), 2);
    textprint::TextPages p = pagina();
    // The month's name is passed in as text; only the day, padded to "07", and the year come from
    // the date.
    ImprimeManifesto(p, linhas, "Rondonópolis", QDate(2026, 3, 7), "MARÇO");
    ASSERT_EQ(p.Paginas(), 1);
    EXPECT_EQ(p.textoEm(1, 3, 60), "PLACA:");
    EXPECT_EQ(p.textoEm(1, 3, 68), "QBC2E45");
    EXPECT_EQ(p.textoEm(1, 4, 123), "Rondonópolis");
    EXPECT_EQ(p.textoEm(1, 4, 151), "000001");
    EXPECT_EQ(p.textoEm(1, 5, 122), "07 DE MARÇO");
    EXPECT_EQ(p.textoEm(1, 5, 144), "2026");
    EXPECT_EQ(p.textoEm(1, 9, 2), "101");  // by note number: 5100 before 5101
    EXPECT_EQ(p.textoEm(1, 9, 17), "U");
    EXPECT_EQ(p.textoEm(1, 9, 25), "5100");
    EXPECT_EQ(p.textoEm(1, 9, 39), "10");
    // Page columns count from 1 and mid counts from 0. Offsets 51 to 57 are columns 52 to 58, and
    // the longer "12000,00" starts one earlier at 50, so both amounts end in the same column.
    EXPECT_EQ(p.textoLinha(1, 9).mid(51, 7), "2200,00");  // ends at column 58
    EXPECT_EQ(p.textoLinha(1, 10).mid(50, 8), "12000,00");
    EXPECT_EQ(p.textoEm(1, 9, 65), "Frigorífico Vale Verde Ltda");
    EXPECT_EQ(p.textoEm(1, 9, 115), "Graxaria Goiana S.A.");
    EXPECT_EQ(p.textoEm(1, 10, 25), "5101");
    EXPECT_EQ(p.textoEm(1, 45, 2), "CARGA REFRIGERADA");
    EXPECT_EQ(p.textoEm(1, 45, 114), "Rondonópolis");
    EXPECT_EQ(p.textoEm(1, 45, 134), "07 DE MARÇO");
    EXPECT_EQ(p.textoEm(1, 45, 153), "2026");
    // The text checks above cannot see the pitch, so the page is rendered as ESC/P and decoded
    // again. Each position is asserted to exist before it is dereferenced.
    const auto s = karvo_test::decodificaEscp(p.fluxoRaw(textprint::Modelo::EscP));
    ASSERT_TRUE(s.em(1, 4, 151));
    EXPECT_EQ(s.em(1, 4, 151)->passo, 12);  // comp12
    ASSERT_TRUE(s.em(1, 9, 25));
    EXPECT_TRUE(s.em(1, 9, 25)->comprimido);  // comp17

    // No rows, no page text.
    textprint::TextPages vazio = pagina();
    ImprimeManifesto(vazio, LinhasImpressaoManifesto(*session, 12, true), "X", QDate(2026, 3, 7), "MARÇO");
    EXPECT_TRUE(vazio.textoLinha(1, 45).isEmpty());
}

// 33 lines fill lines 9 to 41; the 34th opens page 2 with its header; a last
// line that fills a page prints the footer there and again on the next.
TEST_F(ManifestoCarga, PagesBreakAfterLine41) {
    QList<QVariantMap> linhas;
    for (int i = 1; i <= 34; ++i)
        linhas.append({{"NUMERO_CTRC", 101},
                       {"SERIE_CONHECIMENTO", "U"},
                       {"NOTA_SAIDA", 6000 + i},
                       {"SERIE", "10"},
                       {"VALOR_TOTAL", 10.5 * i},
                       {"PLACA", "QBC2E45"},
                       {"NUMERO_MANIFESTO", 7},
                       {"OBSERVACAO", "OBS"},
                       {"CIDADE_EMPRESA", "Rondonópolis"},
                       {"NOME_EMPRESA", "E"},
                       {"NOME_CLIENTE", "C"}});
    textprint::TextPages p = pagina();
    ImprimeManifesto(p, linhas, "Rondonópolis", QDate(2026, 3, 7), "MARÇO");
    ASSERT_EQ(p.Paginas(), 2);
    EXPECT_EQ(p.textoEm(1, 41, 25), "6033");
    EXPECT_EQ(p.textoEm(1, 45, 2), "OBS");
    EXPECT_EQ(p.textoEm(2, 4, 151), "000007");
    EXPECT_EQ(p.textoEm(2, 3, 68), "QBC2E45");
    EXPECT_EQ(p.textoEm(2, 9, 25), "6034");
    EXPECT_EQ(p.textoEm(2, 45, 2), "OBS");

    linhas.removeLast();
    textprint::TextPages cheia = pagina();
    ImprimeManifesto(cheia, linhas, "Rondonópolis", QDate(2026, 3, 7), "MARÇO");
    ASSERT_EQ(cheia.Paginas(), 2);
    EXPECT_EQ(cheia.textoEm(1, 45, 2), "OBS");
    EXPECT_EQ(cheia.textoEm(2, 45, 2), "OBS");
    EXPECT_TRUE(cheia.textoLinha(2, 9).isEmpty());
}

}  // namespace
