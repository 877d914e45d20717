// The CT-e record of the demo converted to the CT-e 4.00 XML by the layout
// table: each section in the element it stands in, in the layout's order,
// and the lines the table does not know refused by their line.
#include "edoc/cte_componente/componente_cte.h"

#include "edoc/cte/registro_cte.h"
#include "edoc/nfe_componente/conversor_tx2.h"
#include "tests/support/demo_fixture.h"

#include <dfe/xml.h>

#include <libxml/tree.h>

namespace {

// The text of the element at a path of local names below the root ("" when absent).
QString em(_xmlNode* raiz, const QString& caminho) {
    // Takes the first child with the wanted name at each step, so among repeated elements such as
    // Comp only the first is reachable. A missing step gives an empty string, the same as an
    // element without text, so comparing with "" cannot prove absence.
    _xmlNode* n = raiz;
    for (const QString& parte : caminho.split('/')) {
        _xmlNode* achado = nullptr;
        for (_xmlNode* f = dfe::firstElement(n); f && !achado; f = dfe::nextElement(f))
            if (dfe::localName(f) == parte) achado = f;
        if (!achado) return {};
        n = achado;
    }
    return dfe::textOf(n);
}

// Gives the names of the direct children in document order. Empty parts of the path are skipped,
// so an empty path lists the root's own children. An absent element and a childless one both give
// an empty list.
QStringList filhos(_xmlNode* raiz, const QString& caminho) {
    _xmlNode* n = raiz;
    for (const QString& parte : caminho.split('/', Qt::SkipEmptyParts)) {
        _xmlNode* achado = nullptr;
        for (_xmlNode* f = dfe::firstElement(n); f && !achado; f = dfe::nextElement(f))
            if (dfe::localName(f) == parte) achado = f;
        if (!achado) return {};
        n = achado;
    }
    QStringList l;
    for (_xmlNode* f = dfe::firstElement(n); f; f = dfe::nextElement(f)) l << dfe::localName(f);
    return l;
}

using ConversorCTe = karvo_test::DemoTest;

TEST_F(ConversorCTe, TheDemosRecordBecomesACTeWithEverySectionInItsPlace) {
    edoc::cte::RegistroCTe registro;
    TCTe cte;
    cte.id_cte = 124001;
    registro.montarTX2CTe(cte);
    // The record starts at its first section marker, so the format line the converter's input
    // begins with is put in front here.
    const QString xml = edoc::cte::converterTX2CTe(QStringLiteral("Formato=tx2\r\n") + cte.CTe.join("\r\n"));
    const dfe::XmlDoc doc = dfe::parseXml(xml.toUtf8());
    _xmlNode* raiz = dfe::rootElement(doc.get());
    ASSERT_EQ(dfe::localName(raiz), "CTe");
    _xmlNode* inf = dfe::firstElement(raiz);
    ASSERT_EQ(dfe::localName(inf), "infCte");
    // xmlGetProp returns a copy that the caller owns, hence the xmlFree after the comparison.
    xmlChar* id = xmlGetProp(inf, BAD_CAST "Id");
    EXPECT_STREQ(reinterpret_cast<const char*>(id), "CTe51261211222333000181570010000001011000001010");
    xmlFree(id);
    // Only the first four children are compared, which fixes their order and leaves the later ones
    // to the checks below.
    EXPECT_EQ(filhos(raiz, "infCte").mid(0, 4), (QStringList{"ide", "compl", "emit", "rem"}));
    EXPECT_EQ(em(raiz, "infCte/ide/toma3/toma"), "0");
    EXPECT_EQ(em(raiz, "infCte/vPrest/vTPrest"), "4850.00");
    EXPECT_EQ(filhos(raiz, "infCte/vPrest"), (QStringList{"vTPrest", "vRec", "Comp", "Comp"}));
    EXPECT_EQ(em(raiz, "infCte/imp/ICMS/ICMS00/CST"), "00");
    // The record writes the documents before the cargo, yet infCarga must come first here: the
    // layout decides the order, not the lines.
    EXPECT_EQ(filhos(raiz, "infCte/infCTeNorm").mid(0, 2), (QStringList{"infCarga", "infDoc"}));
    EXPECT_EQ(filhos(raiz, "infCte/infCTeNorm/infDoc"), (QStringList{"infNF", "infNFe"}));
    EXPECT_EQ(em(raiz, "infCte/infCTeNorm/infDoc/infNFe/chave"), "51261211222333000181550010000045121000045129");
    EXPECT_EQ(em(raiz, "infCte/infCTeNorm/infCarga/infQ/qCarga"), "24850.5000");
    EXPECT_EQ(em(raiz, "infCte/infCTeNorm/infModal/rodo/RNTRC"), "12345678");
    // In 3.00 the vehicles and the driver travel as observations.
    EXPECT_EQ(filhos(raiz, "infCte/compl"), (QStringList{"ObsCont", "ObsCont", "ObsCont"}));
}

TEST_F(ConversorCTe, ALineTheTableDoesNotKnowIsRefusedByItsLine) {
    const struct {
        const char* tx2;
        const char* erro;
    } casos[] = {
        {"Formato=tx2\nincluirCTe\nversao_2=4.00\nxPto_9=1\nsalvarCTe", "linha 4: campo desconhecido xPto_9"},
        {"Formato=tx2\nincluirCTe\nversao_2=4.00\nsalvarCTe\nincluirComp\nvComp_232=1", "linha 6: SALVAR sem INCLUIR"},
        {"Formato=tx2\nincluirComp\nvComp_232=1\nsalvarComp", "fora de um documento"},
    };
    for (const auto& c : casos) {
        try {
            edoc::cte::converterTX2CTe(QString::fromUtf8(c.tx2));
            ADD_FAILURE() << c.tx2;
        } catch (const edoc::nfe::ErroConversao& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(c.erro))) << e.what();
        }
    }
}

}  // namespace
