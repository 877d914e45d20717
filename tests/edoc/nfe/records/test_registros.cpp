// The record builder on its own: rows in, text out.
#include "edoc/nfe/records/consulta_nfe.h"
#include "edoc/nfe/records/registros_nfe.h"
#include "tests/edoc/nfe/records/nfe_fixture.h"

namespace {

using nfe::LinhaNFe;
using nfe_test::registro;

// Feeds the record builder with rows made in memory and compares single records of the text it
// returns. item() gives each field its own name as its value, so an expected record such as
// N02|0|00|modBC|vBC|pICMS|vICMS| shows directly which field lands where. nota() wraps the items
// in a note and runs the builder, and the tests pick records from the text by tag. The tax codes
// handed to situacoes() decide which records an item gets.
LinhaNFe item(const QString& icms, const QString& ipi, const QString& pis, const QString& cofins, bool recupera = false) {
    LinhaNFe i;
    nfe::consulta::situacoes(i, icms, ipi, pis, cofins, recupera);
    for (const char* c : {"modBC", "vBC", "pICMS", "vICMS", "modBCST", "pMVast", "pRedBCST", "vBCST", "pICMSST", "vICMSST",
                          "pRedBC", "vIPI", "vBCIPI", "pIPI", "vBC_PIS", "pPIS", "vPIS", "qBCProd", "vAliqProd"})
        i.set(QLatin1String(c), QLatin1String(c));
    return i;
}

QString nota(QList<LinhaNFe> itens, const QString& tpnf = QStringLiteral("ES"), QList<LinhaNFe> refs = {}) {
    nfe::NotaNFe n;
    n.tpnf = tpnf;
    n.numero = QStringLiteral("1234");
    n.itens = itens;
    n.referenciadas = refs;
    return nfe::RegistrosNotaNFe(n);
}

TEST(RegistrosNFe, TheIcmsRecordCarriesTheFieldsOfItsCode) {
    // The last two digits are the code, and the leading one does not become the origin: 110 is
    // written 0|10. A two-digit 20 works as well, and an empty code becomes 40.
    const struct {
        const char* situacao;
        const char* registro;
    } casos[] = {
        {"000", "N02|0|00|modBC|vBC|pICMS|vICMS|"},
        {"110", "N03|0|10|modBC|vBC|pICMS|vICMS|modBCST|pMVast|pRedBCST|vBCST|pICMSST|vICMSST|"},
        {"20", "N04|0|20|modBC|pRedBC|vBC|pICMS|vICMS|"},
        {"030", "N05|0|30|modBCST|pMVast|pRedBCST|vBCST|pICMSST|vICMSST|"},
        {"041", "N06|0|41|"},
        {"051", "N07|0|51|modBC|pRedBC|vBC|pICMS|vICMS|"},
        {"060", "N08|0|60|vBCST|vICMSST|"},
        {"090", "N10|0|90|modBC|pRedBC|vBC|pICMS|vICMS|modBCST|pMVast|pRedBCST|vBCST|pICMSST|vICMSST|"},
        {"", "N06|0|40|"},
        {"061", "N06|0|61|"},  // outside the layout: the code only
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.situacao);
        const QString esperado = QString::fromLatin1(c.registro);
        // The tag is cut from the expected text, so an item that got a different record fails with
        // an empty lookup.
        EXPECT_EQ(registro(nota({item(c.situacao, "", "", "")}), esperado.section('|', 0, 0)).toStdString(),
                  esperado.toStdString());
    }
}

TEST(RegistrosNFe, ContributionsAndIpiFollowTheirCodes) {
    // Without codes: PIS and COFINS 07 with no "R|", IPI 52 when recovered.
    const QString sem = nota({item("", "", "", "", true)});
    EXPECT_EQ(registro(sem, "O"), "O| | | | |999|");
    EXPECT_EQ(registro(sem, "O08"), "O08|52|");
    EXPECT_EQ(registro(sem, "Q04"), "Q04|07|");
    EXPECT_TRUE(registro(sem, "R").isEmpty());
    EXPECT_EQ(registro(sem, "S04"), "S04|07|");

    const QString com = nota({item("", "050", "001", "005", true)});
    EXPECT_EQ(registro(com, "O07"), "O07|50|vIPI|");
    EXPECT_EQ(registro(com, "O10"), "O10|vBCIPI|pIPI|");
    EXPECT_EQ(registro(com, "Q02"), "Q02|01|vBC_PIS|pPIS|vPIS|");
    EXPECT_EQ(registro(com, "R"), "R|vPIS|");
    EXPECT_EQ(registro(com, "S04"), "S04|05|");  // code 5: the code only
    // The IPI code is given but the recovery flag stays false, and that alone keeps the O record
    // out.
    EXPECT_TRUE(registro(nota({item("", "050", "", "")}), "O").isEmpty());  // CRIA_TAG_O "NAO"
}

TEST(RegistrosNFe, ValuesCannotSplitRecordsAndReferencesChooseTheirRecord) {
    nfe::NotaNFe n;
    n.tpnf = QStringLiteral("DE");
    n.numero = QStringLiteral("77");
    // The '|', the carriage return and the line feed each turn into one space, so three blanks
    // follow Frigorífico and two follow Filial. A carriage return ends a record, so one left in a
    // name would cut its record in two.
    n.cabecalho.set(QStringLiteral("xNome"), QStringLiteral("Frigorífico | Filial\r\nSul"));
    n.cabecalho.set(QStringLiteral("infCpl"), QStringLiteral("Obs."));
    n.infCplExtra = QStringLiteral(" mais");
    LinhaNFe chave, semChave;
    chave.set(QStringLiteral("refNFe"), QStringLiteral("51261211222333000181550010000000111000000115"));
    // A key of blanks counts as no key, so this reference is written from its parts as B14, while
    // the other gives B13.
    semChave.set(QStringLiteral("refNFe"), QStringLiteral("  "));
    for (const auto& [c, v] : {std::pair{"cUF", "51"}, {"AAMM", "2611"}, {"CNPJ", "11222333000181"}, {"mod", "01"},
                               {"serie", "1"}, {"nNF", "88"}})
        semChave.set(QLatin1String(c), QLatin1String(v));
    n.referenciadas = {chave, semChave};
    const QString texto = nfe::RegistrosNotaNFe(n);
    EXPECT_FALSE(texto.contains('\n'));
    EXPECT_EQ(registro(texto, "C").section('|', 1, 1), QStringLiteral("Frigorífico   Filial  Sul"));
    EXPECT_EQ(registro(texto, "B13"), "B13|51261211222333000181550010000000111000000115|");
    EXPECT_EQ(registro(texto, "B14"), "B14|51|2611|11222333000181|01|1|88|");
    EXPECT_EQ(registro(texto, "Z"), "Z| |Obs. mais|");
    // A note without items: the totals follow the recipient's address.
    EXPECT_EQ(nfe_test::tags(texto).join(' '), "A B B13 B14 C C02 C05 E E E05 W W02 X X03 X05 X18 X26 Z");
    // Fifteen characters are exactly the opening record with its carriage return; its number
    // counts the notes, 1 for the copy and 2 for the list of two.
    EXPECT_EQ(nfe::CopiaNotaNFe(texto).left(15), "NOTA FISCAL|1|\r");
    EXPECT_EQ(nfe::ArquivoNFe({texto, texto}).left(15), "NOTA FISCAL|2|\r");
}

}  // namespace
